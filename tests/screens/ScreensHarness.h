#pragma once
// A bare engine with the shipped balance data and an in-memory preferences store, for the screens' tests.
#include <gtest/gtest.h>

#include <string>

#include "../foundation/Harness.h"
#include "engine/core/GameObject.h"
#include "foundation/config/GameAssets.h"
#include "foundation/config/GameConfig.h"
#include "platform/Files.h"

namespace screenstest {

using foundationtest::FakeClock;

class ScreensTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        std::string error;
        ASSERT_TRUE(swarmline::GameAssets::Load(platform::AssetFolder(), error)) << error;
        engine::GameObject::Create("Config").Add<swarmline::GameConfig>();
        errorsBefore = engine::Log::ErrorCount();
    }
};

}  // namespace screenstest
