/*
 * Runs the store's buttons for opening an item, closing the store and earning coins by video. The
 * open button shows the price of one locked item and whether the coins cover it. A click collects
 * the affordable locked cells of the page and starts Sweep, which highlights them in random order
 * and passes one to Buy. The custom variant shows and buys the cheapest instead. The handle in
 * _sweepRoutine keeps a second sweep from starting while one runs.
 */
#include "screens/store/StoreButtons.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ads/VideoAdvertisingAdapter.h"
#include "foundation/saves/Saves.h"
#include "screens/store/StoreController.h"

namespace swarmline {
namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

// A fresh random order, as sorting by a new random key per cell gives.
void Shuffle(std::vector<IStoreItem*>& cells) {
    // Each cell from the end swaps with one at or before its own place. The i + 1 bound lets it
    // stay where it is, which an even shuffle needs.
    for (int i = static_cast<int>(cells.size()) - 1; i > 0; --i)
        std::swap(cells[i], cells[engine::Random::Range(0, i + 1)]);
}

}  // namespace

void OpenStoreItemButton::OnEnabled() {
    Saves::SoftCurrency().OnChanged.Add(this, &OpenStoreItemButton::UpdateButton);
    StoreEvents::OnChangePageIndex().Add(this, &OpenStoreItemButton::OnPageChanged);
    // Coin and page changes made while the button was disabled were not heard, so it is refreshed
    // here.
    UpdateInfo();
}

void OpenStoreItemButton::OnDisabled() {
    Saves::SoftCurrency().OnChanged.Remove(this, &OpenStoreItemButton::UpdateButton);
    StoreEvents::OnChangePageIndex().Remove(this, &OpenStoreItemButton::OnPageChanged);
    // Stops a sweep before its purchase, so a disabled button doesn't go on to buy.
    StopRoutine(_sweepRoutine);
}

const IItemSettings* OpenStoreItemButton::ShownItem(const std::vector<const IItemSettings*>& items) const {
    return items.empty() ? nullptr : items.front();
}

const IItemSettings* CustomOpenStoreItemButton::ShownItem(const std::vector<const IItemSettings*>& items) const {
    const IItemSettings* cheapest = nullptr;
    for (const IItemSettings* i : items)
        if (!cheapest || i->Price() < cheapest->Price()) cheapest = i;
    return cheapest;
}

void OpenStoreItemButton::UpdateInfo() {
    if (!_storeController) return;
    const IItemSettings* item = ShownItem(_storeController->GetCurrentPageLockedItems());
    // Nothing is left locked on this page, so there is no price to show and the button removes
    // itself.
    if (!item) {
        DisableButton();
        return;
    }
    if (_textStars) _textStars->SetText(std::to_string(item->Price()));
    if (Saves::SoftCurrency().Value() >= item->Price())
        SetActiveButton();
    else
        SetInactiveButton();
    // A running sweep keeps its handle: clearing it here let a coin change start a second, paying sweep.
}

void OpenStoreItemButton::Tint(bool active) {
    if (_button) _button->interactable = active;
    // The casts give texts and image one common pointer type for the list; absent ones are null
    // and skipped.
    for (engine::ui::Graphic* g :
         {static_cast<engine::ui::Graphic*>(_textStars.Get()), static_cast<engine::ui::Graphic*>(_textOpen.Get()),
          static_cast<engine::ui::Graphic*>(_starImage.Get())})
        if (g) g->color = active ? kWhite : _inactiveColor;
    if (_buttonFx) _buttonFx->SetActive(active);
}

void OpenStoreItemButton::SetActiveButton() { Tint(true); }
void OpenStoreItemButton::SetInactiveButton() { Tint(false); }

void OpenStoreItemButton::DisableButton() { gameObject().SetActive(false); }

void OpenStoreItemButton::OnClick() {
    if (!_storeController) return;
    const int coins = Saves::SoftCurrency().Value();
    const std::vector<const IItemSettings*> locked = _storeController->GetCurrentPageLockedItems();
    std::vector<IStoreItem*> cells;
    for (IStoreItem* cell : _storeController->StoreItems()) {
        const IItemSettings* s = cell->Settings();
        // Only cells that could be bought right now enter the sweep, so with 100 coins a cell
        // priced 100 is in and one priced 101 is out.
        if (!s || !cell->IsLocked() || s->Price() > coins) continue;
        // Matched by Id and not by pointer, and limited to the controller's locked items for the
        // current page.
        if (std::any_of(locked.begin(), locked.end(), [&](const IItemSettings* i) { return i->Id() == s->Id(); }))
            cells.push_back(cell);
    }
    // The sweep keeps plain cell pointers across its waits, so the cells must stay alive until it
    // ends or is stopped.
    if (!cells.empty() && !_sweepRoutine.Running()) _sweepRoutine = StartRoutine(Sweep(std::move(cells)));
}

void OpenStoreItemButton::Buy(IStoreItem& cell) {
    const IItemSettings* s = cell.Settings();
    // Coins may have been spent elsewhere while the sweep ran: never buy twice or on credit.
    if (!s || !cell.IsLocked() || s->Price() > Saves::SoftCurrency().Value()) return;
    cell.Unlock();
    cell.OnClickedInvoke();
}

engine::Routine OpenStoreItemButton::Sweep(std::vector<IStoreItem*> cells) {
    // The step halves each time, so the pauses shrink by less than twice the first step in total.
    // _firstPause must be at least that much to keep each pause above zero.
    float pause = _firstPause, step = _decreasePauseStep;
    Shuffle(cells);
    IStoreItem* last = nullptr;
    for (IStoreItem* cell : cells) {
        last = cell;
        cell->HighLight(pause);
        co_await engine::Seconds{pause};
        pause -= step;
        step *= 0.5f;
    }
    // The order was shuffled, so the last cell highlighted is a random pick. A single cell is
    // highlighted once and bought.
    if (last) Buy(*last);
    UpdateInfo();
    // Cleared last, so clicks are refused until the purchase and the refresh are done.
    _sweepRoutine = {};
}

engine::Routine CustomOpenStoreItemButton::Sweep(std::vector<IStoreItem*> cells) {
    // The pauses run 0.5, 0.4, 0.35, 0.325 and so on, and stay above 0.3 however many cells there
    // are.
    float pause = 0.5f, step = 0.1f;
    Shuffle(cells);
    for (IStoreItem* cell : cells) {
        cell->HighLight(pause);
        co_await engine::Seconds{pause};
        pause -= step;
        step *= 0.5f;
    }
    // The sweep's order doesn't decide the purchase here, except that among equal prices the first
    // in shuffled order wins.
    IStoreItem* cheapest = nullptr;
    for (IStoreItem* cell : cells)
        if (!cheapest || (cell->Settings() && cell->Settings()->Price() < cheapest->Settings()->Price()))
            cheapest = cell;
    if (cheapest) {
        // The sweep may have ended on another cell, so the chosen one is highlighted once more
        // before it is bought.
        cheapest->HighLight(pause);
        co_await engine::Seconds{pause};
        Buy(*cheapest);
    }
    UpdateInfo();
    _sweepRoutine = {};
}

void CloseStoreButton::OnClick() {
    if (_store) _store->SetActive(false);
}

void AddCurrencyButton::OnEnabled() {
    if (_text) _text->SetText("+" + std::to_string(_softCurrencyAmount));
    // Success() moves the effect out to the button's parent; this hides it and brings it back for
    // the next reward.
    if (_fxCoin) {
        _fxCoin->SetActive(false);
        _fxCoin->transform().SetParent(&transform(), false);
    }
}

void AddCurrencyButton::OnClicked() {
    // The video can outlast the button, so the callback checks the Ref before paying out.
    engine::Ref<AddCurrencyButton> self(this);
    VideoAdvertisingAdapter::ShowRewardedVideo(
        [self] {
            if (AddCurrencyButton* b = self.Get()) b->Success();
        },
        kPlacement);
}

void AddCurrencyButton::Success() {
    // Added before the event, so its listeners already read the new balance.
    Saves::SoftCurrency().Add(_softCurrencyAmount);
    StoreEvents::OnRewardedComplete().Invoke();
    if (engine::GameObject* fx = _fxCoin.Get()) {
        fx->SetActive(true);
        // Outside the button's own subtree, the effect keeps playing even if the button is
        // deactivated.
        if (engine::Transform* parent = transform().Parent()) fx->transform().SetParent(parent, true);
        if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
}

}  // namespace swarmline
