/*
 * Plays the store and start panels as a player would, by opening them, tapping captions, dragging
 * pages and letting frames run, then checks saves, widgets and sounds. Coins and locks live in the
 * saves, which the tests write both before a panel opens and while it is up, since the screens
 * must follow either way. RunFor() separates action from check because the purchase sweep, the
 * page snap and the badge need time to settle. Two tests leave the panels aside and look at the
 * portrait sprites and their textures.
 */
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StoreHarness.h"
#include "content/store/Skins.h"
#include "engine/animation/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "foundation/sound/SoundRecipes.h"
#include "foundation/sound/SoundSystem.h"
#include "platform/WallClock.h"
#include "screens/layout/LayoutHelpers.h"
#include "screens/store/Badges.h"
#include "screens/store/StoreButtons.h"
#include "screens/store/StoreController.h"
#include "screens/store/StorePreview.h"
#include "screens/store/StoreScrollSnap.h"

namespace screenstest {
namespace {

using swarmline::Saves;

TEST_F(StoreTest, ShowingTheStoreAgainBuildsEveryItemOnceFromTheStoredState) {
    MakeUi({"PanelStore", "PanelStart"});
    for (int showing = 0; showing < 2; ++showing) {
        ui->Open(swarmline::STORE);
        RunFor(0.1);
        // A second build on top of the first would give 36. The number is exact, whereas the
        // content test sets only a lower bound, so adding a skin to the pages means changing it
        // here.
        EXPECT_EQ(All<swarmline::StoreItemPlayerComponent>().size(), 18u);
        ui->Open(swarmline::START);
        RunFor(0.1);
    }
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(StoreTest, OnlyAnUnlockedCellTakesTheSelectionAndAnUnknownIdIsLogged) {
    Saves::SelectedStoreItem().SetValue("Default");
    MakeUi({"PanelStore"});
    ui->Open(swarmline::STORE);
    RunFor(0.1);
    auto& store = One<swarmline::StoreController>();
    std::vector<swarmline::IStoreItem*> cells = store.StoreItems();
    ASSERT_GE(cells.size(), 2u);
    swarmline::IStoreItem* locked = nullptr;
    // Ends with the last locked cell; which one it is does not matter.
    for (auto* c : cells)
        if (c->IsLocked()) locked = c;
    ASSERT_TRUE(locked);
    store.SelectItem(locked->Settings()->Id());
    EXPECT_EQ(Saves::SelectedStoreItem().Value(), "Default");

    // The lock is lifted in the saves alone, with the panel still open, so SelectItem() has to go
    // by the current state and not by what the cell showed when built.
    Saves::StoreItem(*locked->Settings()).SetIsLocked(false);
    store.SelectItem(locked->Settings()->Id());
    EXPECT_EQ(Saves::SelectedStoreItem().Value(), locked->Settings()->Id());
    int selected = 0;
    // Summing the flags catches both faults at once: 0 means that the new cell was not marked, 2
    // that the old one kept its mark.
    for (auto* c : store.StoreItems()) selected += c->IsSelected();
    EXPECT_EQ(selected, 1);

    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    store.SelectItem("no such skin");
    // The sink writes into the local vector, so it is taken out as soon as the call under test is
    // over.
    engine::Log::SetSink({});
    EXPECT_EQ(errors, std::vector<std::string>{"Selected hole is empty"});
    EXPECT_EQ(Saves::SelectedStoreItem().Value(), locked->Settings()->Id());
    errorsBefore = engine::Log::ErrorCount();  // that error was the point
}

TEST_F(StoreTest, PortraitsThatNoScreenShowsAreLetGoBeyondAFew) {
    using content::store::StoreSprite;
    // Holding this sprite plays the part of a screen that shows it. The others are kept as weak
    // pointers only, so the cache alone decides whether their textures live.
    const engine::ui::Sprite shown = StoreSprite("gift_knight");
    std::weak_ptr<engine::ui::Texture> oldest = StoreSprite("gift_viking").texture;
    std::vector<std::weak_ptr<engine::ui::Texture>> spares;
    // Asked for after gift_viking, so that it becomes the oldest portrait nobody holds. A larger
    // allowance of spares in the cache would need more names here.
    for (const char* skin : {"ninja", "pirate", "chef", "cowboy", "bunny", "astronaut", "wizard", "robot", "dino",
                             "cat", "fox", "explorer"})
        spares.push_back(StoreSprite(std::string("gift_") + skin + "_outline").texture);
    ASSERT_TRUE(shown.texture);
    EXPECT_EQ(StoreSprite("gift_knight").texture, shown.texture) << "a portrait on screen is kept";
    EXPECT_TRUE(oldest.expired()) << "the gift of a past level is not kept for ever";
    EXPECT_FALSE(spares.back().expired()) << "the latest few are kept for a screen that comes back";
    // The same texture must come back, not a newly painted copy.
    EXPECT_EQ(StoreSprite("gift_explorer_outline").texture, spares.back().lock());
}

TEST_F(StoreTest, ThePreviewFigureIdlesInTheSelectedSkinAndFlashesWhenASkinIsUnlocked) {
    swarmline::StoreSpriteLookup() = [](const std::string& name) { return content::store::StoreSprite(name); };
    Saves::SelectedStoreItem().SetValue("Default");  // as the game flow leaves it
    // Exactly the price of Knight, the cheapest locked skin, so the unlock below can have only one
    // outcome.
    Saves::SoftCurrency().SetValue(300);
    MakeUi({"PanelStore"});
    ui->Open(swarmline::STORE);
    RunFor(0.1);
    auto& character = One<swarmline::ShopCharacter>();
    auto& preview = One<swarmline::StorePreviewPortrait>();
    ASSERT_TRUE(character.anim && preview._image && preview._flash);
    const engine::AnimatorStateInfo idle = character.anim->GetCurrentStateInfo();
    // Any of the three idle states will do; the test does not pin which one is playing.
    EXPECT_TRUE(idle.IsName("0") || idle.IsName("1") || idle.IsName("2")) << idle.name;
    EXPECT_EQ(preview._image->sprite.name, "skin_default");
    EXPECT_FLOAT_EQ(preview._flash->color.a, 0) << "no flash before an unlock";

    ASSERT_TRUE(Tap("Unlock random"));
    // The flash rises and fades within the loop, so its peak is gathered frame by frame; a look at
    // the end alone would find 0 whether or not it flashed. The 300 frames have to cover the sweep
    // before the unlock as well.
    float brightest = 0;
    for (int frame = 0; frame < 300; ++frame) {
        Frame();
        brightest = std::max(brightest, preview._flash->color.a);
    }
    EXPECT_FALSE(Locked("Knight"));
    EXPECT_EQ(preview._image->sprite.name, "skin_knight");
    EXPECT_EQ(preview._flash->sprite.name, "skin_knight_flash");
    EXPECT_GT(brightest, 0.5f) << "the unlock flashes the figure";
    EXPECT_FLOAT_EQ(preview._flash->color.a, 0) << "and the flash fades out";
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(StoreTest, APictureIsPaintedFromAPreviewFigureDressedInAMaterialSkinThatIsThenDisposedOf) {
    // The probe object serves only to reach the scene whose roots are counted.
    engine::Scene* scene = engine::GameObject::Create("Probe").GetScene();
    ASSERT_TRUE(scene);
    auto figures = [scene] {
        int n = 0;
        // A destroyed root can still be listed, so it is left out of the count.
        for (const auto& root : scene->Roots())
            if (!root->IsDestroyed() && root->GetComponent<swarmline::StoreViewCharacterComponent>()) ++n;
        return n;
    };
    swarmline::MaterialStoreItemSettings ruby;
    ruby._previewMaterial =
        engine::render::Material::Create(engine::render::MaterialKind::Lit, engine::Color{1, 0, 0, 1});
    const auto& style = *content::store::SkinStyle("Default");
    const engine::ui::Sprite plain = content::store::FigurePortrait(style, content::store::Ink::Colour, "plain");
    const engine::ui::Sprite dressed =
        content::store::FigurePortrait(style, content::store::Ink::Colour, "dressed", &ruby);
    EXPECT_EQ(figures(), 0) << "each figure is disposed of once painted";
    // The red material takes the green and blue out of the figure; its ink outline keeps a little.
    auto sums = [](const engine::ui::Sprite& s) {
        std::array<double, 3> out{};
        const auto& px = s.texture->Pixels();
        // Pixels are four bytes each, with alpha last. Colours are weighted by alpha so that
        // transparent ones add nothing: a red of 200 at alpha 51 counts as 200 * 0.2 = 40.
        for (size_t i = 0; i + 3 < px.size(); i += 4)
            for (int c = 0; c < 3; ++c) out[c] += px[i + c] * (px[i + 3] / 255.0);
        return out;
    };
    const auto a = sums(plain), b = sums(dressed);
    EXPECT_LT(b[1], a[1] * 0.5);
    EXPECT_LT(b[2], a[2] * 0.5);
    // Red has to survive, otherwise a figure painted black or not at all would pass the two checks
    // above.
    EXPECT_GT(b[0], a[0] * 0.5);
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(StoreTest, ATapOnACellSoundsThePickOnceForQuickRepeatsAndNoPlainClick) {
    platform::SettableWallClock wall(1000);
    // In place before the sound service is created, so the test alone decides how much time passes
    // between taps.
    platform::SetWallClock(&wall);
    swarmline::sound::CreateSoundService();
    MakeUi({"PanelStore"});
    ui->Open(swarmline::STORE);
    RunFor(0.1);
    // The end time of the last pick that sounded, or none.
    auto lastPick = []() -> std::optional<double> {
        std::optional<double> last;
        // The check for plain clicks sits inside the lookup and so runs again at each call of
        // lastPick().
        for (const auto& s : swarmline::sound::SoundSystem::Instance()->RunningOneShots()) {
            EXPECT_NE(s.soundEvent, swarmline::sound::SoundEvents::BUTTON_CLICK) << "no plain click besides";
            if (s.soundEvent == swarmline::sound::SoundEvents::SHOP_ITEM_SELECT) last = s.dateTime;
        }
        return last;
    };
    auto* cell = All<swarmline::StoreItemPlayerComponent>().front()->gameObject().GetComponent<engine::ui::Button>();
    ASSERT_NE(cell, nullptr);
    wall.Advance(1);
    cell->onClick.Invoke();
    Frame();
    const std::optional<double> first = lastPick();
    ASSERT_TRUE(first.has_value());
    for (int tap = 0; tap < 3; ++tap) {  // quick repeats within a tenth of a second
        // The repeats fall 0.03, 0.06 and 0.09 seconds after the first tap, all inside the tenth
        // of a second.
        wall.Advance(0.03);
        cell->onClick.Invoke();
        Frame();
    }
    EXPECT_EQ(lastPick(), first);
    // The unchanged end time shows that no later pick took over; the count shows that none runs
    // beside the first.
    EXPECT_EQ(
        std::count_if(swarmline::sound::SoundSystem::Instance()->RunningOneShots().begin(),
                      swarmline::sound::SoundSystem::Instance()->RunningOneShots().end(),
                      [](const auto& s) { return s.soundEvent == swarmline::sound::SoundEvents::SHOP_ITEM_SELECT; }),
        1);
    // Now 0.29 seconds after the tap that sounded, well past the quick-repeat span.
    wall.Advance(0.2);
    cell->onClick.Invoke();
    Frame();
    ASSERT_TRUE(lastPick().has_value());
    EXPECT_GT(*lastPick(), *first) << "a later tap sounds again";
    // The clock is a local, so the global pointer must let go of it before the body ends.
    platform::SetWallClock(nullptr);
}

TEST_F(StoreTest, TheBuyButtonEndsOnTheCheapestAffordableSkinAndSelectsIt) {
    Saves::SoftCurrency().SetValue(650);  // Knight 300, Viking 450 and Ninja 600 are affordable
    MakeUi({"PanelStore"});
    ui->Open(swarmline::STORE);
    RunFor(0.1);
    ASSERT_TRUE(Tap("Unlock random"));
    RunFor(0.6);
    EXPECT_TRUE(Locked("Knight"));  // nothing is bought before the sweep ends
    RunFor(3);
    EXPECT_FALSE(Locked("Knight"));
    EXPECT_TRUE(Locked("Viking"));
    // 650 - 300: one purchase, although Viking or Ninja could have been paid for as well.
    EXPECT_EQ(Saves::SoftCurrency().Value(), 350);
    EXPECT_EQ(Saves::SelectedStoreItem().Value(), "Knight");
    // The label moves on to the next cheapest, which the coins no longer reach.
    auto& buy = One<swarmline::CustomOpenStoreItemButton>();
    EXPECT_EQ(buy._textStars->text, "450");
    // 350 coins are left against a price of 450, so the button must not take the tap.
    EXPECT_FALSE(Tap("Unlock random"));
}

TEST_F(StoreTest, ACoinChangeDuringASweepStartsNoSecondOneAndNothingIsBoughtOnCredit) {
    Saves::SoftCurrency().SetValue(300);
    MakeUi({"PanelStore"});
    ui->Open(swarmline::STORE);
    RunFor(0.1);
    ASSERT_TRUE(Tap("Unlock random"));
    RunFor(0.2);
    // 300 + 500 = 800 coins now. If the next tap started a sweep of its own, Viking would be
    // bought too and 800 - 300 - 450 = 50 would remain, not 500.
    Saves::SoftCurrency().Add(500);  // a reward lands mid-sweep and refreshes the button
    ASSERT_TRUE(Tap("Unlock random"));
    RunFor(5);
    EXPECT_EQ(Saves::SoftCurrency().Value(), 500);  // one purchase of 300
    EXPECT_TRUE(Locked("Viking"));

    // Coins spent elsewhere before the sweep ends: the sweep buys nothing.
    ASSERT_TRUE(Tap("Unlock random"));
    RunFor(0.2);
    // The sweep began with 500 coins against Viking's 450. With 100 left, it has to check the
    // price again when it ends, not rely on the check made at the tap.
    Saves::SoftCurrency().SetValue(100);
    RunFor(5);
    EXPECT_EQ(Saves::SoftCurrency().Value(), 100);
    EXPECT_TRUE(Locked("Viking"));
}

TEST_F(StoreTest, APageWithNothingToBuyHidesTheBuyButtonUntilThePageChanges) {
    for (const auto& item : swarmline::GameConfig::StorePageSettings().StorePages()[0]._items)
        Saves::StoreItem(*item).SetIsLocked(false);
    // Plenty of coins, so a hidden button can only mean that the page has nothing left to sell.
    Saves::SoftCurrency().SetValue(5000);
    MakeUi({"PanelStore"});
    ui->Open(swarmline::STORE);
    RunFor(0.1);
    EXPECT_FALSE(Shown("Unlock random"));
    ASSERT_TRUE(Tap("Next page"));
    RunFor(0.5);
    EXPECT_TRUE(Shown("Unlock random"));
    // The price now comes from the second page: the button follows the page in view, not the whole
    // store.
    EXPECT_EQ(One<swarmline::CustomOpenStoreItemButton>()._textStars->text, "1500");
}

TEST_F(StoreTest, DragsPageOnlyPastTheirShareOrWhenQuick) {
    MakeUi({"PanelStore"});
    ui->Open(swarmline::STORE);
    RunFor(0.1);
    auto& snap = One<swarmline::StoreScrollSnap>();
    struct Case {
        float perFrame;  // canvas units of each drag event, one per frame
        int frames;
        int page;
    };
    // 900 units a page: 36 (4 %) slowly springs back, 54 (6 %) moves on, one quick 80 moves on too.
    for (auto [perFrame, frames, page] : {Case{-9, 4, 0}, Case{-9, 6, 1}, Case{-80, 1, 1}}) {
        // Each case starts again from the first page, whatever the one before it did.
        snap.MoveToIndex(0);
        engine::PointerEvent e;
        e.pressPosition = {800, 1000};
        e.position = e.pressPosition;
        snap.OnBeginDrag(e);
        for (int i = 0; i < frames; ++i) {
            Frame();
            // Negative deltas drag leftwards, which brings in the next page.
            e.delta = {perFrame, 0};
            e.position.x += perFrame;
            snap.OnDrag(e);
        }
        snap.OnEndDrag(e);
        // Time for the snap to finish; the page is judged once it has come to rest, as the
        // IsLerping() check confirms.
        RunFor(0.4);
        EXPECT_EQ(snap.CurrentIndex(), page) << perFrame << " x " << frames;
        EXPECT_FALSE(snap.IsLerping());
    }
    // Past the last page it stays there and says so; the arrows follow the ends.
    snap.SnapToNext();
    RunFor(0.4);
    // The last case of the loop left the view on page 1, so the extra SnapToNext() had nowhere to
    // go.
    EXPECT_EQ(snap.CurrentIndex(), 1);
    EXPECT_FALSE(Shown("Next page"));
    EXPECT_TRUE(Shown("Previous page"));
}

TEST_F(StoreTest, TheStartBadgeLightsExactlyWhileTheCheapestLockedSkinIsAffordable) {
    MakeUi({"PanelStart"});
    ui->Open(swarmline::START);
    RunFor(0.1);
    // 300 is the price of the cheapest locked skin, so 300 and 299 test both sides of the limit.
    // The order makes the badge go out and light up again while the panel stays open.
    for (auto [coins, lit] : {std::pair{300, true}, {299, false}, {1000, true}}) {
        Saves::SoftCurrency().SetValue(coins);
        RunFor(0.4);
        EXPECT_EQ(Shown("Badge"), lit) << coins;
    }
    // The default skin starts unlocked in its asset: a stored lock on it never lights the badge.
    for (const auto& page : swarmline::GameConfig::StorePageSettings().StorePages())
        for (const auto& item : page._items) Saves::StoreItem(*item).SetIsLocked(item->Id() == "Default");
    // Every other skin is unlocked by now and the coins would cover a purchase, so only the stored
    // lock on Default could light the badge.
    Saves::SoftCurrency().SetValue(5000);
    RunFor(0.4);
    EXPECT_FALSE(Shown("Badge"));
}

}  // namespace
}  // namespace screenstest
