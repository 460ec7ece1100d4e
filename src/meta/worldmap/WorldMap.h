#pragma once
// The world map panel of the location scene: the lands by sector, the sector's progress bar with its
// prize, and its three openings (to look, before an attack, after a won attack).
#include <vector>

#include "engine/core/Component.h"
#include "foundation/panels/UI.h"
#include "meta/worldmap/Lands.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace swarmline::meta {

/// The attack mode's word to the location scene, for the run of the app.
struct LocationFlags {
    static inline bool IsAttack = false;     ///< An attack has started.
    static inline bool IsAttackWin = false;  ///< It was won and the player goes back to the map.
};

/// The world map's opening payload.
struct DataSetOpening {
    TypeDataSetOpening _typeDataSetOpening = TypeDataSetOpening::SIMPLE_OPEN;
    TypeDataSetOpening Type() const { return _typeDataSetOpening; }
};

/// Opens the world map of the current scene in a mode.
void OpenWorldMap(TypeDataSetOpening mode);

class WorldMapManager : public engine::Component, public IPanel, public IDataConsumer {
public:
    static constexpr const char* kTypeName = "WorldMapManager";
    static constexpr float DELAY_TO_ATTACK = 1.8f;
    static constexpr int kAttackScene = 3;

    std::vector<int> sectors;               ///< Lands per sector, in map order.
    std::vector<engine::ui::Image*> lands;  ///< One tile per land, in map order.
    std::vector<engine::ui::Text*> landLabels;
    engine::ui::Image* _imgProgress = nullptr;  ///< The sector bar.
    engine::ui::Text* _textNameZone = nullptr;
    engine::ui::Text* _textPrize = nullptr;
    engine::ui::Button* _backButton = nullptr;
    engine::ui::Text* _title = nullptr;
    int _rewardDiamonds = 50;
    float _speedFilling = 0.8f;  ///< Fill per second.

    int Id() const override { return WORLD_MAP; }
    engine::Routine Show() override;
    engine::Routine Hide() override;
    void SetData(const IDataProvider& data) override;

    void OnClickBackButton();
    /// Seizes the next land; a sector completed by it pays its prize at once, so the prize is paid
    /// exactly once whatever happens to the panel afterwards.
    void OpenNextLand();
    SaveLandComponent& Lands() {
        Init();
        return *_save;
    }
    int Counter() const { return _n; }
    TypeDataSetOpening Mode() const { return _mode; }

private:
    void OnFrame() override;
    void Init();
    void Paint();
    engine::Routine AttackStart();
    engine::Routine Prize();

    std::unique_ptr<SaveLandComponent> _save;
    SectorPrize _prize;
    MapLayout _layout;
    TypeDataSetOpening _mode = TypeDataSetOpening::NONE;
    int _n = 0;
    float _fill = 0;
    float _pulse = 0;
    float _prizeShow = 0;  ///< Seconds left of the prize's pop.
    engine::RoutineHandle _attack;
};

}  // namespace swarmline::meta
