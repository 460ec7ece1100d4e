#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "../Harness.h"
#include "engine/core/Assets.h"
#include "foundation/store/CharacterMeshes.h"

namespace foundationtest {
namespace {

using swarmline::CharacterMeshes;
using swarmline::CharacterMeshesInfo;
using swarmline::CharacterMeshesProvider;
using Set = std::shared_ptr<const CharacterMeshes>;

/// A provider over on-demand skins "A", "B", "C" (baked by counting loaders), the built-in "Home" and a
/// fallback set.
class CharacterMeshesTest : public FoundationTest {
protected:
    std::shared_ptr<CharacterMeshesProvider> provider = std::make_shared<CharacterMeshesProvider>();
    std::map<std::string, int> loads;
    Set home = std::make_shared<CharacterMeshes>(), fallback = std::make_shared<CharacterMeshes>();

    void SetUp() override {
        FoundationTest::SetUp();
        provider->_maxAllowedCachedSkins = 2;
        provider->_fallbackMeshes = fallback;
        provider->_allCharactersMeshes.push_back({"Home", false, "", home});
        for (std::string id : {"A", "B", "C", "Missing"}) {
            provider->_allCharactersMeshes.push_back({id, true, "skin/" + id, nullptr});
            if (id == "Missing") continue;  // an asset key nobody serves
            engine::Assets::Register("skin/" + id, [this, id] {
                ++loads[id];
                return std::static_pointer_cast<void>(std::make_shared<CharacterMeshes>());
            });
        }
    }

    /// Asks for a skin; the returned slot fills when the request completes.
    std::shared_ptr<std::optional<Set>> Ask(const std::string& id) {
        auto slot = std::make_shared<std::optional<Set>>();
        provider->GetMeshes(id, [slot](Set s) { *slot = std::move(s); });
        return slot;
    }
    Set Get(const std::string& id) {
        auto slot = Ask(id);
        for (int i = 0; i < 10 && !*slot; ++i) Frame();
        EXPECT_TRUE(slot->has_value()) << id;
        return slot->value_or(nullptr);
    }
};

TEST_F(CharacterMeshesTest, ACrowdAskingInOneFrameStartsOneLoadAndSharesTheSet) {
    std::vector<std::shared_ptr<std::optional<Set>>> asks;
    for (int i = 0; i < 50; ++i) asks.push_back(Ask("A"));
    EXPECT_FALSE(asks.front()->has_value());  // never inside the call
    Frames(2);
    EXPECT_EQ(loads["A"], 1);
    for (const auto& a : asks) {
        ASSERT_TRUE(a->has_value());
        EXPECT_NE(**a, nullptr);
        EXPECT_EQ(**a, **asks.front());
    }
    EXPECT_EQ(provider->CachedIds(), std::vector<std::string>{"A"});
}

TEST_F(CharacterMeshesTest, TheSkinCachedLongestIsReleasedFirstWhateverWasUsedSince) {
    const Set a = Get("A");
    Get("B");
    EXPECT_EQ(Get("A"), a);  // a hit does not move A to the back
    Get("C");
    EXPECT_EQ(provider->CachedIds(), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(engine::Assets::UnloadUnused(), 1);  // A was given back, B and C are held
    Get("A");
    EXPECT_EQ(loads["A"], 2);
    EXPECT_EQ(provider->CachedIds(), (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CharacterMeshesTest, BuiltInSkinsAnswerAtOnceAndUnknownOnesGetTheFallback) {
    for (auto [id, expected, errors] : {std::tuple{"Home", home, 0}, {"Nobody", fallback, 1}}) {
        const int before = NewErrors();
        auto slot = Ask(id);
        ASSERT_TRUE(slot->has_value()) << id;
        EXPECT_EQ(**slot, expected) << id;
        EXPECT_EQ(NewErrors() - before, errors) << id;
    }
    EXPECT_TRUE(provider->CachedIds().empty());
}

TEST_F(CharacterMeshesTest, ASkinAskedForWhileItIsReleasedWaitsAndIsLoadedAnew) {
    provider->_maxAllowedCachedSkins = 1;
    std::vector<std::string> order;
    for (std::string id : {"A", "B", "A"})  // B must release A, whose load still runs
        provider->GetMeshes(id, [&order, id](Set s) { order.push_back(s ? id : "none"); });
    Frames(6);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(provider->CachedIds(), std::vector<std::string>{"A"});
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CharacterMeshesTest, RequestsArrivingWhileAReleaseWaitsNeitherLoadTwiceNorOverfillTheCache) {
    provider->_maxAllowedCachedSkins = 1;
    auto a = Ask("A");
    // B must release A, whose load still runs; the second B and C come before that release is done.
    auto b1 = Ask("B"), b2 = Ask("B"), c = Ask("C");
    size_t most = 0;
    for (int i = 0; i < 10; ++i) {
        Frame();
        most = std::max(most, provider->CachedIds().size());
    }
    for (const auto& slot : {a, b1, b2, c}) {
        ASSERT_TRUE(slot->has_value());
        EXPECT_NE(**slot, nullptr);
    }
    EXPECT_EQ(**b1, **b2);
    EXPECT_EQ(loads["B"], 1);
    EXPECT_EQ(most, 1u);
    EXPECT_EQ(provider->CachedIds(), std::vector<std::string>{"B"});
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CharacterMeshesTest, AFailedLoadFallsBackAndLeavesNothingBehind) {
    EXPECT_EQ(Get("Missing"), fallback);
    EXPECT_GE(NewErrors(), 1);
    EXPECT_TRUE(provider->CachedIds().empty());
    EXPECT_NE(Get("A"), nullptr);  // the id's mark is gone: the provider goes on serving
    EXPECT_EQ(Get("Missing"), fallback);
}

}  // namespace
}  // namespace foundationtest
