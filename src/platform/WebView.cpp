#include "platform/WebView.h"

namespace platform {
namespace {
WebViewFactory& Maker() {
    static WebViewFactory maker;
    return maker;
}
}  // namespace
const WebViewFactory& WebViewMaker() { return Maker(); }
void SetWebViewMaker(WebViewFactory factory) { Maker() = std::move(factory); }
}  // namespace platform
