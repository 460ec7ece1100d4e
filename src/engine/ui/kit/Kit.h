#pragma once
// The one look of every screen: heavy outlined type, rounded panels with a soft shadow, buttons with a lip
// that sink when pressed, an icon beside every amount, panels that ease in. Touch targets are at least
// kMinTouch units.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Texture.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace engine::ui::kit {

inline constexpr float kMinTouch = 120;  ///< Canvas units of 1080.

enum class Tone { Green, Blue, Orange, Grey, Red, Purple };

/// Where a widget sits in its parent: anchor (also the pivot), offset and size.
struct Box {
    Vec2 anchor{0.5f};
    Vec2 position{0};
    Vec2 size{200};
};

namespace Colors {
inline constexpr Color kInk = Color::Hex(0x2B3150);    ///< Outlines of type and shapes.
inline constexpr Color kPanel = Color::Hex(0xFFF6E5);  ///< Panel face.
inline constexpr Color kBodyText = Color::Hex(0x5A4A6B);
inline constexpr Color kWhite{1, 1, 1, 1};
}  // namespace Colors

/// A screen overlay canvas with a child that keeps to the safe area; returns that child.
GameObject& MakeScreen(std::string_view name, int sortOrder = 0);

/// A rounded cream panel with a dark rim and a drop shadow.
GameObject& MakePanel(Transform& parent, Box box);
/// A ribbon for a panel's title, in a tone, hanging over the panel's top edge.
GameObject& MakeRibbon(Transform& parent, std::string_view title, Tone tone, Box box);
/// White heavy type with a dark outline (or plain body type when outline is false).
Text& MakeLabel(Transform& parent, std::string_view text, float size, Box box, Color color = Colors::kWhite,
                bool outline = true);
/// A button with a lip that sinks when pressed, in a tone; grey reads as disabled.
Button& MakeButton(Transform& parent, std::string_view label, Tone tone, Box box);
enum class Icon { Coin, Diamond };
/// A pill with the currency icon beside the amount: dark over the scene, warm tan on a panel.
GameObject& MakeAmount(Transform& parent, Icon icon, std::string_view amount, Box box, bool onPanel = false);
/// The sprite of an icon.
Sprite IconSprite(Icon icon);
/// The sprites of the kit, made once.
const Sprite& PanelSprite();
const Sprite& ButtonSprite(Tone tone);

/// Keeps a kit button's colours: its tone while it can be pressed, grey while it cannot.
class ButtonLook final : public Component {
public:
    static constexpr const char* kTypeName = "ButtonLook";
    Tone tone = Tone::Green;
    Ref<Image> face, lip;

    void OnLateFrame() override;
    void OnEnabled() override { OnLateFrame(); }

private:
    int _shown = -1;
};

/// Eases a panel in each time it is enabled: scale from 0.85 with a slight overshoot and alpha from 0,
/// over `duration` real seconds (unaffected by the time scale).
class PanelEaseIn final : public Component {
public:
    static constexpr const char* kTypeName = "PanelEaseIn";
    float duration = 0.25f;  ///< Real seconds.
    float fromScale = 0.85f;

    void OnEnabled() override;
    void OnLateFrame() override;
    bool Running() const { return _elapsed < duration; }

private:
    void Apply(float t);
    float _elapsed = 1e9f;
};
void EaseIn(GameObject& panel);

/// A view that scrolls up and down, stretched over its parent with insets (left, bottom, right, top),
/// and the content it scrolls: anchored to the view's top, as wide as the view. The caller gives the
/// content its layout group and sizes it to its children with a ContentSizeFitter.
GameObject& MakeVerticalScroll(Transform& parent, std::string_view name, Vec4 insets);

}  // namespace engine::ui::kit
