#include "platform/Memory.h"

namespace platform {

engine::Event<>& LowMemory() {
    static engine::Event<> event;
    return event;
}

}  // namespace platform
