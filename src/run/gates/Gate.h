#pragma once
// A gate row and its sides. Each side shows its operation and value; the first side a crowd that takes
// gate actions runs into changes the crowd's count, pops the operation above the crowd and blocks every
// side of its row. The short chunk's trigger tile moves the level's plan on even when the gate was missed.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "foundation/flow/LevelBases.h"
#include "foundation/types/DataGate.h"
#include "foundation/types/VibrationConfig.h"
#include "run/crowd/CrowdTypes.h"

namespace engine {
class Collider;
class Template;
namespace render {
class MeshRenderer;
}
namespace ui {
class Text;
}
}  // namespace engine

namespace swarmline {

class ICrowd;

class GateSide : public engine::Component, public ICanDataGateApplay, public ICanLabelText<int> {
public:
    static constexpr const char* kTypeName = "GateSide";
    static constexpr const char* PLUS = "+";
    static constexpr const char* MINUS = "-";
    static constexpr const char* MULTI = "x";
    static constexpr const char* DIVI = "\xC3\xB7";

    int countAdd = 0;        ///< The value of an ADD or MINUS side.
    int coeffMultiplay = 0;  ///< The value of a MULTIPLY or DIVISION side.
    engine::Ref<engine::Collider> _coll;
    const engine::Template* _prefTextPopup = nullptr;  ///< Shown above the crowd; its text gets the operation.
    std::vector<engine::Ref<engine::GameObject>> _objectForDisableAfterTrigger;
    engine::Curve _curve = engine::Curve::Linear(0, 2.5f, 200, 5);  ///< Popup height by the crowd's count.
    engine::Ref<engine::render::MeshRenderer> _render;
    std::shared_ptr<engine::render::Material> _materialBad;
    engine::Ref<engine::ui::Text> _fontRenderer;
    std::optional<engine::Color> _fontMaterialBad;  ///< The label's colour for a bad operation.
    TypeMathSymbol typeSimbol = TypeMathSymbol::ADD;

    bool Block() const { return _block; }
    void SetBlock(bool block) override { _block = block; }
    void SetValue(TypeMathSymbol type, int value) override;
    engine::Event<ICanDataGateApplay&>& CallbackGetMultiplay() override { return _callbackGetMultiplay; }
    engine::Event<int>& OnChangeCountHumans() override { return _onChangeLabelText; }
    int GetResultCount(int inputCount) const;
    /// The side used by a crowd (the contact rule's last steps): returns whether it acted.
    bool UseBy(ICrowd& crowd);
    /// The prefix and number the label shows.
    const std::string& LabelShown() const { return _labelShown; }

private:
    void OnTriggerEnter(engine::Collider& other) override { Touch(other); }
    void OnTriggerExit(engine::Collider& other) override { Touch(other); }
    void Touch(engine::Collider& other);

    bool _block = false;
    std::string _labelShown;
    engine::Event<int> _onChangeLabelText;
    engine::Event<ICanDataGateApplay&> _callbackGetMultiplay;
};

class Gate : public BaseTile {
public:
    static constexpr const char* kTypeName = "Gate";

    engine::Event<int> Initialized;  ///< Raised by Init with the assumed player count, before the sides are set.
    std::optional<VibrationConfig> _vibroEvent;

    int CountGateSide() const { return static_cast<int>(_gatesSide.size()); }
    void Init(std::shared_ptr<const DataGate> dataGate, int assumeCountPlayer);
    const DataGate* Data() const { return _dataGate.get(); }
    const std::vector<ICanDataGateApplay*>& Sides() const { return _gatesSide; }

private:
    void OnCreated() override { CollectSides(); }
    void OnStart() override;
    void CollectSides();
    void OnSideUsed(ICanDataGateApplay& side);

    std::vector<ICanDataGateApplay*> _gatesSide;
    std::shared_ptr<const DataGate> _dataGate;
};

/// The short chunk's trigger: the first player contact raises "SELECT_NEXT_DATAGATE" once.
class TriggerSelectNextDataGate : public BaseTile {
public:
    static constexpr const char* kTypeName = "TriggerSelectNextDataGate";
    engine::Ref<engine::Collider> _coll;

private:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace swarmline
