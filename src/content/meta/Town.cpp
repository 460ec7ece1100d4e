/*
 * Builds the town's levels and the map's sector sizes once, at the first call, and hands out const
 * references to them; each level wraps a single building.
 */
#include "content/meta/Town.h"

namespace content {

using swarmline::meta::Entity;
using swarmline::meta::EntityData;
using swarmline::meta::Location;
using swarmline::meta::LocationLevel;

namespace {

LocationLevel Level(int level, int cost, Entity building, bool tutorial = false) {
    LocationLevel l;
    l.Level = level;
    l.Cost = cost;
    l._entityData.push_back(EntityData{0, {std::move(building)}, tutorial});
    return l;
}

// Max comes before start, and a swap still compiles: the Cottage starts with 5 of 10, the Bakery
// with 20 of 20.
Entity B(const char* name, float seconds, int max, int start) { return Entity{seconds, max, start, name, "", ""}; }

}  // namespace

const Location& HarbourTown() {
    static const Location town = [] {
        Location l;
        l.Id = "HarbourTown";
        l.Levels = {
            Level(0, 0, B("Cottage", 30, 10, 5)),
            // The tutorial building: full as soon as it stands, so the first send fills the ship.
            Level(1, 40, B("Bakery", 20, 20, 20), true),
            Level(2, 60, B("Granary", 30, 25, 5)),
            Level(3, 80, B("Smithy", 30, 30, 5)),
            Level(4, 100, B("Tavern", 25, 30, 5)),
            Level(5, 130, B("Chapel", 40, 35, 5)),
            Level(6, 160, B("Lighthouse", 45, 40, 5)),
            Level(7, 200, B("Boathouse", 35, 40, 5)),
            Level(8, 240, B("Market", 30, 45, 5)),
            Level(9, 290, B("TownHall", 40, 50, 5)),
            Level(10, 350, B("ClockTower", 50, 60, 5)),
        };
        // The old cottage's fence goes when the market square is laid out.
        l.Levels[8]._entityData[0].Entities[0].EntityObjectHide.EntityObjectHide = "Cottage";
        // Index 8 is the Market only while the list starts at level 0 without gaps; inserting a
        // level before it would hand this rule to another building.
        l.Levels[8]._entityData[0].Entities[0].EntityObjectHide.EntityObjectHideName = "Fence";
        return l;
    }();
    return town;
}

const std::vector<int>& WorldMapSectors() {
    // Keep at least two entries: the map eases the coast between neighbouring rows. The sum, here
    // 20, becomes its count of lands.
    static const std::vector<int> sectors{4, 5, 5, 6};
    return sectors;
}

}  // namespace content
