#include "platform/ConsentPlatform.h"

namespace platform {
namespace {
IConsentPlatform* gConsentPlatform = nullptr;
}
IConsentPlatform* ConsentPlatform() { return gConsentPlatform; }
void SetConsentPlatform(IConsentPlatform* platform) { gConsentPlatform = platform; }
}  // namespace platform
