/*
 * Keeps the process's one web view factory, empty until set and again after a reset.
 */
#include "platform/WebView.h"

#include "engine/core/ProcessState.h"

namespace platform {
namespace {
WebViewFactory& Maker() {
    // Built on first use, so a static initialiser in another file can already set it.
    static WebViewFactory maker;
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { maker = {}; });
    return maker;
}
}  // namespace
const WebViewFactory& WebViewMaker() { return Maker(); }
void SetWebViewMaker(WebViewFactory factory) { Maker() = std::move(factory); }
}  // namespace platform
