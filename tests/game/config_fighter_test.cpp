// Derived fighter-table values: card colour index, sort key and the roster statistics.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/math/Mathf.h"

#include "engine/resources/Resources.h"
#include "game/config/ConfigFighter.h"
#include "tests/support/Harness.h"

using namespace obol;

namespace {

// Sets just the fields these tests vary and leaves the rest at their defaults. The level list is
// taken by value and moved in, and its default of one level serves the tests that never look at
// it.
ConfigFighterRecord Row(int id, CurrencyType type, int price, std::string levels = "dax_1") {
    ConfigFighterRecord r;
    r.id = id;
    r.price_type = type;
    r.unlock_price = price;
    r.level_data = std::move(levels);
    return r;
}

// One input for UiInfoFor with its two expected outputs. The index is the roster position passed
// beside the record, not the record's id, and the sort key is 64-bit so that large prices fit.
struct UiCase {
    CurrencyType type;
    int price;
    int index;
    int colorIndex;
    int64_t sort;
};

TEST(ConfigFighterUi, ColourIndexAndSortKeyByPriceType) {
    // A priced row's key is a base for its currency plus price times 1000 plus index: 5000 OBOL at
    // index 4 gives 30000000 + 5000000 + 4 = 35000004. A free OBOL row has no base, so its key is
    // just the index, 7, and it sorts ahead of the priced rows here. WIN rows get no colour (-1)
    // and key 0.
    const UiCase cases[] = {
        {CurrencyType::OBOL, 0, 7, 0, 7},
        {CurrencyType::OBOL, 5000, 4, 1, 30000000 + 5000LL * 1000 + 4},
        {CurrencyType::DIAMOND, 300, 8, 2, 40000000 + 300LL * 1000 + 8},
        {CurrencyType::ADS, 3, 5, 3, 10000000 + 3LL * 1000 + 5},
        {CurrencyType::REAL_MONEY, 999, 18, 4, 50000000 + 999LL * 1000 + 18},
        {CurrencyType::CASINO, 20, 3, 0, 20000000 + 20LL * 1000 + 3},
        {CurrencyType::WIN, 10, 6, -1, 0},
        // A price this large overflows 32 bits; the key is 64-bit and stays exact.
        {CurrencyType::DIAMOND, INT_MAX, 2, 2, 40000000 + static_cast<int64_t>(INT_MAX) * 1000 + 2},
    };
    for (const auto& c : cases) {
        // Both outputs start at -2, which no case expects, so a case passes only if UiInfoFor
        // writes them, even for WIN with its -1 and 0.
        int color = -2;
        int64_t sort = -2;
        ConfigFighter::UiInfoFor(Row(1, c.type, c.price), c.index, color, sort);
        EXPECT_EQ(color, c.colorIndex) << ToString(c.type) << " " << c.price;
        EXPECT_EQ(sort, c.sort) << ToString(c.type) << " " << c.price;
    }
}

TEST(ConfigFighterUi, LevelDataIsSplitAndTrimmed) {
    ConfigFighterRecord r;
    // Splitting at the commas gives four pieces. The blanks and the tab are trimmed, and the empty
    // third piece is dropped rather than kept as a nameless level.
    r.level_data = " kestrel_1 ,kestrel_2\t,, kestrel_3";
    EXPECT_EQ(r.GetLevelData(), (std::vector<std::string>{"kestrel_1", "kestrel_2", "kestrel_3"}));
    r.level_data = "";
    EXPECT_TRUE(r.GetLevelData().empty());
}

// The five colours differ only in red, so the red value of a background tells which colour index
// was used.
struct StatsTest : ::testing::Test {
    testsupport::Harness h;
    std::vector<engine::Color> colors{{0.1f, 0, 0, 1}, {0.2f, 0, 0, 1}, {0.3f, 0, 0, 1}, {0.4f, 0, 0, 1},
                                      {0.5f, 0, 0, 1}};
};

TEST_F(StatsTest, WinFighterKeepsZeroColourAndKey) {
    ConfigFighter t;
    // The ADS row has colour index 3 and so takes red 0.4. The WIN row's index of -1 must not
    // reach the colour list, which is why its background stays all zero, alpha included.
    t.records = {Row(6, CurrencyType::WIN, 10), Row(4, CurrencyType::ADS, 2)};
    t.UpdateGlobalStat(colors);
    const auto& win = t.records[0];
    EXPECT_EQ(win.SortPriority(), 0);
    EXPECT_EQ(win.BackgroundColor().r, 0);
    EXPECT_EQ(win.BackgroundColor().a, 0);
    EXPECT_FLOAT_EQ(t.records[1].BackgroundColor().r, 0.4f);
}

TEST_F(StatsTest, StatisticsComeFromTheBaseLevel) {
    // The base-level figures come from the committed fighter data, so compare against it.
    ConfigFighter t;
    // The first row lists two levels, and the expected figures are those of the first one. With
    // exactly two rows, the spread between minimum and maximum is simply the absolute difference
    // of the two fighters.
    t.records = {Row(0, CurrencyType::OBOL, 0, "kestrel_1,kestrel_2"), Row(11, CurrencyType::REAL_MONEY, 499, "nyx_1")};
    t.UpdateGlobalStat(colors);
    FighterBaseStats k, n;
    ASSERT_TRUE(ConfigFighter::LoadBaseStats("kestrel_1", k));
    ASSERT_TRUE(ConfigFighter::LoadBaseStats("nyx_1", n));
    EXPECT_EQ(t.records[0].ConfigHp(), k.maxHP);
    EXPECT_EQ(t.records[0].ConfigDmg(), k.TotalDamage);
    EXPECT_EQ(t.records[0].ConfigKi(), engine::Mathf::RoundToInt(k.maxKI));
    // The minimum and the deltas belong to the class, not to t, so they describe the roster
    // UpdateGlobalStat handled last.
    EXPECT_EQ(ConfigFighter::MinHp, std::min(k.maxHP, n.maxHP));
    EXPECT_EQ(ConfigFighter::DeltaHp, std::abs(k.maxHP - n.maxHP));
    EXPECT_EQ(ConfigFighter::DeltaDmg, std::abs(k.TotalDamage - n.TotalDamage));
}

TEST_F(StatsTest, KiRoundsHalvesToEven) {
    // Fighter data written to a scratch asset root: maxKI 62.5 rounds to 62, 63.5 to 64.
    std::string root = testsupport::Harness::MakeTempDir("obol-ki");
    std::filesystem::create_directories(root + "/CharacterInfo");
    // Both halves are exact in binary and print without loss, so the loader really sees a tie. The
    // temporary stream closes at the end of the statement, which leaves each file complete before
    // it is read.
    auto write = [&](const char* name, float ki) {
        std::ofstream(root + "/CharacterInfo/" + name + ".json")
            << "{\"maxHP\": 1000, \"TotalDamage\": 100, \"maxKI\": " << ki << "}";
    };
    write("a", 62.5f);
    write("b", 63.5f);
    engine::Resources::SetRoot(root);
    ConfigFighter t;
    t.records = {Row(0, CurrencyType::OBOL, 0, "a"), Row(1, CurrencyType::OBOL, 0, "b")};
    t.UpdateGlobalStat(colors);
    EXPECT_EQ(t.records[0].ConfigKi(), 62);
    EXPECT_EQ(t.records[1].ConfigKi(), 64);
    // The delta is taken from the rounded values, 64 - 62 = 2. The raw values, or halves rounded
    // upward (63 and 64), would give 1.
    EXPECT_EQ(ConfigFighter::DeltaKi, 2);
    std::filesystem::remove_all(root);
}

TEST_F(StatsTest, SingleRowHasZeroDeltas) {
    ConfigFighter t;
    // With one row the minimum and maximum are the same fighter, so a delta of zero is a normal
    // result, and code that divides by one has to allow for it.
    t.records = {Row(16, CurrencyType::OBOL, 0, "dax_1")};
    t.UpdateGlobalStat(colors);
    EXPECT_EQ(ConfigFighter::DeltaHp, 0);
    EXPECT_EQ(ConfigFighter::DeltaDmg, 0);
    EXPECT_EQ(ConfigFighter::DeltaKi, 0);
    EXPECT_EQ(ConfigFighter::MinHp, ConfigFighter::MaxHp);
}

TEST_F(StatsTest, UnsafeOrMissingBaseLevelIsLoggedAndLeavesZeroStats) {
    ConfigFighter t;
    // The first level name climbs out of the asset root and the second names no file. Neither
    // failure stops the pass: the second row is still handled after the first, and both keep 0 HP.
    t.records = {Row(1, CurrencyType::OBOL, 0, "../../etc/passwd"), Row(2, CurrencyType::OBOL, 0, "no_such_level")};
    t.UpdateGlobalStat(colors);
    EXPECT_EQ(t.records[0].ConfigHp(), 0);
    EXPECT_EQ(t.records[1].ConfigHp(), 0);
    EXPECT_TRUE(h.log().Contains("refused asset path outside the asset root: CharacterInfo/../../etc/passwd"));
    EXPECT_EQ(h.log().Count("missing asset: CharacterInfo/no_such_level"), 1);
    // The message names the fighter by its id, 2, not by its row position, 1.
    EXPECT_TRUE(h.log().Contains("fighter 2: base level 'no_such_level' cannot be loaded"));
}

}  // namespace
