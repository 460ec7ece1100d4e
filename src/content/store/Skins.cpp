#include "content/store/Skins.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/kit/Paint.h"
#include "foundation/config/GameAssets.h"
#include "foundation/saves/Saves.h"
#include "foundation/store/StoreItems.h"
#include "screens/store/StorePreview.h"

namespace content::store {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using figures::FigureStyle;
using Hat = FigureStyle::Hat;
using Back = FigureStyle::Back;

const Color kSkinTone = Color::Hex(0xF2C9A0);
const Color kInk = Color::Hex(0x2B3150);

FigureStyle Style(Hat hat, Back back, Color accent, Color skin = kSkinTone) {
    FigureStyle s;
    s.body = Color::Hex(0x1FC7C1);
    s.legs = Color::Hex(0x137F86);
    s.skin = skin;
    s.hat = hat;
    s.back = back;
    s.accent = accent;
    return s;
}

const std::map<std::string, FigureStyle>& Styles() {
    static const std::map<std::string, FigureStyle> styles = {
        {"Default", Style(Hat::Cap, Back::None, Color::Hex(0x137F86))},
        {"Knight", Style(Hat::Helmet, Back::None, Color::Hex(0xB8C0CC))},
        {"Viking", Style(Hat::Horns, Back::Cape, Color::Hex(0x8C5A3C))},
        {"Ninja", Style(Hat::Band, Back::None, Color::Hex(0x2B2233))},
        {"Pirate", Style(Hat::Tricorn, Back::None, Color::Hex(0x3A2E2A))},
        {"Chef", Style(Hat::Chef, Back::None, Color::Hex(0xFFFFFF))},
        {"Cowboy", Style(Hat::Cowboy, Back::None, Color::Hex(0xA0652F))},
        {"Bunny", Style(Hat::Bunny, Back::Tail, Color::Hex(0xFFE3EE))},
        {"Astronaut", Style(Hat::Bubble, Back::Pack, Color::Hex(0xE8E8F0))},
        {"Wizard", Style(Hat::Cone, Back::Cape, Color::Hex(0x5B3FA8))},
        {"Robot", Style(Hat::Antenna, Back::Pack, Color::Hex(0x8A93A6), Color::Hex(0xC9D1DC))},
        {"Dino", Style(Hat::Spikes, Back::Tail, Color::Hex(0xFF9F1C), Color::Hex(0x8BD346))},
        {"Cat", Style(Hat::CatEars, Back::Tail, Color::Hex(0x3A3F63))},
        {"Fox", Style(Hat::FoxEars, Back::Tail, Color::Hex(0xFF8A3D))},
        {"Explorer", Style(Hat::Cowboy, Back::Pack, Color::Hex(0xC8A165))},
        {"Devil", Style(Hat::Horns, Back::Tail, Color::Hex(0xD7263D), Color::Hex(0xF5B7A0))},
        {"Angel", Style(Hat::Halo, Back::Wings, Color::Hex(0xFFE27A))},
        {"King", Style(Hat::Crown, Back::Cape, Color::Hex(0xFFC928))},
    };
    return styles;
}

Color Darker(Color c, float k) { return Color{c.r * k, c.g * k, c.b * k, c.a}; }

const swarmline::StoreItemSettingColor* ColourItem(const std::string& id) {
    const auto* item = swarmline::GameAssets::Balance().storePageSettingsColors.Find(id);
    return dynamic_cast<const swarmline::StoreItemSettingColor*>(item);
}

Color BodyColorOf(const std::string& colourId) {
    if (const auto* c = ColourItem(colourId)) return c->_color;
    if (const auto* c = ColourItem(swarmline::GameAssets::Balance().defaultMaterial)) return c->_color;
    return Color::Hex(0x2EC4B6);
}

constexpr const char* kBuiltInSkin = "Default";
constexpr int kCachedSkins = 3;

std::string MeshesKey(const std::string& skinId, const std::string& colour) {
    return "CharacterMeshes/" + skinId + "/" + colour;
}

/// The skin list in one body colour: the default skin is built in, every other skin is baked on demand
/// under its own asset key, so only a few sets are held at a time.
std::shared_ptr<swarmline::CharacterMeshesProvider> ProviderFor(const std::string& colour) {
    auto provider = std::make_shared<swarmline::CharacterMeshesProvider>();
    provider->_maxAllowedCachedSkins = kCachedSkins;
    const Color body = BodyColorOf(colour);
    for (const auto& [id, style] : Styles()) {
        swarmline::CharacterMeshesInfo info;
        info._characterId = id;
        info._addressableSkin = id != kBuiltInSkin;
        if (info._addressableSkin)
            info._characterMeshesWeakRef = MeshesKey(id, colour);
        else
            info._characterMeshesHardRef = figures::BakeMeshes(Tinted(style, body));
        provider->_allCharactersMeshes.push_back(std::move(info));
    }
    for (const auto& info : provider->_allCharactersMeshes)
        if (info.HasSameId(kBuiltInSkin)) provider->_fallbackMeshes = info.CharacterMeshesHardRef();
    return provider;
}

/// The crowd wears the selected colour on its body, so each colour has its own sets: a change of colour
/// starts a fresh list, and the old one's on-demand sets are given back once nothing waits on them.
class SkinMeshProvider final : public swarmline::ICharacterMeshesProvider {
public:
    void GetMeshes(const std::string& skinId, Done done) override {
        // Figures that wear no skin (enemies, bosses) name none and keep their template's own frames.
        if (skinId.empty()) {
            if (done) done(nullptr);
            return;
        }
        const std::string colour = swarmline::Saves::SelectedStoreItemColor().Value();
        if (!_provider || colour != _colour) {
            _provider = ProviderFor(colour);
            _colour = colour;
        }
        // The asset loaders are registered as they are asked for, so a reset asset registry heals itself.
        if (const FigureStyle* style = SkinStyle(skinId); style && skinId != kBuiltInSkin) {
            const std::string key = MeshesKey(skinId, colour);
            if (!engine::Assets::IsRegistered(key))
                engine::Assets::Register(key, [s = *style, body = BodyColorOf(colour)] {
                    return std::static_pointer_cast<void>(figures::BakeMeshes(Tinted(s, body)));
                });
        }
        _provider->GetMeshes(skinId, std::move(done));
    }

private:
    std::shared_ptr<swarmline::CharacterMeshesProvider> _provider;
    std::string _colour;
};

// ---- pictures ----

// A pixel holds the nearest triangle and its depth, not a colour: the triangles' shades are few, and a
// 512 square of colours and depths would take 5 MB at the moment a win screen paints its gift.
struct Raster {
    static constexpr uint32_t kEmpty = ~0u;
    int size = 0;
    std::vector<Color> shade;     ///< One per triangle.
    std::vector<uint32_t> pixel;  ///< Index into shade, or kEmpty.
    std::vector<float> depth;

    bool Inside(int k) const { return pixel[k] != kEmpty; }
    Color At(int k) const { return shade[pixel[k]]; }
};

float Edge(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Draws the mesh front-on, turned a little, in a square that holds a figure of kHeight with its hat.
// The tint multiplies the vertex colours, as the figure's material does on the track.
Raster Rasterize(const engine::render::MeshData& mesh, int size, Color tint) {
    Raster r;
    r.size = size;
    r.pixel.assign(size * size, Raster::kEmpty);
    r.depth.assign(size * size, 1e9f);
    const engine::Mat4 view = engine::render::MeshKit::Place({0, 0, 0}, {-8, 205, 0});
    const Vec3 light = glm::normalize(Vec3{-0.4f, 0.8f, -0.6f});
    const float scale = size / 1.45f;
    auto project = [&](Vec3 p) {
        Vec3 q = Vec3(view * engine::Vec4(p, 1));
        return Vec3{size * 0.5f + q.x * scale, size * 0.06f + q.y * scale, q.z};
    };
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
        Vec3 a = project(mesh.positions[i0]), b = project(mesh.positions[i1]), c = project(mesh.positions[i2]);
        Vec3 n = glm::normalize(Vec3(view * engine::Vec4(mesh.normals[i0] + mesh.normals[i1] + mesh.normals[i2], 0)));
        const Color vertex = mesh.colors.empty() ? Color{1, 1, 1, 1} : mesh.colors[i0];
        const Color base{vertex.r * tint.r, vertex.g * tint.g, vertex.b * tint.b, 1};
        const float lit = 0.62f + 0.38f * std::max(0.f, glm::dot(n, light)) + 0.12f * std::max(0.f, -n.z);
        const Color shaded{std::min(1.f, base.r * lit), std::min(1.f, base.g * lit), std::min(1.f, base.b * lit), 1};
        const float area = Edge({a.x, a.y}, {b.x, b.y}, {c.x, c.y});
        if (std::fabs(area) < 1e-6f) continue;
        const auto tri = static_cast<uint32_t>(r.shade.size());
        r.shade.push_back(shaded);
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Vec2 p{x + 0.5f, y + 0.5f};
                float w0 = Edge({b.x, b.y}, {c.x, c.y}, p) / area, w1 = Edge({c.x, c.y}, {a.x, a.y}, p) / area;
                float w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const float z = w0 * a.z + w1 * b.z + w2 * c.z;
                const int k = y * size + x;
                if (z >= r.depth[k]) continue;
                r.depth[k] = z;
                r.pixel[k] = tri;
            }
    }
    return r;
}

}  // namespace

const FigureStyle* SkinStyle(const std::string& skinId) {
    auto it = Styles().find(skinId);
    return it == Styles().end() ? nullptr : &it->second;
}

FigureStyle Tinted(const FigureStyle& style, Color body) {
    FigureStyle s = style;
    s.body = body;
    s.legs = Darker(body, 0.62f);
    if (s.hat == Hat::Cap) s.accent = s.legs;
    return s;
}

Color SelectedBodyColor() { return BodyColorOf(swarmline::Saves::SelectedStoreItemColor().Value()); }

std::shared_ptr<swarmline::ICharacterMeshesProvider> SkinMeshes() {
    static const std::shared_ptr<swarmline::ICharacterMeshesProvider> provider = std::make_shared<SkinMeshProvider>();
    return provider;
}

engine::ui::Sprite FigurePortrait(const FigureStyle& style, Ink ink, const std::string& name,
                                  const swarmline::IStoreMaterial* material) {
    constexpr int kSize = 256, kRaster = 512;
    figures::Pose pose;
    pose.armSpread = 14;
    pose.leftArm = -10;
    pose.rightArm = 18;
    // The preview figure the picture is painted from; it is never drawn in the world.
    engine::GameObject& object = engine::GameObject::Create("Store preview figure");
    object.SetActive(false);
    auto& renderer = object.Add<engine::render::MeshRenderer>();
    renderer.mesh = engine::render::Mesh::Create(figures::BuildFigure(style, pose));
    renderer.material = engine::render::Material::Create(engine::render::MaterialKind::Lit, Color{1, 1, 1, 1});
    auto& figure = object.Add<swarmline::StoreViewCharacterComponent>();
    figure._renderer = renderer;
    if (material) figure.SetMaterial(*material);
    const Raster r =
        Rasterize(renderer.mesh->Data(), kRaster, renderer.material ? renderer.DrawColor() : Color{1, 1, 1, 1});
    figure.Destroy();
    // The ink outline: pixels within a few raster pixels of the figure.
    std::vector<bool> near(kRaster * kRaster, false);
    constexpr int kRim = 9;
    for (int y = 0; y < kRaster; ++y)
        for (int x = 0; x < kRaster; ++x) {
            if (!r.Inside(y * kRaster + x)) continue;
            for (int dy = -kRim; dy <= kRim; dy += 3)
                for (int dx = -kRim; dx <= kRim; dx += 3) {
                    const int xx = x + dx, yy = y + dy;
                    if (xx >= 0 && yy >= 0 && xx < kRaster && yy < kRaster && dx * dx + dy * dy <= kRim * kRim)
                        near[yy * kRaster + xx] = true;
                }
        }
    // Paint calls the shade while it runs: the raster (2 MB) is read where it is, not copied.
    auto shade = [&r, &near, ink](Vec2 p) {
        const int x = std::clamp(static_cast<int>(p.x * kRaster / kSize), 0, kRaster - 1);
        const int y = std::clamp(static_cast<int>(p.y * kRaster / kSize), 0, kRaster - 1);
        const int k = y * kRaster + x;
        switch (ink) {
            case Ink::Colour:
                return r.Inside(k) ? r.At(k) : near[k] ? kInk : Color{0, 0, 0, 0};
            case Ink::Silhouette:
                return r.Inside(k) ? Color::Hex(0x3A3F63) : near[k] ? Color{1, 1, 1, 0.9f} : Color{0, 0, 0, 0};
            case Ink::Flash:
                return r.Inside(k) || near[k] ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0};
        }
        return Color{0, 0, 0, 0};
    };
    engine::ui::Sprite s;
    s.texture = engine::ui::kit::Paint(kSize, kSize, shade, 2);
    s.pixels = {0, 0, static_cast<float>(kSize), static_cast<float>(kSize)};
    s.name = name;
    return s;
}

namespace {

struct CachedSprite {
    engine::ui::Sprite sprite;
    uint64_t used = 0;  ///< When it was last asked for, in misses and hits.
};

/// Portraits that no screen holds any more, kept for a screen that comes back to them: a win screen's gift
/// and its outline come back level after level, a closed store page is painted again when it opens.
constexpr size_t kSpareSprites = 4;

// A quarter of a megabyte a portrait: the gift of every past level, the skins in every colour once worn,
// would otherwise pile up over a long play. The least recently asked of those nobody holds go first.
void DropSpares(std::map<std::string, CachedSprite>& cache) {
    for (;;) {
        auto oldest = cache.end();
        size_t spares = 0;
        for (auto it = cache.begin(); it != cache.end(); ++it) {
            if (it->second.sprite.texture.use_count() > 1) continue;
            ++spares;
            if (oldest == cache.end() || it->second.used < oldest->second.used) oldest = it;
        }
        if (spares <= kSpareSprites) return;
        cache.erase(oldest);
    }
}

}  // namespace

engine::ui::Sprite StoreSprite(const std::string& name) {
    static std::map<std::string, CachedSprite> cache;
    static uint64_t asked = 0;
    // Skin pictures show the colour the crowd wears now.
    const std::string colour = swarmline::Saves::SelectedStoreItemColor().Value();
    const bool coloured = name.rfind("skin_", 0) == 0;
    const std::string key = coloured ? name + "|" + colour : name;
    ++asked;
    if (auto it = cache.find(key); it != cache.end()) {
        it->second.used = asked;
        return it->second.sprite;
    }
    DropSpares(cache);

    auto skinOf = [](std::string lower) -> const FigureStyle* {
        for (const auto& [id, style] : Styles()) {
            std::string l = id;
            std::transform(l.begin(), l.end(), l.begin(), [](unsigned char ch) { return std::tolower(ch); });
            if (l == lower) return &style;
        }
        return nullptr;
    };
    engine::ui::Sprite s;
    if (name == "skin_locked") {
        s = FigurePortrait(*SkinStyle("Default"), Ink::Silhouette, name);
    } else if (coloured) {
        std::string skin = name.substr(5);
        const bool flash = skin.ends_with("_flash");
        if (flash) skin.resize(skin.size() - 6);
        // A material skin dresses the figure in its preview material.
        const auto* worn = dynamic_cast<const swarmline::IStoreMaterial*>(
            swarmline::GameAssets::Balance().storePageSettingsColors.Find(colour));
        if (const FigureStyle* st = skinOf(skin))
            s = FigurePortrait(Tinted(*st, SelectedBodyColor()), flash ? Ink::Flash : Ink::Colour, name, worn);
    } else if (name.rfind("color_", 0) == 0) {
        for (const auto& page : swarmline::GameAssets::Balance().storePageSettingsColors.StorePages())
            for (const auto& item : page._items)
                if (item->Sprite() == name) {
                    if (const auto* c = dynamic_cast<const swarmline::StoreItemSettingColor*>(item.get()))
                        s = FigurePortrait(Tinted(*SkinStyle("Default"), c->_color), Ink::Colour, name);
                    else if (const auto* m = dynamic_cast<const swarmline::IStoreMaterial*>(item.get()))
                        s = FigurePortrait(Tinted(*SkinStyle("Default"), BodyColorOf("")), Ink::Colour, name, m);
                }
    } else if (name.rfind("gift_", 0) == 0) {
        std::string skin = name.substr(5);
        const bool outline = skin.ends_with("_outline");
        if (outline) skin.resize(skin.size() - 8);
        if (const FigureStyle* st = skinOf(skin))
            s = FigurePortrait(Tinted(*st, BodyColorOf("")), outline ? Ink::Silhouette : Ink::Colour, name);
    }
    cache.emplace(key, CachedSprite{s, asked});
    return s;
}

}  // namespace content::store
