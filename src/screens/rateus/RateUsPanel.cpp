/*
 * Turns a star rating into an exit from the panel. Choosing stars whitens them and enables the
 * button group; the low path then closes after a pause, and the high path ends in the in-app
 * review or the store link, with the link also serving as fallback. The running delayed-close
 * routine doubles as a lock: while it runs, the click handlers return at once.
 */
#include "screens/rateus/RateUsPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "foundation/saves/Saves.h"
#include "platform/LinkOpener.h"
#include "platform/Purchases.h"

namespace swarmline {

void RateUsPanel::OnStart() {
    platform::IReviewFlow* review = platform::ReviewFlow();
    if (!review) return;
    // The answer may arrive after the panel is gone, so the callback holds a Ref and checks it.
    // Until a positive answer arrives, a high rating can only take the store link.
    engine::Ref<RateUsPanel> self(this);
    review->RequestReviewInfo([self](bool ok) {
        if (RateUsPanel* p = self.Get()) p->_playReviewInfo = ok;
    });
}

void RateUsPanel::OnClickStart(int count) {
    if (ClosePending()) return;
    // With five images, a count of 7 whitens five and -1 whitens none.
    const int n = std::clamp(count, 0, static_cast<int>(_imagesStar.size()));
    for (int i = 0; i < n; ++i)
        if (auto* star = _imagesStar[i].Get()) star->sprite = _whiteSprite;
    if (auto* group = _alphaBtn.Get()) {
        group->alpha = 1;
        group->blocksRaycasts = true;
        group->interactable = true;
    }
}

void RateUsPanel::OnClickLittleStars() {
    if (ClosePending()) return;
    _delayClose = StartRoutine(DelayClose());
}

engine::Routine RateUsPanel::DelayClose() {
    co_await engine::Seconds{DELAY_CLOSE};
    // Dropped before Back(), so ClosePending() no longer reports a close that is already being
    // carried out.
    _delayClose = {};
    if (UI* ui = UI::Instance()) ui->Back();
    gameObject().SetActive(false);
}

void RateUsPanel::OnClickManyStars() {
    if (ClosePending()) return;
    if (Saves::ABTestRateUsType().Value() == kNativeOn)
        StartRoutine(NativeReview());
    else
        OpenGooglePlayReviewURL();
}

void RateUsPanel::OpenGooglePlayReviewURL() {
    if (ClosePending()) return;
    platform::OpenLink(_googlePlayUrl);
    if (UI* ui = UI::Instance()) ui->Back();
}

engine::Routine RateUsPanel::NativeReview() {
    // Zero scale hides the panel without deactivating its object while the review is up.
    transform().SetLocalScale(engine::Vec3{0});
    platform::IReviewFlow* review = platform::ReviewFlow();
    if (!_playReviewInfo || !review) {
        transform().SetLocalScale(engine::Vec3{1});
        OpenGooglePlayReviewURL();
        co_return;
    }
    _playReviewInfo = false;  // one launch per info
    // -1 is waiting, 0 failed, 1 succeeded. Shared ownership keeps the value alive for a callback
    // that comes after this routine has ended.
    auto result = std::make_shared<int>(-1);
    review->LaunchReviewFlow([result](bool ok) { *result = ok ? 1 : 0; });
    while (*result < 0) co_await engine::NextFrame{};
    transform().SetLocalScale(engine::Vec3{1});
    if (*result == 1) {
        if (UI* ui = UI::Instance()) ui->Back();
        co_return;
    }
    OpenGooglePlayReviewURL();
}

void RateUsPanel::OnClickBack() {
    if (ClosePending()) return;
    if (UI* ui = UI::Instance()) ui->Back();
    gameObject().SetActive(false);
}

void RateUsStarButton::OnClick() {
    RateUsPanel* panel = _panel.Get();
    // Tested here as well as in OnClickStart, or a click during the pause would still swap the
    // objects below.
    if (!panel || panel->ClosePending()) return;
    panel->OnClickStart(_count);
    for (auto& o : _hide)
        if (o) o->SetActive(false);
    for (auto& o : _show)
        if (o) o->SetActive(true);
}

}  // namespace swarmline
