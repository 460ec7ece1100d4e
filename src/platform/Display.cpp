#include "platform/Display.h"

namespace platform {

namespace {
IDisplay* g_display = nullptr;
}

IDisplay& Display() {
    static RecordingDisplay standIn;
    return g_display ? *g_display : standIn;
}

void SetDisplay(IDisplay* display) { g_display = display; }

}  // namespace platform
