#pragma once
// The store's item model: settings assets of skins and colours, grouped in pages. The live lock of an
// item is its stored flag (Saves::StoreItem); the asset's own lock only seeds it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/store/ItemSettings.h"

namespace engine::render {
class Material;
}

namespace swarmline {

class StoreItemSettingsAsset : public IItemSettings {
public:
    const IItemSettings& Item() const { return *this; }
    virtual const std::string& LockedSprite() const = 0;
    virtual int VideoAdsCount() const = 0;
};

/// An item with the designer's values.
class StoreItemSettings : public StoreItemSettingsAsset {
public:
    std::string _id;
    std::string _sprite;
    std::string _lockedSprite;
    int _price = 0;
    bool _isLocked = true;
    bool _canBeSell = true;
    int _videoAdsCount = 0;  ///< Carried with the item; nothing reads it.

    const std::string& Id() const override { return _id; }
    const std::string& Sprite() const override { return _sprite; }
    const std::string& LockedSprite() const override { return _lockedSprite; }
    int Price() const override { return _price; }
    bool IsLocked() const override { return _isLocked; }
    bool CanBeSell() const override { return _canBeSell; }
    int VideoAdsCount() const override { return _videoAdsCount; }
};

class IStoreCharacter {
public:
    virtual ~IStoreCharacter() = default;
    virtual const std::vector<std::string>& GiftSprites() const = 0;
};

class IStoreMaterial {
public:
    virtual ~IStoreMaterial() = default;
    virtual const std::shared_ptr<engine::render::Material>& PreviewMaterial() const = 0;
};

/// A character skin; gift sprite 0 is its picture on a chest.
class CharacterStoreItemSettings : public StoreItemSettings, public IStoreCharacter {
public:
    std::vector<std::string> _giftSprites;
    const std::vector<std::string>& GiftSprites() const override { return _giftSprites; }
};

class MaterialStoreItemSettings : public StoreItemSettings, public IStoreMaterial {
public:
    std::shared_ptr<engine::render::Material> _material, _previewMaterial;
    const std::shared_ptr<engine::render::Material>& PreviewMaterial() const override { return _previewMaterial; }
    const std::shared_ptr<engine::render::Material>& Material() const { return _material; }
};

/// A colour of the colour pages: the crowd's body colour, and the material its figures wear.
class StoreItemSettingColor : public StoreItemSettings {
public:
    engine::Color _color{1, 1, 1, 1};
    std::shared_ptr<engine::render::Material> _material;
    const std::shared_ptr<engine::render::Material>& Material() const { return _material; }
};

/// A skin that can become the skin gift: gift sprite 0 is its picture, 1 its outline.
class StoreItemSettingsExtended : public StoreItemSettings {
public:
    std::vector<std::string> _giftSprites;
    const std::vector<std::string>& GiftSprites() const { return _giftSprites; }
};

struct StorePage {
    std::string _pageType;  ///< Matched by name against the store's page views.
    std::vector<std::shared_ptr<StoreItemSettingsAsset>> _items;
    std::string _storePage;  ///< Name of the page's layout template.

    const std::string& PageType() const { return _pageType; }
    std::vector<const IItemSettings*> Items() const;
    const std::string& Page() const { return _storePage; }
};

struct StorePageSettings {
    std::vector<StorePage> _storePages;
    const std::vector<StorePage>& StorePages() const { return _storePages; }
    /// The first item with that id, in page then item order, or null.
    const StoreItemSettingsAsset* Find(const std::string& id) const;
};

/// Sellable items whose stored lock is set, in page then item order.
std::vector<const IItemSettings*> SellableLockedItems(const StorePageSettings& settings);
std::vector<const IItemSettings*> SellableLockedItems(const StorePage& page);
/// An item counts as affordable only when its asset starts locked and its price is within the coins.
bool IsAffordable(const IItemSettings& item);

}  // namespace swarmline
