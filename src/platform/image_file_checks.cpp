// image_file_checks.cpp -- refusing picture files that would hang or exhaust the game before
// SDL_image sees them: FIFOs and devices, non-PNG data, and headers claiming huge sizes.
#include "platform/image_file_checks.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>


namespace {

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | (uint32_t)p[3];
}

void refuse(const char* path, const char* why) {
    std::fprintf(stderr, "sevenarms: picture %s refused: %s\n", path, why);
}

}  // namespace

const char* PlatCheckPngHeader(const unsigned char* head, size_t n, int* w, int* h) {
    if (n < kPngHeaderBytes || std::memcmp(head, kPngSignature, sizeof kPngSignature) != 0)
        return "not a PNG file";
    if (bigEndian32(head + 8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return "damaged PNG header";
    uint32_t width = bigEndian32(head + 16), height = bigEndian32(head + 20);
    if (width == 0 || height == 0) return "empty picture";
    if (width > (uint32_t)kMaxPictureSide || height > (uint32_t)kMaxPictureSide ||
        (int64_t)width * (int64_t)height > kMaxPicturePixels)
        return "larger than any picture of the game";
    *w = (int)width;
    *h = (int)height;
    return nullptr;
}

namespace {

// Opens path when it is a regular file whose header passes PlatCheckPngHeader; -1 otherwise,
// saying why when the file is there.
int openCheckedPicture(const char* path, int* w, int* h, off_t* size) {
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) refuse(path, std::strerror(errno));
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        refuse(path, "not a regular file");
        close(fd);
        return -1;
    }
    unsigned char head[kPngHeaderBytes];
    ssize_t got = pread(fd, head, sizeof head, 0);
    const char* why = PlatCheckPngHeader(head, got > 0 ? (size_t)got : 0, w, h);
    if (!why && st.st_size > kMaxPictureFileBytes) why = "larger than any picture file of the game";
    if (why) {
        refuse(path, why);
        close(fd);
        return -1;
    }
    *size = st.st_size;
    return fd;
}

}  // namespace

SDL_Surface* PlatLoadPicture(const char* path) {
    int w = 0, h = 0;
    off_t size = 0;
    int fd = openCheckedPicture(path, &w, &h, &size);
    if (fd < 0) return nullptr;
    std::FILE* f = fdopen(fd, "rb");
    if (!f) {
        close(fd);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFP(f, SDL_TRUE);
    if (!rw) {
        std::fclose(f);
        return nullptr;
    }
    // The file decoded is the one checked: no second open by name.
    SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (s && (s->w != w || s->h != h)) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
    return s;
}
