/*
 * Checks the store's content without opening a screen: item ids and prices in the balance data,
 * the figure built for each skin, and the mesh sets handed to the crowd. The first two tests walk
 * the balance pages themselves, while the third asks the mesh provider by skin id and changes the
 * colour through the saves.
 */
#include <algorithm>
#include <set>
#include <tuple>

#include "../ScreensHarness.h"
#include "content/store/Skins.h"
#include "engine/render/Mesh.h"
#include "foundation/saves/Saves.h"
#include "foundation/store/StoreItems.h"

namespace screenstest {
namespace {

using ContentTest = ScreensTest;

TEST_F(ContentTest, TheStoreSellsEighteenSkinsOnTwoPagesAndTenColoursInPriceOrder) {
    const auto& data = swarmline::GameAssets::Balance();
    std::set<std::string> ids;
    int skins = 0;
    // Skins and colours go into one id set, so a colour named like a skin also counts as a
    // duplicate.
    for (const auto* pages : {&data.storePageSettings, &data.storePageSettingsColors})
        for (const auto& page : pages->StorePages())
            for (const auto& item : page._items) {
                EXPECT_TRUE(ids.insert(item->Id()).second) << "twice: " << item->Id();
                // Adds 1 for an item on the skin pages and 0 for a colour.
                skins += pages == &data.storePageSettings;
            }
    EXPECT_GE(skins, 18);
    EXPECT_GE(data.storePageSettings.StorePages().size(), 2u);
    EXPECT_TRUE(ids.count("Default") && ids.count("DefaultColor"));
    // No item's lock flags may land on a stored value of the game.
    std::set<std::string> keys;
#define SWARMLINE_TEST_KEY(kind, property, key, fallback) keys.insert(key);
    // The macro list expands once per stored value, so a newly added value is checked here without
    // touching this test.
    SWARMLINE_SAVES(SWARMLINE_TEST_KEY)
#undef SWARMLINE_TEST_KEY
    for (const std::string& id : ids) {
        EXPECT_FALSE(keys.count(id)) << id;
        EXPECT_FALSE(keys.count(id + "Locked")) << id;
    }
    const auto& colours = data.storePageSettingsColors.StorePages()[0]._items;
    ASSERT_EQ(colours.size(), 10u);
    // Strictly rising: two colours at the same price fail as well.
    for (size_t i = 1; i < colours.size(); ++i) EXPECT_LT(colours[i - 1]->Price(), colours[i]->Price());
}

TEST_F(ContentTest, EverySkinHasItsOwnOutlineWithinTheTriangleBudget) {
    // The idle pose's triangles, vertices and height (in millimetres) tell the shapes apart.
    std::set<std::tuple<int, int, int>> outlines;
    for (const auto& page : swarmline::GameAssets::Balance().storePageSettings.StorePages())
        for (const auto& item : page._items) {
            const auto* style = content::store::SkinStyle(item->Id());
            ASSERT_NE(style, nullptr) << item->Id();
            auto mesh = content::figures::BuildFigure(*style, {});
            EXPECT_LE(mesh.TriangleCount(), content::figures::kMaxTriangles) << item->Id();
            // Height is measured from y = 0 up. Cut to whole millimetres, 1.7349 becomes 1734, and
            // two skins clash only if triangles, vertices and height all agree.
            float top = 0;
            for (const auto& p : mesh.positions) top = std::max(top, p.y);
            EXPECT_TRUE(
                outlines.insert({mesh.TriangleCount(), mesh.VertexCount(), static_cast<int>(top * 1000)}).second)
                << item->Id();
        }
}

TEST_F(ContentTest, TheCrowdWearsTheSelectedSkinInTheSelectedColour) {
    auto provider = content::store::SkinMeshes();
    auto get = [&](const std::string& id) {
        std::shared_ptr<const swarmline::CharacterMeshes> got;
        // Kept apart from `got` because null is a valid answer, as the empty id below shows;
        // testing the pointer could not tell it from no answer yet.
        bool done = false;
        provider->GetMeshes(id, [&](std::shared_ptr<const swarmline::CharacterMeshes> m) {
            got = std::move(m);
            done = true;
        });
        for (int i = 0; i < 5 && !done; ++i) Frame();
        EXPECT_TRUE(done) << id;
        return got;
    };
    auto knight = get("Knight");
    ASSERT_NE(knight, nullptr);
    EXPECT_EQ(get("Knight"), knight);  // one set per skin and colour, shared by every figure
    swarmline::Saves::SelectedStoreItemColor().SetValue("Ruby");
    auto ruby = get("Knight");
    // Only the saved colour changed between the two calls, so the provider must take it into
    // account when it looks up a set it already has.
    ASSERT_NE(ruby, knight);
    const auto& torso = ruby->_meshesIdle.front()->Data().colors;
    EXPECT_TRUE(
        std::any_of(torso.begin(), torso.end(), [](engine::Color c) { return c == engine::Color::Hex(0xD7263D); }));
    EXPECT_EQ(get(""), nullptr);  // figures without a skin keep their own frames
    // Checked before the unknown id is asked for, so that the one error counted afterwards can
    // only come from that request.
    EXPECT_EQ(NewErrors(), 0);
    EXPECT_NE(get("NoSuchSkin"), nullptr);  // the default set, and an error line
    EXPECT_EQ(NewErrors(), 1);
}

}  // namespace
}  // namespace screenstest
