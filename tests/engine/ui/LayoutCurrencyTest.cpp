// Whatever changes between one frame's drawing and the next touch (code at the end of a frame, a tap
// handler of the touch before) is what the touch meets: a press lands where the player now sees a button.
#include <functional>
#include <string>

#include "UiTest.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace engine::ui::testing {
namespace {

/// A row across the lower screen: a label that sizes itself to its text, then a fixed-width button.
struct Row {
    GameObject* row;
    Text* label;
    LayoutElement* labelSize;
    Button* button;
    RectTransform* buttonRect;
    int clicks = 0;
};

class LayoutCurrency : public UiTest {
protected:
    static void MakeRow(GameObject& canvas, Row& r);
};

void LayoutCurrency::MakeRow(GameObject& canvas, Row& r) {
    GameObject& row = Child(canvas, "row", {0, 0}, {0, 0}, {1080, 200});
    auto& group = row.Add<HorizontalLayoutGroup>();
    group.childControlHeight = false;
    GameObject& label = GameObject::Create("label", &row.transform());
    label.Add<RectTransform>().sizeDelta = {0, 200};
    r.label = &label.Add<Text>();
    r.label->text = "Go";
    r.label->wordWrap = false;
    r.label->raycastTarget = false;
    r.labelSize = &label.Add<LayoutElement>();
    GameObject& button = GameObject::Create("button", &row.transform());
    r.buttonRect = &button.Add<RectTransform>();
    r.buttonRect->sizeDelta = {200, 200};
    button.Add<LayoutElement>().preferredWidth = 200;
    Image& image = button.Add<Image>();
    r.button = &button.Add<Button>();
    r.button->targetGraphic = &image;
    r.button->onClick.Add(Callback<>::Free(&r.clicks, [c = &r.clicks] { ++*c; }));
    r.row = &row;
}

TEST_F(LayoutCurrency, AChangeBetweenDrawAndTapMovesTheTarget) {
    struct Case {
        const char* what;
        std::function<void(Row&)> change;
        Vec2 tap;
        bool hit;
    };
    // Laid out, the label is a few dozen units wide and the button follows it, about x 100..300.
    const Case cases[] = {
        {"unchanged", [](Row&) {}, {150, 100}, true},
        {"moved away",
         [](Row& r) {
             r.row->GetComponent<RectTransform>()->anchoredPosition = {0, 600};
         },
         {150, 100},
         false},
        {"moved under the finger",
         [](Row& r) {
             r.row->GetComponent<RectTransform>()->anchoredPosition = {0, 600};
         },
         {150, 700},
         true},
        {"anchored elsewhere",
         [](Row& r) {
             r.row->GetComponent<RectTransform>()->anchorMin =
                 r.row->GetComponent<RectTransform>()->anchorMax = {0, 0.5f};
         },
         {150, 1060},
         true},
        {"shrunk to nothing",
         [](Row& r) {
             r.buttonRect->sizeDelta = {0, 0};
         },
         {150, 100},
         false},
        {"pushed aside by a longer text", [](Row& r) { r.label->text = "A much longer caption"; }, {150, 100}, false},
        {"pushed aside by a bigger text", [](Row& r) { r.label->fontSize = 200; }, {150, 100}, false},
        {"pushed aside by a wider label", [](Row& r) { r.labelSize->minWidth = 800; }, {900, 100}, true},
        {"spaced out", [](Row& r) { r.row->GetComponent<HorizontalLayoutGroup>()->spacing = 600; }, {750, 100}, true},
        {"row no longer arranged",
         [](Row& r) {
             r.row->GetComponent<HorizontalLayoutGroup>()->SetEnabled(false);
             r.buttonRect->anchoredPosition = {900, -100};
         },
         {900, 100},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& canvas = Screen();
        Row r;
        MakeRow(canvas, r);
        Frame();
        ASSERT_TRUE(LayoutIsCurrent());
        c.change(r);
        Frame(c.tap);  // The press lands on what is there now, not on what was drawn.
        EXPECT_EQ(PressedObject(), c.hit ? &r.button->gameObject() : nullptr);
        Frame(c.tap);
        Frame();
        EXPECT_EQ(r.clicks, c.hit ? 1 : 0);
        GameObject::Destroy(canvas);
        Frame();
    }
}

TEST_F(LayoutCurrency, NothingChangedLaysOutOnceAFrame) {
    GameObject& canvas = Screen();
    Row r;
    MakeRow(canvas, r);
    GameObject& fitted = Child(canvas, "fitted", {0.5f, 0.5f}, {0, 0}, {10, 10});
    fitted.Add<ContentSizeFitter>().horizontalFit = ContentSizeFitter::Fit::PreferredSize;
    Text& fittedText = fitted.Add<Text>();
    Text& freeText = Child(canvas, "free", {0.5f, 0.8f}, {0, 0}, {400, 100}).Add<Text>();
    Frame();
    Frame({150, 100});  // A held finger routes again, with the layout drawn last.
    EXPECT_TRUE(LayoutIsCurrent());
    EXPECT_FALSE(EnsureLayout());
    // A change of any kind is seen, and one layout makes it current again.
    r.label->text += "!";
    EXPECT_FALSE(LayoutIsCurrent());
    EXPECT_TRUE(EnsureLayout());
    EXPECT_FALSE(EnsureLayout());
    // A text that sizes its own rect counts; one in a rect of its own size does not.
    fittedText.text = "Wider";
    EXPECT_TRUE(EnsureLayout());
    freeText.text = "Anything";
    EXPECT_TRUE(LayoutIsCurrent());
    r.buttonRect->transform().SetLocalScale(Vec3{2});
    EXPECT_TRUE(EnsureLayout());
    r.label->gameObject().SetActive(false);
    EXPECT_TRUE(EnsureLayout());
    r.button->gameObject().Add<LayoutElement>();
    EXPECT_FALSE(LayoutIsCurrent());
    Frame();
}

TEST_F(LayoutCurrency, ATapHandlerThatRetitlesMovesTheNextTouchOfTheSameFrame) {
    GameObject& canvas = Screen();
    Row r;
    MakeRow(canvas, r);
    // Where the row's button goes once the caption is long.
    r.label->text = "A much longer caption";
    Frame();
    const Vec2 moved = r.buttonRect->CanvasBounds().Center();
    r.label->text = "Go";
    Frame();
    ASSERT_GT(r.buttonRect->CanvasBounds().x + r.buttonRect->CanvasBounds().width, 0);
    ASSERT_LT(r.buttonRect->CanvasBounds().x + r.buttonRect->CanvasBounds().width, moved.x);

    int renames = 0;
    Button& rename = MakeButton(canvas, "rename", {540, 1500}, {300, 200}, &renames);
    rename.onClick.Add(Callback<>::Free(r.label, [label = r.label] { label->text = "A much longer caption"; }));
    auto fingers = [&](bool firstDown, std::optional<bool> secondDown) {
        Input::BeginFrame();
        Input::FeedPointer(0, {540, 1500}, firstDown);
        if (secondDown) Input::FeedPointer(1, moved, *secondDown);
        clock.now += 1.0 / 60;
        Engine::Frame();
    };
    fingers(true, std::nullopt);
    fingers(true, std::nullopt);
    // In one frame the first finger lifts off the rename button and a second lands where the row's
    // button now lies: the second touch meets the retitled row.
    fingers(false, true);
    EXPECT_EQ(renames, 1);
    EXPECT_EQ(PressedObject(1), &r.button->gameObject());
    fingers(false, false);
    EXPECT_EQ(r.clicks, 1);
}

/// Notes where its rect lies when the frame's callbacks run, as a counter's flying coins look for it.
class RectReader final : public Component {
public:
    static constexpr const char* kTypeName = "RectReader";
    Rect seen;

private:
    void OnFrame() override { seen = GetComponent<RectTransform>()->CanvasBounds(); }
};

TEST_F(LayoutCurrency, TheFrameCallbacksReadRectsChangedAfterTheLastDrawing) {
    GameObject& canvas = Screen();
    GameObject& icon = Child(canvas, "icon", {0, 0}, {100, 100}, {50, 50});
    RectReader& reader = icon.Add<RectReader>();
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(reader.seen.x, 100);
    // Moved after drawing, with no finger down: the next frame's callbacks already see it moved.
    icon.GetComponent<RectTransform>()->anchoredPosition = {400, 100};
    Frame();
    EXPECT_FLOAT_EQ(reader.seen.x, 400);
}

}  // namespace
}  // namespace engine::ui::testing
