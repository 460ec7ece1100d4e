#pragma once
// Shows a page inside the app, over the game, in the device's web view; one page at a time. The SDK uses
// it for the privacy-policy and terms-of-use links.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "sdk/core/AppUtility.h"
#include "sdk/core/ServiceLocator.h"
#include "sdk/core/Velkora.h"

namespace platform {
class IWebViewWindow;
}

namespace velkora {

class IScreenOrientationService;

/// A web presenter whose page shows and closes.
class IWebView : public IWebPresenter {
public:
    virtual engine::Event<>& OnShowed() = 0;
    virtual engine::Event<>& OnClosed() = 0;
};

class InAppWebPresenter final : public engine::Component, public IWebView {
public:
    static constexpr const char* kTypeName = "InAppWebPresenter";
    void Show(std::string_view url) override;
    engine::Event<>& OnShowed() override { return _onShowed; }
    engine::Event<>& OnClosed() override { return _onClosed; }
    bool IsWebViewActive() const { return _isWebViewActive; }
    const std::string& Url() const { return _url; }
    struct Frame {
        int X = 0, Y = 0, Width = 0, Height = 0;
        bool operator==(const Frame&) const = default;
    };
    /// The page's frame for a screen of this many pixels, clear of the system bars.
    static Frame FrameFor(int width, int height, Insets systemBars);

private:
    void OnStart() override;
    void OnDestroyed() override;
    void OpenURL(const std::string& url);
    bool OnViewClosed();
    void OnPageLoadFailed(int status, const std::string& error);
    void OnScreenSizeChanged(int width, int height);
    void ApplyFrame(int width, int height);

    std::unique_ptr<platform::IWebViewWindow> _presenter;
    std::shared_ptr<IScreenOrientationService> _screenOrientationService;
    engine::Ref<engine::Component> _screenOrientationComponent;
    std::shared_ptr<ScreenUtility> _screenUtility;
    bool _isWebViewActive = false;
    std::string _url;
    engine::Event<> _onShowed, _onClosed;
};

/// Installs at once: binds the presenter, made on the SDK's host object on first use, as IWebPresenter
/// and IWebView.
class WebPresenterInstaller final : public IServiceInstaller {
public:
    static constexpr std::string_view kTypeName = "WebPresenterInstaller";
    InstallerPriority Priority() const override { return InstallerPriority::Instant; }
    void Install(IServiceLocator& serviceLocator) override;
    std::string_view TypeName() const override { return kTypeName; }
};

/// The module's start-up hook (after the first scene has loaded).
namespace WebPresenterConfiguration {
void Configure();
}

}  // namespace velkora
