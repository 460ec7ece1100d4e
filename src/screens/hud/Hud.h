#pragma once
// The small components of the gameplay HUD and of the screens around a level: the level number in two
// forms, the level progress bar, the coins earned in the running level and a button that opens a panel.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/events/Payload.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

namespace swarmline {

class SlicedFilledImage;

/// The number of the level being played: completed levels + 1.
int LevelNumberShown();

/// The progress fill: 1 - remaining / total; a total of 0 shows 0.
float ProgressFill(float finishZ, float crowdZ, float lenghtFromStartToFinish);

/// "LEVEL" translated, with the number in its {0}.
class LevelNumber : public engine::Component {
public:
    static constexpr const char* kTypeName = "LevelNumber";
    engine::Ref<engine::ui::Text> _text;

    void UpdateText();
    void EnableText();
    void DisableText();

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLevelDidLoad(const Payload&) { UpdateText(); }
};

/// The bare level number.
class LevelNumberSimple : public engine::Component {
public:
    static constexpr const char* kTypeName = "LevelNumberSimple";
    engine::Ref<engine::ui::Text> _text;

    void UpdateText();

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLevelDidLoad(const Payload&) { UpdateText(); }
};

/// The fill from the start (0) to the finish (1) of the crowd's run.
class LevelProgressBar : public engine::Component {
public:
    static constexpr const char* kTypeName = "LevelProgressBar";
    engine::Ref<SlicedFilledImage> _imgProgress;  ///< A rounded bar that stays rounded at any fill.

    void StartInit();
    float LenghtFromStartToFinish() const { return _lenghtFromStartToFinish; }

private:
    void OnEnabled() override { StartInit(); }
    void OnFrame() override;

    float _lenghtFromStartToFinish = 0;
};

/// The coins earned in the running level, read when enabled.
class MoneyEarned : public engine::Component {
public:
    static constexpr const char* kTypeName = "MoneyEarned";
    engine::Ref<engine::ui::Text> _textCoins;

    void UpdateTextCoins();

private:
    void OnEnabled() override { UpdateTextCoins(); }
};

/// Opens a panel by id with no payload; bound to a button's click.
class OpenPanelById : public engine::Component {
public:
    static constexpr const char* kTypeName = "OpenPanelById";
    int _id = 0;  ///< A TypePanelID.

    void OnClick();
};

}  // namespace swarmline
