#pragma once
// The advertising module's ad blocker: while the in-app web view or the consent update form covers the
// game, every ad type stays locked, so no ad opens over them.
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "sdk/core/Initialization.h"

namespace velkora {

class IAdvertisingManager;
class IWebView;
class IConsentManager;

class AdBlocker final : public engine::Component {
public:
    static constexpr const char* kTypeName = "AdBlocker";
    static constexpr std::string_view kWebViewReason = "VLSDK_AdBlocker_WebView";
    static constexpr std::string_view kCmpReason = "VLSDK_AdBlocker_CMP";

    /// Follows whichever of the web view and the consent manager is there; without an advertising
    /// manager it does nothing.
    void Follow(std::shared_ptr<IAdvertisingManager> ads, const std::shared_ptr<IWebView>& webView,
                const std::shared_ptr<IConsentManager>& consent);

private:
    void OnDestroyed() override;
    void LockAll(std::string_view reason);
    void UnlockAll(std::string_view reason);
    void OnWebViewShowed() { LockAll(kWebViewReason); }
    void OnWebViewClosed() { UnlockAll(kWebViewReason); }
    void OnConsentFormShowed() { LockAll(kCmpReason); }
    void OnConsentFormClosed() { UnlockAll(kCmpReason); }

    std::shared_ptr<IAdvertisingManager> _ads;
    std::shared_ptr<IConsentManager> _consent;
};

/// Installs the blocker on the SDK's host object once the advertising manager is bound.
class AdBlockerInstaller final : public AbstractServiceInstaller {
public:
    static constexpr std::string_view kTypeName = "AdBlockerInstaller";
    InstallerPriority Priority() const override { return InstallerPriority::AdvertisingService; }
    std::string_view TypeName() const override { return kTypeName; }

protected:
    void Install() override;
};

/// The start-up hook (after the first scene has loaded).
namespace AdBlockerConfiguration {
void Configure();
}

}  // namespace velkora
