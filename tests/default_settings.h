// default_settings.h -- the settings a test starts and ends with: every row at its default.
#pragma once

#include "platform/player_settings.h"
#include "platform/settings.h"

inline void useDefaultSettings() {
    Settings d;
    settingsDefaults(d);
    PlatUseSettings(d);
}
