#pragma once
// A group of figures that run, fight and die together. The player's crowd and every enemy crowd are this
// component; their templates differ in the designer fields and the companions beside it (the steering
// Controller and PlayerAllDestroy on the player's, EnemyAllDestroy on an enemy's). The crowd keeps the
// live list of its humans, reports the count, adds through its HumanCreator, removes the dead and offers
// group operations to the obstacles, fights, gates and finales.
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "foundation/types/ICrowd.h"
#include "run/crowd/CrowdTypes.h"

namespace engine {
class Template;
class AudioSource;
}  // namespace engine

namespace swarmline {
namespace sound {
class CrowdSoundRun;
class CrowdSoundFight;
}  // namespace sound

class Payload;
class CrowdBows;
class HumanCreator;
class Human;

enum class TypeFormationOnCreate { HEXAGON = 0, LINE = 1, PYRAMID = 2, TOWER = 3 };

class Crowd : public engine::Component, public ICrowd, public ICanLabelText<int> {
public:
    static constexpr const char* kTypeName = "Crowd";
    static constexpr float OFFSET_UP_HUMAN = 0.9f;

    /// Run once, when the crowd first becomes empty with a destroy handler beside it.
    engine::Event<Crowd&> DeadCallBack;

    // Designer fields.
    float _difficulty = 1;        ///< A chunk divides the count it generates for this crowd by it.
    int _targetCountOnStart = 1;  ///< Count of a crowd outside a chunk when it starts, own figures included.
    TypeFormationOnCreate _formationOnStart = TypeFormationOnCreate::HEXAGON;
    HumanCreator* _creator = nullptr;  ///< Absent: every add does nothing.
    bool _fetchGateAction = false;
    int _minCountGenerateFromChunk = 1;
    /// Upper bound of the count a chunk generates: the most figures whose formation still stands on the
    /// track (the formation is not squeezed, so a bigger crowd would spawn beside the track).
    int _maxCountGenerateFromChunk = std::numeric_limits<int>::max();
    const engine::Template* _blickPlayerFX = nullptr;
    engine::AudioSource* _audioSource = nullptr;
    sound::CrowdSoundRun* _soundRun = nullptr;      ///< The footstep loop; optional.
    sound::CrowdSoundFight* _soundFight = nullptr;  ///< Drives itself from the fight events; optional.
    engine::Ref<Human> _lead;                       ///< The human the count label follows; optional.
    CrowdBows* _bowsSystem = nullptr;               ///< The crowd's bows; optional.

    // ICrowd.
    engine::GameObject& RootObject() override { return gameObject(); }
    engine::Transform& GetTransform() override { return transform(); }
    const std::vector<Human*>& Humans() const override { return _humans; }
    bool FetchGateAction() const override { return _fetchGateAction; }
    int CountHuman() const override { return static_cast<int>(_humans.size()); }
    void AddHumanBatch(int count) override;
    void AddHuman(int count) override;
    void KillHuman(int count) override;
    void CreateBlinkFX() override;
    void PushFromNormalize(engine::Vec3 fromPoint, float sizeForce) override;
    void PullFormationLongPiramid(std::function<void()> callback, std::function<void(int)> callbackCountRows) override;
    void UnFormationLongPiramid(std::function<void()> callback) override;
    Human* GetUpperHuman() override;
    void Idle() override;
    void UnparentFromCrow(Human& hum) override;
    std::function<void()>& EndAddHumansCallback() override { return _endAddHumansCallback; }
    // ICanLabelText<int>.
    engine::Event<int>& OnChangeCountHumans() override { return _onChangeCountHumans; }

    Human* Lead() const;
    /// Where a figure at `from` that runs with the crowd is pulled: the nearest point of the crowd's spine,
    /// a stretch of the track's axis through the crowd's centre. A small crowd's spine is its centre; a
    /// crowd too big to stand round between the steering bounds lengthens along the road instead, so that
    /// its press does not squeeze its edge figures into the track's walls.
    engine::Vec3 RunTarget(engine::Vec3 from) const;
    /// Half the spine's length, in units, for `count` figures of `figureRadius` that may stand `halfWidth`
    /// to either side of it: none while they fit in a disc that wide.
    static float SpineHalfLength(int count, float figureRadius, float halfWidth);
    /// The radius of the disc the crowd's figures fill when packed; 0 without figures.
    float BodyRadius() const;
    TypeFormationOnCreate FormationOnStart() const { return _formationOnStart; }
    engine::AudioSource* AudioSource() const { return _audioSource; }
    int MinCountGenerateFromChunk() const { return _minCountGenerateFromChunk; }
    int MaxCountGenerateFromChunk() const { return _maxCountGenerateFromChunk; }
    float CoeffDifficulty() const { return _difficulty; }
    bool DidAllDestroy() const { return _didAllDestroy; }

    void AddHumanFormation(int count);
    void AddHumanOnStart(int count);
    void MakeFormationPyramid();
    void MakeFormationVerticalLine();
    void MakeFormationLongPyramid();
    void Run();
    void Dance();
    void SoundRunPlay();
    void SoundRunStop();
    /// Calls InitArcherAttak on every figure under the crowd (plain figures ignore it).
    void InitArcherAttak(Crowd& crowdAttak);
    /// Calls InitTowerAttak on every tower figure under the crowd.
    void InitTowerAttak(Crowd& crowdAttak);
    /// Pulls the humans together: countRound pushes of coeffSize, the first at once, then one per step.
    void Shrink(int countRound, float coeffSize);
    void BreakTargetMove();
    /// Pushes each figure away from `fromPoint` by its distance from it, up to a reach of ten units.
    void PushFrom(engine::Vec3 fromPoint, float sizeForce);
    bool HasJumpHumans() const;
    void DropAway(Human& hum, engine::Vec3 force);
    Human* GetForwardHuman() const;
    /// The first amount humans by descending world z (list order on ties), into out (cleared first).
    void GetForwardHuman(int amount, std::vector<Human*>& out) const;
    static Human* GetForwardHuman(const std::vector<Human*>& list);
    Human* GetCenteringHuman(const std::vector<Human*>& list) const;
    void OnFirstContactWithEnemy();
    void AllEnemyInCrowdDestroy();
    void CenteringPositionRelativeHumans();
    void AttachNeutralCrowd(Crowd& other);

    /// The end of every batch add and of KillHuman: every human is pulled to the crowd again, the count
    /// goes out as "PLAYER_END_ADD", then EndAddHumansCallback runs.
    void EndAddHumans();
    /// Drops a figure whose object is going away without a death, silently.
    void Forget(Human& hum) { Remove(hum); }

private:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    void OnHumanReadySelfDestroy(const Payload& p);
    void OnFirstContactEvent(const Payload& p);
    void OnPlayerAllDestroyed(const Payload& p);
    void OnWin(const Payload& p);
    void ReportCount();
    void CheckEmpty();
    bool Remove(Human& hum);
    engine::Routine ShrinkRoutine(int countRound, float coeffSize);
    engine::Routine SweptWhileThrown(std::vector<engine::Ref<Human>> thrown);

    std::vector<Human*> _humans;
    bool _didAllDestroy = false;
    engine::Event<int> _onChangeCountHumans;
    std::function<void()> _endAddHumansCallback;
    engine::RoutineHandle _corShrink;
    engine::RoutineHandle _corSwept;
    std::vector<Human*> _scratch;
    /// The half-width the crowd may take either side of its spine where it stands now; 0 without bounds.
    float SpineHalfWidth() const;
    float FigureRadius() const;
};

/// On one human of a crowd: keeps it at the crowd's front, on the crowd's centre line.
class Leader : public engine::Component {
public:
    static constexpr const char* kTypeName = "Leader";
    static constexpr float _radiusOverlap = 1.0f;
    static constexpr float _offsetZ = 0.0f;

private:
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const engine::Collision& c) override;

    std::vector<engine::Collider*> _humansOverlap;  ///< The last overlap's result; kept, so it allocates once.
    engine::Ref<Crowd> _crowd;
    engine::Ref<Human> _human;
    std::vector<uint64_t> _hashTouched;  ///< Ids of objects already touched, sorted.
};

}  // namespace swarmline
