#pragma once
// The panel manager of a scene's screen canvas. Full-screen panels are opened by id, optionally with a
// payload; open panels sit on a stack, the covered one is hidden, panels are made from templates on first
// use, the last ids asked for are remembered and every opening is announced.
#include <memory>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/panels/DataProvider.h"

namespace engine {
class Template;
class GameObject;
}  // namespace engine

namespace swarmline {

enum TypePanelID : int {
    NONE = 0,
    START = 1,
    GAMEPLAY = 2,
    WIN = 3,
    LOSE = 4,
    LOSEBOSS = 5,
    STORE = 6,
    STORE_COLORS = 7,
    PRISE = 8,
    RATEUS = 9,
    CANNON = 10,
    LOCATION = 11,
    WIN_BOSS = 12,
    SETTINGS = 13,
    POPUP_MESSAGE = 14,
    META_ATTACK = 15,
    SETTING_POPUP = 16,
    WORLD_MAP = 17,
    BOOST_OFFER = 18,
    HAMSTER_EVENT = 19,
    HAMSTER_LEVEL = 20,
};

/// A panel: implemented by a component on the panel's root object.
class IPanel {
public:
    virtual ~IPanel() = default;
    virtual int Id() const = 0;
    virtual engine::Routine Show() = 0;
    virtual engine::Routine Hide() = 0;
};

/// Receives the payload before Show.
class IDataConsumer {
public:
    virtual ~IDataConsumer() = default;
    virtual void SetData(const IDataProvider& data) = 0;
};

/// A panel that is destroyed once hidden, and made anew when opened again.
class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    virtual void Destroy() = 0;
};

class UI : public engine::Component {
public:
    static constexpr const char* kTypeName = "UI";

    int initPanelId = START;
    int maxCountHistory = 2;
    std::vector<engine::Ref<engine::GameObject>> canvasPanels;  ///< Panels already placed in the canvas.
    std::vector<const engine::Template*> templatePanels;        ///< Panels made on demand.
    engine::Event<int> OnPanelChanged;                          ///< The id just asked for.

    /// The manager of the current scene, or null.
    static UI* Instance();

    void Open(int id, std::shared_ptr<const IDataProvider> data = nullptr);
    /// Reopens the nearest panel below the top whose id differs from the current one.
    void Back();
    /// The id on top of the stack; NONE when the stack is empty or its top is gone.
    int CurrentPanelId() const;
    /// A panel beside the stack (settings, popups); null when no template has the id.
    IPanel* CreateSinglePanel(int id, std::shared_ptr<const IDataProvider> data = nullptr);
    /// Whether a panel made by CreateSinglePanel still shows over the stack.
    bool IsSinglePanelShown() const;

    const std::vector<int>& History() const { return _history; }
    int StackSize() const { return static_cast<int>(_stack.size()); }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    struct PanelRef {
        engine::Ref<engine::Component> component;
        IPanel* Get() const;
    };
    IPanel* FromTemplate(int id);
    void ShowPanel(IPanel& panel, const std::shared_ptr<const IDataProvider>& data);
    engine::Routine HidePanel(PanelRef panel);

    std::vector<PanelRef> _stack;  ///< Top last.
    std::vector<int> _history;     ///< Oldest first.
    std::vector<PanelRef> _known;
    std::vector<PanelRef> _singles;
    bool _started = false;
};

/// The plain panel of most screens: Show activates its object, Hide deactivates it.
class Panel : public engine::Component, public IPanel {
public:
    int _panelID = NONE;
    int Id() const override { return _panelID; }
    engine::Routine Show() override;
    engine::Routine Hide() override;
};

}  // namespace swarmline
