#pragma once
// A fresh store, data folder and wall clock for the meta game's tests; each test runs in its own process.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "../foundation/Harness.h"
#include "content/meta/LocationButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/kit/Kit.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "platform/Files.h"
#include "platform/WallClock.h"

namespace metatest {

using foundationtest::FakeClock;

class MetaTest : public foundationtest::FoundationTest {
protected:
    platform::SettableWallClock wall{1.8e9};
    std::filesystem::path folder;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "swarmline-meta-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        platform::SetDataFolder(folder);
        platform::SetWallClock(&wall);
        FoundationTest::SetUp();
    }
    void TearDown() override {
        FoundationTest::TearDown();
        platform::SetWallClock(nullptr);
        std::filesystem::remove_all(folder);
    }
};

/// A level scene of only the start panel and the town's button over it.
inline void BuildStartScreenWithTownButton() {
    engine::GameObject& screen = engine::ui::kit::MakeScreen("Screens");
    auto& start = engine::GameObject::Create("Start", &screen.transform());
    start.Add<engine::ui::RectTransform>().Stretch();
    start.Add<swarmline::Panel>()._panelID = swarmline::START;
    auto& ui = screen.transform().Parent()->gameObject().Add<swarmline::UI>();
    ui.initPanelId = swarmline::START;
    ui.canvasPanels = {engine::Ref<engine::GameObject>(start)};
    content::AttachLocationButton();
}

}  // namespace metatest
