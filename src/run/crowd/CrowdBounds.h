#pragma once
// Small watchers of where a crowd's figures are: the outermost figures for the steering, side walls that
// flag a press, a volume that grows the figures' spheres, and a marker that plays when a crowd is wiped out.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Template;
class Collider;
class Animator;
}  // namespace engine

namespace swarmline {

class Crowd;
class Human;

/// Beside the player's crowd: tracks its leftmost and rightmost figures, a batch of figures per pass.
class BoundsControllerChecker : public engine::Component {
public:
    static constexpr const char* kTypeName = "BoundsControllerChecker";
    /// Process-wide: one player crowd owns them at a time. Not cleared when the crowd empties.
    static engine::Ref<Human> left, right;
    int _countBatchCheck = 40;  ///< Figures added to the scan range per pass.

private:
    void OnCreated() override;
    /// Scans again every other frame while no scan routine runs: the crowd moves and reshapes as it is
    /// steered, and extremes found only at count changes went stale, so that the steering pushed the crowd's
    /// real edge into the wall. It scans in place, keeping the routine's pace (a scan, then a frame's rest)
    /// without a routine to allocate every other frame of play.
    void OnFrame() override;
    void OnDisabled() override { _resting = false; }
    void OnCountChanged(int count);
    /// A scan, then a frame's rest.
    engine::Routine Scan();
    /// Finds the leftmost and rightmost figures; false for an empty crowd.
    bool ScanEdges();

    engine::Ref<Crowd> _crowd;
    engine::RoutineHandle _corUpdater;
    bool _resting = false;  ///< The frame after a scan in place, which rests as the routine's would.
};

/// On a side wall: a flag that is set while player figures press against it.
class ControllerBounds : public engine::Component {
public:
    static constexpr const char* kTypeName = "ControllerBounds";
    static bool LeftBlock, RightBlock;
    bool _isLeftBounds = true;

    static void BlockLeft() { LeftBlock = true; }
    static void UnBlockLeft() { LeftBlock = false; }
    static void BlockRight() { RightBlock = true; }
    static void UnBlockRight() { RightBlock = false; }

private:
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionStay(const engine::Collision& c) override;
    void OnCollisionExit(const engine::Collision& c) override;
};

/// A trigger volume that grows the sphere of every player figure entering it, once per collider.
class CrowCollider : public engine::Component {
public:
    static constexpr const char* kTypeName = "CrowCollider";
    float _speed = 1;       ///< Radius growth per second.
    float _finishSize = 1;  ///< Final radius.

private:
    void OnTriggerEnter(engine::Collider& other) override;
    engine::Routine Grow(engine::Ref<engine::Collider> sphere);

    std::vector<uint64_t> _touched;  ///< Collider ids, sorted.
};

/// Beside a crowd: places a marker beside it and plays its animation when the crowd is wiped out.
class CreatorRedCircle : public engine::Component {
public:
    static constexpr const char* kTypeName = "CreatorRedCircle";
    engine::Vec3 _offsetInstantiate{0};
    const engine::Template* _pref = nullptr;

    void DeadCallBack(Crowd& crowd);

private:
    void OnStart() override;

    engine::Ref<Crowd> _host;
    engine::Ref<engine::Animator> _redCircleAnimator;
};

}  // namespace swarmline
