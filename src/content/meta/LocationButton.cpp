#include "content/meta/LocationButton.h"

#include "content/meta/Town.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/kit/Kit.h"
#include "meta/location/MetaGame.h"

namespace content {

namespace kit = engine::ui::kit;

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

    auto& button = kit::MakeButton(strip.transform(), "TOWN", kit::Tone::Orange, {{0, 0}, {40, 190}, {260, 150}});
    auto& badge = engine::GameObject::Create("Badge", &button.transform());
    auto& rt = badge.Add<engine::ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = {1, 1};
    rt.anchoredPosition = {-10, -10};
    rt.sizeDelta = {70, 70};
    auto& img = badge.Add<engine::ui::Image>();
    img.sprite = kit::ButtonSprite(kit::Tone::Red);
    img.type = engine::ui::ImageType::Sliced;
    auto& badgeText = kit::MakeLabel(badge.transform(), "!", 48, {{0.5f, 0.5f}, {0, 4}, {70, 70}});

    auto& finger =
        kit::MakeLabel(strip.transform(), "TAP!", 56, {{0, 0}, {60, 350}, {220, 80}}, engine::Color::Hex(0xffd166));

    auto& c = holder.Add<swarmline::meta::OpenLocationButton>();
    c._buttonLocation = &button;
    c._badge = &img;
    c._badgeText = &badgeText;
    c._finger = finger.gameObject();
    c._strip = strip;
    c._fadeImage = &fadeImage;
    c.location = &HarbourTown();
    strip.SetActive(false);
}

}  // namespace content
