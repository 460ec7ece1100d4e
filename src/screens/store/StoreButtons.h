#pragma once
// The store's buttons. The buy button does not let the player pick: it sweeps a highlight over the
// affordable locked items of the current page and then buys one of them; the game's version always ends
// on the cheapest and shows the cheapest price. Beside it: closing the store, and coins for a video.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace swarmline {

class IStoreItem;
class IItemSettings;
class StoreController;

class OpenStoreItemButton : public engine::Component {
public:
    static constexpr const char* kTypeName = "OpenStoreItemButton";
    engine::Ref<StoreController> _storeController;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _textStars;  ///< Price label.
    engine::Ref<engine::ui::Text> _textOpen;   ///< Caption.
    engine::Ref<engine::ui::Image> _starImage;
    float _firstPause = 0.5f;
    int _counter = 15;  ///< Designer value; nothing reads it.
    float _decreasePauseStep = 0.1f;
    engine::Ref<engine::GameObject> _buttonFx;
    engine::Color _inactiveColor{0.75f, 0.75f, 0.78f, 1};

    void OnClick();
    virtual void UpdateInfo();
    virtual void SetActiveButton();
    virtual void SetInactiveButton();
    void DisableButton();
    bool Sweeping() const { return _sweepRoutine.Running(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    /// The item whose price the label shows: the first of the page's sellable locked items.
    virtual const IItemSettings* ShownItem(const std::vector<const IItemSettings*>& items) const;
    virtual engine::Routine Sweep(std::vector<IStoreItem*> cells);
    /// Buys the cell at the sweep's end, if it is still locked and affordable.
    void Buy(IStoreItem& cell);
    void UpdateButton(int) { UpdateInfo(); }
    /// Interactable, white and glowing, or not and in the inactive colour.
    void Tint(bool active);
    void OnPageChanged() { UpdateInfo(); }

    engine::RoutineHandle _sweepRoutine;
};

/// The game's buy button: the cheapest price on the label, and the sweep always ends on the cheapest.
class CustomOpenStoreItemButton final : public OpenStoreItemButton {
public:
    static constexpr const char* kTypeName = "CustomOpenStoreItemButton";
    std::string _pageSavesId;           ///< Designer value; nothing reads it.
    int _priceIncreasePerPurchase = 0;  ///< Designer value; nothing reads it.
    int minPrice = 0;                   ///< Designer value; nothing reads it.

protected:
    const IItemSettings* ShownItem(const std::vector<const IItemSettings*>& items) const override;
    engine::Routine Sweep(std::vector<IStoreItem*> cells) override;
};

/// Hides the store.
class CloseStoreButton : public engine::Component {
public:
    static constexpr const char* kTypeName = "CloseStoreButton";
    engine::Ref<engine::GameObject> _store;
    void OnClick();
};

/// Pays a fixed amount of coins for a rewarded video.
class AddCurrencyButton : public engine::Component {
public:
    static constexpr const char* kTypeName = "AddCurrencyButton";
    static constexpr const char* kPlacement = "shop_coins";
    int _softCurrencyAmount = 150;
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::GameObject> _fxCoin;

    void OnClicked();
    void Success();

private:
    void OnEnabled() override;
};

}  // namespace swarmline
