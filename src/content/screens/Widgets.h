#pragma once
// The small builders that every screen template of the game shares: placed nodes, pictures, the tap-taking
// shade and labels and buttons whose text is a localisation term.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/ui/Texture.h"
#include "engine/ui/kit/Kit.h"

namespace engine {
class AnimatorController;
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace content::screens {

/// Over the banner strip at the bottom (150 units) with room to spare.
inline constexpr float kBannerClear = 190;

engine::ui::RectTransform& Stretch(engine::GameObject& o);
engine::GameObject& Node(engine::Transform& parent, const char* name, engine::ui::kit::Box box);
/// A picture that keeps its aspect and takes no taps.
engine::ui::Image& Picture(engine::Transform& parent, const char* name, const engine::ui::Sprite& sprite,
                           engine::ui::kit::Box box);
/// A full-screen shade that also takes every tap meant for what lies under it.
engine::ui::Image& Shade(engine::Transform& parent, float alpha);
/// Makes a text show a localisation term (filled with values) whenever it is enabled, shrunk to fit its
/// rect down to half its size. Returns the text.
engine::ui::Text& Localise(engine::ui::Text& text, const char* term, std::vector<std::string> values = {});
/// A label that shows a localisation term (filled with values) whenever it is enabled.
engine::ui::Text& Term(engine::Transform& parent, const char* term, float size, engine::ui::kit::Box box,
                       engine::Color color = engine::ui::kit::Colors::kWhite, bool outline = true,
                       std::vector<std::string> values = {});
engine::ui::Text& ButtonLabel(engine::ui::Button& b);
/// Moves a placed rect's pivot to its centre without moving the rect, so that it turns about its middle.
void TurnAboutCentre(engine::ui::RectTransform& rect);
/// Moves a screen's top item down, once, by the band a phone's notch leaves unsafe at the top.
void ClearOfNotch(engine::GameObject& o);
/// The reward flight of a button that pays coins or diamonds: a burst, under the button but outside the
/// layout, whose particles fly into the balance counter open last; drawn by a graphic laid over the
/// button's parent, right after the button, so it shows above the panel's card. Returns the burst.
/// A silent flight plays when it is shown, lands on the coin counter as a whole and pulses it without a
/// sound (for coins).
engine::GameObject& RewardFlight(engine::Transform& button, engine::ui::kit::Icon icon, bool silent = false);
/// A balance pill that follows the stored coins (`Icon::Coin`) or diamonds (any other icon), named
/// "Coins" or "Diamonds"; its icon is where reward particles land. One at the top stays clear of a notch.
engine::GameObject& BalanceCounter(engine::Transform& parent, engine::ui::kit::Icon icon, engine::ui::kit::Box box);
/// An animator controller that rests in "Idle" and, on any of the triggers, plays `state` once: a pop of
/// its object's scale up to `peak` and back over `seconds`.
std::shared_ptr<engine::AnimatorController> PopController(const char* name, std::vector<const char*> triggers,
                                                          const char* state, engine::Vec3 peak, float seconds);
/// Gives every drawn button under `root` the click sound; full-screen tap areas stay silent, and buttons
/// that sound a sound of their own keep it.
void ClickSounds(engine::GameObject& root);
/// A template builder that builds with `build`, then gives the buttons it made the click sound.
engine::Template::Builder WithClickSounds(engine::Template::Builder build);
/// A kit button whose caption is a localisation term.
engine::ui::Button& TermButton(engine::Transform& parent, const char* term, engine::ui::kit::Tone tone,
                               engine::ui::kit::Box box);
/// A kit ribbon whose title is a localisation term.
engine::GameObject& TermRibbon(engine::Transform& parent, const char* term, engine::ui::kit::Tone tone,
                               engine::ui::kit::Box box);

}  // namespace content::screens
