#pragma once
// The link the game was opened with, as a desktop hands a registered link to the app it opens.
#include <string>

namespace app {

/// Hands the link to the SDK as the launch link; before the SDK's first hooks run. Empty: none.
void SetLaunchLink(std::string link);
/// After those hooks: one information line saying whether the link activated the launch data, with the
/// names of its parameters only (a link may carry a token).
void ReportLaunchLink();

}  // namespace app
