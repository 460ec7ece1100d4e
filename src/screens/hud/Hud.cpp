/*
 * Keeps the small readouts of a level up to date and lets a button open a panel. The level number
 * is written when its label is enabled, again on LEVEL_DID_LOAD and, in the translated form, on a
 * language change. The progress bar works in two steps: StartInit measures the run, then OnFrame
 * divides what remains by that length. References that come back null are skipped, so a screen may
 * lack a part.
 */
#include "screens/hud/Hud.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "screens/layout/LayoutHelpers.h"

namespace swarmline {

int LevelNumberShown() { return Saves::LevelCompleteSum().Value() + 1; }

float ProgressFill(float finishZ, float crowdZ, float lenghtFromStartToFinish) {
    // A bar measured with no distance to run would divide by zero: it shows no progress.
    if (lenghtFromStartToFinish == 0) return 0;
    // Finish at 100, crowd at 25 and a length of 100 give 1 - 75 / 100 = 0.25. The result is not
    // limited here; OnFrame does that.
    return 1 - (finishZ - crowdZ) / lenghtFromStartToFinish;
}

void LevelNumber::OnEnabled() {
    engine::Localization::LanguageChanged().Add(this, &LevelNumber::UpdateText);
    EnableText();
    UpdateText();
    EventManager::StartListening("LEVEL_DID_LOAD", this, &LevelNumber::OnLevelDidLoad);
}

void LevelNumber::OnDisabled() {
    engine::Localization::LanguageChanged().Remove(this, &LevelNumber::UpdateText);
    EventManager::StopListening("LEVEL_DID_LOAD", this, &LevelNumber::OnLevelDidLoad);
}

void LevelNumber::UpdateText() {
    engine::ui::Text* text = _text.Get();
    if (!text) return;
    const std::string format = engine::Localization::Translate("LEVEL");
    try {
        // The pattern is known only at run time, so fmt checks it here and throws on a mismatch.
        text->text = fmt::format(fmt::runtime(format), LevelNumberShown());
    } catch (const fmt::format_error&) {
        // A translation with a broken placeholder shows as written rather than failing the screen.
        text->text = format;
    }
}

void LevelNumber::EnableText() {
    if (engine::ui::Text* t = _text.Get()) t->gameObject().SetActive(true);
}

void LevelNumber::DisableText() {
    if (engine::ui::Text* t = _text.Get()) t->gameObject().SetActive(false);
}

void LevelNumberSimple::OnEnabled() {
    UpdateText();
    EventManager::StartListening("LEVEL_DID_LOAD", this, &LevelNumberSimple::OnLevelDidLoad);
}

void LevelNumberSimple::OnDisabled() {
    EventManager::StopListening("LEVEL_DID_LOAD", this, &LevelNumberSimple::OnLevelDidLoad);
}

void LevelNumberSimple::UpdateText() {
    if (engine::ui::Text* t = _text.Get()) t->text = std::to_string(LevelNumberShown());
}

void LevelProgressBar::StartInit() {
    BaseLevel* level = GameManager::LevelActive();
    ICrowd* crowd = GameManager::CrowdPlayer.Get();
    // Without a level or crowd the length keeps its earlier value, at first 0, which ProgressFill
    // turns into an empty bar.
    if (!level || !crowd) return;
    if (SlicedFilledImage* img = _imgProgress.Get()) img->m_FillAmount = 0;
    _lenghtFromStartToFinish = level->FinishPosition().z - crowd->GetTransform().Position().z;
}

void LevelProgressBar::OnFrame() {
    BaseLevel* level = GameManager::LevelActive();
    ICrowd* crowd = GameManager::CrowdPlayer.Get();
    SlicedFilledImage* img = _imgProgress.Get();
    if (!level || !crowd || !img) return;
    const float fill =
        ProgressFill(level->FinishPosition().z, crowd->GetTransform().Position().z, _lenghtFromStartToFinish);
    // A crowd behind its start gives a negative fill, one past the finish more than 1.
    img->m_FillAmount = std::clamp(fill, 0.0f, 1.0f);
}

void MoneyEarned::UpdateTextCoins() {
    if (engine::ui::Text* t = _textCoins.Get()) t->text = std::to_string(GameManager::CashCouins);
}

void OpenPanelById::OnClick() {
    if (UI* ui = UI::Instance()) ui->Open(_id);
}

}  // namespace swarmline
