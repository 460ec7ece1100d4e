/*
 * Checks how a colour theme is chosen from the number of completed levels, how its look reaches
 * renderers, text and sky, and how palette files are read. The first test calls the selection
 * arithmetic directly. The fixture tests build a manager over three small themes and drive it
 * through the saved level count, the tap event and a frame step. The last tests parse the shipped
 * palettes, then edited copies in which one field is broken.
 */
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

#include "../Harness.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/palitra/PalitraAsset.h"
#include "foundation/palitra/PalitraManager.h"
#include "foundation/saves/Saves.h"
#include "platform/Files.h"

using namespace swarmline;
using namespace swarmline::palitra;
using foundationtest::FoundationTest;

// The index is the quotient of levels and period wrapped into the list, and the step is the
// position within the period: 14 levels with period 5 and 3 themes give 14 / 5 = 2 and step 4,
// while 15 wraps back to index 0. A negative quotient wraps upwards, so 7 over -3 truncates to -2
// and lands on 2 in a list of four. A period or count of zero must yield 0 and 0 instead of
// dividing.
TEST(PalitraSelection, ThemesCycleByPeriodAndNeverLeaveTheList) {
    struct Case {
        int levels, n, count, index, step;
    };
    const Case cases[] = {
        {0, 5, 3, 0, 0},
        {4, 5, 3, 0, 4},
        {5, 5, 3, 1, 0},
        {9, 5, 3, 1, 4},
        {10, 5, 3, 2, 0},
        {14, 5, 3, 2, 4},
        {15, 5, 3, 0, 0},
        {19, 5, 3, 0, 4},
        {0, 0, 3, 0, 0},
        {123, 0, 3, 0, 0},
        {1, -1, 3, 2, -1},
        {2, -1, 3, 1, -1},
        {7, -3, 4, 2, 0},
        {7, 5, 1, 0, 2},
        {7, 5, 0, 0, 0},
        {-3, 5, 3, 0, 2},
        // Far ends: computed in single precision, so only the bounds are certain (index -1: any).
        {INT_MAX, -1, 4, -1, -1},
        {INT_MIN, -1, 4, -1, -1},
        {INT_MAX, 1, 3, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "L " << c.levels << ", n " << c.n << ", c " << c.count);
        const PalitraSelection s = PalitraManager::Select(c.levels, c.n, c.count);
        // The step is still compared when the index is left open, so the far-end rows keep one
        // exact expectation.
        if (c.index >= 0) { EXPECT_EQ(s.index, c.index); }
        EXPECT_EQ(s.step, c.step);
        // An empty list has no valid index, so the bounds apply from one theme upwards.
        if (c.count > 0) {
            EXPECT_GE(s.index, 0);
            EXPECT_LT(s.index, c.count);
        }
    }
    // Wherever single precision rounds, the index stays within the list.
    for (int l = INT_MAX - 300; l < INT_MAX - 200; ++l)
        for (int c : {3, 7}) EXPECT_LT(PalitraManager::Select(l, 1, c).index, c);
}

namespace {

// One name and one road colour feed several fields, so a test can tell from the material, text
// colour, sky or sprite which theme was applied.
std::shared_ptr<PalitraAsset> Theme(const char* name, engine::Color road, engine::Color sky) {
    auto p = std::make_shared<PalitraAsset>();
    p->name = name;
    p->_palitras.push_back({"road", {engine::render::Material::Create(engine::render::MaterialKind::Lit, road)}});
    p->_palitrasColor.push_back({"text_main", road});
    p->_skyBox = {sky, sky, sky, sky};
    p->levelSprite.name = name;
    return p;
}

}  // namespace

class PalitraTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        engine::SceneManager::Register(0, "A", [] {});
        engine::SceneManager::Load(0);
        Frame();
    }
    PalitraManager& NewManager(int period) {
        auto& object = engine::GameObject::Create("Palitra");
        // The object stays inactive until themes and period are both set, so the manager becomes
        // active with complete data.
        object.SetActive(false);
        auto& m = object.Add<PalitraManager>();
        m._palitras = {Theme("a", {1, 0, 0, 1}, {0.1f, 0.1f, 0.1f, 1}), Theme("b", {0, 1, 0, 1}, {0.2f, 0.2f, 0.2f, 1}),
                       Theme("c", {0, 0, 1, 1}, {0.3f, 0.3f, 0.3f, 1})};
        m._changePalitraEachLevels = period;
        object.SetActive(true);
        return m;
    }
};

TEST_F(PalitraTest, TheThemeFollowsCompletedLevelsAndChangesOnTheNextTap) {
    // Stored before the manager exists, so the first theme it applies already depends on it: 7 / 5
    // is index 1, theme "b", with 2 levels done in the period.
    Saves::LevelCompleteSum().SetValue(7);
    PalitraManager& m = NewManager(5);
    EXPECT_EQ(PalitraManager::SelectIndexPalitra(), 1);
    EXPECT_EQ(PalitraManager::StepBeforeChangePalitra(), 2);
    EXPECT_EQ(m.Current()->name, "b");
    EXPECT_EQ(engine::render::RenderSettings::Current().skyTop, (engine::Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(m.GetCurrentSprite().name, "b");
    EXPECT_EQ(m.GetNextSprite().name, "c");

    // 14 / 5 is index 2, the last theme. The event follows the save because the new count has to
    // be in place when the theme is chosen again.
    Saves::LevelCompleteSum().SetValue(14);
    EventManager::EmitEvent("TAP_TO_NEXT");
    EXPECT_EQ(m.Current()->name, "c");
    EXPECT_EQ(m.GetNextSprite().name, "a");  // the last theme wraps to the first
}

TEST_F(PalitraTest, ObjectsTakeTheirLookByKeyFromOneCachedLookup) {
    PalitraManager& m = NewManager(5);
    auto mesh = std::shared_ptr<engine::render::Mesh>();
    std::vector<engine::render::MeshRenderer*> renderers;
    for (const char* n : {"r1", "r2"}) {
        auto& o = engine::GameObject::Create(n);
        renderers.push_back(&o.Add<engine::render::MeshRenderer>());
        // The key is set after the component is added, which works because the look is taken
        // during the frame run further down.
        o.Add<Coloring>()._key = "road";
    }
    auto& label = engine::GameObject::Create("Label");
    auto& text = label.Add<engine::ui::Text>();
    auto& known = label.Add<ColoringTMPColorFont>();
    known._key = "text_main";
    known._tmp = &text;
    auto& other = engine::GameObject::Create("Other");
    auto& otherText = other.Add<engine::ui::Text>();
    // Black to begin with, so that finding white afterwards proves the component wrote the
    // fallback.
    otherText.color = {0, 0, 0, 1};
    auto& missing = other.Add<ColoringTMPColorFont>();
    missing._key = "no_such_key";
    missing._tmp = &otherText;
    Frame();  // start
    // Without this stop, two renderers that both lack a material would compare equal in the next
    // check. The comparisons are of pointers: both objects share the theme's own material, not
    // equal copies.
    ASSERT_NE(renderers[0]->material, nullptr);
    EXPECT_EQ(renderers[0]->material, renderers[1]->material);
    EXPECT_EQ(renderers[0]->material, m.Current()->GetMaterial("road")->front());
    EXPECT_EQ(text.color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(otherText.color, (engine::Color{1, 1, 1, 1}));  // white when the theme lacks the colour
    EXPECT_EQ(m.AddColoring(std::string("no_such_template")), nullptr);
    // An unknown colour key and an unknown template are both ordinary outcomes and must not log an
    // error.
    EXPECT_EQ(NewErrors(), 0);
}

TEST(PalitraFiles, TheShippedThemesLoadAndEachOffersEveryKey) {
    const auto& themes = ShippedPalettes();
    ASSERT_EQ(themes.size(), 4u);
    std::vector<std::string> names;
    for (const auto& t : themes) names.push_back(t->name);
    // Order matters as well as content, since a theme is selected by its position in the list.
    EXPECT_EQ(names, (std::vector<std::string>{"canyon", "twilight_peaks", "lagoon", "ice_floes"}));
    // The prefix keeps the five tables apart, so a key moved from materials to colours changes the
    // set even though its text is the same.
    auto keys = [](const PalitraAsset& p) {
        std::set<std::string> k;
        for (const auto& e : p._palitras) k.insert("m:" + e._key);
        for (const auto& e : p._palitrasColor) k.insert("c:" + e._key);
        for (const auto& e : p._palitrasSprite) k.insert("s:" + e._key);
        for (const auto& e : p._envirovments) k.insert("e:" + e._key);
        for (const auto& e : p._palitrasTMP) k.insert("t:" + e._key);
        return k;
    };
    for (const auto& t : themes) {
        SCOPED_TRACE(t->name);
        EXPECT_EQ(keys(*t), keys(*themes.front()));
        EXPECT_NE(t->GetMaterial("road"), nullptr);
    }
    // Each theme has a sky of its own.
    std::set<std::tuple<float, float, float>> skies;
    // Equal top colours collapse into one set entry, so a repeated sky makes the set smaller than
    // the theme list.
    for (const auto& t : themes) skies.insert({t->_skyBox.top.r, t->_skyBox.top.g, t->_skyBox.top.b});
    EXPECT_EQ(skies.size(), themes.size());
}

TEST(PalitraFiles, ABrokenPaletteNamesItsFileAndField) {
    const std::string good = *platform::ReadTextFile(platform::AssetFolder() / "palettes" / "canyon.json");
    // The unedited text has to parse first; only then can a later failure be put down to the edit.
    EXPECT_NO_THROW(ParsePalette(good, "canyon.json"));
    struct Case {
        std::string text;
        const char* field;
    };
    // Edits the first occurrence in a copy. If the searched text is absent, find returns npos and
    // replace throws out_of_range, so a case cannot quietly run on unedited text.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const Case cases[] = {
        {"{", "(file)"},
        {"[]", "(file)"},
        {replaced("\"shadow\"", "\"shade\""), "shadow: missing"},
        {replaced("\"#8f9cb8\"", "\"#8f9cb\""), "materials.road[0].color"},
        {replaced("\"#8f9cb8\"", "\"#8f9czz\""), "materials.road[0].color"},
        {replaced("\"kind\": \"lit\"", "\"kind\": \"shiny\""), "materials.road[0].kind"},
        {replaced("\"outlineWidth\": 6", "\"outlineWidth\": -6"), "text.level_text.outlineWidth"},
        {replaced("\"top\": \"#4aa8f0\"", "\"top\": 3"), "sky.top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A parse that returns normally is the failure. The message must hold both the file name
        // passed by the caller and the path of the field, down to the array index.
        try {
            ParsePalette(c.text, "palettes/canyon.json");
            ADD_FAILURE() << "accepted";
        } catch (const PaletteError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("palettes/canyon.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        }
    }
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("palettes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // loader reads it.
    std::ofstream(dir / "palettes.json") << R"({"themes":["../canyon"]})";
    EXPECT_THROW(LoadPalettes(dir), PaletteError);
    std::ofstream(dir / "palettes.json") << R"({"themes":["absent"]})";
    EXPECT_THROW(LoadPalettes(dir), PaletteError);
    std::filesystem::remove_all(dir);
}
