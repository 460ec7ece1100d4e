#pragma once
// The desktop's web view: a scrolling view of the local policy pages (assets/policy) under a white
// toolbar with the page's title and a close button. It opens nothing from the network.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "platform/WebView.h"

namespace engine {
class GameObject;
}

namespace platform::desktop {

class LocalWebView final : public IWebViewWindow {
public:
    LocalWebView();
    ~LocalWebView() override;

    void SetToolbar(bool show, bool navigationButtons, std::string doneButtonText, WebColor background,
                    WebColor titleText) override;
    void SetZoomEnabled(bool) override {}  // The text view has no zoom; pages are set large enough to read.
    void SetFrame(int x, int y, int width, int height) override;
    void UpdateFrame() override {}
    void Load(const std::string& url) override;
    void Show(bool fade, int edge, float duration) override;

    /// The file a link names, when it names one of the local pages; none for anything else.
    static std::optional<std::filesystem::path> LocalPage(const std::string& url);
    /// The title shown, and whether the view is on screen (for tests and the pilot).
    const std::string& Title() const { return _title; }
    bool Shown() const;
    engine::GameObject* Root() const;
    /// The user's close (what the close button does).
    void Close();

private:
    void Build();
    engine::Ref<engine::GameObject> _root, _frame, _toolbar, _content;
    std::string _doneText = "CLOSE", _title;
    WebColor _toolbarColor{1, 1, 1, 1}, _titleColor{0, 0, 0, 1};
    bool _showToolbar = true;
};

}  // namespace platform::desktop
