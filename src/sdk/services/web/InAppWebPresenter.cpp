#include "sdk/services/web/InAppWebPresenter.h"

#include <fmt/core.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Screen.h"
#include "platform/WebView.h"
#include "sdk/core/HostComponents.h"

namespace velkora {

void InAppWebPresenter::Show(std::string_view url) {
    _url = url;
    OpenURL(_url);
}

void InAppWebPresenter::OpenURL(const std::string& url) {
    if (_isWebViewActive) {
        Velkora::Logger().LogInfo("Can't open url '" + url + "', cause web view already displayed!");
        return;
    }
    const platform::WebViewFactory& make = platform::WebViewMaker();
    _presenter = make ? make() : nullptr;
    if (!_presenter) {
        Velkora::Logger().LogWarning("Can't open url '" + url + "': this device has no web view");
        return;
    }
    _presenter->OnShouldClose = [this] { return OnViewClosed(); };
    _presenter->OnPageLoadFailed = [this](int status, const std::string& error) { OnPageLoadFailed(status, error); };
    _presenter->SetToolbar(true, true, "CLOSE", {1, 1, 1, 1}, {0, 0, 0, 1});
    _presenter->SetZoomEnabled(true);
    ApplyFrame(engine::Screen::WindowWidth(), engine::Screen::WindowHeight());
    _presenter->Load(url);
    _presenter->Show(false, 0, 0.4f);
    _isWebViewActive = true;
    _onShowed.Invoke();
}

bool InAppWebPresenter::OnViewClosed() {
    if (_presenter) {
        _presenter->OnShouldClose = nullptr;
        _presenter->OnPageLoadFailed = nullptr;
    }
    // The view may be inside its own callback: it goes at the end of the frame.
    if (_presenter) {
        std::shared_ptr<platform::IWebViewWindow> closing(std::move(_presenter));
        engine::Engine::Post([closing] {});
    }
    _isWebViewActive = false;
    _url.clear();
    _onClosed.Invoke();
    return true;
}

void InAppWebPresenter::OnPageLoadFailed(int status, const std::string& error) {
    Velkora::Logger().LogInfo(fmt::format("URL '{}' load failed with status '{}', error: '{}'", _url, status, error));
}

InAppWebPresenter::Frame InAppWebPresenter::FrameFor(int width, int height, Insets i) {
    return {i.Left, i.Top, width - i.Left - i.Right, height - i.Top - i.Bottom};
}

void InAppWebPresenter::ApplyFrame(int width, int height) {
    if (!_presenter) return;
    Frame f = FrameFor(width, height, _screenUtility ? _screenUtility->GetSystemBarsInsets() : Insets::Zero());
    _presenter->SetFrame(f.X, f.Y, f.Width, f.Height);
}

void InAppWebPresenter::OnStart() {
    IServiceLocator& locator = Velkora::ServiceLocator();
    _screenOrientationService = locator.Resolve<IScreenOrientationService>();
    _screenUtility = locator.Resolve<ScreenUtility>();
    if (!_screenOrientationService) {
        Velkora::Logger().LogWarning(
            "ScreenOrientationService is null! Screen size change will be ignored! Probably called before Velkora "
            "initialization");
        return;
    }
    _screenOrientationComponent = dynamic_cast<engine::Component*>(_screenOrientationService.get());
    _screenOrientationService->OnScreenSizeChanged().Add(
        Handler<int, int>(this, [this](int w, int h) { OnScreenSizeChanged(w, h); }));
}

void InAppWebPresenter::OnScreenSizeChanged(int width, int height) {
    if (!_presenter) return;
    ApplyFrame(width, height);
    _presenter->UpdateFrame();
}

void InAppWebPresenter::OnDestroyed() {
    if (_screenOrientationService && _screenOrientationComponent)
        _screenOrientationService->OnScreenSizeChanged().Remove(HandlerKeyOf(this));
    if (_presenter) {
        _presenter->OnShouldClose = nullptr;
        _presenter->OnPageLoadFailed = nullptr;
    }
}

void WebPresenterInstaller::Install(IServiceLocator& locator) {
    // The presenter lives on the SDK's host object; a resolve after it is gone gives none.
    engine::Ref<InAppWebPresenter> presenter = Velkora::RootObject().Add<InAppWebPresenter>();
    auto get = [presenter]() -> std::shared_ptr<InAppWebPresenter> {
        InAppWebPresenter* p = presenter.Get();
        return p ? Unowned(*p) : nullptr;
    };
    locator.Bind<IWebPresenter>().FromMethod([get] { return std::static_pointer_cast<IWebPresenter>(get()); });
    locator.Bind<IWebView>().FromMethod([get] { return std::static_pointer_cast<IWebView>(get()); });
}

void WebPresenterConfiguration::Configure() {
    Velkora::ServiceLocator().AddInstaller(std::make_shared<WebPresenterInstaller>());
}

}  // namespace velkora
