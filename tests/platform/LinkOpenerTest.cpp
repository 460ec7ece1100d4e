#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Display.h"
#include "platform/LinkOpener.h"

TEST(LinkOpener, OnlyWebAddressesWithAHostAreHandedOn) {
    const std::pair<const char*, bool> cases[] = {
        {"https://play.example.com/store/apps/details?id=swarmline", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/a#b", true},
        {"https://user@example.com:8080/", true},
        {"", false},
        {"example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=swarmline", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@/path", false},
        {"https://:443/", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"https://example.com/\x7f", false},
        {" https://example.com", false},
    };
    platform::RecordingLinkOpener recorder;
    platform::SetLinkOpener(&recorder);
    std::vector<std::string> expected;
    for (auto [url, ok] : cases) {
        EXPECT_EQ(platform::IsWebLink(url), ok) << url;
        EXPECT_EQ(platform::OpenLink(url), ok) << url;
        if (ok) expected.emplace_back(url);
    }
    // Comparing the whole list also shows that refused addresses never reached the opener and that
    // accepted ones arrived unchanged and in order.
    EXPECT_EQ(recorder.Opened(), expected);
    platform::SetLinkOpener(nullptr);
    EXPECT_EQ(&platform::LinkOpener(), &platform::RecordedLinks());
}

TEST(Display, TheStandInKeepsItsSettingsAndIgnoresARateBelowOne) {
    platform::IDisplay& display = platform::Display();
    EXPECT_EQ(display.TargetFrameRate(), platform::RecordingDisplay::kDefaultFrameRate);
    EXPECT_FALSE(display.KeepScreenOn());
    display.SetTargetFrameRate(30);
    display.SetTargetFrameRate(0);
    display.SetKeepScreenOn(true);
    EXPECT_EQ(display.TargetFrameRate(), 30);
    EXPECT_TRUE(display.KeepScreenOn());
}
