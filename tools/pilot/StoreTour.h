#pragma once
// The tour's pages of the store and the screens around it: both stores with a purchase and a page turn,
// the colour wheel, the prize chests, rate-us, both boost cards, the testers' menu and the sandbox purchase.
#include <functional>
#include <string>

namespace pilot {

class Driver;

/// Takes its pictures through shot(name, seconds to wait first); returns nothing, the caller counts.
void TourStoreScreens(Driver& driver, const std::function<void(const std::string&, double)>& shot);

}  // namespace pilot
