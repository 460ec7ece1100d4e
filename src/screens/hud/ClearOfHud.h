#pragma once
// A label in the world (a crowd's count) that must not be read as part of the top bar.
#include "engine/core/Component.h"

namespace engine::ui {
class CanvasGroup;
}

namespace swarmline {

/// Fades its label out while the label stands where the level's title and progress bar are drawn: a
/// crowd far down the track shows its count only once it has come out from under them.
class ClearOfHud : public engine::Component {
public:
    static constexpr const char* kTypeName = "ClearOfHud";
    engine::ui::CanvasGroup* _group = nullptr;
    float _hiddenAbove = 1600;  ///< Virtual screen y (of 1920, from the bottom) above which the label is gone.
    float _fadeHeight = 140;    ///< Virtual units below that line over which it fades in.

private:
    void OnLateFrame() override;
};

}  // namespace swarmline
