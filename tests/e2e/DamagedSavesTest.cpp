// Saves damaged between two runs (cut short, a bit flipped, replaced): the game still starts, says what
// it could not read, and a level can be played and won.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "foundation/saves/Saves.h"
#include "pilot/Driver.h"
#include "pilot/Play.h"
#include "platform/desktop/SqlitePreferences.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    bool started = false;
    int won = 0;
    int errors = -1;
    int completed = -1;
};

/// Starts the game on the folder in a child process and plays one level by touches.
Outcome PlayOneLevel(const fs::path& dir, uint64_t seed) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        Outcome out;
        std::string error;
        if (auto driver = pilot::Driver::Start({.dataDir = dir, .seed = seed}, error)) {
            out.started = true;
            out.won = pilot::RunPlay(*driver, {.levels = 1, .attempts = 3}, seed, [](const pilot::Attempt&) {}).won;
            out.errors = driver->Errors();
            out.completed = swarmline::Saves::LevelCompleteSum().Value();
        }
        ::_exit(::write(fds[1], &out, sizeof out) == sizeof out ? 0 : 1);
    }
    ::close(fds[1]);
    Outcome out;
    if (child < 0 || ::read(fds[0], &out, sizeof out) != sizeof out) out = {};
    ::close(fds[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    return out;
}

void Rewrite(const fs::path& file, const std::function<void(std::string&)>& change) {
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    change(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void Store(const fs::path& dir, const char* key, int64_t value) {
    auto prefs = platform::SqlitePreferences::Open(dir / "prefs.sqlite");
    ASSERT_TRUE(prefs);
    prefs->SetInt(key, value);
    prefs->Flush();
}

TEST(DamagedSaves, TheGameStartsOnEveryDamagedSaveAndALevelCanStillBeWon) {
    const fs::path base = fs::temp_directory_path() / ("swarmline-e2e-damaged-" + std::to_string(getpid()));
    fs::remove_all(base);
    const fs::path played = base / "played";
    const Outcome first = PlayOneLevel(played, 5);
    ASSERT_TRUE(first.started);
    ASSERT_EQ(first.won, 1);
    // Fold the write-ahead log into the file, as a clean exit leaves it, so that the damage hits the data.
    Store(played, "DAMAGE_TEST_MARK", 1);

    const struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"cut in half",
         [](const fs::path& d) { Rewrite(d / "prefs.sqlite", [](std::string& b) { b.resize(b.size() / 2); }); }},
        {"a bit flipped in its header",
         [](const fs::path& d) { Rewrite(d / "prefs.sqlite", [](std::string& b) { b.at(20) ^= 0x10; }); }},
        {"a bit flipped in its data",
         [](const fs::path& d) { Rewrite(d / "prefs.sqlite", [](std::string& b) { b.at(b.size() - 200) ^= 0x04; }); }},
        {"replaced by text",
         [](const fs::path& d) { Rewrite(d / "prefs.sqlite", [](std::string& b) { b = "not a store"; }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = base / "case";
        fs::remove_all(dir);
        fs::copy(played, dir, fs::copy_options::recursive);
        for (const char* wal : {"prefs.sqlite-wal", "prefs.sqlite-shm"}) fs::remove(dir / wal);
        c.damage(dir);
        const Outcome out = PlayOneLevel(dir, 6);
        EXPECT_TRUE(out.started);
        EXPECT_EQ(out.won, 1) << "a level can be played and won";
        EXPECT_EQ(out.errors, 0);
        EXPECT_GE(out.completed, 1);
    }
    fs::remove_all(base);
}

}  // namespace
