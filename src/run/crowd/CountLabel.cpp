/*
 * Writes a number after a fixed prefix and keeps a crowd's label in place. The label looks for its
 * number's source once, on creation, and from then on the source's change event drives the text.
 * The mover works separately, placing the label each late frame and once more when an enemy crowd
 * has been destroyed.
 */
#include "run/crowd/CountLabel.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "run/crowd/Crowd.h"
#include "run/human/Human.h"

namespace swarmline {

void LabelText::OnCreated() {
    if (!_text) _text = gameObject().GetComponent<engine::ui::Text>();
    if (_text) _startText = _text->text;
    // Climbs from the label's own object towards the root and subscribes to the first source it
    // meets, so the nearest one wins.
    for (engine::Transform* t = &transform(); t; t = t->Parent()) {
        for (const auto& c : t->gameObject().Components())
            if (auto* source = dynamic_cast<ICanLabelText<int>*>(c.get())) {
                source->OnChangeCountHumans().Add(this, &LabelText::UpdateText);
                return;
            }
    }
}

void LabelText::OnEnabled() { EventManager::StartListening("START_BOSS_FIGHT", this, &LabelText::OnStartBossFight); }
void LabelText::OnDisabled() { EventManager::StopListening("START_BOSS_FIGHT", this, &LabelText::OnStartBossFight); }

void LabelText::OnStartBossFight(const Payload&) {
    if (transform().ChildCount() > 0) transform().Child(0).gameObject().SetActive(false);
}

void LabelText::UpdateText(int value) {
    _shown.clear();
    _shown += _startText;
    fmt::format_to(std::back_inserter(_shown), "{}", value);
    if (_text) _text->text = _shown;
}

// The new prefix is stored, so later changes of the count keep it.
void LabelText::HardUpdate(const std::string& startText, int value) {
    _startText = startText;
    UpdateText(value);
}

void TextMover::OnStart() {
    _crowd = gameObject().GetComponentInParent<Crowd>(true);
    if (Crowd* c = _crowd.Get()) _lastCount = c->CountHuman();
    _startOffset = transform().LocalPosition();
}

void TextMover::OnEnabled() {
    EventManager::StartListening("ALL_HUMAN_IN_CROWD_ENEMY_DESTROY", this, &TextMover::OnEnemyDestroyed);
}
void TextMover::OnDisabled() {
    EventManager::StopListening("ALL_HUMAN_IN_CROWD_ENEMY_DESTROY", this, &TextMover::OnEnemyDestroyed);
}

void TextMover::UpdatePosition() {
    Crowd* crowd = _crowd.Get();
    if (!crowd || !_targetMove) return;
    // Over a leader the label takes its x and z, while the height stays the mover's own starting
    // y, used as a world height.
    if (Human* lead = crowd->Lead()) {
        const engine::Vec3 p = lead->transform().Position();
        _targetMove->SetPosition({p.x, _startOffset.y, p.z});
    } else {
        // Without a leader the height follows the figure count: on the default curve, 100 figures
        // give 2.5 units above the mover.
        _targetMove->SetPosition(transform().Position() +
                                 engine::Vec3(0, _curveAltitude.Evaluate(static_cast<float>(crowd->CountHuman())), 0));
    }
    _lastCount = crowd->CountHuman();
}

}  // namespace swarmline
