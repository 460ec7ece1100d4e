/*
 * Supplies a fixture that loads the balance data, constructs the level templates and, on request,
 * builds a scene in which the real UI and game manager drive recording panels. Its levels announce
 * themselves when they start and raise a shared counter, so a test can tell how often a level was
 * built as well as which panel is on top. SetUp alone builds no scene: StartLevelScene has to run
 * before the helpers that go through the UI instance, and saves that should affect the start are
 * set before it.
 */
#pragma once
// A level scene for the game-flow and panel tests: a canvas with one recording panel per id, the
// balance configuration from the shipped assets and the game manager, built as the scene builder of
// build index 1.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Template.h"
#include "foundation/config/GameConfig.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "platform/Files.h"

namespace foundationtest {

/// Counts its shows and keeps the last payload's boolean.
class RecordingPanel : public swarmline::Panel, public swarmline::IDataConsumer {
public:
    int shows = 0;
    int datas = 0;
    bool lastBool = false;
    std::string lastText;
    engine::Routine Show() override {
        // Show is a plain function that hands on the base routine, so the count rises when it is
        // called, not when the routine is stepped.
        ++shows;
        return Panel::Show();
    }
    void SetData(const swarmline::IDataProvider& data) override {
        ++datas;
        // Both fields are overwritten on each call; a type missing from the payload reads as its
        // default, so no value lingers from an earlier show.
        lastBool = data.GetData<bool>();
        lastText = data.GetData<std::string>();
    }
};

/// A panel that is destroyed once hidden.
class PopupPanel : public RecordingPanel, public swarmline::IDestroyable {
public:
    void Destroy() override {}
};

/// Raises "LEVEL_DID_LOAD" once it starts, as a finished level does.
class TestLevel : public swarmline::BaseLevel {
protected:
    // The cast fixes the payload's type as BaseLevel*, the type listeners ask for, instead of
    // TestLevel*.
    void OnStart() override { swarmline::EventManager::EmitEvent("LEVEL_DID_LOAD", static_cast<BaseLevel*>(this)); }
};

inline int& LevelsBuilt() {
    static int n = 0;
    // The flag exists for its initialiser, which runs on the first call and so registers the reset
    // hook once.
    [[maybe_unused]] static const bool reset = engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { n = 0; });
    return n;
}

inline const engine::Template& TestLevelTemplate(const char* name) {
    static std::map<std::string, std::unique_ptr<engine::Template>> templates;
    // A repeated name finds the existing entry, and the unique_ptr keeps the template at one
    // address while the map grows.
    auto& t = templates[name];
    if (!t)
        t = std::make_unique<engine::Template>(name, [](engine::GameObject& root) {
            root.Add<TestLevel>();
            ++LevelsBuilt();
        });
    return *t;
}

inline const std::vector<int>& PanelIds() {
    static const std::vector<int> ids = {
        swarmline::START, swarmline::GAMEPLAY, swarmline::WIN,      swarmline::LOSE,        swarmline::LOSEBOSS,
        swarmline::PRISE, swarmline::RATEUS,   swarmline::WIN_BOSS, swarmline::BOOST_OFFER, swarmline::SETTINGS};
    return ids;
}

inline void BuildTestLevelScene() {
    using namespace swarmline;
    engine::GameObject::Create("Config").Add<GameConfig>();
    auto& canvas = engine::GameObject::Create("Canvas");
    auto& ui = canvas.Add<UI>();
    for (int id : PanelIds()) {
        auto& o = engine::GameObject::Create("Panel" + std::to_string(id), &canvas.transform());
        o.Add<RecordingPanel>()._panelID = id;
        // Panels start hidden, so one that is visible later was opened through the UI.
        o.SetActive(false);
        ui.canvasPanels.push_back(&o);
    }
    engine::GameObject::Create("Game").Add<GameManager>();
}

class FlowTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        std::string error;
        ASSERT_TRUE(swarmline::GameAssets::Load(platform::AssetFolder(), error)) << error;
        for (const char* name : {"LevelStair", "LevelBoss", "LevelCannon", "LevelStairImprovement"})
            TestLevelTemplate(name);
    }
    void StartLevelScene() {
        engine::SceneManager::Register(1, "Level", BuildTestLevelScene);
        engine::SceneManager::Load(1);
        Frames(2);
    }
    swarmline::UI& Ui() { return *swarmline::UI::Instance(); }
    RecordingPanel* Panel(int id) {
        // Finds the panel by its id, not by position; an id outside PanelIds gives null.
        for (const auto& o : Ui().canvasPanels)
            if (auto* p = o->GetComponent<RecordingPanel>(); p && p->_panelID == id) return p;
        return nullptr;
    }
    int Current() { return Ui().CurrentPanelId(); }
};

}  // namespace foundationtest
