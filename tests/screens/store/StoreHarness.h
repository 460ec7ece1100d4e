/*
 * Gives the store tests short ways to reach components under the UI root and the saved lock of an
 * item.
 */
#pragma once
// The store's screens on a bare engine: the around-a-level harness plus lookups of the store's pieces.
#include <vector>

#include "../around/AroundHarness.h"
#include "foundation/config/GameConfig.h"
#include "foundation/saves/Saves.h"
#include "foundation/store/StoreItems.h"

namespace screenstest {

class StoreTest : public AroundTest {
protected:
    template <class T>
    std::vector<T*> All(bool activeOnly = true) {
        std::vector<T*> out;
        // Inactive objects are fetched too and filtered here, so one method serves both settings
        // of activeOnly.
        for (T* t : ui->gameObject().GetComponentsInChildren<T>(true))
            if (!t->gameObject().IsDestroyed() && (!activeOnly || t->gameObject().ActiveInHierarchy()))
                out.push_back(t);
        return out;
    }
    template <class T>
    T& One() {
        auto all = All<T>(false);
        // Hidden components count as found, and the first of several wins. Throwing ends the test
        // before a null reference can form.
        if (all.empty()) throw std::runtime_error("missing component");
        return *all.front();
    }
    static const swarmline::IItemSettings& Skin(const char* id) {
        // The id must exist in the page settings: the result is dereferenced directly.
        return *swarmline::GameConfig::StorePageSettings().Find(id);
    }
    static bool Locked(const char* id) {
        const auto* item = swarmline::GameConfig::GetStoreItem(id);
        return swarmline::Saves::StoreItem(*item).IsLocked();
    }
};

}  // namespace screenstest
