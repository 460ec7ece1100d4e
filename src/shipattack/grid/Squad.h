#pragma once
// The attack's three lines of three number gates and the player's path through them. `Squad` generates
// the gate values before every try so that one path (the best path) brings the expected crowd into a
// designer window, fills the other gates with decoys never better than the best gate of their line, hides
// the best path by shuffling the columns (it moves at most one column per line) and applies each passed
// gate to the crowd. `PlaceGate` is one gate: value, label, looks and animation states. `ListenerPath`
// turns a drag through one gate per line into the leader's path; `DrawLine` draws the chosen chain.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/events/Payload.h"
#include "foundation/flow/LevelBases.h"
#include "foundation/types/DataGate.h"
#include "foundation/types/VibrationConfig.h"
#include "run/crowd/CrowdTypes.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Transform;
}  // namespace engine
namespace engine::render {
class Camera;
class Material;
class MeshRenderer;
}  // namespace engine::render
namespace engine::ui {
class Text;
}
namespace swarmline::sound {
class IAudioSource;
}

namespace swarmline::shipattack {

enum class TypeStateView : int { NONE = 0, AVAILABLE = 1, NOT_AVAILABLE = 2, ACTIVE = 3, MANUAL_DISABLE = 4 };

/// The view states of a grid gate.
class IChangeView {
public:
    virtual ~IChangeView() = default;
    virtual void SetStateAvailable() = 0;
    virtual void SerStateNotAvailable() = 0;
    virtual void SetStateEnable() = 0;  ///< The ACTIVE state.
    virtual void SetDisableForManual() = 0;
};

/// One gate of the grid.
class PlaceGate : public engine::Component, public ICanDataGateApplay, public ICanLabelText<int>, public IChangeView {
public:
    static constexpr const char* kTypeName = "PlaceGate";
    static constexpr const char* PLUS = "+";
    static constexpr const char* MINUS = "";
    static constexpr const char* MULTI = "x";
    static constexpr const char* INACTIV = "Inactive";
    static constexpr const char* ACTIVE = "Active";
    static constexpr const char* ENABLE = "Enable";

    int line = 0;          ///< 0..2, from the start.
    int numberInLine = 0;  ///< Column 0..2.
    int countAdd = 0;      ///< Humans the gate adds; negative for MINUS, 0 for MULTIPLY.
    int coeffMultiplay = 0;
    engine::GameObject* _board = nullptr;  ///< Shown only while ACTIVE.
    engine::render::MeshRenderer* _meshRendCenter = nullptr;
    engine::Color _colorDisable{0.55f, 0.55f, 0.6f, 1};
    engine::Color _colorEnable[2] = {{0.3f, 0.85f, 0.45f, 1}, {0.9f, 0.3f, 0.3f, 1}};  ///< [0] good, [1] bad.
    engine::Color _fontMaterialDisable{0.8f, 0.8f, 0.8f, 1};  ///< Label looks, as outline colours.
    engine::Color _fontMaterials[2] = {{0.1f, 0.45f, 0.2f, 1}, {0.55f, 0.1f, 0.1f, 1}};
    engine::ui::Text* _forntRenderer = nullptr;  ///< The label's text; a LabelText on it writes the number.
    engine::Animator* _anim = nullptr;

    void SetValue(TypeMathSymbol type, int32_t value) override;
    /// The label number.
    engine::Event<int>& OnChangeCountHumans() override { return _onChangeCountHumans; }
    engine::Event<ICanDataGateApplay&>& CallbackGetMultiplay() override { return _callbackGetMultiplay; }
    void SetBlock(bool block) override { _block = block; }
    bool Block() const { return _block; }
    engine::Transform* GetTransform() override;

    void SetStateAvailable() override;
    void SerStateNotAvailable() override;
    void SetStateEnable() override;
    void SetDisableForManual() override;
    void UpdateState();

    TypeStateView LastState() const { return _lastState; }
    TypeStateView AnimationState() const { return _animationState; }
    const std::string& LabelShown() const { return _label; }
    engine::Color ColorEnable() const { return _colorEnable[countAdd >= 0 ? 0 : 1]; }
    engine::Color MaterialFont() const { return _fontMaterials[countAdd >= 0 ? 0 : 1]; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnPassed(const Payload& p);
    void Look(bool board, engine::Color centre, engine::Color font, TypeStateView state);

    engine::Event<ICanDataGateApplay&> _callbackGetMultiplay;
    engine::Event<int> _onChangeCountHumans;
    bool _block = false;
    TypeStateView _animationState = TypeStateView::NONE;
    TypeStateView _lastState = TypeStateView::NONE;
    std::string _label;
};

class Squad : public BaseTile {
public:
    static constexpr const char* kTypeName = "Squad";
    static constexpr int COUNT_TRY = 5000;

    int _expectedIN = 20;
    engine::Vec2 _limitOUT{60, 160};                         ///< The best line ends strictly inside (x, y).
    std::vector<DataGate> _datas;                            ///< ADD, MULTIPLY and MINUS entries only.
    std::vector<engine::ui::Text*> _gridText;                ///< Optional: 3 x line + column.
    std::array<PlaceGate*, 3> _line0{}, _line1{}, _line2{};  ///< The gate objects of each line, by column.
    std::vector<engine::Collider*> _colliderTouchMouse;

    /// The designer's line of gates by its number, 0..2.
    std::array<PlaceGate*, 3>& Line(int line) { return line == 0 ? _line0 : line == 1 ? _line1 : _line2; }

    void Init(int startInputCountHumans);
    void RegenerateNewDataGate();
    /// The best path's gates, line 0 first.
    std::vector<PlaceGate*> GetBestPath() const;
    void RedrawPlacesChaint(const std::vector<PlaceGate*>* chain);
    void SetStatePlaceGate(TypeStateView typeState, PlaceGate& place);
    static int CalculateOutput(const DataGate& data, int inputHumans);
    static int CalculateCountAddInPlace(const DataGate& data, int inputHumans);
    static std::string GetSimbol(TypeMathSymbol sim);

    const std::map<int, int>& BestPathAfterMixer() const { return _bestPathAfterMixer; }
    const std::map<int, std::vector<DataGate>>& DicMatrix() const { return _dicMatrix; }
    const std::array<std::array<PlaceGate*, 3>, 3>& Places() const { return _places; }
    const std::vector<int>& OptimaleOutHumans() const { return _optimaleOutHumans; }
    const std::vector<std::string>& GridTexts() const { return _texts; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnNewTry(const Payload&);
    void OnPassed(const Payload& p);
    void GenerateMainLine();
    void GenerateLineX(int numLine);
    void MixerPosition();
    void CallbackMultiply(ICanDataGateApplay& gate);
    std::pair<int, int> FindIndexes(const ICanDataGateApplay& gate) const;

    std::vector<int> _optimaleOutHumans;
    std::vector<DataGate> _mainDataLine;
    std::map<int, std::vector<DataGate>> _dicMatrix;
    std::array<std::array<PlaceGate*, 3>, 3> _places{};
    std::vector<DataGate> _datasPositive;
    std::map<int, int> _bestPathAfterMixer;
    std::vector<std::string> _texts = std::vector<std::string>(9);
    sound::IAudioSource* _iAudioSource = nullptr;
    bool _initialised = false;
};

/// The arrows between the drawn chain's points; shown, moved and hidden, never created.
class DrawLine : public engine::Component {
public:
    static constexpr const char* kTypeName = "DrawLine";
    /// Each has child 0, the shaft (unit length along its z), and child 1, the head.
    std::vector<engine::GameObject*> _arrows;
    float _radiusPlace = 1.3f;  ///< Gap left free round each point.

    void ReDraw(const std::vector<engine::Vec3>& points);
    void CleareDraw();
    void DrawArrow(int idx, engine::Vec3 start, engine::Vec3 end);

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnPassed(const Payload& p);
    engine::Routine HideAllLater();
};

/// The player's input in the attack: a drag through one gate per line, from line 0.
class ListenerPath : public engine::Component {
public:
    static constexpr const char* kTypeName = "ListenerPath";
    static constexpr float kRayLength = 100;

    float delayTimeBeforeTutorial = 3;  ///< Idle seconds before the finger tutorial.
    DrawLine* _driweLine = nullptr;
    engine::Ref<engine::Transform> _pointStartDraw;
    Squad* _squad = nullptr;
    engine::render::Camera* _camera = nullptr;
    VibrationConfig _vibro;

    bool EnableHandler() const { return _enableHandler; }
    void EmitRun();
    std::vector<engine::Vec3> GetPointsPathFull() const;
    std::vector<engine::Vec3> GetPointsPathGatePlace() const;
    void ReDrawLine();
    void RunTutorial();
    void CleareTutorial();
    const std::vector<PlaceGate*>& Chain() const { return _catchPlaces; }
    bool TutorialRunning() const { return _corTutorial.Running(); }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStart() override;
    void OnFrame() override;
    void OnStartRun(const Payload&) { _enableHandler = false; }
    void OnTryBannerEnded(const Payload&);
    int LastLinePlaceInCath() const { return _catchPlaces.empty() ? -1 : _catchPlaces.back()->line; }
    void ClearChain();
    engine::Routine HandlerTouch();
    engine::Routine Tutorial();

    bool _enableHandler = false;
    std::vector<PlaceGate*> _catchPlaces;
    engine::RoutineHandle _corHandlerTouch;
    engine::RoutineHandle _corTutorial;
};

}  // namespace swarmline::shipattack
