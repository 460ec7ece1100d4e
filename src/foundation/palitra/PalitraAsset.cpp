/*
 * Turns theme files in JSON into PalitraAsset objects and answers lookups by key on them.
 * LoadPalettes reads the index, then hands each listed file to ParsePalette, whose small parsers
 * check a value's type and range before taking it. A bad field ends in Fail, which throws
 * PaletteError, so a half-filled palette never reaches the caller. LoadShippedPalettes and
 * ShippedPalettes share one list for the process: the first turns the exception into a message,
 * the second fills the list on demand and lets the exception through.
 */
#include "foundation/palitra/PalitraAsset.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "engine/render/Material.h"
#include "platform/Files.h"

namespace swarmline::palitra {

namespace {

using Json = nlohmann::ordered_json;

// The parsers rely on this not returning: they use the checked value straight after the test. A
// theme without a sky top colour gives "palettes/x.json: sky.top: missing".
[[noreturn]] void Fail(std::string_view file, std::string_view field, std::string_view what) {
    throw PaletteError(fmt::format("{}: {}: {}", file, field, what));
}

// The path is the prefix of the parent and carries its own trailing dot, so "sky." and "top"
// report as "sky.top"; at the top level it is empty. The result refers into the document, which
// must outlive it.
const Json& Member(const Json& object, const char* key, std::string_view file, std::string_view path) {
    auto it = object.find(key);
    if (it == object.end()) Fail(file, fmt::format("{}{}", path, key), "missing");
    return *it;
}

// Gives -1 for anything but a hexadecimal digit, which ParseColor tests for.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// "#rrggbb" or "#rrggbbaa".
engine::Color ParseColor(const Json& value, std::string_view file, std::string_view field) {
    if (!value.is_string()) Fail(file, field, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    const std::string& s = value.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
        Fail(file, field, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    // Alpha stays at 255, opaque, when the text has only six digits.
    int bytes[4] = {0, 0, 0, 255};
    // Each round takes the two digits after position i, so the offset of one skips the '#'.
    // "#ff8000" runs with i = 0, 2, 4 and gives 255, 128, 0, with alpha left at 255; nine
    // characters add a fourth round.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = HexDigit(s[i + 1]);
        const int lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
        if (hi < 0 || lo < 0) Fail(file, field, fmt::format("\"{}\" is not a hexadecimal colour", s));
        bytes[i / 2] = hi * 16 + lo;
    }
    return engine::Color::Bytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string ParseName(const Json& value, std::string_view file, std::string_view field) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) Fail(file, field, "expected a name");
    return value.get<std::string>();
}

// Returns its argument so that the check can wrap a Member call and the result be used in the same
// expression.
const Json& Object(const Json& value, std::string_view file, std::string_view field) {
    if (!value.is_object()) Fail(file, field, "expected an object");
    return value;
}

// Only the colour is required. Without a kind the material is lit, and an absent emission or rim
// is not set at all, which leaves the material as Create made it.
std::shared_ptr<engine::render::Material> ParseMaterial(const Json& value, std::string_view file,
                                                        const std::string& field) {
    Object(value, file, field);
    engine::render::MaterialKind kind = engine::render::MaterialKind::Lit;
    if (auto k = value.find("kind"); k != value.end()) {
        // A kind that is not a string becomes an empty name, matches none of the branches and is
        // reported like an unknown word.
        const std::string name = k->is_string() ? k->get<std::string>() : "";
        if (name == "lit")
            kind = engine::render::MaterialKind::Lit;
        else if (name == "unlit")
            kind = engine::render::MaterialKind::Unlit;
        else if (name == "transparent")
            kind = engine::render::MaterialKind::Transparent;
        else
            Fail(file, field + ".kind", "expected \"lit\", \"unlit\" or \"transparent\"");
    }
    auto m = engine::render::Material::Create(
        kind, ParseColor(Member(value, "color", file, field + "."), file, field + ".color"));
    if (auto e = value.find("emission"); e != value.end())
        m->SetColor("_Emission", ParseColor(*e, file, field + ".emission"));
    if (auto r = value.find("rim"); r != value.end()) {
        // The type test must come first: get<double> on a non-number throws the JSON library's own
        // exception, which LoadShippedPalettes does not catch.
        if (!r->is_number() || r->get<double>() < 0 || r->get<double>() > 1)
            Fail(file, field + ".rim", "expected 0..1");
        m->SetFloat("_Rim", r->get<float>());
    }
    return m;
}

engine::ui::Sprite NamedSprite(std::string name) {
    engine::ui::Sprite s;
    s.name = std::move(name);
    return s;
}

}  // namespace

// A linear search that stops at the first match. The pointer leads into this asset's vector, so it
// holds only while the asset lives and its entries are not changed.
const MaterialArray* PalitraAsset::GetMaterial(std::string_view key) const {
    for (const auto& e : _palitras)
        if (e._key == key) return &e._materials;
    return nullptr;
}
const engine::ui::Sprite* PalitraAsset::GetSprite(std::string_view key) const {
    for (const auto& e : _palitrasSprite)
        if (e._key == key) return &e._sprite;
    return nullptr;
}
const std::string* PalitraAsset::GetEnvirovments(std::string_view key) const {
    for (const auto& e : _envirovments)
        if (e._key == key) return &e._pref;
    return nullptr;
}
const TextStyle* PalitraAsset::GetMaterialTMP(std::string_view key) const {
    for (const auto& e : _palitrasTMP)
        if (e._key == key) return &e._materialTMP;
    return nullptr;
}
// Returned by value, with white for a miss, so a caller cannot tell an absent key from a white
// entry.
engine::Color PalitraAsset::GetColor(std::string_view key) const {
    for (const auto& e : _palitrasColor)
        if (e._key == key) return e._color;
    return {1, 1, 1, 1};
}

PalitraAsset ParsePalette(std::string_view json, std::string_view file) {
    // With exceptions turned off, the parser marks bad input as discarded instead of throwing, so
    // it can be reported as a PaletteError like the other faults.
    const Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded()) Fail(file, "(file)", "not valid JSON");
    Object(doc, file, "(file)");
    PalitraAsset p;
    p.name = ParseName(Member(doc, "name", file, ""), file, "name");

    const Json& sky = Object(Member(doc, "sky", file, ""), file, "sky");
    // The order follows the members of SkyBox: top, horizon, bottom, fog.
    p._skyBox = {ParseColor(Member(sky, "top", file, "sky."), file, "sky.top"),
                 ParseColor(Member(sky, "horizon", file, "sky."), file, "sky.horizon"),
                 ParseColor(Member(sky, "bottom", file, "sky."), file, "sky.bottom"),
                 ParseColor(Member(sky, "fog", file, "sky."), file, "sky.fog")};
    p.colorShadow = ParseColor(Member(doc, "shadow", file, ""), file, "shadow");
    p.levelSprite = NamedSprite(ParseName(Member(doc, "levelSprite", file, ""), file, "levelSprite"));

    // This section and the four after it must be present but may be empty objects. The ordered
    // JSON type keeps the keys in file order, and the entries follow it.
    for (const auto& [key, value] : Object(Member(doc, "materials", file, ""), file, "materials").items()) {
        const std::string field = "materials." + key;
        // A parsed key therefore has at least one material, and its first can be taken as the main
        // one.
        if (!value.is_array() || value.empty()) Fail(file, field, "expected a non-empty array of materials");
        PalitraMaterial entry{key, {}};
        for (size_t i = 0; i < value.size(); ++i)
            entry._materials.push_back(ParseMaterial(value[i], file, fmt::format("{}[{}]", field, i)));
        p._palitras.push_back(std::move(entry));
    }
    for (const auto& [key, value] : Object(Member(doc, "colors", file, ""), file, "colors").items())
        p._palitrasColor.push_back({key, ParseColor(value, file, "colors." + key)});
    for (const auto& [key, value] : Object(Member(doc, "sprites", file, ""), file, "sprites").items())
        p._palitrasSprite.push_back({key, NamedSprite(ParseName(value, file, "sprites." + key))});
    for (const auto& [key, value] : Object(Member(doc, "environments", file, ""), file, "environments").items())
        p._envirovments.push_back({key, ParseName(value, file, "environments." + key)});
    for (const auto& [key, value] : Object(Member(doc, "text", file, ""), file, "text").items()) {
        const std::string field = "text." + key;
        Object(value, file, field);
        TextStyle style;
        style.outlineColor = ParseColor(Member(value, "outline", file, field + "."), file, field + ".outline");
        const Json& width = Member(value, "outlineWidth", file, field + ".");
        if (!width.is_number() || width.get<double>() < 0 || width.get<double>() > 16)
            Fail(file, field + ".outlineWidth", "expected 0..16 pixels");
        style.outlineWidth = width.get<float>();
        p._palitrasTMP.push_back({key, style});
    }
    return p;
}

// All or nothing: one missing or malformed theme throws and drops those already read. The order of
// the index matters, since PalitraManager picks a theme by its position.
std::vector<std::shared_ptr<PalitraAsset>> LoadPalettes(const std::filesystem::path& folder) {
    const std::string indexName = "palettes/palettes.json";
    const std::optional<std::string> index = platform::ReadTextFile(folder / "palettes.json");
    if (!index) Fail(indexName, "(file)", "missing");
    const Json doc = Json::parse(*index, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) Fail(indexName, "(file)", "not a JSON object");
    const Json& themes = Member(doc, "themes", indexName, "");
    if (!themes.is_array() || themes.empty()) Fail(indexName, "themes", "expected a non-empty array of names");
    std::vector<std::shared_ptr<PalitraAsset>> out;
    for (size_t i = 0; i < themes.size(); ++i) {
        const std::string name = ParseName(themes[i], indexName, fmt::format("themes[{}]", i));
        // Keeps the file directly inside the folder and the extension in one place: "ocean" is
        // read from ocean.json, while "ocean.json" or "sub/ocean" is refused.
        if (name.find_first_of("/\\.") != std::string::npos)
            Fail(indexName, fmt::format("themes[{}]", i), "a theme name is a plain file name");
        const std::string file = "palettes/" + name + ".json";
        const std::optional<std::string> text = platform::ReadTextFile(folder / (name + ".json"));
        if (!text) Fail(file, "(file)", "missing");
        out.push_back(std::make_shared<PalitraAsset>(ParsePalette(*text, file)));
    }
    return out;
}

namespace {
// A static inside the function is built on first call, so use during start-up does not depend on
// the order in which source files are initialised.
std::vector<std::shared_ptr<PalitraAsset>>& Shipped() {
    static std::vector<std::shared_ptr<PalitraAsset>> palettes;
    return palettes;
}
}  // namespace

bool LoadShippedPalettes(const std::filesystem::path& assetFolder, std::string& error) {
    try {
        // The assignment happens only after LoadPalettes has returned, so a failure leaves the
        // earlier list as it was.
        Shipped() = LoadPalettes(assetFolder / "palettes");
        return true;
    } catch (const PaletteError& e) {
        error = e.what();
        return false;
    }
}

const std::vector<std::shared_ptr<PalitraAsset>>& ShippedPalettes() {
    // An empty list can only mean not loaded yet, as LoadPalettes refuses an index without themes.
    // After a throw it is still empty, and the next call tries again.
    if (Shipped().empty()) Shipped() = LoadPalettes(platform::AssetFolder() / "palettes");
    return Shipped();
}

}  // namespace swarmline::palitra
