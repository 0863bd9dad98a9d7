// test_saved_file.cpp -- the player's files: folders from the environment, whole reads, atomic
// replacement through links, and damaged files set aside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/saved_file.h"
#include "test_folder.h"
#include "text_files.h"

namespace {

// A fresh folder below the test folder, removed with everything in it at the end.
struct Scratch {
    std::string dir;
    explicit Scratch(const char* name) : dir(testPath(name)) {
        // A run that was killed leaves its folder behind, so it is cleared before use. The path
        // stands in single quotes for the shell, so a name must not contain one.
        std::system(("rm -rf '" + dir + "'").c_str());
        mkdir(dir.c_str(), 0755);
    }
    ~Scratch() { std::system(("rm -rf '" + dir + "'").c_str()); }
    std::string at(const std::string& name) const { return dir + "/" + name; }
};

struct EnvCase {
    const char* xdgConfig;  // null: unset
    const char* xdgData;
    const char* home;
    PlayerFolder folder;
    // With a null name the path of the folder itself is asked for, as in the row that expects
    // /h/.local/share/sevenarms.
    const char* name;
    const char* expected;  // null: no path
};

// A null pointer must not be streamed as text, so an absent name or HOME is replaced by a mark.
void PrintTo(const EnvCase& c, std::ostream* os) {
    *os << (c.folder == PlayerFolder::Settings ? "settings " : "data ") << (c.name ? c.name : "-")
        << " with HOME=" << (c.home ? c.home : "(unset)");
}

class PlayerFolders : public ::testing::TestWithParam<EnvCase> {};

// Unset and empty are different cases here: the table has a row for a HOME that is set but empty.
// setenv must not be given a null value, so null goes to unsetenv.
void setOrUnset(const char* name, const char* value) {
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

TEST_P(PlayerFolders, FollowTheXdgRules) {
    const EnvCase& c = GetParam();
    const char* names[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "HOME"};
    // The values are copied, because a pointer from getenv may stop being valid when the variable
    // is changed. The flags in had tell an unset variable from an empty one, so each is put back
    // as it was.
    std::string saved[3];
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* v = getenv(names[i]);
        had[i] = v != nullptr;
        if (v) saved[i] = v;
    }
    setOrUnset("XDG_CONFIG_HOME", c.xdgConfig);
    setOrUnset("XDG_DATA_HOME", c.xdgData);
    setOrUnset("HOME", c.home);
    char out[256];
    const bool found = playerFilePath(c.folder, c.name, out, sizeof out);
    // Restored before the first check: a failing ASSERT leaves the function at once, and the
    // changed environment would reach the tests that follow.
    for (int i = 0; i < 3; ++i) setOrUnset(names[i], had[i] ? saved[i].c_str() : nullptr);
    ASSERT_EQ(found, c.expected != nullptr);
    if (c.expected) {
        EXPECT_STREQ(out, c.expected);
    }
}

// An XDG folder counts only when it is an absolute path, so "rel" falls back to HOME. With HOME
// unset or empty as well there is no place left, and the call reports failure.
const EnvCase kEnvCases[] = {
    {"/x/conf", "/x/data", "/h", PlayerFolder::Settings, "settings", "/x/conf/sevenarms/settings"},
    {"/x/conf", "/x/data", "/h", PlayerFolder::Data, "save", "/x/data/sevenarms/save"},
    {nullptr, nullptr, "/h", PlayerFolder::Settings, "settings", "/h/.config/sevenarms/settings"},
    {nullptr, nullptr, "/h", PlayerFolder::Data, "save", "/h/.local/share/sevenarms/save"},
    {"rel", "rel", "/h", PlayerFolder::Data, nullptr, "/h/.local/share/sevenarms"},
    {nullptr, nullptr, nullptr, PlayerFolder::Settings, "settings", nullptr},
    {nullptr, nullptr, "", PlayerFolder::Data, "save", nullptr},
};
INSTANTIATE_TEST_SUITE_P(Environments, PlayerFolders, ::testing::ValuesIn(kEnvCases));

TEST(PlayerFolders, APathThatDoesNotFitIsRefused) {
    // The full path, /a/long/folder/sevenarms/save, has 29 characters and a terminator. It has to
    // be refused, since a shortened path would name some other file.
    char out[8];
    setenv("XDG_DATA_HOME", "/a/long/folder", 1);
    EXPECT_FALSE(playerFilePath(PlayerFolder::Data, "save", out, sizeof out));
    unsetenv("XDG_DATA_HOME");
}

TEST(PlayerFile, WritesMakeFoldersAndReplaceWhole) {
    Scratch s("saved-write");
    // Neither a nor b exists yet, so the first write has to make both folders. The second text is
    // shorter than the first, so writing over the old file without replacing it would leave the
    // old tail in view.
    const std::string path = s.at("a/b/settings");
    ASSERT_TRUE(writePlayerFile(path.c_str(), "version = 1\nlong = line\n", 25));
    ASSERT_TRUE(writePlayerFile(path.c_str(), "version = 1\n", 12));
    EXPECT_EQ(readText(path), "version = 1\n");
    EXPECT_NE(access((path + ".new").c_str(), F_OK), 0) << "no temporary file is left";

    char buf[64];
    // Starts at -1 so that the 12 below must come from the read. It counts the text without the
    // terminator, which the string comparison also relies on.
    int length = -1;
    ASSERT_EQ(readPlayerFile(path.c_str(), buf, sizeof buf, &length), FileRead::Read);
    EXPECT_EQ(length, 12);
    EXPECT_STREQ(buf, "version = 1\n");
}

TEST(PlayerFile, ReadsTellMissingFromFailed) {
    Scratch s("saved-read");
    char buf[16];
    int length = -1;
    EXPECT_EQ(readPlayerFile(s.at("none").c_str(), buf, sizeof buf, &length), FileRead::Missing);
    EXPECT_EQ(readPlayerFile(s.dir.c_str(), buf, sizeof buf, &length), FileRead::Failed);
    // Sixteen characters fill the buffer and leave no room for the terminator. The read must fail
    // with length 0 and an empty buffer, so that a caller never takes part of a file for the
    // whole.
    writeText(s.at("big"), std::string(16, 'x'));
    EXPECT_EQ(readPlayerFile(s.at("big").c_str(), buf, sizeof buf, &length), FileRead::Failed)
        << "a file that does not fit with its terminator";
    EXPECT_EQ(length, 0);
    EXPECT_STREQ(buf, "");
    ASSERT_EQ(mkfifo(s.at("fifo").c_str(), 0644), 0);
    EXPECT_EQ(readPlayerFile(s.at("fifo").c_str(), buf, sizeof buf, &length), FileRead::Failed)
        << "a FIFO fails at once instead of waiting for a writer";
}

TEST(PlayerFile, SomethingThatIsNotAFileIsNeverReplaced) {
    Scratch s("saved-kinds");
    ASSERT_EQ(mkdir(s.at("settings").c_str(), 0755), 0);
    EXPECT_FALSE(writePlayerFile(s.at("settings").c_str(), "x", 1));
    struct stat st;
    ASSERT_EQ(stat(s.at("settings").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // A rename would put a plain file in place of a FIFO without complaint, unlike with a folder,
    // so the refusal has to come from a look at what the name stands for.
    ASSERT_EQ(mkfifo(s.at("fifo").c_str(), 0644), 0);
    EXPECT_FALSE(writePlayerFile(s.at("fifo").c_str(), "x", 1));
}

struct LinkCase {
    const char* name;
    bool relative;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class LinkedFile : public ::testing::TestWithParam<LinkCase> {};

// Dotfile managers keep the settings behind a link: the target changes, the link stays.
TEST_P(LinkedFile, AWriteReplacesTheTargetAndKeepsTheLink) {
    Scratch s("saved-link");
    mkdir(s.at("dots").c_str(), 0755);
    mkdir(s.at("conf").c_str(), 0755);
    writeText(s.at("dots/settings"), "old\n");
    // A relative target is resolved from the folder that holds the link, not from the working
    // folder: conf/../dots/settings is the file meant.
    const std::string target = GetParam().relative ? "../dots/settings" : s.at("dots/settings");
    ASSERT_EQ(symlink(target.c_str(), s.at("conf/settings").c_str()), 0);

    ASSERT_TRUE(writePlayerFile(s.at("conf/settings").c_str(), "new\n", 4));
    struct stat st;
    // lstat looks at the link itself; stat would follow it and could not tell whether the link had
    // been replaced by a file.
    ASSERT_EQ(lstat(s.at("conf/settings").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readText(s.at("dots/settings")), "new\n");

    // Moves the target away, so the link now leads to nothing. The write further down must still
    // follow it and make the target anew.
    setAsidePlayerFile(s.at("conf/settings").c_str(), "test");
    EXPECT_EQ(readText(s.at("dots/settings.bad")), "new\n") << "set aside beside the target";
    ASSERT_EQ(lstat(s.at("conf/settings").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays for the next write";
    ASSERT_TRUE(writePlayerFile(s.at("conf/settings").c_str(), "again\n", 6));
    EXPECT_EQ(readText(s.at("dots/settings")), "again\n");
}

const LinkCase kLinkCases[] = {{"absolute", false}, {"relative", true}};
INSTANTIATE_TEST_SUITE_P(Links, LinkedFile, ::testing::ValuesIn(kLinkCases),
                         [](const ::testing::TestParamInfo<LinkCase>& i) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, which the names in kLinkCases have to respect.
                             return std::string(i.param.name);
                         });

TEST(PlayerFile, ALinkLoopFailsInsteadOfSpinning) {
    Scratch s("saved-loop");
    // Each link names the other, so following them never reaches a file. The write has to give up
    // and return false.
    ASSERT_EQ(symlink("b", s.at("a").c_str()), 0);
    ASSERT_EQ(symlink("a", s.at("b").c_str()), 0);
    EXPECT_FALSE(writePlayerFile(s.at("a").c_str(), "x", 1));
}

TEST(PlayerFile, ADamagedFileIsSetAsideAndTheNameIsFree) {
    Scratch s("saved-aside");
    writeText(s.at("save"), "garbage");
    ::testing::internal::CaptureStderr();
    setAsidePlayerFile(s.at("save").c_str(), "not a save file");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "sevenarms: " + s.at("save") + ": not a save file; set aside as " +
                       s.at("save.bad") + "\n");
    EXPECT_NE(access(s.at("save").c_str(), F_OK), 0);
    EXPECT_EQ(readText(s.at("save.bad")), "garbage");
}

}  // namespace
