/*
 * Builds a canvas with two hidden parts, a full-screen ad card and a banner strip, and keeps them
 * in step with PlaceholderAds by polling it. Create makes everything once; from then on
 * OnLateFrame reads the back end's state each time it runs, switches the parts on or off and
 * rewrites the texts. The only control going the other way is the close button, which ends in
 * CloseEarly. No ad state is stored here, so the back end alone decides what is visible.
 */
#include "platform/desktop/ads/PlaceholderAdView.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/kit/Kit.h"
#include "platform/desktop/ads/PlaceholderAds.h"

namespace platform {

namespace kit = engine::ui::kit;
using engine::GameObject;

namespace {
GameObject& Fill(engine::Transform& parent, const char* name, engine::Color color) {
    GameObject& o = GameObject::Create(name, &parent);
    o.Add<engine::ui::RectTransform>().Stretch();
    auto& image = o.Add<engine::ui::Image>();
    image.color = color;
    image.raycastTarget = true;  // nothing under the ad takes a press
    return o;
}
}  // namespace

PlaceholderAdView& PlaceholderAdView::Create(PlaceholderAds& ads) {
    GameObject& safe = kit::MakeScreen("Placeholder ads", kSortOrder);
    // MakeScreen hands back an inner object; its parent is the root that has to survive scene
    // loads. The view sits on that root rather than on a part it hides, so switching the ad or the
    // banner off leaves the view's own object alone.
    GameObject& root = safe.transform().Parent()->gameObject();
    GameObject::DontDestroyOnLoad(root);
    auto& view = root.Add<PlaceholderAdView>();
    // Borrowed, not owned: ads must stay alive for as long as the view polls it.
    view._ads = &ads;

    GameObject& full = Fill(safe.transform(), "Full-screen ad", engine::Color::Hex(0x1B1F33));
    kit::Box panel{{0.5f, 0.5f}, {0, 80}, {900, 700}};
    GameObject& card = kit::MakePanel(full.transform(), panel);
    kit::MakeRibbon(card.transform(), "SAMPLE AD", kit::Tone::Purple, {{0.5f, 1.0f}, {0, 20}, {640, 130}});
    view._title =
        kit::MakeLabel(card.transform(), "", 54, {{0.5f, 0.6f}, {0, 0}, {800, 120}}, kit::Colors::kBodyText, false);
    view._countdown = kit::MakeLabel(card.transform(), "", 72, {{0.5f, 0.38f}, {0, 0}, {800, 140}});
    engine::ui::Button& close = kit::MakeButton(full.transform(), "CLOSE", kit::Tone::Grey,
                                                {{0.5f, 0.5f}, {0, -420}, {420, kit::kMinTouch + 40}});
    close.onClick.Add(&view, &PlaceholderAdView::Close);
    view._close = close;
    view._fullScreen = full;
    // Both parts start hidden, and OnLateFrame shows them once the back end reports an ad.
    full.SetActive(false);

    GameObject& banner = GameObject::Create("Banner", &safe.transform());
    banner.Add<engine::ui::RectTransform>().Place({0.5f, 0.0f}, {0, 0}, {1080, kBannerHeight});
    banner.Add<engine::ui::Image>().color = engine::Color::Hex(0x2E3558);
    // A sample ad of our own: a small "AD" badge and a line, as a real banner would carry.
    GameObject& badge = GameObject::Create("Badge", &banner.transform());
    badge.Add<engine::ui::RectTransform>().Place({0.0f, 0.5f}, {90, 0}, {110, 64});
    badge.Add<engine::ui::Image>().color = engine::Color::Hex(0xF2B84B);
    kit::MakeLabel(badge.transform(), "AD", 38, {{0.5f, 0.5f}, {0, 0}, {110, 64}}, engine::Color::Hex(0x2E3558));
    view._bannerLabel = kit::MakeLabel(banner.transform(), "Sample banner - no ad network here", 38,
                                       {{0.5f, 0.5f}, {60, 0}, {840, 110}}, engine::Color::Hex(0xDCE2F5));
    view._banner = banner;
    banner.SetActive(false);
    return view;
}

// Returns a reference, so the fallback is a static string that stays valid when the label is gone.
// With a live label the text changes under the caller at the next update; copy it to compare two
// moments.
const std::string& PlaceholderAdView::CountdownText() const {
    static const std::string empty;
    engine::ui::Text* t = _countdown.Get();
    return t ? t->text : empty;
}

// Hides nothing itself: the card goes away in the next OnLateFrame that finds IsShowing false.
void PlaceholderAdView::Close() {
    if (_ads) _ads->CloseEarly();
}

void PlaceholderAdView::OnLateFrame() {
    if (!_ads) return;
    if (GameObject* full = _fullScreen.Get()) {
        bool showing = _ads->IsShowing();
        // SetActive is called only on a change, not on every frame.
        if (full->ActiveSelf() != showing) full->SetActive(showing);
        if (showing) {
            bool rewarded = _ads->ShowingFormat() == AdFormat::Rewarded;
            _title->SetText(
                fmt::format("{} ad for \"{}\"", rewarded ? "Rewarded" : "Interstitial", _ads->ShowingPlacement()));
            // Rounded up, so 4.2 s left reads 5 and 0.3 s reads 1; 0 appears only when no time is
            // left.
            int left = static_cast<int>(std::ceil(_ads->SecondsLeft()));
            // An ad can be showing without playing yet. That case is tested first, so no countdown
            // is displayed before playback starts, whatever the format.
            _countdown->SetText(!_ads->IsPlaying() ? std::string("Opening...")
                                : rewarded         ? fmt::format("Reward in {} s", left)
                                                   : fmt::format("Ends in {} s", left));
        }
    }
    // Checked apart from the full-screen part, so the banner follows its own state even while an
    // ad covers the screen.
    if (GameObject* banner = _banner.Get())
        if (banner->ActiveSelf() != _ads->IsBannerShowing()) banner->SetActive(_ads->IsBannerShowing());
}

}  // namespace platform
