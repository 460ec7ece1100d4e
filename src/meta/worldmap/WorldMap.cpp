#include "meta/worldmap/WorldMap.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ads/VideoAdvertisingAdapter.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/TransitionPanel.h"
#include "foundation/panels/DataProvider.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundSystem.h"

namespace swarmline::meta {
namespace {

const engine::Color kClose = engine::Color::Hex(0x9aa3b5);
const engine::Color kOpen = engine::Color::Hex(0xff9f1c);
const engine::Color kMine = engine::Color::Hex(0x2ec4b6);

void Play(sound::SoundEvents e) {
    if (auto* s = sound::SoundSystem::Instance()) s->PlayOneShot(e, nullptr);
}

}  // namespace

// ---- Map_Sector ----

void Map_Sector::Initialize() {
    nSaved = n;
    nLoc = n - startN;
    _pop.assign(states.size(), 0.f);
    _open = IsOpen() ? 1.f : 0.f;
    _opening = false;
    _markerLand = -1;
    if (marker) marker->SetActive(false);
    if (nLoc >= 0 && nLoc < Count()) {
        _markerLand = nLoc;
        _drop = 1;
        if (map) map->isSecond = true;
        Play(sound::SoundEvents::META_BUILD_OPEN_AREA);
    }
    Paint();
}

void Map_Sector::Switch(bool fromWin) {
    const int before = nLoc;
    nLoc = n - startN;
    if (nLoc < -1) {
        nLoc = -1;
        Paint();
        return;
    }
    nLoc = std::min(Count(), nLoc);
    if (nLoc == -1) {
        Paint();
        return;
    }
    // The marker's old land falls to the player.
    if (fromWin && before >= 0 && before < Count() && before != nLoc) _pop[static_cast<size_t>(before)] = 0.5f;
    if (nLoc == Count()) {
        _markerLand = -1;
        Paint();
        return;
    }
    StopRoutine(_routine);
    _routine = StartRoutine(MarkerRoutine());
    Paint();
}

engine::Routine Map_Sector::MarkerRoutine() {
    EventManager::EmitEvent("WORLD_MAP_ANIMATION_OPEN_STATE");
    if (nLoc == 0 && nSaved != startN) {
        // A sector reached by this win opens a second after the capture.
        _markerLand = -1;
        _open = 0;
        Paint();
        co_await engine::RealSeconds(1.0);
        _opening = true;
        EventManager::EmitEvent("WORLD_MAP_START_ANIMATION_OPEN_SECTOR");
        Play(sound::SoundEvents::META_ATTACK_BUTTON);
    }
    _markerLand = nLoc;
    Paint();
    if (map && map->isSecond) {
        _drop = 0;
        co_await engine::RealSeconds(1.4);
        Play(sound::SoundEvents::UPGRADE);
    } else {
        if (map) map->isSecond = true;
        _drop = 1;
    }
    EventManager::EmitEvent("WORLD_MAP_ANIMATION_OPEN_STATE");
}

void Map_Sector::OnEnabled() {
    // An animation cut short by closing the map ends in its final state.
    _pop.assign(states.size(), 0.f);
    _open = IsOpen() ? 1.f : 0.f;
    _opening = false;
    _drop = 1;
    const int local = n - startN;
    if (local >= 0 && local < Count()) {
        _markerLand = local;
        Play(sound::SoundEvents::META_BUILD_OPEN_AREA);
    }
    Paint();
}

void Map_Sector::Paint() {
    const engine::Color grey = engine::Color::Hex(0xb9bfcc);
    if (band) band->color = engine::Lerp(grey, tint, _open);
    if (lockIcon) lockIcon->SetActive(_open < 1);
    for (int i = 0; i < Count(); ++i) {
        const int land = startN + i;
        const bool mine = land < n && !(i < static_cast<int>(_pop.size()) && _pop[static_cast<size_t>(i)] > 0.25f);
        const bool active = i == _markerLand;
        auto* img = states[static_cast<size_t>(i)];
        img->color = mine ? kMine : active ? kOpen : kClose;
        if (i < static_cast<int>(icons.size())) {
            auto* icon = icons[static_cast<size_t>(i)];
            icon->gameObject().SetActive(mine || (!active && land > n));
            icon->sprite = mine ? flag : lock;
        }
    }
    if (marker) {
        const bool shown = _markerLand >= 0 && _markerLand < Count();
        marker->SetActive(shown);
        if (shown) {
            auto* target = states[static_cast<size_t>(_markerLand)];
            marker->transform().SetParent(&target->transform(), false);
        }
    }
}

void Map_Sector::OnFrame() {
    const float dt = engine::Time::UnscaledDelta();
    _time += dt;
    bool repaint = false;
    for (size_t i = 0; i < _pop.size(); ++i) {
        float& p = _pop[i];
        const float s = p > 0 ? 1 + 0.35f * std::sin((0.5f - p) / 0.5f * 3.14159f) : 1;
        states[i]->transform().SetLocalScale({s, s, 1});
        if (p > 0) {
            const bool wasBefore = p > 0.25f;
            p = std::max(0.f, p - dt);
            repaint |= wasBefore != (p > 0.25f);
        }
    }
    if (_opening) {
        _open = std::min(1.f, _open + dt / 0.6f);
        if (lockIcon) {
            const float k = 1 + 0.6f * _open;
            lockIcon->transform().SetLocalScale({k, k, 1});
        }
        if (_open >= 1) {
            _opening = false;
            EventManager::EmitEvent("WORLD_MAP_END_ANIMATION_OPEN_SECTOR");
        }
        repaint = true;
    }
    if (marker && marker->ActiveSelf()) {
        _drop = std::min(1.f, _drop + dt / 0.45f);
        // Drops in with a bounce, then bobs.
        const float e = 1 - std::pow(1 - _drop, 3.f) * std::cos(_drop * 9.f);
        const float y = 56 + (1 - e) * 260 + 8 * std::sin(_time * 5);
        if (auto* rt = marker->GetComponent<engine::ui::RectTransform>()) rt->anchoredPosition = {0, y};
    }
    if (repaint) Paint();
}

void OpenWorldMap(TypeDataSetOpening mode) {
    if (auto* ui = UI::Instance())
        ui->Open(WORLD_MAP, std::make_shared<DataProvider>(DataProvider{Payload(DataSetOpening{mode})}));
}

void WorldMapManager::Init() {
    // Once, at the first opening: the designer fields are set by then.
    if (_save) return;
    if (_backButton) _backButton->onClick.Add(this, &WorldMapManager::OnClickBackButton);
    _layout.sectorLands = sectors;
    _save = std::make_unique<SaveLandComponent>(_layout.Total());
    _save->LoadSave();
    _n = _save->IsAllMapMy() ? _save->CountStates() : std::max(_save->GetNextIDToSeizeland(), 0);
    _nOld = _n;
    _fill = _layout.Progress(_n);
    if (auto* content = _mapContent ? _mapContent->GetComponent<engine::ui::RectTransform>() : nullptr)
        _contentStart = content->anchoredPosition;
    for (size_t k = 0; k < mapSectors.size(); ++k) {
        Map_Sector& sector = *mapSectors[k];
        sector.map = this;
        sector.id = static_cast<int>(k);
        sector.startN = _layout.StartOf(static_cast<int>(k));
        sector.n = _n;
        sector.Initialize();
    }
}

engine::Routine WorldMapManager::Show() {
    Init();
    if (auto* content = _mapContent ? _mapContent->GetComponent<engine::ui::RectTransform>() : nullptr) {
        content->transform().SetLocalScale(engine::Vec3{1});
        content->anchoredPosition = _contentStart;
    }
    gameObject().SetActive(true);
    Saves::CountOpenWorldMap().Add(1);
    EventManager::EmitEvent("ON_OPEN_WORLD_MAP");
    _save->LoadSave();
    Paint();
    co_return;
}

engine::Routine WorldMapManager::BlockBack() {
    if (_backButton) _backButton->interactable = false;
    co_await engine::RealSeconds(BLOCK_BACK_WON);
    if (_backButton) _backButton->interactable = true;
}

engine::Routine WorldMapManager::Hide() {
    StopRoutine(_attack);
    StopRoutine(_block);
    if (_backButton) _backButton->interactable = true;
    gameObject().SetActive(false);
    co_return;
}

void WorldMapManager::SetData(const IDataProvider& data) {
    Init();
    _mode = data.GetData<DataSetOpening>().Type();
    // The attack mode has no way back: the ship has sailed.
    if (_backButton) _backButton->gameObject().SetActive(_mode != TypeDataSetOpening::ATTACK);
    if (_title)
        _title->SetText(_mode == TypeDataSetOpening::ATTACK ? "ATTACK!"
                        : _mode == TypeDataSetOpening::WON  ? "VICTORY!"
                                                            : "WORLD MAP");
    switch (_mode) {
        case TypeDataSetOpening::ATTACK:
            _attack = StartRoutine(AttackStart());
            break;
        case TypeDataSetOpening::WON:
            // The way back stays shut while the won land is seized and shown.
            StopRoutine(_block);
            _block = StartRoutine(BlockBack());
            if (auto* panel = TransitionPanel::Instance(); panel && panel->Opacity() > 0)
                panel->Close(0, 0.2f, [this, self = engine::Ref<engine::GameObject>(gameObject())] {
                    if (self) OpenNextLand();
                });
            else
                OpenNextLand();
            break;
        default:
            break;
    }
    Paint();
}

engine::Routine WorldMapManager::Zoom() {
    // Onto the land under attack: the map doubles in size around it.
    auto* content = _mapContent ? _mapContent->GetComponent<engine::ui::RectTransform>() : nullptr;
    engine::ui::Image* land = nullptr;
    for (auto* sector : mapSectors)
        if (sector->MarkerLand() >= 0) land = sector->states[static_cast<size_t>(sector->MarkerLand())];
    if (!content || !land || _n >= _layout.Total()) co_return;
    const engine::Vec2 start = content->anchoredPosition;
    const engine::Vec2 offset =
        land->GetComponent<engine::ui::RectTransform>()->CanvasBounds().Center() - content->CanvasBounds().Center();
    for (float t = 0; t < 1; t += engine::Time::UnscaledDelta() * 3.f) {
        const float e = t * t * (3 - 2 * t);
        content->transform().SetLocalScale({1 + e, 1 + e, 1});
        content->anchoredPosition = start - offset * (1 + e) * e;
        co_await engine::NextFrame{};
    }
}

engine::Routine WorldMapManager::AttackStart() {
    co_await engine::Seconds(DELAY_TO_ATTACK);
    StartRoutine(Zoom());
    Play(sound::SoundEvents::OPEN_POPUP);
    auto load = [] {
        EventManager::EmitEvent("START_ASYNC_LOAD_META_ATTACK");
        if (engine::SceneManager::SceneCount() > kAttackScene) {
            engine::SceneManager::LoadAsync(kAttackScene);
        } else {
            // Without the attack scene in this build the ship comes home empty-handed.
            engine::Log::Warn("World map: no attack scene; back to the location");
            engine::SceneManager::Load(2);
        }
        EventManager::EmitEvent("ON_OPEN_SHIP_ATTACK");
    };
    if (auto* panel = TransitionPanel::Instance())
        panel->Open(0.3f, 0.2f, load);
    else
        load();
}

void WorldMapManager::OpenNextLand() {
    const int seized = _save->GetNextIDToSeizeland();
    if (_save->OpenNext()) {
        Play(sound::SoundEvents::META_BUILD_OPEN_AREA);
        if (_layout.CompletesSector(seized)) {
            _prize.rewardDiamonds = _rewardDiamonds;
            _prize.Due();
            _prize.Pay();
            _prizeShow = 2.f;
            Play(sound::SoundEvents::UPGRADE);
        }
    }
    _n = _save->IsAllMapMy() ? _save->CountStates() : std::max(_save->GetNextIDToSeizeland(), 0);
    Paint();
}

void WorldMapManager::OnClickBackButton() {
    if (_mode == TypeDataSetOpening::ATTACK) return;
    const TypeDataSetOpening mode = _mode;
    _mode = TypeDataSetOpening::NONE;
    if (auto* ui = UI::Instance()) ui->Back();
    EventManager::EmitEvent("ON_CLOSE_WORLD_MAP");
    if (mode == TypeDataSetOpening::WON) VideoAdvertisingAdapter::ShowInterstitial("int_attack");
}

void WorldMapManager::Paint() {
    for (size_t i = 0; i < lands.size() && mapSectors.empty(); ++i) {
        const TypeStateLand s = _save->State(static_cast<int>(i));
        lands[i]->color = s == TypeStateLand::MY                                     ? kMine
                          : (s == TypeStateLand::OPEN || s == TypeStateLand::ATTACK) ? kOpen
                                                                                     : kClose;
        if (i < landLabels.size())
            landLabels[i]->SetText(s == TypeStateLand::MY ? "OK" : s == TypeStateLand::OPEN ? "!" : "");
    }
    const int sector = _layout.SectorOf(std::min(_n, std::max(_layout.Total() - 1, 0)));
    if (_textNameZone) _textNameZone->SetText("SECTOR " + std::to_string(sector + 1));
}

void WorldMapManager::OnFrame() {
    Init();
    const float dt = engine::Time::UnscaledDelta();
    _pulse += dt;
    // The land to attack next pulses; the bar eases toward the sector's share.
    const float target = _prizeShow > 0 ? 1.f : _layout.Progress(_n);
    _fill += std::clamp(target - _fill, -_speedFilling * dt * 3, _speedFilling * dt);
    if (_imgProgress) _imgProgress->fillAmount = _fill;
    if (_n != _nOld) {
        // The sectors play the change: capture, the next marker, a new sector.
        if (_n == _layout.Total()) engine::Log::Info("FullMap");
        for (auto* sector : mapSectors) {
            sector->n = _n;
            sector->Switch(true);
        }
        _nOld = _n;
    }
    if (mapSectors.empty() && _n >= 0 && _n < static_cast<int>(lands.size())) {
        const float s = 1 + 0.08f * std::sin(_pulse * 6);
        lands[static_cast<size_t>(_n)]->transform().SetLocalScale({s, s, 1});
    }
    if (_textPrize) {
        _prizeShow = std::max(0.f, _prizeShow - dt);
        _textPrize->SetText(_prizeShow > 0 ? "+" + std::to_string(_rewardDiamonds) + " DIAMONDS!"
                                           : "PRIZE " + std::to_string(_rewardDiamonds));
        const float pop = _prizeShow > 0 ? 1 + 0.15f * std::sin(_prizeShow * 12) : 1;
        _textPrize->transform().SetLocalScale({pop, pop, 1});
    }
    if (engine::Input::GetKeyDown(engine::Key::O)) OpenNextLand();
}

}  // namespace swarmline::meta
