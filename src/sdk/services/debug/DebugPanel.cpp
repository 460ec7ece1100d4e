/*
 * Builds the debug panel out of templates written in code and keeps its elements up to date. The
 * first call to VLSDKDebug::Instance loads the template names, and DebugBuilder turns the tab tree
 * into rows of tab buttons, one row for each branch, and pages, one for each leaf. The Create
 * calls then add elements to a page, making the named section on demand, so the tab has to exist
 * before its elements. Elements with an update predicate are polled by one of two endless
 * routines, and others are refreshed by a returned action or by UpdateTab. Views refer to one
 * another through Refs, which are tested before use because the objects behind them may have gone.
 */
#include "sdk/services/debug/DebugPanel.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/kit/Kit.h"
#include "platform/Preferences.h"
#include "sdk/core/HostComponents.h"
#include "sdk/core/Velkora.h"

namespace velkora {

using engine::GameObject;
using engine::Vec2;
using namespace engine::ui;
namespace kit = engine::ui::kit;
using kit::Box;

namespace {

void NoPage(std::string_view tabName) {
    Velkora::Logger().LogError(
        [&] { return "No menu data for tab " + std::string(tabName) + "! Please check DebugConfig configuration"; });
}

// Finds the rectangle or adds one, so a builder may call it again on the same object, as the ones
// that use Row and then adjust the root do.
RectTransform& Rect(GameObject& o) {
    RectTransform* r = o.GetComponent<RectTransform>();
    return r ? *r : o.Add<RectTransform>();
}

/// A row of a page: `height` tall in its section's column.
GameObject& Row(GameObject& root, float height) {
    // The height goes into the rectangle as well as the layout element, because the section's
    // container is built with childControlHeight off and leaves its rows the height they came
    // with.
    Rect(root).sizeDelta = {0, height};
    root.Add<LayoutElement>().preferredHeight = height;
    return root;
}

Text& Label(engine::Transform& parent, float size, Box box, engine::Color color = kit::Colors::kWhite) {
    Text& t = kit::MakeLabel(parent, "", size, box, color, false);
    t.alignment = Alignment::Left;
    // The pivot takes the anchor's side, so the box's x offset is measured from that side to the
    // text's near edge. Anchor x 0 with offset 30 starts the text 30 in from the left; anchor x 1
    // with offset -20 ends it 20 in from the right.
    t.GetComponent<RectTransform>()->pivot = {box.anchor.x, 0.5f};
    return t;
}

// ---- the view templates ----

void BuildEntry(GameObject& root) {
    // Sorted below the core view's 990, so the open panel covers the entry button.
    root.Add<Canvas>().sortOrder = 980;
    Rect(root);
    Button& b = kit::MakeButton(root.transform(), "DEBUG", kit::Tone::Purple, {{1, 1}, {-60, -360}, {220, 130}});
    // The button gets no click handler here. The widget on the same object tells a tap from a drag
    // and opens the panel itself.
    DebugWidget& w = b.gameObject().Add<DebugWidget>();
    w._panel = b.GetComponent<RectTransform>();
    root.Add<DebugEntry>();
}

void BuildCoreView(GameObject& root) {
    root.Add<Canvas>().sortOrder = 990;
    Rect(root);
    GameObject& bg = GameObject::Create("Background", &root.transform());
    Rect(bg).Stretch();
    Image& bgImage = bg.Add<Image>();
    bgImage.color = {0.1f, 0.11f, 0.18f, 0.96f};
    // The backdrop takes pointer hits, so touches between the controls do not fall through to what
    // lies behind the panel.
    bgImage.raycastTarget = true;

    GameObject& tabs = GameObject::Create("Tabs", &root.transform());
    RectTransform& trt = Rect(tabs);
    trt.anchorMin = {0, 1};
    trt.anchorMax = {1, 1};
    trt.pivot = {0.5f, 1};
    trt.anchoredPosition = {-100, -40};  // clear of the close button at the top right
    // With the anchors at both sides, the width is the parent's less 240; shifted left by 100,
    // that leaves 20 free on the left and 220 on the right. Two tab rows of 130 with a spacing of
    // 14 take 274 of the 290.
    trt.sizeDelta = {-240, 290};
    auto& column = tabs.Add<VerticalLayoutGroup>();
    column.spacing = 14;
    column.childForceExpandWidth = true;
    column.childControlHeight = false;

    GameObject& content = GameObject::Create("Pages", &root.transform());
    // The tab strip starts 40 below the top and is 290 tall, so it ends at 330; the inset of 340
    // keeps the pages clear of it.
    Rect(content).Stretch({20, 20, 20, 340});

    Button& close = kit::MakeButton(root.transform(), "X", kit::Tone::Red, {{1, 1}, {-30, -40}, {150, 130}});
    DebugCoreView& view = root.Add<DebugCoreView>();
    view._tabsParent = trt;
    view._contentParent = content.GetComponent<RectTransform>();
    view._closeButton = close;
}

// One row of tab buttons, for the children of one branch tab. The buttons are added later by
// DebugTabPanel::AddTab and share the width evenly.
void BuildTabPanel(GameObject& root) {
    Row(root, 130);
    auto& row = root.Add<HorizontalLayoutGroup>();
    row.spacing = 12;
    row.childForceExpandWidth = true;
    root.Add<DebugTabPanel>();
}

void BuildTabView(GameObject& root) {
    Rect(root).sizeDelta = {200, 120};
    Image& bg = root.Add<Image>();
    // Grey is the unselected look; TabView::SetActive swaps this sprite for the blue one and back.
    bg.sprite = kit::ButtonSprite(kit::Tone::Grey);
    bg.type = ImageType::Sliced;
    TabView& v = root.Add<TabView>();
    Button& b = root.Add<Button>();
    b.targetGraphic = &bg;
    Text& t = kit::MakeLabel(root.transform(), "", 40, {Vec2{0.5f}, {0, 0}, {180, 100}});
    t.GetComponent<RectTransform>()->Stretch({12, 10, 12, 10});
    t.wordWrap = false;  // a long label shrinks, never breaks inside a word
    t.minSize = 20;
    v._button = b;
    v._tabLabel = t;
    v._background = bg;
}

void BuildTabContent(GameObject& root) {
    Rect(root).Stretch();
    ScrollView& scroll = root.Add<ScrollView>();
    scroll.horizontal = false;
    GameObject& content = GameObject::Create("Sections", &root.transform());
    RectTransform& crt = Rect(content);
    // Anchored along the top edge with the pivot at the top, so the column grows downwards as the
    // fitter raises its height, and the scroll view moves it vertically only.
    crt.anchorMin = {0, 1};
    crt.anchorMax = {1, 1};
    crt.pivot = {0.5f, 1};
    crt.sizeDelta = {0, 0};
    auto& column = content.Add<VerticalLayoutGroup>();
    column.spacing = 20;
    column.padding = {.left = 20, .right = 20, .top = 10, .bottom = 40};
    column.childForceExpandWidth = true;
    content.Add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    scroll.content = &crt;
    root.Add<TabContent>()._contentParent = crt;
}

// A header above a container, each nested in its own fitting column. The outer fitter follows the
// header plus the container, and the inner one follows the rows. ContentSection::Fold switches the
// inner one off to set the container's height by hand, and the outer column then closes up around
// it.
void BuildContentSection(GameObject& root) {
    Rect(root);
    auto& column = root.Add<VerticalLayoutGroup>();
    column.childForceExpandWidth = true;
    column.childControlHeight = false;  // the container keeps the height it is given while folded
    column.spacing = 8;
    root.Add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    GameObject& header = Row(GameObject::Create("Header", &root.transform()), 110);
    Image& band = header.Add<Image>();
    band.color = engine::Color::Hex(0x2B3150);
    Text& label = Label(header.transform(), 46, {{0, 0.5f}, {30, 0}, {700, 100}});
    Button& fold = kit::MakeButton(header.transform(), "-", kit::Tone::Blue, {{1, 0.5f}, {-10, 0}, {130, 120}});
    GameObject& container = GameObject::Create("Container", &root.transform());
    RectTransform& crt = Rect(container);
    auto& inner = container.Add<VerticalLayoutGroup>();
    inner.spacing = 8;
    inner.childForceExpandWidth = true;
    inner.childControlHeight = false;
    ContentSizeFitter& fitter = container.Add<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::Fit::PreferredSize;
    ContentSection& s = root.Add<ContentSection>();
    s._label = label;
    s._foldButton = fold;
    s._foldSignField = fold.gameObject().GetComponentInChildren<Text>(true);
    s._container = crt;
    s._contentSizeFitter = fitter;
}

void BuildButton(GameObject& root) {
    Row(root, 140);
    Button& b = kit::MakeButton(root.transform(), "", kit::Tone::Green, {Vec2{0.5f}, {0, 0}, {900, 130}});
    DebugButton& d = root.Add<DebugButton>();
    d._button = b;
    d._label = b.gameObject().GetComponentInChildren<Text>(true);
}

void BuildInfo(GameObject& root) {
    Row(root, 120);
    DebugInfo& d = root.Add<DebugInfo>();
    d._labelField = Label(root.transform(), 40, {{0, 0.5f}, {20, 0}, {420, 110}}, engine::Color::Hex(0xA9B4D8));
    Text& info = Label(root.transform(), 40, {{1, 0.5f}, {-20, 0}, {520, 110}});
    info.alignment = Alignment::Right;
    d._infoField = info;
}

// The parts a status row and a toggle row have in common: the lamp, the label and the value text.
// It takes the base type, so BuildToggle can pass its DebugToggle and then make its own changes.
void StatusParts(GameObject& root, DebugStatus& d) {
    d._label = Label(root.transform(), 40, {{0, 0.5f}, {110, 0}, {560, 110}});
    GameObject& lamp = GameObject::Create("Lamp", &root.transform());
    Rect(lamp).Place({0, 0.5f}, {50, 0}, {60, 60});
    Image& i = lamp.Add<Image>();
    i.sprite = kit::IconSprite(kit::Icon::Coin);
    d._image = i;
    Text& value = Label(root.transform(), 38, {{1, 0.5f}, {-20, 0}, {260, 110}}, engine::Color::Hex(0xA9B4D8));
    value.alignment = Alignment::Right;
    d._value = value;
}

void BuildStatus(GameObject& root) {
    Row(root, 120);
    StatusParts(root, root.Add<DebugStatus>());
}

void BuildToggle(GameObject& root) {
    Row(root, 130);
    DebugToggle& d = root.Add<DebugToggle>();
    StatusParts(root, d);
    // Moves the value's right edge from 20 to 240 in from the row's end, to make room for the
    // button, which is 200 wide.
    d._value->GetComponent<RectTransform>()->anchoredPosition = {-240, 0};
    d._button = kit::MakeButton(root.transform(), "FLIP", kit::Tone::Blue, {{1, 0.5f}, {-10, 0}, {200, 124}});
}

// The label and the value share the upper part of the row: anchored to the top with offset -30 and
// height 60, they span the first 60 of its 170. The track lies below, and its handle is 120 tall
// against the track's 40, which gives a finger more to grab.
void BuildSlider(GameObject& root) {
    Row(root, 170);
    DebugSlider& d = root.Add<DebugSlider>();
    d._label = Label(root.transform(), 40, {{0, 1}, {20, -30}, {600, 60}});
    Text& value = Label(root.transform(), 40, {{1, 1}, {-20, -30}, {260, 60}});
    value.alignment = Alignment::Right;
    d._valueTextField = value;
    GameObject& track = GameObject::Create("Track", &root.transform());
    RectTransform& trt = Rect(track);
    trt.Place({0.5f, 0}, {0, 20}, {860, 40});
    Image& trackImage = track.Add<Image>();
    trackImage.color = engine::Color::Hex(0x3A4060);
    GameObject& fill = GameObject::Create("Fill", &track.transform());
    Rect(fill).Stretch();
    fill.Add<Image>().color = engine::Color::Hex(0x3FA7F5);
    GameObject& handle = GameObject::Create("Handle", &track.transform());
    Rect(handle).Place(Vec2{0.5f}, {0, 0}, {120, 120});
    Image& handleImage = handle.Add<Image>();
    handleImage.sprite = kit::ButtonSprite(kit::Tone::Orange);
    Slider& s = track.Add<Slider>();
    s.fillRect = fill.GetComponent<RectTransform>();
    s.handleRect = handle.GetComponent<RectTransform>();
    s.targetGraphic = &handleImage;
    d._slider = s;
}

void BuildDropdown(GameObject& root) {
    Row(root, 130);
    DebugDropdown& d = root.Add<DebugDropdown>();
    d._label = Label(root.transform(), 40, {{0, 0.5f}, {20, 0}, {380, 120}});
    Button& face = kit::MakeButton(root.transform(), "", kit::Tone::Blue, {{1, 0.5f}, {-10, 0}, {500, 124}});
    // The dropdown sits on the button's own object and uses the button's text as its caption, so
    // the face shows the chosen option.
    Dropdown& dd = face.gameObject().Add<Dropdown>();
    dd.captionText = face.gameObject().GetComponentInChildren<Text>(true);
    d._dropdown = dd;
}

void BuildInputField(GameObject& root) {
    Row(root, 130);
    DebugInputField& d = root.Add<DebugInputField>();
    d._label = Label(root.transform(), 40, {{0, 0.5f}, {20, 0}, {380, 120}});
    GameObject& box = GameObject::Create("Field", &root.transform());
    Rect(box).Place({1, 0.5f}, {-10, 0}, {500, 120});
    Image& bg = box.Add<Image>();
    bg.color = engine::Color::Hex(0xFFF6E5);
    InputField& f = box.Add<InputField>();
    f.targetGraphic = &bg;
    Text& t = Label(box.transform(), 40, {{0, 0.5f}, {20, 0}, {460, 110}}, kit::Colors::kInk);
    f.textComponent = t;
    d._inputField = f;
}

// Pairs each template name with the function that fills its root object. DebugObjects holds names
// that InstantiateNamed looks up through Template::Find, so renaming an entry here means changing
// the name there as well.
const engine::Template kTemplates[] = {
    {"Debug/Entry", &BuildEntry},
    {"Debug/CoreView", &BuildCoreView},
    {"Debug/TabPanel", &BuildTabPanel},
    {"Debug/TabView", &BuildTabView},
    {"Debug/TabContent", &BuildTabContent},
    {"Debug/ContentSection", &BuildContentSection},
    {"Debug/Info", &BuildInfo},
    {"Debug/Button", &BuildButton},
    {"Debug/Slider", &BuildSlider},
    {"Debug/Toggle", &BuildToggle},
    {"Debug/Status", &BuildStatus},
    {"Debug/Dropdown", &BuildDropdown},
    {"Debug/InputField", &BuildInputField},
};

// Gives null, after logging the name, when there is no such template. Callers have to test the
// result; a failed element then simply does not appear and its Create call returns null.
GameObject* InstantiateNamed(const std::string& name, engine::Transform* parent) {
    const engine::Template* t = engine::Template::Find(name);
    if (!t) {
        Velkora::Logger().LogError("No debug template " + name);
        return nullptr;
    }
    return &t->Instantiate(parent);
}

}  // namespace

// ---- elements ----

void DebugObjectWithStateUpdate::InitUpdate(Predicate isUpdateNeeded, Predicate activityCheck) {
    // An empty isUpdateNeeded leaves the present predicate in place, while activityCheck is
    // replaced even by an empty one. The check is applied at once, so the element does not wait
    // for the first refresh to take its state.
    if (isUpdateNeeded) IsUpdateNeeded = std::move(isUpdateNeeded);
    ActivityCheck = std::move(activityCheck);
    if (ActivityCheck) UpdateActivity(ActivityCheck());
}

// Asks the check again whatever IsUpdateNeeded says, and hands the answer to the element's own
// UpdateActivity(bool). Without a check it does nothing.
void DebugObjectWithStateUpdate::UpdateActivity() {
    if (ActivityCheck) UpdateActivity(ActivityCheck());
}

// The gate used by the polling loops. The hierarchy test comes first, so predicates of elements on
// a hidden page are not run at all while the page is hidden.
void DebugObjectWithStateUpdate::UpdateActivityIfNeeded() {
    if (!gameObject().ActiveInHierarchy() || !IsUpdateNeeded || !IsUpdateNeeded()) return;
    UpdateActivity();
}

void DebugButton::Init(std::string_view label, std::function<void()> onClick) {
    if (Text* t = _label.Get()) t->SetText(label);
    // The handler is added to those already there, not put in their place, so a second Init makes
    // a click run both. Remove clears the button completely.
    if (Button* b = _button.Get(); b && onClick) b->onClick.Add(engine::Callback<>::Free(this, std::move(onClick)));
}
void DebugButton::Remove() {
    if (Button* b = _button.Get()) b->onClick.Clear();
}
void DebugButton::UpdateActivity(bool isActive) {
    if (Button* b = _button.Get()) b->interactable = isActive;
}

void DebugInfo::DisplayInfo(std::string_view label, std::string_view text) {
    if (Text* t = _labelField.Get()) t->SetText(label);
    if (Text* t = _infoField.Get()) t->SetText(text);
    FitLater();
}
void DebugInfo::DisplayInfo(std::string_view label, std::function<std::string()> source) {
    _info = std::move(source);
    // The source is asked once right away, so the row has its text before any refresh. The
    // temporary string lives until the call returns, which is long enough for the view the other
    // overload takes.
    DisplayInfo(label, _info ? _info() : std::string());
}
// The flag is ignored; for this element a refresh means asking the source for new text. InitUpdate
// already calls this while CreateInfo is still building the row, before the source is stored, and
// then the empty test returns early.
void DebugInfo::UpdateActivity(bool) {
    if (!_info) return;
    if (Text* t = _infoField.Get()) t->SetText(_info());
    FitLater();
}
// FitLater does nothing for a row in an inactive hierarchy. A row filled while its page is hidden
// is therefore fitted here, once it comes into view.
void DebugInfo::OnEnabled() {
    DebugObjectWithStateUpdate::OnEnabled();
    FitLater();
}
void DebugInfo::FitLater() {
    if (gameObject().ActiveInHierarchy()) StartRoutine(Fit());
}
// The frame's wait lets the layout settle, so that LineCount reflects the new text at its real
// width. Text that wraps gets automatic sizing, and text back on one line has it turned off again.
engine::Routine DebugInfo::Fit() {
    co_await engine::NextFrame{};
    for (Text* t : {_labelField.Get(), _infoField.Get()})
        if (t) t->autoSize = t->LineCount() > 1;
}

void DebugStatus::SetStatus(std::string_view label, bool initialState) {
    if (Text* t = _label.Get()) t->SetText(label);
    IsActive = initialState;
    UpdateVisuals();
}
void DebugStatus::ToggleState() {
    IsActive = !IsActive;
    UpdateVisuals();
}
void DebugStatus::UpdateActivity(bool isActive) {
    IsActive = isActive;
    UpdateVisuals();
}
void DebugStatus::UpdateVisuals() {
    if (Text* v = _value.Get()) v->SetText(IsActive ? "Active" : "Inactive");
    if (Image* i = _image.Get()) i->color = IsActive ? _onColor : _offColor;
}

void DebugToggle::SetToggleAction(std::function<void(bool)> onClick) {
    Button* b = _button.Get();
    if (!b) return;
    // The state flips before the action runs, so a click on an inactive toggle calls
    // onClick(true). If the element also has an activity check, its next refresh replaces the
    // flipped state with the check's answer, so the action should change whatever the check reads.
    b->onClick.Add(engine::Callback<>::Free(this, [this, onClick = std::move(onClick)] {
        ToggleState();
        if (onClick) onClick(IsActive);
    }));
}

// The bounds are sorted for the clamp only, since std::clamp requires low not to exceed high. Min
// 10, max 0 and initial 15 clamp to 10, while Min and Max keep the order they were given in.
SliderSetup::SliderSetup(float min, float max, float initial, bool isIntValue, bool isApplyValueFromStart)
    : Min(min),
      Max(max),
      Initial(std::clamp(initial, std::min(min, max), std::max(min, max))),
      IsApplyValueFromStart(isApplyValueFromStart),
      IsIntValue(isIntValue) {}

void SliderBasedObject::Init(std::string_view label, Predicate activityCheck,
                             std::function<void(float)> onValueChanged) {
    ActivityCheck = std::move(activityCheck);
    if (Text* t = _label.Get()) t->SetText(label);
    if (Slider* s = _slider.Get()) {
        s->onValueChanged.Add(engine::Callback<float>::Free(this, [this, onValueChanged](float v) {
            OnSliderUpdate(v);
            if (onValueChanged) onValueChanged(v);
        }));
        // Draws the current value by hand, because the handler was only just added and a value set
        // earlier by SetupSlider has not reached the text.
        OnSliderUpdate(s->Value());
    }
}
// One decimal place, for whole-number sliders too: 7 is shown as "7.0" and 2.36 as "2.4".
void SliderBasedObject::OnSliderUpdate(float value) {
    if (Text* t = _valueTextField.Get()) t->SetText(fmt::format("{:.1f}", value));
}

void DebugSlider::SetupSlider(const SliderSetup& setup) {
    Slider* s = _slider.Get();
    if (!s) return;
    // The range and the whole-number mode are set before the value, so the value is applied under
    // the new limits and not those of the template.
    s->minValue = setup.Min;
    s->maxValue = setup.Max;
    s->wholeNumbers = setup.IsIntValue;
    s->SetValue(setup.Initial, setup.IsApplyValueFromStart);
}
void DebugSlider::UpdateActivity(bool isActive) {
    if (Slider* s = _slider.Get()) s->interactable = isActive;
    gameObject().SetActive(isActive);
}
void DebugSlider::OnSliderUpdate(float value) { SliderBasedObject::OnSliderUpdate(value); }

void DebugDropdown::Init(std::string_view label, std::vector<std::string> options, int initial,
                         std::function<void(int)> onSelected) {
    if (Text* t = _label.Get()) t->SetText(label);
    Dropdown* d = _dropdown.Get();
    if (!d) return;
    // Options first, then the index, since the index refers to the new list. The handler goes on
    // last and the value is set with false, so filling the dropdown does not report a selection.
    d->ClearOptions();
    d->SetOptions(std::move(options));
    d->SetValue(initial, false);
    if (onSelected) d->onValueChanged.Add(engine::Callback<int>::Free(this, std::move(onSelected)));
}

void DebugInputField::Init(std::string_view label, std::string initialValue,
                           std::function<void(const std::string&)> onChange) {
    if (Text* t = _label.Get()) t->SetText(label);
    InputField* f = _inputField.Get();
    if (!f) return;
    // The text is set before the handler is added, so onChange hears of later edits and not of the
    // initial value.
    f->SetText(std::move(initialValue));
    if (onChange) f->onValueChanged.Add(engine::Callback<const std::string&>::Free(this, std::move(onChange)));
}

// ---- sections ----

engine::Transform& ContentSection::Container() const {
    // Falls back to the section's own transform when the container is missing, so elements still
    // have a parent.
    RectTransform* c = _container.Get();
    return c ? c->gameObject().transform() : gameObject().transform();
}

// True folds the section immediately. False only records the flag and does not unfold a section
// that is folded.
void ContentSection::SetShouldBeFoldedByDefault(bool value) {
    _isShouldBeFoldedByDefault = value;
    if (value) SetFolding(true);
}

void ContentSection::UpdateSign() {
    if (Text* t = _foldSignField.Get()) t->SetText(_isFolded ? "+" : "-");
}

// The handler is added on each enable and removed by key in OnDisabled; without the removal,
// reopening the page would make one click fold and unfold at once. Fold is run again because
// SetFolding on an inactive section only records the state.
void ContentSection::OnEnabled() {
    UpdateSign();
    if (Button* b = _foldButton.Get()) b->onClick.Add(engine::Callback<>::Free(this, [this] { ToggleFold(); }));
    _fold = StartRoutine(Fold());
}

void ContentSection::OnDisabled() {
    if (Button* b = _foldButton.Get()) b->onClick.Remove(HandlerKeyOf(this));
}

void ContentSection::ToggleFold() {
    _isFolded = !_isFolded;
    UpdateSign();
    // Stops a fold still waiting for its frame, so quick clicks do not leave several running.
    StopRoutine(_fold);
    _fold = StartRoutine(Fold());
}

void ContentSection::SetFolding(bool folded) {
    _isFolded = folded;
    UpdateSign();
    if (IsActiveAndEnabled()) {
        StopRoutine(_fold);
        _fold = StartRoutine(Fold());
    }
}

// Folding turns the container's fitter off, waits a frame and then sets the height to 100, which
// stands because nothing sizes the container any more. Unfolding turns the fitter back on, which
// restores the height from the rows, and nothing is left to do after the wait. The state is read
// again after the wait.
engine::Routine ContentSection::Fold() {
    if (ContentSizeFitter* f = _contentSizeFitter.Get()) f->SetEnabled(!_isFolded);
    co_await engine::NextFrame{};
    if (_isFolded)
        if (RectTransform* c = _container.Get()) c->sizeDelta.y = 100;
}

// Unlike the polling loops, this does not ask IsUpdateNeeded, so it also reaches elements created
// without an update predicate. Inactive elements are passed over, so a refresh of a hidden page
// changes nothing.
void ContentSection::UpdateElements() {
    for (auto* e : Container().gameObject().GetComponentsInChildren<DebugObjectWithStateUpdate>())
        if (e->gameObject().ActiveInHierarchy() && e->ActivityCheck) e->UpdateActivity();
}

// The first section with the name decides; null means there is none or that its object has gone.
ContentSection* TabContent::Find(std::string_view name) const {
    for (const auto& [n, s] : ContentSections)
        if (n == name) return s.Get();
    return nullptr;
}

// ---- tabs ----

Tab::Tab(std::string label, DebugTabPanel* panel) : Label(std::move(label)), Panel(panel) {
    // Hands out this tab's address while it is being built, which works because the label and
    // panel are already set. The view keeps the raw pointer, so a tab must stay at one address;
    // that is why tabs are held by unique_ptr. The root has no panel and so no button.
    if (Panel) Panel->AddTab(*this);
}

Tab& Tab::AddSubTab(std::unique_ptr<Tab> tab) {
    SubTabs.push_back(std::move(tab));
    return *this;
}

// Keeps a plain pointer that the view does not own. The tab belongs to its parent's SubTabs, and
// through them to the builder's Root.
void TabView::SetTab(Tab* tab) {
    _tab = tab;
    if (Text* t = _tabLabel.Get(); t && tab) t->SetText(tab->Label);
}

void TabView::SetActive(bool active) {
    _highlighted = active;
    if (Image* bg = _background.Get()) {
        bg->sprite = kit::ButtonSprite(active ? kit::Tone::Blue : kit::Tone::Grey);
        bg->color = {1, 1, 1, 1};
    }
}

void TabView::OnEnabled() {
    // The tab is read when the click comes, not when the handler is added, so SetTab may follow
    // enabling, as it does in AddTab.
    if (Button* b = _button.Get()) b->onClick.Add(engine::Callback<>::Free(this, [this] { Clicked.Invoke(_tab); }));
}
void TabView::OnDisabled() {
    if (Button* b = _button.Get()) b->onClick.Clear();
}

// Called from the Tab constructor, so SetResources must have given the panel its button template
// before the first child tab is made; BuildSubTabs keeps that order.
void DebugTabPanel::AddTab(Tab& tab) {
    GameObject* o = InstantiateNamed(_tabTemplate, &gameObject().transform());
    if (!o) return;
    TabView* view = o->GetComponent<TabView>();
    if (!view) return;
    view->SetTab(&tab);
    o->SetName(tab.Label);
    view->Clicked.Add(engine::Callback<Tab*>::Free(this, [this](Tab* t) { OnTabClicked(t); }));
    _tabs.push_back(*view);
    view->SetActive(false);
}

// Highlights the button with this label and resets the others in the row. An empty label, which
// OpenTab passes when the path goes no deeper, leaves none lit as long as no tab has an empty
// name.
void DebugTabPanel::SetTabActive(std::string_view tabLabel) {
    for (auto& t : _tabs)
        if (TabView* v = t.Get()) v->SetActive(v->GetTab() && v->GetTab()->Label == tabLabel);
}

// OpenTab returns early if the page is already open, so the highlight is set here as well.
void DebugTabPanel::OnTabClicked(Tab* tab) {
    if (!tab) return;
    VLSDKDebug::Instance().OpenTab(tab->Label);
    SetTabActive(tab->Label);
}

void DebugCoreView::OnCreated() {
    // Kept across scene loads. The close button below only hides the panel, so the open tab, the
    // sections and their fold states are there when it is shown again.
    GameObject::DontDestroyOnLoad(gameObject());
    if (Button* b = _closeButton.Get())
        b->onClick.Add(engine::Callback<>::Free(this, [] { VLSDKDebug::Instance().SetDebugActive(false); }));
}
void DebugCoreView::OnDestroyed() {
    if (Button* b = _closeButton.Get()) b->onClick.Clear();
}

// ---- widgets ----

void DebugWidget::OnEnabled() {
    if (RectTransform* p = _panel.Get()) p->gameObject().transform().SetSiblingIndex(0);
    LoadPosition();
}
void DebugWidget::LoadPosition() {
    RectTransform* p = _panel.Get();
    if (!p) return;
    // The X key alone decides, because SavePosition writes both coordinates together. With no
    // stored position the widget goes to its default place.
    if (platform::Prefs().HasKey(PositionX))
        p->anchoredPosition = {static_cast<float>(platform::Prefs().GetFloat(PositionX)),
                               static_cast<float>(platform::Prefs().GetFloat(PositionY))};
    else
        ResetPosition();
}
void DebugWidget::SavePosition() {
    RectTransform* p = _panel.Get();
    if (!p) return;
    platform::Prefs().SetFloat(PositionX, p->anchoredPosition.x);
    platform::Prefs().SetFloat(PositionY, p->anchoredPosition.y);
    platform::Prefs().Flush();
}
void DebugWidget::ResetPosition() {
    if (RectTransform* p = _panel.Get()) p->anchoredPosition = _defaultPosition;
}
// A press clears the flag, a drag sets it, and the release opens the panel only if it is still
// clear. The end of a drag does not clear it, so letting go after a move does not count as a tap.
void DebugWidget::OnPointerDown(engine::PointerEvent&) { _isDrag = false; }
void DebugWidget::OnBeginDrag(engine::PointerEvent& e) { e.used = true; }  // the drag is the widget's
void Draggable::OnBeginDrag(engine::PointerEvent& e) { e.used = true; }
void DebugWidget::OnDrag(engine::PointerEvent& e) {
    if (RectTransform* p = _panel.Get()) p->anchoredPosition += e.delta;
    _isDrag = true;
}
// Saved once at the end of the drag, not at each step, since saving flushes the preferences.
void DebugWidget::OnEndDrag(engine::PointerEvent&) { SavePosition(); }
void DebugWidget::OnPointerUp(engine::PointerEvent&) {
    if (!_isDrag) VLSDKDebug::Instance().SetDebugActive(true);
}

void Draggable::OnDrag(engine::PointerEvent& e) {
    if (RectTransform* r = GetComponent<RectTransform>()) r->anchoredPosition += e.delta;
}

namespace {
/// A rate as a "##" pattern writes it: rounded half away from zero, and nothing at all when that is 0.
std::string WholeOrEmpty(float value) {
    // 59.5 gives "60" and 0.4 gives an empty string.
    const double whole = std::round(static_cast<double>(value));
    return whole == 0 ? std::string() : fmt::format("{:.0f}", whole);
}
}  // namespace

// Keeps a sliding window of the latest frame times and shows frames divided by seconds: four
// frames of 0.02 s sum to 0.08 s, which gives 50. A sum of zero is skipped, as the division would
// have no meaning.
void FpsCounter::Tick(float unscaledDelta) {
    _framesShort.push_back(unscaledDelta);
    while (static_cast<int>(_framesShort.size()) > _framesBufferShort) _framesShort.erase(_framesShort.begin());
    if (_updatesLeft <= 0) {
        float sum = std::accumulate(_framesShort.begin(), _framesShort.end(), 0.0f);
        if (Text* t = _counter.Get(); t && sum > 0)
            t->SetText(WholeOrEmpty(static_cast<float>(_framesShort.size()) / sum));
        // The frame that writes the text counts as one of the interval. With _updateEvery at 3,
        // one frame writes and sets 2, two frames count down, and the next one writes again.
        _updatesLeft = _updateEvery - 1;
    } else {
        --_updatesLeft;
    }
}
// Uses unscaled time, so slowing or pausing the game's clock does not distort the rate.
void FpsCounter::OnFrame() { Tick(engine::Time::UnscaledDelta()); }

// ---- objects, builder ----

std::optional<DebugObjects> DebugObjects::Load() {
    // An absent result leaves the panel without a builder: Instance logs it, and the Create calls
    // return null.
    std::optional<Dictionary> d =
        Resources::LoadJsonObject(std::string(DebugConstants::DebugObjectsResourcesPath) + ".json");
    if (!d) return std::nullopt;
    DebugObjects o;
    const std::pair<const char*, std::string*> fields[] = {
        {"DebugEntry", &o.DebugEntry},
        {"CoreView", &o.CoreView},
        {"TabPanel", &o.TabPanel},
        {"TabView", &o.TabView},
        {"TabContent", &o.TabContent},
        {"ContentSection", &o.ContentSection},
        {"Info", &o.Info},
        {"Button", &o.Button},
        {"Slider", &o.Slider},
        {"Toggle", &o.Toggle},
        {"Status", &o.Status},
        {"Dropdown", &o.Dropdown},
        {"InputField", &o.InputField},
    };
    // The keys are the field names, and each value is the name of a template, not the template
    // itself.
    for (auto [key, field] : fields) ReadField(*d, key, *field);
    return o;
}

DebugBuilder::DebugBuilder(const DebugConfig& config, DebugObjects objects)
    : _debugConfig(config), _debugObjects(std::move(objects)) {}

// The entry button and the core view are made independently. Without a core view no tabs or pages
// are built, and later look-ups report a missing page. CoreView has to be set before BuildSubTabs,
// which places the pages under it.
void DebugBuilder::BuildMenu() {
    GameObject* entry = InstantiateNamed(_debugObjects.DebugEntry, nullptr);
    GameObject* core = InstantiateNamed(_debugObjects.CoreView, nullptr);
    if (entry) {
        GameObject::DontDestroyOnLoad(*entry);
        Entry = *entry;
    }
    if (!core || !core->GetComponent<DebugCoreView>()) return;
    CoreView = *core->GetComponent<DebugCoreView>();
    Root = std::make_unique<Tab>(_debugConfig.Config().Label, nullptr);
    BuildSubTabs(*Root, _debugConfig.Config(), CoreView->TabsParent().gameObject().transform());
}

// Walks the tab tree. A leaf becomes a hidden page stored under its label, and a branch becomes a
// hidden row of buttons stored under its depth. The default tree gives one row at level 0, three
// at level 1 and ten pages. Pages and paths are found by label, so labels must be unique across
// the tree.
void DebugBuilder::BuildSubTabs(Tab& tab, const TabConfig& config, engine::Transform& tabsParent) {
    if (config.SubTabs.empty()) {
        GameObject* page =
            InstantiateNamed(_debugObjects.TabContent, &CoreView->ContentParent().gameObject().transform());
        if (!page) return;
        page->SetActive(false);
        if (TabContent* c = page->GetComponent<TabContent>()) Content[tab.Label] = *c;
        return;
    }
    GameObject* panelObject = InstantiateNamed(_debugObjects.TabPanel, &tabsParent);
    DebugTabPanel* panel = panelObject ? panelObject->GetComponent<DebugTabPanel>() : nullptr;
    if (!panel) return;
    panelObject->SetName(tab.Label + "Panel");
    panel->SetParentTab(&tab);
    panel->SetResources(_debugObjects.TabView);
    panelObject->SetActive(false);
    std::vector<std::string> path;
    DebugConfig::TryGetPathToOption(tab.Label, _debugConfig.Config(), path);
    // The depth is the label's place in the path, not the path's length, because the path runs on
    // to the first page: "Configuration" gives [Base, Configuration, Modules], and its level is 1.
    int level = static_cast<int>(std::find(path.begin(), path.end(), tab.Label) - path.begin());
    TabLevels[level].push_back(*panel);
    for (const TabConfig& sub : config.SubTabs) {
        // Constructing the child already adds its button to the panel. The reference is taken
        // before the move and stays good after it, since only ownership moves and the tab itself
        // does not.
        auto child = std::make_unique<Tab>(sub.Label, panel);
        Tab& ref = *child;
        tab.AddSubTab(std::move(child));
        BuildSubTabs(ref, sub, tabsParent);
    }
}

// ---- the singleton ----

VLSDKDebug& VLSDKDebug::Instance() {
    static std::unique_ptr<VLSDKDebug> instance;
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { instance.reset(); });
    if (!instance) {
        instance.reset(new VLSDKDebug());
        // Built only once the instance exists: the views' callbacks reach it through Instance().
        VLSDKDebug& d = *instance;
        d._debugObjects = DebugObjects::Load();
        // The instance is kept even when loading fails, so later calls return it as it is and do
        // not try again.
        if (!d._debugObjects) {
            Velkora::Logger().LogError("No debug objects in resources " +
                                       std::string(DebugConstants::DebugObjectsResourcesPath));
            return d;
        }
        d._debugBuilder = std::make_unique<DebugBuilder>(d._debugConfig, *d._debugObjects);
        d._debugBuilder->BuildMenu();
        // Picks the Modules page and then hides the panel, so the first opening shows a finished
        // page. The entry button is a separate object and stays visible.
        d.OpenTab(DebugConfig::Modules);
        d.SetDebugActive(false);
        if (auto runner = Velkora::ServiceLocator().Resolve<IRoutineRunner>()) {
            // The loops run on the shared runner and not on the panel's own object, so hiding the
            // panel does not stop them; its hidden elements are skipped at each pass.
            runner->Run(d.IntervalLoop());
            runner->Run(d.EveryFrameLoop());
        } else {
            Velkora::Logger().LogWarning("No routine runner: the debug panel's elements are not refreshed");
        }
    }
    return *instance;
}

VLSDKDebug::VLSDKDebug() = default;

GameObject* VLSDKDebug::DebugObject() const {
    return _debugBuilder && _debugBuilder->CoreView ? &_debugBuilder->CoreView->gameObject() : nullptr;
}

void VLSDKDebug::SetDebugActive(bool isActive) {
    if (GameObject* o = DebugObject()) o->SetActive(isActive);
}

void VLSDKDebug::OpenTab(std::string_view tabName) {
    // Compares with the open page's label. Asking for a branch such as "Commands" therefore goes
    // through even while its first page is open, and ends on that same page.
    if (_activeTab == tabName || !_debugBuilder) return;
    std::vector<std::string> path;
    DebugConfig::TryGetPathToOption(tabName, _debugConfig.Config(), path);
    // A name that is not in the tree leaves the present page and rows as they are.
    if (path.empty()) return;
    int highest = _debugBuilder->TabLevels.empty() ? -1 : _debugBuilder->TabLevels.rbegin()->first;
    for (int level = 0; level <= highest && level < static_cast<int>(path.size()); ++level) {
        auto it = _debugBuilder->TabLevels.find(level);
        if (it == _debugBuilder->TabLevels.end()) continue;
        for (auto& p : it->second) {
            DebugTabPanel* panel = p.Get();
            if (!panel) continue;
            // At each level, the row whose parent tab lies on the path is shown and its siblings
            // are hidden. For "Modules" the path is [Base, Configuration, Modules]: level 0 shows
            // the Base row with Configuration lit, level 1 shows the Configuration row with
            // Modules lit and hides those of Commands and Settings.
            bool shown = panel->Parent && panel->Parent->Label == path[level];
            panel->gameObject().SetActive(shown);
            if (shown)
                panel->SetTabActive(level + 1 < static_cast<int>(path.size()) ? std::string_view(path[level + 1])
                                                                              : std::string_view());
        }
    }
    // The old page is hidden before the new one is shown. When both are the same page, this order
    // leaves it visible.
    if (auto it = _debugBuilder->Content.find(_activeTab); it != _debugBuilder->Content.end())
        if (TabContent* c = it->second.Get()) c->gameObject().SetActive(false);
    if (auto it = _debugBuilder->Content.find(path.back()); it != _debugBuilder->Content.end())
        if (TabContent* c = it->second.Get()) c->gameObject().SetActive(true);
    // Stores the page reached, not the name asked for: opening "Commands" records "Application".
    _activeTab = path.back();
}

void VLSDKDebug::UpdateTab(std::string_view tabName) {
    // Without a builder the iterator is only a blank of the right type. The next test checks the
    // builder first, so the blank is neither compared nor read.
    auto it =
        _debugBuilder ? _debugBuilder->Content.find(std::string(tabName)) : decltype(_debugBuilder->Content.end()){};
    if (!_debugBuilder || it == _debugBuilder->Content.end() || !it->second) {
        NoPage(tabName);
        return;
    }
    for (auto& [name, section] : it->second->ContentSections)
        if (ContentSection* s = section.Get()) s->UpdateElements();
}

// The section must already exist. Sections are made by the first element placed in them, so call
// this after creating at least one.
void VLSDKDebug::SetSectionFoldedByDefault(std::string_view tabName, std::string_view section) {
    TabContent* page = nullptr;
    if (_debugBuilder)
        if (auto it = _debugBuilder->Content.find(std::string(tabName)); it != _debugBuilder->Content.end())
            page = it->second.Get();
    if (!page) {
        NoPage(tabName);
        return;
    }
    ContentSection* s = page->Find(section);
    if (!s) {
        Velkora::Logger().LogError(
            [&] { return "No section " + std::string(section) + " in tab " + std::string(tabName); });
        return;
    }
    s->SetShouldBeFoldedByDefault(true);
}

// The tab must exist, but the section is found or made: elements that name the same section share
// it, in the order they are created. Callers check _debugObjects beforehand, because a new section
// takes its template name from there.
GameObject* VLSDKDebug::Instantiate(const std::string& templateName, std::string_view tabName,
                                    std::string_view section) {
    TabContent* page = nullptr;
    if (_debugBuilder)
        if (auto it = _debugBuilder->Content.find(std::string(tabName)); it != _debugBuilder->Content.end())
            page = it->second.Get();
    if (!page) {
        NoPage(tabName);
        return nullptr;
    }
    ContentSection* s = page->Find(section);
    if (!s) {
        GameObject* o =
            InstantiateNamed(_debugObjects->ContentSection, &page->_contentParent->gameObject().transform());
        s = o ? o->GetComponent<ContentSection>() : nullptr;
        if (!s) return nullptr;
        o->SetName(std::string(section));
        if (Text* t = s->_label.Get()) t->SetText(section);
        page->ContentSections.emplace_back(std::string(section), *s);
    }
    return InstantiateNamed(templateName, &s->Container());
}

template <class T>
T* VLSDKDebug::MakeElement(const std::string& templateName, std::string_view tabName, std::string_view section,
                           Predicate isUpdateNeeded, Predicate isActive, bool updateEveryFrame) {
    GameObject* o = Instantiate(templateName, tabName, section);
    T* e = o ? o->GetComponent<T>() : nullptr;
    if (!e) return nullptr;
    // Noted before the move, since a moved-from std::function can no longer be relied on to tell
    // whether it held anything. Elements without the predicate are not put on a polling list.
    bool registered = static_cast<bool>(isUpdateNeeded);
    e->InitUpdate(std::move(isUpdateNeeded), std::move(isActive));
    if (registered) Register(*e, updateEveryFrame);
    return e;
}

void VLSDKDebug::Register(DebugObjectWithStateUpdate& element, bool updateEveryFrame) {
    (updateEveryFrame ? _objectsToUpdateEveryFrame : _objectsToUpdateEveryInterval).push_back(element);
}

// The action holds a Ref and not the pointer, so it may outlive the element and then does nothing.
// A null element gives an empty function, which the caller must test before calling.
std::function<void()> VLSDKDebug::ActivityAction(DebugObjectWithStateUpdate* element) {
    if (!element) return nullptr;
    engine::Ref<DebugObjectWithStateUpdate> ref = *element;
    return [ref] {
        if (DebugObjectWithStateUpdate* e = ref.Get()) e->UpdateActivity();
    };
}

engine::Routine VLSDKDebug::EveryFrameLoop() {
    for (;;) {
        // The wait lies outside the walk over the list, so elements created between two passes are
        // not added in the middle of one.
        for (auto& r : _objectsToUpdateEveryFrame)
            if (DebugObjectWithStateUpdate* e = r.Get()) e->UpdateActivityIfNeeded();
        co_await engine::NextFrame{};
    }
}

engine::Routine VLSDKDebug::IntervalLoop() {
    for (;;) {
        for (auto& r : _objectsToUpdateEveryInterval)
            if (DebugObjectWithStateUpdate* e = r.Get()) e->UpdateActivityIfNeeded();
        // Real time, so these elements keep refreshing twice a second while the game's clock is
        // stopped.
        co_await engine::RealSeconds{DebugConstants::DEBUG_OBJECT_UPDATE_INTERVAL};
    }
}

// Takes its state from isActive during MakeElement, before the label and handler are set.
// isAutoUpdate decides whether the button is polled at all, and updateEveryFrame picks the list.
DebugButton* VLSDKDebug::CreateButton(std::string_view tab, std::string_view section, std::string_view label,
                                      Predicate isAutoUpdate, Predicate isActive, std::function<void()> onClick,
                                      bool updateEveryFrame) {
    if (!_debugObjects) return nullptr;
    auto* e = MakeElement<DebugButton>(_debugObjects->Button, tab, section, std::move(isAutoUpdate),
                                       std::move(isActive), updateEveryFrame);
    if (e) e->Init(label, std::move(onClick));
    return e;
}
DebugButton* VLSDKDebug::CreateButton(std::string_view tab, std::string_view section, std::string_view label,
                                      Predicate isActive, std::function<void()> onClick,
                                      std::function<void()>& updateActivity) {
    // The empty predicate keeps the button off the polling lists, so the returned action is the
    // caller's way to refresh it. The moved onClick cannot bind to this overload's reference
    // parameter, so the call goes to the polled overload and not back here.
    DebugButton* e = CreateButton(tab, section, label, nullptr, std::move(isActive), std::move(onClick));
    updateActivity = ActivityAction(e);
    return e;
}

DebugSlider* VLSDKDebug::CreateSlider(std::string_view tab, std::string_view section, std::string_view label,
                                      SliderSetup setup, Predicate isAutoUpdate, Predicate isActive,
                                      std::function<void(float)> onChange, bool updateEveryFrame) {
    if (!_debugObjects) return nullptr;
    // MakeElement takes isActive away, and Init then assigns the activity check a second time.
    // Without this copy Init would replace the check with an empty one.
    Predicate activity = isActive;
    auto* e = MakeElement<DebugSlider>(_debugObjects->Slider, tab, section, std::move(isAutoUpdate),
                                       std::move(isActive), updateEveryFrame);
    if (!e) return nullptr;
    // Range and value come before Init, whose last step writes the slider's current value into the
    // text.
    e->SetupSlider(setup);
    e->Init(label, std::move(activity), std::move(onChange));
    return e;
}
DebugSlider* VLSDKDebug::CreateSlider(std::string_view tab, std::string_view section, std::string_view label,
                                      SliderSetup setup, Predicate isActive, std::function<void(float)> onChange,
                                      std::function<void()>& updateActivity) {
    DebugSlider* e = CreateSlider(tab, section, label, setup, nullptr, std::move(isActive), std::move(onChange));
    updateActivity = ActivityAction(e);
    return e;
}

DebugInfo* VLSDKDebug::CreateInfo(std::string_view tab, std::string_view section, std::string_view label,
                                  std::string_view info) {
    if (!_debugObjects) return nullptr;
    // Fixed text has no predicates, so this goes round MakeElement. The row has no activity check,
    // and refreshes pass it by.
    GameObject* o = Instantiate(_debugObjects->Info, tab, section);
    DebugInfo* e = o ? o->GetComponent<DebugInfo>() : nullptr;
    if (e) e->DisplayInfo(label, info);
    return e;
}
DebugInfo* VLSDKDebug::CreateInfo(std::string_view tab, std::string_view section, std::string_view label,
                                  std::function<std::string()> info, Predicate isUpdateNeeded, bool updateEveryFrame) {
    if (!_debugObjects) return nullptr;
    // DebugInfo ignores the check's answer, but UpdateActivity() does nothing when no check is
    // set. The constant true is what lets refreshes reach the text.
    auto* e = MakeElement<DebugInfo>(
        _debugObjects->Info, tab, section, std::move(isUpdateNeeded), [] { return true; }, updateEveryFrame);
    if (e) e->DisplayInfo(label, std::move(info));
    return e;
}
DebugInfo* VLSDKDebug::CreateInfo(std::string_view tab, std::string_view section, std::string_view label,
                                  std::function<std::string()> info, std::function<void()>& updateActivity) {
    DebugInfo* e = CreateInfo(tab, section, label, std::move(info), nullptr);
    updateActivity = ActivityAction(e);
    return e;
}

DebugToggle* VLSDKDebug::CreateToggle(std::string_view tab, std::string_view section, std::string_view label,
                                      bool initialValue, Predicate isAutoUpdate, Predicate isActive,
                                      std::function<void(bool)> onChange, bool updateEveryFrame) {
    if (!_debugObjects) return nullptr;
    auto* e = MakeElement<DebugToggle>(_debugObjects->Toggle, tab, section, std::move(isAutoUpdate),
                                       std::move(isActive), updateEveryFrame);
    if (!e) return nullptr;
    // Runs after MakeElement, so initialValue replaces the state isActive has just given, until
    // the next refresh asks isActive again. The starting value is not reported to onChange.
    e->SetStatus(label, initialValue);
    e->SetToggleAction(std::move(onChange));
    return e;
}
DebugToggle* VLSDKDebug::CreateToggle(std::string_view tab, std::string_view section, std::string_view label,
                                      bool initialValue, Predicate isActive, std::function<void(bool)> onChange,
                                      std::function<void()>& updateActivity) {
    DebugToggle* e = CreateToggle(tab, section, label, initialValue, nullptr, std::move(isActive), std::move(onChange));
    updateActivity = ActivityAction(e);
    return e;
}

DebugStatus* VLSDKDebug::CreateStatus(std::string_view tab, std::string_view section, std::string_view label,
                                      bool initialValue, Predicate isAutoUpdate, Predicate isActive,
                                      bool updateEveryFrame) {
    if (!_debugObjects) return nullptr;
    auto* e = MakeElement<DebugStatus>(_debugObjects->Status, tab, section, std::move(isAutoUpdate),
                                       std::move(isActive), updateEveryFrame);
    // As with the toggle, initialValue is applied last: if isActive says true and initialValue is
    // false, the row reads "Inactive" until it is refreshed.
    if (e) e->SetStatus(label, initialValue);
    return e;
}
DebugStatus* VLSDKDebug::CreateStatus(std::string_view tab, std::string_view section, std::string_view label,
                                      bool initialValue, Predicate isActive, std::function<void()>& updateActivity) {
    DebugStatus* e = CreateStatus(tab, section, label, initialValue, nullptr, std::move(isActive));
    updateActivity = ActivityAction(e);
    return e;
}

DebugDropdown* VLSDKDebug::CreateDropdown(std::string_view tab, std::string_view section, std::string_view label,
                                          std::vector<std::string> options, int initial,
                                          std::function<void(int)> onSelected) {
    if (!_debugObjects) return nullptr;
    // A dropdown has no activity check and is not polled; after creation it changes only through
    // the user or the returned pointer.
    GameObject* o = Instantiate(_debugObjects->Dropdown, tab, section);
    DebugDropdown* e = o ? o->GetComponent<DebugDropdown>() : nullptr;
    if (e) e->Init(label, std::move(options), initial, std::move(onSelected));
    return e;
}

DebugInputField* VLSDKDebug::CreateInputField(std::string_view tab, std::string_view section, std::string_view label,
                                              std::string initial, std::function<void(const std::string&)> onChanged) {
    if (!_debugObjects) return nullptr;
    GameObject* o = Instantiate(_debugObjects->InputField, tab, section);
    DebugInputField* e = o ? o->GetComponent<DebugInputField>() : nullptr;
    // The field is filled once from initial. Later changes to the underlying value are not
    // followed, so a caller that needs them shown must set the text itself.
    if (e) e->Init(label, std::move(initial), std::move(onChanged));
    return e;
}

}  // namespace velkora
