#pragma once
// The world map panel of the location scene: the lands by sector, the sector's progress bar with its
// prize, and its three openings (to look, before an attack, after a won attack).
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Texture.h"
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

class WorldMapManager;

/// One sector of the drawn map: its band, its lands and the marker on the land to attack next. It plays
/// its changes as they come: the captured land pops into the player's colour, the marker drops onto the
/// next land, and a sector reached for the first time opens a second later.
class Map_Sector : public engine::Component {
public:
    static constexpr const char* kTypeName = "Map_Sector";
    engine::ui::Image* band = nullptr;
    engine::Color tint{1, 1, 1, 1};            ///< The band's colour once the sector is open.
    std::vector<engine::ui::Image*> states;    ///< The lands, in map order.
    std::vector<engine::ui::Image*> icons;     ///< One per land: a flag once conquered, a lock while closed.
    engine::Ref<engine::GameObject> lockIcon;  ///< Over the band while the sector lies ahead.
    engine::Ref<engine::GameObject> marker;    ///< Stands on the land to attack next.
    engine::ui::Sprite flag, lock;

    WorldMapManager* map = nullptr;
    int id = 0;
    int startN = 0;  ///< Number of the sector's first land.
    int n = 0;       ///< The land counter as this sector last saw it.
    int nLoc = -1;   ///< The counter relative to the sector.
    int nSaved = 0;  ///< The counter at initialisation.

    int Count() const { return static_cast<int>(states.size()); }
    bool IsOpen() const { return n >= startN; }
    /// Draws the sector for the counter `n`, without animation.
    void Initialize();
    /// Follows a new counter; fromWin plays the capture of the land just won.
    void Switch(bool fromWin);
    /// Where the marker stands, or -1.
    int MarkerLand() const { return _markerLand; }

private:
    void OnEnabled() override;
    void OnFrame() override;
    void Paint();
    engine::Routine MarkerRoutine();

    std::vector<float> _pop;  ///< Seconds left of each land's capture pop.
    float _open = 1;          ///< 0..1 while the band opens.
    bool _opening = false;
    float _drop = 1;  ///< 0..1 while the marker drops onto its land.
    float _time = 0;
    int _markerLand = -1;
    engine::RoutineHandle _routine;
};

class WorldMapManager : public engine::Component, public IPanel, public IDataConsumer {
public:
    static constexpr const char* kTypeName = "WorldMapManager";
    static constexpr float DELAY_TO_ATTACK = 1.8f;
    static constexpr float BLOCK_BACK_WON = 1.5f;  ///< Real seconds the way back stays shut after a win.
    static constexpr int kAttackScene = 3;

    std::vector<int> sectors;               ///< Lands per sector, in map order.
    std::vector<engine::ui::Image*> lands;  ///< One tile per land, in map order.
    std::vector<engine::ui::Text*> landLabels;
    engine::ui::Image* _imgProgress = nullptr;  ///< The sector bar.
    engine::ui::Text* _textNameZone = nullptr;
    engine::ui::Text* _textPrize = nullptr;
    engine::ui::Button* _backButton = nullptr;
    engine::ui::Text* _title = nullptr;
    std::vector<Map_Sector*> mapSectors;          ///< The drawn sectors, in map order.
    engine::Ref<engine::GameObject> _mapContent;  ///< What the attack's zoom scales.
    bool isSecond = false;                        ///< A marker has been placed on this map already.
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
    int Total() const { return _layout.Total(); }
    TypeDataSetOpening Mode() const { return _mode; }

private:
    void OnFrame() override;
    void Init();
    void Paint();
    engine::Routine AttackStart();
    engine::Routine Zoom();
    engine::Routine BlockBack();
    engine::Routine Prize();

    std::unique_ptr<SaveLandComponent> _save;
    SectorPrize _prize;
    MapLayout _layout;
    TypeDataSetOpening _mode = TypeDataSetOpening::NONE;
    int _n = 0;
    int _nOld = -1;  ///< The counter the sectors last drew.
    engine::Vec2 _contentStart{0};
    float _fill = 0;
    float _pulse = 0;
    float _prizeShow = 0;  ///< Seconds left of the prize's pop.
    engine::RoutineHandle _attack;
    engine::RoutineHandle _block;
};

}  // namespace swarmline::meta
