/*
 * Fills the three-by-three gate grid for each try and applies the gate that the crowd passes. On
 * START_NEW_TRY the squad picks one good gate per line, adds two decoys that are no better,
 * shuffles the columns and writes the values into the PlaceGate objects. _dicMatrix keeps the
 * shuffled entries, and OnPassed later looks up the passed gate there to change the crowd through
 * ManagerShipAttack. Init has to run before the first try, since it sets the grid and the starting
 * count that the generation reads. PlaceGate separates the look, set at once, from the animation,
 * which UpdateState triggers.
 */
#include "shipattack/grid/Squad.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/sound/SoundSystem.h"
#include "run/crowd/CountLabel.h"
#include "shipattack/controller/ManagerShipAttack.h"

namespace swarmline::shipattack {

// --- PlaceGate -----------------------------------------------------------------------------------------

engine::Transform* PlaceGate::GetTransform() { return &transform(); }

void PlaceGate::OnEnabled() { EventManager::StartListening("TIGGER_CONTACT_HUMAN_PLACE", this, &PlaceGate::OnPassed); }
void PlaceGate::OnDisabled() { EventManager::StopListening("TIGGER_CONTACT_HUMAN_PLACE", this, &PlaceGate::OnPassed); }

// Stores the gate's effect either as an amount to add or as a factor, and zeroes the other one.
// MINUS is kept as a negative amount, so a value of 5 gives countAdd = -5. An unknown type leaves
// the numbers and the label as they were, but the state is still reset.
void PlaceGate::SetValue(TypeMathSymbol type, int32_t value) {
    const char* prefix = nullptr;
    int shown = 0;
    switch (type) {
        case TypeMathSymbol::ADD:
            countAdd = value;
            coeffMultiplay = 0;
            prefix = PLUS;
            shown = countAdd;
            break;
        case TypeMathSymbol::MINUS:
            countAdd = -value;
            coeffMultiplay = 0;
            prefix = MINUS;  // the negative number carries its own sign
            shown = countAdd;
            break;
        case TypeMathSymbol::MULTIPLY:
            countAdd = 0;
            coeffMultiplay = value;
            prefix = MULTI;
            shown = coeffMultiplay;
            break;
        default:
            break;
    }
    if (prefix) {
        _label = std::string(prefix) + std::to_string(shown);
        if (auto* label = gameObject().GetComponentInChildren<LabelText>(true))
            label->HardUpdate(prefix, shown);
        else if (_forntRenderer)
            _forntRenderer->text = _label;
        _onChangeCountHumans.Invoke(shown);
    }
    // Clearing _animationState makes the next UpdateState fire its trigger even if the gate ended
    // the last try in the same state.
    _animationState = _lastState = TypeStateView::NONE;
    SerStateNotAvailable();
    if (_meshRendCenter) _meshRendCenter->SetColor(ColorEnable());
}

// Changes only the visible parts and records the state; the animator is not touched here. Several
// looks can therefore be set in a row, and only the one in force when UpdateState runs is
// animated.
void PlaceGate::Look(bool board, engine::Color centre, engine::Color font, TypeStateView state) {
    if (_board) _board->SetActive(board);
    if (_meshRendCenter) _meshRendCenter->SetColor(centre);
    if (_forntRenderer) _forntRenderer->outlineColor = font;
    _lastState = state;
}

void PlaceGate::SetStateAvailable() { Look(false, ColorEnable(), MaterialFont(), TypeStateView::AVAILABLE); }
void PlaceGate::SerStateNotAvailable() { Look(false, ColorEnable(), MaterialFont(), TypeStateView::NOT_AVAILABLE); }
void PlaceGate::SetStateEnable() { Look(true, ColorEnable(), MaterialFont(), TypeStateView::ACTIVE); }
void PlaceGate::SetDisableForManual() {
    Look(false, _colorDisable, _fontMaterialDisable, TypeStateView::MANUAL_DISABLE);
}

void PlaceGate::UpdateState() {
    // This check keeps the trigger and the select sound from repeating while a drag redraws the
    // grid on every frame.
    if (_animationState == _lastState) return;
    const char* trigger = nullptr;
    switch (_lastState) {
        case TypeStateView::AVAILABLE:
            trigger = ENABLE;
            break;
        case TypeStateView::NOT_AVAILABLE:
            trigger = INACTIV;
            break;
        case TypeStateView::ACTIVE:
            trigger = ACTIVE;
            if (auto* s = sound::SoundSystem::Instance())
                s->PlayOneShot(sound::SoundEvents::META_ATTACK_SELECT_PLACE, nullptr);
            break;
        case TypeStateView::MANUAL_DISABLE:
            trigger = ACTIVE;
            break;
        default:
            break;
    }
    if (trigger && _anim) _anim->SetTrigger(trigger);
    _animationState = _lastState;
}

void PlaceGate::OnPassed(const Payload& p) {
    // The event reaches each listening gate, so a gate reacts only when the payload names it.
    if (p.Get<PlaceGate>() != this) return;
    SerStateNotAvailable();
    UpdateState();
}

// --- Squad ---------------------------------------------------------------------------------------------

void Squad::OnEnabled() {
    EventManager::StartListening("START_NEW_TRY", this, &Squad::OnNewTry);
    EventManager::StartListening("TIGGER_CONTACT_HUMAN_PLACE", this, &Squad::OnPassed);
}
void Squad::OnDisabled() {
    EventManager::StopListening("START_NEW_TRY", this, &Squad::OnNewTry);
    EventManager::StopListening("TIGGER_CONTACT_HUMAN_PLACE", this, &Squad::OnPassed);
}

void Squad::Init(int startInputCountHumans) {
    _expectedIN = startInputCountHumans;
    _places = {_line0, _line1, _line2};
    _datasPositive.clear();
    // The pool without MINUS entries supplies the best path, so that path does not shrink the
    // crowd unless the pool holds nothing else.
    for (const DataGate& d : _datas)
        if (!d.simbols.empty() && d.simbols[0] != TypeMathSymbol::MINUS) _datasPositive.push_back(d);
    _iAudioSource = GetComponent<sound::IAudioSource>();
    _initialised = true;
}

void Squad::OnNewTry(const Payload&) {
    RegenerateNewDataGate();
    for (engine::Collider* c : _colliderTouchMouse)
        if (c) c->SetEnabled(true);
    // Undoes the blocks that OnPassed and CallbackMultiply put on whole lines during the previous
    // try.
    for (auto& line : _places)
        for (PlaceGate* g : line)
            if (g) g->SetBlock(false);
}

// Gives the crowd size after the gate, while CalculateCountAddInPlace gives the change. For 10
// humans and a multiply by 3, this returns 30 and the other returns 20. Both read only the first
// symbol and the first value of the entry.
int Squad::CalculateOutput(const DataGate& data, int input) {
    if (data.simbols.empty() || data.values.empty()) return input;
    int v = data.values[0];
    switch (data.simbols[0]) {
        case TypeMathSymbol::ADD:
            return input + v;
        case TypeMathSymbol::MULTIPLY:
            return input * v;
        case TypeMathSymbol::MINUS:
            return input - v;
        default:
            return input;
    }
}

int Squad::CalculateCountAddInPlace(const DataGate& data, int input) {
    if (data.simbols.empty() || data.values.empty()) return input;
    int v = data.values[0];
    switch (data.simbols[0]) {
        case TypeMathSymbol::ADD:
            return v;
        case TypeMathSymbol::MULTIPLY:
            return v * input - input;
        case TypeMathSymbol::MINUS:
            return -v;
        default:
            return input;
    }
}

std::string Squad::GetSimbol(TypeMathSymbol sim) {
    switch (sim) {
        case TypeMathSymbol::ADD:
            return "+";
        case TypeMathSymbol::MULTIPLY:
            return "*";
        default:
            return "-";
    }
}

void Squad::GenerateMainLine() {
    if (_datas.empty()) return;
    _dicMatrix.clear();
    _optimaleOutHumans.clear();
    _mainDataLine.clear();
    _bestPathAfterMixer.clear();
    const std::vector<DataGate>& source = _datasPositive.empty() ? _datas : _datasPositive;
    // Draws three random entries until the final count lies strictly between the two limits. If no
    // attempt fits, the last draw stays in use, so the limits are a goal and not a guarantee.
    for (int attempt = 0; attempt < COUNT_TRY; ++attempt) {
        _mainDataLine.clear();
        for (int k = 0; k < 3; ++k)
            _mainDataLine.push_back(source[size_t(engine::Random::Range(0, int(source.size())))]);
        _optimaleOutHumans = {_expectedIN};
        for (int k = 0; k < 3; ++k)
            _optimaleOutHumans.push_back(CalculateOutput(_mainDataLine[size_t(k)], _optimaleOutHumans.back()));
        int out = _optimaleOutHumans[3];
        if (float(out) > _limitOUT.x && float(out) < _limitOUT.y) break;
    }
}

void Squad::GenerateLineX(int numLine) {
    const DataGate& best = _mainDataLine[size_t(numLine)];
    std::vector<const DataGate*> candidates;
    // Decoys are compared with the best entry twice: here for a crowd of 1, and below for the best
    // path's crowd. Each effect is a straight line over the crowd size, so a decoy that passes
    // both is no better anywhere in between. With best *2 and a crowd of 10, +6 would pass below
    // (16 against 20) but fails here (7 against 2); a crowd of 3 would have gained more from it (9
    // against 6).
    for (const DataGate& e : _datas)
        if (CalculateOutput(e, 1) <= CalculateOutput(best, 1)) candidates.push_back(&e);
    std::vector<DataGate> line{best};
    bool hasMinus = false;
    for (int decoy = 0; decoy < 2; ++decoy) {
        bool found = false;
        for (int attempt = 0; attempt < COUNT_TRY && !candidates.empty(); ++attempt) {
            const DataGate& e = *candidates[size_t(engine::Random::Range(0, int(candidates.size())))];
            bool minus = !e.simbols.empty() && e.simbols[0] == TypeMathSymbol::MINUS;
            // The first line gets no MINUS decoy, and the other lines get at most one each. A
            // rejected draw still uses up an attempt.
            if (minus && (numLine == 0 || hasMinus)) continue;
            if (CalculateOutput(e, _optimaleOutHumans[size_t(numLine)]) > _optimaleOutHumans[size_t(numLine) + 1])
                continue;
            hasMinus |= minus;
            line.push_back(e);
            found = true;
            break;
        }
        if (!found) engine::Log::Info("Try ended: ");
    }
    // A decoy that could not be found leaves the line short: its gate shows the best entry again, so the
    // grid is always complete and never better than the best path.
    while (line.size() < 3) line.push_back(best);
    _dicMatrix[numLine] = line;
}

// Moves each line's best entry from column 0, where GenerateLineX puts it, to a random column, and
// records that column. Neighbouring lines differ by at most one column: after column 0 only 0 or 1
// can follow, after 2 only 1 or 2, and after 1 any of the three. The best path therefore never has
// to cross the whole grid in one step.
void Squad::MixerPosition() {
    int prev = 0;
    for (int line = 0; line < 3; ++line) {
        int c;
        if (line == 0 || prev == 1)
            c = engine::Random::Range(0, 3);
        else if (prev == 2)
            c = engine::Random::Range(1, 3);
        else
            c = engine::Random::Range(0, 2);
        if (c != 0) std::swap(_dicMatrix[line][0], _dicMatrix[line][size_t(c)]);
        _bestPathAfterMixer[line] = c;
        prev = c;
    }
    for (int line = 0; line < 3; ++line)
        for (int col = 0; col < 3; ++col) {
            const DataGate& d = _dicMatrix[line][size_t(col)];
            std::string text = GetSimbol(d.simbols[0]) + std::to_string(d.values[0]);
            _texts[size_t(3 * line + col)] = text;
            if (size_t(3 * line + col) < _gridText.size() && _gridText[size_t(3 * line + col)])
                _gridText[size_t(3 * line + col)]->text = text;
        }
}

void Squad::RegenerateNewDataGate() {
    if (_datas.empty()) {
        engine::Log::Warn("Squad: empty gate pool; the grid keeps its values");
        return;
    }
    // The order matters: the decoys are measured against the main line and its counts, and the
    // shuffle needs all three lines complete. The gates are filled last, from the shuffled
    // entries.
    GenerateMainLine();
    for (int line = 0; line < 3; ++line) GenerateLineX(line);
    MixerPosition();
    for (int line = 0; line < 3; ++line)
        for (int col = 0; col < 3; ++col) {
            PlaceGate* g = _places[size_t(line)][size_t(col)];
            if (!g) continue;
            const DataGate& d = _dicMatrix[line][size_t(col)];
            g->SetValue(d.simbols[0], d.values[0]);
            // Clearing first keeps a single subscription per gate; otherwise each new try would
            // add one more.
            g->CallbackGetMultiplay().Clear();
            g->CallbackGetMultiplay().Add(this, &Squad::CallbackMultiply);
        }
}

std::pair<int, int> Squad::FindIndexes(const ICanDataGateApplay& gate) const {
    for (int line = 0; line < 3; ++line)
        for (int col = 0; col < 3; ++col)
            if (_places[size_t(line)][size_t(col)] == &gate) return {line, col};
    // A gate outside the grid gives -1 for both indexes, which CallbackMultiply takes as a sign to
    // do nothing.
    return {-1, -1};
}

void Squad::CallbackMultiply(ICanDataGateApplay& gate) {
    auto [line, col] = FindIndexes(gate);
    if (line < 0) return;
    for (PlaceGate* g : _places[size_t(line)])
        if (g) g->SetBlock(true);
}

std::vector<PlaceGate*> Squad::GetBestPath() const {
    std::vector<PlaceGate*> out;
    for (auto [line, col] : _bestPathAfterMixer) out.push_back(_places[size_t(line)][size_t(col)]);
    return out;
}

void Squad::OnPassed(const Payload& payload) {
    PlaceGate* p = payload.Get<PlaceGate>();
    if (!p || !_initialised || p->line < 0 || p->line > 2) return;
    // Blocks the whole line before anything else can return early, so the other two gates of the
    // line are blocked along with the passed one.
    for (PlaceGate* g : _places[size_t(p->line)])
        if (g) g->SetBlock(true);
    auto it = _dicMatrix.find(p->line);
    if (it == _dicMatrix.end()) return;
    const DataGate& data = it->second[size_t(p->numberInLine)];
    ManagerShipAttack* controller = ManagerShipAttack::Instance;
    if (!controller) return;
    // The change is worked out from the controller's current expected count, not from the planned
    // counts of the best path, because the player may have taken decoys. With 12 expected and a
    // multiply by 3 it is 36 - 12 = 24. A change of zero goes through the adding branch.
    int change = CalculateCountAddInPlace(data, ManagerShipAttack::ExpectedCountHumans);
    if (change < 0) {
        controller->ReduceHumansPlayer(-change);
    } else {
        controller->AddHumansPlayerBatch(change, &p->transform());
        if (_iAudioSource) _iAudioSource->PlaySound(sound::SoundEvents::META_ATTACK_GROW);
    }
}

void Squad::RedrawPlacesChaint(const std::vector<PlaceGate*>* chain) {
    for (int L = 0; L < 3; ++L)
        for (PlaceGate* g : _places[size_t(L)]) {
            if (!g) continue;
            g->SerStateNotAvailable();
            if (chain && L < int(chain->size())) {
                const PlaceGate* entry = (*chain)[size_t(L)];
                if (entry && entry->numberInLine == g->numberInLine) g->SetStateEnable();
            } else if (chain && !chain->empty() && chain->back() && std::abs(chain->back()->line - L) <= 1) {
                g->SetStateAvailable();
            }
            // Comes after the final state is chosen, so the temporary reset above does not start
            // an animation.
            g->UpdateState();
        }
}

// Does nothing if the gate already has the state, and does not call UpdateState itself.
void Squad::SetStatePlaceGate(TypeStateView typeState, PlaceGate& place) {
    if (place.LastState() == typeState) return;
    IChangeView* view = place.gameObject().GetComponent<IChangeView>();
    if (!view) return;
    switch (typeState) {
        case TypeStateView::AVAILABLE:
            view->SetStateAvailable();
            break;
        case TypeStateView::NOT_AVAILABLE:
            view->SerStateNotAvailable();
            break;
        case TypeStateView::ACTIVE:
            view->SetStateEnable();
            break;
        case TypeStateView::MANUAL_DISABLE:
            view->SetDisableForManual();
            break;
        default:
            break;
    }
}

}  // namespace swarmline::shipattack
