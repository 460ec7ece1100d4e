/*
 * Builds the store's pages each time it is shown and tears them down when it is hidden. Initialize
 * creates the page objects and their cells, subscribes to the cells' clicks and then starts the
 * scroller; Close undoes this, so the two must stay paired. A click travels as an item id to
 * SelectItem, which moves the selection between cells. Lock, coins and selection live in Saves and
 * cells ask for them each time, so a rebuilt cell recovers its look from there.
 */
#include "screens/store/StoreController.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "foundation/config/GameConfig.h"
#include "foundation/events/EventManager.h"
#include "foundation/saves/Saves.h"
#include "screens/store/StoreScrollSnap.h"

namespace swarmline {

// The event is a function-local static that outlives the store's objects, so its subscribers are
// dropped on a process reset. The second static registers that reset on the first call only, and
// its lambda needs no capture because e is static.
engine::Event<>& StoreEvents::OnItemUnlocked() {
    static engine::Event<> e;
    [[maybe_unused]] static const bool reset19 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { e.Clear(); });
    return e;
}
engine::Event<>& StoreEvents::OnChangePageIndex() {
    static engine::Event<> e;
    [[maybe_unused]] static const bool reset23 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { e.Clear(); });
    return e;
}
engine::Event<>& StoreEvents::OnRewardedComplete() {
    static engine::Event<> e;
    [[maybe_unused]] static const bool reset27 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { e.Clear(); });
    return e;
}

// Stays empty until it is set, and calling an empty std::function throws, so callers test it
// first.
std::function<engine::ui::Sprite(const std::string&)>& StoreSpriteLookup() {
    static std::function<engine::ui::Sprite(const std::string&)> lookup;
    return lookup;
}

// ---- cells ----

PrefsString& StoreItemCell::Selection() const { return Saves::SelectedStoreItem(); }
PrefsString& StoreItemMaterialComponent::Selection() const { return Saves::SelectedStoreItemColor(); }

// Needs SetSettings first, as a cell without settings is left untouched. The prefab's overlays are
// put into a known state here, whatever they were saved as; without a sprite lookup the icon is
// set to an empty sprite.
void StoreItemCell::Init() {
    if (!_settings) return;
    engine::ui::Sprite sprite = StoreSpriteLookup() ? StoreSpriteLookup()(_settings->Sprite()) : engine::ui::Sprite{};
    if (_itemImage) _itemImage->sprite = sprite;
    if (SetsAdsImage() && _itemAdsImage) _itemAdsImage->sprite = sprite;
    if (_itemLocked) _itemLocked->SetActive(false);
    if (_highLighted) _highLighted->SetActive(false);
    if (_itemSelect) _itemSelect->SetActive(IsSelected());
    if (_itemLocked && IsLocked()) _itemLocked->SetActive(true);
}

// A cell without settings counts as unlocked and, below, as not selected.
bool StoreItemCell::IsLocked() const { return _settings && Saves::StoreItem(*_settings).IsLocked(); }

bool StoreItemCell::IsSelected() const { return _settings && Selection().Value() == _settings->Id(); }

// Writes the id to the save, which makes every other cell of the same selection report unselected
// at once, although their markers stay on until Deselect.
void StoreItemCell::Select() {
    if (!_settings) return;
    Selection().SetValue(_settings->Id());
    if (_itemSelect) _itemSelect->SetActive(true);
}

// Only hides the marker. The saved id stays, so IsSelected keeps its answer until another item is
// selected.
void StoreItemCell::Deselect() {
    if (_itemSelect) _itemSelect->SetActive(false);
}

void StoreItemCell::HighLight(float seconds) {
    // An earlier highlight still waiting would otherwise switch this one off too soon.
    StopRoutine(_highlight);
    _highlight = StartRoutine(HighLightFor(seconds));
}

engine::Routine StoreItemCell::HighLightFor(float seconds) {
    if (_highLighted) _highLighted->SetActive(true);
    co_await engine::Seconds{seconds};
    if (_highLighted) _highLighted->SetActive(false);
}

// Checks neither the balance nor the lock, so the caller must. With 500 coins and a value of 200
// the balance becomes 300.
void StoreItemCell::Unlock(int value) {
    if (!_settings) return;
    Saves::SoftCurrency().SetValue(Saves::SoftCurrency().Value() - value);
    Saves::StoreItem(*_settings).SetIsLocked(false);
    // The stopped routine can no longer hide its highlight, so that is done by hand on the next
    // line.
    StopRoutine(_highlight);
    if (_highLighted) _highLighted->SetActive(false);
    if (_itemLocked) _itemLocked->SetActive(false);
    if (_unlockEffect) {
        // Switching off first restarts an effect left on by an earlier unlock.
        _unlockEffect->SetActive(false);
        _unlockEffect->SetActive(true);
    }
    StoreEvents::OnItemUnlocked().Invoke();
    if (BlinksOnUnlock()) EventManager::EmitEvent("BLINK_UNLOCK_MATERIAL");
}

void StoreItemCell::OnClickedInvoke() {
    if (_settings && !_onItemClicked.Empty()) _onItemClicked.Invoke(_settings->Id());
}

void InitSelectItem::OnEnabled() {
    if (gameObject().GetComponent<IStoreItem>()) StartRoutine(WaitForSettings());
}

// Tries once at the end of each frame, because a cell is instantiated before the controller hands
// it its settings. It ends after the first frame that finds settings, selected or not, or when the
// cell component is gone.
engine::Routine InitSelectItem::WaitForSettings() {
    for (;;) {
        co_await engine::EndOfFrame{};
        IStoreItem* item = gameObject().GetComponent<IStoreItem>();
        if (!item) co_return;
        if (item->Settings()) {
            if (item->IsSelected()) item->Select();
            co_return;
        }
    }
}

// ---- controller ----

const swarmline::StorePageSettings& StoreController::StorePageSettings() const {
    return _pageSettings ? *_pageSettings : GameConfig::StorePageSettings();
}

std::vector<IStoreItem*> StoreController::StoreItems() const {
    std::vector<IStoreItem*> out;
    // IStoreItem is not a Component, so the stored references are cast across. A reference that
    // has become null fails the cast and is skipped.
    for (const auto& c : _storeItems)
        if (auto* item = dynamic_cast<IStoreItem*>(c.Get())) out.push_back(item);
    return out;
}

int StoreController::CurrentPage() const {
    const int pages = static_cast<int>(StorePageSettings().StorePages().size());
    const int index = _storeScrollSnap ? _storeScrollSnap->CurrentIndex() : 0;
    // With no pages the result is still 0, so callers must check for an empty page list before
    // indexing with it.
    return std::clamp(index, 0, std::max(0, pages - 1));
}

// Expects the previous showing to have been closed: the lists are cleared here without destroying
// or unsubscribing what they held.
void StoreController::Initialize() {
    if (!_itemTemplate) throw std::logic_error("Store item component must implement IStoreItem.");
    const auto& pages = StorePageSettings().StorePages();
    _pages.clear();
    _storeItems.clear();
    const int P = static_cast<int>(pages.size());
    if (auto* content = _content.Get()) {
        float cellWidth = 0;
        if (auto* grid = content->gameObject().GetComponent<engine::ui::GridLayoutGroup>()) {
            // One column per page puts the pages side by side. Three pages with cells 400 wide
            // give a content width of 1200.
            grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
            grid->constraintCount = std::max(1, P);
            cellWidth = grid->cellSize.x;
        }
        content->sizeDelta = {cellWidth * static_cast<float>(P), 0};
    }
    for (const StorePage& page : pages) {
        const engine::Template* layout = engine::Template::Find(page.Page());
        if (!layout || !_content) {
            engine::Log::Error("StoreController: no page layout '{}'", page.Page());
            continue;
        }
        engine::GameObject& pageObject = layout->Instantiate(&_content->transform());
        for (const IItemSettings* settings : page.Items()) {
            engine::GameObject& cell = _itemTemplate->Instantiate(&pageObject.transform());
            IStoreItem* item = nullptr;
            engine::Component* owner = nullptr;
            // Searched by hand because both views of the same object are needed: the interface to
            // set it up and the Component to hold in a Ref.
            for (const auto& c : cell.Components())
                if (auto* i = dynamic_cast<IStoreItem*>(c.get())) {
                    item = i;
                    owner = c.get();
                    break;
                }
            if (!item) {
                // This page is not yet in _pages, so DestroyStoreItems would miss it; the earlier
                // pages and all registered cells are left to that call.
                engine::GameObject::Destroy(pageObject);
                DestroyStoreItems();
                throw std::logic_error("Store item component must implement IStoreItem.");
            }
            item->SetSettings(settings);
            item->OnItemClicked().Add(this, &StoreController::SelectItem);
            // Comes after SetSettings, since Init does nothing without settings.
            item->Init();
            _storeItems.push_back(engine::Ref<engine::Component>(owner));
        }
        _pages.push_back(engine::Ref<engine::GameObject>(&pageObject));
    }
    if (StoreScrollSnap* snap = _storeScrollSnap.Get()) {
        // The scroller counts the content's active children, so the pages must exist by now. The
        // subscription follows Init, so the index Init announces is not received here and is
        // applied by the direct call below.
        snap->Init();
        snap->OnChangeIndex.Add(this, &StoreController::UpdatePageIndex);
        UpdatePageIndex(snap->CurrentIndex());
    } else {
        UpdatePageIndex(0);
    }
}

void StoreController::Close() {
    if (StoreScrollSnap* snap = _storeScrollSnap.Get())
        snap->OnChangeIndex.Remove(this, &StoreController::UpdatePageIndex);
    DestroyStoreItems();
    DisableAllViewObjects();
}

// Unsubscribes first, while _storeItems still leads to the cells. Switching a page off also takes
// it out of the scroller's page count, which looks at active children only.
void StoreController::DestroyStoreItems() {
    for (IStoreItem* item : StoreItems()) item->OnItemClicked().Remove(this, &StoreController::SelectItem);
    for (auto& page : _pages)
        if (engine::GameObject* o = page.Get()) {
            // Out of the layout at once: the next showing builds its pages before this frame ends.
            o->SetActive(false);
            engine::GameObject::Destroy(*o);
        }
    _pages.clear();
    _storeItems.clear();
}

void StoreController::DisableAllViewObjects() {
    for (auto& group : _storePageViewElements)
        for (auto& o : group._rootObjects)
            if (o && o->ActiveSelf()) o->SetActive(false);
}

// Everything goes off before the matching groups go on, so an object listed in several groups
// stays visible if one of them matches. Groups are matched by page type, so pages of one type
// share their decoration.
void StoreController::UpdatePageIndex(int index) {
    DisableAllViewObjects();
    const auto& pages = StorePageSettings().StorePages();
    if (pages.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
    for (auto& group : _storePageViewElements)
        if (group.PageType() == pages[index].PageType())
            for (auto& o : group._rootObjects)
                if (o) o->SetActive(true);
}

void StoreController::SelectItem(const std::string& id) {
    IStoreItem* found = nullptr;
    for (IStoreItem* item : StoreItems())
        if (item->Settings() && item->Settings()->Id() == id) {
            found = item;
            break;
        }
    if (!found) {
        engine::Log::Error("Selected hole is empty");
        return;
    }
    // A click on a locked cell changes nothing; unlocking is the buy button's work.
    if (found->IsLocked()) return;
    // Must run before Select: IsSelected compares with the saved id, so once the new id is written
    // the old cell would no longer be found and its marker would stay on.
    for (IStoreItem* item : StoreItems())
        if (item->IsSelected()) item->Deselect();
    found->Select();
}

std::vector<const IItemSettings*> StoreController::GetLockedStoreItems() const {
    return SellableLockedItems(StorePageSettings());
}

std::vector<const IItemSettings*> StoreController::GetCurrentPageLockedItems() const {
    const auto& pages = StorePageSettings().StorePages();
    if (pages.empty()) return {};
    return SellableLockedItems(pages[CurrentPage()]);
}

std::vector<IStoreItem*> StoreController::GetCurrentPageItems() const {
    std::vector<IStoreItem*> out;
    const auto& pages = StorePageSettings().StorePages();
    if (pages.empty()) return out;
    // Holds the page's locked and unlocked items alike. Cells are matched by id, and the break
    // adds a cell once even if the page lists its id twice.
    const std::vector<const IItemSettings*> items = pages[CurrentPage()].Items();
    for (IStoreItem* cell : StoreItems())
        for (const IItemSettings* i : items)
            if (cell->Settings() && i && i->Id() == cell->Settings()->Id()) {
                out.push_back(cell);
                break;
            }
    return out;
}

// Looks at all pages, so it can be true while the current page has nothing to buy.
bool StoreController::IsStoreObjectCanBuy() const {
    for (const IItemSettings* item : GetLockedStoreItems())
        if (IsAffordable(*item)) return true;
    return false;
}

}  // namespace swarmline
