/*
 * Answers the store's queries by walking the pages in order. Results are plain pointers into the
 * shared items, so they are valid only while the settings keep those items.
 */
#include "foundation/store/StoreItems.h"

#include "foundation/saves/Saves.h"

namespace swarmline {

// Null slots are kept, so an index in the result matches the same index in _items; the other walks
// skip them.
std::vector<const IItemSettings*> StorePage::Items() const {
    std::vector<const IItemSettings*> out;
    out.reserve(_items.size());
    for (const auto& i : _items) out.push_back(i.get());
    return out;
}

const StoreItemSettingsAsset* StorePageSettings::Find(const std::string& id) const {
    for (const StorePage& page : _storePages)
        for (const auto& item : page._items)
            if (item && item->Id() == id) return item.get();
    return nullptr;
}

std::vector<const IItemSettings*> SellableLockedItems(const StorePage& page) {
    std::vector<const IItemSettings*> out;
    for (const auto& item : page._items)
        if (item && item->CanBeSell() && Saves::StoreItem(*item).IsLocked()) out.push_back(item.get());
    return out;
}

std::vector<const IItemSettings*> SellableLockedItems(const StorePageSettings& settings) {
    std::vector<const IItemSettings*> out;
    for (const StorePage& page : settings._storePages)
        for (const IItemSettings* item : SellableLockedItems(page)) out.push_back(item);
    return out;
}

// The bound is inclusive: a price of 100 passes with 100 coins and fails with 99.
bool IsAffordable(const IItemSettings& item) {
    return item.IsLocked() && item.Price() <= Saves::SoftCurrency().Value();
}

}  // namespace swarmline
