#pragma once
// The desktop back ends of one run, set up in order and held together: the data folder and its lock, the
// preferences store in it and the haptics stand-in, each hooked into its platform accessor. Destroying it
// flushes the store and hands the accessors back to their stand-ins.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Haptics.h"

namespace platform {

class DataFolderLock;
class IPreferences;
class IWallClock;

class DesktopPlatform {
public:
    struct Options {
        std::filesystem::path dataDir;  ///< The --data-dir option; empty for the user's standard folder.
        int hapticsApiLevel = RecordingHaptics::kDefaultApiLevel;
        IWallClock* clock = nullptr;  ///< A clock to use instead of the system's (the pilot's).
    };

    /// Null, with one line for the user in error, when the data folder cannot be used or another instance
    /// holds it. A store that cannot be opened in a usable folder is logged as an error and replaced by
    /// one in memory, so that the game still runs.
    static std::unique_ptr<DesktopPlatform> Start(const Options& options, std::string& error);
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    const std::filesystem::path& DataFolder() const;
    IPreferences& Preferences() { return *_prefs; }
    RecordingHaptics& Haptics() { return _haptics; }

private:
    DesktopPlatform() = default;
    std::unique_ptr<DataFolderLock> _lock;
    std::unique_ptr<IPreferences> _prefs;
    RecordingHaptics _haptics;
    IWallClock* _clock = nullptr;
};

}  // namespace platform
