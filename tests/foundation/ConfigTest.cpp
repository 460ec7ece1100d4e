/*
 * Checks the gate arithmetic and the loading of the shipped JSON files into balance data, gate
 * pools and store pages. Most error cases start from the shipped text and damage one spot of it,
 * so they depend on the exact wording of those files. GameConfig is created only after the balance
 * it should read has been set, since its gate pools are built from that balance.
 */
#include <string>

#include "Harness.h"
#include "foundation/config/GameConfig.h"
#include "foundation/types/DataGate.h"
#include "platform/Files.h"

using namespace swarmline;
using foundationtest::FoundationTest;

namespace {

// value() throws when the file cannot be read, which fails the test there instead of letting empty
// text reach the parser.
std::string Shipped(const char* file) { return platform::ReadTextFile(platform::AssetFolder() / file).value(); }

}  // namespace

TEST(GateData, CountFormulasAgreeAndNeverOverflow) {
    struct Case {
        int x;
        TypeMathSymbol type;
        int v, result;
    };
    // Division truncates towards zero, so 7 / 2 gives 3 and -7 / 2 gives -3. An operator outside
    // the enum leaves the count as it is, and results beyond the int range stop at its ends:
    // 100000 * 100000 gives 2147483647.
    const Case cases[] = {
        {7, TypeMathSymbol::DIVISION, 2, 3},
        {-7, TypeMathSymbol::DIVISION, 2, -3},
        {9, TypeMathSymbol::DIVISION, 0, 0},  // the whole crowd is lost; nothing fails
        {9, TypeMathSymbol::DIVISION, -1, -9},
        {9, TypeMathSymbol::MULTIPLY, 0, 0},
        {9, TypeMathSymbol::MULTIPLY, 1, 9},
        {9, TypeMathSymbol::ADD, 5, 14},
        {9, TypeMathSymbol::MINUS, 5, 4},
        {9, static_cast<TypeMathSymbol>(7), 5, 9},
        {2147483647, TypeMathSymbol::ADD, 1, 2147483647},
        {-2147483647 - 1, TypeMathSymbol::DIVISION, -1, 2147483647},
        {100000, TypeMathSymbol::MULTIPLY, 100000, 2147483647},
        {-2147483647 - 1, TypeMathSymbol::MINUS, 1, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataGate::GetFullResultValue(c.x, c.type, c.v), c.result) << c.x << " " << c.v;
        // Results at either end of the int range are left out because the difference may not fit
        // an int: from -2147483648 to 2147483647 it is 4294967295.
        if (c.result != 2147483647 && c.result != -2147483647 - 1) {
            EXPECT_EQ(c.x + DataGate::GetCountAddValue(c.x, c.type, c.v), c.result);
        }
    }
}

TEST_F(FoundationTest, TheShippedConfigurationLoadsAndTheTwoSidedPoolsAreMirrored) {
    std::string error;
    ASSERT_TRUE(GameAssets::Load(platform::AssetFolder(), error)) << error;
    EXPECT_EQ(GameAssets::Balance().bossEachLevel, 3);

    BalanceData d = GameAssets::Balance();
    auto gate = std::make_shared<DataGate>();
    gate->simbols = {TypeMathSymbol::ADD, TypeMathSymbol::MULTIPLY};
    gate->values = {5, 2};
    d.dataGatesTwo = {gate};
    const size_t ones = d.dataGatesOne.size(), firsts = d.dataGatesFirstChunk.size();
    GameAssets::SetBalance(d);
    engine::GameObject::Create("Config").Add<GameConfig>();
    // One authored pair gives two entries, the pair itself and a new one with its sides swapped:
    // ADD 5, MULTIPLY 2 becomes MULTIPLY 2, ADD 5.
    ASSERT_EQ(GameConfig::DataGatesTwo().size(), 2u);
    EXPECT_EQ(GameConfig::DataGatesTwo()[0], gate);
    EXPECT_EQ(GameConfig::DataGatesTwo()[1]->simbols,
              (std::vector<TypeMathSymbol>{TypeMathSymbol::MULTIPLY, TypeMathSymbol::ADD}));
    EXPECT_EQ(GameConfig::DataGatesTwo()[1]->values, (std::vector<int>{2, 5}));
    EXPECT_EQ(gate->values, (std::vector<int>{5, 2}));  // the designers' entry is untouched
    // The one-sided pool keeps its size, while the first-chunk pool doubles.
    EXPECT_EQ(GameConfig::DataGatesOne().size(), ones);
    EXPECT_EQ(GameConfig::DataGatesFirstChunk().size(), 2 * firsts);

    // Lookups: skin pages first, colours only for materials.
    EXPECT_EQ(GameConfig::GetStoreItem("Knight")->Id(), "Knight");
    EXPECT_NE(GameConfig::GetStoreItem("Sunflower"), nullptr);
    EXPECT_EQ(GameConfig::GetSelectedSkinMaterial("Knight"), nullptr);
    EXPECT_NE(GameConfig::GetSelectedSkinMaterial("Sunflower"), nullptr);
    EXPECT_EQ(GameConfig::GetStoreItem("Nobody"), nullptr);
    EXPECT_EQ(GameConfig::DefaultCharacter()->Id(), "Default");

    // The draw removes the entry from the pool it is given, so it works on a local copy here. A
    // pool of n entries holds n - 1 afterwards, without the one drawn.
    GatePool pool = GameConfig::DataGatesOne();
    auto taken = GameConfig::GetRandomDataGateFromPool(pool);
    EXPECT_EQ(pool.size(), ones - 1);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), taken), 0);
}

TEST(GameAssets, ABrokenFileNamesTheFileAndTheField) {
    const std::string balance = Shipped(GameAssets::kBalanceFile), pages = Shipped(GameAssets::kStorePagesFile);
    // Replaces the first match only. A missing fragment would leave the text intact, so it is
    // reported here by name before the case runs.
    auto replace = [](std::string text, const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        std::string balance, pages, expected;
    };
    // Indexes in the messages count from 0: with the speedZ keys at 20 and then 0, key 1 is the
    // first that does not ascend, so the message names speedZ[1].
    const Case cases[] = {
        {replace(balance, "\"bossEachLevel\": 3,", ""), pages, "balance.json: field 'bossEachLevel': missing"},
        {replace(balance, "\"bossEachLevel\": 3", "\"bossEachLevel\": \"3\""), pages,
         "balance.json: field 'bossEachLevel': expected an integer"},
        {replace(balance, "[[0, 11], [20, 13], [60, 15]]", "[[20, 13], [0, 11]]"), pages,
         "balance.json: field 'speedZ[1]': key times must ascend"},
        {replace(balance, "[\"DIVISION\", 2], [\"ADD\", 15]", "[\"DIVISION\", 0], [\"ADD\", 15]"), pages,
         "balance.json: field 'dataGatesTwo[2][0]': division by 0"},
        {replace(balance, "\"STAIR\"}", "\"STAIRS\"}"), pages,
         "balance.json: field 'prefLevel[0].type': unknown level type"},
        {replace(balance, "\"defaultCharacter\": \"Default\"", "\"defaultCharacter\": \"Nobody\""), pages,
         "balance.json: field 'defaultCharacter': no skin has this id"},
        {balance.substr(0, 40), pages, "balance.json: not valid JSON"},
        {balance, replace(pages, "\"Knight\"", "\"Default\""),
         "store_pages.json: field 'skins[0].items[1].id': the id 'Default' is used twice"},
        {balance, "[]", "store_pages.json: expected an object at the top"},
    };
    for (const Case& c : cases) {
        BalanceData out;
        std::string error;
        EXPECT_FALSE(GameAssets::Parse(c.balance, c.pages, out, error));
        EXPECT_EQ(error, c.expected);
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    std::string error;
    EXPECT_FALSE(GameAssets::Load("/nonexistent-asset-folder", error));
    EXPECT_EQ(error.rfind("balance.json: cannot be read", 0), 0u) << error;
}
