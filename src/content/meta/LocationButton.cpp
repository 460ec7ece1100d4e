#include "content/meta/LocationButton.h"

#include <cmath>
#include "content/meta/Town.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/kit/Kit.h"

#include "content/screens/ScreenArt.h"
#include "content/screens/Widgets.h"
#include "meta/location/MetaGame.h"
#include "meta/notifications/LocationNotification.h"

namespace content {

namespace kit = engine::ui::kit;
namespace {

using engine::Color;
using engine::Vec2;

/// The ship is ready: a hull under a white sail.
engine::ui::Sprite ShipIcon() {
    return screens::PaintedSprite(
        64, 64,
        [](Vec2 p) {
            const bool hull = p.y > 10 && p.y < 24 && std::abs(p.x - 32) < 26 - (24 - p.y) * 0.6f;
            const bool sail = p.x > 30 && p.x < 33 + (54 - p.y) * 0.55f && p.y > 26 && p.y < 56;
            const bool mast = std::abs(p.x - 30) < 2 && p.y > 22 && p.y < 58;
            if (hull) return Color::Hex(0x8d5a2b);
            if (mast) return Color::Hex(0x5b4636);
            if (sail) return Color::Hex(0xfffcf2);
            return Color{0, 0, 0, 0};
        },
        "badge_ship");
}

/// The buildings are full: a little house with a full bar over it.
engine::ui::Sprite FullIcon() {
    return screens::PaintedSprite(
        64, 64,
        [](Vec2 p) {
            const bool wall = std::abs(p.x - 32) < 16 && p.y > 8 && p.y < 30;
            const bool roof = p.y >= 30 && p.y < 44 && std::abs(p.x - 32) < 20 - (p.y - 30) * 1.3f;
            const bool bar = std::abs(p.x - 32) < 22 && p.y > 49 && p.y < 59;
            if (bar) return Color::Hex(0x2ec4b6);
            if (roof) return Color::Hex(0xe4572e);
            if (wall) return Color::Hex(0xfff1d6);
            return Color{0, 0, 0, 0};
        },
        "badge_full");
}

}  // namespace

void AttachLocationButton() {
    engine::GameObject& screen = kit::MakeScreen("LocationButtonScreen", 5);
    auto& holder = engine::GameObject::Create("LocationButton", &screen.transform());
    holder.Add<engine::ui::RectTransform>().Stretch();
    auto& strip = engine::GameObject::Create("Strip", &holder.transform());
    strip.Add<engine::ui::RectTransform>().Stretch();
    // Beneath the button: the dimmer of the town's first visit. It draws only.
    auto& fade = engine::GameObject::Create("FadeImage", &strip.transform());
    fade.Add<engine::ui::RectTransform>().Stretch();
    auto& fadeImage = fade.Add<engine::ui::Image>();
    fadeImage.color = {0, 0, 0, 0};
    fadeImage.raycastTarget = false;
    fade.SetActive(false);

    auto& button =
        screens::TermButton(strip.transform(), "LOCATION", kit::Tone::Orange, {{0, 0}, {40, 190}, {260, 150}});
    auto& badge = engine::GameObject::Create("Badge", &button.transform());
    auto& rt = badge.Add<engine::ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = {1, 1};
    rt.anchoredPosition = {-10, -10};
    rt.sizeDelta = {70, 70};
    auto& img = badge.Add<engine::ui::Image>();
    img.sprite = kit::ButtonSprite(kit::Tone::Red);
    img.type = engine::ui::ImageType::Sliced;
    auto& icon = engine::GameObject::Create("Icon", &badge.transform());
    auto& iconRect = icon.Add<engine::ui::RectTransform>();
    iconRect.sizeDelta = {54, 54};
    auto& iconImage = icon.Add<engine::ui::Image>();
    iconImage.preserveAspect = true;
    iconImage.raycastTarget = false;

    auto& finger =
        screens::Term(strip.transform(), "TAP_HINT", 56, {{0, 0}, {60, 350}, {220, 80}}, engine::Color::Hex(0xffd166));

    auto& c = holder.Add<swarmline::meta::OpenLocationButton>();
    c._buttonLocation = &button;
    c._finger = finger.gameObject();
    c._strip = strip;
    c._fadeImage = &fadeImage;
    auto& notification = holder.Add<swarmline::meta::LocationNotification>();
    notification._notificationLocationShip = badge;
    notification._iconImageNotification = &iconImage;
    notification._iconNotification = {ShipIcon(), kit::IconSprite(kit::Icon::Diamond), FullIcon()};
    notification._location = &HarbourTown();
    strip.SetActive(false);
}

}  // namespace content
