// pngbench -- times SDL_image against platDecodePng on every PNG under graphics/ and map/, each
// file held in memory and decoded N times; prints per-file medians and their totals.
// usage: pngbench [--runs N] [--quiet]   (finds the game folder as the game does)
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/asset_folder.h"
#include "platform/png_decode.h"

namespace {

// Reads the steady clock, which wall-clock adjustments can't move, so only differences between two
// readings mean anything.
double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Takes its samples by value, so sorting leaves the caller's vector in run order. An even count
// yields the upper of the two middle samples: four samples give index 2. The vector must not be
// empty, which main ensures by skipping pictures without samples.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Picture {
    std::string path;
    std::vector<uint8_t> bytes;
    int w = 0, h = 0;
};

// The folder names are relative, so platEnterAssetFolder must have succeeded first. With the error
// code passed in, a folder that can't be opened yields no entries instead of throwing.
std::vector<Picture> readPictures() {
    std::vector<Picture> out;
    for (const char* dir : {"graphics", "map"}) {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
            if (e.path().extension() != ".png") continue;
            Picture p;
            p.path = e.path().string();
            std::ifstream in(e.path(), std::ios::binary);
            p.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            // The size fields read below end at byte 23, so a shorter file can't be indexed that
            // far.
            if (p.bytes.size() < 24) continue;
            const uint8_t* b = p.bytes.data();
            // Width and height are stored big-endian, high byte first: bytes 0, 0, 1, 64 give 256
            // + 64 = 320.
            p.w = b[16] << 24 | b[17] << 16 | b[18] << 8 | b[19];
            p.h = b[20] << 24 | b[21] << 16 | b[22] << 8 | b[23];
            out.push_back(std::move(p));
        }
    }
    // Directory iteration has no specified order; sorting by path keeps reports comparable between
    // runs.
    std::sort(out.begin(), out.end(),
              [](const Picture& a, const Picture& b) { return a.path < b.path; });
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        // A trailing --runs without a value fails this test and ends in the usage message. Text
        // that atoi reads as 0 becomes one run.
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--quiet"))
            quiet = true;
        else {
            std::fprintf(stderr, "usage: pngbench [--runs N] [--quiet]\n");
            return 2;
        }
    }
    if (!platEnterAssetFolder()) return 1;
    std::vector<Picture> pictures = readPictures();
    if (pictures.empty()) {
        std::fprintf(stderr, "pngbench: no pictures under graphics/ or map/ of the game folder\n");
        return 1;
    }
    PngScratch scratch;
    double totalLoad = 0, totalConvert = 0, totalOurs = 0;
    int failures = 0;
    if (!quiet)
        std::printf("%-36s %9s %10s %12s %9s %7s\n", "file", "size", "IMG_Load", "+ARGB8888",
                    "ours", "speedup");
    for (const Picture& p : pictures) {
        std::vector<double> load, convert, ours;
        // Allocated once per picture, outside the timed spans, and reused by each run. If creation
        // fails, the loop is skipped and the picture adds nothing to the totals.
        SDL_Surface* target =
            SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int r = 0; r < runs && target; ++r) {
            double t0 = nowMs();
            SDL_Surface* s =
                IMG_Load_RW(SDL_RWFromConstMem(p.bytes.data(), (int)p.bytes.size()), 1);
            double t1 = nowMs();
            SDL_Surface* c = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
            double t2 = nowMs();
            // Both surfaces are released between t2 and t3, so freeing them is charged to neither
            // decoder.
            SDL_FreeSurface(c);
            SDL_FreeSurface(s);
            bool opaque = false;
            double t3 = nowMs();
            PngDecodeResult res = platDecodePng(p.bytes.data(), p.bytes.size(), p.w, p.h,
                                                static_cast<uint32_t*>(target->pixels),
                                                target->pitch, scratch, &opaque);
            double t4 = nowMs();
            // This check precedes the pushes, so a failed run leaves no samples, and the break
            // counts a picture as failed at most once.
            if (res != PNG_DECODED) {
                ++failures;
                std::fprintf(stderr, "pngbench: %s: our decoder says %s\n", p.path.c_str(),
                             res == PNG_UNSUPPORTED ? "unsupported" : "damaged");
                break;
            }
            load.push_back(t1 - t0);
            // Measured from t0, so it includes the load. That makes it the fair counterpart to
            // platDecodePng, which is handed an ARGB8888 target directly; 6 ms against 2 ms prints
            // as 3.0x.
            convert.push_back(t2 - t0);
            ours.push_back(t4 - t3);
        }
        SDL_FreeSurface(target);
        if (load.empty()) continue;
        double l = median(load), c = median(convert), o = median(ours);
        totalLoad += l;
        totalConvert += c;
        totalOurs += o;
        if (!quiet)
            std::printf("%-36s %4dx%-4d %8.3fms %10.3fms %7.3fms %6.1fx\n", p.path.c_str(), p.w,
                        p.h, l, c, o, c / o);
    }
    std::printf(
        "%zu pictures, median of %d runs each, summed: IMG_Load %.2f ms, IMG_Load + "
        "ARGB8888 %.2f ms, platDecodePng %.2f ms (%.1fx)\n",
        pictures.size(), runs, totalLoad, totalConvert, totalOurs, totalConvert / totalOurs);
    return failures ? 1 : 0;
}
