#pragma once
// The badge on the start screen's location button: the ship is ready to attack, the next building is
// affordable, or the buildings have filled up. It decides from the stored values and the object files
// alone, without the location scene.
#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/Texture.h"
#include "foundation/objectfiles/SaveRecords.h"

namespace engine::ui {
class Image;
}

namespace swarmline::meta {

struct Location;
struct LocationLevel;

class LocationNotification : public engine::Component {
public:
    static constexpr const char* kTypeName = "LocationNotification";
    static constexpr double kFactorBeforeVisit = 5.0;  ///< Interval factor until a location has loaded this run.
    static constexpr float kCountedShare = 0.4f;       ///< Later levels count toward the ship from this share.

    engine::Ref<engine::GameObject> _notificationLocationShip;  ///< The badge.
    engine::ui::Image* _iconImageNotification = nullptr;
    std::array<engine::ui::Sprite, 3> _iconNotification;  ///< Ship ready, next building affordable, buildings full.
    const Location* _location = nullptr;

    void Init(bool isLocked);
    /// The icon the badge shows, -1 for none.
    int Decide(bool isLocked) const;
    bool ToCheckedAttackShip() const;
    bool ToChekedNewBuilding() const;
    bool ToChekedMaxPedestrian() const;
    bool ToChekedCurrentPedestrian() const;
    /// The highest level built: 0 without a file or entries.
    int GetCurrentLevel(const std::optional<LocationSaveData>& data) const;
    const LocationLevel* GetNextLevel(int currentLevel) const;

private:
    /// The next level from the location's file, or none.
    const LocationLevel* NextFromFile() const;
};

}  // namespace swarmline::meta
