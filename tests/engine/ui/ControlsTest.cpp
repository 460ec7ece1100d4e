/*
 * Drives the slider, toggle, dropdown, input field and kit button with simulated pointer and
 * keyboard input, then checks their values, looks and callbacks. Each test builds its widget on a
 * canvas 1080 by 1920 units with the origin at the lower left, and taps or drags in those units.
 * Text and keys are put in typed and keys, and take effect in the next Frame. State that a widget
 * refreshes once per frame, such as a button's colour, can be checked only after a Frame.
 */
#include "UiTest.h"

#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "engine/ui/kit/Kit.h"

namespace engine::ui::testing {
namespace {

using Controls = UiTest;

TEST_F(Controls, SliderFollowsThePointerInWholeNumbers) {
    GameObject& c = Screen();
    GameObject& o = Child(c, "slider", {0, 0}, {100, 500}, {800, 100});  // x 100..900
    o.Add<Image>();
    Slider& s = o.Add<Slider>();
    s.minValue = 0;
    s.maxValue = 10;
    s.wholeNumbers = true;
    // The slider shows its value by moving this rect's anchorMax.x, from 0 at the minimum to 1 at
    // the maximum.
    GameObject& fill = GameObject::Create("fill", &o.transform());
    fill.Add<RectTransform>();
    s.fillRect = fill.GetComponent<RectTransform>();
    std::vector<float> seen;
    s.onValueChanged.Add(Callback<float>::Free(&seen, [&seen](float v) { seen.push_back(v); }));

    // The press lands at x = 372, which is 0.34 of the way along the track.
    Tap({100 + 800 * 0.34f, 550});  // 3.4 rounds to 3
    EXPECT_EQ(s.Value(), 3);
    Drag({100 + 800 * 0.3f, 550}, {2000, 550});  // Past the end: clamped
    EXPECT_EQ(s.Value(), 10);
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->anchorMax.x, 1);
    EXPECT_EQ(seen.front(), 3);
    EXPECT_EQ(seen.back(), 10);
    // The value is still clamped when set from code: -5 becomes the minimum, 0. The second
    // argument turns the callback off.
    s.SetValue(-5, false);
    EXPECT_EQ(s.Value(), 0);
    EXPECT_EQ(seen.back(), 10) << "a silent set does not notify";
}

TEST_F(Controls, ToggleFlipsAndShowsItsGraphic) {
    GameObject& c = Screen();
    GameObject& o = Child(c, "toggle", {0, 0}, {400, 400}, {200, 200});
    o.Add<Image>();
    Toggle& t = o.Add<Toggle>();
    GameObject& tick = Child(o, "tick", {0.5f, 0.5f}, {0, 0}, {100, 100});
    t.graphic = &tick;
    int changes = 0;
    t.onValueChanged.Add(Callback<bool>::Free(&changes, [&changes](bool) { ++changes; }));
    // Starts from a known off state. The silent set still hides the tick but leaves changes at 0,
    // so the two taps below account for the whole count.
    t.SetIsOn(false, false);
    EXPECT_FALSE(tick.ActiveSelf());
    Tap({500, 500});
    EXPECT_TRUE(t.IsOn());
    EXPECT_TRUE(tick.ActiveSelf());
    Tap({500, 500});
    EXPECT_FALSE(t.IsOn());
    EXPECT_EQ(changes, 2);
}

TEST_F(Controls, DropdownOpensAListAndTakesAChoice) {
    GameObject& c = Screen();
    GameObject& o = Child(c, "dropdown", {0, 0}, {200, 1200}, {600, 120});
    o.Add<Image>();
    Dropdown& d = o.Add<Dropdown>();
    GameObject& caption = Child(o, "caption", {0.5f, 0.5f}, {0, 0}, {560, 100});
    d.captionText = &caption.Add<Text>();
    int chosen = -1;
    d.onValueChanged.Add(Callback<int>::Free(&chosen, [&chosen](int v) { chosen = v; }));
    // The first option is selected and its caption written at once, without waiting for a frame.
    d.SetOptions({"Low", "Medium", "High"});
    EXPECT_EQ(d.Value(), 0);
    EXPECT_EQ(d.captionText->text, "Low");

    // The middle of the closed control, which spans y 1200 to 1320.
    Tap({500, 1260});
    ASSERT_TRUE(d.IsOpen());
    // The list hangs under the caption, one option per 120 units: the third is 300 below its top.
    Tap({500, 1200 - 300});
    EXPECT_FALSE(d.IsOpen());
    Frame();  // The list object goes at the end of the frame.
    EXPECT_EQ(d.Value(), 2);
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(d.captionText->text, "High");

    Tap({500, 1260});
    ASSERT_TRUE(d.IsOpen());
    // Clear of the list on both axes: three options reach down from 1200 to 840, and the control
    // ends at x = 800.
    Tap({1000, 200});  // A press outside the list closes it and changes nothing.
    EXPECT_FALSE(d.IsOpen());
    EXPECT_EQ(d.Value(), 2);

    d.SetOptions({"Only"});  // Replaced options clamp the value, without a notice.
    EXPECT_EQ(d.Value(), 0);
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(d.captionText->text, "Only");
}

TEST_F(Controls, InputFieldTakesTypedUtf8AndEndsOnReturn) {
    GameObject& c = Screen();
    GameObject& o = Child(c, "field", {0, 0}, {100, 800}, {800, 120});
    o.Add<Image>();
    InputField& f = o.Add<InputField>();
    GameObject& label = Child(o, "text", {0.5f, 0.5f}, {0, 0}, {760, 100});
    f.textComponent = &label.Add<Text>();
    // The limit counts letters, not bytes: the six letters kept below take ten bytes, since four
    // of them are two bytes long.
    f.characterLimit = 6;
    std::vector<std::string> ended;
    f.onEndEdit.Add(Callback<const std::string&>::Free(&ended, [&ended](const std::string& s) { ended.push_back(s); }));

    // Text typed without focus is dropped, not kept for later: it does not turn up once the field
    // is tapped.
    typed = "ignored";  // Not focused yet.
    Frame();
    EXPECT_EQ(f.GetText(), "");
    Tap({500, 860});
    ASSERT_TRUE(f.IsFocused());
    typed = "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87!";  // Zażółć! : seven letters, limit six
    Frame();
    EXPECT_EQ(f.GetText(), "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87");
    // Removes both bytes of the last letter. Cutting a single byte would leave invalid UTF-8.
    keys = {Key::Backspace};
    Frame();
    EXPECT_EQ(f.GetText(), "Za\xC5\xBC\xC3\xB3\xC5\x82") << "backspace takes a whole letter";
    keys = {Key::Return};
    Frame();
    EXPECT_FALSE(f.IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Za\xC5\xBC\xC3\xB3\xC5\x82"});
    // The caret is shown inside the label's text during an edit, so the two strings match only
    // after the edit ends.
    EXPECT_EQ(f.textComponent->text, f.GetText()) << "no caret once the edit is over";

    Tap({500, 860});
    Tap({500, 200});  // A press elsewhere ends the edit too.
    EXPECT_FALSE(f.IsFocused());
    // Ending an edit notifies even when the text did not change.
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(Controls, KitButtonSinksWhilePressedAndPanelsEaseIn) {
    GameObject& safe = kit::MakeScreen("screen");
    int clicks = 0;
    // Asks for a height of 60, below the minimum touch size, to show that the kit enlarges it.
    Button& b = kit::MakeButton(safe.transform(), "PLAY", kit::Tone::Green, {{0.5f, 0.5f}, {0, 0}, {400, 60}});
    b.onClick.Add(Callback<>::Free(&clicks, [&clicks] { ++clicks; }));
    // Sizes are worked out in layout, so this has to run before LocalRect is read.
    UpdateLayout();
    EXPECT_GE(b.GetComponent<RectTransform>()->LocalRect().height, kit::kMinTouch);
    RectTransform& face = *b.sink;
    const float rest = face.anchoredPosition.y;
    // Holds the pointer down at the centre of the canvas, where the button sits. The Frame without
    // a point that follows is the release, and it is the release that makes the click.
    Frame({540, 960});
    EXPECT_LT(face.anchoredPosition.y, rest);
    Frame();
    EXPECT_EQ(face.anchoredPosition.y, rest);
    EXPECT_EQ(clicks, 1);

    // A button that cannot be pressed turns grey, and back.
    const Image& faceImage = *face.gameObject().transform().Child(0).gameObject().GetComponent<Image>();
    // Each tone has its own texture, so comparing textures tells which tone the face shows.
    EXPECT_EQ(faceImage.sprite.texture, kit::ButtonSprite(kit::Tone::Green).texture);
    // The flag alone changes nothing on screen; the button picks the matching sprite in the next
    // Frame.
    b.interactable = false;
    Frame();
    EXPECT_EQ(faceImage.sprite.texture, kit::ButtonSprite(kit::Tone::Grey).texture);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    b.interactable = true;
    Frame();
    EXPECT_EQ(faceImage.sprite.texture, kit::ButtonSprite(kit::Tone::Green).texture);

    GameObject& panel = kit::MakePanel(safe.transform(), {{0.5f, 0.5f}, {0, 0}, {800, 600}});
    kit::EaseIn(panel);
    Frame();
    EXPECT_LT(panel.transform().LocalScale().x, 1);
    EXPECT_LT(panel.GetComponent<CanvasGroup>()->alpha, 1);
    // Game time stands still from here, so the panel can reach full size and opacity only if the
    // easing runs on unscaled time.
    Time::SetScale(0);  // Eases in real time, whatever the game's time scale.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FLOAT_EQ(panel.transform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(panel.GetComponent<CanvasGroup>()->alpha, 1);
}

}  // namespace
}  // namespace engine::ui::testing
