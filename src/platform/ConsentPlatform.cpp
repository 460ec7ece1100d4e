/*
 * Holds the process's consent platform as a non-owning pointer, null until set and again after a
 * process reset, so callers must check it.
 */
#include "platform/ConsentPlatform.h"

#include "engine/core/ProcessState.h"

namespace platform {
namespace {
IConsentPlatform* gConsentPlatform = nullptr;
[[maybe_unused]] const bool kReset =
    engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { gConsentPlatform = nullptr; });
}  // namespace
IConsentPlatform* ConsentPlatform() { return gConsentPlatform; }
void SetConsentPlatform(IConsentPlatform* platform) { gConsentPlatform = platform; }
}  // namespace platform
