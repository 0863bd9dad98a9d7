// test_asset_files.cpp -- finding the asset folder by its marker, refusing damaged or strange
// picture files before decoding, and PNG writing that reports failed writes.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "core/picture_manifest.h"
#include "offscreen_sdl.h"
#include "platform/asset_folder.h"
#include "platform/backend.h"
#include "platform/image_file_checks.h"
#include "platform/platform.h"
#include "platform/sdl_options.h"
#include "png_writer.h"
#include "sdl_tool_hooks.h"
#include "test_folder.h"
#include "text_files.h"

namespace fs = std::filesystem;

namespace {

// Works bit by bit from the low end, starting from all ones and complementing at the end, which is
// the CRC-32 that PNG chunks carry. When the low bit is 1, 0u - (c & 1) becomes a mask of all
// ones, so the polynomial is applied without a branch.
uint32_t crc32(const unsigned char* p, size_t n) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
    }
    return ~c;
}

// Appends the highest byte first, the order PNG uses for its numbers: 1024 becomes 00 00 04 00.
void put32(std::string& s, uint32_t v) {
    for (int i = 3; i >= 0; --i) s += (char)(v >> (8 * i) & 0xff);
}

// The length field counts only the data, while the checksum covers the type and the data, so both
// are joined before the CRC is taken. The type must have at least four characters, since exactly
// four are read.
void chunk(std::string& png, const char* type, const std::string& data) {
    put32(png, (uint32_t)data.size());
    std::string body = std::string(type, 4) + data;
    png += body;
    put32(png, crc32((const unsigned char*)body.data(), body.size()));
}

// A well-formed, tiny PNG whose header claims w x h RGBA pixels, with valid checksums.
std::string pngClaiming(uint32_t w, uint32_t h) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    put32(ihdr, w);
    put32(ihdr, h);
    // The explicit length of 5 keeps the zero bytes, at the first of which a plain literal would
    // end. They complete the 13-byte header after the two sizes.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    chunk(png, "IHDR", ihdr);
    // A stored zlib block holding one filter byte and one pixel: the rest is missing.
    chunk(png, "IDAT", std::string("\x78\x01\x01\x05\x00\xfa\xff\x00\x00\x00\x00\x00", 12));
    chunk(png, "IEND", "");
    return png;
}

// The table separates the marker from the graphics folder: a folder with graphics but no valid
// marker is refused, and a marked one without graphics is accepted. The last row shows that a CR
// before the line feed does not spoil the marker line.
TEST(AssetFolder, OnlyTheMarkerFileMakesAFolderOurs) {
    const struct {
        const char* name;
        bool makeGraphics;
        const char* marker;  // null = no marker file
        bool markerIsFolder;
        bool ours;
    } cases[] = {
        {"empty", false, nullptr, false, false},
        {"graphics_only", true, nullptr, false, false},
        {"wrong_marker", true, "some other game\n", false, false},
        {"empty_marker", true, "", false, false},
        {"marker_folder", true, nullptr, true, false},
        {"marked", false, "sevenarms assets 1\ngraphics/x.png\n", false, true},
        {"marked_crlf", true, "sevenarms assets 1\r\n", false, true},
    };
    for (const auto& c : cases) {
        TestFolder folder(c.name);
        const std::string& dir = folder.path;
        if (c.makeGraphics) fs::create_directories(dir + "graphics");
        // An empty string is not null, so "empty_marker" does get a file, with nothing in it.
        // Names are appended directly, so the folder's path has to end with a separator.
        if (c.marker) writeText(dir + kAssetMarkerFile, c.marker);
        if (c.markerIsFolder) fs::create_directories(dir + kAssetMarkerFile);
        EXPECT_EQ(PlatIsAssetFolder(dir), c.ours) << c.name;
    }
}

// First checks the list itself: a folder relative to the executable's is derived from it, and
// entries come back ending in a slash. Then checks the choice, which is an index into that list,
// or -1 when no folder is marked.
TEST(AssetFolder, CandidatesComeInOrderAndTheFirstMarkedOneWins) {
    std::vector<std::string> c =
        PlatAssetCandidates("/opt/sa/bin/", "/usr/share/sevenarms", "/data/sa");
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0], "/opt/sa/bin/");
    EXPECT_EQ(c[1], "/opt/sa/share/sevenarms/");
    EXPECT_EQ(c[2], "/usr/share/sevenarms/");
    EXPECT_EQ(c[3], "/data/sa/");
    // Unset entries are skipped; the same folder is tried once.
    c = PlatAssetCandidates("", "/usr/share/sevenarms", "/usr/share/sevenarms/");
    // The two spellings differ only in the final slash and count as one folder. The empty
    // executable path adds neither its own entry nor the share folder derived from it.
    ASSERT_EQ(c.size(), 1u);

    TestFolder exeDir("exe"), shareDir("share"), envDir("env");
    std::string exe = exeDir.path, share = shareDir.path, env = envDir.path;
    fs::create_directories(exe + "graphics");  // a stray folder beside the executable
    // Markers are added from the last folder to the first, so the answer has to move from 2 to 1
    // to 0 as an earlier folder becomes valid.
    writeText(env + kAssetMarkerFile, std::string(kAssetMarkerLine) + "\n");
    std::vector<std::string> order = {exe, share, env};
    EXPECT_EQ(PlatChooseAssetFolder(order), 2);
    writeText(share + kAssetMarkerFile, std::string(kAssetMarkerLine) + "\n");
    EXPECT_EQ(PlatChooseAssetFolder(order), 1);
    writeText(exe + kAssetMarkerFile, std::string(kAssetMarkerLine) + "\n");
    EXPECT_EQ(PlatChooseAssetFolder(order), 0);
    EXPECT_EQ(PlatChooseAssetFolder({TestFolder("none").path}), -1);
}

TEST(AssetFolder, TheBuildWritesTheMarkerListingEveryPicture) {
    // The tests run in the game folder the build filled.
    std::ifstream in(kAssetMarkerFile);
    ASSERT_TRUE(in) << "no marker in the game folder";
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, kAssetMarkerLine);
    int pictures = 0;
    while (std::getline(in, line)) {
        EXPECT_TRUE(fs::is_regular_file(fs::u8path(line))) << line;
        ++pictures;
    }
    // Without this bound, a marker that lists nothing would pass, because the loop above would
    // have no line to check.
    EXPECT_GT(pictures, 50);
}

// The accepted sizes reach 2048 x 1024, which is 2097152 pixels. A width of 2049 breaks the limit
// on a side, and 2048 x 2048 breaks the limit on the pixel count. The head cut to 20 bytes ends
// just after the width: 8 of signature, 4 of length, 4 of type and 4 of width.
TEST(PictureChecks, HeaderSizeIsBoundedBeforeDecoding) {
    const struct {
        std::string head;
        bool ok;
        int w, h;
    } cases[] = {
        {pngClaiming(1024, 512), true, 1024, 512},  // the largest picture of the game
        {pngClaiming(1, 1), true, 1, 1},
        {pngClaiming(2048, 1024), true, 2048, 1024},
        {pngClaiming(65535, 65535), false, 0, 0},
        {pngClaiming(2049, 8), false, 0, 0},
        {pngClaiming(2048, 2048), false, 0, 0},  // within each side, too many pixels
        {pngClaiming(0, 10), false, 0, 0},
        {pngClaiming(0x80000000u, 1), false, 0, 0},
        {pngClaiming(64, 64).substr(0, 20), false, 0, 0},
        {"GIF89a" + std::string(40, '\0'), false, 0, 0},
        {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        // Starting from -1 shows that an accepted header really writes both sizes; a null result
        // means acceptance.
        int w = -1, h = -1;
        const char* why =
            PlatCheckPngHeader((const unsigned char*)c.head.data(), c.head.size(), &w, &h);
        EXPECT_EQ(why == nullptr, c.ok) << (why ? why : "accepted") << " " << c.head.size();
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
}

// Through the real loader of the SDL backend, as a scene's set-up would load them.
class PictureFiles : public ::testing::Test {
protected:
    // Must stay declared before dir, which is initialised from it: members are initialised in the
    // order of their declaration.
    TestFolder folder{"pictures"};
    std::string dir = folder.path;

    // A failed start skips the test body, but GoogleTest still calls TearDown, so PlatEnd also
    // runs after a failed start.
    void SetUp() override { ASSERT_TRUE(startOffscreenSdl()); }
    void TearDown() override { PlatEnd(); }
};

// The claim is about 4.29 billion pixels, some 16 GiB at four bytes each, in a file of well under
// 100 bytes. The time limit catches a loader that allocates or decodes before it looks at the
// size.
TEST_F(PictureFiles, AHugeClaimIsRefusedAtOnce) {
    writeText(dir + "huge.png", pngClaiming(65535, 65535));
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PlatLoadImage((dir + "huge.png").c_str()), -1);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 2.0) << "the header's size was not checked before decoding";
    // A real picture of the game still loads.
    int32_t real = PlatLoadImage(pictureFile(PIC_IRON_ANIME));
    ASSERT_GE(real, 0);
    int w = 0, h = 0;
    PlatImageSize(real, &w, &h);
    EXPECT_EQ(w, pictureInfo(PIC_IRON_ANIME).width);
    EXPECT_EQ(h, pictureInfo(PIC_IRON_ANIME).height);
}

TEST_F(PictureFiles, AFifoOrAFolderInPlaceOfAPictureIsRefusedWithoutWaiting) {
    std::string fifo = dir + "fifo.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(dir + "folder.png");
    // Opening a FIFO for reading normally blocks until a writer appears, so the loads run on
    // another thread and the test can give up after five seconds. The future's destructor also
    // waits for that thread, which is why a stuck loader has to be released.
    auto loading = std::async(std::launch::async, [&] {
        return PlatLoadImage(fifo.c_str()) == -1 &&
               PlatLoadImage((dir + "folder.png").c_str()) == -1;
    });
    if (loading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Release the loader stuck on the FIFO so that the test ends.
        int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        // The non-blocking open for writing fails when nobody is reading the FIFO, and then there
        // is nothing to close. Closing a successful one gives the reader an end of file.
        if (fd >= 0) close(fd);
        ADD_FAILURE() << "loading a FIFO waited for a writer";
    }
    EXPECT_TRUE(loading.get());
}

// A 4 x 2 palette picture (a kind the game's own tools never write): red and blue.
std::string palettePng() {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    put32(ihdr, 4);
    put32(ihdr, 2);
    ihdr += std::string("\x08\x03\x00\x00\x00", 5);
    chunk(png, "IHDR", ihdr);
    // Index 0 is red and index 1 is blue.
    chunk(png, "PLTE", std::string("\xff\x00\x00\x00\x00\xff", 6));
    // Each row is a filter byte of 0 followed by four palette indices: 0 1 0 1 gives red, blue,
    // red, blue, and 1 1 0 0 gives blue, blue, red, red.
    const unsigned char rows[10] = {0, 0, 1, 0, 1, 0, 1, 1, 0, 0};
    unsigned char packed[64];
    // Goes in as the buffer's capacity and comes out as the compressed size.
    uLongf n = sizeof packed;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns a string.
    EXPECT_EQ(compress(packed, &n, rows, sizeof rows), Z_OK);
    chunk(png, "IDAT", std::string((const char*)packed, n));
    chunk(png, "IEND", "");
    return png;
}

TEST_F(PictureFiles, AKindOfPngOurToolsDoNotWriteStillLoads) {
    writeText(dir + "palette.png", palettePng());
    int32_t image = PlatLoadImage((dir + "palette.png").c_str());
    ASSERT_GE(image, 0);
    PlatClearScreen();
    PlatDrawImage(10, 20, image, 1);
    std::vector<uint32_t> px(800 * 600);
    ASSERT_TRUE(PlatSdlReadPixels(px.data()));
    const uint32_t red = 0xff0000, blue = 0x0000ff;
    const uint32_t expected[2][4] = {{red, blue, red, blue}, {blue, blue, red, red}};
    // The picture was drawn at 10, 20, so its pixel x, y is at (20 + y) * 800 + 10 + x. The mask
    // leaves the top byte out of the comparison.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(px[(20 + y) * 800 + 10 + x] & 0xffffff, expected[y][x]) << x << "," << y;
}

TEST_F(PictureFiles, DamagedPictureDataIsRefused) {
    std::ifstream in(pictureFile(PIC_STAR), std::ios::binary);
    std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t idat = good.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // The chunk's length is the four bytes before its type, highest first. The casts to uint8_t
    // stop bytes of 0x80 and above from being sign-extended.
    uint32_t length = (uint8_t)good[idat - 4] << 24 | (uint8_t)good[idat - 3] << 16 |
                      (uint8_t)good[idat - 2] << 8 | (uint8_t)good[idat - 1];
    // Puts the middle byte beyond the 2-byte zlib header and before a 4-byte checksum at the end:
    // with 9 bytes it is at index 4 and the checksum starts at 5.
    ASSERT_GT(length, 8u);
    // One byte of the compressed pixels changed: as the file says, and with its checksum
    // mended so that only the pixel data itself is wrong.
    std::string flipped = good;
    flipped[idat + 4 + length / 2] ^= 0x5a;
    std::string mended = flipped;
    // Starts at the type, hence 4 + length bytes, and is stored right after the data, highest byte
    // first.
    uint32_t crc = crc32((const unsigned char*)mended.data() + idat, 4 + length);
    for (int i = 0; i < 4; ++i) mended[idat + 4 + length + i] = (char)(crc >> (24 - 8 * i));
    const std::pair<const char*, std::string> cases[] = {
        {"cut.png", good.substr(0, idat + 4 + length / 2)},
        {"flipped.png", flipped},
        {"mended.png", mended},
    };
    for (const auto& c : cases) {
        writeText(dir + c.first, c.second);
        EXPECT_EQ(PlatLoadImage((dir + c.first).c_str()), -1) << c.first;
    }
    // The undamaged bytes, written the same way, must load; otherwise the refusals above would
    // prove nothing about the damage.
    writeText(dir + "good.png", good);
    EXPECT_GE(PlatLoadImage((dir + "good.png").c_str()), 0);
}

// The caller frees the surface; it is null when SDL could not create it.
SDL_Surface* smallPicture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) {
        // Noise, so the file is larger than any buffer.
        uint32_t* p = (uint32_t*)s->pixels;
        uint32_t v = 1;
        // The sequence is the same in each run, starting with 1015568748. The OR makes the stored
        // pixel opaque but leaves v itself unchanged for the next step.
        for (int i = 0; i < 64 * 64; ++i) p[i] = (v = v * 1664525u + 1013904223u) | 0xff000000u;
    }
    return s;
}

TEST(PngWriter, WritesAPictureThatLoadsBack) {
    TestFolder dir("writer");
    std::string path = dir / "ok.png";
    SDL_Surface* s = smallPicture();
    ASSERT_TRUE(s);
    EXPECT_TRUE(PlatSavePng(s, path.c_str()));
    SDL_FreeSurface(s);
    SDL_Surface* back = PlatLoadPicture(path.c_str());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 64);
    SDL_FreeSurface(back);
}

// Writes to /dev/full fail with "no space left". Cleaning up after a failed save must remove
// neither the device nor a symbolic link that leads to it, so both are checked afterwards.
TEST(PngWriter, AFullDeviceIsAFailureAndStaysADevice) {
    SDL_Surface* s = smallPicture();
    ASSERT_TRUE(s);
    EXPECT_FALSE(PlatSavePng(s, "/dev/full"));
    TestFolder dir("writer_link");
    std::string link = dir / "shot.png";
    fs::create_symlink("/dev/full", link);
    EXPECT_FALSE(PlatSavePng(s, link.c_str()));
    SDL_FreeSurface(s);
    struct stat st;
    ASSERT_EQ(stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_TRUE(fs::is_symlink(link));
}

// A disk that fills up half way: the file size limit stands in for it, in a child process.
TEST(PngWriter, ACutOffFileIsAFailureAndIsRemoved) {
    TestFolder dir("writer_cut");
    std::string path = dir / "cut.png";
    // The size limit applies to the whole process, so only a child may take it on.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With the signal ignored, a write past the limit returns an error instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        SDL_Surface* s = smallPicture();
        // Exit status 0 means that the surface was made and the save reported failure. _exit skips
        // the exit handlers and stream flushing that the child inherited from the test program.
        _exit(s && !PlatSavePng(s, path.c_str()) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a cut-off write was reported as success";
    EXPECT_FALSE(fs::exists(path)) << "a cut-off picture was left behind";
}

TEST(Icons, EverySizeIsThereSquareAndShowsSomething) {
    for (int size : {16, 32, 64, 128, 256}) {
        std::string name = "icons/sevenarms-" + std::to_string(size) + ".png";
        SDL_Surface* s = PlatLoadPicture(name.c_str());
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(s->w, size);
        EXPECT_EQ(s->h, size);
        // RGBA32 fixes the byte order in memory on any machine, so alpha is at offset 3 of a
        // pixel. Rows are stepped by pitch, which may be larger than size * 4.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        ASSERT_TRUE(rgba);
        int opaque = 0;
        const uint8_t* p = (const uint8_t*)rgba->pixels;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) opaque += p[y * rgba->pitch + x * 4 + 3] == 255;
        // A round badge: most of the square, not all of it.
        EXPECT_GT(opaque, size * size * 6 / 10) << name;
        // At size 16 the bounds are 153 and 230 of 256 pixels; a circle that fills the square
        // covers about 201.
        EXPECT_LT(opaque, size * size * 9 / 10) << name;
        SDL_FreeSurface(rgba);
    }
}

}  // namespace
