#pragma once
// The store screen: the items of one page set as horizontally paged grids of cells. The controller builds
// the pages and cells each time the screen is shown, keeps one cell of the set selected, switches the
// page-specific decoration with the current page and answers the buy button's queries. A cell shows its
// item's icon, lock and selection; the store's buy button sweeps and unlocks it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Texture.h"
#include "foundation/store/StoreItems.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine
namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace swarmline {

class PrefsString;
class StoreScrollSnap;

/// Argument-less hooks of the store module; nothing in the game listens.
struct StoreEvents {
    static engine::Event<>& OnItemUnlocked();
    static engine::Event<>& OnChangePageIndex();
    static engine::Event<>& OnRewardedComplete();
};

/// The picture of a store item's icon name; set by the content.
std::function<engine::ui::Sprite(const std::string&)>& StoreSpriteLookup();

class IStoreItem {
public:
    virtual ~IStoreItem() = default;
    virtual const IItemSettings* Settings() const = 0;
    virtual void SetSettings(const IItemSettings* settings) = 0;
    /// Raised with the item's id when the cell is chosen.
    virtual engine::Event<const std::string&>& OnItemClicked() = 0;
    virtual void Init() = 0;
    virtual bool IsLocked() const = 0;
    virtual bool IsSelected() const = 0;
    virtual void Select() = 0;
    virtual void Deselect() = 0;
    virtual void HighLight(float seconds) = 0;
    /// Pays the item's price and clears its lock; callers check the balance first.
    virtual void Unlock() = 0;
    virtual void OnClickedInvoke() = 0;
};

/// The shared body of the cells; the kinds differ in the selection they keep and what follows an unlock.
class StoreItemCell : public engine::Component, public IStoreItem {
public:
    engine::Ref<engine::ui::Image> _itemImage, _itemAdsImage;
    engine::Ref<engine::GameObject> _itemSelect, _itemLocked, _highLighted, _unlockEffect;

    const IItemSettings* Settings() const override { return _settings; }
    void SetSettings(const IItemSettings* settings) override { _settings = settings; }
    engine::Event<const std::string&>& OnItemClicked() override { return _onItemClicked; }
    void Init() override;
    bool IsLocked() const override;
    bool IsSelected() const override;
    void Select() override;
    void Deselect() override;
    void HighLight(float seconds) override;
    void Unlock() override { Unlock(_settings ? _settings->Price() : 0); }
    /// As Unlock, but deducts the given coins instead of the price.
    void Unlock(int value);
    void OnClickedInvoke() override;

protected:
    virtual PrefsString& Selection() const;
    virtual bool SetsAdsImage() const { return true; }
    virtual bool BlinksOnUnlock() const { return true; }

private:
    engine::Routine HighLightFor(float seconds);
    const IItemSettings* _settings = nullptr;
    engine::Event<const std::string&> _onItemClicked;
    engine::RoutineHandle _highlight;
};

/// A cell of the skin store.
class StoreItemPlayerComponent final : public StoreItemCell {
public:
    static constexpr const char* kTypeName = "StoreItemPlayerComponent";
};

/// A cell of the colour store.
class StoreItemMaterialComponent final : public StoreItemCell {
public:
    static constexpr const char* kTypeName = "StoreItemMaterialComponent";

protected:
    PrefsString& Selection() const override;
};

/// The store module's reference cell.
class StoreItemComponent final : public StoreItemCell {
public:
    static constexpr const char* kTypeName = "StoreItemComponent";
    int WatchVideoCounter = 0;

protected:
    bool SetsAdsImage() const override { return false; }
    bool BlinksOnUnlock() const override { return false; }
};

/// Re-applies the selection once its cell has its settings.
class InitSelectItem : public engine::Component {
public:
    static constexpr const char* kTypeName = "InitSelectItem";

private:
    void OnEnabled() override;
    void OnDisabled() override { StopAllRoutines(); }
    engine::Routine WaitForSettings();
};

struct StorePageViewElements {
    std::string _pageType;
    std::vector<engine::Ref<engine::GameObject>> _rootObjects;
    const std::string& PageType() const { return _pageType; }
};

class StoreController : public engine::Component {
public:
    static constexpr const char* kTypeName = "StoreController";
    const swarmline::StorePageSettings* _pageSettings = nullptr;  ///< None: the skin pages.
    const engine::Template* _itemTemplate = nullptr;              ///< Its root must carry an IStoreItem.
    engine::Ref<engine::ui::RectTransform> _content;              ///< Holds the pages; has a grid layout.
    engine::Ref<StoreScrollSnap> _storeScrollSnap;
    std::vector<StorePageViewElements> _storePageViewElements;

    const swarmline::StorePageSettings& StorePageSettings() const;
    /// Every cell built, in page then item order.
    std::vector<IStoreItem*> StoreItems() const;
    void SelectItem(const std::string& id);
    void UpdatePageIndex(int index);
    std::vector<const IItemSettings*> GetLockedStoreItems() const;
    std::vector<const IItemSettings*> GetCurrentPageLockedItems() const;
    std::vector<IStoreItem*> GetCurrentPageItems() const;
    bool IsStoreObjectCanBuy() const;
    int CurrentPage() const;

    void Initialize();
    void Close();
    void DestroyStoreItems();
    void DisableAllViewObjects();

private:
    void OnEnabled() override { Initialize(); }
    void OnDisabled() override { Close(); }

    std::vector<engine::Ref<engine::Component>> _storeItems;
    std::vector<engine::Ref<engine::GameObject>> _pages;
};

}  // namespace swarmline
