// png_writer.cpp -- IMG_SavePNG ignores write errors, so the bytes go through our own stream,
// which remembers any failure, and the file's flush and close are checked.
#include "png_writer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

struct CheckedFile {
    std::FILE* f;
    bool failed;
};

CheckedFile* fileOf(SDL_RWops* rw) { return static_cast<CheckedFile*>(rw->hidden.unknown.data1); }

size_t SDLCALL writeChecked(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    CheckedFile* c = fileOf(rw);
    size_t n = std::fwrite(data, size, count, c->f);
    if (n != count) c->failed = true;
    return n;
}

size_t SDLCALL readNothing(SDL_RWops*, void*, size_t, size_t) { return 0; }

Sint64 SDLCALL seekChecked(SDL_RWops* rw, Sint64 offset, int whence) {
    CheckedFile* c = fileOf(rw);
    int how = whence == RW_SEEK_SET ? SEEK_SET : whence == RW_SEEK_CUR ? SEEK_CUR : SEEK_END;
    if (fseeko(c->f, (off_t)offset, how) != 0) return -1;
    return (Sint64)ftello(c->f);
}

Sint64 SDLCALL sizeUnknown(SDL_RWops*) { return -1; }

int SDLCALL closeNothing(SDL_RWops*) { return 0; }

}  // namespace

bool PlatSavePng(SDL_Surface* s, const char* path) {
    if (!s || !path) return false;
    struct stat before;
    bool existed = stat(path, &before) == 0;
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    CheckedFile file = {f, false};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        std::fclose(f);
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = sizeUnknown;
    rw->seek = seekChecked;
    rw->read = readNothing;
    rw->write = writeChecked;
    rw->close = closeNothing;
    rw->hidden.unknown.data1 = &file;
    bool ok = IMG_SavePNG_RW(s, rw, 0) == 0;
    SDL_FreeRW(rw);
    ok = ok && !file.failed;
    ok = std::fflush(f) == 0 && ok;
    ok = !std::ferror(f) && ok;
    struct stat after;
    bool regular = fstat(fileno(f), &after) == 0 && S_ISREG(after.st_mode);
    ok = std::fclose(f) == 0 && ok;
    // Only a file this call made or overwrote goes: never a device such as /dev/full.
    if (!ok && regular && (!existed || S_ISREG(before.st_mode))) unlink(path);
    return ok;
}
