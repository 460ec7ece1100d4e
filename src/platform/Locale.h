#pragma once
// The system's language, for the first language of the game.
#include <string>

namespace platform {

/// The system language as an English name ("English", "German", ...), from the environment's locale.
std::string SystemLanguage();

}  // namespace platform
