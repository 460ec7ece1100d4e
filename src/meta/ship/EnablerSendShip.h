#pragma once
// Lets one button of the location screen work from the second ship on, once the world map has been
// seen: before that the button is not interactable and its icon is hidden.
#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

namespace swarmline::meta {

class EnablerSendShip : public engine::Component {
public:
    static constexpr const char* kTypeName = "EnablerSendShip";
    engine::ui::Image* _icon = nullptr;

    void CheckShipLevel(int value);

private:
    void OnEnabled() override;
};

}  // namespace swarmline::meta
