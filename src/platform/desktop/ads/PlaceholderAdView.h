#pragma once
// What the player sees of the placeholder ads: while a full-screen ad runs, a dark screen marked as a
// placeholder with its placement, a countdown and a close button; while the banner shows, a strip at the
// bottom marked as one. The view only reads the back end and forwards the close tap.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
class Button;
}  // namespace ui
}  // namespace engine

namespace platform {

class PlaceholderAds;

class PlaceholderAdView final : public engine::Component {
public:
    static constexpr const char* kTypeName = "PlaceholderAdView";
    static constexpr int kSortOrder = 1000;      ///< Above every screen of the game.
    static constexpr float kBannerHeight = 150;  ///< Canvas units of 1920.

    /// Builds the view on a keep-alive canvas of its own.
    static PlaceholderAdView& Create(PlaceholderAds& ads);

    engine::GameObject* FullScreen() const { return _fullScreen.Get(); }
    engine::GameObject* Banner() const { return _banner.Get(); }
    engine::ui::Button* CloseButton() const { return _close.Get(); }
    const std::string& CountdownText() const;

private:
    void OnLateFrame() override;
    void Close();

    PlaceholderAds* _ads = nullptr;
    engine::Ref<engine::GameObject> _fullScreen, _banner;
    engine::Ref<engine::ui::Text> _title, _countdown, _bannerLabel;
    engine::Ref<engine::ui::Button> _close;
};

}  // namespace platform
