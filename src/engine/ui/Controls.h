#pragma once
// The value controls: a slider, a dropdown of options and a one-line input field.
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;
class Text;

/// A value between min and max, set by pressing or dragging along the slider's rect, left to right.
class Slider final : public Selectable {
public:
    static constexpr const char* kTypeName = "Slider";
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;    ///< Stretched from the left to the value.
    Ref<RectTransform> handleRect;  ///< Centred on the value.
    Event<float> onValueChanged;

    float Value() const { return _value; }
    void SetValue(float v, bool notify = true);
    float NormalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);

    void OnPointerDown(PointerEvent& e) override;
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    void OnEnabled() override;

private:
    void FromPointer(const PointerEvent& e);
    void UpdateVisuals();
    float _value = 0;
};

/// A caption showing the chosen option; a press opens a list of the options under it, a press on one
/// chooses it and a press outside closes the list.
class Dropdown final : public Selectable {
public:
    static constexpr const char* kTypeName = "Dropdown";
    Ref<Text> captionText;
    float itemHeight = 120;  ///< Canvas units per option in the open list.
    Event<int> onValueChanged;

    const std::vector<std::string>& Options() const { return _options; }
    /// Replaces the options; the value is clamped into them (-1 when there are none), without notice.
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions() { SetOptions({}); }
    int Value() const { return _value; }
    void SetValue(int v, bool notify = true);
    bool IsOpen() const { return static_cast<bool>(_list); }
    void Show();
    void Hide();
    /// The option objects of the open list, in order (for tests and tools).
    GameObject* ListObject() const { return _list.Get(); }

    void OnPointerClick(PointerEvent& e) override;
    void OnDisabled() override;

private:
    void Choose(int index);
    void RefreshCaption();
    std::vector<std::string> _options;
    int _value = 0;
    Ref<GameObject> _list;
};

/// One line of typed text. A press focuses it; typing (engine::Input::TypedText) appends, Backspace takes
/// the last character, Return or a press elsewhere ends the edit.
class InputField final : public Selectable {
public:
    static constexpr const char* kTypeName = "InputField";
    Ref<Text> textComponent;
    Ref<GameObject> placeholder;  ///< Shown while the text is empty.
    int characterLimit = 0;       ///< Code points; 0 for none.
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return _text; }
    void SetText(std::string value);
    bool IsFocused() const { return _focused; }
    void Focus();
    void EndEdit();

    void OnPointerClick(PointerEvent& e) override;
    void OnFrame() override;
    void OnDisabled() override;

private:
    void Refresh();
    std::string _text;
    bool _focused = false;
};

}  // namespace engine::ui
