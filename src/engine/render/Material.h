#pragma once
// How a surface is shaded. A material is shared between the renderers that use it: changing its colour
// changes all of them (a renderer's own colour, its property block, changes only that one).
//
// The shaders read "_Color" (tint, multiplied with the vertex colours), "_MainTex" (textured kind, moved
// by "_MainTex_OffsetX" and "_MainTex_OffsetY"; a texel with no alpha is not drawn), "_Emission" (a colour
// added after lighting: gate panels, glowing pickups), "_Rim" (0..1, how much of the rim light this surface
// takes; 1 by default), "_Fog" (0..1, how much of the fog it takes; 1 by default) and "_Blink" (0..1, how
// much of the global flash "BlinkFX" it takes; 0 by default).
// Other named values are kept for the game.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine::render {

class Texture;

enum class MaterialKind {
    Lit,          ///< Key, ambient and rim light, fog.
    Unlit,        ///< Flat colour with fog (sky props, effects).
    Transparent,  ///< Lit, alpha blended, drawn back to front after the opaque ones.
    Textured,     ///< Lit, colour times "_MainTex".
};

class Material {
public:
    explicit Material(MaterialKind kind = MaterialKind::Lit, Color color = {});
    static std::shared_ptr<Material> Create(MaterialKind kind = MaterialKind::Lit, Color color = {}) {
        return std::make_shared<Material>(kind, color);
    }

    MaterialKind Kind() const { return _kind; }
    bool IsTransparent() const { return _kind == MaterialKind::Transparent; }
    /// Unique in the process, in creation order (a stable sort key).
    uint64_t Id() const { return _id; }

    Color GetColor() const { return GetColor("_Color"); }
    void SetColor(Color color) { SetColor("_Color", color); }

    void SetColor(std::string_view name, Color value);
    void SetFloat(std::string_view name, float value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    /// The value, or the fallback when the material has none of that name and type.
    Color GetColor(std::string_view name, Color fallback = {}) const;
    float GetFloat(std::string_view name, float fallback = 0) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool HasColor(std::string_view name) const { return _colors.contains(name); }
    bool HasFloat(std::string_view name) const { return _floats.contains(name); }
    bool HasTexture(std::string_view name) const { return _textures.contains(name); }

private:
    MaterialKind _kind;
    uint64_t _id;
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
};

/// Per-renderer overrides of a shared material, without a draw of its own: the colour travels with the
/// instance data, so renderers that differ only here still share one instanced draw.
struct MaterialPropertyBlock {
    std::optional<Color> color;  ///< Replaces the material's "_Color" for this renderer.
};

/// Values every shader sees under the same name (a uniform float, vec4 colour or vec4 vector). The
/// built-in shaders read "_ShadowColor" (the blob shadows' colour, a theme's choice) and "BlinkFX" (a
/// flash towards white, 0..1, on the surfaces whose material takes it). Set from any system; read when
/// drawing.
namespace Shader {
void SetGlobalFloat(std::string_view name, float value);
void SetGlobalColor(std::string_view name, Color value);
void SetGlobalVector(std::string_view name, Vec4 value);
float GetGlobalFloat(std::string_view name, float fallback = 0);
Color GetGlobalColor(std::string_view name, Color fallback = {});
Vec4 GetGlobalVector(std::string_view name, Vec4 fallback = Vec4{0});
}  // namespace Shader

}  // namespace engine::render
