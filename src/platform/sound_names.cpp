// sound_names.cpp -- which file holds a sound the game names.
#include "platform/sound_names.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

namespace {

bool regularFile(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// The game names each sound as the design does ("sound\Stage_2.wav"); soundgen stores music and
// long effects compressed under the same stem as .ogg, and whichever of the two is present is
// the file opened.
bool PlatResolveSound(const char* named, char* file, size_t size) {
    if (regularFile(named)) return std::snprintf(file, size, "%s", named) < (int)size;
    const char* dot = std::strrchr(named, '.');
    const char* slash = std::strrchr(named, '/');
    if (!dot || (slash && dot < slash)) return false;
    const int stem = int(dot - named);
    return std::snprintf(file, size, "%.*s.ogg", stem, named) < (int)size && regularFile(file);
}
