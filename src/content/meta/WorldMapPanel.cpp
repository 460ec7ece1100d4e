#include "content/meta/WorldMapPanel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/meta/Town.h"
#include "content/screens/ScreenArt.h"
#include "content/screens/Widgets.h"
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

engine::ui::Image& BarFill(engine::GameObject& bar, const char* name, Color color) {
    auto& face = bar.Add<engine::ui::Image>();
    face.sprite = kit::ButtonSprite(kit::Tone::Grey);
    face.type = engine::ui::ImageType::Sliced;
    face.color = Color::Hex(0x3a4270);
    auto& fill = engine::GameObject::Create(name, &bar.transform());
    fill.Add<engine::ui::RectTransform>().Stretch(engine::Vec4{10});
    auto& image = fill.Add<engine::ui::Image>();
    image.color = color;
    image.type = engine::ui::ImageType::Filled;
    image.fillAmount = 0;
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

// ---- the island ----

/// Where the map's sectors lie: one row of lands each, from the top of the island down, on one island
/// whose coast widens with the rows; sector borders wave across it. Coordinates are the map's own
/// (origin at its centre, y up).
struct IslandPlan {
    static constexpr float kRowGap = 270;
    static constexpr float kLandGap = 140;
    std::vector<int> rows;  ///< Lands per sector.

    float RowY(int s) const { return 390 - kRowGap * static_cast<float>(s); }
    float LandX(int s, int i) const {
        return (static_cast<float>(i) - static_cast<float>(rows[static_cast<size_t>(s)] - 1) / 2) * kLandGap;
    }
    /// A little up or down in turn, so that a row reads as lands rather than as a shelf.
    static float LandLift(int i) { return i % 2 == 0 ? 12.f : -12.f; }
    float Top() const { return RowY(0) + 165; }
    float Bottom() const { return RowY(static_cast<int>(rows.size()) - 1) - 160; }
    /// Half the island's width at a height: the row's lands with a shore beside them, eased between rows.
    float HalfWidth(float y) const {
        auto row = [&](int s) { return static_cast<float>(rows[static_cast<size_t>(s)] - 1) / 2 * kLandGap + 130; };
        const float t = std::clamp((RowY(0) - y) / kRowGap, 0.f, static_cast<float>(rows.size() - 1));
        const int s = std::min(static_cast<int>(t), static_cast<int>(rows.size()) - 2);
        const float f = t - static_cast<float>(s);
        return row(s) + (row(s + 1) - row(s)) * f * f * (3 - 2 * f);
    }
    /// The border under sector s, at x.
    float BorderBelow(int s, float x) const {
        return RowY(s) - kRowGap / 2 - 8 + 16 * std::sin(0.013f * x + 1.9f * static_cast<float>(s));
    }
    /// Signed distance from the coast, negative on land (near enough to a distance for shading).
    float Coast(Vec2 p) const {
        const Vec2 q{std::abs(p.x) - HalfWidth(p.y) + 110, std::max(p.y - Top(), Bottom() - p.y) + 110};
        float d = glm::length(glm::max(q, Vec2{0})) + std::min(std::max(q.x, q.y), 0.f) - 110;
        d += 14 * std::sin(0.021f * p.x + 1.3f) * std::cos(0.017f * p.y) + 10 * std::sin(0.045f * p.y + 0.6f) +
             5 * std::sin(0.09f * p.x + 0.05f * p.y);
        // A bay on the east coast and a cove in the south-west.
        d = std::max(d, 75 - glm::length(p - Vec2{HalfWidth(5) + 35, 5}));
        d = std::max(d, 60 - glm::length(p - Vec2{-HalfWidth(-290) - 20, -285}));
        // Two islets off the coast.
        d = std::min({d, glm::length(p - Vec2{-HalfWidth(430) - 95, 430}) - 34,
                      glm::length(p - Vec2{HalfWidth(-280) + 80, -320}) - 44});
        return d;
    }
};

const IslandPlan& Plan() {
    static const IslandPlan plan{WorldMapSectors()};
    return plan;
}

constexpr float kIslandScale = 2;  ///< Map units per painted pixel of the island's pictures.
constexpr Vec2 kIslandSize{1120, 1260};

/// The island under the sectors: shallows and surf round a sand shore, green inland.
const engine::ui::Sprite& IslandSprite() {
    static const engine::ui::Sprite s = [] {
        engine::ui::Sprite sprite;
        const int w = static_cast<int>(kIslandSize.x / kIslandScale),
                  h = static_cast<int>(kIslandSize.y / kIslandScale);
        sprite.texture = kit::Paint(
            w, h,
            [](Vec2 px) {
                const Vec2 p = (px - kIslandSize / (2 * kIslandScale)) * kIslandScale;
                const float d = Plan().Coast(p);
                Color out{0, 0, 0, 0};
                if (d > 80) return out;
                if (d > 0) {
                    out = Color{0.55f, 0.86f, 0.9f, 0.6f * (1 - d / 80)};
                    if (std::abs(d - 30 - 4 * std::sin(0.05f * (p.x + p.y))) < 3) out = Color{1, 1, 1, 0.75f};
                    return out;
                }
                if (d > -4) return kit::Colors::kInk;
                if (d > -26) return Color::Hex(0xf3dfa2);
                return Color::Hex(0x7cc46a);
            },
            2);
        sprite.pixels = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        sprite.name = "island";
        return sprite;
    }();
    return s;
}

/// Where sector s's picture lies on the map (centre and size).
std::pair<Vec2, Vec2> SectorBox(int s) {
    const IslandPlan& plan = Plan();
    const float top = s == 0 ? plan.Top() + 30 : plan.RowY(s - 1) - IslandPlan::kRowGap / 2 + 30;
    const float bottom =
        s + 1 == static_cast<int>(plan.rows.size()) ? plan.Bottom() - 30 : plan.RowY(s) - IslandPlan::kRowGap / 2 - 30;
    return {{0, (top + bottom) / 2}, {kIslandSize.x, top - bottom}};
}

/// Sector s's ground, white for tinting (grey while closed, its colour once open): fields framed by a
/// border, and small woods between the lands. The lands themselves are pictures of their own.
engine::ui::Sprite SectorSprite(int s) {
    const IslandPlan& plan = Plan();
    const auto [centre, size] = SectorBox(s);
    const int last = static_cast<int>(plan.rows.size()) - 1;
    const int w = static_cast<int>(size.x / kIslandScale), h = static_cast<int>(size.y / kIslandScale);
    engine::ui::Sprite sprite;
    sprite.texture = kit::Paint(
        w, h,
        [&plan, s, last, c = centre, sz = size](Vec2 px) {
            const Vec2 p = c + (px * kIslandScale - sz / 2.f);
            float e = -plan.Coast(p) - 24;
            if (s > 0) e = std::min(e, plan.BorderBelow(s - 1, p.x) - p.y - 4);
            if (s < last) e = std::min(e, p.y - plan.BorderBelow(s, p.x) - 4);
            if (e < 0) return Color{0, 0, 0, 0};
            if (e < 5) return Color{0.17f, 0.19f, 0.31f, 0.7f};
            float v = e < 16 ? 0.86f : 1.f;
            // Clumps of trees along the strip over the row of lands, where the sector's name is not.
            const float rowY = plan.RowY(s);
            for (int k = -7; k <= 7; ++k) {
                const float fk = static_cast<float>(k + 5 * s);
                if (std::sin(fk * 7.7f) < -0.2f) continue;  // a gap in the woods
                for (int t = 0; t < 2; ++t) {
                    const float tx = 68.f * static_cast<float>(k) + 20 * std::sin(3.1f * fk + static_cast<float>(t)) +
                                     18 * static_cast<float>(t);
                    const float ty = rowY + 96 + 9 * std::cos(2.3f * fk + 1.7f * static_cast<float>(t));
                    const float crown = 12 + 3 * std::sin(5.3f * fk + static_cast<float>(t));
                    const float r = glm::length(p - Vec2{tx, ty});
                    if (r < crown)
                        v = r > crown - 3.5f ? 0.45f
                                             : (glm::length(p - Vec2{tx - 3, ty + 3}) < crown * 0.4f ? 0.84f : 0.66f);
                }
            }
            return Color{v, v, v, 1};
        },
        2);
    sprite.pixels = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    sprite.name = "sector";
    return sprite;
}

/// A land of a sector, white for tinting, in one of a few outlines so that neighbours differ.
const engine::ui::Sprite& LandSprite(int variant) {
    static std::map<int, engine::ui::Sprite> cache;
    variant %= 4;
    if (auto it = cache.find(variant); it != cache.end()) return it->second;
    const float k = static_cast<float>(variant);
    return cache[variant] = PaintedIcon("land", [k](Vec2 p) {
               const Vec2 q = p - Vec2{64, 64};
               const float a = std::atan2(q.y, q.x);
               const float r =
                   54 + 4 * std::sin(3 * a + 1.7f * k) + 3 * std::sin(5 * a + 2.9f * k) + 2 * std::sin(2 * a + k);
               const float d = glm::length(q) - r;
               if (d > 0) return Color{0, 0, 0, 0};
               if (d > -6) return kit::Colors::kInk;
               // Lit from above: the face darkens a little towards its lower edge.
               const float v = 0.8f + 0.2f * std::clamp((q.y + 50) / 100, 0.f, 1.f);
               return Color{v, v, v, 1};
           });
}

/// Open sea with a few wave marks.
const engine::ui::Sprite& SeaSprite() {
    static const engine::ui::Sprite s = [] {
        engine::ui::Sprite sprite;
        sprite.texture = kit::Paint(
            570, 780,
            [](Vec2 p) {
                Color out = engine::Lerp(Color::Hex(0x2a6fa8), Color::Hex(0x3f94c8), p.y / 780);
                // A wave mark in every cell of a loose grid: a short arc, lighter than the sea.
                const Vec2 cell{60, 45};
                const Vec2 id = glm::floor(p / cell);
                const float jx = std::sin(id.x * 12.9f + id.y * 78.2f) * 0.5f + 0.5f;
                const float jy = std::sin(id.x * 39.3f + id.y * 11.1f) * 0.5f + 0.5f;
                const Vec2 c = (id + Vec2{0.25f + 0.5f * jx, 0.3f + 0.4f * jy}) * cell;
                const Vec2 q = p - c;
                if (std::abs(q.x) < 8 && std::abs(q.y - 0.04f * q.x * q.x + 1.5f) < 1.2f)
                    out = kit::Over(Color{1, 1, 1, 0.22f}, out);
                return out;
            },
            2);
        sprite.pixels = {0, 0, 570, 780};
        sprite.name = "sea";
        return sprite;
    }();
    return s;
}

/// The marker placed on the land to attack next: the land's face under a pin that drops in.
const engine::Template kMapMarker{
    "MapMarker", [](engine::GameObject& root) {
        auto& rt = root.Add<engine::ui::RectTransform>();
        rt.sizeDelta = kLandSize;
        auto& face = root.Add<engine::ui::Image>();
        face.sprite = LandSprite(0);  // takes the outline of the land it stands on when placed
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
    screens::Term(o.transform(), title, 96, {{0.5f, 1}, {0, -170}, {900, 130}});
    return o.Add<Mode>();
}

engine::ui::Button& ModeButton(swarmline::meta::MapBehaviour& mode, const char* label, kit::Tone tone) {
    auto& b = screens::TermButton(mode.transform(), label, tone, {{0.5f, 0}, {0, 130}, {460, 160}});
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
    FullScreenImage(root.transform(), "Sea", Color{1, 1, 1, 1}).GetComponent<engine::ui::Image>()->sprite = SeaSprite();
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
    auto& content = engine::GameObject::Create("Island", &pivot.transform());
    content.Add<engine::ui::RectTransform>().sizeDelta = {980, 1100};
    IconImage(content.transform(), "Coast", kIslandSize, {0, 0}, IslandSprite());
    const IslandPlan& plan = Plan();
    const Color sectorTint[] = {Color::Hex(0xa5dc7e), Color::Hex(0xf4d27a), Color::Hex(0x8fd4a4), Color::Hex(0xeeb98c)};
    for (size_t s = 0; s < plan.rows.size(); ++s) {
        const int si = static_cast<int>(s);
        const auto [centre, size] = SectorBox(si);
        auto& band = engine::GameObject::Create("Sector", &content.transform());
        auto& rt = band.Add<engine::ui::RectTransform>();
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        auto& bandImage = band.Add<engine::ui::Image>();
        bandImage.sprite = SectorSprite(si);
        bandImage.raycastTarget = false;
        bandImage.color = sectorTint[s % 4];
        auto& sector = band.Add<Map_Sector>();
        sector.band = &bandImage;
        sector.tint = sectorTint[s % 4];
        sector.flag = FlagSprite();
        sector.lock = LockSprite();
        sector.myColor = kLandMine;
        sector.closeColor = kLandClose;
        // The sector's name lettered under its row, and the big lock of a sector that lies ahead beside it.
        const float rowY = plan.RowY(si) - centre.y;
        screens::Term(band.transform(), "SECTOR_N", 36, {{0.5f, 0.5f}, {0, rowY - 98}, {300, 50}}, kit::Colors::kInk,
                      false, {std::to_string(s + 1)});
        const int n = plan.rows[s];
        for (int i = 0; i < n; ++i) {
            auto& tile = engine::GameObject::Create("Land", &band.transform());
            auto& t = tile.Add<engine::ui::RectTransform>();
            t.anchoredPosition = {plan.LandX(si, i), rowY + IslandPlan::LandLift(i)};
            t.sizeDelta = kLandSize;
            auto& img = tile.Add<engine::ui::Image>();
            img.sprite = LandSprite(i + si);
            img.color = kLandClose;
            sector.states.push_back(&img);
            sector.icons.push_back(&IconImage(tile.transform(), "Icon", {76, 76}, {0, 4}));
        }
        sector.lockIcon =
            IconImage(band.transform(), "SectorLock", {64, 64}, {175, rowY - 96}, LockSprite()).gameObject();
        map.mapSectors.push_back(&sector);
    }
    lands._countStates = 0;
    for (int n : plan.rows) lands._countStates += n;

    // The active sector's bar with its prize chest.
    auto& barBack = engine::GameObject::Create("ProgressBar", &root.transform());
    auto& bb = barBack.Add<engine::ui::RectTransform>();
    bb.anchorMin = bb.anchorMax = {0.5f, 0};
    bb.anchoredPosition = {-80, 360};
    bb.sizeDelta = {640, 70};
    auto& fi = BarFill(barBack, "Progress", Color::Hex(0xffd166));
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
    auto& simple = MakeMode<Simple>(root.transform(), "Simple", "WORLD_MAP");
    ModeButton(simple, "BACK", kit::Tone::Blue).onClick.Add(&manager, &WorldMapManager::OnClickBackButton);
    auto& attack = MakeMode<Attack>(root.transform(), "Attack", "ATTACK_NOW");
    ModeButton(attack, "SAIL_NOW", kit::Tone::Red).onClick.Add(&manager, &WorldMapManager::OnClickAttack);
    auto& won = MakeMode<Won>(root.transform(), "Won", "VICTORY");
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
    screens::TermRibbon(panel.transform(), "SQUAD_WON", kit::Tone::Purple, {{0.5f, 1}, {0, 0}, {760, 170}});
    screens::Term(panel.transform(), "LAND_IS_YOURS", 52, {{0.5f, 1}, {0, -205}, {800, 80}}, kit::Colors::kInk, false);
    auto& earned =
        kit::MakeAmount(panel.transform(), kit::Icon::Diamond, "+0", {{0.5f, 0.5f}, {0, 130}, {420, 150}}, true);
    screens::Term(panel.transform(), "WATCH_FOR_MORE", 40, {{0.5f, 0}, {0, 455}, {800, 56}}, kit::Colors::kBodyText,
                  false);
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
    // The video's mark on the left, the diamonds it pays on the right.
    IconImage(reward.transform(), "Video", {96, 96}, {-220, 6}, screens::ArtSprite(screens::Art::Video));
    IconImage(reward.transform(), "Icon", {84, 84}, {220, 6}, kit::IconSprite(kit::Icon::Diamond));
    // The attack's popup paid the win: the panel's own claim only closes it, besides what it holds back.
    auto& claim = screens::TermButton(panel.transform(), "CONTINUE", kit::Tone::Blue, {{0.5f, 0}, {0, 70}, {420, 140}});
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
