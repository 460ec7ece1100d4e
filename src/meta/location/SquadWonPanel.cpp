/*
 * Shows and pays out the crystals of a won attack. Enabling the panel works out the amounts from
 * the ship level, AddDiamond puts the earned crystals into the saved hold, and OnClickClaim moves
 * _countDiamond plus that hold into the balance and hides the panel. The video button only raises
 * _countDiamond and then goes through the same claim. While a count runs, _corDoCount is set and
 * both buttons ignore clicks.
 */
#include "meta/location/SquadWonPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ads/VideoAdvertisingAdapter.h"
#include "foundation/saves/Saves.h"

namespace swarmline::meta {

int ShipFactor(int level) { return level < 2 ? 1 : std::min(level, 10); }

void SquadWonPanel::OnEnabled() {
    // With the default start of 5, ship level 4 gives 5 * 4 = 20 here, and the video text reads 20
    // * (2 + 1) = 60.
    _countWon = _countWonStart * ShipFactor(std::min(Saves::ShipLevel().Value(), 10));
    _countDiamond = 0;
    if (_rewardBtn) _rewardBtn->gameObject().SetActive(true);
    if (_fxDiamond) _fxDiamond->SetActive(false);
    if (_earnedWon) _earnedWon->SetText("+" + std::to_string(_countWon));
    if (_rewardWon) _rewardWon->SetText("+" + std::to_string(_countWon * (_countRewardWon + 1)));
}

void SquadWonPanel::ShowAmounts() {
    // Once crystals are held back, what is shown is what each button pays: its own part and the hold.
    const int held = std::max(Saves::DiamondSquade().Value(), 0);
    if (_earnedWon) _earnedWon->SetText("+" + std::to_string(_countDiamond + held));
    if (_rewardWon) _rewardWon->SetText("+" + std::to_string(_countRewardWon * _countWon + held));
}

void SquadWonPanel::AddDiamond() {
    // Reckons with one level above the saved one: at saved level 4 this is 5 * 5 = 25.
    _countWon = _countWonStart * ShipFactor(std::min(Saves::ShipLevel().Value() + 1, 10));
    _countDiamond = _countWon;
    Saves::DiamondSquade().Add(_countWon);
    ShowAmounts();
}

void SquadWonPanel::UpdateUI(engine::ui::Button* buttonBuild, bool isActiveBuild) {
    _buildButton = buttonBuild;
    _isActive = isActiveBuild;
    gameObject().SetActive(true);
}

void SquadWonPanel::DoAddDiamond(int countDiamond) {
    // A count still running is stopped first, or two routines would write _countDiamond in turn.
    StopRoutine(_corDoCount);
    _corDoCount = StartRoutine(CountTo(countDiamond));
}

engine::Routine SquadWonPanel::CountTo(int target) {
    co_await engine::Seconds(TIME_DELAY);
    for (float t = 0; t < TIME_DURATION_COUNT; t += engine::Time::Delta()) {
        // Closes a growing share of the gap still left: at 0.15 s, half of what remains.
        _countDiamond =
            static_cast<int>(static_cast<float>(_countDiamond) + static_cast<float>(target - _countDiamond) *
                                                                     std::clamp(t / TIME_DURATION_COUNT, 0.f, 1.f));
        if (_earnedWon) _earnedWon->SetText("+" + std::to_string(_countDiamond));
        co_await engine::EndOfFrame{};
    }
    // The cast to int can leave the loop short of target, so the exact value is set here.
    _countDiamond = target;
    if (_earnedWon) _earnedWon->SetText("+" + std::to_string(_countDiamond));
    _corDoCount = {};
}

void SquadWonPanel::OnClickClaim() {
    if (!gameObject().ActiveInHierarchy() || _corDoCount) return;
    if (_buildButton) {
        _buildButton->gameObject().SetActive(_isActive && Saves::LocationBuildComplete().Value() != 1);
    }
    if (_fxDiamond) _fxDiamond->SetActive(true);
    Saves::Diamond().Add(_countDiamond);
    Saves::DiamondFull().Add(_countDiamond);
    const int held = Saves::DiamondSquade().Value();
    Saves::Diamond().Add(held);
    Saves::DiamondFull().Add(held);
    // The hold is emptied once paid, so a second claim cannot pay it again.
    Saves::DiamondSquade().SetValue(0);
    _countDiamond = 0;
    gameObject().SetActive(false);
}

void SquadWonPanel::OnClickReward() {
    if (_corDoCount) return;
    // The callback may come after the panel is gone; the reference tells it so before any member
    // is touched.
    auto self = engine::Ref<engine::GameObject>(gameObject());
    VideoAdvertisingAdapter::ShowRewardedVideo(
        [this, self] {
            if (!self) return;
            _countDiamond = _countRewardWon * _countWon;
            OnClickClaim();
        },
        "building_attack_get_crystals");
}

}  // namespace swarmline::meta
