/*
 * Creates each store-page event on first use and returns that same object afterwards.
 */
#include "platform/AppStore.h"

namespace platform {

engine::Event<>& AppStoreLoadingStarted() {
    static engine::Event<> event;
    return event;
}

engine::Event<>& AppStoreClosed() {
    static engine::Event<> event;
    return event;
}

}  // namespace platform
