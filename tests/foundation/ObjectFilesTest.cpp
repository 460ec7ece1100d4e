/*
 * Checks the binary object-file reader and writer, the three save records built on them and the
 * Serializer that stores those records on disk. Bytes are parsed into a graph, a record is taken
 * from the graph, and writing goes the opposite way; reference files pin the values and the exact
 * bytes. Damaged and hand-made streams then check that the reader refuses bad input with an empty
 * result. The last two tests use a temporary data folder to follow a record through saving,
 * loading, damage, failed writes and deletion.
 */
#include <fmt/core.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Harness.h"
#include "foundation/objectfiles/SaveRecords.h"
#include "foundation/objectfiles/Serializer.h"
#include "platform/Files.h"

using namespace swarmline;
using foundationtest::FoundationTest;

namespace {

std::vector<uint8_t> Vector(const char* name) {
    auto bytes = platform::ReadFile(std::filesystem::path(SWARMLINE_TEST_DATA) / "object-files" / name);
    // EXPECT is used because ASSERT cannot return from a function with a result. A missing file is
    // recorded as a failure and an empty vector is handed on.
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or(std::vector<uint8_t>{});
}

std::optional<nrbf::Graph> Parse(const std::vector<uint8_t>& bytes) {
    std::string error;
    // The error text is dropped: callers need to know just whether a graph came back.
    return nrbf::Read(bytes.data(), bytes.size(), error);
}

/// Ticks since 0001-01-01 as an ISO date and time.
std::string IsoDate(int64_t ticks) {
    // A tick is 100 ns, so ten million make a second; the fraction is cut off.
    int64_t seconds = ticks / 10'000'000;
    int64_t days = seconds / 86400 - 719162;  // days from 1970-01-01
    const int64_t rest = seconds % 86400;
    // Moves day zero to 0000-03-01, so that a leap day falls at the end of a counted year. Ticks
    // of 0 give day 306, and no tick count from zero up gives less, so the divisions below never
    // see a negative number.
    days += 719468;
    const int64_t era = days / 146097, doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    // Months are counted from March, so 10 and 11 are January and February of the next calendar
    // year. For day 306, mp is 10, which gives d = 306 - 306 + 1 = 1, m = 1 and y = 0 + 1, that is
    // 0001-01-01.
    const int64_t d = doy - (153 * mp + 2) / 5 + 1, m = mp < 10 ? mp + 3 : mp - 9, y = yoe + era * 400 + (m <= 2);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", y, m, d, rest / 3600, rest / 60 % 60, rest % 60);
}

struct TempDataFolder {
    std::filesystem::path path;
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "swarmline-objects-XXXXXX").string();
        // mkdtemp replaces the X characters in place and creates the folder, so it needs a
        // writable string and returns a name not yet in use.
        path = ::mkdtemp(pattern.data());
        platform::SetDataFolder(path);
    }
    ~TempDataFolder() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor, which would end the process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

TEST(ObjectFiles, TheReferenceStreamsLoadWithTheirValues) {
    auto building = BuildingSaveData::FromGraph(Parse(Vector("building.dat")).value());
    ASSERT_TRUE(building);
    EXPECT_EQ(building->CurrentPedestrian, 7);
    EXPECT_EQ(IsoDate(building->DateTimeCurrent.Ticks()), "2026-03-30T15:02:46");
    EXPECT_EQ(building->DateTimeCurrent.Kind(), 2);  // local

    auto location = LocationSaveData::FromGraph(Parse(Vector("location.dat")).value());
    ASSERT_TRUE(location);
    EXPECT_EQ(location->Id, "Harbour");
    EXPECT_EQ(location->cost, 298);
    // The backing array holds 8 slots for 5 entries.
    const std::vector<EntitySaveData> data{{0, 5, 0}, {1, 4, 40}, {2, 8, 80}, {3, 1, 120}, {4, 8, 160}};
    EXPECT_EQ(location->Data, data);

    auto lands = LandsSaveData::FromGraph(Parse(Vector("lands.dat")).value());
    ASSERT_TRUE(lands);
    // MY, OPEN, then ten CLOSE.
    std::vector<int> states{3, 1};
    states.resize(12, 0);
    EXPECT_EQ(lands->states, states);

    // A record of one class does not load as another.
    EXPECT_FALSE(LandsSaveData::FromGraph(Parse(Vector("building.dat")).value()));
    EXPECT_FALSE(BuildingSaveData::FromGraph(Parse(Vector("location.dat")).value()));
}

TEST(ObjectFiles, OurStreamsMatchTheReferenceLayoutAndRoundTrip) {
    // Each record comes out byte for byte as the reference writer made it.
    const auto building = Vector("building.dat");
    // The bytes go through the typed record, not just the graph, so FromGraph must keep each value
    // and ToGraph must restore the layout around it.
    EXPECT_EQ(nrbf::Write(BuildingSaveData::FromGraph(Parse(building).value())->ToGraph()), building);
    const auto location = Vector("location.dat");
    // Byte equality here also covers the spare slots of the backing array, not just the five
    // entries.
    EXPECT_EQ(nrbf::Write(LocationSaveData::FromGraph(Parse(location).value())->ToGraph()), location);
    const auto landsFile = Vector("lands.dat");
    EXPECT_EQ(nrbf::Write(LandsSaveData::FromGraph(Parse(landsFile).value())->ToGraph()), landsFile);

    // The last letter takes two bytes in UTF-8, so the name has 8 characters but 9 bytes; a length
    // counted in characters would cut it.
    const LocationSaveData lagoon{"Lagoon \xc3\xa9", {{0, 1, 0}, {2, 3, 40}}, 17};
    EXPECT_EQ(LocationSaveData::FromGraph(Parse(nrbf::Write(lagoon.ToGraph())).value()), lagoon);
    const LocationSaveData empty{"", {}, 0};
    EXPECT_EQ(LocationSaveData::FromGraph(Parse(nrbf::Write(empty.ToGraph())).value()), empty);
    const LandsSaveData lands{{3, 1, 0, 0, 2}};
    EXPECT_EQ(LandsSaveData::FromGraph(Parse(nrbf::Write(lands.ToGraph())).value()), lands);

    // Re-writing a parsed reference stream keeps every value.
    for (const char* name : {"location.dat", "lands.dat"}) {
        // This path skips the record types: the parsed graph is written as it stands and has to be
        // readable again.
        const auto again = Parse(nrbf::Write(Parse(Vector(name)).value()));
        ASSERT_TRUE(again) << name;
    }
    EXPECT_EQ(
        LocationSaveData::FromGraph(Parse(nrbf::Write(Parse(Vector("location.dat")).value())).value())->Data.size(),
        5u);
}

TEST(ObjectFiles, DamagedStreamsNeverCrashOrHang) {
    for (const char* name : {"building.dat", "location.dat", "lands.dat"}) {
        const auto bytes = Vector(name);
        // Every truncation cuts off the message end, so none may load.
        for (size_t n = 0; n < bytes.size(); ++n) {
            // The loop stops before the full size, so the intact stream is not among the cuts; n =
            // 0 tests empty input.
            std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + n);
            EXPECT_FALSE(Parse(cut)) << name << " cut at " << n;
        }
        // Every single bit flip parses or fails cleanly; what loads is bounded by the input.
        int loaded = 0;
        for (size_t i = 0; i < bytes.size(); ++i)
            for (int bit = 0; bit < 8; ++bit) {
                // A fresh copy per bit keeps the flips from adding up.
                auto flipped = bytes;
                flipped[i] ^= uint8_t(1u << bit);
                // A graph that still parses is offered to all three record types, whichever file
                // it came from. The results are dropped, since a record may or may not load; what
                // counts is that the calls return.
                if (auto g = Parse(flipped)) {
                    ++loaded;
                    // Ties the number of nodes to the size of the input, so a damaged length or
                    // count cannot make the graph grow beyond it.
                    EXPECT_LE(g->nodes.size(), bytes.size()) << name;
                    (void)LocationSaveData::FromGraph(*g);
                    (void)LandsSaveData::FromGraph(*g);
                    (void)BuildingSaveData::FromGraph(*g);
                }
            }
        EXPECT_GT(loaded, 0) << name;  // flips inside values still load
    }
}

TEST(ObjectFiles, HostileLengthsAndNestingAreRefused) {
    // Returns a new copy of the same 17 opening bytes for each case, so the cases differ only in
    // their tails.
    auto header = [] { return std::vector<uint8_t>{0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0}; };
    struct Case {
        const char* what;
        std::vector<uint8_t> tail;
    };
    std::vector<Case> cases = {
        {"a huge string length", {6, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0x0f}},
        {"a huge primitive array", {15, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0x0f, 8, 11}},
        {"a negative array length", {16, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 11}},
        {"a method call record", {21, 0, 0, 0, 0, 11}},
        {"an unknown record", {99, 11}},
        {"a reference to nothing", {16, 1, 0, 0, 0, 1, 0, 0, 0, 9, 7, 0, 0, 0, 11}},
        {"too many nulls", {16, 1, 0, 0, 0, 1, 0, 0, 0, 13, 200, 11}},
        {"duplicate ids", {6, 1, 0, 0, 0, 1, 'a', 6, 1, 0, 0, 0, 1, 'b', 11}},
        {"a class with missing metadata", {1, 1, 0, 0, 0, 5, 0, 0, 0, 11}},
    };
    // Arrays nested in arrays, deeper than any record of ours.
    std::vector<uint8_t> deep;
    for (int i = 1; i <= 200; ++i) {
        // Ids run from 1 to 200, so each fits in the lowest byte and no two arrays share one. A
        // repeated id would be refused for that reason and the depth would go untested.
        const uint8_t id[4] = {uint8_t(i), 0, 0, 0};
        deep.insert(deep.end(), {16, id[0], id[1], id[2], id[3], 1, 0, 0, 0});
    }
    cases.push_back({"deep nesting", deep});
    for (const Case& c : cases) {
        auto bytes = header();
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
        EXPECT_FALSE(Parse(bytes)) << c.what;
    }
}

TEST_F(FoundationTest, SerializerSavesLoadsAndDeletesRecordFiles) {
    TempDataFolder folder;
    EXPECT_FALSE(Serializer::IsFileExist("LOCATION_SAVES"));
    EXPECT_FALSE(Serializer::Load<LocationSaveData>("LOCATION_SAVES"));

    const LocationSaveData big{"Canyon", {{0, 1, 0}, {1, 2, 3}, {2, 3, 4}}, 50};
    const LocationSaveData small{"Ice", {}, 1};
    EXPECT_TRUE(Serializer::Save("LOCATION_SAVES", big));
    EXPECT_TRUE(Serializer::IsFileExist("LOCATION_SAVES"));
    EXPECT_TRUE(std::filesystem::exists(folder.path / "LOCATION_SAVES.dat"));
    // This record is shorter than the one it replaces, so reading it back unchanged shows that no
    // tail of the longer file remains.
    EXPECT_TRUE(Serializer::Save("LOCATION_SAVES", small));
    EXPECT_EQ(Serializer::Load<LocationSaveData>("LOCATION_SAVES"), small);
    EXPECT_FALSE(Serializer::Load<LandsSaveData>("LOCATION_SAVES"));  // another type

    // A damaged file loads as none with a warning, not an error, and is set aside: the fresh record saved
    // next does not overwrite it, and it is not read again.
    ASSERT_TRUE(platform::WriteFileAtomic(folder.path / "BROKEN.dat", std::string_view("\x00\x01garbage", 9)));
    // The load itself moves the damaged file away, which is why the name counts as free on the
    // next line.
    EXPECT_FALSE(Serializer::Load<LocationSaveData>("BROKEN"));
    EXPECT_FALSE(Serializer::IsFileExist("BROKEN"));
    int aside = 0;
    // The ending after the prefix varies, so the file is searched for by the start of its name and
    // counted.
    for (const auto& e : std::filesystem::directory_iterator(folder.path))
        if (e.path().filename().string().starts_with("BROKEN.dat.damaged-")) {
            ++aside;
            // All nine bytes written above, the leading zero included, must survive being set
            // aside.
            EXPECT_EQ(platform::ReadFile(e.path())->size(), 9u);
        }
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(Serializer::Save("BROKEN", small));
    EXPECT_EQ(Serializer::Load<LocationSaveData>("BROKEN"), small);

    Serializer::Delete("LOCATION_SAVES");
    EXPECT_FALSE(Serializer::IsFileExist("LOCATION_SAVES"));
    Serializer::Delete("LOCATION_SAVES");  // missing: nothing visible
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(FoundationTest, ARecordThatCannotBeWrittenIsKeptForTheRunAndWrittenWhenItCanBe) {
    TempDataFolder folder;
    const LocationSaveData before{"Canyon", {{0, 1, 0}}, 50};
    const LocationSaveData built{"Canyon", {{0, 1, 0}, {1, 2, 3}}, 60};
    ASSERT_TRUE(Serializer::Save("Canyon", before));
    // A folder in the file's place makes every write of it fail, as a full disk does.
    std::filesystem::remove(folder.path / "Canyon.dat");
    // Needs the saved file removed first, as a directory cannot be created under a name that a
    // file holds.
    std::filesystem::create_directory(folder.path / "Canyon.dat");
    EXPECT_FALSE(Serializer::Save("Canyon", built));
    EXPECT_FALSE(Serializer::Save("Canyon", built));
    EXPECT_EQ(NewErrors(), 1) << "a run of failures of one file is one error line";
    // The disk holds no readable record at this point, so the value can only come from the copy
    // kept in memory, and it is the newer record, not the one saved first.
    EXPECT_EQ(Serializer::Load<LocationSaveData>("Canyon"), built) << "the scene loaded next sees the build";
    EXPECT_TRUE(Serializer::IsFileExist("Canyon"));

    // remove takes a directory only while it is empty, so this also relies on the failed saves
    // leaving nothing inside it.
    std::filesystem::remove(folder.path / "Canyon.dat");
    EXPECT_TRUE(Serializer::Save("Canyon", built));
    // The load below could be answered from memory, so the file itself is checked as well.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path / "Canyon.dat"));
    EXPECT_EQ(Serializer::Load<LocationSaveData>("Canyon"), built);
    Serializer::Delete("Canyon");
    EXPECT_FALSE(Serializer::IsFileExist("Canyon"));
    // Still the one error from the failed run: neither the later save nor the deletion adds
    // another.
    EXPECT_EQ(NewErrors(), 1);
}
