#pragma once
// An in-app web view shown over the game, with an embedded toolbar and a close button. Callbacks arrive
// on the main thread.
#include <functional>
#include <memory>
#include <string>

namespace platform {

struct WebColor {
    float r = 1, g = 1, b = 1, a = 1;
};

class IWebViewWindow {
public:
    virtual ~IWebViewWindow() = default;
    virtual void SetToolbar(bool show, bool navigationButtons, std::string doneButtonText, WebColor background,
                            WebColor titleText) = 0;
    virtual void SetZoomEnabled(bool enabled) = 0;
    /// Screen pixels from the top left.
    virtual void SetFrame(int x, int y, int width, int height) = 0;
    virtual void UpdateFrame() = 0;
    virtual void Load(const std::string& url) = 0;
    virtual void Show(bool fade, int edge, float duration) = 0;

    /// Asked when the user closes the view; true lets it close.
    std::function<bool()> OnShouldClose;
    /// A page that failed to load: status code and message.
    std::function<void(int status, const std::string& error)> OnPageLoadFailed;
};

using WebViewFactory = std::function<std::unique_ptr<IWebViewWindow>()>;
/// The device's web view maker; none until the composition root sets one.
const WebViewFactory& WebViewMaker();
void SetWebViewMaker(WebViewFactory factory);

}  // namespace platform
