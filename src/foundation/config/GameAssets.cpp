/*
 * Turns the designers' JSON into a checked BalanceData and keeps the current one for the process.
 * Load reads the files and calls Parse, which walks the documents through Field, a view that knows
 * its own path; a bad value throws Invalid, and Parse turns that into the one-line error. Both
 * work on local data and hand it over only at the end, so a failed load leaves the previous
 * balance in place. Load also fills the text table and picks a language before it replaces the
 * balance.
 */
#include "foundation/config/GameAssets.h"

#include <fmt/core.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/localization/Localization.h"
#include "engine/render/Material.h"
#include "platform/Files.h"
#include "platform/Locale.h"

namespace swarmline {
namespace {

using Json = nlohmann::json;

// Carries the finished error line from any depth of the reading up to Parse, the one place that
// catches it.
struct Invalid : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A JSON value with the file and path it came from, for error lines.
struct Field {
    // A reference, so the parsed document must outlive each Field made from it. Parse keeps both
    // documents in locals for that reason.
    const Json& j;
    std::string file;
    std::string path;

    [[noreturn]] void Fail(const std::string& why) const {
        throw Invalid(fmt::format("{}: field '{}': {}", file, path, why));
    }
    Field At(const char* name) const {
        if (!j.is_object()) Fail("expected an object");
        auto it = j.find(name);
        // The path grows with each step, with Index adding the brackets: "skins", "skins[0]",
        // "skins[0].items", "skins[0].items[2].id".
        std::string sub = path.empty() ? name : path + "." + name;
        // Thrown directly because Fail would name the parent's path, not the missing child's.
        if (it == j.end()) throw Invalid(fmt::format("{}: field '{}': missing", file, sub));
        return {*it, file, sub};
    }
    bool Has(const char* name) const { return j.is_object() && j.contains(name); }
    // Does no checks of its own: call Size first, which makes sure this is an array, and stay
    // below its result.
    Field Index(size_t i) const { return {j[i], file, fmt::format("{}[{}]", path, i)}; }
    size_t Size() const {
        if (!j.is_array()) Fail("expected an array");
        return j.size();
    }
    int Int() const {
        if (!j.is_number_integer()) Fail("expected an integer");
        const auto v = j.get<int64_t>();
        // Unsigned values are tested before the signed range, since the conversion to int64_t can
        // wrap: 18446744073709551615 would become -1 and pass the test below. A number written as
        // 3.0 is not an integer here and has already been refused.
        if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t{std::numeric_limits<int>::max()})
            Fail("out of range");
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail("out of range");
        return static_cast<int>(v);
    }
    float Float() const {
        if (!j.is_number()) Fail("expected a number");
        const double v = j.get<double>();
        // Checked as a double, before the narrowing: 1e39 is a fine double but too large for a
        // float.
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) Fail("expected a finite number");
        return static_cast<float>(v);
    }
    bool Bool() const {
        if (!j.is_boolean()) Fail("expected true or false");
        return j.get<bool>();
    }
    std::string String() const {
        if (!j.is_string()) Fail("expected a text");
        return j.get<std::string>();
    }
};

/// A curve: an array of keys [time, value] or [time, value, in tangent, out tangent], times ascending.
engine::Curve ReadCurve(const Field& f) {
    const size_t n = f.Size();
    if (n == 0) f.Fail("a curve needs at least one key");
    engine::Curve curve;
    // Minus infinity lets the first key have any finite time, negative ones included.
    float last = -std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < n; ++i) {
        Field k = f.Index(i);
        const size_t parts = k.Size();
        if (parts != 2 && parts != 4) k.Fail("a key is [time, value] or [time, value, in, out]");
        // A two-part key keeps zero for both tangents, so it is flat at that point.
        engine::Keyframe key{k.Index(0).Float(), k.Index(1).Float(), 0, 0};
        if (parts == 4) {
            key.inTangent = k.Index(2).Float();
            key.outTangent = k.Index(3).Float();
        }
        // Equal times fail as well: 0, 5, 5 is refused at the third key.
        if (key.time <= last) k.Fail("key times must ascend");
        last = key.time;
        curve.AddKey(key);
    }
    return curve;
}

TypeMathSymbol ReadSymbol(const Field& f) {
    const std::string s = f.String();
    if (s == "ADD") return TypeMathSymbol::ADD;
    if (s == "MULTIPLY") return TypeMathSymbol::MULTIPLY;
    if (s == "MINUS") return TypeMathSymbol::MINUS;
    if (s == "DIVISION") return TypeMathSymbol::DIVISION;
    // Fail does not return, so no value is needed after it. The names are matched exactly,
    // capitals included.
    f.Fail("expected ADD, MULTIPLY, MINUS or DIVISION");
}

/// A gate pool: an array of gates, each an array of at least two sides [symbol, value].
GatePool ReadGates(const Field& f) {
    GatePool pool;
    const size_t n = f.Size();
    if (n == 0) f.Fail("a gate pool needs at least one gate");
    for (size_t i = 0; i < n; ++i) {
        Field g = f.Index(i);
        const size_t sides = g.Size();
        if (sides < 2) g.Fail("a gate needs at least two sides");
        auto gate = std::make_shared<DataGate>();
        for (size_t s = 0; s < sides; ++s) {
            Field side = g.Index(s);
            if (side.Size() != 2) side.Fail("a side is [symbol, value]");
            // The two lists grow together, so values[i] always belongs to simbols[i]. A failure
            // between the two pushes throws, and the half-built gate is dropped with the pool.
            gate->simbols.push_back(ReadSymbol(side.Index(0)));
            const int value = side.Index(1).Int();
            // Zero is refused for division alone; the other symbols accept it.
            if (gate->simbols.back() == TypeMathSymbol::DIVISION && value == 0) side.Fail("division by 0");
            gate->values.push_back(value);
        }
        pool.push_back(std::move(gate));
    }
    return pool;
}

engine::Color ReadColor(const Field& f) {
    const std::string s = f.String();
    if (s.size() != 7 || s[0] != '#') f.Fail("expected a colour #RRGGBB");
    unsigned rgb = 0;
    for (size_t i = 1; i < 7; ++i) {
        const char c = s[i];
        const int d = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
        if (d < 0) f.Fail("expected a colour #RRGGBB");
        // Each digit shifts the earlier ones up by four bits. For #FF8000 the value is 255 after
        // FF, 65408 after 80 and 16744448 at the end, which is 0xFF8000.
        rgb = rgb * 16 + static_cast<unsigned>(d);
    }
    return engine::Color::Hex(rgb);
}

// The kind picks the concrete item class and the fields special to it; the fields common to all
// kinds are filled in afterwards through the base pointer. A new kind needs its own branch here
// and, if it belongs on colour pages, a place in the page check below.
std::shared_ptr<StoreItemSettingsAsset> ReadItem(const Field& f, bool colours) {
    const std::string kind = f.At("kind").String();
    std::shared_ptr<StoreItemSettings> item;
    auto sprites = [&](std::vector<std::string>& out) {
        // giftSprites must be present for the skin kinds, but the array may be empty.
        Field g = f.At("giftSprites");
        for (size_t i = 0, n = g.Size(); i < n; ++i) out.push_back(g.Index(i).String());
    };
    if (kind == "character") {
        auto c = std::make_shared<CharacterStoreItemSettings>();
        sprites(c->_giftSprites);
        item = c;
    } else if (kind == "extended") {
        auto c = std::make_shared<StoreItemSettingsExtended>();
        sprites(c->_giftSprites);
        item = c;
    } else if (kind == "color") {
        auto c = std::make_shared<StoreItemSettingColor>();
        // The figures are baked in the colour (their heads keep the skin tone), so the worn material only
        // lights them: white, which leaves the baked colours as they are.
        c->_color = ReadColor(f.At("color"));
        c->_material = engine::render::Material::Create(engine::render::MaterialKind::Lit, engine::Color{1, 1, 1, 1});
        c->_material->SetFloat("_Blink", 1);  // the crowd's flash lights the figures that wear it
        item = c;
    } else if (kind == "material") {
        auto c = std::make_shared<MaterialStoreItemSettings>();
        c->_material = engine::render::Material::Create(engine::render::MaterialKind::Lit, ReadColor(f.At("color")));
        c->_material->SetFloat("_Blink", 1);
        // A second material of the same colour, not a shared pointer, so _Blink set on the worn
        // one does not reach the preview.
        c->_previewMaterial =
            engine::render::Material::Create(engine::render::MaterialKind::Lit, ReadColor(f.At("color")));
        item = c;
    } else {
        // Throws, so item is not null from here on.
        f.At("kind").Fail("expected character, extended, color or material");
    }
    // Both sides must agree: a "color" item on a skin page compares false with true and fails, and
    // so does a "character" item on a colour page.
    if (colours != (kind == "color" || kind == "material"))
        f.At("kind").Fail(colours ? "a colour page holds colour items" : "a skin page holds skin items");
    item->_id = f.At("id").String();
    if (item->_id.empty()) f.At("id").Fail("an item id must not be empty");
    item->_sprite = f.At("sprite").String();
    // Without a lockedSprite, the locked item shows its normal sprite. The Has test comes first
    // because At throws on a missing field.
    item->_lockedSprite = f.Has("lockedSprite") ? f.At("lockedSprite").String() : item->_sprite;
    item->_price = f.At("price").Int();
    if (item->_price < 0) f.At("price").Fail("a price cannot be negative");
    item->_isLocked = f.At("isLocked").Bool();
    item->_canBeSell = f.At("canBeSell").Bool();
    item->_videoAdsCount = f.Has("videoAdsCount") ? f.At("videoAdsCount").Int() : 0;
    return item;
}

// Reads the pages in file order and adds each item's id to ids. The caller passes the same set for
// skins and colours, so an id must be unique across both lists.
StorePageSettings ReadPages(const Field& f, bool colours, std::set<std::string>& ids) {
    StorePageSettings out;
    const size_t n = f.Size();
    if (n == 0) f.Fail("needs at least one page");
    for (size_t i = 0; i < n; ++i) {
        Field p = f.Index(i);
        StorePage page;
        page._pageType = p.At("pageType").String();
        page._storePage = p.At("storePage").String();
        Field items = p.At("items");
        for (size_t k = 0, m = items.Size(); k < m; ++k) {
            auto item = ReadItem(items.Index(k), colours);
            // insert reports false when the id is already present, which catches a repeat on the
            // same page, on another page or in the other list.
            if (!ids.insert(item->Id()).second)
                items.Index(k).At("id").Fail("the id '" + item->Id() + "' is used twice");
            page._items.push_back(std::move(item));
        }
        out._storePages.push_back(std::move(page));
    }
    return out;
}

Json ParseJson(std::string_view text, const char* file) {
    // The last argument turns parse exceptions off; bad text comes back as a discarded value,
    // which becomes an Invalid with the file's name.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) throw Invalid(fmt::format("{}: not valid JSON", file));
    if (!j.is_object()) throw Invalid(fmt::format("{}: expected an object at the top", file));
    return j;
}

BalanceData& Current() {
    // Allocated once and not deleted, so the object stays usable while other statics are destroyed
    // at exit. Later loads assign into the same object.
    static auto* data = new BalanceData;
    return *data;
}

}  // namespace

namespace GameAssets {

// Fills out only on success; on an Invalid it sets error and leaves out untouched. The pages are
// parsed before the balance, so when both texts are bad the store pages' error is the one
// reported.
bool Parse(std::string_view balanceJson, std::string_view storePagesJson, BalanceData& out, std::string& error) {
    try {
        const Json pagesDoc = ParseJson(storePagesJson, kStorePagesFile);
        const Field pages{pagesDoc, kStorePagesFile, ""};
        std::set<std::string> ids;
        BalanceData d;
        d.storePageSettings = ReadPages(pages.At("skins"), false, ids);
        d.storePageSettingsColors = ReadPages(pages.At("colors"), true, ids);

        const Json doc = ParseJson(balanceJson, kBalanceFile);
        const Field b{doc, kBalanceFile, ""};
        Field levels = b.At("prefLevel");
        for (size_t i = 0, n = levels.Size(); i < n; ++i) {
            Field l = levels.Index(i);
            LevelEntry e{l.At("template").String(), TypeLevelFromName(l.At("type").String())};
            // UNDEFINED doubles as the answer for an unknown name, so a level cannot be given that
            // type in the file.
            if (e.type == TypeLevel::UNDEFINED) l.At("type").Fail("unknown level type");
            d.prefLevel.push_back(std::move(e));
        }
        d.defaultCharacter = b.At("defaultCharacter").String();
        // The default ids are looked up in the pages read above, so this must stay after them. The
        // skin default is sought only among skins and the colour default only among colours.
        if (!d.storePageSettings.Find(d.defaultCharacter)) b.At("defaultCharacter").Fail("no skin has this id");
        d.defaultMaterial = b.At("defaultMaterial").String();
        if (!d.storePageSettingsColors.Find(d.defaultMaterial)) b.At("defaultMaterial").Fail("no colour has this id");
        d.coeffEnemyDifficulty = ReadCurve(b.At("coeffEnemyDifficulty"));
        d.dataGatesFirstChunk = ReadGates(b.At("dataGatesFirstChunk"));
        d.dataGatesOne = ReadGates(b.At("dataGatesOne"));
        d.dataGatesTwo = ReadGates(b.At("dataGatesTwo"));
        d.dataGatesThree = ReadGates(b.At("dataGatesThree"));
        d.dataGatesDoubleTwo = ReadGates(b.At("dataGatesDoubleTwo"));
        d.curveCountObstaclesInChunk = ReadCurve(b.At("curveCountObstaclesInChunk"));
        d.curveCountChunks = ReadCurve(b.At("curveCountChunks"));
        d.maxPlayerSolder = ReadCurve(b.At("maxPlayerSolder"));
        d.minPlayerSolder = ReadCurve(b.At("minPlayerSolder"));
        d.maxGenerateGate = ReadCurve(b.At("maxGenerateGate"));
        d.probabilityDoubleGate = ReadCurve(b.At("probabilityDoubleGate"));
        d.maxGenerateCrowd = ReadCurve(b.At("maxGenerateCrowd"));
        d.bossHP = ReadCurve(b.At("bossHP"));
        d.speedZ = ReadCurve(b.At("speedZ"));
        d.countGenerateShortChunk = ReadCurve(b.At("countGenerateShortChunk"));
        d.earnedToWinWithBoss = b.At("earnedToWinWithBoss").Int();
        d.earnedToWinWithoutBoss = b.At("earnedToWinWithoutBoss").Int();
        d.earnedDiamondToWinWithBoss = b.At("earnedDiamondToWinWithBoss").Int();
        d.earnedStair = b.At("earnedStair").Float();
        d.startCostUpgrade = b.At("startCostUpgrade").Int();
        d.coeffUpgradeCost = b.At("coeffUpgradeCost").Int();
        d.bossEachLevel = b.At("bossEachLevel").Int();
        d.changePalitraEachLevels = b.At("changePalitraEachLevels").Int();
        d.giftProgressDelta = b.At("giftProgressDelta").Float();
        // Zero passes; only a step that would move the gift progress backwards is refused.
        if (d.giftProgressDelta < 0) b.At("giftProgressDelta").Fail("a gift step cannot be negative");
        d.giftProgressStartDelta = b.At("giftProgressStartDelta").Float();
        if (d.giftProgressStartDelta < 0) b.At("giftProgressStartDelta").Fail("a gift step cannot be negative");
        d.minLevelShowPrisePanel = b.At("minLevelShowPrisePanel").Int();
        d.minLevelAlloweBadGate = b.At("minLevelAlloweBadGate").Int();
        // The single point where the result leaves the function, after each field has been
        // checked.
        out = std::move(d);
        return true;
    } catch (const Invalid& e) {
        error = e.what();
        return false;
    }
}

// Stops at the first failure, in the order balance, store pages, texts. The text file must be
// readable even when its terms are already loaded, since the read comes before that test.
bool Load(const std::filesystem::path& folder, std::string& error) {
    const auto balance = platform::ReadTextFile(folder / kBalanceFile);
    if (!balance) {
        error = fmt::format("{}: cannot be read from {}", kBalanceFile, folder.string());
        return false;
    }
    const auto pages = platform::ReadTextFile(folder / kStorePagesFile);
    if (!pages) {
        error = fmt::format("{}: cannot be read from {}", kStorePagesFile, folder.string());
        return false;
    }
    BalanceData data;
    if (!Parse(*balance, *pages, data, error)) return false;
    const auto table = platform::ReadTextFile(folder / kTermsFile);
    if (!table) {
        error = fmt::format("{}: cannot be read from {}", kTermsFile, folder.string());
        return false;
    }
    // The texts are the process's: a game started again in the same process finds them loaded.
    if (engine::Localization::Source().Terms().empty() && engine::Localization::Source().LoadTable(*table) < 0) {
        error = fmt::format("{}: the first line must be Key and then the language names", kTermsFile);
        return false;
    }
    // Picks from the system language only when none is set, so a choice already made stays.
    if (engine::Localization::CurrentLanguage().empty())
        engine::Localization::SelectInitialLanguage(platform::SystemLanguage());
    // Last on purpose: each way to fail lies above, so Balance keeps its old contents unless the
    // whole load succeeds.
    Current() = std::move(data);
    return true;
}

// Refers to the live object: after a new Load or SetBalance the same reference shows the new
// values, but pointers into its old lists no longer hold.
const BalanceData& Balance() { return Current(); }
void SetBalance(BalanceData data) { Current() = std::move(data); }

}  // namespace GameAssets
}  // namespace swarmline
