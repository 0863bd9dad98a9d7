// test_settings_file_kinds.cpp -- a FIFO, folder or device in place of the settings file never
// blocks or breaks reading and writing the screen mode.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/window_settings.h"
#include "test_folder.h"

namespace {

class SettingsFileKinds : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder / "settings";
    }

    // Runs f in a child process that a blocked call cannot outlive: the exit status is f's
    // answer (0 or 1), or -1 when the child hung for two seconds or died.
    template <typename F>
    int inChild(F f) {
        pid_t pid = fork();
        if (pid == 0) {
            alarm(2);
            _exit(f() ? 1 : 0);
        }
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TestFolder folder{"kinds"};
    std::string path;
};

TEST_F(SettingsFileKinds, AFifoIsNeitherReadNorWrittenAndNothingWaits) {
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    EXPECT_EQ(inChild([&] { return windowReadFullscreen(path.c_str()); }), 0);
    EXPECT_EQ(inChild([&] { return windowWriteFullscreen(path.c_str(), true); }), 0);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "left as it was";
}

TEST_F(SettingsFileKinds, AFifoWhereTheNewFileIsWrittenDoesNotWait) {
    ASSERT_EQ(mkfifo((path + ".new").c_str(), 0644), 0);
    EXPECT_EQ(inChild([&] { return windowWriteFullscreen(path.c_str(), true); }), 0);
    EXPECT_FALSE(windowReadFullscreen(path.c_str()));
}

TEST_F(SettingsFileKinds, AFolderOrADeviceIsRefused) {
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    EXPECT_FALSE(windowReadFullscreen(path.c_str()));
    EXPECT_FALSE(windowWriteFullscreen(path.c_str(), true));
    ASSERT_EQ(rmdir(path.c_str()), 0);

    // A full disk: writing to /dev/full fails on every write.
    ASSERT_EQ(symlink("/dev/full", path.c_str()), 0);
    EXPECT_EQ(inChild([&] { return windowReadFullscreen(path.c_str()); }), 0);
    EXPECT_FALSE(windowWriteFullscreen(path.c_str(), true));
    std::remove(path.c_str());
    ASSERT_EQ(symlink("/dev/full", (path + ".new").c_str()), 0);
    EXPECT_FALSE(windowWriteFullscreen(path.c_str(), true));
    std::remove((path + ".new").c_str());

    // An ordinary file still works after all that.
    EXPECT_TRUE(windowWriteFullscreen(path.c_str(), true));
    EXPECT_TRUE(windowReadFullscreen(path.c_str()));
}

}  // namespace
