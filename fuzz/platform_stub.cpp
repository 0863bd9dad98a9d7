// platform_stub.cpp -- the two platform calls the run file code makes, for fuzz targets built
// without the platform: default settings (the parsers never read them) and no file writing.
#include <cerrno>

#include "platform/player_settings.h"
#include "platform/saved_file.h"

const Settings& PlatSettings() {
    static Settings none = {};
    return none;
}

bool writePlayerFile(const char*, const char*, size_t) {
    errno = EROFS;
    return false;
}
