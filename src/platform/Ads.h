#pragma once
// The ad back end: shows full-screen ads and a banner. The SDK's advertising manager sits on top and
// owns the rules (locks, counts, stand-ins); a back end only plays what it is asked to.
#include <functional>
#include <string_view>

namespace platform {

enum class AdFormat { Rewarded, Interstitial, Banner };

/// What the back end reports about one full-screen ad, on the main thread. Exactly one of `failed`
/// or `opened` is called; after `opened`, `finished` may follow (watched to the end), then `closed`.
struct AdPlayback {
    std::function<void()> opened;
    std::function<void(std::string_view error)> failed;
    std::function<void()> finished;
    std::function<void()> closed;
};

class IAdBackEnd {
public:
    virtual ~IAdBackEnd() = default;
    /// Whether an ad of the format is ready to be shown at once.
    virtual bool IsLoaded(AdFormat format) const = 0;
    /// Starts a full-screen ad; its playback callbacks follow over the next frames.
    virtual void Show(AdFormat format, std::string_view placement, AdPlayback playback) = 0;
    virtual void ShowBanner(std::string_view placement) = 0;
    virtual void HideBanner() = 0;
    virtual bool IsBannerShowing() const = 0;
};

}  // namespace platform
