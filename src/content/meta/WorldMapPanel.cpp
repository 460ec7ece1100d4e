#include "content/meta/WorldMapPanel.h"

#include <cmath>
#include <functional>
#include <string>

#include "content/meta/Town.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/kit/Kit.h"
#include "engine/ui/kit/Paint.h"
#include "foundation/sound/SoundSystem.h"
#include "meta/location/SquadWonPanel.h"
#include "meta/worldmap/Lands.h"
#include "meta/worldmap/WorldMap.h"
#include "run/effects/DestroyAfter.h"

namespace content {
namespace {

namespace kit = engine::ui::kit;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

}  // namespace

engine::GameObject& FullScreenImage(engine::Transform& parent, const char* name, Color color) {
    auto& o = engine::GameObject::Create(name, &parent);
    o.Add<engine::ui::RectTransform>().Stretch(engine::Vec4{-600});
    o.Add<engine::ui::Image>().color = color;
    return o;
}

engine::ui::Image& IconImage(engine::Transform& parent, const char* name, Vec2 size, Vec2 at,
                             const engine::ui::Sprite& sprite) {
    auto& o = engine::GameObject::Create(name, &parent);
    auto& rt = o.Add<engine::ui::RectTransform>();
    rt.sizeDelta = size;
    rt.anchoredPosition = at;
    auto& image = o.Add<engine::ui::Image>();
    image.sprite = sprite;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

namespace {

// ---- the map's icons, painted ----

engine::ui::Sprite PaintedIcon(const char* name, const std::function<Color(Vec2)>& shade) {
    engine::ui::Sprite s;
    s.texture = kit::Paint(128, 128, shade, 4);
    s.pixels = {0, 0, 128, 128};
    s.name = name;
    return s;
}

/// Inside a triangle (any winding).
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    auto side = [](Vec2 q, Vec2 u, Vec2 v) { return (v.x - u.x) * (q.y - u.y) - (v.y - u.y) * (q.x - u.x); };
    const float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

/// A conquered land's pennant on its pole.
const engine::ui::Sprite& FlagSprite() {
    static const engine::ui::Sprite s = PaintedIcon("flag", [](Vec2 p) {
        const Color ink = kit::Colors::kInk;
        Color out{0, 0, 0, 0};
        const float pole = kit::RoundedRectDistance(p, {38, 62}, {7, 54}, 6);
        const bool cloth = InTriangle(p, {40, 112}, {40, 58}, {112, 86});
        const bool clothOutline = InTriangle(p, {34, 122}, {34, 48}, {124, 86});
        if (pole < 6 || clothOutline) out = ink;
        if (cloth) out = Color::Hex(0xffd166);
        if (pole < 0) out = Color::Hex(0xfff6e5);
        return out;
    });
    return s;
}

/// A closed land's padlock.
const engine::ui::Sprite& LockSprite() {
    static const engine::ui::Sprite s = PaintedIcon("lock", [](Vec2 p) {
        const Color ink = kit::Colors::kInk;
        Color out{0, 0, 0, 0};
        const float ring = std::abs(glm::length(p - Vec2{64, 70}) - 26);
        if (p.y > 60 && ring < 13) out = ink;
        if (p.y > 60 && ring < 6) out = Color::Hex(0xd9dde6);
        const float body = kit::RoundedRectDistance(p, {64, 44}, {38, 30}, 10);
        if (body < 6) out = ink;
        if (body < 0) out = Color::Hex(0xffb703);
        if (glm::length(p - Vec2{64, 50}) < 8 || kit::RoundedRectDistance(p, {64, 36}, {3, 10}, 2) < 0) out = ink;
        return out;
    });
    return s;
}

}  // namespace

/// The marker on the land to attack next: a red pin with crossed blades.
const engine::ui::Sprite& PinSprite() {
    static const engine::ui::Sprite s = PaintedIcon("pin", [](Vec2 p) {
        const Color ink = kit::Colors::kInk;
        Color out{0, 0, 0, 0};
        const float head = glm::length(p - Vec2{64, 80}) - 40;
        const bool point = InTriangle(p, {30, 66}, {98, 66}, {64, 4});
        if (head < 6 || InTriangle(p, {24, 70}, {104, 70}, {64, -4})) out = ink;
        if (head < 0 || (point && p.y > 10)) out = Color::Hex(0xe63946);
        // Two crossed blades inside the head.
        for (float sgn : {-1.f, 1.f}) {
            const Vec2 d = glm::normalize(Vec2{sgn, 1});
            const Vec2 q = p - Vec2{64, 80};
            const float along = glm::dot(q, d), across = std::abs(q.x * d.y - q.y * d.x);
            if (std::abs(along) < 26 && across < 4.5f) out = Color::Hex(0xfff6e5);
        }
        return out;
    });
    return s;
}

namespace {

const Color kLandClose = Color::Hex(0x9aa3b5);
const Color kLandOpen = Color::Hex(0xffc84a);
const Color kLandMine = Color::Hex(0x2ec4b6);
constexpr int kPrizeDiamonds = 50;  ///< One sector's prize.
constexpr Vec2 kLandSize{120, 120};

/// A prize chest: a wooden box with a gold band; its lid is a picture of its own.
const engine::ui::Sprite& ChestSprite() {
    static const engine::ui::Sprite s = PaintedIcon("chest", [](Vec2 p) {
        Color out{0, 0, 0, 0};
        const float body = kit::RoundedRectDistance(p, {64, 40}, {50, 30}, 8);
        if (body < 6) out = kit::Colors::kInk;
        if (body < 0) out = Color::Hex(0xb7793f);
        if (body < 0 && std::abs(p.x - 64) < 9) out = Color::Hex(0xffd166);
        // Diamonds heaped in the open box.
        for (float x : {44.f, 64.f, 84.f})
            if (InTriangle(p, {x - 14, 70}, {x + 14, 70}, {x, 96})) out = Color::Hex(0x4cc9f0);
        return out;
    });
    return s;
}

const engine::ui::Sprite& LidSprite() {
    static const engine::ui::Sprite s = PaintedIcon("lid", [](Vec2 p) {
        Color out{0, 0, 0, 0};
        const float lid = kit::RoundedRectDistance(p, {64, 84}, {54, 24}, 14);
        if (lid < 6) out = kit::Colors::kInk;
        if (lid < 0) out = Color::Hex(0x8d5a2b);
        if (lid < 0 && std::abs(p.x - 64) < 9) out = Color::Hex(0xffd166);
        if (kit::RoundedRectDistance(p, {64, 66}, {10, 10}, 3) < 0) out = Color::Hex(0xffe66d);
        return out;
    });
    return s;
}

/// The marker placed on the land to attack next: the land's face under a pin that drops in.
const engine::Template kMapMarker{
    "MapMarker", [](engine::GameObject& root) {
        auto& rt = root.Add<engine::ui::RectTransform>();
        rt.sizeDelta = kLandSize;
        auto& face = root.Add<engine::ui::Image>();
        face.sprite = kit::ButtonSprite(kit::Tone::Grey);
        face.type = engine::ui::ImageType::Sliced;
        face.color = kLandOpen;
        face.raycastTarget = false;
        auto& marker = root.Add<swarmline::meta::MapMarker>();
        root.Add<swarmline::meta::MapState>();
        marker._tile = &face;
        marker._activeColor = kLandOpen;
        marker._capturedColor = kLandMine;
        auto& flag = IconImage(root.transform(), "Flag", {76, 76}, {0, 4}, FlagSprite());
        flag.gameObject().SetActive(false);
        marker._icon = &flag;
        marker._pin = IconImage(root.transform(), "Pin", {88, 88}, {0, 48}, PinSprite()).gameObject();
    }};

/// The prize's burst over the opened chest: a glow and the diamonds won.
const engine::Template kMapPrizeFx{"MapPrizeFx", [](engine::GameObject& root) {
                                       auto& rt = root.Add<engine::ui::RectTransform>();
                                       rt.sizeDelta = {300, 300};
                                       auto& glow = root.Add<engine::ui::Image>();
                                       glow.sprite = kit::GlowSprite();
                                       glow.color = Color{1, 0.9f, 0.5f, 0.85f};
                                       glow.raycastTarget = false;
                                       kit::MakeAmount(root.transform(), kit::Icon::Diamond,
                                                       "+" + std::to_string(kPrizeDiamonds),
                                                       {{0.5f, 0.5f}, {0, 150}, {300, 100}});
                                       root.Add<swarmline::DestroyAfter>()._seconds = 2.5f;
                                   }};

/// One mode of the map: its title and its buttons, on a child of the panel.
template <class Mode>
Mode& MakeMode(engine::Transform& parent, const char* name, const char* title) {
    auto& o = engine::GameObject::Create(name, &parent);
    o.Add<engine::ui::RectTransform>().Stretch();
    kit::MakeLabel(o.transform(), title, 96, {{0.5f, 1}, {0, -170}, {900, 130}});
    return o.Add<Mode>();
}

engine::ui::Button& ModeButton(swarmline::meta::MapBehaviour& mode, const char* label, kit::Tone tone) {
    auto& b = kit::MakeButton(mode.transform(), label, tone, {{0.5f, 0}, {0, 130}, {460, 160}});
    mode._buttons.push_back(&b);
    return b;
}

}  // namespace

swarmline::meta::WorldMapManager& MakeWorldMap(engine::Transform& screen) {
    using namespace swarmline::meta;
    // Built asleep: the panel wakes at its first opening with every field set.
    auto& root = engine::GameObject::Create("WorldMap", &screen);
    root.SetActive(false);
    root.Add<engine::ui::RectTransform>().Stretch();
    FullScreenImage(root.transform(), "Sea", Color::Hex(0x1d3557)).GetComponent<engine::ui::Image>()->color =
        Color{0.11f, 0.21f, 0.34f, 0.96f};
    auto& manager = root.Add<WorldMapManager>();
    auto& lands = root.Add<SaveLandComponent>();
    auto& map = root.Add<Map_Map>();
    map.state = &kMapMarker;
    manager._saveComponent = &lands;
    manager._mapUSA = &map;

    // The zoom's pivot holds the drawn map.
    auto& pivot = engine::GameObject::Create("MapPivot", &root.transform());
    auto& pr = pivot.Add<engine::ui::RectTransform>();
    pr.anchoredPosition = {0, 60};
    pr.sizeDelta = {980, 1100};
    auto& content = kit::MakePanel(pivot.transform(), {{0.5f, 0.5f}, {0, 0}, {980, 1100}});
    const Color sectorTint[] = {Color::Hex(0xcdeac0), Color::Hex(0xfde4cf), Color::Hex(0xcfe1f9), Color::Hex(0xf1e3f3)};
    const std::vector<int>& sectors = WorldMapSectors();
    for (size_t s = 0; s < sectors.size(); ++s) {
        const float y = 430 - 270 * static_cast<float>(s);
        auto& band = engine::GameObject::Create("Sector", &content.transform());
        auto& rt = band.Add<engine::ui::RectTransform>();
        rt.anchoredPosition = {0, y - 20};
        rt.sizeDelta = {920, 240};
        auto& bandImage = band.Add<engine::ui::Image>();
        bandImage.color = sectorTint[s % 4];
        auto& sector = band.Add<Map_Sector>();
        sector.band = &bandImage;
        sector.tint = sectorTint[s % 4];
        sector.flag = FlagSprite();
        sector.lock = LockSprite();
        sector.myColor = kLandMine;
        sector.closeColor = kLandClose;
        kit::MakeLabel(band.transform(), "SECTOR " + std::to_string(s + 1), 40, {{0, 1}, {20, -10}, {300, 56}},
                       kit::Colors::kInk, false);
        const int n = sectors[s];
        for (int i = 0; i < n; ++i) {
            auto& tile = engine::GameObject::Create("Land", &band.transform());
            auto& t = tile.Add<engine::ui::RectTransform>();
            t.anchoredPosition = {(static_cast<float>(i) - static_cast<float>(n - 1) / 2.f) * 140, -20};
            t.sizeDelta = kLandSize;
            auto& img = tile.Add<engine::ui::Image>();
            img.sprite = kit::ButtonSprite(kit::Tone::Grey);
            img.type = engine::ui::ImageType::Sliced;
            img.color = kLandClose;
            sector.states.push_back(&img);
            sector.icons.push_back(&IconImage(tile.transform(), "Icon", {76, 76}, {0, 4}));
        }
        // The big lock of a sector that lies ahead.
        auto& lockImage = IconImage(band.transform(), "SectorLock", {72, 72}, {-60, -44}, LockSprite());
        auto& lockRect = *lockImage.GetComponent<engine::ui::RectTransform>();
        lockRect.anchorMin = lockRect.anchorMax = {1, 1};
        sector.lockIcon = lockImage.gameObject();
        map.mapSectors.push_back(&sector);
    }
    lands._countStates = 0;
    for (int n : sectors) lands._countStates += n;

    // The active sector's bar with its prize chest.
    auto& barBack = engine::GameObject::Create("ProgressBar", &root.transform());
    auto& bb = barBack.Add<engine::ui::RectTransform>();
    bb.anchorMin = bb.anchorMax = {0.5f, 0};
    bb.anchoredPosition = {-80, 360};
    bb.sizeDelta = {640, 70};
    barBack.Add<engine::ui::Image>().color = Color::Hex(0x2b3150);
    auto& fill = engine::GameObject::Create("Progress", &barBack.transform());
    fill.Add<engine::ui::RectTransform>().Stretch(engine::Vec4{8});
    auto& fi = fill.Add<engine::ui::Image>();
    fi.color = Color::Hex(0xffd166);
    fi.type = engine::ui::ImageType::Filled;
    fi.fillAmount = 0;
    auto& chest = IconImage(barBack.transform(), "Prize", {150, 150}, {400, 10}, ChestSprite());
    auto& lid = IconImage(chest.transform(), "Lid", {150, 150}, {0, 0}, LidSprite());
    kit::MakeAmount(chest.transform(), kit::Icon::Diamond, std::to_string(kPrizeDiamonds),
                    {{0.5f, 0.5f}, {0, -80}, {170, 60}});
    auto& clickSource = barBack.Add<engine::AudioSource>();
    barBack.Add<swarmline::sound::AudioSourceComponent>()._audioSource = &clickSource;
    auto& bar = barBack.Add<WorldMapProgressBar>();
    bar._imgProgress = &fi;
    bar._map = &map;
    bar._animPrize = chest.gameObject();
    bar._prizeLid = lid.gameObject();
    bar._rewardDiamonds = kPrizeDiamonds;
    bar._prizeFX = &kMapPrizeFx;
    bar._textNameZone = &kit::MakeLabel(barBack.transform(), "SECTOR 1", 40, {{0.5f, 0.5f}, {0, 0}, {600, 60}});

    // The zoom of an attack.
    auto& zoom = engine::GameObject::Create("CameraAnim", &root.transform());
    auto& anim = zoom.Add<Map_CameraAnim>();
    anim.mapMap = &map;
    anim.map_p = pivot;
    anim.map = content;
    manager._mapCameraAnim = &anim;

    // The modes, in the order of their values: to look, before an attack, after a won attack.
    auto& simple = MakeMode<Simple>(root.transform(), "Simple", "WORLD MAP");
    ModeButton(simple, "BACK", kit::Tone::Blue).onClick.Add(&manager, &WorldMapManager::OnClickBackButton);
    auto& attack = MakeMode<Attack>(root.transform(), "Attack", "ATTACK!");
    ModeButton(attack, "SAIL NOW", kit::Tone::Red).onClick.Add(&manager, &WorldMapManager::OnClickAttack);
    auto& won = MakeMode<Won>(root.transform(), "Won", "VICTORY!");
    ModeButton(won, "BACK", kit::Tone::Blue).onClick.Add(&manager, &WorldMapManager::OnClickBackButton);
    for (engine::GameObject* mode : {&simple.gameObject(), &attack.gameObject(), &won.gameObject()})
        mode->SetActive(false);
    return manager;
}

/// The squad's reward after a won attack: the crystals, a video for more, and the claim.
swarmline::meta::SquadWonPanel& MakeSquadWonPanel(engine::Transform& hud) {
    auto& root = engine::GameObject::Create("SquadWonPanel", &hud);
    root.Add<engine::ui::RectTransform>().Stretch();
    FullScreenImage(root.transform(), "Shade", Color{0.02f, 0.03f, 0.1f, 0.55f});
    auto& panel = kit::MakePanel(root.transform(), {{0.5f, 0.5f}, {0, 80}, {900, 1000}});
    panel.Add<kit::PanelEaseIn>();
    kit::MakeRibbon(panel.transform(), "SQUAD WON!", kit::Tone::Purple, {{0.5f, 1}, {0, 0}, {760, 170}});
    kit::MakeLabel(panel.transform(), "THE LAND IS YOURS", 52, {{0.5f, 1}, {0, -205}, {800, 80}}, kit::Colors::kInk,
                   false);
    auto& earned =
        kit::MakeAmount(panel.transform(), kit::Icon::Diamond, "+0", {{0.5f, 0.5f}, {0, 130}, {420, 150}}, true);
    kit::MakeLabel(panel.transform(), "WATCH A VIDEO FOR MORE", 40, {{0.5f, 0}, {0, 455}, {800, 56}},
                   kit::Colors::kBodyText, false);
    auto& fx = engine::GameObject::Create("DiamondFx", &panel.transform());
    auto& ft = fx.Add<engine::ui::RectTransform>();
    ft.anchoredPosition = {0, 130};
    ft.sizeDelta = {300, 300};
    auto& glow = fx.Add<engine::ui::Image>();
    glow.sprite = kit::GlowSprite();
    glow.color = Color{0.6f, 0.9f, 1, 0.8f};
    glow.raycastTarget = false;
    fx.SetActive(false);
    auto& reward = kit::MakeButton(panel.transform(), "+0", kit::Tone::Green, {{0.5f, 0}, {0, 250}, {600, 170}});
    auto& claim = kit::MakeButton(panel.transform(), "CLAIM", kit::Tone::Blue, {{0.5f, 0}, {0, 70}, {420, 140}});
    auto& squad = root.Add<swarmline::meta::SquadWonPanel>();
    squad._earnedWon = earned.GetComponentInChildren<engine::ui::Text>();
    squad._rewardWon = reward.gameObject().GetComponentInChildren<engine::ui::Text>();
    squad._rewardBtn = &reward;
    squad._claimBtn = &claim;
    squad._fxDiamond = fx;
    claim.onClick.Add(&squad, &swarmline::meta::SquadWonPanel::OnClickClaim);
    reward.onClick.Add(&squad, &swarmline::meta::SquadWonPanel::OnClickReward);
    root.SetActive(false);
    return squad;
}

}  // namespace content
