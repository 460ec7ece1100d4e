/*
 * Runs the hub of the location scene and the start-screen button that leads into it. Ship seats
 * are counted twice: AddedPassengers reserves them when walkers are sent, while
 * AddPedestrianToShip moves the bar as each one boards. FullShip swaps the build button for the
 * attack button, and its tap passes through AttackTap, AttackDeparture and AttackOpenMap on named
 * timers. Calls about a building are passed on to the component whose object bears that name. The
 * two classes meet only in the stored values: the button moves BuildTutorial from 0 to 1, and the
 * hub later moves it from 2 to 3 and to 6.
 */
#include "meta/location/MetaGame.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/EventsAnalytics.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/TransitionPanel.h"
#include "foundation/objectfiles/Serializer.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundEvents.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/timers/FunctionTimer.h"
#include "meta/buildings/BuildButtonComponent.h"
#include "meta/buildings/BuildingController.h"
#include "meta/camera/CameraControllerMetaGame.h"
#include "meta/location/LocationController.h"
#include "meta/notifications/LocationNotification.h"
#include "meta/ship/ShipController.h"
#include "meta/worldmap/WorldMap.h"
#include "screens/debug/DebugActions.h"
#include "screens/layout/LayoutHelpers.h"

namespace swarmline::meta {
namespace {

// Set in OnCreated and cleared in OnDestroyed, so callers get null while no hub exists and have to
// check for it.
MetaGameController* gInstance = nullptr;

// Accepts an empty reference and calls SetActive only on a real change, which lets the per-frame
// and polled code call it freely.
void Show(engine::Ref<engine::GameObject>& o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

MetaGameController* MetaGameController::Instance() { return gInstance; }

void MetaGameController::SetLayerBuiildings(engine::Transform& parent, int layer) {
    parent.gameObject().SetLayerRecursively(layer);
}

// Without a ship the capacity is 0, so code that divides by it raises it to at least 1 first.
int MetaGameController::Capacity() const { return _shipController ? _shipController->MaxPassengers() : 0; }

bool MetaGameController::ChekedMaxPasssengers() const { return CurrentShipPasssengers == Capacity(); }

// With capacity 50 and 45 seats reserved, sending 8 gives 50 - 45 - 8 = -3, three too many;
// sending 5 gives 0, as does any number that leaves seats free.
int MetaGameController::ShipDifference(int passengers) const {
    const int d = Capacity() - CurrentShipPasssengers - passengers;
    return d < 0 ? d : 0;
}

// The full ship is recognised by equality, so a batch has to be trimmed with ShipDifference
// beforehand. At capacity 50 with 45 reserved, adding 5 raises the AttackShip flag, while adding 8
// gives 53 and passes the mark without raising it. Zero and negative batches are ignored.
void MetaGameController::AddedPassengers(int currentPassengers) {
    if (currentPassengers <= 0) return;
    CurrentShipPasssengers += currentPassengers;
    if (CurrentShipPasssengers == Capacity()) {
        EventManager::EmitEvent("DEACTIVE_META");
        Saves::AttackShip().SetValue(1);
    }
}

// Reads the ship's own count of boarded passengers, not CurrentShipPasssengers, so the bar lags
// behind the reservation while walkers are still on their way.
void MetaGameController::UpdatePasssengers() {
    if (_progressBarLocation && _shipController)
        _progressBarLocation->fillAmount =
            static_cast<float>(_shipController->CurrentPassengers()) / static_cast<float>(std::max(Capacity(), 1));
}

// The record is stored under the name of the ship's object, so renaming that object loses the
// saved count. With no ship or no record the current reservation stays as it is.
void MetaGameController::LoadData() {
    if (!_shipController) return;
    const auto record = Serializer::Load<BuildingSaveData>(_shipController->gameObject().Name());
    if (!record) return;
    // A saved count above the present capacity is cut down to it: 60 saved with room for 50
    // becomes 50, which keeps the equality tests for a full ship working.
    CurrentShipPasssengers = std::clamp(record->CurrentPedestrian, 0, Capacity());
    if (CurrentShipPasssengers == Capacity()) Show(_animationProgressBar, false);
    UpdatePasssengers();
}

// Leaves CurrentShipPasssengers alone, because this walker's seat was already reserved at the
// send; counting it here too would fill the ship twice over.
void MetaGameController::AddPedestrianToShip() {
    if (_shipController) _shipController->AddPassengers(1);
    UpdatePasssengers();
}

// Reached through OnFullShip and through the OPEN_META_ATTACK_BUTTON event, so it may run more
// than once and has to give the same result each time.
void MetaGameController::FullShip() {
    EventManager::EmitEvent("DEACTIVE_META");
    if (_progressBarLocation) _progressBarLocation->fillAmount = 1;
    // Switching off and on again re-enables the animation object even if it was already active.
    Show(_animationProgressBar, false);
    Show(_animationProgressBar, true);
    // Stays set for the rest of this object's life, so later UpdateUI calls keep the build button
    // hidden behind the attack offer.
    _shipFullOffered = true;
    if (_buttonBuild) _buttonBuild->gameObject().SetActive(false);
    if (_buttonAttack) {
        _buttonAttack->gameObject().SetActive(true);
        // Cleared before adding, so that a repeated FullShip does not leave AttackTap registered
        // twice and start two departures from one tap.
        _buttonAttack->onClick.Clear();
        _buttonAttack->onClick.Add(this, &MetaGameController::AttackTap);
    }
}

// The first of three steps. The stored state, the bar and the camera change at once here; the
// departure follows from a zero-delay timer, and the world map opens kAttackDelay seconds after
// that.
void MetaGameController::AttackTap() {
    // From here on OnClickWorldMapButton does nothing, so a plain map opening cannot cut in before
    // the attack's own.
    _attacking = true;
    EventManager::EmitEvent("ON_CLICK_SHIP_ATTACK");
    AnalyticsAttack = 1;
    analytics::EventsAnalytics::AnalyticsEventBuildingAttackShip("");
    HideFadeImage();
    if (_shipController) {
        SetLayerBuiildings(_shipController->transform(), CameraControllerMetaGame::kLayerLocation);
        Show(_shipController->FingerTutorial(), false);
        Show(_shipController->TextTutorial(), false);
    }
    _vibroClick.Vibrate();
    // Takes back the flag that AddedPassengers set when the last seat was reserved.
    Saves::AttackShip().SetValue(0);
    Saves::BuildTutorial().SetValue(6);
    if (_progressBarLocation) _progressBarLocation->fillAmount = 0;
    if (_buttonAttack) _buttonAttack->gameObject().SetActive(false);
    if (cameraController) {
        cameraController->SetTutorialCamera(false);
        // The camera goes to the ship's attack root if there is one, otherwise to the ship's own
        // object.
        const engine::GameObject* root = _shipController ? _shipController->ShipRootAttack().Get() : nullptr;
        if (!root && _shipController) root = &_shipController->gameObject();
        if (root) cameraController->ToMoveCameraOfObject(root->transform().Position());
        cameraController->ToScaleCameraOfObject(CAMERA_SIZE_SHIP);
    }
    // The callback uses the raw this pointer, so it first checks through the reference that the
    // object still exists. OnDestroyed also stops timers by the name "ShipAttack", so both timers
    // of the sequence must keep that name.
    auto self = engine::Ref<engine::GameObject>(gameObject());
    FunctionTimer::Create(
        *gameObject().GetScene(),
        [this, self] {
            if (self) AttackDeparture();
        },
        0.f, "ShipAttack");
    if (_buttonAttack) _buttonAttack->onClick.Clear();
}

void MetaGameController::AttackDeparture() {
    auto self = engine::Ref<engine::GameObject>(gameObject());
    FunctionTimer::Create(
        *gameObject().GetScene(),
        [this, self] {
            if (self) AttackOpenMap();
        },
        kAttackDelay, "ShipAttack");
    OnShipAttack.Invoke();
    // A FullShip since the tap would have shown the button again, so it is hidden once more.
    if (_buttonAttack) _buttonAttack->gameObject().SetActive(false);
}

// The attack is counted here and not at the tap, so a scene destroyed during the delay adds
// nothing to CountOpenShipAttack.
void MetaGameController::AttackOpenMap() {
    meta::OpenWorldMap(TypeDataSetOpening::ATTACK, locationController);
    Saves::CountOpenShipAttack().Add(1);
    analytics::EventsAnalytics::AnalyticsEventAttackStart();
}

void MetaGameController::OnClickWorldMapButton() {
    if (!_attacking) OpenWorldMap();
}

void MetaGameController::OpenWorldMap() {
    if (_shipController) _shipController->HideUIShip();
    // The meta:: prefix is required: inside the class a bare OpenWorldMap names this member and
    // hides the free function.
    meta::OpenWorldMap(TypeDataSetOpening::SIMPLE_OPEN, locationController);
}

void MetaGameController::ToFadeImage() {
    if (!_fadeImage) return;
    _fadeImage->gameObject().SetActive(true);
    // Stops a fade still in progress, since two routines would otherwise write the same colour in
    // turn.
    StopRoutine(_corDoAlpha);
    _corDoAlpha = StartRoutine(DoAlpha(0, 0, 0, kFadeAlpha));
}

void MetaGameController::HideFadeImage() {
    if (_fadeImage) _fadeImage->gameObject().SetActive(false);
}

// Goes by the image being active, not by its darkness, so it is true from the start of
// ToFadeImage, before the fade itself has begun.
bool MetaGameController::Dimmed() const { return _fadeImage && _fadeImage->gameObject().ActiveSelf(); }

// Holds an almost clear image through the delay, then blends from transparent to the target. With
// a target alpha of 0.6 over 0.3 s, the alpha is 0.3 after 0.15 s. The closing assignment is
// needed because the loop ends without having drawn the exact target.
engine::Routine MetaGameController::DoAlpha(float r, float g, float b, float a) {
    const engine::Color target{r, g, b, a};
    _fadeImage->color = {0, 0, 0, 0.01f};
    co_await engine::Seconds(TIME_DELAY_ALPHA);
    for (float elapsed = 0; elapsed < TIME_DURATION_ALPHA; elapsed += engine::Time::Delta()) {
        _fadeImage->color =
            engine::Lerp(engine::Color{0, 0, 0, 0}, target, std::clamp(elapsed / TIME_DURATION_ALPHA, 0.f, 1.f));
        co_await engine::EndOfFrame{};
    }
    _fadeImage->color = target;
}

engine::Routine MetaGameController::DoCount(float targetValue) {
    co_await engine::Seconds(TIME_DELAY);
    if (!_progressBarLocation) co_return;
    const float start = _progressBarLocation->fillAmount;
    const float end = targetValue / static_cast<float>(std::max(Capacity(), 1));
    for (float elapsed = 0; elapsed < TIME_DURATION_COUNT; elapsed += engine::Time::Delta()) {
        _progressBarLocation->fillAmount = start + (end - start) * std::clamp(elapsed / TIME_DURATION_COUNT, 0.f, 1.f);
        co_await engine::NextFrame{};
    }
    _progressBarLocation->fillAmount = end;
    if (end >= 1) {
        Show(_animationProgressBar, false);
        co_await engine::Seconds(0.1f);
        Show(_animationProgressBar, true);
    }
    _corDoCount = {};
}

// ---- the running walkers' loop ----

void MetaGameController::OnStartPedestrianRun(const Payload&) {
    // The first group starts the loop and later ones just raise the count. The comparison is <=
    // because a STOP that arrives after BreakSoundRun zeroed the count takes it below zero: from
    // -1 the next start gives 0 and still plays.
    if (++_countSoundPedestrianRun <= 1 && _iAudioSource)
        _iAudioSource->PlaySound(sound::SoundEvents::META_BUILD_HUMANS_RUN);
}

void MetaGameController::OnStopPedestrianRun(const Payload&) {
    if (--_countSoundPedestrianRun <= 0 && _iAudioSource) _iAudioSource->StopSound();
}

void MetaGameController::BreakSoundRun(const Payload&) {
    if (_iAudioSource) _iAudioSource->StopSound();
    _countSoundPedestrianRun = 0;
}

// Mutes the source instead of stopping it, so the loop and its group count carry on while another
// panel is in front.
void MetaGameController::ChangePanelID(int panelID) {
    if (auto* source = _iAudioSource ? _iAudioSource->AudioSource() : nullptr)
        source->SetVolume(panelID == LOCATION ? 1.f : 0.f);
}

void MetaGameController::OnOpenAttackButton(const Payload&) { FullShip(); }

// ---- lifecycle ----

void MetaGameController::OnCreated() {
    gInstance = this;
    if (!_iAudioSource) _iAudioSource = GetComponent<sound::AudioSourceComponent>();
    // The reservation is needed from the start, but the bar that LoadData fills is emptied again
    // just below; OnStart loads a second time to fill it.
    LoadData();
    if (_progressBarLocation) _progressBarLocation->fillAmount = 0;
    Show(_animationProgressBar, false);
    AddPedestrianShip.Add(this, &MetaGameController::AddPedestrianToShip);
    OnFullShip.Add(this, &MetaGameController::FullShip);
    AnalyticsBuilding = AnalyticsAttack = AnalyticsCollect = 0;
    // Listened to from creation to destruction, unlike the events in OnEnabled, so the closing of
    // the map is also heard while this component is disabled.
    EventManager::StartListening("ON_CLOSE_WORLD_MAP", this, &MetaGameController::OnCloseWorldMap);
}

void MetaGameController::OnStart() {
    LoadData();
    if (auto* ui = UI::Instance()) ui->OnPanelChanged.Add(this, &MetaGameController::ChangePanelID);
    if (_buttonMap) _buttonMap->onClick.Add(this, &MetaGameController::OnClickWorldMapButton);
    // Back from a won attack the location controller reopens the map; the ship is still at sea and
    // sails home once the map closes.
    _wonMapShown = LocationController::IsAttack && LocationController::IsAttackWin;
    if (_wonMapShown && _shipController)
        if (auto* ships = _shipController->Animation()) ships->AwayAtSea();
    UpdateUI();
}

void MetaGameController::OnEnabled() {
    // No STOP events are heard while the component is disabled, so a count kept from before could
    // be out of date.
    _countSoundPedestrianRun = 0;
    EventManager::StartListening("START_PEDESTRIAN_RUN", this, &MetaGameController::OnStartPedestrianRun);
    EventManager::StartListening("STOP_PEDESTRIAN_RUN", this, &MetaGameController::OnStopPedestrianRun);
    EventManager::StartListening("CLICK_CLOSE_ROOM", this, &MetaGameController::BreakSoundRun);
    EventManager::StartListening("ON_CLICK_SHIP_ATTACK", this, &MetaGameController::BreakSoundRun);
    EventManager::StartListening("OPEN_META_ATTACK_BUTTON", this, &MetaGameController::OnOpenAttackButton);
}

void MetaGameController::OnDisabled() {
    EventManager::StopListening("START_PEDESTRIAN_RUN", this, &MetaGameController::OnStartPedestrianRun);
    EventManager::StopListening("STOP_PEDESTRIAN_RUN", this, &MetaGameController::OnStopPedestrianRun);
    EventManager::StopListening("CLICK_CLOSE_ROOM", this, &MetaGameController::BreakSoundRun);
    EventManager::StopListening("ON_CLICK_SHIP_ATTACK", this, &MetaGameController::BreakSoundRun);
    EventManager::StopListening("OPEN_META_ATTACK_BUTTON", this, &MetaGameController::OnOpenAttackButton);
    Saves::DiamondSquade().SetValue(0);
}

void MetaGameController::OnDestroyed() {
    EventManager::StopListening("ON_CLOSE_WORLD_MAP", this, &MetaGameController::OnCloseWorldMap);
    Saves::DiamondSquade().SetValue(0);
    // Ends a pending departure or map opening, so that neither step of the attack runs after the
    // hub is gone.
    FunctionTimer::StopAllTimersWithName("ShipAttack");
    AddPedestrianShip.Remove(this, &MetaGameController::AddPedestrianToShip);
    OnFullShip.Remove(this, &MetaGameController::FullShip);
    if (auto* ui = UI::Instance()) ui->OnPanelChanged.Remove(this, &MetaGameController::ChangePanelID);
    // Leaving advances the tutorial from the built step alone; at other values it stays put.
    if (Saves::BuildTutorial().Value() == 2) Saves::BuildTutorial().SetValue(3);
    // If another hub has registered itself in the meantime, its pointer must survive the
    // destruction of this one.
    if (gInstance == this) gInstance = nullptr;
}

void MetaGameController::OnFrame() {
    // The gloss of the attack button hides under the dimmer.
    if (Dimmed())
        Show(_glossFXAttack, false);
    else if (_glossFXAttack && !_glossFXAttack->ActiveSelf())
        _glossFXAttack->SetActive(true);
    // The dimmer darkens the town through the camera's veil, under what a tutorial highlights.
    if (cameraController) cameraController->SetVeil(Dimmed() ? _fadeImage->color.a : 0.f);
    if (_diamondText) _diamondText->SetText(std::to_string(Saves::Diamond().Value()));
    // The cast drops the fraction: a fill of 0.459 reads 45, and 0.999 reads 99, so 100 appears
    // only once the ship is really full.
    if (_shipText && _shipController)
        _shipText->SetText(TranslateFormat::Translated(
            "SHIP_FILL", {std::to_string(static_cast<int>(_shipController->model.Fill() * 100))}));
}

// ---- the build offer ----

BuildingComponent* MetaGameController::Find(const std::string& name) const {
    // Returns the first match, so names have to be unique among the buildings. The forwarding
    // methods below quietly do nothing when the name is unknown.
    for (auto* b : buildings)
        if (b->gameObject().Name() == name) return b;
    return nullptr;
}

void MetaGameController::Completed(const Entity& e) {
    if (auto* b = Find(e.EntityObject)) b->Completed(e.MaxPedestrian, e.StartPedestrian, e.TimeSecondsGenerate);
}

void MetaGameController::Build(const Entity& e) {
    if (auto* b = Find(e.EntityObject)) b->Build(e.MaxPedestrian, e.StartPedestrian, e.TimeSecondsGenerate);
}

void MetaGameController::Active(const std::string& name, bool canPay, int cost, bool isCamMove) {
    if (auto* b = Find(name)) b->Active(canPay, static_cast<float>(cost), isCamMove);
}

void MetaGameController::HideObject(const std::string& name, const std::string& part) {
    // Unlike its neighbours this does no lookup by name: the first building receives both the name
    // and the part, whichever building is meant.
    if (!buildings.empty()) buildings.front()->HideObject(name, part);
}

void MetaGameController::Deactivate(const std::string& name) {
    if (auto* b = Find(name)) b->gameObject().SetActive(false);
}

// The index is a position in the buildings list, so the list's order matters; a negative or too
// large index is ignored.
void MetaGameController::TryPlaySounOpenArea(int index) {
    if (index >= 0 && index < static_cast<int>(buildings.size()))
        buildings[static_cast<size_t>(index)]->TryPlaySounOpenArea();
}

void MetaGameController::UpdateUI() {
    // The build button's own component decides if there is one; otherwise the offer depends on the
    // model having a next level.
    const bool offered = _buildButton ? _buildButton->Shown() : locationComponent && locationComponent->NextLevel();
    const bool squadPanel = _panelWonSquad && _panelWonSquad->gameObject().ActiveSelf();
    if (_buttonBuild) _buttonBuild->gameObject().SetActive(offered && !_shipFullOffered && !squadPanel);
}

void MetaGameController::OnCloseWorldMap(const Payload&) {
    // Has to come first: the button's state read further down is handed to the squad's panel and
    // must reflect the current offer.
    UpdateUI();
    // Home from a won attack the squad's panel shows what it won. The attack's own popup paid that, so
    // nothing is held back for this claim: only its video adds the multiple.
    if (_wonMapShown && _panelWonSquad) {
        // Cleared so that the panel comes up once, and closing the map again later in the visit
        // just refreshes the button.
        _wonMapShown = false;
        const bool buildShown = _buttonBuild && _buttonBuild->gameObject().ActiveSelf();
        _panelWonSquad->UpdateUI(_buttonBuild, buildShown);
        if (_buttonBuild) _buttonBuild->gameObject().SetActive(false);
    }
}

// ---- OpenLocationButton ----

void OpenLocationButton::OnCreated() {
    // Subscribed for the object's whole life, so an unlock is also noticed while the button is
    // disabled.
    Saves::OpenLocation().OnChanged.Add(this, &OpenLocationButton::OpenLocation_OnChanged);
}

void OpenLocationButton::OnDestroyed() {
    Saves::OpenLocation().OnChanged.Remove(this, &OpenLocationButton::OpenLocation_OnChanged);
}

void OpenLocationButton::OpenLocation_OnChanged(int) { UpdateUI(); }

void OpenLocationButton::OnStart() {
    if (_buttonLocation) _buttonLocation->onClick.Add(this, &OpenLocationButton::OpenLocation);
    UpdateUI();
}

void OpenLocationButton::OnEnabled() {
    _timeCheck = engine::Time::RealNow();
    // The dimmer is switched off before UpdateUI, which starts the fade and the finger's delay
    // only when it finds the dimmer inactive. At tutorial step 0 the introduction therefore plays
    // anew on each enabling.
    if (_fadeImage) _fadeImage->gameObject().SetActive(false);
    Show(_fingerRoot, false);
    if (_fingerImage) _fingerImage->gameObject().SetActive(false);
    UpdateUI();
}

// Fades from whatever colour the image has after the delay, and checks the image only then, since
// the wait comes first.
engine::Routine OpenLocationButton::DoAlpha(engine::Color target) {
    co_await engine::Seconds(TIME_DELAY_ALPHA);
    if (!_fadeImage) co_return;
    const engine::Color from = _fadeImage->color;
    for (float t = 0; t < TIME_DURATION_ALPHA; t += engine::Time::UnscaledDelta()) {
        _fadeImage->color = engine::Lerp(from, target, std::clamp(t / TIME_DURATION_ALPHA, 0.f, 1.f));
        co_await engine::NextFrame{};
    }
    _fadeImage->color = target;
}

void OpenLocationButton::OnFrame() {
    if (_strip) {
        auto* ui = UI::Instance();
        // Settings, popups and the testers' menu open over the start panel: the button steps aside for them.
        const bool shown =
            ui && ui->CurrentPanelId() == START && !ui->IsSinglePanelShown() && !DebugMenuButton::IsMenuShown();
        if (_strip->ActiveSelf() != shown) {
            _strip->SetActive(shown);
            // UpdateUI returns early while the strip is hidden, so whatever changed in the
            // meantime is applied now.
            if (shown) UpdateUI();
        }
    }
    // Only OpenLocation has a change listener here. The tutorial step and the number of completed
    // levels are picked up by this poll, up to DURATION_CHECK seconds late.
    if (engine::Time::RealNow() - _timeCheck > DURATION_CHECK) {
        _timeCheck = engine::Time::RealNow();
        UpdateUI();
    }
}

void OpenLocationButton::UpdateUI() {
    // A hidden strip catches up when it shows again.
    if (_buttonLocation) {
        const engine::Transform* parent = _buttonLocation->transform().Parent();
        if (parent && !parent->gameObject().ActiveInHierarchy()) return;
    }
    // Both are shown by default and hidden again by the tutorial cases below, so they come back by
    // themselves once a tutorial step is over.
    Show(_tutorialGame, true);
    Show(_notificationBuild, true);
    const bool unlocked = Saves::OpenLocation().Value() == 1;
    const int step = Saves::BuildTutorial().Value();
    auto showFingerImage = [this](bool shown) {
        if (_fingerImage && _fingerImage->gameObject().ActiveSelf() != shown)
            _fingerImage->gameObject().SetActive(shown);
    };
    if (unlocked && step == 0) {
        // The first visit: the screen dims round the button and the finger follows 0.7 s later.
        if (_fadeImage && !_fadeImage->gameObject().ActiveSelf()) {
            // The active dimmer marks the introduction as started, so the repeated polls neither
            // restart the fade nor create further timers.
            _fadeImage->gameObject().SetActive(true);
            _fadeImage->color = {0, 0, 0, 0};
            _alpha = StartRoutine(DoAlpha({0, 0, 0, 0.6f}));
            showFingerImage(false);
            auto self = engine::Ref<engine::GameObject>(gameObject());
            FunctionTimer::Create(
                *gameObject().GetScene(),
                [self, showFingerImage] {
                    // The finger helper holds a raw this, hence the check of self first. The step
                    // is read again because the player may have entered the location during the
                    // 0.7 s.
                    if (self && Saves::BuildTutorial().Value() == 0) showFingerImage(true);
                },
                0.7f, "CloseMeta");
        }
        Show(_fingerRoot, true);
        Show(_tutorialGame, false);
        Show(_notificationBuild, false);
    } else {
        if (_fadeImage && _fadeImage->gameObject().ActiveSelf()) {
            // Without this the fade would go on colouring the image after it was put away.
            StopRoutine(_alpha);
            _fadeImage->gameObject().SetActive(false);
        }
        // Back to the town once the levels have taught enough: the finger alone, without its caption.
        const bool pointBack = unlocked && step == 4 && Saves::LevelCompleteSum().Value() > 7;
        // At step 4 the finger appears from the eighth completed level on: a sum of 7 hides it, 8
        // shows it. At other steps, or while locked, it is hidden.
        Show(_fingerRoot, pointBack);
        if (pointBack) {
            showFingerImage(true);
            Show(_tutorialText, false);
            Show(_tutorialGame, false);
        }
    }
    const size_t look = unlocked ? 0 : 1;
    if (_icon) _icon->sprite = _stateIcon[look];
    if (_iconBtn) _iconBtn->sprite = _stateIconBtn[look];
    // Kept besides the button's interactable flag because OpenLocation is public and checks it for
    // itself.
    _isLocked = !unlocked;
    if (_buttonLocation) _buttonLocation->interactable = unlocked;
    if (_locationNotification) _locationNotification->Init(_isLocked);
}

void OpenLocationButton::OpenLocation() {
    if (_isLocked) return;
    analytics::EventsAnalytics::AnalyticsEventBuildingEnter("");
    // The step is stored before the load begins, so the location scene already finds 1 when it
    // starts. Later visits leave the step unchanged.
    if (Saves::BuildTutorial().Value() == 0) Saves::BuildTutorial().SetValue(1);
    auto load = [] { engine::SceneManager::Load(2); };
    // The load is handed to the transition panel as a callback; without a panel the scene loads
    // directly.
    if (auto* panel = TransitionPanel::Instance())
        panel->Open(0, 0.2f, load);
    else
        load();
}

}  // namespace swarmline::meta
