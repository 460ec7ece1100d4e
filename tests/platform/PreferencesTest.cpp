/*
 * Holds the memory store and the SQLite store to the same behaviour, then checks what the SQLite
 * file keeps through reopening, a killed process, damage and a full disk. WriteSamples and
 * ExpectSamples are a pair, so a new sample belongs in both. A change is visible at once in the
 * store that made it but is only promised to be in the file after Flush, which is why most cases
 * flush, let the store go and open the path again before judging.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <limits>

#include "TempFolder.h"
#include "platform/MemoryPreferences.h"
#include "platform/WallClock.h"
#include "platform/desktop/SqlitePreferences.h"

using platform::MemoryPreferences;
using platform::SqlitePreferences;
using platform::testing::TempFolder;

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Any earlier content is dropped. The unnamed stream closes at the end of the statement, so the
// bytes are in the file before the caller opens it.
void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every kind of value, including the extremes of each type and texts that would break quoted SQL.
void WriteSamples(platform::IPreferences& p) {
    // The extremes of int64_t would not survive a detour through double, which has 53 bits of
    // precision: the maximum, 2^63 - 1, would come back as 2^63.
    p.SetInt("min", std::numeric_limits<int64_t>::min());
    p.SetInt("max", std::numeric_limits<int64_t>::max());
    p.SetInt("zero", 0);
    // A whole number stored as a float: the store has to remember the type, since GetInt on this
    // key must later give its fallback and not 12.
    p.SetFloat("speed", 12.0);
    p.SetFloat("tiny", -1.5e-300);
    p.SetFloat("third", 1.0 / 3.0);
    p.SetString("empty", "");
    p.SetString("unicode", "Größe \xF0\x9F\x8E\x89 日本");
    // The length of 3 keeps the zero byte and the b after it; without it the string would end
    // after the a.
    p.SetString("nul", std::string("a\0b", 3));
    p.SetString("json", R"({"Array":[3,1,2]})");
    p.SetInt("O'Brien", 7);
    p.SetString("'); DROP TABLE prefs; --", "still here");
    p.SetString("\"quoted\" key", "it's \"fine\"");
}

void ExpectSamples(const platform::IPreferences& p) {
    EXPECT_EQ(p.GetInt("min"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(p.GetInt("max"), std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(p.HasKey("zero"));
    // The fallback of 5 differs from the stored 0, so a stored zero cannot be mistaken for an
    // absent key. The empty text below is told apart from its fallback in the same way.
    EXPECT_EQ(p.GetInt("zero", 5), 0);
    EXPECT_EQ(p.GetFloat("speed"), 12.0);
    EXPECT_EQ(p.GetFloat("tiny"), -1.5e-300);
    EXPECT_EQ(p.GetFloat("third"), 1.0 / 3.0);
    EXPECT_TRUE(p.HasKey("empty"));
    EXPECT_EQ(p.GetString("empty", "fallback"), "");
    EXPECT_EQ(p.GetString("unicode"), "Größe \xF0\x9F\x8E\x89 日本");
    EXPECT_EQ(p.GetString("nul"), std::string("a\0b", 3));
    EXPECT_EQ(p.GetString("json"), R"({"Array":[3,1,2]})");
    EXPECT_EQ(p.GetInt("O'Brien"), 7);
    EXPECT_EQ(p.GetString("'); DROP TABLE prefs; --"), "still here");
    EXPECT_EQ(p.GetString("\"quoted\" key"), "it's \"fine\"");
    // A value of another type, or none, gives the fallback; the stored type is kept, not converted.
    EXPECT_EQ(p.GetInt("speed", -1), -1);
    EXPECT_EQ(p.GetFloat("max", -1), -1);
    EXPECT_EQ(p.GetString("zero", "x"), "x");
    EXPECT_EQ(p.GetInt("absent", 42), 42);
    EXPECT_FALSE(p.HasKey("absent"));
}

}  // namespace

TEST(MemoryPreferences, KeepsEveryTypeAndDeletes) {
    MemoryPreferences p;
    WriteSamples(p);
    ExpectSamples(p);
    // Writing under an existing key replaces its type along with its value: max held an integer
    // and now answers as text only.
    p.SetString("max", "now text");
    EXPECT_EQ(p.GetInt("max", -1), -1);
    EXPECT_EQ(p.GetString("max"), "now text");
    p.DeleteKey("min");
    EXPECT_FALSE(p.HasKey("min"));
    p.DeleteAll();
    EXPECT_TRUE(p.Values().empty());
    p.Flush();
    EXPECT_EQ(p.FlushCount(), 1);
}

TEST(SqlitePreferences, TypesAndAwkwardKeysSurviveReopening) {
    TempFolder dir;
    auto path = dir / SqlitePreferences::kFileName;
    {
        // The store lives just inside this block, so the values expected after it must come from
        // the file and not from the cache of a store that is still open.
        auto p = SqlitePreferences::Open(path);
        ASSERT_TRUE(p);
        WriteSamples(*p);
        ExpectSamples(*p);  // read from the cache before any flush
        p->Flush();
    }
    auto p = SqlitePreferences::Open(path);
    ASSERT_TRUE(p);
    ExpectSamples(*p);
}

TEST(SqlitePreferences, DeletesReachTheFile) {
    TempFolder dir;
    auto path = dir / SqlitePreferences::kFileName;
    {
        auto p = SqlitePreferences::Open(path);
        p->SetInt("a", 1);
        p->SetInt("b", 2);
        p->SetInt("c", 3);
        p->Flush();
        // The key is already in the file by now, so the delete has to remove it there and not
        // merely cancel a pending write.
        p->DeleteKey("a");
        p->Flush();
    }
    {
        auto p = SqlitePreferences::Open(path);
        EXPECT_FALSE(p->HasKey("a"));
        EXPECT_EQ(p->GetInt("b"), 2);
        // Deleting everything, then writing one key before the flush, leaves only that key.
        p->DeleteAll();
        p->SetInt("d", 4);
        p->Flush();
    }
    auto p = SqlitePreferences::Open(path);
    EXPECT_FALSE(p->HasKey("b"));
    EXPECT_FALSE(p->HasKey("c"));
    EXPECT_EQ(p->GetInt("d"), 4);
}

// The child writes and flushes, writes once more without flushing, and is killed: what was flushed is
// there, what was not is not.
TEST(SqlitePreferences, FlushedValuesSurviveAKilledProcess) {
    TempFolder dir;
    auto path = dir / SqlitePreferences::kFileName;
    // The byte sent through this pipe tells the parent that the child has made all its changes, so
    // the kill comes after the last one and not somewhere in the loop.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The store is opened after the fork because an SQLite connection must not be carried from
        // one process into another.
        auto p = SqlitePreferences::Open(path);
        if (!p) ::_exit(2);
        for (int i = 0; i < 100; ++i) {
            p->SetInt("frame", i);  // a value flushed every frame
            p->Flush();
        }
        p->SetString("level", "seven");
        p->SetFloat("progress", 0.25);
        p->Flush();
        // One change overwrites a flushed key and the next adds a new one. Neither is flushed, so
        // the parent must find seven under level and no key called lost.
        p->SetString("level", "not flushed");
        p->SetInt("lost", 1);
        char byte = 1;
        if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
        for (;;) ::pause();
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Makes sure that the child really died from the signal and had not left early through one of
    // its exit codes.
    ASSERT_TRUE(WIFSIGNALED(status));
    ::close(ready[0]);
    ::close(ready[1]);

    auto p = SqlitePreferences::Open(path);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetInt("frame"), 99);
    EXPECT_EQ(p->GetString("level"), "seven");
    EXPECT_EQ(p->GetFloat("progress"), 0.25);
    EXPECT_FALSE(p->HasKey("lost"));
}

TEST(SqlitePreferences, ADamagedFileIsSetAsideAndAFreshStoreWorks) {
    // A file that is no database at all, and a database whose pages were overwritten.
    std::string scribbled;
    {
        TempFolder dir;
        auto path = dir / "good.sqlite";
        {
            auto p = SqlitePreferences::Open(path);
            // 2000 values of 100 bytes make about 200 KB, which takes the file well past the three
            // blocks of 4096 bytes demanded below.
            for (int i = 0; i < 2000; ++i) p->SetString("key" + std::to_string(i), std::string(100, 'x'));
            p->Flush();
        }
        scribbled = ReadAll(path);
        ASSERT_GT(scribbled.size(), 3 * 4096u);
        // The first 4096 bytes stay intact, so the file still starts like a database and the
        // damage lies further in. From there each seventh byte is replaced by the low eight bits
        // of i * 31: at 4096 the product is 126976 and gives 0, at 4103 it is 127193 and gives
        // 217.
        for (size_t i = 4096; i < scribbled.size(); i += 7) scribbled[i] = static_cast<char>(i * 31);
    }
    const std::pair<const char*, std::string> cases[] = {
        {"text", "this is not a database, just text that happens to sit in the file"},
        {"scribbled pages", scribbled},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        TempFolder dir;
        auto path = dir / SqlitePreferences::kFileName;
        WriteAll(path, bytes);
        platform::SettableWallClock clock(1'798'000'000);  // 2026-12-23 04:26:40 local
        // Open takes the date for the new name of the damaged file from this clock. The clock is a
        // local object, so it is taken out again right after the call, before any check can leave
        // the test early.
        platform::SetWallClock(&clock);
        auto p = SqlitePreferences::Open(path);
        platform::SetWallClock(nullptr);
        ASSERT_TRUE(p);
        ASSERT_FALSE(p->SetAside().empty());
        EXPECT_EQ(p->SetAside().parent_path(), dir.Path());
        EXPECT_TRUE(p->SetAside().filename().string().starts_with("prefs.sqlite.damaged-20261223-")) << p->SetAside();
        EXPECT_EQ(ReadAll(p->SetAside()), bytes);  // kept as it was, never deleted
        EXPECT_FALSE(p->HasKey("key1"));

        p->SetInt("fresh", 1);
        p->Flush();
        // The first store has to be gone before the path is opened again, so that fresh is read
        // from the new file.
        p.reset();
        auto again = SqlitePreferences::Open(path);
        ASSERT_TRUE(again);
        EXPECT_TRUE(again->SetAside().empty());
        EXPECT_EQ(again->GetInt("fresh"), 1);
    }
}

TEST(SqlitePreferences, ASecondDamagedFileGetsItsOwnName) {
    TempFolder dir;
    auto path = dir / SqlitePreferences::kFileName;
    // The clock stands still, so both damaged files get the same time and the second name has to
    // differ in some other way.
    platform::SettableWallClock clock(1'798'000'000);
    platform::SetWallClock(&clock);
    std::filesystem::path first, second;
    for (auto* aside : {&first, &second}) {
        WriteAll(path, "garbage " + aside->string());
        auto p = SqlitePreferences::Open(path);
        ASSERT_TRUE(p);
        *aside = p->SetAside();
    }
    platform::SetWallClock(nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(second));
}

TEST(SqlitePreferences, AFolderThatCannotHoldTheFileFailsWithoutMovingAnything) {
    TempFolder dir;
    WriteAll(dir / "file", "a file, not a folder");
    // The parent is a regular file, so no database can exist there. Open must give null and must
    // not take the file in its way for a damaged store to be moved.
    EXPECT_EQ(SqlitePreferences::Open(dir / "file" / SqlitePreferences::kFileName), nullptr);
    EXPECT_EQ(ReadAll(dir / "file"), "a file, not a folder");
}

// A full disk, made by letting no file grow: the store still opens with what it held, keeps the changes
// and writes them once there is room again.
TEST(SqlitePreferences, OnAFullDiskTheStoreOpensReadsAndWritesOnceThereIsRoom) {
    TempFolder dir;
    const auto path = dir / SqlitePreferences::kFileName;
    {
        auto p = SqlitePreferences::Open(path);
        ASSERT_TRUE(p);
        p->SetInt("Level", 14);
        p->Flush();
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit drops to zero. The hard limit stays open, which allows the child to
        // raise the soft one again later.
        rlimit limit{0, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(9);
        auto p = SqlitePreferences::Open(path);
        if (!p) ::_exit(1);
        if (p->GetInt("Level") != 14) ::_exit(2);
        p->SetInt("Level", 15);
        // Nothing can be written now, yet the store must still answer 15 afterwards and keep the
        // change for a later flush.
        p->Flush();
        if (p->GetInt("Level") != 15) ::_exit(3);
        limit.rlim_cur = RLIM_INFINITY;  // room again
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(9);
        ::usleep(2'100'000);
        // A second change leads to a flush that can succeed, and it must carry the earlier Level
        // of 15 along with Coins.
        p->SetInt("Coins", 7);
        p->Flush();
        ::_exit(p->GetInt("Level") == 15 ? 0 : 4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "1: no store, 2: the stored value was not read, 3: a change was lost, "
                                         "4: the cache lost a change when the file came back";
    auto p = SqlitePreferences::Open(path);
    ASSERT_TRUE(p);
    // A new store in the parent reads the file, so this proves that the 15 set while no file could
    // grow was written in the end.
    EXPECT_EQ(p->GetInt("Level"), 15);
    EXPECT_EQ(p->GetInt("Coins"), 7);
}
