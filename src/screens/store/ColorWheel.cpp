/*
 * Spins the wheel by one colour and saves the result. Starting builds the price-ordered colour
 * list and sets the rest angle; a click chooses a free spin or a rewarded video, and both paths
 * end in Spin, which animates first and saves afterwards. The saved index decides where the wheel
 * rests, so an interrupted spin can simply snap back to it. _isRotate and _corBloking refuse
 * clicks during a spin and just after a video request.
 */
#include "screens/store/ColorWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/ads/VideoAdvertisingAdapter.h"
#include "foundation/analytics/EventsAnalytics.h"
#include "foundation/config/GameConfig.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundSystem.h"

namespace swarmline {

using sound::SoundEvents;
using sound::SoundSystem;

int ButtonRandomSkinColor::StoredIndex() const {
    const int index = Saves::SelectIndexRandomSkinColor().Value();
    // An empty list also gives 0, so a caller must check _items before using the index.
    return index >= 0 && index < static_cast<int>(_items.size()) ? index : 0;
}

bool ButtonRandomSkinColor::VideoAvailable() const {
    return VideoAdvertisingAdapter::IsRewardedVideoAvailable(kPlacement);
}

void ButtonRandomSkinColor::SetWheelAngle(float z) {
    if (!_colorWhell) return;
    engine::Vec3 e = _colorWhell->transform().LocalEuler();
    _colorWhell->transform().SetLocalEuler({e.x, e.y, z});
}

void ButtonRandomSkinColor::OnStart() {
    BaseButton::OnStart();
    _audioSource = gameObject().GetComponent<engine::AudioSource>();
    if (button) button->onClick.Add(this, &ButtonRandomSkinColor::OnClick);
    _setting = &GameConfig::StorePageSettingsColors();
    _items.clear();
    if (!_setting->StorePages().empty()) _items = _setting->StorePages()[0].Items();
    // The order decides which colour a saved index means. A stable sort keeps equal prices in page
    // order, so the same page gives the same mapping each time.
    std::stable_sort(_items.begin(), _items.end(),
                     [](const IItemSettings* a, const IItemSettings* b) { return a->Price() < b->Price(); });
    // At 36 degrees a sector, index 0 rests at 36 and index 1 at 72.
    SetWheelAngle(_eulerDefaultZ * static_cast<float>(1 + StoredIndex()));
    if (_imageAds)
        _imageAds->gameObject().SetActive(Saves::CountRandomSkinColorRewarded().Value() > 2 && VideoAvailable());
}

void ButtonRandomSkinColor::OnFrame() {
    if (!_imageAds) return;
    const bool show =
        Saves::CountRandomSkinColorRewarded().Value() >= COUNT_RANDOM_SKIN_REWARDED && !_corBloking && VideoAvailable();
    // Compared first, so SetActive is called only when the icon's state has to change.
    if (_imageAds->gameObject().ActiveSelf() != show) _imageAds->gameObject().SetActive(show);
}

void ButtonRandomSkinColor::OnClick() {
    // The empty check also protects Spin, which indexes _items without testing it.
    if (_isRotate || _corBloking || _items.empty() || !gameObject().ActiveInHierarchy()) return;
    // A count of 2 still allows a third free spin. From 3 on a video is needed, unless either
    // saved flag is 1 or no video is available.
    const bool free = Saves::CountRandomSkinColorRewarded().Value() < COUNT_RANDOM_SKIN_REWARDED ||
                      Saves::ForceRewardedAds().Value() == 1 || Saves::PurchaseNoAds().Value() == 1 ||
                      !VideoAvailable();
    if (free) {
        StartRoutine(Spin(false));
        return;
    }
    // Started before the video is requested, so further taps are refused for TIME_BLOCK seconds
    // and can't request a second one.
    StartRoutine(Block());
    engine::Ref<ButtonRandomSkinColor> self(this);
    VideoAdvertisingAdapter::ShowRewardedVideo(
        [self] {
            // The reward can arrive after the button is gone or hidden, and then no spin is
            // started.
            ButtonRandomSkinColor* b = self.Get();
            if (!b || !b->gameObject().ActiveInHierarchy()) return;
            if (b->_imageAds) b->_imageAds->gameObject().SetActive(false);
            b->StartRoutine(b->Spin(true));
        },
        kPlacement);
}

engine::Routine ButtonRandomSkinColor::Block() {
    _corBloking = true;
    co_await engine::Seconds{TIME_BLOCK};
    _corBloking = false;
}

engine::Routine ButtonRandomSkinColor::Spin(bool paid) {
    _isRotate = true;
    const float start = _colorWhell ? _colorWhell->transform().LocalEuler().z : 0;
    // One full turn plus one sector: from 36 the wheel travels 396 degrees to 432, which is 72
    // after the wrap, the rest angle of the next index.
    const float turn = 360 + _eulerDefaultZ;
    float t = 0, tick = TIME_SOUND_DELTA;
    SoundSystem* sound = SoundSystem::Instance();
    while (t < 1) {
        if (tick <= 0) {
            if (sound) sound->Play(SoundEvents::ROTATE_SKIN_COLOR_TIK, _audioSource.Get());
            tick = TIME_SOUND_DELTA;
        }
        const float dt = engine::Time::Delta();
        // t adds up seconds, so the spin lasts about one second whatever the frame rate. The last
        // frame may take it past 1; the clamp below makes the wheel stop exactly on its target.
        t += dt;
        tick -= dt;
        SetWheelAngle(std::fmod(start + turn * std::min(1.f, std::max(0.f, t)), 360.f));
        co_await engine::NextFrame{};
    }
    _isRotate = false;
    analytics::EventsAnalytics::AnalyticsEventCompleteSkinColorChanged(paid ? "ads" : "free");
    if (_imageAds) _imageAds->gameObject().SetActive(false);
    // Free spins count up to the limit; a paid one returns to 0, which opens the next run of free
    // spins.
    if (paid)
        Saves::CountRandomSkinColorRewarded().SetValue(0);
    else
        Saves::CountRandomSkinColorRewarded().Add(1);
    int index = StoredIndex() + 1;
    // Wraps after the last colour: with ten colours, index 9 is followed by 0.
    if (index >= static_cast<int>(_items.size())) index = 0;
    Saves::SelectIndexRandomSkinColor().SetValue(index);
    Saves::SelectedStoreItemColor().SetValue(_items[index]->Id());
    if (sound) {
        sound->Stop(_audioSource.Get());
        sound->Play(SoundEvents::UPGRADE, _audioSource.Get());
    }
}

void ButtonRandomSkinColor::OnDisabled() {
    // The saves come after the spin's loop, so stopping it midway changes neither colour nor
    // count. A stopped routine never reaches its own resets, so the flags are cleared here; left
    // set, they would block later clicks.
    StopAllRoutines();
    SetWheelAngle(_eulerDefaultZ * static_cast<float>(1 + StoredIndex()));
    _isRotate = false;
    _corBloking = false;
}

}  // namespace swarmline
