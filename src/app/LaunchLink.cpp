/*
 * Passes the launch link on to the SDK and later logs what became of it. The report writes nothing
 * when the link is empty or the deep link service cannot be resolved.
 */
#include "app/LaunchLink.h"

#include "sdk/core/DeepLinks.h"
#include "sdk/core/Velkora.h"

namespace app {

void SetLaunchLink(std::string link) { velkora::DeepLinkSource::SetLaunchUrl(std::move(link)); }

void ReportLaunchLink() {
    if (velkora::DeepLinkSource::LaunchUrl().empty()) return;
    auto service = velkora::Velkora::ServiceLocator().Resolve<velkora::IAppDeepLinkService>();
    if (!service) return;
    const velkora::AppDeepLinkData& launch = service->StartupDeepLinkData();
    velkora::Velkora::Logger().LogInfo([&] {
        std::string names;
        // Keys a and b come out as "a, b": no separator goes in while names is still empty.
        for (const auto& [key, value] : launch.Data()) names.append(names.empty() ? "" : ", ").append(key);
        return std::string("[App] Opened with a link: ") +
               (launch.IsActivated() ? "activated with " : "not activated") + names;
    });
}

}  // namespace app
