/*
 * Builds the town button as a strip of interface on a screen of its own, then hands its parts to
 * two components on the holder, OpenLocationButton and LocationNotification, which work with them
 * from there. The sprites come from small painter functions that test a point against one shape
 * after another and return a transparent colour where none matches. Creation order under the strip
 * sets what covers what: the dimmer first, then the steering hint, the button and the pointing
 * finger. The strip is switched off once everything is connected, while the holder with its
 * components stays on.
 */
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
            // With y growing upwards, the hull is widest at its top edge and tapers to the keel:
            // the half-width is 26 at y = 24 and 26 - 14 * 0.6 = 17.6 at y = 10.
            const bool hull = p.y > 10 && p.y < 24 && std::abs(p.x - 32) < 26 - (24 - p.y) * 0.6f;
            const bool sail = p.x > 30 && p.x < 33 + (54 - p.y) * 0.55f && p.y > 26 && p.y < 56;
            const bool mast = std::abs(p.x - 30) < 2 && p.y > 22 && p.y < 58;
            // The shapes overlap, so the order of the tests is the drawing order. The mast dips
            // two units into the hull and shares its right half with the sail; the hull must win
            // over the mast, and the mast over the sail.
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
            // The eaves reach 20 either side of the middle, 4 past the wall, and the slope closes
            // to 20 - 14 * 1.3 = 1.8 at the ridge. The gap from y = 44 to 49 keeps the bar apart
            // from the roof.
            const bool roof = p.y >= 30 && p.y < 44 && std::abs(p.x - 32) < 20 - (p.y - 30) * 1.3f;
            const bool bar = std::abs(p.x - 32) < 22 && p.y > 49 && p.y < 59;
            if (bar) return Color::Hex(0x2ec4b6);
            if (roof) return Color::Hex(0xe4572e);
            if (wall) return Color::Hex(0xfff1d6);
            return Color{0, 0, 0, 0};
        },
        "badge_full");
}

/// The town on the button: a house with a red roof beside a little tower.
engine::ui::Sprite TownIcon() {
    return screens::PaintedSprite(
        64, 64,
        [](Vec2 p) {
            const bool wall = std::abs(p.x - 26) < 14 && p.y > 8 && p.y < 30;
            const bool door = std::abs(p.x - 26) < 4 && p.y > 8 && p.y < 20;
            const bool roof = p.y >= 30 && p.y < 46 && std::abs(p.x - 26) < 18 - (p.y - 30) * 1.1f;
            const bool tower = std::abs(p.x - 48) < 7 && p.y > 8 && p.y < 42;
            const bool spire = p.y >= 42 && p.y < 58 && std::abs(p.x - 48) < 9 - (p.y - 42) * 0.55f;
            // The door lies wholly inside the wall, so it has to be tested first or the wall would
            // cover it. The roof comes before the tower for the same kind of reason: its right
            // eave, up to x = 44, overlaps the tower, which starts at x = 41.
            if (door) return Color::Hex(0x5b4636);
            if (wall) return Color::Hex(0xfff1d6);
            if (roof) return Color::Hex(0xe4572e);
            if (spire) return Color::Hex(0x3d7dd8);
            if (tower) return Color::Hex(0xd4a373);
            return Color{0, 0, 0, 0};
        },
        "button_town");
}

/// A chunky arrow pointing down, for the finger over the button.
engine::ui::Sprite PointerSprite() {
    return screens::PaintedSprite(
        64, 96,
        [](Vec2 p) {
            const float x = std::abs(p.x - 32);
            const bool head = p.y < 44 && x < (p.y - 2) * 0.7f;
            const bool shaft = p.y >= 40 && p.y < 92 && x < 11;
            // The rims are the head and shaft again, about 5 units larger. They are tested after
            // the yellow, so they show only where they stick out and form a dark outline. The
            // head's tip is at low y, which makes the arrow point down.
            const bool headRim = p.y < 50 && x < (p.y + 6) * 0.7f;
            const bool shaftRim = p.y >= 36 && p.y < 96 && x < 16;
            if (head || shaft) return Color::Hex(0xffd166);
            if (headRim || shaftRim) return Color::Hex(0x2b3150);
            return Color{0, 0, 0, 0};
        },
        "town_pointer");
}

/// The level's own hint of how to steer: an arrow on either side of the call to drag.
void SteerHint(engine::Transform& parent) {
    // AttachLocationButton finds this object by its name and uses the result at once, so the name
    // has to stay the same in both places.
    auto& hint = engine::GameObject::Create("TutorialGame", &parent);
    auto& rt = hint.Add<engine::ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.5f, 0};
    rt.anchoredPosition = {0, screens::kBannerClear + 1000};
    rt.sizeDelta = {1000, 80};
    for (int side = 0; side < 2; ++side) {
        auto& arrow = engine::GameObject::Create(side == 0 ? "Left" : "Right", &hint.transform());
        auto& a = arrow.Add<engine::ui::RectTransform>();
        a.anchoredPosition = {side == 0 ? -470.f : 470.f, 0};
        a.sizeDelta = {64, 64};
        auto& image = arrow.Add<engine::ui::Image>();
        image.sprite = screens::ArtSprite(side == 0 ? screens::Art::Previous : screens::Art::Next);
        image.preserveAspect = true;
        // The arrows take no touches, so a drag that starts on one of them is not caught by the
        // picture.
        image.raycastTarget = false;
        image.color = Color{1, 1, 1, 0.85f};
    }
}

}  // namespace

void AttachLocationButton() {
    engine::GameObject& screen = kit::MakeScreen("LocationButtonScreen", 5);
    auto& holder = engine::GameObject::Create("LocationButton", &screen.transform());
    holder.Add<engine::ui::RectTransform>().Stretch();
    // What is shown and hidden is the strip, not the holder. The components sit on the holder, so
    // switching the strip off does not put them to sleep.
    auto& strip = engine::GameObject::Create("Strip", &holder.transform());
    strip.Add<engine::ui::RectTransform>().Stretch();
    // Beneath the button: the dimmer of the town's first visit. It draws only.
    auto& fade = engine::GameObject::Create("FadeImage", &strip.transform());
    fade.Add<engine::ui::RectTransform>().Stretch();
    auto& fadeImage = fade.Add<engine::ui::Image>();
    fadeImage.color = {0, 0, 0, 0};
    fadeImage.raycastTarget = false;
    fade.SetActive(false);

    SteerHint(strip.transform());
    auto& button =
        screens::TermButton(strip.transform(), "LOCATION", kit::Tone::Orange, {{0, 0}, {40, 190}, {300, 150}});
    // The town's picture beside the caption: a padlock until the town opens.
    engine::ui::Text& caption = *button.gameObject().GetComponentInChildren<engine::ui::Text>();
    auto& captionRect = *caption.gameObject().GetComponent<engine::ui::RectTransform>();
    // Moving the caption right by 36 and narrowing it by 80 frees its left side for the 84-wide
    // picture and leaves its right edge almost where it was.
    captionRect.anchoredPosition += Vec2{36, 0};
    captionRect.sizeDelta.x -= 80;
    // A longer name shrinks to fit beside the picture.
    caption.wordWrap = false;
    caption.autoSize = true;
    // The present font size becomes the upper limit, so automatic sizing can shrink a long name
    // down to 30 but never enlarge a short one.
    caption.maxSize = caption.fontSize;
    caption.minSize = 30;
    engine::Transform& face = *button.transform().Find("Face");
    auto& townIcon = engine::GameObject::Create("Icon", &face);
    auto& townRect = townIcon.Add<engine::ui::RectTransform>();
    townRect.anchorMin = townRect.anchorMax = {0, 0.5f};
    townRect.anchoredPosition = {62, 4};
    townRect.sizeDelta = {84, 84};
    // No sprite is set here. The image goes to OpenLocationButton together with the two pictures
    // it can show.
    auto& townImage = townIcon.Add<engine::ui::Image>();
    townImage.preserveAspect = true;
    townImage.raycastTarget = false;

    // Holder and badge are separate objects because two components use them: OpenLocationButton is
    // given the holder, LocationNotification the badge inside it.
    auto& notificationHolder = engine::GameObject::Create("Notification", &button.transform());
    notificationHolder.Add<engine::ui::RectTransform>().Stretch();
    auto& badge = engine::GameObject::Create("Badge", &notificationHolder.transform());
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

    // The finger over the button, pointing down at it, with its caption above.
    auto& fingerRoot = engine::GameObject::Create("FingerRoot", &strip.transform());
    auto& fingerRect = fingerRoot.Add<engine::ui::RectTransform>();
    fingerRect.anchorMin = fingerRect.anchorMax = {0, 0};
    // The button spans x 40 to 340 and y 190 to 340. So 190 is its middle, and this 200-high box
    // centred at 445 ends at 345, just above the button's top edge.
    fingerRect.anchoredPosition = {190, 445};
    fingerRect.sizeDelta = {240, 200};
    auto& caption2 = screens::Term(fingerRoot.transform(), "TAP_HINT", 56, {{0.5f, 1}, {0, 0}, {220, 80}},
                                   engine::Color::Hex(0xffd166));
    auto& fingerObject = engine::GameObject::Create("Finger", &fingerRoot.transform());
    auto& f = fingerObject.Add<engine::ui::RectTransform>();
    f.anchorMin = f.anchorMax = {0.5f, 0};
    f.anchoredPosition = {0, 20};
    f.sizeDelta = {80, 120};
    auto& fingerImage = fingerObject.Add<engine::ui::Image>();
    fingerImage.sprite = PointerSprite();
    fingerImage.preserveAspect = true;
    fingerImage.raycastTarget = false;
    fingerObject.SetActive(false);
    fingerRoot.SetActive(false);

    auto& c = holder.Add<swarmline::meta::OpenLocationButton>();
    c._buttonLocation = &button;
    c._icon = &townImage;
    // The cast gives null if the button's target graphic is not an Image.
    c._iconBtn = dynamic_cast<engine::ui::Image*>(button.targetGraphic.Get());
    // This list and the next run in parallel: entry 0 is the open town with its orange button,
    // entry 1 the padlock with the grey one. Change the order in both or in neither.
    c._stateIcon = {TownIcon(), screens::ArtSprite(screens::Art::Lock)};
    c._stateIconBtn = {kit::ButtonSprite(kit::Tone::Orange), kit::ButtonSprite(kit::Tone::Grey)};
    c._fingerRoot = fingerRoot;
    c._fingerImage = &fingerImage;
    c._tutorialText = caption2.gameObject();
    c._tutorialGame = strip.transform().Find("TutorialGame")->gameObject();
    c._notificationBuild = notificationHolder;
    c._strip = strip;
    c._fadeImage = &fadeImage;
    auto& notification = holder.Add<swarmline::meta::LocationNotification>();
    notification._notificationLocationShip = badge;
    notification._iconImageNotification = &iconImage;
    // The order is ship, diamond, full buildings; the single badge image above shows one of them
    // at a time.
    notification._iconNotification = {ShipIcon(), kit::IconSprite(kit::Icon::Diamond), FullIcon()};
    notification._location = &HarbourTown();
    c._locationNotification = &notification;
    strip.SetActive(false);
}

}  // namespace content
