/*
 * Checks how the game picks, creates and locks its data folder, using real folders, environment
 * variables and child processes. Most cases make a TempFolder, call DataFolderLock::Acquire with
 * an error string, and judge the returned lock and the text of the error. Two cases fork: one
 * needs an owner that can be killed, the other a file size limit that must not touch the test
 * process itself.
 */
#include "platform/desktop/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "platform/Files.h"

using platform::DataFolderLock;
using platform::testing::TempFolder;

TEST(DataFolder, StandardFolderFollowsXdgThenHome) {
    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(platform::StandardDataFolder(), "/data/xdg/swarmline");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // The XDG rules ask for absolute paths, so a relative value counts as unset and the path is
    // built from HOME instead.
    EXPECT_EQ(platform::StandardDataFolder(), "/home/player/.local/share/swarmline");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(platform::StandardDataFolder(), "/home/player/.local/share/swarmline");
}

TEST(DataFolder, OpenCreatesAMissingFolderAndSetsIt) {
    TempFolder dir;
    std::string error;
    // None of the three levels a, b and swarmline exists yet, so the missing parents have to be
    // created as well.
    auto lock = platform::OpenDataFolder(dir / "a/b/swarmline", error);
    ASSERT_TRUE(lock) << error;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/swarmline"));
    EXPECT_EQ(platform::DataFolder(), dir / "a/b/swarmline");
}

TEST(DataFolder, AFolderThatCannotBeMadeIsOneLineOfError) {
    TempFolder dir;
    std::ofstream(dir / "file") << "x";
    std::string error;
    // Here a regular file stands where a parent folder is needed; further down the same file
    // stands where the data folder itself should be. Both must give the same message.
    EXPECT_FALSE(DataFolderLock::Acquire(dir / "file" / "swarmline", error));
    EXPECT_NE(error.find("cannot create the data folder"), std::string::npos) << error;
    EXPECT_FALSE(DataFolderLock::Acquire(dir / "file", error));
    EXPECT_NE(error.find("cannot create the data folder"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(DataFolder, AReadOnlyFolderIsReported) {
    if (::geteuid() == 0) GTEST_SKIP() << "file modes do not bind the superuser";
    TempFolder dir;
    std::filesystem::create_directory(dir / "locked");
    // Read and execute still let the folder be listed and entered, so the missing write bit is the
    // one thing that can make Acquire fail.
    std::filesystem::permissions(dir / "locked",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(DataFolderLock::Acquire(dir / "locked", error));
    EXPECT_NE(error.find("is not writable"), std::string::npos) << error;
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
}

TEST(DataFolder, ASecondInstanceIsRefusedUntilTheFirstEnds) {
    TempFolder dir;
    // The pipe holds the parent back until the child has tried for the lock; without it the parent
    // could get there first.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        auto lock = DataFolderLock::Acquire(dir.Path(), error);
        // A byte is sent on failure too, so the parent's read returns either way and the test
        // fails at once instead of hanging.
        char byte = lock ? 1 : 0;
        if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
        // The child keeps the lock until it is killed. It must not leave this block, or it would
        // run the rest of the test as a second parent.
        for (;;) ::pause();
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1);

    std::string error;
    EXPECT_FALSE(DataFolderLock::Acquire(dir.Path(), error));
    EXPECT_NE(error.find("in use by another instance"), std::string::npos) << error;
    EXPECT_NE(error.find(std::to_string(child)), std::string::npos) << error;

    // A killed instance cannot leave a stale lock behind: the lock goes with its process.
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // waitpid has returned, so the child is gone and its descriptors are closed; this attempt
    // cannot race with its end.
    auto lock = DataFolderLock::Acquire(dir.Path(), error);
    EXPECT_TRUE(lock) << error;
    // Within one process a second lock is refused too.
    EXPECT_FALSE(DataFolderLock::Acquire(dir.Path(), error));
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(DataFolder, TakingTheFolderClearsTheWritesAKilledRunLeftUnfinished) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "sandbox_store");
    // The flag tells whether the file must survive. A leftover is a name followed by .tmp, digits,
    // a dash and digits: Ships.dat.tmp14219-72 goes. Kept are notes.tmp with no numbers, tmp12-
    // without the second one, tmpx-1 with a letter in the first, and .tmp1-2 with no name in
    // front.
    const std::vector<std::pair<std::string, bool>> files = {
        {"Ships.dat.tmp14219-72", false},
        {"sandbox_store/orders.json.tmp9-0", false},
        {"prefs.sqlite.tmp1-2", false},
        {"Ships.dat", true},
        {"notes.tmp", true},
        {"Bakery.dat.tmp12-", true},
        {"Bakery.dat.tmpx-1", true},
        {".tmp1-2", true},
        {"prefs.sqlite.damaged-20261229-101500", true},
    };
    for (const auto& [name, kept] : files) std::ofstream(dir / name) << "x";
    std::string error;
    auto lock = DataFolderLock::Acquire(dir.Path(), error);
    ASSERT_TRUE(lock) << error;
    for (const auto& [name, kept] : files) EXPECT_EQ(std::filesystem::exists(dir / name), kept) << name;
    // And a write of this run leaves nothing behind for the next one to clear.
    ASSERT_TRUE(platform::WriteFileAtomic(dir / "Ships.dat", std::string_view("y")));
    EXPECT_EQ(platform::RemoveUnfinishedWrites(dir.Path()), 0);
}

TEST(DataFolder, AFullDiskStillLetsTheGameTakeItsFolder) {
    TempFolder dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No file may grow: the owner's process id cannot be written, as on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write beyond the limit fails with an error instead of killing
        // the child. The limit is set after the fork because an ordinary process cannot raise its
        // hard limit again.
        const rlimit none{0, 0};
        if (::setrlimit(RLIMIT_FSIZE, &none) != 0) ::_exit(3);
        std::string error;
        auto lock = DataFolderLock::Acquire(dir.Path(), error);
        if (!lock) ::_exit(1);
        ::_exit(DataFolderLock::Acquire(dir.Path(), error) ? 2 : 0);  // and it still locks
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: refused to start, 2: the lock did not hold";
}
