// test_settings.cpp -- the settings table, file and bindings: reading every kind of file, writing
// it back whole, the bits keys and buttons give, swaps, and surviving a kill mid-write.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "default_settings.h"
#include "platform/bindings.h"
#include "platform/platform.h"
#include "platform/player_settings.h"
#include "platform/saved_file.h"
#include "platform/settings.h"
#include "test_folder.h"
#include "text_files.h"

namespace {

// Follows the settings from their table through file text to the input bits the game reads. Small
// helpers turn parsing and formatting into string comparisons, and the fixture resets the settings
// in force, which the whole process shares, around each test. Table-driven cases feed text to the
// parser, and the binding tests edit a Settings and compile it into a BindingTable. The last two
// tests load and change settings through the Plat calls on real files, the final one in a child
// process that is killed while writing.
std::string format(const Settings& s) {
    static char text[kSettingsFileMax];
    const int n = settingsFormat(s, text, sizeof text);
    // A negative length means the text did not fit; the marker makes a comparison fail with a
    // readable reason.
    return n < 0 ? std::string("<too long>") : std::string(text, n);
}

// Passes the length along with the bytes, so a zero byte inside the text reaches the parser
// instead of ending it.
SettingsParse parse(const std::string& text, Settings& s) {
    return settingsParse(text.data(), text.size(), s, true);
}

// Gives one row as the file would spell it, so numbers, choices and bindings can all be compared
// as strings.
std::string value(const Settings& s, int row) {
    char v[128];
    settingsFormatValue(s, row, v, sizeof v);
    return v;
}

int row(const char* name) {
    for (int i = 0; i < kSettingCount; ++i)
        if (!std::strcmp(kSettingRows[i].name, name)) return i;
    return -1;
}

// Each test starts and ends with the defaults in force and no file written.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { useDefaultSettings(); }
    void TearDown() override { useDefaultSettings(); }
};

TEST_F(SettingsTest, TheTableNamesEveryIdOnceWithAUsableDefault) {
    // Listed in id order, since ids index the table directly. A name too many does not compile,
    // and one too few leaves a null at the end, which EXPECT_STREQ reports.
    const char* expected[kSettingCount] = {"music_volume",
                                           "effects_volume",
                                           "mute",
                                           "fullscreen",
                                           "scale",
                                           "integer_scaling",
                                           "vsync",
                                           "flashes",
                                           "pause_on_focus_loss",
                                           "confirm_quit",
                                           "hud_clock",
                                           "assist.speed",
                                           "assist.extra_hearts",
                                           "assist.invincible",
                                           "assist.charge",
                                           "assist.skip_sequences",
                                           "assist.keep_level",
                                           "high_contrast",
                                           "large_hud",
                                           "touch_size",
                                           "keys.left",
                                           "keys.right",
                                           "keys.up",
                                           "keys.down",
                                           "keys.jump",
                                           "keys.throw",
                                           "keys.pause",
                                           "pad.left",
                                           "pad.right",
                                           "pad.up",
                                           "pad.down",
                                           "pad.jump",
                                           "pad.throw",
                                           "pad.pause"};
    Settings d;
    settingsDefaults(d);
    for (int i = 0; i < kSettingCount; ++i) {
        const SettingRow& r = kSettingRows[i];
        EXPECT_STREQ(r.name, expected[i]) << "row " << i << " out of its id's place";
        EXPECT_EQ(value(d, i), r.defaultText) << r.name << ": the default reads back as written";
        EXPECT_NE(r.label, nullptr) << r.name;
        const bool binding = r.kind == SettingKind::Keys || r.kind == SettingKind::Buttons;
        // Keys and pad rows are two runs of the same seven actions, so the remainder gives the
        // action: pad.left at row 27 gives (27 - 20) % 7 = 0, the same as keys.left at row 20.
        // Binding rows are checked this way because min and max apply to the other kinds.
        if (binding)
            EXPECT_EQ(r.action, (i - SET_KEYS_FIRST) % kActionCount) << r.name;
        else
            EXPECT_TRUE(d.value[i] >= r.min && d.value[i] <= r.max) << r.name;
    }
}

struct FileCase {
    const char* name;
    const char* text;
    SettingsParse result;
    const char* setting;  // a row to look at, or null
    const char* expect;   // its value after reading
};

// GoogleTest finds this overload by the argument's type and prints the case name in place of a
// dump of the struct's bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

// The fixture already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second copy of that base.
class SettingsFileCase : public SettingsTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(SettingsFileCase, ReadsAsExpected) {
    const FileCase& c = GetParam();
    Settings s;
    EXPECT_EQ(parse(c.text, s), c.result);
    // A refused file has no row worth looking at, so those cases leave setting null.
    if (c.setting) {
        EXPECT_EQ(value(s, row(c.setting)), c.expect);
    }
}

// Two levels of failure show here. A misplaced, unreadable or newer version, or control bytes,
// refuses the whole file, while a bad value only puts its own row back to the default: scale = 5
// reads as 1, and three keys for throw give X, not the first two. A key belongs to one action, and
// the later line wins. Throw taking Z leaves jump, by default Z and C, with C; a following
// keys.jump = Z takes it back and leaves throw empty.
const FileCase kFileCases[] = {
    {"TodaysFile", "# Seven Arms window settings\nfullscreen = 0\n", SettingsParse::Read,
     "fullscreen", "0"},
    {"TodaysFileAlone", "fullscreen = 1", SettingsParse::Read, "fullscreen", "1"},
    {"Empty", "", SettingsParse::Read, "music_volume", "100"},
    {"Versioned", "version = 1\nmusic_volume = 40\r\n", SettingsParse::Read, "music_volume", "40"},
    {"Newer", "version = 2\nmusic_volume = 40\n", SettingsParse::Newer, nullptr, nullptr},
    {"VersionNotFirst", "mute = 1\nversion = 1\n", SettingsParse::Damaged, nullptr, nullptr},
    {"VersionNotANumber", "version = one\n", SettingsParse::Damaged, nullptr, nullptr},
    {"ControlBytes", "\x01\x02 garbage", SettingsParse::Damaged, nullptr, nullptr},
    {"OffStep", "music_volume = 45\n", SettingsParse::Read, "music_volume", "100"},
    {"OutOfRange", "scale = 5\n", SettingsParse::Read, "scale", "1"},
    {"Negative", "effects_volume = -10\n", SettingsParse::Read, "effects_volume", "100"},
    {"Huge", "effects_volume = 99999999999999\n", SettingsParse::Read, "effects_volume", "100"},
    {"ToggleWords", "vsync = yes\n", SettingsParse::Read, "vsync", "1"},
    {"BadToggle", "vsync = banana\n", SettingsParse::Read, "vsync", "0"},
    {"Choice", "flashes = reduced\n", SettingsParse::Read, "flashes", "reduced"},
    {"BadChoice", "flashes = some\n", SettingsParse::Read, "flashes", "full"},
    {"LastWins", "scale = 2\nscale = 3\n", SettingsParse::Read, "scale", "3"},
    {"Keys", "keys.throw = Left Shift, v\n", SettingsParse::Read, "keys.throw", "Left Shift, V"},
    {"CommaKey", "keys.throw = ,, X\n", SettingsParse::Read, "keys.throw", ",, X"},
    {"NoKeys", "keys.throw =\n", SettingsParse::Read, "keys.throw", ""},
    {"ThreeKeys", "keys.throw = A, B, C\n", SettingsParse::Read, "keys.throw", "X"},
    {"UnknownKey", "keys.throw = Flux\n", SettingsParse::Read, "keys.throw", "X"},
    {"SameKeyTwice", "keys.throw = V, V\n", SettingsParse::Read, "keys.throw", "X"},
    {"Buttons", "pad.throw = leftshoulder, x\n", SettingsParse::Read, "pad.throw",
     "leftshoulder, x"},
    {"UnknownButton", "pad.throw = z\n", SettingsParse::Read, "pad.throw", "a"},
    {"TheLaterLineTakesAKey", "keys.throw = Z\n", SettingsParse::Read, "keys.jump", "C"},
    {"TheLaterLineKeepsIt", "keys.throw = Z\nkeys.jump = Z\n", SettingsParse::Read, "keys.throw",
     ""},
};

INSTANTIATE_TEST_SUITE_P(Files, SettingsFileCase, ::testing::ValuesIn(kFileCases),
                         [](const ::testing::TestParamInfo<FileCase>& i) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters and digits.
                             return std::string(i.param.name);
                         });

TEST_F(SettingsTest, WritingKeepsUnknownLinesAndReadsBackTheSame) {
    // The input has no version line and mixes in a note, an unknown name and a line without an
    // equals sign; the parser must carry those three through to the formatter.
    Settings s;
    ASSERT_EQ(parse("# mine\nfuture_thing = 7\nmusic_volume = 30\nno equals sign\n"
                    "keys.jump = Space, ,\npad.pause = start\n",
                    s),
              SettingsParse::Read);
    const std::string text = format(s);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The version has to come first, as the parser refuses it further down.
    EXPECT_EQ(text.rfind("version = 1\n", 0), 0u) << text;
    // The leading newline ties the match to a whole line.
    EXPECT_NE(text.find("\nmusic_volume = 30\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nfuture_thing = 7\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n# mine\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nno equals sign\n"), std::string::npos) << text;
    Settings again;
    ASSERT_EQ(parse(text, again), SettingsParse::Read);
    // Also shows that the kept lines are not added a second time on each save.
    EXPECT_EQ(format(again), text) << "a second round changes nothing";
    EXPECT_EQ(value(again, SET_KEYS_FIRST + ACTION_JUMP), "Space, ,");
    // The text has 8 characters, so a length of 9 takes in the zero byte after them, which must
    // count as damage.
    EXPECT_EQ(parse(std::string("mute = 1\0", 9), again), SettingsParse::Damaged);
}

// The bits every key and button gave before the bindings existed.
int32_t oldKeyBits(int sc) {
    const struct {
        int key;
        int32_t bit;
    } old[] = {
        {SDL_SCANCODE_DOWN, PAD_DOWN},   {SDL_SCANCODE_KP_2, PAD_DOWN},
        {SDL_SCANCODE_LEFT, PAD_LEFT},   {SDL_SCANCODE_KP_4, PAD_LEFT},
        {SDL_SCANCODE_RIGHT, PAD_RIGHT}, {SDL_SCANCODE_KP_6, PAD_RIGHT},
        {SDL_SCANCODE_UP, PAD_UP},       {SDL_SCANCODE_KP_8, PAD_UP},
        {SDL_SCANCODE_Z, PAD_Z},         {SDL_SCANCODE_X, PAD_X},
        {SDL_SCANCODE_C, PAD_C},         {SDL_SCANCODE_A, PAD_A},
        {SDL_SCANCODE_W, PAD_W},         {SDL_SCANCODE_ESCAPE, PAD_ESC},
        {SDL_SCANCODE_SPACE, PAD_SPACE},
    };
    for (const auto& k : old)
        if (k.key == sc) return k.bit;
    // Keys outside the list must give no bits, so the comparison also catches a key that gained
    // one.
    return 0;
}

int32_t oldButtonBits(int b) {
    // Indexed by SDL's button number. Entries after the fifteen written out start as 0, so buttons
    // beyond the d-pad are expected to do nothing.
    const int32_t old[SDL_CONTROLLER_BUTTON_MAX] = {
        PAD_X,   PAD_Z,    PAD_A,     PAD_C,  // a b x y
        PAD_ESC, 0,        PAD_SPACE,         // back guide start
        0,       PAD_W,    0,         0,      // sticks, shoulders: only the right stick throws
        PAD_UP,  PAD_DOWN, PAD_LEFT,  PAD_RIGHT};
    return old[b];
}

TEST_F(SettingsTest, DefaultBindingsGiveEveryKeyAndButtonTodaysBits) {
    BindingTable t;
    // The settings in force are the defaults here because SetUp has just put them back.
    bindingsCompile(PlatSettings(), t);
    for (int sc = 0; sc < kBindingKeys; ++sc) {
        EXPECT_EQ(t.keyBits[sc], oldKeyBits(sc)) << SDL_GetScancodeName((SDL_Scancode)sc);
        EXPECT_EQ(t.keyPauses[sc], sc == SDL_SCANCODE_P || sc == SDL_SCANCODE_PAUSE) << sc;
    }
    for (int b = 0; b < kBindingButtons; ++b) {
        EXPECT_EQ(t.buttonBits[b], oldButtonBits(b)) << b;
        // Back both gives PAD_ESC and pauses, while P and Pause give no bits, so pausing is
        // checked apart from the bits.
        EXPECT_EQ(t.buttonPauses[b], b == SDL_CONTROLLER_BUTTON_BACK) << b;
    }
}

TEST_F(SettingsTest, ATakenKeySwapsAndNeverDuplicates) {
    Settings s;
    settingsDefaults(s);
    // The arguments after the settings are pad or keyboard, action, slot and code. Throw held X
    // and jump held Z and C, so X moves into the slot that Z leaves.
    settingsBind(s, false, ACTION_THROW, 0, SDL_SCANCODE_Z);  // jump's first key
    EXPECT_EQ(value(s, SET_KEYS_FIRST + ACTION_THROW), "Z");
    EXPECT_EQ(value(s, SET_KEYS_FIRST + ACTION_JUMP), "X, C") << "jump got throw's old key";
    settingsBind(s, false, ACTION_JUMP, 0, SDL_SCANCODE_C);  // within one action: the slots swap
    EXPECT_EQ(value(s, SET_KEYS_FIRST + ACTION_JUMP), "C, X");
    // Pause had only Back, so its second slot was empty. A was throw's one button, and the swap
    // hands throw that emptiness.
    settingsBind(s, true, ACTION_PAUSE, 1, SDL_CONTROLLER_BUTTON_A);  // into an empty slot
    EXPECT_EQ(value(s, SET_PAD_FIRST + ACTION_PAUSE), "back, a");
    EXPECT_EQ(value(s, SET_PAD_FIRST + ACTION_THROW), "") << "the empty slot went to throw";

    BindingTable t;
    bindingsCompile(s, t);
    // The bit follows the action and slot, not the key. Throw gives PAD_X, jump's first slot PAD_Z
    // and its second PAD_C, so after the swaps Z, C and X give those in turn.
    EXPECT_EQ(t.keyBits[SDL_SCANCODE_Z], PAD_X);
    EXPECT_EQ(t.keyBits[SDL_SCANCODE_C], PAD_Z);
    EXPECT_EQ(t.keyBits[SDL_SCANCODE_X], PAD_C);
    EXPECT_TRUE(t.buttonPauses[SDL_CONTROLLER_BUTTON_A]);
    settingsBind(s, false, ACTION_THROW, 1, SDL_SCANCODE_SPACE);
    // Binding changes only the settings, so the table must be compiled again to show it.
    bindingsCompile(s, t);
    EXPECT_EQ(t.keyBits[SDL_SCANCODE_SPACE], PAD_X) << "a bound Space is no longer jump's spare";

    settingsResetBindings(s, false);
    settingsResetBindings(s, true);
    Settings d;
    settingsDefaults(d);
    // Comparing the formatted text covers all rows at once, so a reset that disturbed another
    // setting would show too.
    EXPECT_EQ(format(s), format(d));
}

// A fresh folder below the test folder, removed at the end.
struct Scratch {
    std::string dir;
    explicit Scratch(const char* name) : dir(testPath(name)) {
        // Clears what an interrupted earlier run may have left. The quotes keep a path with spaces
        // as one argument.
        std::system(("rm -rf '" + dir + "'; mkdir -p '" + dir + "'").c_str());
    }
    ~Scratch() { std::system(("rm -rf '" + dir + "'").c_str()); }
    std::string at(const std::string& name) const { return dir + "/" + name; }
};

TEST_F(SettingsTest, TheGameSetsABadFileAsideAndWritesEachChange) {
    Scratch dir("settings-load");
    const std::string path = dir.at("conf/settings");
    // Loading also sets where later changes are written, even though neither the file nor its conf
    // folder exists yet.
    PlatLoadSettingsFrom(path.c_str());
    EXPECT_EQ(access(path.c_str(), F_OK), -1) << "a missing file is not written until a change";
    PlatChangeSetting(SET_MUSIC_VOLUME, 30);
    Settings s;
    ASSERT_EQ(parse(readText(path), s), SettingsParse::Read);
    EXPECT_EQ(s.value[SET_MUSIC_VOLUME], 30);
    // A change made in the game is clamped to the nearest limit, 9 to 4, unlike a value out of
    // range in a file, which gives the default.
    PlatChangeSetting(SET_SCALE, 9);
    EXPECT_EQ(PlatSettings().value[SET_SCALE], 4) << "clamped";

    const struct {
        const char* text;
        bool setAside;
    } files[] = {
        {"version = 3\nmute = 1\n", true},
        {"\x7f\x01\x02", true},
        {"fullscreen = 1\nmute = 1\n", false},
    };
    for (const auto& f : files) {
        // Removes the previous round's copy, so that a .bad file found below comes from this load.
        std::remove((path + ".bad").c_str());
        writeText(path, f.text);
        PlatLoadSettingsFrom(path.c_str());
        EXPECT_EQ(access((path + ".bad").c_str(), F_OK) == 0, f.setAside) << f.text;
        // Both the first and the last text set mute to 1, but nothing from a refused file may be
        // applied, so only the last one gives 1.
        EXPECT_EQ(PlatSettings().value[SET_MUTE], f.setAside ? 0 : 1) << f.text;
        if (f.setAside) {
            EXPECT_EQ(readText(path + ".bad"), f.text);
        }
    }
    // A folder, or a link to a device, in the file's place: the defaults, and nothing is moved.
    std::remove(path.c_str());
    std::remove((path + ".bad").c_str());
    ASSERT_EQ(system(("mkdir -p '" + path + "'").c_str()), 0);
    PlatLoadSettingsFrom(path.c_str());
    // Mute was 1 after the last file above, so 0 shows that a load which finds no usable file
    // returns to the defaults instead of keeping old values.
    EXPECT_EQ(PlatSettings().value[SET_MUTE], 0);
    PlatChangeSetting(SET_MUTE, 1);
    struct stat st;
    EXPECT_TRUE(stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) << "left where it was";
    EXPECT_NE(access((path + ".bad").c_str(), F_OK), 0);
    // rmdir removes only an empty folder, so its success also shows that the change above left
    // nothing inside.
    ASSERT_EQ(system(("rmdir '" + path + "'").c_str()), 0);
    ASSERT_EQ(symlink("/dev/null", path.c_str()), 0);
    PlatLoadSettingsFrom(path.c_str());
    // The change above set mute to 1 in memory, so this again proves a return to the defaults.
    EXPECT_EQ(PlatSettings().value[SET_MUTE], 0);
    EXPECT_EQ(access("/dev/null", F_OK), 0);
    EXPECT_NE(access((path + ".bad").c_str(), F_OK), 0);
}

// A child writes settings over and over and is killed at some instant; the file is always whole.
TEST_F(SettingsTest, AKillMidWriteAlwaysLeavesAWholeFile) {
    Scratch dir("settings-kill");
    const std::string path = dir.at("settings");
    // The rounds share one file, so each child starts from what the one killed before it left
    // behind.
    for (int round = 0; round < 40; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            PlatLoadSettingsFrom(path.c_str());
            // The loop has no end, so the child never returns into the test runner and only the
            // signal stops it.
            for (int i = 0;; ++i) {
                // Runs through 0, 10 and so on up to 100, all valid steps. The number's width
                // varies, so the file's length changes between writes.
                PlatChangeSetting(SET_MUSIC_VOLUME, (i % 11) * 10);
                PlatBind(false, ACTION_THROW, 0, i % 2 ? SDL_SCANCODE_V : SDL_SCANCODE_X);
            }
        }
        // Spreads the kill over 1000 to 20999 microseconds: round 0 waits 1000, round 1 waits
        // 1977, and round 21 wraps to 1517. The delays repeat from run to run, though the point
        // reached in the child does not.
        usleep(1000 + (round * 977) % 20000);
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so nothing can still be writing when the file is read.
        waitpid(pid, &status, 0);
        const std::string text = readText(path);
        if (text.empty()) continue;  // killed before its first write
        Settings s;
        ASSERT_EQ(parse(text, s), SettingsParse::Read) << text;
        // The parser accepts a file with rows missing, so parsing alone would not notice one cut
        // off at a line end. The first line, the last row and the final newline are therefore
        // checked as well.
        ASSERT_EQ(text.rfind("version = 1\n", 0), 0u) << text;
        ASSERT_NE(text.find("\npad.pause = "), std::string::npos) << "the last row is there";
        ASSERT_EQ(text.back(), '\n');
    }
}

}  // namespace
