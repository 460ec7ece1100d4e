#pragma once
// A number floating in the scene: a crowd's count above the crowd, a gate side's operation and value, the
// boss's hit points. LabelText shows a prefix and the number and follows the source's change callback;
// TextMover keeps a crowd's label above the crowd.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

namespace swarmline {

class Crowd;
class Payload;

class LabelText : public engine::Component {
public:
    static constexpr const char* kTypeName = "LabelText";
    engine::ui::Text* _text = nullptr;  ///< Its template text is the prefix.

    void UpdateText(int value);
    void HardUpdate(const std::string& startText, int value);
    const std::string& StartText() const { return _startText; }

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStartBossFight(const Payload&);

    std::string _startText;
    std::string _shown;  ///< Reused so that a count change does not allocate once it has grown.
};

class TextMover : public engine::Component {
public:
    static constexpr const char* kTypeName = "TextMover";
    engine::Transform* _targetMove = nullptr;                                  ///< The label.
    engine::Curve _curveAltitude = engine::Curve::Linear(0, 1.5f, 200, 3.5f);  ///< Figure count → height.

    void UpdatePosition();

private:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override { UpdatePosition(); }
    void OnEnemyDestroyed(const Payload&) { UpdatePosition(); }

    engine::Ref<Crowd> _crowd;
    int _lastCount = 0;
    engine::Vec3 _startOffset{0};
};

}  // namespace swarmline
