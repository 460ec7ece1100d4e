// Saves damaged between two runs (cut short, a bit flipped, replaced), stored numbers out of range and a
// full disk, on the folder of a player well into the game: the game still starts, says what it could not
// read or write, keeps the rest, and the town can be visited and a level played and won.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "engine/core/Log.h"
#include "foundation/objectfiles/SaveRecords.h"
#include "foundation/objectfiles/Serializer.h"
#include "foundation/saves/Saves.h"
#include "pilot/Driver.h"
#include "pilot/Play.h"
#include "pilot/Town.h"
#include "platform/Files.h"
#include "platform/desktop/SqlitePreferences.h"

namespace {

namespace fs = std::filesystem;

/// The advanced player's folder: 14 levels done, a town with buildings, a conquered land, a purchase.
const fs::path kAdvanced = fs::path(SWARMLINE_TEST_DATA) / "advanced-saves";
constexpr int kAdvancedLevels = 14;

struct Outcome {
    bool started = false;
    bool reachedTown = false;
    int won = 0;
    int errors = -1;
    int completed = -1;
    bool named = false;  ///< A warning or an error named the watched file.
};

/// Starts the game on the folder in a child process, visits the town and plays one level by touches.
/// With fullDisk no file may grow, as on a full disk.
Outcome Play(const fs::path& dir, const std::string& watched, bool fullDisk = false, uint64_t seed = 5) {
    return e2e::InChildProcess<Outcome>([&] {
        Outcome out;
        if (fullDisk) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit none{0, 0};
            if (::setrlimit(RLIMIT_FSIZE, &none) != 0) return out;
        }
        engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info && !watched.empty() && line.find(watched) != std::string_view::npos)
                out.named = true;
        });
        std::string error;
        if (auto driver = pilot::Driver::Start({.dataDir = dir, .seed = seed}, error)) {
            out.started = true;
            driver->Seconds(1.0);
            out.reachedTown = pilot::VisitTown(*driver).reachedTown;
            out.won = pilot::RunPlay(*driver, {.levels = 1, .attempts = 3}, seed, [](const pilot::Attempt&) {}).won;
            out.errors = driver->Errors();
            out.completed = swarmline::Saves::LevelCompleteSum().Value();
        }
        return out;
    });
}

void Rewrite(const fs::path& file, const std::function<void(std::string&)>& change) {
    fs::create_directories(file.parent_path());
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    change(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class DamagedSaves : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::temp_directory_path() / ("swarmline-e2e-damaged-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        fs::create_directories(base);
    }
    void TearDown() override { fs::remove_all(base); }

public:
    /// A fresh copy of the advanced folder.
    fs::path Copy() {
        const fs::path dir = base / "case";
        fs::remove_all(dir);
        fs::copy(kAdvanced, dir, fs::copy_options::recursive);
        return dir;
    }

protected:
    fs::path base;
};

using Damage = std::function<void(std::string&)>;
struct Case {
    const char* file;
    const char* how;
    Damage damage;
    bool read = true;  ///< The game reads the file at start, so it has something to say about it.
};
const Damage kCut = [](std::string& b) { b.resize(b.size() / 2); };
const Damage kReplace = [](std::string& b) { b = "not a save"; };

/// Each case on a fresh copy: the game starts, names the damaged file, and a level is won; damage to a
/// record keeps the town and every completed level.
void RunCases(DamagedSaves& test, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.how);
        const fs::path dir = test.Copy();
        Rewrite(dir / c.file, c.damage);
        const Outcome out = Play(dir, fs::path(c.file).filename().string());
        const bool prefs = std::string_view(c.file) == "prefs.sqlite";
        EXPECT_TRUE(out.started);
        EXPECT_EQ(out.won, 1) << "a level can be played and won";
        EXPECT_EQ(out.errors, 0);
        // A flipped bit may land where the store does not look: then there is nothing to say.
        if (c.read && std::strcmp(c.how, "a bit flipped in its data") != 0) {
            EXPECT_TRUE(out.named) << "nothing said";
        }
        if (!prefs) {
            EXPECT_TRUE(out.reachedTown);
            EXPECT_GT(out.completed, kAdvancedLevels) << "progress lost";
        }
    }
}

TEST_F(DamagedSaves, DamagedPreferencesAreSetAsideAndTheGamePlaysOn) {
    RunCases(*this,
             {
                 {"prefs.sqlite", "cut in half", kCut},
                 {"prefs.sqlite", "a bit flipped in its header", [](std::string& b) { b.at(20) ^= 0x10; }},
                 {"prefs.sqlite", "a bit flipped in its data", [](std::string& b) { b.at(b.size() - 200) ^= 0x04; }},
                 {"prefs.sqlite", "replaced", kReplace},
             });
}

TEST_F(DamagedSaves, ADamagedRecordIsNamedAndTheRestKept) {
    RunCases(*this, {
                        {"HarbourTown.dat", "cut in half", kCut},
                        {"HarbourTown.dat", "replaced", kReplace},
                        {"Bakery.dat", "cut in half", kCut},
                        {"Ships.dat", "replaced", kReplace},
                        {"WORLD_LANDS_SAVES.dat", "cut in half", kCut},
                        {"sandbox_store/orders.json", "replaced", kReplace},
                        {"remote/RemoteConfig.json", "replaced", kReplace},
                        // Outboxes are only ever added to: a line cut short by a kill is left behind.
                        {"outbox/firebase.jsonl", "cut short", [](std::string& b) { b = R"({"call":"log)"; }, false},
                    });
}

TEST_F(DamagedSaves, RecordsHoldingNumbersBelowZeroOrHugeStillPlay) {
    const fs::path dir = Copy();
    constexpr int kHuge = std::numeric_limits<int>::max(), kLow = std::numeric_limits<int>::min();
    const bool written = e2e::InChildProcess<bool>([&] {
        platform::SetDataFolder(dir);
        using swarmline::Serializer;
        auto bakery = Serializer::Load<swarmline::BuildingSaveData>("Bakery");
        auto harbour = Serializer::Load<swarmline::LocationSaveData>("HarbourTown");
        auto ship = Serializer::Load<swarmline::BuildingSaveData>("Ships");
        auto lands = Serializer::Load<swarmline::LandsSaveData>("WORLD_LANDS_SAVES");
        if (!bakery || !harbour || !ship || !lands || harbour->Data.empty() || lands->states.size() < 2) return false;
        bakery->CurrentPedestrian = kLow;
        bakery->DateTimeCurrent.raw = 0;
        harbour->cost = kLow;
        harbour->Data.front().Cost = -1;
        harbour->Data.push_back({kHuge, -1, kHuge});
        harbour->Data.push_back({-7, kHuge, kLow});
        ship->CurrentPedestrian = kHuge;
        ship->DateTimeCurrent.raw = std::numeric_limits<int64_t>::max();
        lands->states[1] = kHuge;
        lands->states.back() = -1;
        return Serializer::Save("Bakery", *bakery) && Serializer::Save("HarbourTown", *harbour) &&
               Serializer::Save("Ships", *ship) && Serializer::Save("WORLD_LANDS_SAVES", *lands);
    });
    ASSERT_TRUE(written);
    const Outcome out = Play(dir, "WORLD_LANDS_SAVES");
    EXPECT_TRUE(out.started);
    EXPECT_TRUE(out.reachedTown);
    EXPECT_EQ(out.won, 1) << "a level can be played and won";
    EXPECT_EQ(out.errors, 0);
    EXPECT_TRUE(out.named) << "the lands record was not taken and nothing was said";
    EXPECT_GT(out.completed, kAdvancedLevels);
}

TEST_F(DamagedSaves, OnAFullDiskTheGameStartsSaysSoAndKeepsWhatWasStored) {
    const fs::path dir = Copy();
    const Outcome full = Play(dir, "prefs.sqlite", true);
    EXPECT_TRUE(full.started);
    EXPECT_TRUE(full.reachedTown);
    EXPECT_EQ(full.won, 1) << "a level can be played and won";
    EXPECT_GT(full.errors, 0) << "the game says what it could not write";
    EXPECT_TRUE(full.named);
    EXPECT_EQ(full.completed, kAdvancedLevels + 1) << "the won level counts while the game runs";
    // With room again, everything stored before is still there.
    const Outcome after = Play(dir, "");
    EXPECT_TRUE(after.started);
    EXPECT_EQ(after.errors, 0);
    EXPECT_GE(after.completed, kAdvancedLevels + 1);
}

}  // namespace
