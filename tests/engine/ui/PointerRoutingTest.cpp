#include "UiTest.h"

#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui::testing {
namespace {

using Routing = UiTest;

/// Records the pointer events it gets; optionally marks them used.
class Recorder final : public Component {
public:
    static constexpr const char* kTypeName = "Recorder";
    std::vector<std::string>* log = nullptr;
    bool use = false;
    bool WantsPointer() const override { return true; }
    void OnPointerDown(PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(PointerEvent& e) override { Note("click", e); }
    void OnBeginDrag(PointerEvent& e) override { Note("begin", e); }
    void OnEndDrag(PointerEvent& e) override { Note("end", e); }

private:
    void Note(const char* what, PointerEvent& e) {
        log->push_back(gameObject().Name() + ":" + what);
        e.used = use;
    }
};

TEST_F(Routing, TopMostTargetWinsBySortOrderThenHierarchy) {
    int under = 0, over = 0, higherCanvas = 0;
    GameObject& a = Screen(5);
    GameObject& b = Screen(0);  // Created later but sorted lower.
    MakeButton(b, "under", {300, 300}, {200, 200}, &under);
    MakeButton(b, "over", {300, 300}, {200, 200}, &over);  // Later sibling draws on top.
    MakeButton(a, "high", {700, 700}, {200, 200}, &higherCanvas);
    MakeButton(b, "low", {700, 700}, {200, 200}, nullptr);

    Tap({300, 300});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap({700, 700});
    EXPECT_EQ(higherCanvas, 1);
    Tap({900, 1500});  // Nothing there.
    EXPECT_EQ(over + under + higherCanvas, 2);
}

TEST_F(Routing, CanvasGroupsInactiveObjectsAndMasksDecideWhatIsHit) {
    int under = 0, over = 0;
    GameObject& c = Screen();
    MakeButton(c, "under", {300, 300}, {200, 200}, &under);
    Button& top = MakeButton(c, "over", {300, 300}, {200, 200}, &over);
    CanvasGroup& group = top.gameObject().Add<CanvasGroup>();

    group.blocksRaycasts = false;  // Transparent to the pointer: the one below takes it.
    Tap({300, 300});
    EXPECT_EQ(under, 1);

    group.blocksRaycasts = true;
    group.interactable = false;  // Still on top and still swallowing the press, but does nothing.
    Tap({300, 300});
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 0);
    EXPECT_EQ(top.CurrentState(), Selectable::State::Disabled);

    group.interactable = true;
    top.gameObject().SetActive(false);
    Tap({300, 300});
    EXPECT_EQ(under, 2);

    // A button scrolled outside a mask cannot be hit where it would lie.
    int hidden = 0;
    GameObject& view = Child(c, "view", {0, 0}, {600, 1000}, {300, 300});
    view.Add<RectMask>();
    MakeButton(view, "hidden", {400, 150}, {100, 100}, &hidden);  // Centre lands at x 1000: outside.
    Tap({1000, 1150});
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(Raycast({1000, 1150}), nullptr);
}

TEST_F(Routing, ClickNeedsReleaseWithinTheDragThreshold) {
    int clicks = 0;
    GameObject& c = Screen();
    MakeButton(c, "b", {500, 500}, {400, 400}, &clicks);
    Drag({500, 500}, {500 + kDragThreshold * 0.5f, 500});
    EXPECT_EQ(clicks, 1);
    Drag({500, 500}, {500 + kDragThreshold * 2, 500});  // Still over the button, but it was a drag.
    EXPECT_EQ(clicks, 1);
    Frame({500, 500});  // Off the button and back before the release: no click either.
    Frame({1000, 1000});
    Frame({500, 500});
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, EventsBubbleToParentsUntilUsed) {
    std::vector<std::string> log;
    GameObject& c = Screen();
    GameObject& parent = Child(c, "parent", {0, 0}, {0, 0}, {600, 600});
    parent.GetComponent<RectTransform>()->pivot = {0, 0};
    parent.Add<Recorder>().log = &log;
    parent.GetComponent<Recorder>()->use = true;
    GameObject& child = Child(parent, "child", {0, 0}, {100, 100}, {200, 200});  // 100..300
    child.Add<Image>();  // The hit lands here and has no handler of its own.
    GameObject& middle = Child(parent, "middle", {0, 0}, {400, 400}, {150, 150});  // 400..550
    middle.Add<Image>();
    Recorder& passive = middle.Add<Recorder>();
    passive.log = &log;  // Sees the events but does not use them.

    Tap({150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"parent:down", "parent:up", "parent:click"}));
    log.clear();
    Tap({450, 450});
    // Down bubbles past the passive one to the parent, which then owns the press (up and click).
    EXPECT_EQ(log, (std::vector<std::string>{"middle:down", "parent:down", "parent:up", "parent:click"}));
}

TEST_F(Routing, ScrollViewTakesADragThatStartsOnAButton) {
    int clicks = 0;
    GameObject& c = Screen();
    GameObject& view = Child(c, "view", {0, 0}, {140, 660}, {800, 600});  // x 140..940, y 660..1260
    view.Add<Image>();
    view.Add<RectMask>();
    ScrollView& scroll = view.Add<ScrollView>();
    scroll.horizontal = false;
    scroll.inertia = false;
    GameObject& content = Child(view, "content", {0.5f, 1}, {0, 0}, {800, 2000});
    RectTransform& contentRect = *content.GetComponent<RectTransform>();
    scroll.content = &contentRect;
    Button& b = MakeButton(content, "item", {400, 1700}, {600, 200}, &clicks);  // Centred at (540, 960).

    Tap({540, 960});
    ASSERT_EQ(clicks, 1);
    Frame({540, 960});
    Frame({540, 1000});  // Past the threshold: the drag begins here.
    EXPECT_TRUE(scroll.Dragging());
    EXPECT_FALSE(b.IsPressed()) << "the button lets go once the drag is the scroll view's";
    for (int y = 1050; y <= 1200; y += 50) Frame({540, float(y)});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(scroll.Dragging());
    EXPECT_NEAR(contentRect.anchoredPosition.y, 200, 0.01);

    // Pulled past its end, the content springs back once let go.
    Drag({540, 1000}, {540, 200});
    EXPECT_LT(contentRect.anchoredPosition.y, -50) << "held past the top end, with give";
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(contentRect.anchoredPosition.y, 0, 0.5);
    EXPECT_NEAR(scroll.NormalizedPosition().y, 1, 0.01);
}

TEST_F(Routing, AFlickCarriesOnAndSlowsDown) {
    GameObject& c = Screen();
    GameObject& view = Child(c, "view", {0, 0}, {140, 660}, {800, 600});
    view.Add<Image>();
    ScrollView& scroll = view.Add<ScrollView>();
    scroll.horizontal = false;
    GameObject& content = Child(view, "content", {0.5f, 1}, {0, 0}, {800, 6000});
    RectTransform& contentRect = *content.GetComponent<RectTransform>();
    scroll.content = &contentRect;
    Drag({540, 700}, {540, 1200}, 5);  // 100 units a frame
    const float released = contentRect.anchoredPosition.y;
    const float speed = scroll.Velocity().y;
    EXPECT_GT(speed, 1000);
    Frame();
    const float step1 = contentRect.anchoredPosition.y - released;
    for (int i = 0; i < 30; ++i) Frame();
    const float before = contentRect.anchoredPosition.y;
    Frame();
    const float stepLater = contentRect.anchoredPosition.y - before;
    EXPECT_GT(step1, 0);
    EXPECT_GT(stepLater, 0);
    EXPECT_LT(stepLater, step1 * 0.5f) << "slows down";
    EXPECT_NE(view.GetComponent<RectMask>(), nullptr) << "the viewport clips its content";
}

TEST_F(Routing, PointerOverUiCoversTheWholeGestureThatStartedThere) {
    GameObject& c = Screen();
    MakeButton(c, "b", {540, 200}, {400, 200}, nullptr);
    Frame({540, 1500});
    EXPECT_FALSE(IsPointerOverUI(0));
    Frame();
    Frame({540, 200});
    EXPECT_TRUE(IsPointerOverUI(0));
    Frame({540, 1500});  // Dragged off the button: the gesture still belongs to the UI.
    EXPECT_TRUE(IsPointerOverUI(0));
    Frame();
    Frame();
    EXPECT_FALSE(IsPointerOverUI(0));
}

TEST_F(Routing, CanvasesThatComeGoOrMoveBetweenFramesTakeTheNextTap) {
    int low = 0, high = 0;
    GameObject& a = Screen(0);
    MakeButton(a, "low", {300, 300}, {200, 200}, &low);
    Tap({300, 300});
    ASSERT_EQ(low, 1);

    // Made after the frame's layout: the next press already finds it on top.
    GameObject& b = Screen(5);
    MakeButton(b, "high", {300, 300}, {200, 200}, &high);
    Tap({300, 300});
    EXPECT_EQ(high, 1);

    // Moved into the lower canvas as its first child, it is no root with a sort order of its own any
    // more: the button after it in that canvas is on top.
    b.transform().SetParent(&a.transform(), false);
    b.transform().SetSiblingIndex(0);
    Tap({300, 300});
    EXPECT_EQ(low, 2);
    EXPECT_EQ(high, 1);

    // Back on its own, then gone: the press goes to the one below at once.
    b.transform().SetParent(nullptr, false);
    Tap({300, 300});
    EXPECT_EQ(high, 2);
    GameObject::Destroy(b);
    Tap({300, 300});
    EXPECT_EQ(low, 3);
    EXPECT_EQ(high, 2);
}

}  // namespace
}  // namespace engine::ui::testing
