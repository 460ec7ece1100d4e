/*
 * Draws the conquered lands from one land counter and plays what follows when that counter rises.
 * The panel reads the saved record once, numbers the lands and draws every sector; after that,
 * seizing a land only raises the counter, and the map notices the difference on its next frame and
 * hands it to the sectors. Each sector captures its old marker, places a new one and reports its
 * progress, which drives the bar and its diamond prize. An attack opening runs the zoom, the fade
 * and the scene load instead. Long steps are routines, so closing the panel midway has to settle
 * their state.
 */
#include "meta/worldmap/WorldMap.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ads/VideoAdvertisingAdapter.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/TransitionPanel.h"
#include "foundation/objectfiles/Serializer.h"
#include "foundation/panels/DataProvider.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundSystem.h"
#include "meta/location/LocationController.h"
#include "screens/layout/LayoutHelpers.h"

namespace swarmline::meta {
namespace {

// Emitted at several stages of a marker's appearance, both by the sector's routine and by the
// marker when its drop ends, so a listener can hear it more than once per land.
constexpr const char* kAnimationOpenState = "WORLD_MAP_ANIMATION_OPEN_STATE";
const engine::Color kBandClosed = engine::Color::Hex(0xb9bfcc);

// With no sound system running the effect is skipped silently, so callers need no check of their
// own.
void Play(sound::SoundEvents e) {
    if (auto* s = sound::SoundSystem::Instance()) s->PlayOneShot(e, nullptr);
}

// Gives null both for a missing object and for one without a rect, so callers test a single
// pointer.
engine::ui::RectTransform* RectOf(const engine::Ref<engine::GameObject>& o) {
    return o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
}

engine::Vec2 CanvasCentre(const engine::ui::RectTransform& rt) { return rt.CanvasBounds().Center(); }

}  // namespace

// ---- MapMarker ----

void MapMarker::SetTrigger(std::string_view trigger) {
    // A captured marker stays captured: the map triggers every finished sector's last marker again.
    if (_captured) return;
    // Starting the drop at 1 puts the pin at rest at once: there is no bounce, and the
    // end-of-opening event is not sent, because that needs a frame in which the drop passes from
    // below 1.
    if (trigger == Map_Sector::kToActive) {
        gameObject().SetActive(true);
        _drop = 1;
    } else if (trigger == Map_Sector::kToActiveTransition) {
        gameObject().SetActive(true);
        _drop = 0;
    } else if (trigger == Map_Sector::kCapture) {
        _captured = true;
        _pop = 0.5f;
    } else if (trigger == Map_Sector::kFromActiveTransition) {
        gameObject().SetActive(false);
    }
    // Runs after every accepted trigger, so the tile takes the captured colour in the same call
    // that sets the flag.
    if (_tile) _tile->color = _captured ? _capturedColor : _activeColor;
}

// Runs the capture pop and the pin's movement side by side. The pin part stops once the pin is
// hidden, while the pop goes on until its time is used up.
void MapMarker::OnFrame() {
    const float dt = engine::Time::Delta();
    _time += dt;
    if (_pop > 0) {
        _pop = std::max(0.f, _pop - dt);
        // Half a sine wave over 0.5 s: scale 1 at the start, 1.35 with 0.25 s left, and back to 1
        // at the end. The pin and flag are swapped just after the peak.
        const float s = 1 + 0.35f * std::sin((0.5f - _pop) / 0.5f * 3.14159f);
        transform().SetLocalScale({s, s, 1});
        // Half-way through the pop the pin gives way to the flag.
        if (_pop < 0.25f) {
            if (_pin) _pin->SetActive(false);
            if (_icon) _icon->gameObject().SetActive(true);
        }
    }
    auto* pin = RectOf(_pin);
    if (!pin || !_pin->ActiveSelf()) return;
    const float before = _drop;
    _drop = std::min(1.f, _drop + dt / 0.45f);
    // Drops in with a bounce, then bobs.
    const float e = 1 - std::pow(1 - _drop, 3.f) * std::cos(_drop * 9.f);
    pin->anchoredPosition = {0, 46 + (1 - e) * 260 + 6 * std::sin(_time * 5)};
    // True in one frame per drop, since _drop then stays at 1 until the next transition resets it.
    if (before < 1 && _drop >= 1)
        if (auto* relay = GetComponent<MapState>()) relay->OnEndAnimationOpenState();
}

void MapState::OnEndAnimationOpenState() { EventManager::EmitEvent(kAnimationOpenState); }

// ---- Map_Sector ----

float Map_Sector::My(int land) const {
    return land >= 0 && land < static_cast<int>(_my.size()) ? _my[static_cast<size_t>(land)] : 0.f;
}

// Unlike the getter this does not check the index, so callers must pass a land from 0 to Count() -
// 1.
void Map_Sector::SetMy(int land, float value) {
    if (_my.size() != states.size()) _my.resize(states.size(), 0.f);
    _my[static_cast<size_t>(land)] = value;
}

// Marks lands below the counter as conquered and the rest as not. With startN 5, four lands and n
// 7, nLoc is 2: lands 0 and 1 get 1, lands 2 and 3 get 0. A sector ahead of the counter has a
// negative nLoc, stays locked and gets 0 throughout.
void Map_Sector::Initialize() {
    if (_my.size() != states.size()) _my.assign(states.size(), 0.f);
    nSaved = n;
    nLoc = n - startN;
    // Holds for the one sector that contains the counter, so the sound plays once for the whole
    // map and not at all when the map is full.
    if (nLoc >= 0 && nLoc < Count()) {
        if (map) map->activeState = &states[static_cast<size_t>(nLoc)]->transform();
        Play(sound::SoundEvents::META_BUILD_OPEN_AREA);
    }
    if (nLoc >= 0) {
        nLoc = std::min(Count(), nLoc);
        SetTrigger(kUnlock);
        for (int i = 0; i < nLoc; ++i) {
            if (My(i) != 0) break;
            SetMy(i, 1);
        }
    } else {
        nLoc = 0;
    }
    for (int i = nLoc; i < Count(); ++i) SetMy(i, 0);
    Paint();
}

// Sorts the sector into one of three cases by the relative counter: still ahead (-1), finished
// (Count()), or holding the active land. The first two return early, so the active sector alone
// starts a routine and reports progress.
void Map_Sector::Switch(bool fromWin) {
    nLoc = n - startN;
    if (nLoc < -1) {
        nLoc = -1;
        return;
    }
    nLoc = std::min(Count(), nLoc);
    if (nLoc == -1) return;  // the sector lies beyond the active one
    // Must come before the routine starts, because the routine replaces stateInst with the marker
    // of the next land. Finished sectors pass here again at each later win; their captured marker
    // ignores it.
    if (stateInst) stateInst->SetTrigger(fromWin ? kCapture : kFromActiveTransition);
    if (nLoc == Count()) return;  // conquered
    _routine = StartRoutine(StateRoutine());
    if (map) {
        map->activeState = &states[static_cast<size_t>(nLoc)]->transform();
        // Set ahead of the progress, whose listeners may read the active sector's number when they
        // are called.
        map->activeSectorid = id;
        // Conquered lands over all lands of the sector: with four lands and nLoc 3 it is 0.75. A
        // newly entered sector gives 0, which the bar takes as the sign that the sector before it
        // was completed.
        map->SectorProgress(static_cast<float>(nLoc) / static_cast<float>(Count()));
    }
}

// Opens the sector if its first land is the active one, then places the marker on that land. The
// guard after the waits is needed before anything is indexed or instantiated.
engine::Routine Map_Sector::StateRoutine() {
    // Copied because a later switch can change nLoc while this routine is waiting.
    const int land = nLoc;
    EventManager::EmitEvent(kAnimationOpenState);
    if (land == 0) {
        // nSaved keeps the counter from initialisation. If the map was drawn with the counter
        // already on this land, the band opens without animation. With startN 5 and a map drawn at
        // 4, a win leads here with nSaved 4, and the opening is played.
        if (nSaved == startN) {
            SetTrigger(kUnlock);
            co_await engine::NextFrame{};
        } else {
            // A sector reached by this win opens a second after the capture.
            co_await engine::Seconds(1.0);
            SetTrigger(kOpen);
            Play(sound::SoundEvents::META_ATTACK_BUTTON);
        }
    }
    if (!map || !map->state || land < 0 || land >= Count()) co_return;
    engine::ui::Image& face = *states[static_cast<size_t>(land)];
    engine::GameObject& placed = map->state->Instantiate(&face.transform());
    placed.transform().SetLocalPosition(engine::Vec3{0});
    placed.transform().SetLocalRotation(engine::Quat{1, 0, 0, 0});
    // Disables the image alone and not its object, since the marker hangs under the same transform
    // and has to stay visible. Painting also uses this state to hide the land's icon.
    face.SetEnabled(false);  // the marker shows the land in its place
    auto* marker = placed.GetComponent<MapMarker>();
    stateInst = marker;
    if (!marker) co_return;
    if (marker->_tile) marker->_tile->sprite = face.sprite;  // the land keeps its outline under the marker
    // The flag belongs to the map, not the sector: the first marker after the map is created
    // stands at once, and later ones drop in wherever they are placed.
    if (map->isSecond) {
        marker->SetTrigger(kToActiveTransition);
        co_await engine::Seconds(1.4);
        Play(sound::SoundEvents::UPGRADE);
        EventManager::EmitEvent(kAnimationOpenState);
    } else {
        map->isSecond = true;
        marker->SetTrigger(kToActive);
        EventManager::EmitEvent(kAnimationOpenState);
    }
}

void Map_Sector::SetTrigger(std::string_view trigger) {
    if (trigger == kUnlock) {
        _open = 1;
        _opening = false;
    } else if (trigger == kOpen) {
        StartAnimationOpenSector();
    }
    Paint();
}

// When the map is shown again, a marker on the active land is set to its resting state, so a drop
// interrupted by closing does not resume halfway.
void Map_Sector::OnEnabled() {
    const int local = n - startN;
    if (local >= 0 && local < Count() && stateInst) {
        stateInst->SetTrigger(kToActive);
        Play(sound::SoundEvents::META_BUILD_OPEN_AREA);
    }
    // An opening cut short by closing the map ends open.
    if (_opening) {
        _opening = false;
        _open = 1;
        Paint();
    }
}

void Map_Sector::Paint() {
    if (band) band->color = engine::Lerp(kBandClosed, tint, _open);
    // The lock stays until the band is fully open, so it can be seen growing during the opening.
    if (lockIcon) lockIcon->SetActive(_open < 1);
    for (int i = 0; i < Count(); ++i) {
        const bool mine = My(i) > 0;
        auto* face = states[static_cast<size_t>(i)];
        face->color = mine ? myColor : closeColor;
        // There may be fewer icons than lands; lands without one are only coloured.
        if (i < static_cast<int>(icons.size())) {
            auto* icon = icons[static_cast<size_t>(i)];
            // A land whose face is disabled is being shown by its marker, so its icon is hidden
            // too.
            icon->gameObject().SetActive(face->Enabled());
            icon->sprite = mine ? flag : lock;
        }
    }
}

// Opens the band over 0.6 s while the lock grows from 1 to 1.6 times its size. The last step ends
// the opening before painting, so the final paint shows the open colour and no lock.
void Map_Sector::OnFrame() {
    if (!_opening) return;
    _open = std::min(1.f, _open + engine::Time::Delta() / 0.6f);
    if (lockIcon) {
        const float k = 1 + 0.6f * _open;
        lockIcon->transform().SetLocalScale({k, k, 1});
    }
    if (_open >= 1) EndAnimationOpenSector();
    Paint();
}

void Map_Sector::StartAnimationOpenState() { EventManager::EmitEvent(kAnimationOpenState); }
void Map_Sector::EndAnimationOpenState() { EventManager::EmitEvent(kAnimationOpenState); }

void Map_Sector::StartAnimationOpenSector() {
    _opening = true;
    _open = 0;
    EventManager::EmitEvent("WORLD_MAP_START_ANIMATION_OPEN_SECTOR");
}

void Map_Sector::EndAnimationOpenSector() {
    _opening = false;
    _open = 1;
    EventManager::EmitEvent("WORLD_MAP_END_ANIMATION_OPEN_SECTOR");
}

void Map_Sector::CollapseLastState() {
    // The sector's last land: its own face shows again and its marker goes.
    if (states.empty()) return;
    engine::ui::Image& face = *states.back();
    face.SetEnabled(true);
    // The first child is taken to be the marker, which was instantiated under the face. The paint
    // that follows brings back the icon, because the face is enabled again.
    if (face.transform().ChildCount() > 0) face.transform().Child(0).gameObject().SetActive(false);
    Paint();
}

// ---- Map_Map ----

void Map_Map::SectorProgress(float value) {
    _sectorProgress = value;
    OnChangeSectorProgress.Invoke(value);
}

// Sectors with 5, 4 and 6 lands start at 0, 5 and 9, and diff ends at 15. The sum adds to diff
// without resetting it, so this must run once. All numbering is finished before the first sector
// is drawn, because progress listeners compare n with the total.
void Map_Map::Initialize(int ID) {
    // Setting both keeps the next frame from playing the loaded counter as if it were a win.
    n = nOld = ID;
    for (size_t k = 1; k < mapSectors.size(); ++k) {
        diff += mapSectors[k - 1]->Count();
        mapSectors[k]->startN = diff;
    }
    if (!mapSectors.empty()) diff += mapSectors.back()->Count();
    for (size_t k = 0; k < mapSectors.size(); ++k) {
        Map_Sector& sector = *mapSectors[k];
        sector.id = static_cast<int>(k);
        sector.map = this;
        sector.n = ID;
        sector.Initialize();
        // Repeats the position with -1 for sectors that lie ahead, and places the first marker
        // without playing a capture.
        sector.Switch(false);
    }
}

// Compares the counter with the last one drawn, so whoever raises n needs no further call. Several
// raises within one frame are played as a single step.
void Map_Map::OnFrame() {
    if (n == nOld) return;
    const bool full = n == diff;
    if (full) engine::Log::Info("FullMap");
    for (auto* sector : mapSectors) {
        sector->n = n;
        sector->Switch(true);
    }
    nOld = n;
    // The last land sets no sector's progress; the bar hears of the full map at once, so that the last
    // sector's prize is paid now and not only if the map is opened again before the location is left.
    if (full && _sectorProgress > 0) SectorProgress(0);
}

// ---- WorldMapProgressBar ----

void WorldMapProgressBar::OnCreated() {
    _audioSource = GetComponent<sound::IAudioSource>();
    // Taken over without animation, so that progress made before this visit does not fill the bar
    // again.
    if (_imgProgress && _map) _imgProgress->fillAmount = _map->SectorProgress();
    _lastValue = _imgProgress ? _imgProgress->fillAmount : 0;
    if (_map) _map->OnChangeSectorProgress.Add(this, &WorldMapProgressBar::Check);
}

void WorldMapProgressBar::OnDestroyed() {
    if (_map) _map->OnChangeSectorProgress.Remove(this, &WorldMapProgressBar::Check);
}

void WorldMapProgressBar::OnEnabled() {
    TriggerPrize(RESET);
    // Changes reported while the bar was inactive were ignored, so the current progress is fetched
    // here.
    if (_map) Check(_map->SectorProgress());
    StartRoutine(ShowNameNextFrame());
}

void WorldMapProgressBar::OnStart() { StartRoutine(HideWhenDone()); }

engine::Routine WorldMapProgressBar::ShowNameNextFrame() {
    co_await engine::NextFrame{};
    ShowSectorName();
}

engine::Routine WorldMapProgressBar::HideWhenDone() {
    co_await engine::NextFrame{};
    // A map conquered before this visit has nothing left to fill.
    if (_map && _map->IsFullMapMy() && _imgProgress && _imgProgress->fillAmount == 0) {
        StopAllRoutines();
        gameObject().SetActive(false);
    }
}

void WorldMapProgressBar::ShowSectorName() {
    if (_textNameZone && _map)
        _textNameZone->SetText(TranslateFormat::Translated("SECTOR_N", {_map->NameSectorProgress()}));
}

// Chooses the animation from the new progress. A changed value above 0 grows the bar; a change to
// 0, say from 0.75, means the sector is complete and pays the prize. An unchanged value does
// nothing, unless the counter has reached the total while the map still holds the last sector's
// progress.
void WorldMapProgressBar::Check(float value) {
    if (!IsActiveAndEnabled()) return;
    // A running fill is not cut short; the map's progress is looked at again when it ends.
    if (_routine.id != 0) {
        _checkAgain = true;
        return;
    }
    if (value != _lastValue) {
        _routine = StartRoutine(value != 0 ? Grow() : Prize());
    } else if (_map && _map->IsFullMapMy() && _map->SectorProgress() > 0) {
        _routine = StartRoutine(Prize());
    }
}

engine::Routine WorldMapProgressBar::Grow() {
    // Fixed for this run. If the progress moves on meanwhile, the repeated check starts another
    // fill from here.
    const float target = _map ? _map->SectorProgress() : 0;
    co_await engine::Seconds(1.0);
    while (_imgProgress && _imgProgress->fillAmount < target) {
        _imgProgress->fillAmount += _speedFilling * engine::Time::Delta();
        co_await engine::NextFrame{};
    }
    // The last step can overshoot, so the fill is set to the exact target. At 0.8 per second,
    // going from 0.25 to 0.5 takes about 0.3 s after the one-second wait.
    if (_imgProgress) _imgProgress->fillAmount = target;
    _lastValue = target;
    RoutineEnded();
}

void WorldMapProgressBar::RoutineEnded() {
    // Cleared first, since a check made while the handle is set would only ask for yet another
    // check.
    _routine = {};
    if (!_checkAgain || !_map) return;
    _checkAgain = false;
    Check(_map->SectorProgress());
}

engine::Routine WorldMapProgressBar::Prize() {
    // From here until the diamonds are added the prize is owed; closing the panel in between pays
    // it on disabling.
    _processGetDiamond = true;
    co_await engine::Seconds(1.0);
    while (_imgProgress && _imgProgress->fillAmount < 1) {
        _imgProgress->fillAmount = std::min(1.f, _imgProgress->fillAmount + _speedFilling * engine::Time::Delta());
        co_await engine::NextFrame{};
    }
    co_await engine::Seconds(2.0);
    TriggerPrize(OPEN);
    // Held back until the chest opens, so the finished sector's name can stay while its bar fills
    // up.
    ShowSectorName();
    if (_imgProgress) _imgProgress->fillAmount = 0;
    co_await engine::Seconds(0.2);
    if (_prizeFX && _animPrize) {
        engine::GameObject& fx = _prizeFX->Instantiate(&transform());
        fx.transform().SetPosition(_animPrize->transform().Position());
        _instFX = fx;
    }
    if (_audioSource) _audioSource->PlaySound(sound::SoundEvents::BUTTON_CLICK);
    const float fill = _imgProgress ? _imgProgress->fillAmount : 0;
    if (_map && _map->IsFullMapMy()) {
        // Hides the pictures but keeps the object active, because deactivating it now would end
        // this routine before its last wait.
        for (auto* image : gameObject().GetComponentsInChildren<engine::ui::Image>())
            if (image->Enabled()) image->SetEnabled(false);
        Saves::Diamond().Add(_rewardDiamonds);
        _processGetDiamond = false;
        _lastValue = fill;
        co_await engine::Seconds(2.0);
        // The handle is cleared before the object is switched off, so disabling finds no running
        // routine. Ending here without the usual recheck also keeps the map's final drop to 0 from
        // starting a second prize.
        _routine = {};
        gameObject().SetActive(false);
        co_return;
    }
    co_await engine::Seconds(0.3);
    // Payment and clearing of the flag follow each other with no wait between them, so closing the
    // panel cannot pay the same prize twice.
    Saves::Diamond().Add(_rewardDiamonds);
    _processGetDiamond = false;
    // The bar was emptied above, so this is 0 and matches a new sector's progress; the next check
    // does not take it for another completed sector.
    _lastValue = fill;
    RoutineEnded();
}

// Settles whatever was interrupted: the bar jumps to the map's progress, the remembered value
// follows it, and an owed prize is paid. Without the matching value, the next opening would see a
// change and play the prize again.
void WorldMapProgressBar::OnDisabled() {
    if (_imgProgress && _map) _imgProgress->fillAmount = _map->SectorProgress();
    // Deactivation has ended the routine by now; its handle says whether one was under way.
    if (_routine.id != 0) {
        StopRoutine(_routine);
        _lastValue = _map ? _map->SectorProgress() : 0;
        if (_processGetDiamond) {
            Saves::Diamond().Add(_rewardDiamonds);
            _processGetDiamond = false;
            ShowSectorName();
        }
    }
    _routine = {};
    _checkAgain = false;  // the next opening checks afresh
    if (_instFX) engine::GameObject::Destroy(*_instFX);
    _instFX.Reset();
}

void WorldMapProgressBar::TriggerPrize(std::string_view trigger) {
    const bool open = trigger == OPEN;
    if (_prizeLid) _prizeLid->SetActive(!open);
    // Opening starts a 0.5 s pop that peaks at 1.4 times the chest's size. Any other trigger
    // closes the lid and stops a pop, and the scale returns to 1 either way.
    _chestPop = open ? 0.5f : 0;
    if (_animPrize) _animPrize->transform().SetLocalScale(engine::Vec3{1});
}

void WorldMapProgressBar::OnFrame() {
    if (_chestPop <= 0 || !_animPrize) return;
    _chestPop = std::max(0.f, _chestPop - engine::Time::Delta());
    const float s = 1 + 0.4f * std::sin((0.5f - _chestPop) / 0.5f * 3.14159f);
    _animPrize->transform().SetLocalScale({s, s, 1});
}

// ---- Map_CameraAnim ----

void Map_CameraAnim::OnEnabled() {
    StartRoutine(ReadStartPos());
    if (auto* ui = UI::Instance()) transform().SetParent(&ui->transform(), true);
}

engine::Routine Map_CameraAnim::ReadStartPos() {
    // The panel is laid out in the frame it opens: its place is known at the end of that frame.
    co_await engine::EndOfFrame{};
    if (auto* content = RectOf(map)) {
        const engine::Vec2 c = CanvasCentre(*content);
        startPos = {c.x, c.y, 0};
    }
}

void Map_CameraAnim::GoToAttack() {
    // With the whole map conquered there is no land left to attack, so neither the zoom nor its
    // reset does anything.
    if (!mapMap || mapMap->n == mapMap->diff) return;
    StopRoutine(_zoom);
    _zoom = StartRoutine(Zoom());
}

engine::Routine Map_CameraAnim::Zoom() {
    // The zoom may be asked for before a sector has named its active land, so it waits; the
    // pointers are read again afterwards.
    co_await engine::Until{[this] { return !mapMap || mapMap->activeState; }};
    auto* pivot = RectOf(map_p);
    auto* content = RectOf(map);
    auto* land =
        mapMap && mapMap->activeState ? mapMap->activeState->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!pivot || !content || !land) co_return;
    // The pivot moves onto the land, the content back to where it was, so nothing moves yet.
    const engine::Vec2 at = CanvasCentre(*land);
    const engine::Vec2 shift = at - CanvasCentre(*pivot);
    pivot->anchoredPosition += shift;
    // The content is a child of the pivot, so its offset is multiplied by the pivot's scale. A
    // shift of 100 at scale 2 needs 50 taken off here to cancel out. The lower limit prevents a
    // division by zero.
    content->anchoredPosition -= shift / std::max(pivot->transform().LocalScale().x, 1e-3f);
    pos = {pivot->anchoredPosition.x, pivot->anchoredPosition.y, 0};
    // The pivot now sits on the land, so moving it by this difference brings the land to the
    // content's original centre. With the land at (300, 100) and the centre at (0, 0), the pivot
    // travels (-300, -100).
    const engine::Vec2 home = engine::Vec2{pos} + (engine::Vec2{startPos} - at);
    for (float t = 0;;) {
        const float e = std::clamp(ease.Evaluate(t), 0.f, 1.f);
        // Scales around the pivot from 1 towards 2, which keeps the land itself in place under the
        // zoom. At a speed of 3 the run lasts about a third of a second.
        pivot->transform().SetLocalScale({1 + e, 1 + e, 1});
        pivot->anchoredPosition = engine::Vec2{pos} + (home - engine::Vec2{pos}) * e;
        co_await engine::NextFrame{};
        t += engine::Time::Delta() * SPEED_ANIMATION;
        if (t >= 1) break;
    }
}

void Map_CameraAnim::ResetToDefault() {
    if (!mapMap || mapMap->n == mapMap->diff) return;
    StopRoutine(_zoom);
    if (auto* pivot = RectOf(map_p)) {
        pivot->transform().SetLocalScale(engine::Vec3{1});
        pivot->anchoredPosition = {pos.x, pos.y};
    }
}

// ---- the modes ----

void MapBehaviour::Enable() { gameObject().SetActive(true); }
void MapBehaviour::Disable() { gameObject().SetActive(false); }

void MapBehaviour::SetBlockUI() {
    for (auto* b : _buttons)
        if (b) b->interactable = false;
}

void MapBehaviour::SetUnBlockUI() {
    for (auto* b : _buttons)
        if (b) b->interactable = true;
}

void Won::OnEnabled() { _delay = StartRoutine(DelayEnableInteractableBackButton()); }

// Leaving before the 1.5 s are over stops the wait, so the buttons are released here and are not
// left disabled for the next opening.
void Won::OnDisabled() {
    StopRoutine(_delay);
    SetUnBlockUI();
}

engine::Routine Won::DelayEnableInteractableBackButton() {
    SetBlockUI();
    co_await engine::Seconds(DELAY_ENABLE_INTERACTABLE);
    SetUnBlockUI();
}

// ---- WorldMapManager ----

void OpenWorldMap(TypeDataSetOpening mode, LocationController* controller) {
    if (auto* ui = UI::Instance())
        ui->Open(WORLD_MAP, std::make_shared<DataProvider>(DataProvider{Payload(DataSetOpening{mode, controller})}));
}

void WorldMapManager::DeleteSave() {
    if (Serializer::IsFileExist(WORLD_LANDS_SAVES)) Serializer::Delete(WORLD_LANDS_SAVES);
    // Reset together with the file, so the last seized land does not outlive the record it belongs
    // to.
    Saves::LastSeizeLand().SetValue(-1);
}

void WorldMapManager::OnCreated() {
    if (!_saveComponent || !_mapUSA) return;
    _saveComponent->LoadSave();
    // A full record uses the number of lands as its counter, which is how the map recognises that
    // it is full. Otherwise the next land's number is used, with a negative answer taken as land
    // 0.
    const int counter = _saveComponent->IsAllMapMy() ? _saveComponent->CountStates()
                                                     : std::max(_saveComponent->GetNextIDToSeizeland(), 0);
    _mapUSA->Initialize(counter);
}

void WorldMapManager::OnEnabled() {
    Saves::CountOpenWorldMap().Add(1);
    if (_cleareSaveOnStartDebug && _saveComponent) {
        _saveComponent->DeleteSave();
        _saveComponent->LoadSave();
    }
    EventManager::EmitEvent("ON_OPEN_WORLD_MAP");
    if (_saveComponent) _saveComponent->LoadSave();
}

engine::Routine WorldMapManager::Hide() {
    gameObject().SetActive(false);
    co_return;
}

// Sets up one opening from its payload. All modes are disabled before one is enabled, and they are
// picked by their position: 0 to look, 1 to attack, 2 after a win. A missing mode is skipped, but
// the rest of the opening still runs.
void WorldMapManager::SetData(const IDataProvider& data) {
    _behaviourMap = gameObject().GetComponentsInChildren<IBehaviourMap>(true);
    const DataSetOpening opening = data.GetData<DataSetOpening>();
    _typeOpeningSelf = opening.TypeDataSetOpening();
    _locationController = opening.LocationController();
    if (_locationController) _locationController->EnableRenderMainGame();
    for (auto* mode : _behaviourMap) mode->Disable();
    auto enable = [this](size_t k) {
        if (k >= _behaviourMap.size()) return;
        _behaviourMap[k]->Init();
        _behaviourMap[k]->Enable();
    };
    _attackStarted = false;
    switch (_typeOpeningSelf) {
        case TypeDataSetOpening::SIMPLE_OPEN:
            enable(0);
            break;
        case TypeDataSetOpening::ATTACK:
            enable(1);
            // A delay left from an earlier opening would otherwise start this attack too soon.
            StopRoutine(_attackDelay);
            _attackDelay = StartRoutine(DelayToAttack());
            break;
        case TypeDataSetOpening::WON: {
            enable(2);
            // The land is seized once the fade has cleared; with the screen already clear, at once.
            auto* panel = TransitionPanel::Instance();
            if (panel && panel->Opacity() > 0)
                panel->Close(0, 0.2f, [this, self = engine::Ref<engine::GameObject>(gameObject())] {
                    // The callback can run after this panel has been destroyed, so the object is
                    // checked before any member is touched.
                    if (self) OpenNextLand();
                });
            else
                OpenNextLand();
            break;
        }
        default:
            break;
    }
}

engine::Routine WorldMapManager::DelayToAttack() {
    // This is the manager's own 1.8 s, not the constant of the same name in the attack mode.
    co_await engine::Seconds(DELAY_TO_ATTACK);
    AttackStart();
}

void WorldMapManager::OnClickAttack() {
    StopRoutine(_attackDelay);
    AttackStart();
}

void WorldMapManager::AttackStart() {
    // Once per opening: the button and the delay both lead here.
    if (_attackStarted) return;
    _attackStarted = true;
    if (_mapCameraAnim) _mapCameraAnim->GoToAttack();
    if (auto* panel = TransitionPanel::Instance())
        panel->Open(0.3f, 0.2f, [this, self = engine::Ref<engine::GameObject>(gameObject())] {
            if (self) LoadSceneAttack();
        });
    else
        LoadSceneAttack();
    Play(sound::SoundEvents::OPEN_POPUP);
    StartRoutine(ResetZoomLater());
}

engine::Routine WorldMapManager::ResetZoomLater() {
    // Longer than the zoom's run of about a third of a second, so the map is put back after the
    // zoom has played.
    co_await engine::Seconds(0.5);
    if (_mapCameraAnim) _mapCameraAnim->ResetToDefault();
}

void WorldMapManager::LoadSceneAttack() {
    EventManager::EmitEvent("START_ASYNC_LOAD_META_ATTACK");
    // Scene numbers start at 0, so scene 3 exists only if there are at least four.
    if (engine::SceneManager::SceneCount() > kAttackScene) {
        engine::SceneManager::LoadAsync(kAttackScene);
    } else {
        // Without the attack scene in this build the ship comes home empty-handed.
        engine::Log::Warn("World map: no attack scene; back to the location");
        engine::SceneManager::Load(2);
    }
    EventManager::EmitEvent("ON_OPEN_SHIP_ATTACK");
}

void WorldMapManager::OpenNextLand() {
    // The record is advanced first, then the counter; the map plays the change on its next frame.
    if (_saveComponent) _saveComponent->OpenNext();
    // The counter stops at the last land: past it the map would no longer read as the player's.
    if (_mapUSA && _mapUSA->n < _mapUSA->diff) _mapUSA->n += 1;
}

void WorldMapManager::OnClickBackButton() {
    if (_locationController) _locationController->EnableRenderBuildGame();
    if (auto* ui = UI::Instance()) ui->Back();
    EventManager::EmitEvent("ON_CLOSE_WORLD_MAP");
    // Shown only when a won attack led to this opening, and after the panel has been told to go
    // back.
    if (_typeOpeningSelf == TypeDataSetOpening::WON) VideoAdvertisingAdapter::ShowInterstitial("int_attack");
}

void WorldMapManager::OnFrame() {
    // The testers' keys, in every build: O seizes the next land, C switches the fresh start.
    if (engine::Input::GetKeyDown(engine::Key::O)) OpenNextLandDebug();
    if (engine::Input::GetKeyDown(engine::Key::C)) {
        // Takes effect at the next opening, when the record is deleted and loaded anew.
        _cleareSaveOnStartDebug = !_cleareSaveOnStartDebug;
        engine::Log::Info("world map: a fresh land record at every opening {}", _cleareSaveOnStartDebug ? "on" : "off");
    }
}

}  // namespace swarmline::meta
