/*
 * Checks that saved progress reaches the disk by writing it in a forked child and reading it back
 * in the parent. Both processes open the same preferences file in one temporary folder, and the
 * parent waits for the child to exit before it opens its own connection. Since fork gives the
 * child its own copy of memory, values set there can reach the parent only through files.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Harness.h"
#include "foundation/objectfiles/SaveRecords.h"
#include "foundation/objectfiles/Serializer.h"
#include "foundation/saves/Saves.h"
#include "platform/Files.h"
#include "platform/desktop/SqlitePreferences.h"

using namespace swarmline;

namespace {

struct Folder {
    std::filesystem::path path;
    Folder() {
        // mkdtemp replaces the six X characters in place, so the template has to be a writable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "swarmline-restart-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

// A first process plays, then ends without any clean shutdown; the second one finds its progress.
TEST(Restart, ProgressSurvivesTheProcess) {
    Folder folder;
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto prefs = platform::SqlitePreferences::Open(folder.path / platform::SqlitePreferences::kFileName);
        if (!prefs) ::_exit(2);
        platform::SetPrefs(prefs.get());
        platform::SetDataFolder(folder.path);
        Saves::LevelCompleteSum().SetValue(5);
        Saves::SoftCurrency().Add(120);
        Saves::SelectedStoreItem().SetValue("Knight");
        const bool saved = Serializer::Save("LOCATION_SAVES", LocationSaveData{"Harbour", {{0, 5, 0}}, 298});
        ::_exit(saved ? 0 : 3);  // no destructors, no flush on the way out
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only after a normal exit. Status 2 means that the store did not
    // open, 3 that the location record was not saved.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    auto prefs = platform::SqlitePreferences::Open(folder.path / platform::SqlitePreferences::kFileName);
    ASSERT_TRUE(prefs);
    platform::SetPrefs(prefs.get());
    platform::SetDataFolder(folder.path);
    EXPECT_EQ(Saves::LevelCompleteSum().Value(), 5);
    EXPECT_EQ(Saves::SoftCurrency().Value(), 120);
    EXPECT_EQ(Saves::SelectedStoreItem().Value(), "Knight");
    const auto location = Serializer::Load<LocationSaveData>("LOCATION_SAVES");
    ASSERT_TRUE(location);
    EXPECT_EQ(location->cost, 298);
    // The global pointer is cleared while prefs still exists, since the local store is destroyed
    // at the end of the test.
    platform::SetPrefs(nullptr);
}
