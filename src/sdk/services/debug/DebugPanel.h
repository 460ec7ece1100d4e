/*
 * Gives callers a debug window that they fill by tab and section name. VLSDKDebug is the way in:
 * it owns the config and a DebugBuilder, which holds the tree of Tab nodes, the tab panels and the
 * pages. Elements wrap UI controls and callbacks; those based on DebugObjectWithStateUpdate also
 * carry one predicate for being active and one for needing a refresh. They are refreshed by a
 * loop, or by an action handed to the caller. The tree owns its Tab nodes while views and panels
 * hold bare pointers to them, so it must outlive their use.
 */
#pragma once
// The SDK's on-device debug panel: a window kept across scene loads with a two-level bar of tabs over
// pages, on which modules and the game place buttons, sliders, toggles, status lamps, texts, dropdowns
// and input fields in foldable sections. Never created by the game; it works once a caller creates it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "sdk/core/Initialization.h"
#include "sdk/services/debug/DebugConfig.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Dropdown;
class Image;
class InputField;
class RectTransform;
class Slider;
class Text;
class ContentSizeFitter;
}  // namespace engine::ui

namespace velkora {

using Predicate = std::function<bool()>;

// ---- elements ----

class DebugObjectWithStateUpdate : public engine::Component {
public:
    // Empty until one is given, and calling an empty std::function throws, so test it before a
    // direct call.
    Predicate ActivityCheck;
    // Unlike ActivityCheck this starts out callable. Its answer is no, so an element that is given
    // no update predicate is left alone by the conditional refresh.
    Predicate IsUpdateNeeded = [] { return false; };
    // The hook that applies a result; the overload without arguments works out that result and
    // passes it here. Code that wants a refresh calls the other one.
    virtual void UpdateActivity(bool isActive) = 0;
    /// A given update predicate replaces the default; the activity predicate is kept, then applied once.
    void InitUpdate(Predicate isUpdateNeeded, Predicate activityCheck);
    /// Evaluates the activity predicate (when there is one) and applies it.
    void UpdateActivity();
    /// The refresh of the loops: only while shown and when the update predicate says so.
    void UpdateActivityIfNeeded();

protected:
    // An element that was hidden may have missed refreshes, so being shown asks for one. The
    // update predicate still decides: with the default one, nothing happens here.
    void OnEnabled() override { UpdateActivityIfNeeded(); }
};

class DebugButton final : public DebugObjectWithStateUpdate {
public:
    static constexpr const char* kTypeName = "DebugButton";
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _label;
    void Init(std::string_view label, std::function<void()> onClick);
    void Remove();
    // Overriding one overload hides the other by name, so the using-declaration that follows is
    // needed to keep the call without arguments available on this type. The other elements repeat
    // the pair for the same reason.
    void UpdateActivity(bool isActive) override;
    using DebugObjectWithStateUpdate::UpdateActivity;
};

class DebugInfo final : public DebugObjectWithStateUpdate {
public:
    static constexpr const char* kTypeName = "DebugInfo";
    engine::Ref<engine::ui::Text> _labelField, _infoField;
    // Holds the source of a text that can change, so that each refresh can read it anew. Whatever
    // the function captures must live as long as this element can be refreshed.
    std::function<std::string()> _info;
    void DisplayInfo(std::string_view label, std::string_view text);
    void DisplayInfo(std::string_view label, std::function<std::string()> source);
    /// Reads the source again; the activity itself is not used.
    void UpdateActivity(bool isActive) override;
    using DebugObjectWithStateUpdate::UpdateActivity;

private:
    // Replaces the base handler rather than adding to it: the conditional refresh on being shown
    // happens for this type only if this override asks for it.
    void OnEnabled() override;
    void FitLater();
    engine::Routine Fit();
};

class DebugStatus : public DebugObjectWithStateUpdate {
public:
    static constexpr const char* kTypeName = "DebugStatus";
    engine::Ref<engine::ui::Text> _label, _value;
    engine::Ref<engine::ui::Image> _image;
    engine::Color _onColor{0, 1, 0, 1}, _offColor{1, 0, 0, 1};
    // The state of the lamp, separate from the element's activity predicate. It is a plain field,
    // so assigning it directly redraws nothing; UpdateVisuals is the step that does.
    bool IsActive = false;
    void SetStatus(std::string_view label, bool initialState);
    void ToggleState();
    void UpdateActivity(bool isActive) override;
    using DebugObjectWithStateUpdate::UpdateActivity;
    virtual void UpdateVisuals();
};

// A status lamp that can be pressed: state, colours, drawing and the reaction to activity are all
// inherited from DebugStatus, and only the button and its callback are added.
class DebugToggle final : public DebugStatus {
public:
    // Redeclared on purpose: without it, DebugToggle::kTypeName would quietly resolve to the
    // base's "DebugStatus".
    static constexpr const char* kTypeName = "DebugToggle";
    engine::Ref<engine::ui::Button> _button;
    void SetToggleAction(std::function<void(bool)> onClick);
};

struct SliderSetup {
    /// `initial` is clamped into [min, max].
    SliderSetup(float min, float max, float initial, bool isIntValue = false, bool isApplyValueFromStart = false);
    // SliderSetup(0, 10, 25) gives an Initial of 10, and SliderSetup(0, 10, -3) gives 0. Only the
    // constructor clamps, so assigning to these public fields later can break the range.
    float Min, Max, Initial;
    // Declared in the opposite order to the constructor's last two parameters. Both are bool, so
    // mixing them up compiles without a word.
    bool IsApplyValueFromStart, IsIntValue;
};

// Stays abstract because it leaves UpdateActivity(bool) unimplemented; a concrete slider has to
// say what being active means for it.
class SliderBasedObject : public DebugObjectWithStateUpdate {
public:
    engine::Ref<engine::ui::Slider> _slider;
    engine::Ref<engine::ui::Text> _label, _valueTextField;
    void Init(std::string_view label, Predicate activityCheck, std::function<void(float)> onValueChanged);
    // Virtual so that a derived slider can treat the value in its own way, as DebugSlider does.
    virtual void OnSliderUpdate(float value);
};

class DebugSlider final : public SliderBasedObject {
public:
    static constexpr const char* kTypeName = "DebugSlider";
    void SetupSlider(const SliderSetup& setup);
    /// Interactable, and shown, exactly when active.
    void UpdateActivity(bool isActive) override;
    using DebugObjectWithStateUpdate::UpdateActivity;
    void OnSliderUpdate(float value) override;
};

// Derives from Component directly, so it has no predicates and cannot be passed to Register:
// neither refresh loop reaches it. The input field below is built the same way.
class DebugDropdown final : public engine::Component {
public:
    static constexpr const char* kTypeName = "DebugDropdown";
    engine::Ref<engine::ui::Text> _label;
    engine::Ref<engine::ui::Dropdown> _dropdown;
    void Init(std::string_view label, std::vector<std::string> options, int initial,
              std::function<void(int)> onSelected);
};

class DebugInputField final : public engine::Component {
public:
    static constexpr const char* kTypeName = "DebugInputField";
    engine::Ref<engine::ui::Text> _label;
    engine::Ref<engine::ui::InputField> _inputField;
    void Init(std::string_view label, std::string initialValue, std::function<void(const std::string&)> onChange);
};

class ContentSection final : public engine::Component {
public:
    static constexpr const char* kTypeName = "ContentSection";
    engine::Ref<engine::ui::ContentSizeFitter> _contentSizeFitter;
    engine::Ref<engine::ui::Button> _foldButton;
    engine::Ref<engine::ui::Text> _foldSignField;
    // The current state, which changes as the user folds and unfolds. The default further down is
    // kept apart, so that toggling need not alter it.
    bool _isFolded = false;
    engine::Ref<engine::ui::Text> _label;
    engine::Ref<engine::ui::RectTransform> _container;

    bool IsShouldBeFoldedByDefault() const { return _isShouldBeFoldedByDefault; }
    /// True also folds the section.
    void SetShouldBeFoldedByDefault(bool value);
    void SetFolding(bool folded);
    void ToggleFold();
    void UpdateElements();
    // Returns a reference and so cannot report a missing container: _container has to be bound
    // before anyone asks for it.
    engine::Transform& Container() const;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void UpdateSign();
    engine::Routine Fold();
    bool _isShouldBeFoldedByDefault = false;
    // The routine can outlast the call that starts it, so its handle is kept in the section rather
    // than in a local variable.
    engine::RoutineHandle _fold;
};

// ---- structure ----

class DebugTabPanel;

/// One node of the built tree; made with a panel, it adds its button to that panel.
struct Tab {
    // The panel is borrowed, not owned. Views keep the address of the Tab, so a node must not be
    // moved or copied to another place once its button exists.
    Tab(std::string label, DebugTabPanel* panel);
    Tab& AddSubTab(std::unique_ptr<Tab> tab);
    std::string Label;
    DebugTabPanel* Panel = nullptr;
    // Holding the children by unique_ptr keeps their addresses fixed: when the vector grows, only
    // the pointers move, and a Tab* kept by a view stays valid.
    std::vector<std::unique_ptr<Tab>> SubTabs;
};

class TabView final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TabView";
    // Passes the view's Tab to the listeners, so a panel can tell its buttons apart with a single
    // handler.
    engine::Event<Tab*> Clicked;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _tabLabel;
    engine::Ref<engine::ui::Image> _background;
    engine::Color _active = engine::Color::Hex(0x3FA7F5), _inactive = engine::Color::Hex(0x3A4060);
    Tab* GetTab() const { return _tab; }
    void SetTab(Tab* tab);
    void SetActive(bool active);
    bool IsHighlighted() const { return _highlighted; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    // Borrowed from the tree, and null until SetTab has run; GetTab hands it out unchecked.
    Tab* _tab = nullptr;
    bool _highlighted = false;
};

class DebugTabPanel final : public engine::Component {
public:
    static constexpr const char* kTypeName = "DebugTabPanel";
    // The tab under which this panel sits. It is not owned, and is null until SetParentTab is
    // called.
    Tab* Parent = nullptr;
    std::vector<engine::Ref<TabView>> _tabs;
    std::string _tabTemplate;  ///< The template of its tab buttons.
    // Belongs before the first AddTab, since the tab buttons are made from this template.
    void SetResources(std::string tabTemplate) { _tabTemplate = std::move(tabTemplate); }
    void SetParentTab(Tab* tab) { Parent = tab; }
    void AddTab(Tab& tab);
    // Selects by label, not by pointer, so two tabs with the same label in one panel could not be
    // told apart here.
    void SetTabActive(std::string_view tabLabel);

private:
    void OnTabClicked(Tab* tab);
};

class TabContent final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TabContent";
    engine::Ref<engine::ui::RectTransform> _contentParent;
    /// Sections in the order they were made.
    std::vector<std::pair<std::string, engine::Ref<ContentSection>>> ContentSections;
    // Sections are kept in a vector of pairs, because a map would order them by name. The vector
    // does not reject a repeated name, so whoever adds a section should look it up here first.
    ContentSection* Find(std::string_view name) const;
};

class DebugCoreView final : public engine::Component {
public:
    static constexpr const char* kTypeName = "DebugCoreView";
    // The two accessors below dereference these without a check, so both must be bound before any
    // panel or page is placed.
    engine::Ref<engine::ui::RectTransform> _tabsParent, _contentParent;
    engine::Ref<engine::ui::Button> _closeButton;

    /// Where every tab panel is placed.
    engine::ui::RectTransform& TabsParent() const { return *_tabsParent; }
    /// Where every page is placed.
    engine::ui::RectTransform& ContentParent() const { return *_contentParent; }

private:
    void OnCreated() override;
    void OnDestroyed() override;
};

// Adds no state or behaviour of its own; it serves as a type by which the object can be
// recognised.
class DebugEntry final : public engine::Component {
public:
    static constexpr const char* kTypeName = "DebugEntry";
};

/// The entry widget: a tap opens the window; a drag moves it and the place is kept.
class DebugWidget final : public engine::Component {
public:
    static constexpr const char* kTypeName = "DebugWidget";
    // The two strings are the keys of the kept place, so changing either one loses sight of a
    // place saved earlier.
    static constexpr std::string_view PositionX = "Velkora.DebugWidgetPositionX";
    static constexpr std::string_view PositionY = "Velkora.DebugWidgetPositionY";
    engine::Ref<engine::ui::RectTransform> _panel;
    engine::Vec2 _defaultPosition{-60, -360};
    // Lets the handlers tell a drag from a tap, since both finish with the pointer going up and
    // only a tap may open the window.
    bool _isDrag = false;
    void LoadPosition();
    void SavePosition();
    void ResetPosition();

private:
    bool WantsPointer() const override { return true; }
    void OnEnabled() override;
    void OnPointerDown(engine::PointerEvent& e) override;
    void OnBeginDrag(engine::PointerEvent& e) override;
    void OnDrag(engine::PointerEvent& e) override;
    void OnEndDrag(engine::PointerEvent& e) override;
    void OnPointerUp(engine::PointerEvent& e) override;
};

// Handles only the start and the movement of a drag. Unlike DebugWidget it has no end handler and
// no storage, so a place reached this way is not kept here.
class Draggable final : public engine::Component {
public:
    static constexpr const char* kTypeName = "Draggable";

private:
    bool WantsPointer() const override { return true; }
    void OnBeginDrag(engine::PointerEvent& e) override;
    void OnDrag(engine::PointerEvent& e) override;
};

/// The average frame rate of the last 5 frames of real time, shown every third frame.
class FpsCounter final : public engine::Component {
public:
    static constexpr const char* kTypeName = "FpsCounter";
    std::vector<float> _framesShort;
    // With a window of 5 and a step of 3, neighbouring readings share two frames. At 60 frames a
    // second the text changes about 20 times a second and covers roughly 83 ms.
    int _framesBufferShort = 5;
    int _updateEvery = 3;
    engine::Ref<engine::ui::Text> _counter;
    int _updatesLeft = 0;
    /// One frame of this many real seconds.
    void Tick(float unscaledDelta);

private:
    void OnFrame() override;
};

/// The template names of the panel's views ("DebugObjects" among the SDK's resources).
struct DebugObjects {
    // Some of these fields bear the name of a class above, such as TabView or ContentSection.
    // Inside this struct the bare name therefore means the string, not the type.
    std::string DebugEntry, CoreView, TabPanel, TabView, TabContent, ContentSection, Info, Button, Slider, Toggle,
        Status, Dropdown, InputField;
    /// Nothing when the resource is absent.
    static std::optional<DebugObjects> Load();
};

class DebugBuilder {
public:
    DebugBuilder(const DebugConfig& config, DebugObjects objects);
    void BuildMenu();
    engine::Ref<DebugCoreView> CoreView;
    engine::Ref<engine::GameObject> Entry;
    // Groups the panels by an integer level, and one level can hold several panels.
    std::map<int, std::vector<engine::Ref<DebugTabPanel>>> TabLevels;
    // One map serves the whole window, so a page name must be unique across all levels, not just
    // within its own panel.
    std::map<std::string, engine::Ref<TabContent>> Content;
    // Owns every node below it. Replacing or resetting it invalidates the Tab pointers held by
    // views and panels.
    std::unique_ptr<Tab> Root;

private:
    void BuildSubTabs(Tab& tab, const TabConfig& config, engine::Transform& tabsParent);
    // A reference, not a copy: the config passed to the constructor has to outlive the builder.
    const DebugConfig& _debugConfig;
    DebugObjects _debugObjects;
};

class VLSDKDebug {
public:
    /// The panel, built on first use: hidden, on the "Modules" page.
    static VLSDKDebug& Instance();
    engine::GameObject* DebugObject() const;
    void SetDebugActive(bool isActive);
    void OpenTab(std::string_view tabName);
    void UpdateTab(std::string_view tabName);
    void SetSectionFoldedByDefault(std::string_view tabName, std::string_view section);
    const std::string& ActiveTab() const { return _activeTab; }
    // Ownership stays here; the caller must not delete the result, and gets null while no builder
    // exists.
    DebugBuilder* Builder() const { return _debugBuilder.get(); }

    // The refresh predicate comes before the activity predicate. Both have the same type, so
    // swapping them compiles and changes the behaviour. The last flag chooses the refresh on every
    // frame instead of the one at intervals.
    DebugButton* CreateButton(std::string_view tabName, std::string_view section, std::string_view label,
                              Predicate isAutoUpdate, Predicate isActive, std::function<void()> onClick,
                              bool updateEveryFrame = false);
    // For callers that know when their state changes: instead of a refresh predicate they receive
    // an action to call. The last argument must be a non-const std::function variable, as a
    // temporary cannot bind to it.
    DebugButton* CreateButton(std::string_view tabName, std::string_view section, std::string_view label,
                              Predicate isActive, std::function<void()> onClick, std::function<void()>& updateActivity);
    DebugSlider* CreateSlider(std::string_view tabName, std::string_view section, std::string_view label,
                              SliderSetup setup, Predicate isAutoUpdate, Predicate isActive,
                              std::function<void(float)> onChange, bool updateEveryFrame = false);
    DebugSlider* CreateSlider(std::string_view tabName, std::string_view section, std::string_view label,
                              SliderSetup setup, Predicate isActive, std::function<void(float)> onChange,
                              std::function<void()>& updateActivity);
    DebugInfo* CreateInfo(std::string_view tabName, std::string_view section, std::string_view label,
                          std::string_view info);
    // Takes no activity predicate, unlike the other refreshed elements, because DebugInfo does not
    // use the activity.
    DebugInfo* CreateInfo(std::string_view tabName, std::string_view section, std::string_view label,
                          std::function<std::string()> info, Predicate isUpdateNeeded, bool updateEveryFrame = false);
    DebugInfo* CreateInfo(std::string_view tabName, std::string_view section, std::string_view label,
                          std::function<std::string()> info, std::function<void()>& updateActivity);
    DebugToggle* CreateToggle(std::string_view tabName, std::string_view section, std::string_view label,
                              bool initialValue, Predicate isAutoUpdate, Predicate isActive,
                              std::function<void(bool)> onChange, bool updateEveryFrame = false);
    DebugToggle* CreateToggle(std::string_view tabName, std::string_view section, std::string_view label,
                              bool initialValue, Predicate isActive, std::function<void(bool)> onChange,
                              std::function<void()>& updateActivity);
    // No callback here: a status only displays its state, while a toggle also reports a change.
    DebugStatus* CreateStatus(std::string_view tabName, std::string_view section, std::string_view label,
                              bool initialValue, Predicate isAutoUpdate, Predicate isActive,
                              bool updateEveryFrame = false);
    DebugStatus* CreateStatus(std::string_view tabName, std::string_view section, std::string_view label,
                              bool initialValue, Predicate isActive, std::function<void()>& updateActivity);
    DebugDropdown* CreateDropdown(std::string_view tabName, std::string_view section, std::string_view label,
                                  std::vector<std::string> options, int initial, std::function<void(int)> onSelected);
    DebugInputField* CreateInputField(std::string_view tabName, std::string_view section, std::string_view label,
                                      std::string initial, std::function<void(const std::string&)> onChanged);

private:
    VLSDKDebug();
    engine::GameObject* Instantiate(const std::string& templateName, std::string_view tabName,
                                    std::string_view section);
    // Only declared here, so it can be instantiated only where its definition is visible; a use
    // from another source file would fail to link.
    template <class T>
    T* MakeElement(const std::string& templateName, std::string_view tabName, std::string_view section,
                   Predicate isUpdateNeeded, Predicate isActive, bool updateEveryFrame);
    void Register(DebugObjectWithStateUpdate& element, bool updateEveryFrame);
    static std::function<void()> ActivityAction(DebugObjectWithStateUpdate* element);
    engine::Routine EveryFrameLoop();
    engine::Routine IntervalLoop();

    // Declared before the builder and hence destroyed after it, which keeps a reference from the
    // builder to this config valid to the end. Keep that order.
    DebugConfig _debugConfig;
    std::optional<DebugObjects> _debugObjects;
    std::vector<engine::Ref<DebugObjectWithStateUpdate>> _objectsToUpdateEveryFrame, _objectsToUpdateEveryInterval;
    // The word "None" stands for no open tab, so code that tests for this must compare with it
    // rather than check for an empty string.
    std::string _activeTab = "None";
    std::unique_ptr<DebugBuilder> _debugBuilder;
};

/// The module's installer installs nothing in this build, and nothing registers it.
class DebugInstaller final : public AbstractServiceInstaller {
public:
    static constexpr std::string_view kTypeName = "DebugInstaller";
    InstallerPriority Priority() const override { return InstallerPriority::Debug; }
    std::string_view TypeName() const override { return kTypeName; }
    void InitializeAllDebugRegistrars() {}

protected:
    void Install() override {}
};

/// Marks a class whose instance the debug set-up would create and whose marked methods it would call,
/// in `Order`.
struct CreateAndCallMethodsAttribute {
    // Being constexpr lets the value be a compile-time constant of a class, as in
    // DebugRegistrarBase; being explicit stops a bare int from turning into a mark.
    explicit constexpr CreateAndCallMethodsAttribute(int order) : Order(order) {}
    int Order;
};
/// Marks one such method, in `Order`.
struct DebugAttribute {
    explicit constexpr DebugAttribute(int order) : Order(order) {}
    int Order;
};

/// The base through which a module would register its debug entries; no module derives from it.
class DebugRegistrarBase {
public:
    // Inherited by derived registrars, which all share order 0 unless they declare their own
    // constant of this name.
    static constexpr CreateAndCallMethodsAttribute kCreateAndCallMethods{0};
    virtual ~DebugRegistrarBase() = default;
    // Not a mere getter: the first call builds the whole panel.
    VLSDKDebug& Debug() const { return VLSDKDebug::Instance(); }
    // Together the two defaults describe an element that is active from the start and asks for no
    // further refresh.
    std::function<bool()> IsActive = [] { return true; };
    std::function<bool()> IsUpdateNeeded = [] { return false; };
};

}  // namespace velkora
