/*
 * Asks the platform layer for the system language on each call.
 */
#include "sdk/core/LocalizationManager.h"

#include "platform/Locale.h"

namespace velkora {

std::string LocalizationManager::CurrentLanguage() const { return platform::SystemLanguage(); }

}  // namespace velkora
