#pragma once
// The records the meta game keeps in object files, with their class and library names as stored. Each
// maps itself to and from an object graph; a graph of another class, or with a member missing or of
// another type, gives none.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/objectfiles/ObjectGraph.h"

namespace swarmline {

inline constexpr const char* kSaveLibrary = "Swarmline, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

/// A date and time as stored: 100 ns ticks since 0001-01-01 in the low 62 bits, the kind (0 unspecified,
/// 1 UTC, 2 local) in the top two.
struct StoredDateTime {
    int64_t raw = 0;
    int64_t Ticks() const { return raw & 0x3fffffffffffffffLL; }
    int Kind() const { return static_cast<int>(static_cast<uint64_t>(raw) >> 62); }
    static StoredDateTime Local(int64_t ticks) {
        return {static_cast<int64_t>((uint64_t{2} << 62) | (static_cast<uint64_t>(ticks) & 0x3fffffffffffffffULL))};
    }
    bool operator==(const StoredDateTime&) const = default;
};

struct BuildingSaveData {
    static constexpr const char* kClassName = "Swarmline.BuildingSaveData";
    int CurrentPedestrian = 0;
    StoredDateTime DateTimeCurrent;

    nrbf::Graph ToGraph() const;
    static std::optional<BuildingSaveData> FromGraph(const nrbf::Graph& graph);
    bool operator==(const BuildingSaveData&) const = default;
};

struct EntitySaveData {
    static constexpr const char* kClassName = "Swarmline.EntitySaveData";
    int Level = 0;
    int EntityId = 0;
    int Cost = 0;
    bool operator==(const EntitySaveData&) const = default;
};

struct LocationSaveData {
    static constexpr const char* kClassName = "Swarmline.LocationSaveData";
    std::string Id;
    std::vector<EntitySaveData> Data;
    int cost = 0;

    nrbf::Graph ToGraph() const;
    static std::optional<LocationSaveData> FromGraph(const nrbf::Graph& graph);
    bool operator==(const LocationSaveData&) const = default;
};

struct LandsSaveData {
    static constexpr const char* kClassName = "Swarmline.WorldMap.LandsSaveData";
    static constexpr const char* kStateClassName = "Swarmline.WorldMap.TypeStateLand";
    std::vector<int> states;  ///< Values of the land-state enumeration, one per land.

    nrbf::Graph ToGraph() const;
    static std::optional<LandsSaveData> FromGraph(const nrbf::Graph& graph);
    bool operator==(const LandsSaveData&) const = default;
};

}  // namespace swarmline
