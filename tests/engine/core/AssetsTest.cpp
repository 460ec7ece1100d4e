// Assets by key: loads complete in a later frame, are shared while held, and go only when unused.
#include "engine/core/Assets.h"

#include "Harness.h"

namespace enginetest {
namespace {

using engine::Assets::Load;

// Assets keeps its state in statics, so the fixture resets it on both sides of a test and no key
// or handle carries over.
class AssetsTest : public CoreTest {
protected:
    int loads = 0;
    void SetUp() override {
        CoreTest::SetUp();
        engine::Assets::Reset();
        // The loader captures the fixture and bumps loads on each run, which is how a test tells a
        // shared load from a repeated one.
        engine::Assets::Register("mesh", [this] {
            ++loads;
            return std::make_shared<int>(42);
        });
    }
    void TearDown() override {
        engine::Assets::Reset();
        CoreTest::TearDown();
    }
};

TEST_F(AssetsTest, ALoadCompletesInALaterFrameAndIsSharedWhileRunning) {
    auto a = Load("mesh");
    auto b = Load("mesh");
    bool called = false;
    a.OnCompleted(engine::Callback<>::Free(&called, [&] { called = true; }));
    EXPECT_FALSE(a.IsDone());
    EXPECT_FALSE(called);
    Frame();
    ASSERT_TRUE(a.IsDone());
    EXPECT_TRUE(b.IsDone());
    EXPECT_TRUE(called);
    EXPECT_EQ(*a.Result<int>(), 42);
    // This compares pointers, not values: both handles must give the same object, which goes with
    // the single load counted below.
    EXPECT_EQ(a.Result<int>(), b.Result<int>());
    EXPECT_EQ(loads, 1);
}

TEST_F(AssetsTest, AnUnknownKeyFailsWithAnErrorLine) {
    auto r = Load("nothing");
    Frame();
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.Result<int>(), nullptr);
    EXPECT_EQ(NewErrors(), 1);
}

TEST_F(AssetsTest, OnlyAssetsThatNobodyHoldsAreUnloaded) {
    auto a = Load("mesh");
    auto b = Load("mesh");
    Frame();
    // This shared_ptr is an owner of its own, so the int outlives the unload of its asset.
    std::shared_ptr<int> shown = a.Result<int>();
    engine::Assets::Release(a);
    // Each Load needs its own Release: after one of two the count of unloaded assets is 0, after
    // the second it is 1.
    EXPECT_EQ(engine::Assets::UnloadUnused(), 0) << "b still holds it";
    engine::Assets::Release(b);
    EXPECT_EQ(engine::Assets::UnloadUnused(), 1);
    EXPECT_EQ(*shown, 42) << "what a figure still shows lives on";
    auto again = Load("mesh");
    Frame();
    // The unload dropped the cached asset, so the same key runs the loader again, although the old
    // value is still alive in shown.
    EXPECT_EQ(loads, 2);
}

}  // namespace
}  // namespace enginetest
