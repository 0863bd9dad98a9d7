// player_settings.h -- the settings in force: the defaults for tools and tests, the player's file
// for the game, and every change applied at once and written back.
#pragma once

#include "platform/settings.h"

// The settings in force; the defaults until the game loads the player's.
const Settings& PlatSettings();
// Counts changes, so a reader can tell its copy is stale.
int PlatSettingsGeneration();

// The game only (never a tool or test): reads the player's settings file. A missing file means
// the defaults; an unreadable, damaged or newer one is set aside as settings.bad with one line on
// stderr, and the defaults are used. From then on every change is written to the file at once.
void PlatLoadPlayerSettings();
// Reads `path` as the player's file, as above (tests give their own).
void PlatLoadSettingsFrom(const char* path);

// Changes a Number, Toggle or Choice row (clamped to its range), applies it and writes the file.
void PlatChangeSetting(int row, int value);
// settingsBind and settingsResetBindings on the settings in force, applied and written.
void PlatBind(bool pad, int action, int slot, int code);
void PlatResetBindings(bool pad);
// Puts `s` in force without any file: what tests start and end with.
void PlatUseSettings(const Settings& s);

// Share of their strength that full-screen flashes keep: 100, 25 or 0 percent.
int PlatFlashPercent();
// A flash's strength (an alpha, or a darkening below 255) as the player wants it.
int PlatFlashAlpha(int alpha);
int PlatFlashBrightness(int brightness);
// The volumes the mixer applies, 0..100: music and effects after mute.
int PlatMusicPercent();
int PlatEffectsPercent();
