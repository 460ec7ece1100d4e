/*
 * Turns a contact between a player figure and a gate side into a single change of the crowd's
 * count, and deals the operations and values out to the sides. The contact goes from the side to
 * the figure's crowd; the side then reports through its callback to the row, which blocks the
 * other sides and emits a global event. That link exists only once the row has subscribed, in Init
 * with data or in OnStart for a row outside a chunk.
 */
#include "run/gates/Gate.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/types/ICrowd.h"
#include "run/gates/GateRules.h"
#include "run/level/Chunk.h"

namespace swarmline {

namespace {
bool OnPlayerLayer(const engine::GameObject& o) { return engine::Layers::Name(o.Layer()) == "PLAYER"; }
}  // namespace

void GateSide::SetValue(TypeMathSymbol type, int value) {
    const char* prefix = GateSign(type);
    if (!*prefix) return;  // an unknown operation leaves the side as it was
    typeSimbol = type;
    if (!_fontRenderer) _fontRenderer = gameObject().GetComponentInChildren<engine::ui::Text>(true);
    // One of the two fields is always zeroed, so a reused side keeps no stale operand: MULTIPLY
    // with 3 gives countAdd 0 and coeffMultiplay 3.
    const bool byCount = type == TypeMathSymbol::ADD || type == TypeMathSymbol::MINUS;
    countAdd = byCount ? value : 0;
    coeffMultiplay = byCount ? 0 : value;
    if (IsBad(type)) {
        if (_render && _materialBad) _render->material = _materialBad;
        if (_fontRenderer && _fontMaterialBad) _fontRenderer->color = *_fontMaterialBad;
    }
    // The text is stored and the event raised even when the side has no label.
    _labelShown = fmt::format("{}{}", prefix, value);
    if (engine::ui::Text* label = _fontRenderer.Get()) label->text = _labelShown;
    _onChangeLabelText.Invoke(value);
}

int GateSide::GetResultCount(int inputCount) const {
    return GateResultCount(typeSimbol, countAdd, coeffMultiplay, inputCount);
}

void GateSide::Touch(engine::Collider& other) {
    if (!OnPlayerLayer(other.gameObject()) || _block) return;
    // A figure that has left its crowd has nothing to change: its contact is ignored.
    if (ICrowd* crowd = other.gameObject().GetComponentInParent<ICrowd>(true)) UseBy(*crowd);
}

bool GateSide::UseBy(ICrowd& crowd) {
    // _block is tested first, so a used side never asks the crowd for its gate action.
    if (_block || !crowd.FetchGateAction()) return false;
    // Taken before the change, as both the arithmetic and the popup's height need the old count.
    const int x = crowd.CountHuman();
    const bool byCount = typeSimbol == TypeMathSymbol::ADD || typeSimbol == TypeMathSymbol::MINUS;
    const int value = byCount ? countAdd : coeffMultiplay;
    const GateChange d = ComputeGateChange(typeSimbol, value, x);
    if (_prefTextPopup) {
        engine::Transform& at = crowd.GetTransform();
        const engine::Vec3 p = at.Position() + engine::Vec3(0, _curve.Evaluate(static_cast<float>(x)), 0);
        engine::GameObject& popup = _prefTextPopup->Instantiate(p, engine::Quat(1, 0, 0, 0));
        popup.transform().SetParent(&at, true);
        if (auto* text = popup.GetComponentInChildren<engine::ui::Text>(true))
            text->text = fmt::format("{}{}", GateSign(typeSimbol), value);
    }
    if (d.adds)
        crowd.AddHumanBatch(d.amount);
    else
        crowd.KillHuman(d.amount);
    // The side closes itself here because the row-wide block depends on a subscribed Gate.
    _block = true;
    if (_coll) _coll->SetEnabled(false);
    _callbackGetMultiplay.Invoke(*this);
    for (auto& o : _objectForDisableAfterTrigger)
        if (o) o->SetActive(false);
    return true;
}

// The list is replaced, not appended to, so repeated calls add no duplicates. The pointers do not
// own the sides.
void Gate::CollectSides() { _gatesSide = gameObject().GetComponentsInChildren<ICanDataGateApplay>(true); }

void Gate::OnStart() {
    CollectSides();
    // A row under a Chunk is left for Init to fill; any other row gets +10 on each side.
    if (const engine::Transform* parent = transform().Parent())
        if (parent->gameObject().GetComponentInParent<Chunk>(true)) return;
    for (ICanDataGateApplay* side : _gatesSide) {
        side->CallbackGetMultiplay().Add(this, &Gate::OnSideUsed);
        side->SetValue(TypeMathSymbol::ADD, 10);
    }
}

void Gate::Init(std::shared_ptr<const DataGate> dataGate, int assumeCountPlayer) {
    _dataGate = std::move(dataGate);
    Initialized.Invoke(assumeCountPlayer);
    // Collected again after the event, so that sides changed by its listeners are counted.
    CollectSides();
    if (!_dataGate) return;
    for (size_t i = 0; i < _gatesSide.size(); ++i) {
        _gatesSide[i]->CallbackGetMultiplay().Add(this, &Gate::OnSideUsed);
        // With three sides but two symbols and values, the third is still subscribed but keeps its
        // earlier operation.
        if (i < _dataGate->simbols.size() && i < _dataGate->values.size())
            _gatesSide[i]->SetValue(_dataGate->simbols[i], _dataGate->values[i]);
    }
}

void Gate::OnSideUsed(ICanDataGateApplay& side) {
    for (ICanDataGateApplay* s : _gatesSide) s->SetBlock(true);
    if (_vibroEvent) _vibroEvent->Vibrate();
    if (auto* sound = sound::SoundSystem::Instance()) sound->PlayOneShot(sound::SoundEvents::GATES_GROW, nullptr);
    // The cast goes across from the interface to the component base, and yields null for a side
    // that is not a component.
    EventManager::EmitEvent("GATE_ACTION", Payload(dynamic_cast<engine::Component*>(&side)));
}

void TriggerSelectNextDataGate::OnTriggerEnter(engine::Collider& other) {
    // The collider's enabled state is the only record that the event was sent; without a collider
    // nothing is emitted.
    if (!_coll || !_coll->Enabled() || !OnPlayerLayer(other.gameObject())) return;
    EventManager::EmitEvent("SELECT_NEXT_DATAGATE");
    _coll->SetEnabled(false);
}

}  // namespace swarmline
