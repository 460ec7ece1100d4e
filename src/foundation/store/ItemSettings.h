#pragma once
// The read-only view of one sellable store thing (a character skin, a skin colour, a prize chest).
#include <string>

namespace swarmline {

class IItemSettings {
public:
    virtual ~IItemSettings() = default;
    /// Unique over skins and colours; also the key of the item's stored lock flag.
    virtual const std::string& Id() const = 0;
    /// Name of the icon shown on the item's store cell.
    virtual const std::string& Sprite() const = 0;
    virtual int Price() const = 0;  ///< In coins.
    /// The locked state a fresh installation starts with; the live state is StoreItemPrefs.
    virtual bool IsLocked() const = 0;
    /// Whether the item can be bought or won at all.
    virtual bool CanBeSell() const = 0;
};

}  // namespace swarmline
