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
    _fill = _layout.Progress(_n);
}

engine::Routine WorldMapManager::Show() {
    Init();
    gameObject().SetActive(true);
    Saves::CountOpenWorldMap().Add(1);
    EventManager::EmitEvent("ON_OPEN_WORLD_MAP");
    _save->LoadSave();
    Paint();
    co_return;
}

engine::Routine WorldMapManager::Hide() {
    StopRoutine(_attack);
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
            if (_backButton) _backButton->interactable = false;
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

engine::Routine WorldMapManager::AttackStart() {
    co_await engine::Seconds(DELAY_TO_ATTACK);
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
    if (_backButton) _backButton->interactable = true;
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
    for (size_t i = 0; i < lands.size(); ++i) {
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
    if (_n >= 0 && _n < static_cast<int>(lands.size())) {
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
