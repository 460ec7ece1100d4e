/*
 * Checks that the web presenter shows one page at a time, opens only local pages and keeps its
 * frame off the system bars. The maker installed in SetUp builds desktop views, counts them and
 * keeps a plain pointer to the latest, so a test can look into a view that the presenter owns.
 * Frames run after a Show or Close before the outcome is checked.
 */
#include "../../SdkHarness.h"
#include "engine/core/Screen.h"
#include "engine/ui/Ui.h"
#include "platform/Files.h"
#include "platform/WebView.h"
#include "platform/desktop/webview/LocalWebView.h"
#include "sdk/core/Velkora.h"
#include "sdk/services/web/InAppWebPresenter.h"

using namespace velkora;

namespace {

class WebPresenter : public sdktest::SdkTest {
protected:
    platform::desktop::LocalWebView* view = nullptr;
    int made = 0, loadFailures = 0;
    void SetUp() override {
        SdkTest::SetUp();
        engine::Screen::SetWindowSize(1080, 1920);
        engine::ui::Init();
        platform::SetAssetFolder(sdktest::AssetsFolder());
        platform::SetWebViewMaker([this]() -> std::unique_ptr<platform::IWebViewWindow> {
            ++made;
            auto v = std::make_unique<platform::desktop::LocalWebView>();
            view = v.get();
            return v;
        });
        // The SDK object is created but not initialised; the presenter works without a full
        // start-up.
        Velkora::Instance();
        WebPresenterConfiguration::Configure();
    }
    void TearDown() override {
        Velkora::ServiceLocator().Dispose();
        platform::SetWebViewMaker(nullptr);
        engine::ui::Shutdown();
        SdkTest::TearDown();
    }
};

}  // namespace

TEST_F(WebPresenter, OnePageAtATimeShownThenClosed) {
    auto web = Velkora::ServiceLocator().Resolve<IWebView>();
    ASSERT_TRUE(web);
    EXPECT_EQ(static_cast<IWebPresenter*>(web.get()), Velkora::WebPresenter().get()) << "one presenter, both names";
    int showed = 0, closed = 0;
    web->OnShowed().Add(engine::Callback<>::Free(this, [&] { ++showed; }));
    web->OnClosed().Add(engine::Callback<>::Free(this, [&] { ++closed; }));
    web->Show("policy/privacy.txt");
    // No frame runs between the two calls, so the second is refused even while the first page is
    // only opening, and the maker runs once.
    web->Show("policy/terms.txt");
    Frames(2);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(showed, 1);
    EXPECT_TRUE(Has("Can't open url 'policy/terms.txt', cause web view already displayed!"));
    ASSERT_TRUE(view && view->Shown());
    EXPECT_EQ(view->Title(), "Privacy Policy");
    view->Close();
    Frames(2);
    EXPECT_EQ(closed, 1);
    web->Show("policy/terms.txt");
    Frames(2);
    // A page gets a view of its own, so the pointer now leads to the second one.
    EXPECT_EQ(made, 2);
    EXPECT_EQ(view->Title(), "Terms of Use");
}

TEST_F(WebPresenter, OnlyLocalPagesOpenAndAFailureKeepsTheViewOpen) {
    // A web address, paths that climb out of the folder or start at the root, a folder without a
    // file, a file scheme and a name with a space are all turned down.
    for (const char* url : {"https://example.com/privacy", "policy/../../etc/passwd", "/etc/passwd", "policy/",
                            "file:///etc/passwd", "policy/a b.txt"})
        EXPECT_FALSE(platform::desktop::LocalWebView::LocalPage(url)) << url;
    EXPECT_TRUE(platform::desktop::LocalWebView::LocalPage("policy/privacy.txt"));

    auto web = Velkora::ServiceLocator().Resolve<IWebView>();
    // A refused address still opens the view, which then shows an error title in place of the
    // page.
    web->Show("https://example.com/privacy");
    Frames(2);
    EXPECT_TRUE(Has("URL 'https://example.com/privacy' load failed with status '-1'"));
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->Shown()) << "the user closes it";
    EXPECT_EQ(view->Title(), "Page not available");
}

TEST(WebPresenterFrame, StaysClearOfTheSystemBars) {
    Insets bars;
    bars.Top = 24;
    bars.Bottom = 48;
    // The bars take 24 and 48 from the height: 2400 - 24 - 48 = 2328, starting at y 24. The width
    // stays whole.
    EXPECT_EQ(InAppWebPresenter::FrameFor(1080, 2400, bars), (InAppWebPresenter::Frame{0, 24, 1080, 2328}));
    EXPECT_EQ(InAppWebPresenter::FrameFor(1080, 2400, Insets::Zero()), (InAppWebPresenter::Frame{0, 0, 1080, 2400}));
}
