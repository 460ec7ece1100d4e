/*
 * Exercises small gameplay components, sequence steps, saved settings and the translation import
 * on real game objects. Tests that depend on time set the time scale and then advance frames by
 * hand, so the expected values follow from the scaled seconds that have passed. Sequence objects
 * are switched off while their steps are filled in, because switching them on starts the pass.
 * Several tests put a local recorder in place of a process-wide hook, the log sink or the haptics
 * output, and take it out again before the recorder goes out of scope.
 */
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/localization/LanguageSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/LevelBases.h"
#include "foundation/localization/Parser.h"
#include "foundation/misc/SmallComponents.h"
#include "foundation/saves/Saves.h"
#include "foundation/sequences/BaseSequence.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/store/StoreItems.h"
#include "foundation/types/VibrationConfig.h"
#include "platform/Files.h"
#include "platform/Haptics.h"

using namespace swarmline;
using foundationtest::FoundationTest;

TEST_F(FoundationTest, AFadeStepMovesByTheScaledFrameTimeAndEndsAtItsEndValue) {
    auto& o = engine::GameObject::Create("Group");
    auto& group = o.Add<engine::ui::CanvasGroup>();
    FadeAlphaCanvasGroup fade;
    fade.canvasGroups = &group;
    fade.start = 0;
    fade.end = 1;
    fade.time = 0.5f;
    auto& host = engine::GameObject::Create("Host").Add<BaseSequence>();
    host.StartRoutine(fade.Do());
    std::vector<float> seen;
    engine::Time::SetScale(2);  // frames are capped at 0.1 s: 0.2 scaled seconds each
    for (int i = 0; i < 4; ++i) {
        Frame(0.1);
        seen.push_back(group.alpha);
    }
    ASSERT_EQ(seen.size(), 4u);
    // Each frame adds 0.2 / 0.5 = 0.4. The third would reach 1.2 and stops at 1, and the fourth
    // shows that the value then stays put.
    EXPECT_NEAR(seen[0], 0.4f, 1e-5);
    EXPECT_NEAR(seen[1], 0.8f, 1e-5);
    EXPECT_NEAR(seen[2], 1.0f, 1e-5);
    EXPECT_NEAR(seen[3], 1.0f, 1e-5);

    // A time of 0 jumps to the end value, even while the game is paused.
    engine::Time::SetScale(0);
    FadeAlphaCanvasGroup instant;
    instant.canvasGroups = &group;
    instant.start = 1;
    instant.end = 0.25f;
    instant.time = 0;
    // No frame runs between this call and the check, so the value has to be written while
    // StartRoutine() itself runs. A wait before the write would leave alpha at 1, where the first
    // fade ended.
    host.StartRoutine(instant.Do());
    EXPECT_FLOAT_EQ(group.alpha, 0.25f);
}

TEST_F(FoundationTest, ASequencePlaysItsStepsInOrderEachTimeItIsEnabled) {
    auto& target = engine::GameObject::Create("Target");
    target.SetActive(false);
    auto& o = engine::GameObject::Create("Sequence");
    o.SetActive(false);
    auto& seq = o.Add<BaseSequence>();
    auto wait = std::make_shared<WaitForSecondFloat>();
    wait->time = 1;
    auto show = std::make_shared<SetActiveObject>();
    show->objects = {&target};
    seq.sequences = {wait, show};

    engine::Time::SetScale(0);
    o.SetActive(true);
    RunFor(2);
    EXPECT_FALSE(target.ActiveSelf());  // no scaled time passes
    engine::Time::SetScale(1);
    RunFor(0.9);
    EXPECT_FALSE(target.ActiveSelf());
    RunFor(0.2);
    EXPECT_TRUE(target.ActiveSelf());

    target.SetActive(false);
    o.SetActive(false);
    o.SetActive(true);  // a new pass from the first step
    RunFor(0.5);
    EXPECT_FALSE(target.ActiveSelf());
    // 0.5 + 0.6 = 1.1 scaled seconds: the second pass waits its full second, and no time carries
    // over from the first.
    RunFor(0.6);
    EXPECT_TRUE(target.ActiveSelf());
}

TEST_F(FoundationTest, TheInterfaceSwitchRemembersItsStateAndRestoresColours) {
    struct Case {
        int stored;  ///< -1: no key
        bool startsShown;
    };
    // With no key the interface starts shown and 1 is stored. A stored 0 starts it hidden, and so
    // does 5, so being non-zero is not enough to count as shown.
    for (const Case c : {Case{-1, true}, Case{0, false}, Case{5, false}}) {
        SCOPED_TRACE(c.stored);
        prefs.DeleteAll();
        if (c.stored >= 0) prefs.SetInt("SHOW_UI", c.stored);
        auto& root = engine::GameObject::Create("Toggle");
        root.Add<engine::ui::Button>();
        auto& image = engine::GameObject::Create("Image").Add<engine::ui::Image>();
        image.color = engine::Color(0.2f, 0.4f, 0.6f, 0.8f);
        auto& text = engine::GameObject::Create("Text").Add<engine::ui::Text>();
        auto& panel = engine::GameObject::Create("Panel");
        auto& toggle = root.Add<ToggleShowUI>();
        toggle.renderersImage = {&image};
        toggle.renderersTexts = {&text};
        toggle.renderersRootObject = {&panel};
        std::vector<bool> raised;
        int tag = 0;
        EventManager::StartListening("TOGGLE_SHOW_UI", EventManager::Handler::Owned(&root, &tag, [&](const Payload& p) {
                                         raised.push_back(p.ValueOr(false));
                                     }));
        Frame();
        EXPECT_EQ(toggle.Shown(), c.startsShown);
        // The default of -7 is no case's value, so a missing key cannot pass for a stored one. The
        // start writes 1 when there was no key and leaves 0 and 5 as they are.
        EXPECT_EQ(prefs.GetInt("SHOW_UI", -7), c.stored >= 0 ? c.stored : 1);
        EXPECT_EQ(panel.ActiveSelf(), c.startsShown);
        EXPECT_EQ(text.Enabled(), c.startsShown);
        // An odd number of clicks ends in the opposite state and the fourth click returns to the
        // first one, so each case checks both the hidden and the restored colour.
        for (int i = 0; i < 3; ++i) toggle.Click();
        EXPECT_EQ(toggle.Shown(), !c.startsShown);
        const engine::Color start(0.2f, 0.4f, 0.6f, 0.8f), hidden(0, 0, 0, 0);
        EXPECT_EQ(image.color, toggle.Shown() ? start : hidden);
        toggle.Click();
        EXPECT_EQ(image.color, toggle.Shown() ? start : hidden);
        EXPECT_EQ(raised.size(), 5u);  // once at start and once per click
        // Destruction is deferred, so the frame after it is needed to clear this pass's objects
        // before the next pass builds its own.
        for (auto* o : {&root, &image.gameObject(), &text.gameObject(), &panel}) engine::GameObject::Destroy(*o);
        Frame();
    }
}

namespace {
// The text child carries its own world-space canvas, which receives the popup's sorting order, and
// textMesh is wired here so that the popup can reach its text.
const engine::Template kPopup{"TestDamagePopup", [](engine::GameObject& root) {
                                  auto& popup = root.Add<DamagePopup>();
                                  auto& text = engine::GameObject::Create("Text", &root.transform());
                                  text.Add<engine::ui::Canvas>().renderMode = engine::ui::RenderMode::World;
                                  popup.textMesh = &text.Add<engine::ui::Text>();
                              }};
}  // namespace

TEST_F(FoundationTest, PopupsStackUpwardsAndLiveOneScaledSecond) {
    DamagePopup* a = DamagePopup::Create({0, 1, 0}, "+5", false, kPopup);
    DamagePopup* b = DamagePopup::Create({0, 1, 0}, "x2", true, kPopup);
    ASSERT_TRUE(a && b);
    EXPECT_GT(b->SortingOrder(), a->SortingOrder());
    // The later popup's canvas draws over the earlier one's.
    auto canvasOf = [](DamagePopup* p) { return p->textMesh->gameObject().GetComponent<engine::ui::Canvas>(); };
    EXPECT_EQ(canvasOf(a)->sortOrder, a->SortingOrder());
    EXPECT_EQ(canvasOf(b)->sortOrder, b->SortingOrder());
    EXPECT_EQ(b->textMesh->fontSize, 15);
    EXPECT_EQ(a->textMesh->text, "+5");
    engine::Ref<DamagePopup> ra = a;
    // The lifetime runs on scaled time: two seconds at scale 0 use up none of it, and 1.1 seconds
    // at scale 1 then exceed the one second it has.
    engine::Time::SetScale(0);
    RunFor(2);
    EXPECT_TRUE(ra);
    engine::Time::SetScale(1);
    RunFor(1.1);
    EXPECT_FALSE(ra);
}

TEST_F(FoundationTest, VibrationIsSpacedAndSilentWhileSwitchedOff) {
    platform::RecordingHaptics haptics;
    platform::SetHaptics(&haptics);
    VibrationConfig config;
    config.Init(HapticTypes::MediumImpact, 0.1f);
    Saves::VibrationSetting().SetValue(0);
    // A call made while the setting is off must not move allowVibroTime either, or the first call
    // after switching on could be refused.
    config.Vibrate();
    EXPECT_EQ(haptics.PlayCount(), 0);
    EXPECT_EQ(config.allowVibroTime, 0);
    Saves::VibrationSetting().SetValue(1);
    std::vector<int> counts;
    // With a spacing of 0.1 s the call at 0 plays, the one at 0.05 is refused and the one at 0.12
    // plays again, hence 1, 1, 2. The margin of 1e-9 keeps rounding in the summed 0.01 s frames
    // from adding an extra frame.
    for (double at : {0.0, 0.05, 0.12}) {
        while (engine::Time::Now() < at - 1e-9) Frame(0.01);
        config.Vibrate();
        counts.push_back(haptics.PlayCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 2}));
    platform::SetHaptics(nullptr);
}

namespace {
std::shared_ptr<StoreItemSettings> Item(const char* id, int price, bool locked, bool sellable) {
    auto i = std::make_shared<StoreItemSettings>();
    i->_id = id;
    i->_price = price;
    i->_isLocked = locked;
    i->_canBeSell = sellable;
    return i;
}
}  // namespace

TEST_F(FoundationTest, SellableLockedListsKeepPageOrderAndAffordabilityNeedsAStartLockedItem) {
    StorePageSettings pages;
    // Only a1 and b1 are both locked and sellable: a2 starts unlocked and a3 cannot be sold. One
    // match per page lets the result show the page order.
    pages._storePages = {
        {"A", {Item("a1", 100, true, true), Item("a2", 50, false, true), Item("a3", 10, true, false)}, ""},
        {"B", {Item("b1", 300, true, true)}, ""}};
    auto ids = [](const std::vector<const IItemSettings*>& items) {
        std::vector<std::string> out;
        for (auto* i : items) out.push_back(i->Id());
        return out;
    };
    EXPECT_EQ(ids(SellableLockedItems(pages)), (std::vector<std::string>{"a1", "b1"}));
    Saves::SoftCurrency().SetValue(150);
    // With a balance of 150, a1 at 100 is within reach and b1 at 300 is not. a2 costs only 50 and
    // is still refused, so the price alone does not decide.
    EXPECT_TRUE(IsAffordable(*pages.Find("a1")));
    EXPECT_FALSE(IsAffordable(*pages.Find("b1")));
    EXPECT_FALSE(IsAffordable(*pages.Find("a2")));  // starts unlocked: never counted
    Saves::StoreItem(*pages.Find("a1")).SetIsLocked(false);
    // The list looks at the saved lock state. With a1 unlocked there, page A has nothing left to
    // offer.
    EXPECT_EQ(ids(SellableLockedItems(pages._storePages[0])), std::vector<std::string>{});
}

namespace {
// Counts starts instead of moving anything. The co_return makes the body a coroutine, as the
// Routine return type needs, although it has nothing to wait for.
class CountingAction : public ObstacleAction {
public:
    int started = 0;
    engine::Routine StartAction() override {
        ++started;
        co_return;
    }
};
}  // namespace

TEST_F(FoundationTest, AnObstacleActionStartsOnceOnTheFirstPlayerTouch) {
    engine::Layers::Define(8, "PLAYER");
    engine::Layers::Define(9, "ENEMY");
    auto& obstacle = engine::GameObject::Create("Rotor");
    auto& sensor = engine::GameObject::Create("Sensor").Add<DoEmitEvent>();  // any component stands in
    auto& action = obstacle.Add<CountingAction>();
    action.sensorFirstTouch = &sensor;
    auto& enemy = engine::GameObject::Create("Enemy");
    enemy.SetLayer(9);
    auto& player = engine::GameObject::Create("Player");
    player.SetLayer(8);
    // A touch from another layer is refused without using up the single start, so the player's
    // touch afterwards still counts. That touch also disables the sensor, and the next one returns
    // false.
    EXPECT_FALSE(action.OnFirstTouch(enemy));
    EXPECT_TRUE(action.OnFirstTouch(player));
    EXPECT_FALSE(action.OnFirstTouch(player));
    EXPECT_EQ(action.started, 1);
    EXPECT_FALSE(sensor.Enabled());

    // An outside trigger starts it without a touch; a later touch adds nothing.
    auto& other = engine::GameObject::Create("Saw").Add<CountingAction>();
    other.sensorFirstTouch = &engine::GameObject::Create("Sensor2").Add<DoEmitEvent>();
    other.EmitAction();
    EXPECT_FALSE(other.OnFirstTouch(player));
    EXPECT_EQ(other.started, 1);

    Obstacle plain;
    EXPECT_FLOAT_EQ(plain.Lenght(), 10.f);
    EXPECT_EQ(plain.CountGenerateInPool(), 1);
    EXPECT_FLOAT_EQ(plain.CoeffDifficulty(), 1.f);
}

TEST_F(FoundationTest, TheTranslationImportKeepsFirstKeysAndSixteenColumns) {
    // The rows cover the parser's edge cases: a Windows line end, a repeated key that matches only
    // after trimming, more and fewer than sixteen columns, and a final newline. GREETING, WIDE,
    // NARROW and the empty key make the four terms.
    const std::string text =
        "GREETING\tHello\tHallo\r\n"
        "  GREETING \tAgain\tNochmal\n"
        "WIDE\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t17\t18\t19\t20\n"
        "NARROW\ta\t \tc\n";
    std::vector<std::pair<engine::LogLevel, std::string>> logged;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) { logged.emplace_back(level, line); });
    const auto terms = Parser::Parse(text);
    ASSERT_EQ(terms.size(), 4u);
    EXPECT_EQ(terms[3].key, "");  // the empty last line makes the empty key
    EXPECT_EQ(terms[0].values, (std::vector<std::string>{"Hello", "Hallo"}));
    EXPECT_EQ(terms[2].values, (std::vector<std::string>{"a", " ", "c"}));  // translations are not trimmed
    // Dic() returns the table that Parse() stored in prefs, which is why damaging that key further
    // down makes it come back null.
    const auto dic = Parser::Dic();
    ASSERT_TRUE(dic);
    EXPECT_EQ(dic->at("GREETING")[1], "Hallo");

    engine::LanguageSource source;
    AutoInitLocalizationComponent importer;
    importer.langData = &source;
    importer.AddDictionaryLangue();
    ASSERT_EQ(source.Terms().size(), 4u);
    // WIDE has 20 translations and is cut after the sixteenth. NARROW has 3 and is filled up with
    // empty strings, so index 3 exists but holds nothing.
    EXPECT_EQ(source.FindTerm("WIDE")->translations.size(), 16u);
    EXPECT_EQ(source.FindTerm("WIDE")->translations[15], "16");
    EXPECT_EQ(source.FindTerm("NARROW")->translations.size(), 16u);
    EXPECT_EQ(source.FindTerm("NARROW")->translations[3], "");
    importer.AddDictionaryLangue();  // a second run adds nothing
    EXPECT_EQ(source.Terms().size(), 4u);

    // The designers read the import, and the source's first entries, as error-level lines.
    source.AddLanguage("English");
    importer.CheckData();
    importer.key = "MISSING";
    EXPECT_FALSE(importer.InitKey());
    importer.key = "WIDE";
    EXPECT_TRUE(importer.InitKey());
    engine::LanguageSource empty;
    importer.langData = &empty;
    importer.CheckData();
    engine::Log::SetSink({});
    // The lines stand in call order. WIDE is listed with all 20 values, so the cut to sixteen
    // happens when terms are added to the source and not while parsing. The four "Key exist" lines
    // come from the second import run, one for each term already present.
    const std::vector<std::pair<engine::LogLevel, std::string>> expected = {
        {engine::LogLevel::Error, "GREETING =   Hello, Hallo"},
        {engine::LogLevel::Error, "WIDE =   1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20"},
        {engine::LogLevel::Error, "NARROW =   a,  , c"},
        {engine::LogLevel::Error, " =   "},
        {engine::LogLevel::Info, "Key exist"},
        {engine::LogLevel::Info, "Key exist"},
        {engine::LogLevel::Info, "Key exist"},
        {engine::LogLevel::Info, "Key exist"},
        {engine::LogLevel::Error, "GREETING"},
        {engine::LogLevel::Error, AutoInitLocalizationComponent::kDefaultSpecialization},
        {engine::LogLevel::Error, "English"},
        {engine::LogLevel::Error, "   value null"},
        {engine::LogLevel::Error, "langua 0"},
    };
    EXPECT_EQ(logged, expected);

    // The game's own source before any table is loaded into it; the text a localised label writes into.
    logged.clear();
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) { logged.emplace_back(level, line); });
    auto& label = engine::GameObject::Create("Label");
    auto& onLabel = label.Add<AutoInitLocalizationComponent>();
    prefs.DeleteKey(Parser::kKey);
    onLabel.key = "WIDE";
    EXPECT_FALSE(onLabel.InitKey());  // nothing imported yet
    onLabel.InitLocalizationSource();
    // Called once before and once after a child with a Text exists; these two calls account for
    // the last two expected lines.
    onLabel.GetDataLocalize();
    engine::GameObject::Create("Caption", &label.transform()).Add<engine::ui::Text>();
    onLabel.GetDataLocalize();
    engine::Log::SetSink({});
    EXPECT_EQ(logged, (std::vector<std::pair<engine::LogLevel, std::string>>{
                          {engine::LogLevel::Error, "dic == null"},
                          {engine::LogLevel::Error, "langue source not foud"},
                          {engine::LogLevel::Error, "localize target null"},
                          {engine::LogLevel::Error, "Text"}}));

    // This is well-formed JSON, but its key is a number and it has no translations. Dic() returns
    // null for it and does not pass on a partial table.
    prefs.SetString(Parser::kKey, "{\"_data\":[{\"key\":1}]}");  // damaged: reads as nothing stored
    EXPECT_FALSE(Parser::Dic());
    errorsBefore = engine::Log::ErrorCount();  // those errors were the point
}

TEST_F(FoundationTest, TheShippedTranslationTableHasEveryTermInFourLanguages) {
    engine::LanguageSource source;
    const auto text = platform::ReadTextFile(Parser::TablePath());
    ASSERT_TRUE(text);
    ASSERT_GT(source.LoadTable(*text), 50);
    // The order counts as well as the names, because the loop below addresses the languages by
    // index 0 to 3.
    EXPECT_EQ(source.Languages(), (std::vector<std::string>{"English", "German", "Spanish", "French"}));
    for (const auto& term : source.Terms())
        for (int lang = 0; lang < 4; ++lang) EXPECT_NE(source.Find(term.key, lang), nullptr) << term.key << " " << lang;
}

namespace {
// Is both a component and an IAudioSource, because the step is handed a component and looks for
// the interface on it. AudioSource() returns null, so the sound is recorded only if the step goes
// through PlaySound().
class RecordingSource : public engine::Component, public sound::IAudioSource {
public:
    std::vector<sound::SoundEvents> played;
    engine::AudioSource* AudioSource() override { return nullptr; }
    void PlaySound(sound::SoundEvents e) override { played.push_back(e); }
    void StopSound() override {}
};
}  // namespace

TEST_F(FoundationTest, ASoundStepPlaysAFrameLaterAndRefusesAComponentThatCannotPlay) {
    auto& o = engine::GameObject::Create("Sequence");
    o.SetActive(false);
    auto& seq = o.Add<BaseSequence>();
    auto& source = engine::GameObject::Create("Source").Add<RecordingSource>();
    auto step = std::make_shared<PlaySound>();
    step->typeEvent = sound::SoundEvents::BOOST_CROWD;
    step->audioSourceComponent = &source;
    seq.sequences = {step};
    o.SetActive(true);
    EXPECT_TRUE(source.played.empty());
    Frame();
    EXPECT_EQ(source.played, std::vector<sound::SoundEvents>{sound::SoundEvents::BOOST_CROWD});

    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    PlaySound wrong;
    wrong.audioSourceComponent = &seq;  // a component without an audio source
    wrong.Init();
    engine::Log::SetSink({});
    ASSERT_EQ(errors.size(), 1u);
    // rfind() with position 0 tests for a prefix, so the text after this sentence is free to vary.
    EXPECT_EQ(errors[0].rfind("Sequence audio source must implement IAudioSource.", 0), 0u);
    errorsBefore = engine::Log::ErrorCount();  // that error was the point
}
