#pragma once
// The build step on one building of the location: the two build markers in the world (pay with
// diamonds, pay with a video), the build itself, the restore of a finished building, and the steps of
// the build tutorial on the tutorial building.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "foundation/types/VibrationConfig.h"
#include "meta/buildings/Builnding.h"

namespace swarmline::meta {

class BuildingController;

class BuildingComponent : public engine::Component {
public:
    static constexpr const char* kTypeName = "BuildingComponent";
    static constexpr float SCALE_BUILDING = 40.0f;  ///< Camera size when the camera frames a building.
    static constexpr Builnding::State _active = Builnding::State::Active;
    static constexpr Builnding::State _inactive = Builnding::State::Inactive;
    static constexpr Builnding::State _open = Builnding::State::Open;
    static constexpr Builnding::State _ready = Builnding::State::Ready;
    static constexpr int kLayerBuilding = 18;
    static constexpr int kLayerTutorial = 19;

    int _id = 0;                                              ///< Kept for the designers; nothing reads it.
    std::optional<VibrationConfig> _vibrationConfigComplete;  ///< When a build starts.
    engine::Ref<engine::GameObject> _placeButtonClick;        ///< Build with diamonds; its first text shows the price.
    engine::Ref<engine::GameObject> _placeAdsButtonClick;     ///< Build through a video; its interface shows the price.
    bool _isTutorial = false;
    Builnding* _builnding = nullptr;
    BuildingController* _buildingController = nullptr;

    /// Offered for the next build; isBuild says whether the diamonds cover the price.
    void Active(bool isBuild, float levelCost, bool isCamMove);
    /// Raised now by a build.
    void Build(int maxPedestian, int startPedestrina, float secondsGenerate);
    /// Restored as already built at scene start.
    void Completed(int maxPedestian, int startPedestrina, float secondsGenerate);
    /// Takes away, in every active building whose name contains entityObject, the descendants named
    /// nameHide, or the whole building when nameHide is empty.
    void HideObject(const std::string& entityObject, const std::string& nameHide);
    /// The open-area sound, when the building lies within the main camera's view.
    void TryPlaySounOpenArea();
    void Hide();

    float LevelCost() const { return _levelCost; }
    Builnding::State State() const { return _builnding ? _builnding->state : _inactive; }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void Hammer_OnChanged(int value);
    void Watch(bool on);
    void FinishPlainly();
    void FinishWithTutorialCheck();
    void OnDisableTutorialBuild();
    void FrameCamera();
    void Tutorial(bool on);

    float _levelCost = 0;
    bool _watching = false;
};

}  // namespace swarmline::meta
