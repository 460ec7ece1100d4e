#pragma once
// The desktop's link opener: the system's default handler for web addresses, reached through SDL with
// no shell in between.
#include "platform/LinkOpener.h"

namespace platform::desktop {

class SystemLinkOpener final : public ILinkOpener {
public:
    bool Open(const std::string& url) override;
};

}  // namespace platform::desktop
