/*
 * In address-sanitizer builds, walks the loaded modules and pins those whose path looks like a
 * graphics driver's.
 */
#include "platform/desktop/DriverPin.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

namespace platform::desktop {

void PinGraphicsDrivers() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            // RTLD_NOLOAD loads nothing new and just finds the module; RTLD_NODELETE then keeps it
            // mapped even after its last dlclose.
            if (name && (std::strstr(name, "/dri/") || std::strstr(name, "libgallium") || std::strstr(name, "libLLVM")))
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace platform::desktop
