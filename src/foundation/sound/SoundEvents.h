/*
 * Expands one macro list twice, into the enum and into a table of names, so each value doubles as
 * the index of its own name. Static asserts stop the build when the list and the table drift apart
 * or a pinned value moves. The lookup relies on that match and adds only a range check.
 */
#pragma once
// The closed list of the game's sound events. The values are the designers' table keys; their order is
// also the order of the testers' sound menu.
#include <array>
#include <string_view>

namespace swarmline::sound {

// clang-format off
#define SWARMLINE_SOUND_EVENTS(X) \
    X(FIGHT_LONG) X(DEAD_PLAYER_LAST) X(DEAD_PLAYER) X(FALL_IN_PIT) \
    X(CONSTRUCT_PYRAMID) X(STAIR_RUN_UP) X(STAIR_RUN_UP_LAST) X(STAIR_SALUTE) \
    X(DEFEATE_BOSS) X(BOSS_HIT) X(FIGHT_BOSS) X(DEATH_BOSS) \
    X(GROW_PLAYER_BOSS) X(OBSTACLE_HAMMER_HIT) X(OBSTACLE_KNIFE_HIT) X(OBSTACLE_OPEN_GATE) \
    X(OBSTACLE_SWATTER) X(OBSTACLE_SPIKE) X(OBSTACLE_BUTTON_ACTIVATE) X(JUMP) \
    X(MUSIC) X(SOUND_REWARD) X(BUTTON_CLICK) X(SKIN_FILL) \
    X(SKIN_GET) X(BOSS_BONUS_GATE_SHOW) X(BOSS_BONUS_GATE_WAIT) X(BOSS_BONUS_GATE_GET) \
    X(UPGRADE) X(SHOP_ITEM_SELECT) X(SHOP_ITEM_OPEN) X(RUN) \
    X(PRIZE_OPEN_PANEL) X(PRIZE_ROTATE_BOX) X(META_BUILD_BUILDING) X(META_BUILD_OPEN_AREA) \
    X(META_BUILD_COLLECT_HUMANS) X(META_BUILD_HUMAN_IN_SHIP) X(META_BUILD_SHIP_BELL) X(OPEN_POPUP) \
    X(META_ATTACK_START_RUN) X(META_ATTACK_SELECT_PLACE) X(META_ATTACK_HUMAN_KILL) X(GATES_GROW) \
    X(FIGHT_CASTLE) X(PRIZE_OPEN_BOX) X(BRIDGE_UP) X(META_BUILD_HUMANS_RUN) \
    X(META_ATTACK_SELECT_PLACE_01) X(META_ATTACK_SELECT_PLACE_02) X(META_ATTACK_SELECT_PLACE_03) X(META_ATTACK_GROW) \
    X(META_AMBIENT_1) X(META_AMBIENT_2) X(WIN_SOUND) X(LOSE_SOUND) \
    X(END_LEVEL) X(META_ATTACK_BUTTON) X(CONSTRUCT_PYRAMID_PITCH) X(SHOP_ITEM_SELECT_VOICED) \
    X(WIN_SOUND_BOSS) X(ROTATE_SKIN_COLOR_TIK) X(OBSTACLE_SWATTER_ONE_PIVOTE) X(FIGHT_LONG_FAST) \
    X(SHOT) X(GATES_GROW_LONG) X(DEAD_HUMAN) X(BOOST_CROWD) \
    X(BOOST_CARD_APPLY)
// clang-format on

enum class SoundEvents {
#define SWARMLINE_SOUND_ENUM(name) name,
    SWARMLINE_SOUND_EVENTS(SWARMLINE_SOUND_ENUM)
#undef SWARMLINE_SOUND_ENUM
};

// The size is written by hand: a name too many fails to compile, and a name too few leaves an
// empty last entry, which the assert on the last event catches.
inline constexpr std::array<std::string_view, 69> kSoundEventNames = {
#define SWARMLINE_SOUND_NAME(name) #name,
    SWARMLINE_SOUND_EVENTS(SWARMLINE_SOUND_NAME)
#undef SWARMLINE_SOUND_NAME
};
inline constexpr int kSoundEventCount = static_cast<int>(kSoundEventNames.size());
static_assert(static_cast<int>(SoundEvents::BOOST_CARD_APPLY) == kSoundEventCount - 1);
// A name inserted ahead of MUSIC would make it 21 and stop the build here, so new events go at the
// end.
static_assert(static_cast<int>(SoundEvents::MUSIC) == 20 && static_cast<int>(SoundEvents::RUN) == 31 &&
              static_cast<int>(SoundEvents::META_ATTACK_SELECT_PLACE_01) == 48 &&
              static_cast<int>(SoundEvents::WIN_SOUND) == 54 && static_cast<int>(SoundEvents::SHOT) == 64);

/// The event's name; empty for a value outside the list.
constexpr std::string_view SoundEventName(SoundEvents e) {
    // Checked as a signed int before the cast to size_t, so -1 is rejected instead of wrapping to
    // a huge index; 68 is the last value with a name.
    const int i = static_cast<int>(e);
    return i >= 0 && i < kSoundEventCount ? kSoundEventNames[static_cast<size_t>(i)] : std::string_view{};
}

}  // namespace swarmline::sound
