#pragma once
// The store and the screens around it: the skin and colour stores with their pages and cells, the prize
// chests, rate-us, the boost offer card and the testers' menu, and the start strip's buttons into them.
namespace engine {
class GameObject;
class Template;
}  // namespace engine
namespace swarmline {
class UI;
}

namespace content::store {

extern const engine::Template kPanelStore;
extern const engine::Template kPanelStoreColors;
extern const engine::Template kPanelPrize;
extern const engine::Template kPanelRateUs;
extern const engine::Template kPanelBoostOffer;
extern const engine::Template kTestersMenu;
extern const engine::Template kTownTestersMenu;

/// The start strip's store, colour wheel, no-ads and testers' buttons; called while the strip is built.
void AddStartButtons(engine::GameObject& startRoot);
/// The town's testers' button and its menu, on the town's screen.
void AddTownTestersButton(engine::GameObject& hud);
/// The level scene's share: the sprite lookups, the boost offer kept across reloads (placed beside the
/// panel manager), the purchase shop and its reporters.
void PlaceLevelStore(swarmline::UI& ui);

}  // namespace content::store
