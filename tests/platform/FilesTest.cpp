/*
 * Checks that WriteFileAtomic either replaces a whole file or leaves the old one as it was, and
 * that reading gives back what was written. Each case works in its own TempFolder and lists it
 * with Names, so a leftover temporary file would show up as an extra entry.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"

using platform::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

// Folder iteration has no fixed order, so the names are sorted before they are compared with a
// written list.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(Files, WriteReplacesWholeFileAndReadsBack) {
    TempFolder dir;
    auto path = dir / "WORLD_LANDS_SAVES.dat";
    EXPECT_FALSE(platform::ReadFile(path));
    ASSERT_TRUE(platform::WriteFileAtomic(path, std::string(5000, 'a')));
    ASSERT_TRUE(platform::WriteFileAtomic(path, std::vector<uint8_t>{1, 0, 2}));
    // The shorter content replaces the longer one entirely: no tail of the old file stays behind.
    EXPECT_EQ(platform::ReadFile(path), (std::vector<uint8_t>{1, 0, 2}));
    ASSERT_TRUE(platform::WriteFileAtomic(path, std::string_view()));
    EXPECT_EQ(platform::ReadTextFile(path), "");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"WORLD_LANDS_SAVES.dat"});
}

// A write that fails half-way (here the file size limit, as a full disk would) keeps the old file whole
// and leaves no temporary file behind.
TEST(Files, AFailedWriteKeepsTheOldFile) {
    TempFolder dir;
    auto path = dir / "ship.dat";
    ASSERT_TRUE(platform::WriteFileAtomic(path, "old content"));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit of 4096 bytes lets the write of 100,000 bytes begin but not finish. It is set
        // in the child, so the parent can still write files in later tests.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        bool ok = platform::WriteFileAtomic(path, std::string(100'000, 'n'));
        ::_exit(ok ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have reported its failure";
    EXPECT_EQ(platform::ReadTextFile(path), "old content");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"ship.dat"});
}

TEST(Files, WritingWhereNoFileCanBeFails) {
    TempFolder dir;
    ASSERT_TRUE(platform::WriteFileAtomic(dir / "plain", "x"));
    // A missing parent folder is an error here; the write does not create it.
    EXPECT_FALSE(platform::WriteFileAtomic(dir / "missing" / "a.dat", "x"));
    EXPECT_FALSE(platform::WriteFileAtomic(dir / "plain" / "a.dat", "x"));
    fs::create_directory(dir / "folder");
    EXPECT_FALSE(platform::WriteFileAtomic(dir / "folder", "x"));  // cannot replace a folder
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    // The three failed writes have neither created the missing folder nor left a temporary file,
    // so just the two entries made on purpose remain.
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"folder", "plain"}));
    EXPECT_FALSE(platform::ReadFile(dir / "folder"));
}
