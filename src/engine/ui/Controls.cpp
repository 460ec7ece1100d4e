/*
 * Turns pointer and keyboard input into the values of three controls and keeps the objects that
 * show them in step. Setters first bring the value into its permitted form, then store it, refresh
 * the visuals and last raise the event, so a listener sees the finished state. An open dropdown
 * builds its list as a separate canvas, while a focused input field reads the typed text frame by
 * frame.
 */
#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// ---- slider ----

void Slider::SetValue(float v, bool notify) {
    // The ends are sorted because std::clamp needs low <= high. A slider with minValue 10 and
    // maxValue 0 therefore works, running from 10 at the left down to 0.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != _value;
    _value = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

float Slider::NormalizedValue() const {
    // Equal ends would divide by zero below; such a slider rests at the left.
    if (maxValue == minValue) return 0;
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t, bool notify) {
    SetValue(minValue + std::clamp(t, 0.f, 1.f) * (maxValue - minValue), notify);
}

// Moves only the x anchors, so the offsets and sizes set on the fill and handle stay as they are.
void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (RectTransform* f = fillRect.Get()) {
        f->anchorMin.x = 0;
        f->anchorMax.x = t;
    }
    if (RectTransform* h = handleRect.Get()) h->anchorMin.x = h->anchorMax.x = t;
}

void Slider::FromPointer(const PointerEvent& e) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !IsInteractable()) return;
    const Rect r = rt->LocalRect();
    if (r.width <= 0) return;
    // The rect's left edge need not be at local x 0: with r.x = -100 and r.width = 200, a pointer
    // at local x 50 gives 0.75. Positions beyond the ends are clamped, so a drag may leave the
    // rect.
    SetNormalizedValue((rt->CanvasToLocal(e.position).x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEvent& e) {
    Selectable::OnPointerDown(e);
    FromPointer(e);
}

void Slider::OnBeginDrag(PointerEvent& e) {
    e.used = true;  // A slider inside a scroll view keeps its own drags.
    FromPointer(e);
}

void Slider::OnDrag(PointerEvent& e) {
    e.used = true;
    FromPointer(e);
}

void Slider::OnEndDrag(PointerEvent& e) { e.used = true; }

void Slider::OnEnabled() {
    Selectable::OnEnabled();
    // minValue, maxValue and wholeNumbers are plain fields that can change without a call; this
    // fits the value to them again and redraws, without an event.
    SetValue(_value, false);
}

// ---- dropdown ----

void Dropdown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    // The empty case needs its own branch, since clamping between 0 and -1 is undefined. A value
    // of -1 becomes 0 once there are options again.
    _value = _options.empty() ? -1 : std::clamp(_value, 0, static_cast<int>(_options.size()) - 1);
    // The rows of an open list carry the old names and indices.
    if (IsOpen()) Hide();
    RefreshCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    std::vector<std::string> all = _options;
    all.insert(all.end(), options.begin(), options.end());
    SetOptions(std::move(all));
}

void Dropdown::SetValue(int v, bool notify) {
    if (_options.empty()) return;
    v = std::clamp(v, 0, static_cast<int>(_options.size()) - 1);
    const bool changed = v != _value;
    _value = v;
    RefreshCaption();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Dropdown::RefreshCaption() {
    if (Text* t = captionText.Get())
        t->text = _value >= 0 && _value < static_cast<int>(_options.size()) ? _options[_value] : "";
}

// Closes first, so a listener of onValueChanged finds IsOpen() false and may open the list again.
void Dropdown::Choose(int index) {
    Hide();
    SetValue(index);
}

// Does nothing when already open, without options, or outside a screen-space canvas. The list is
// built afresh on each opening, from the options and value of that moment.
void Dropdown::Show() {
    if (IsOpen() || _options.empty()) return;
    const RectTransform* own = GetComponent<RectTransform>();
    const Canvas* canvas = own ? own->GetCanvas() : nullptr;
    if (!own || !canvas || !canvas->IsScreenSpace()) return;

    // A canvas of its own above the dropdown's, so the list draws and takes the pointer on top.
    GameObject& root = GameObject::Create(gameObject().Name() + " list");
    Canvas& c = root.Add<Canvas>();
    c.sortOrder = canvas->sortOrder + 100;
    _list = &root;

    // A press anywhere outside the list closes it.
    GameObject& blocker = GameObject::Create("Blocker", &root.transform());
    blocker.Add<RectTransform>().Stretch();
    blocker.Add<Image>().color = {0, 0, 0, 0.25f};
    Button& close = blocker.Add<Button>();
    close.onClick.Add(Callback<>::Owned(this, &_list, [this] { Hide(); }));

    const Rect below = own->CanvasBounds();
    const float height = itemHeight * static_cast<float>(_options.size());
    GameObject& panel = GameObject::Create("Items", &root.transform());
    RectTransform& prt = panel.Add<RectTransform>();
    // Anchored to the canvas's lower left corner with a top left pivot, so anchoredPosition is
    // directly the panel's top left corner in canvas units.
    prt.anchorMin = prt.anchorMax = Vec2{0};
    prt.pivot = {0, 1};
    // Under the caption, or above it when the screen's bottom is too close.
    const float top = below.y - height >= 0 ? below.y : std::min(Screen::kHeight, below.y + below.height + height);
    // With three rows of 120 the height is 360. A dropdown at y = 500 opens downwards from 500 to
    // 140; one at y = 300 and 100 high has too little room, so the top becomes 300 + 100 + 360 =
    // 760 and the list ends at the dropdown's upper edge, 400.
    prt.anchoredPosition = {below.x, top};
    prt.sizeDelta = {below.width, height};
    panel.Add<Image>().color = {1, 1, 1, 1};

    for (size_t i = 0; i < _options.size(); ++i) {
        GameObject& item = GameObject::Create(_options[i], &panel.transform());
        RectTransform& irt = item.Add<RectTransform>();
        irt.anchorMin = {0, 1};
        irt.anchorMax = {1, 1};
        irt.pivot = {0.5f, 1};
        // Rows hang from the panel's top edge: row 2 of height 120 starts 240 below it. The zero
        // width in sizeDelta leaves the row as wide as the panel.
        irt.anchoredPosition = {0, -itemHeight * static_cast<float>(i)};
        irt.sizeDelta = {0, itemHeight};
        Image& bg = item.Add<Image>();
        bg.color = static_cast<int>(i) == _value ? Color::Hex(0xDDEBFF) : Color{1, 1, 1, 1};
        Button& b = item.Add<Button>();
        b.targetGraphic = &bg;
        const int index = static_cast<int>(i);
        b.onClick.Add(Callback<>::Owned(this, &_options, [this, index] { Choose(index); }));
        GameObject& label = GameObject::Create("Label", &item.transform());
        label.Add<RectTransform>().Stretch({24, 0, 24, 0});
        Text& t = label.Add<Text>();
        t.text = _options[i];
        // The label covers its row, so it must not take the press meant for the row's button.
        t.raycastTarget = false;
        t.alignment = Alignment::Left;
        t.wordWrap = false;
        t.overflow = TextOverflow::Ellipsis;
        t.color = Color::Hex(0x333A4D);
        if (const Text* caption = captionText.Get()) t.fontSize = caption->fontSize, t.font = caption->font;
    }
}

void Dropdown::Hide() {
    if (GameObject* list = _list.Get()) GameObject::Destroy(*list);
    // Clearing the reference makes IsOpen() false at once, whenever the object itself goes.
    _list.Reset();
}

void Dropdown::OnPointerClick(PointerEvent& e) {
    e.used = true;
    if (!IsInteractable()) return;
    if (IsOpen())
        Hide();
    else
        Show();
}

void Dropdown::OnDisabled() {
    Selectable::OnDisabled();
    // The list is a root object, not a child of the dropdown, so disabling the dropdown would not
    // take it away.
    Hide();
}

// ---- input field ----

void InputField::SetText(std::string value) {
    std::string clean;
    for (char32_t c : DecodeUtf8(value)) {
        // The limit counts the characters kept, not the bytes or the dropped control characters:
        // with a limit of 3, "a", a newline and "bcd" give "abc".
        if (characterLimit > 0 && static_cast<int>(DecodeUtf8(clean).size()) >= characterLimit) break;
        if (c >= 0x20 && c != 0x7F) AppendUtf8(clean, c);
    }
    const bool changed = clean != _text;
    _text = std::move(clean);
    Refresh();
    if (changed) onValueChanged.Invoke(_text);
}

void InputField::Focus() {
    if (!IsInteractable()) return;
    _focused = true;
    Refresh();
}

// The focus check lets onEndEdit fire once per focus, even when Return, a press elsewhere and
// disabling all lead here.
void InputField::EndEdit() {
    if (!_focused) return;
    _focused = false;
    Refresh();
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEvent& e) {
    e.used = true;
    Focus();
}

void InputField::OnDisabled() {
    Selectable::OnDisabled();
    EndEdit();
}

void InputField::OnFrame() {
    if (!_focused) return;
    // Handled before typing, so text arriving in the same frame as a press outside is not added.
    if (Input::PointerDown()) {
        const RectTransform* rt = GetComponent<RectTransform>();
        if (!rt || !rt->ContainsCanvasPoint(Input::PointerPosition())) {
            EndEdit();
            return;
        }
    }
    // Edits go into a copy, so several characters and a Backspace in one frame raise a single
    // onValueChanged, or none if the text ends up the same.
    std::string next = _text;
    int count = static_cast<int>(DecodeUtf8(next).size());
    for (char32_t c : DecodeUtf8(Input::TypedText())) {
        if (c < 0x20 || c == 0x7F) continue;
        if (characterLimit > 0 && count >= characterLimit) break;
        AppendUtf8(next, c);
        ++count;
    }
    if (Input::GetKeyDown(Key::Backspace)) PopUtf8(next);
    if (next != _text) {
        _text = std::move(next);
        onValueChanged.Invoke(_text);
    }
    Refresh();
    // Comes last, so characters typed in the same frame as Return are part of the text given to
    // onEndEdit.
    if (Input::GetKeyDown(Key::Return)) EndEdit();
}

void InputField::Refresh() {
    // A steady caret: a blinking one would shift centred text each time it shows.
    if (Text* t = textComponent.Get()) t->text = _focused ? _text + "|" : _text;
    // Focusing hides the placeholder even while the text is still empty.
    if (GameObject* p = placeholder.Get()) p->SetActive(_text.empty() && !_focused);
}

}  // namespace engine::ui
