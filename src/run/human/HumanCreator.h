#pragma once
// Spawns a crowd's figures and arranges them: scattered around a spawn point, in a hexagonal spiral or a
// line when a crowd is made, in batches spread over time when a gate adds many, and into a pyramid of rows
// at the stairs, pulled into place row by row and later let down again. It appends to the crowd's own
// live list and reports the count through the crowd's callback.
#include <functional>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Template;
}

namespace swarmline {

class Human;
enum class TypeFormationOnCreate;

class HumanCreator : public engine::Component {
public:
    static constexpr const char* kTypeName = "HumanCreator";
    static constexpr float SPEED_FILL_PYRAMID = 18;    ///< Fraction of a row per second.
    static constexpr float DELAY_SPAWN_BATCH = 0.02f;  ///< Scaled seconds between batches.
    static constexpr float RANDOM_RANGE = 0.5f;        ///< Half-width of the scatter.

    const engine::Template* _prefHuman = nullptr;
    bool _setTargetMoveOnStart = true;
    engine::Transform* _pointInstantiateHumans = nullptr;  ///< Null: the creator itself.
    int _countBatchInstantiate = 10;

    int LastAdd() const { return _lastAdd; }
    bool BatchRunning() const { return _corBatchAdd.Running(); }

    /// Adopts the crowd's list and count callback.
    void Init(std::vector<Human*>* humans, engine::Event<int>* onChangeHumanCount);
    Human* AddHuman();
    void AddHumans(int count);
    void AddHumansOnStart(int count);
    void AddHumanBatch(int count, std::function<void()> callBackAfterAdd);
    void AddHumansFormation(int count, TypeFormationOnCreate formation);
    void EndAddHumans();

    void PullFormationLongPiramid(std::vector<Human*> humans, float offsetRight, float offsetUp, int countInRowStart,
                                  int countRow, std::function<void()> callback,
                                  std::function<void(int)> callbackCountRows);
    void UnFormationLongPiramid(std::vector<Human*> humans, std::function<void()> callback);
    void MakeFormationPyramid(const std::vector<Human*>& humans, float offsetRight, float offsetUp);
    void MakeFormationLongPyramid(const std::vector<Human*>& humans, float offsetRight, float offsetUp,
                                  int countInRowStart, int countRow);
    engine::Vec3 MakeFormationVerticalLine(const std::vector<Human*>& humans, float offsetUp, float offsetRight,
                                           int countInRow);

    /// Row sizes of the animated pyramid, top first, remainder row included.
    static std::vector<int> PyramidRows(int count, int countInRowStart, int countRow);
    /// The hexagon steps H[i] = 0.5 (cos 60i°, 0, sin 60i°).
    static engine::Vec3 HexStep(int i);
    /// The most figures a hexagon formation adds (its centre figure not counted) while every figure stays
    /// within halfWidth of the centre across: its complete rings k = 1 .. halfWidth / 0.5, 3k(k + 1).
    static int HexagonCountWithin(float halfWidth);

private:
    Human* Spawn(engine::Vec3 worldPosition, bool faceForward);
    void SetUp(Human& h);
    void AddHexagon(int count);
    void AddLine(int count);
    engine::Routine BatchRoutine(int count);
    struct PyramidRow {
        std::vector<engine::Ref<Human>> humans;
        std::vector<engine::Ref<engine::Transform>> points;
    };
    engine::Routine PullRoutine(std::vector<PyramidRow> rows, engine::Ref<engine::Transform> lift,
                                engine::Ref<engine::Transform> crowd, float offsetUp, std::function<void()> callback);
    engine::Routine UnFormRoutine(std::vector<engine::Ref<Human>> humans, std::function<void()> callback);

    int _lastAdd = 0;
    engine::RoutineHandle _corBatchAdd;
    std::vector<Human*> _ownHumans;
    std::vector<Human*>* _humans = &_ownHumans;
    engine::Event<int>* _onChangeHumanCount = nullptr;
    std::function<void()> _callbackAfterAdd;
};

}  // namespace swarmline
