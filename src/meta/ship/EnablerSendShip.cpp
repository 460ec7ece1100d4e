/*
 * The stored ship level and the world map counter are read when the component is enabled; a later
 * change to either shows at the next enabling or at a direct call of CheckShipLevel.
 */
#include "meta/ship/EnablerSendShip.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/saves/Saves.h"

namespace swarmline::meta {

void EnablerSendShip::OnEnabled() { CheckShipLevel(Saves::ShipLevel().Value()); }

void EnablerSendShip::CheckShipLevel(int value) {
    const bool on = value >= 2 && Saves::CountOpenWorldMap().Value() > 0;
    if (auto* button = GetComponent<engine::ui::Button>()) button->interactable = on;
    if (auto* image = GetComponent<engine::ui::Image>()) image->SetEnabled(on);
    if (_icon) _icon->color.a = on ? 1.f : 0.f;
}

}  // namespace swarmline::meta
