// Which component classes the running game holds: every scene is built as the game builds it, and the
// classes of the components on its objects (inactive ones too, and the panels its panel manager makes on
// demand) are set against the list of every component class of the game.
#include <cxxabi.h>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>

#include "ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/localization/Localization.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/flow/LevelBases.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "pilot/Commands.h"
#include "pilot/Driver.h"
#include "pilot/Play.h"
#include "pilot/Town.h"
#include "run/level/LevelGenerator.h"
#include "shipattack/controller/ManagerShipAttack.h"

namespace {

// Component classes that no scene holds yet. Each line is one class; delete its line in the change that
// places it. The test fails for a class listed here that a scene holds, and for one not listed that none
// holds, so the list only ever shrinks. A class the game keeps out of play on purpose stays, with its
// reason in docs/architecture.md.
// clang-format off
const std::set<std::string> kNotYetPlaced = {
    "content::hazards::(anonymous namespace)::Relay",
    "swarmline::AutoInitLocalizationComponent",
    "swarmline::CameraCopy",
    "swarmline::CoinCracked",
    "swarmline::GetMeshesFromFBX",
    "swarmline::RateUsComponent",
    "swarmline::StoreItemComponent",
    "swarmline::Test_01",
    "velkora::AndroidCallbackDispatcher",
    "velkora::ContentSection",
    "velkora::DebugButton",
    "velkora::DebugCoreView",
    "velkora::DebugDropdown",
    "velkora::DebugEntry",
    "velkora::DebugInfo",
    "velkora::DebugInputField",
    "velkora::DebugObjectWithStateUpdate",
    "velkora::DebugSlider",
    "velkora::DebugStatus",
    "velkora::DebugTabPanel",
    "velkora::DebugToggle",
    "velkora::DebugWidget",
    "velkora::Draggable",
    "velkora::FpsCounter",
    "velkora::NativeWebPresenter",
    "velkora::PurchaseConnectorListener",
    "velkora::SliderBasedObject",
    "velkora::TabContent",
    "velkora::TabView",
};
// clang-format on

/// Levels from the first on that the test plays.
constexpr int kLevelsPlayed = 16;
/// The game's scenes are the first build indices: boot, level, town, attack.
constexpr int kGameScenes = 4;

/// The class of a component as its type information names it, template arguments left out.
std::string ClassOf(const engine::Component& component) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status);
    const std::string full = status == 0 && demangled ? demangled : typeid(component).name();
    std::free(demangled);
    std::string name;
    int depth = 0;
    for (char c : full) {
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0)
            name += c;
    }
    return name;
}

/// The classes seen so far, with the first place each was seen in. While it watches, it looks at the
/// scenes after every frame, so that what a scene makes for a moment (an effect, a popup) is seen too.
class Census {
public:
    ~Census() { Stop(); }
    void Watch(std::function<std::string()> place) {
        _where = std::move(place);
        _system = engine::Engine::AddSystem(engine::Phase::Presentation, -1000, [this](float) {
            if (std::string where = _where(); !where.empty()) TakeAll(where);
        });
    }
    void Stop() {
        if (_system) engine::Engine::RemoveSystem(*_system);
        _system.reset();
    }
    void Take(const engine::GameObject& root, const std::string& where) {
        root.Visit([&](const engine::GameObject& o) {
            for (const auto& c : o.Components()) {
                const std::type_info& type = typeid(*c);
                if (!_types.insert(&type).second) continue;
                _seen.emplace(ClassOf(*c), where);
                // The panels the scene's panel manager makes on demand belong to the scene too.
                if (auto* ui = dynamic_cast<const swarmline::UI*>(c.get()))
                    for (const engine::Template* panel : ui->templatePanels)
                        if (panel && _templates.insert(panel).second) Take(panel->Prototype(), where + ", a panel");
                // So do the pieces its level generator draws from: any of them may come up in a later
                // level, whichever the levels played here happened to draw.
                if (auto* generator = dynamic_cast<const swarmline::LevelGenerator*>(c.get())) {
                    std::vector<const engine::Template*> pieces = generator->_obstacles;
                    pieces.insert(pieces.end(), generator->_prefTileEnemy.begin(), generator->_prefTileEnemy.end());
                    for (const auto* config : {&generator->_configOld, &generator->_configContainer})
                        for (const swarmline::ObstaclesList& list : config->_obstacles)
                            pieces.insert(pieces.end(), list.obstacles.begin(), list.obstacles.end());
                    for (const engine::Template* piece : pieces)
                        if (piece && _templates.insert(piece).second)
                            Take(piece->Prototype(), where + ", a piece of its pools");
                }
            }
            return true;
        });
    }
    /// The active scene and the kept objects.
    void TakeAll(const std::string& where) {
        for (const engine::Scene* scene : {&engine::SceneManager::Active(), &engine::SceneManager::Persistent()})
            for (const auto& root : scene->Roots()) Take(*root, where);
    }
    const std::map<std::string, std::string>& Seen() const { return _seen; }

private:
    std::map<std::string, std::string> _seen;
    std::set<const std::type_info*> _types;
    std::set<const engine::Template*> _templates;
    std::function<std::string()> _where;
    std::optional<int> _system;
};

/// Every listed class the scenes hold, itself or through a class derived from it.
std::set<std::string> Placed(const std::map<std::string, std::string>& seen) {
    std::map<std::string, std::vector<std::string>> bases;
    for (const placement::ComponentClass& c : placement::ComponentClasses()) {
        auto& list = bases[std::string(c.name)];
        for (size_t at = 0; at < c.bases.size();) {
            size_t end = std::min(c.bases.find(',', at), c.bases.size());
            list.emplace_back(c.bases.substr(at, end - at));
            at = end + 1;
        }
    }
    std::set<std::string> placed;
    std::vector<std::string> open;
    for (const auto& [name, where] : seen)
        if (bases.count(name)) open.push_back(name);
    while (!open.empty()) {
        std::string name = open.back();
        open.pop_back();
        if (!placed.insert(name).second) continue;
        for (const std::string& base : bases[name]) open.push_back(base);
    }
    return placed;
}

class Placement : public ::testing::Test {
protected:
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("swarmline-placement-" + std::to_string(::getpid()));
    std::unique_ptr<pilot::Driver> driver;

    void SetUp() override {
        std::filesystem::remove_all(folder);
        std::string error;
        driver = pilot::Driver::Start({.dataDir = folder, .seed = 1}, error);
        ASSERT_TRUE(driver) << error;
    }
    void TearDown() override {
        driver.reset();
        std::filesystem::remove_all(folder);
    }
};

TEST(ComponentList, HoldsTheGamesComponentClassesAndNoneOfTheEngine) {
    std::map<std::string, placement::ComponentClass> byName;
    for (const placement::ComponentClass& c : placement::ComponentClasses()) {
        EXPECT_TRUE(byName.emplace(std::string(c.name), c).second) << c.name << " is listed twice";
        EXPECT_FALSE(c.file.starts_with("engine/")) << c.name;
    }
    // Directly, through a base of the game's own and through one of the engine's; two classes of one type
    // name in different namespaces; a class of an anonymous namespace.
    for (const char* name : {"swarmline::Crowd", "swarmline::ParticleSystemGoal_FX",
                             "swarmline::CompleteProjectCoverTemplate::ParticleSystemGoal_FX", "swarmline::Hammer",
                             "swarmline::shipattack::Hammer", "content::(anonymous namespace)::Fade"})
        EXPECT_TRUE(byName.count(name)) << name;
    EXPECT_EQ(byName.at("swarmline::ParticleSystemGoal_FX").bases, "swarmline::GoalParticles");
    EXPECT_EQ(byName.at("swarmline::CompleteProjectCoverTemplate::ParticleSystemGoal_FX").typeName,
              "CompleteProjectCoverTemplate.ParticleSystemGoal_FX");
    EXPECT_FALSE(byName.count("engine::Component"));
    EXPECT_FALSE(byName.count("swarmline::sound::SoundConfig"));  // a plain class, no component
}

TEST_F(Placement, EveryComponentClassIsHeldBySomeSceneOrListedAsNotYetPlaced) {
    using swarmline::Saves;
    using swarmline::TypeLevel;
    Census census;
    // Only the game's own scenes count: the pilot's tour shows single pieces in a scene of its own.
    std::string step = "boot";
    census.Watch([&] {
        const int scene = engine::SceneManager::Active().BuildIndex();
        return scene >= 0 && scene < kGameScenes ? fmt::format("{} ({})", step, engine::SceneManager::Active().Name())
                                                 : std::string();
    });
    census.TakeAll(step);
    driver->Seconds(1.0);
    driver->TapButton(engine::Localization::Translate("PRIVACY_ACCEPT"));
    driver->Seconds(1.0);
    ASSERT_EQ(engine::SceneManager::Active().BuildIndex(), 1);

    // The game picks a level's kind from the levels completed: each level of a stretch that brings every
    // kind and the hazards is loaded as a returning player's next level would be, and played by touches
    // with what its fights, finale and outcome bring.
    std::set<TypeLevel> kinds;
    for (int completed = 0; completed < kLevelsPlayed; ++completed) {
        step = fmt::format("level {}", completed + 1);
        Saves::LevelCompleteSum().SetValue(completed);
        Saves::ABTestStairsChest().SetValue(completed % 2);
        swarmline::EventManager::EmitEvent("TAP_TO_RESTART");
        driver->Seconds(1.0);
        const swarmline::BaseLevel* level = swarmline::GameManager::LevelActive();
        ASSERT_TRUE(level) << step;
        kinds.insert(level->GetTypeLevel());
        pilot::RunPlay(*driver, {.levels = 1, .attempts = 1}, 1, [](const pilot::Attempt&) {});
    }
    EXPECT_EQ(kinds, (std::set<TypeLevel>{TypeLevel::STAIR, TypeLevel::STAIR_IMPROVEMENT, TypeLevel::BOSS,
                                          TypeLevel::CANNON}));
    // Every screen once, the town and the world map among them, and an attack played to its end.
    step = "the tour";
    pilot::RunTour(*driver);
    // An attack lays one of its obstacle layouts out at random: the test asks for each in turn, then
    // plays the last attack.
    int layout = 0, layouts = 0;
    engine::SceneManager::Loaded().Add(engine::Callback<int>::Free(&layout, [&](int scene) {
        for (const auto& root : engine::SceneManager::Active().Roots())
            if (scene == 3)
                if (auto* field = root->GetComponentInChildren<swarmline::shipattack::GenerateRandomObstacle>(true)) {
                    layouts = static_cast<int>(field->_prefObstacle.size());
                    field->forcedIndex = layout;
                }
    }));
    do {
        step = fmt::format("attack with obstacle layout {}", layout);
        engine::SceneManager::Load(3);
        driver->Seconds(1.5);
    } while (++layout < layouts);
    engine::SceneManager::Loaded().Remove(engine::Callback<int>::Free(&layout, [](int) {}));
    pilot::PlayAttack(*driver);
    census.Stop();
    EXPECT_EQ(driver->Errors(), 0);

    const std::set<std::string> placed = Placed(census.Seen());
    std::set<std::string> listed;
    std::string unplaced, nowPlaced, unknown;
    for (const placement::ComponentClass& c : placement::ComponentClasses()) {
        const std::string name(c.name);
        listed.insert(name);
        const bool held = placed.count(name) > 0, excused = kNotYetPlaced.count(name) > 0;
        if (!held && !excused) unplaced += "\n    " + name + "  (" + std::string(c.file) + ")";
        if (held && excused) {
            const auto seen = census.Seen().find(name);
            nowPlaced += "\n    " + name + (seen != census.Seen().end() ? "  (" + seen->second + ")" : "");
        }
    }
    for (const std::string& name : kNotYetPlaced)
        if (!listed.count(name)) unknown += "\n    " + name;
    EXPECT_EQ(unplaced, "") << "classes that no scene holds:";
    EXPECT_EQ(nowPlaced, "") << "classes a scene now holds; delete their lines from kNotYetPlaced:";
    EXPECT_EQ(unknown, "") << "kNotYetPlaced names classes that do not exist:";
}

}  // namespace
