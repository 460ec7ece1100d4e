#include <gtest/gtest.h>

#include <fstream>

#include "../../TempFolder.h"
#include "platform/Files.h"
#include "platform/OrvantaPlatform.h"
#include "platform/desktop/analytics/Outbox.h"

namespace {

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

TEST(Outbox, DesktopBackEndsRecordCallsButNotKeys) {
    platform::testing::TempFolder folder;
    platform::SetDataFolder(folder.Path());
    platform::desktop::InstallDesktopAnalyticsBackEnds();
    platform::OrvantaPlatform()->Init("$default_instance", "SECRET-KEY");
    platform::desktop::RemoveDesktopAnalyticsBackEnds();
    std::ifstream in(folder.Path() / "outbox" / "orvanta.jsonl");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find(R"("call":"init")"), std::string::npos);
    EXPECT_NE(text.find(R"("hasApiKey":true)"), std::string::npos);
    EXPECT_EQ(text.find("SECRET-KEY"), std::string::npos);
    platform::SetDataFolder({});
}

}  // namespace
