// assetgen: draws every picture of the game and writes them as PNG files, or one review sheet.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "catalog.h"
#include "pngfile.h"
#include "text.h"
#include "tool_options.h"

namespace fs = std::filesystem;

// Runs each catalog entry's make function, compares the result with the size the manifest gives,
// and then saves the pictures as separate PNG files, packs them onto one sheet, or does both in
// one run. main reads the options, checks the catalog and opens the fonts before either mode
// starts, and closes the fonts after both. A wrong size ends the folder export at once, while the
// sheet still shows the picture and only the exit status reports it.
static const char* const kUsage =
    "usage: assetgen --out DIR | --sheet FILE.png [--only TEXT] [--zoom N]\n"
    "  --out    writes every picture under DIR/graphics and DIR/map\n"
    "  --sheet  writes one review sheet of the pictures with their names (those whose name\n"
    "           holds TEXT with --only), each drawn N times its size (1..16) where it fits\n";

// Only ever clears *ok, so one flag can be passed through a whole loop and keep an earlier
// failure. The image is returned even when its size is wrong; the caller decides whether to use
// it.
static Image makeChecked(const Picture& p, bool* ok) {
    Image img = p.make();
    const PictureInfo& info = pictureInfo(p.id);
    if (img.w != info.width || img.h != info.height) {
        std::fprintf(stderr, "assetgen: %s is %dx%d, the manifest says %dx%d\n", info.file, img.w,
                     img.h, info.width, info.height);
        *ok = false;
    }
    return img;
}

// The game recognises a folder of its assets by this file, written only after every picture was.
static const char* const kMarkerFile = "sevenarms-assets.txt";
static const char* const kMarkerLine = "sevenarms assets 1";

static bool writeMarker(const std::string& dir) {
    fs::path path = fs::path(dir) / kMarkerFile;
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "%s\n", kMarkerLine);
    for (const Picture& p : allPictures()) std::fprintf(f, "%s\n", pictureFile(p.id));
    bool ok = std::fflush(f) == 0 && !std::ferror(f);
    // fclose stands on the left of && so that the file is closed even when an earlier write
    // failed.
    return std::fclose(f) == 0 && ok;
}

static int writeAll(const std::string& dir) {
    bool ok = true;
    std::error_code ec;
    // Removed before the first picture is written, so a run that stops halfway does not leave an
    // older marker vouching for a mixed folder. The error_code form does not throw, and a first
    // run has no marker to remove.
    fs::remove(fs::path(dir) / kMarkerFile, ec);
    for (const Picture& p : allPictures()) {
        // A picture of the wrong size stops the run unwritten: the game would cut it wrongly.
        bool sized = true;
        Image img = makeChecked(p, &sized);
        if (!sized) return 1;
        fs::path path = fs::path(dir) / fs::u8path(pictureFile(p.id));
        fs::create_directories(path.parent_path());
        if (!writePng(path.string(), img)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
            // The loop goes on after a failed write, so one run names every such file; the cleared
            // flag then withholds the marker.
            ok = false;
        }
    }
    if (ok && !writeMarker(dir)) {
        std::fprintf(stderr, "assetgen: cannot write %s/%s\n", dir.c_str(), kMarkerFile);
        ok = false;
    }
    return ok ? 0 : 1;
}

// Shelf-packs every picture (or those whose name contains `only`) with its name under it.
static int writeSheet(const std::string& file, const std::string& only, int zoom) {
    const int width = 2048, pad = 8;
    struct Placed {
        Image img;
        Image label;
        int x, y;
    };
    std::vector<Placed> placed;
    int x = pad, y = pad, shelf = 0;
    bool ok = true;
    for (const Picture& p : allPictures()) {
        const PictureInfo& info = pictureInfo(p.id);
        const std::string name = info.file;
        if (!only.empty() && name.find(only) == std::string::npos) continue;
        Image img = makeChecked(p, &ok);
        // The usable width is 2048 - 2 * 8 = 2032, so at zoom 4 a picture 508 wide is enlarged and
        // one 509 wide is not.
        if (zoom > 1 && img.w * zoom <= width - 2 * pad) {
            Image big(img.w * zoom, img.h * zoom);
            blitScaled(big, img, 0, 0, zoom);
            img = big;
        }
        while (img.w > width - 2 * pad) img = scaledDown(img, 2);
        // For a name without a slash, npos + 1 wraps to 0 and the whole name is kept.
        Image label = textMask(name.substr(name.find('/') + 1) + "  " + std::to_string(info.width) +
                                   "x" + std::to_string(info.height),
                               Face::Sans, 11);
        int w = std::max(img.w, label.w), h = img.h + label.h + 4;
        // Starts a new shelf below the tallest cell of the current one.
        if (x + w > width - pad) {
            x = pad;
            y += shelf + pad;
            shelf = 0;
        }
        placed.push_back({img, label, x, y});
        x += w + pad;
        shelf = std::max(shelf, h);
    }
    // The height is known only once everything is placed, hence the separate drawing pass.
    Image out(width, y + shelf + pad);
    for (int j = 0; j < out.h; ++j)
        for (int i = 0; i < out.w; ++i) out.set(i, j, rgb(40, 40, 48));
    for (auto& pl : placed) {
        // A checkerboard of 8-pixel squares makes the clear parts of a picture visible.
        for (int j = 0; j < pl.img.h; ++j)
            for (int i = 0; i < pl.img.w; ++i)
                out.set(pl.x + i, pl.y + j,
                        ((i / 8 + j / 8) & 1) ? rgb(96, 96, 104) : rgb(120, 120, 128));
        blit(out, pl.img, pl.x, pl.y);
        tint(pl.label, rgb(255, 255, 200), 1.0f);
        blit(out, pl.label, pl.x, pl.y + pl.img.h + 3);
    }
    // writePng comes first, so the sheet is written even if a size was wrong.
    return writePng(file, out) && ok ? 0 : 1;
}

int main(int argc, char** argv) {
    std::string out, sheetFile, only;
    int zoom = 1;
    ToolOptions options("assetgen", kUsage);
    options.text("--out", out, "a folder");
    options.text("--sheet", sheetFile, "a file name");
    options.text("--only", only, "a part of a picture's name");
    options.number("--zoom", 1, 16, zoom, "a zoom 1..16");
    int status = options.handle(argc, argv);
    // A negative status means the run should continue.
    if (status >= 0) return status;
    if (out.empty() && sheetFile.empty()) return options.refuse("nothing to do (try --out DIR)");
    if (!catalogMatchesManifest()) return 1;
    if (!textInit()) {
        std::fprintf(stderr, "assetgen: cannot open the fonts\n");
        return 1;
    }
    int rc = 0;
    if (!out.empty()) rc |= writeAll(out);
    if (!sheetFile.empty()) rc |= writeSheet(sheetFile, only, zoom);
    textQuit();
    return rc;
}
