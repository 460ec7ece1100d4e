/*
 * Starts the desktop back ends in order of dependency and takes them down again. Start locks the
 * folder, sets the clock, opens the store inside the locked folder and then publishes store and
 * haptics; a failed lock ends it before any accessor is changed. The destructor withdraws the
 * accessors before the store is destroyed.
 */
#include "platform/desktop/DesktopPlatform.h"

#include "engine/core/Log.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"
#include "platform/WallClock.h"
#include "platform/desktop/DataFolderLock.h"
#include "platform/desktop/SqlitePreferences.h"

namespace platform {

std::unique_ptr<DesktopPlatform> DesktopPlatform::Start(const Options& options, std::string& error) {
    std::unique_ptr<DesktopPlatform> p(new DesktopPlatform());
    p->_lock = OpenDataFolder(options.dataDir, error);
    if (!p->_lock) return nullptr;
    // The clock first: setting a damaged store aside names it by the time.
    if (options.clock) SetWallClock(p->_clock = options.clock);
    p->_prefs = SqlitePreferences::Open(p->_lock->Folder() / SqlitePreferences::kFileName);
    if (!p->_prefs) {
        engine::Log::Error("progress will not be saved in this run");
        p->_prefs = std::make_unique<MemoryPreferences>();
    }
    p->_haptics.SetApiLevel(options.hapticsApiLevel);
    SetPrefs(p->_prefs.get());
    SetHaptics(&p->_haptics);
    return p;
}

DesktopPlatform::~DesktopPlatform() {
    // If another store has been set since, it is left in place.
    if (&Prefs() == _prefs.get()) SetPrefs(nullptr);
    if (&platform::Haptics() == &_haptics) SetHaptics(nullptr);
    if (_prefs) _prefs->Flush();  // null when Start gave up half-way
    // The store closes while the folder is still locked: the _lock member is released after this
    // body.
    _prefs.reset();
    if (_clock && &WallClock() == _clock) SetWallClock(nullptr);
}

const std::filesystem::path& DesktopPlatform::DataFolder() const { return _lock->Folder(); }

}  // namespace platform
