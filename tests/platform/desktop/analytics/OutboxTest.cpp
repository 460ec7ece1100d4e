/*
 * Checks the file in which the desktop back ends record analytics calls: it stays bounded, keeps
 * its lines whole and holds no key. Each case points the process-wide data folder at a TempFolder,
 * writes, looks at the files in outbox and clears the data folder at the end.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "../../TempFolder.h"
#include "engine/core/Log.h"
#include "platform/Files.h"
#include "platform/OrvantaPlatform.h"
#include "platform/desktop/analytics/Outbox.h"

namespace {

// A last line without a newline is counted too, and a file that cannot be opened gives 0.
int Lines(const std::filesystem::path& p) {
    std::ifstream in(p);
    int n = 0;
    for (std::string l; std::getline(in, l);) ++n;
    return n;
}

TEST(Outbox, AFullFileMovesAsideSoTheOutboxStaysBounded) {
    platform::testing::TempFolder folder;
    platform::SetDataFolder(folder.Path());
    platform::desktop::Outbox outbox("vendor", 100);
    const std::string line = R"({"call":"logEvent","name":"a twenty byte"})";  // 42 bytes with the newline
    for (int i = 0; i < 7; ++i) outbox.Write(line);
    const auto dir = folder.Path() / "outbox";
    EXPECT_EQ(Lines(dir / "vendor.jsonl"), 1);
    EXPECT_EQ(Lines(dir / "vendor.1.jsonl"), 2);
    EXPECT_LE(std::filesystem::file_size(dir / "vendor.jsonl"), 100u);
    platform::SetDataFolder({});
}

TEST(Outbox, ADamagedOrFullFileKeepsWholeLines) {
    platform::testing::TempFolder folder;
    platform::SetDataFolder(folder.Path());
    platform::desktop::Outbox outbox("vendor");
    const std::string line = R"({"call":"logEvent","name":"level_start"})";
    std::filesystem::create_directories(outbox.Path().parent_path());
    // The cut line has no newline at its end, so Write must start a new line first or the two
    // records would run together.
    std::ofstream(outbox.Path(), std::ios::binary) << R"({"call":"logEv)";  // cut short by a kill
    outbox.Write(line);
    {
        std::ifstream in(outbox.Path());
        std::string first, second;
        std::getline(in, first);
        std::getline(in, second);
        EXPECT_EQ(second, line) << "the new line ran on from the damaged one";
    }
    // On a full disk (no byte may be added) nothing of the line stays, and one warning says so.
    const auto sizeBefore = std::filesystem::file_size(outbox.Path());
    int warnings = 0;
    // The fork copies both this sink and the counter. The child therefore counts its own warnings
    // and reports the result through its exit code.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning && text.find("vendor.jsonl") != std::string_view::npos) ++warnings;
    });
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Ten bytes of room let a write start and stop in the middle of the line, so Write has to
        // take the partial line back for the size to match sizeBefore again.
        const rlimit room{sizeBefore + 10, sizeBefore + 10};  // room for a part of the line only
        if (::setrlimit(RLIMIT_FSIZE, &room) != 0) ::_exit(3);
        // All three writes fail, but just the first may warn, so a disk that stays full does not
        // flood the log.
        for (int i = 0; i < 3; ++i) outbox.Write(line);
        ::_exit(warnings == 1 ? 0 : 4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    engine::Log::SetSink(nullptr);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: no limit, 4: not one warning";
    EXPECT_EQ(std::filesystem::file_size(outbox.Path()), sizeBefore) << "a part of a line was left";
    platform::SetDataFolder({});
}

TEST(Outbox, DesktopBackEndsRecordCallsButNotKeys) {
    platform::testing::TempFolder folder;
    platform::SetDataFolder(folder.Path());
    platform::desktop::InstallDesktopAnalyticsBackEnds();
    platform::OrvantaPlatform()->Init("$default_instance", "SECRET-KEY");
    platform::desktop::RemoveDesktopAnalyticsBackEnds();
    std::ifstream in(folder.Path() / "outbox" / "orvanta.jsonl");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find(R"("call":"init")"), std::string::npos);
    // The record says that a key was given, while the text of the key must not occur anywhere in
    // the file.
    EXPECT_NE(text.find(R"("hasApiKey":true)"), std::string::npos);
    EXPECT_EQ(text.find("SECRET-KEY"), std::string::npos);
    platform::SetDataFolder({});
}

}  // namespace
