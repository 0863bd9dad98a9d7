// saved_file.h -- the files the game keeps for the player (settings, saves, records, runs): where
// they live, reading one whole, replacing one atomically, and setting a damaged one aside.
#pragma once

#include <cstddef>

enum class PlayerFolder {
    Settings,  // $XDG_CONFIG_HOME/sevenarms, else ~/.config/sevenarms; SDL's pref path on Windows
    Data,      // $XDG_DATA_HOME/sevenarms, else ~/.local/share/sevenarms; the same pref path
};

// The folder itself when name is null or empty, else the file `name` inside it. false when the
// environment names no folder or the path does not fit in `size`.
bool playerFilePath(PlayerFolder folder, const char* name, char* out, int size);

enum class FileRead {
    Read,     // the whole file is in the buffer
    Missing,  // no file (nor a link to one) at the path
    Failed,   // there is something, but not a readable regular file that fits: errno says why
};
// Reads the regular file at `path` whole into buf, NUL-terminated, its size in *length. A file of
// cap bytes or more fails (EFBIG); a FIFO, folder or device fails at once, never waits.
FileRead readPlayerFile(const char* path, char* buf, int cap, int* length);

// Replaces the file at `path` with `data` so that a kill at any instant leaves the old file or
// the new one: a temporary file beside it, flushed to disk, renamed over it. When `path` is a
// symbolic link its target is replaced and the link stays. Makes missing folders. Never replaces
// something that is not a regular file. false, with errno set, when the file could not be
// written; the old file is then as it was.
bool writePlayerFile(const char* path, const char* data, size_t size);

// Moves a damaged or unreadable file out of the way as PATH.bad (beside a link's target), with
// one line on stderr: "sevenarms: PATH: WHY; set aside as PATH.bad".
void setAsidePlayerFile(const char* path, const char* why);
