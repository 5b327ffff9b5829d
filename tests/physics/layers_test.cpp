/*
 * Checks the layer names and the collision matrix, both as shipped and as read from deliberately
 * bad settings files. The tables are shared static state: SetUp loads the shipped file, a test may
 * point the asset root at a temporary folder and load again, and TearDown puts the root and tables
 * back. A load either replaces the whole setup, skipping single bad entries, or fails and leaves
 * the current one in force.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Layers.h"
#include "engine/resources/Resources.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

struct LayersTest : ::testing::Test {
    testsupport::Harness h;
    std::string root;
    void SetUp() override { ASSERT_TRUE(LayerMask::LoadSettings()); }
    // The order matters: the root and cache are restored first, because LoadSettings reads through
    // them.
    void TearDown() override {
        Resources::SetRoot(testsupport::Harness::SourceDir() + "/assets");
        Resources::ClearCache();
        LayerMask::LoadSettings();
    }
    // Points the asset root at a temporary folder holding only Settings/Layers.json.
    void UseLayerFile(const std::string& text) {
        root = testsupport::Harness::MakeTempDir("obol-layers");
        std::filesystem::create_directories(root + "/Settings");
        std::ofstream(root + "/Settings/Layers.json") << text;
        Resources::SetRoot(root);
        // The settings file has the same name under every root, so a cached copy from the former
        // root could be read instead of the new text.
        Resources::ClearCache();
    }
};

TEST_F(LayersTest, ShippedLayersHaveTheirNamesNumbersAndMasks) {
    const std::pair<const char*, int> layers[] = {
        {"Default", 0}, {"Ignore Raycast", 2}, {"UI", 5}, {"PLAYER", 8}, {"NPC", 9}, {"SKILL", 10}, {"SKILL_AREA", 11},
    };
    for (auto& [name, number] : layers) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LayerMask::NameToLayer(name), number);
        EXPECT_EQ(LayerMask::LayerToName(number), name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("player"), -1);  // names are exact
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // An unknown name adds no bit: layers 8 and 9 give 256 + 512 = 768.
    EXPECT_EQ(LayerMask::GetMask({"PLAYER", "NPC", "nope"}), (1u << 8) | (1u << 9));
}

TEST_F(LayersTest, ShippedCollisionMatrix) {
    struct Pair {
        const char* a;
        const char* b;
        bool collide;
    };
    // PLAYER and NPC are listed in both orders because a pair has to give the same answer either
    // way round.
    const Pair pairs[] = {
        {"PLAYER", "NPC", false},  {"NPC", "PLAYER", false}, {"PLAYER", "PLAYER", false}, {"NPC", "NPC", false},
        {"SKILL", "PLAYER", true}, {"SKILL", "NPC", true},    {"SKILL", "SKILL", true},    {"SKILL_AREA", "NPC", true},
        {"SKILL_AREA", "SKILL_AREA", false}, {"Default", "Default", true}, {"UI", "SKILL", false},
    };
    for (auto& p : pairs) {
        SCOPED_TRACE(std::string(p.a) + " / " + p.b);
        EXPECT_EQ(LayerMask::LayersCollide(LayerMask::NameToLayer(p.a), LayerMask::NameToLayer(p.b)), p.collide);
    }
    int npc = LayerMask::NameToLayer("NPC");
    uint32_t npcRow = LayerMask::CollisionMask(npc);
    // Bit n of a row stands for layer n: bit 8 is PLAYER, which NPC ignores, and bit 10 is SKILL,
    // which it meets.
    EXPECT_EQ((npcRow >> 8) & 1u, 0u);
    EXPECT_EQ((npcRow >> 10) & 1u, 1u);
    // Numbers just outside 0 to 31 collide with nothing.
    EXPECT_FALSE(LayerMask::LayersCollide(-1, 3));
    EXPECT_FALSE(LayerMask::LayersCollide(3, 32));
    // This changes the shared matrix, which the reload in TearDown undoes.
    LayerMask::SetLayersCollide(npc, npc, true);
    EXPECT_TRUE(LayerMask::LayersCollide(npc, npc));
}

TEST_F(LayersTest, BadEntriesAreSkippedWithALogLineEach) {
    UseLayerFile(R"({"layers": [
        {"number": 8, "name": "PLAYER"},
        {"number": 40, "name": "FAR"},
        {"number": 9, "name": "PLAYER"},
        {"name": "NONUMBER"},
        {"number": 9, "name": "NPC"}],
      "ignoreCollisions": [["PLAYER", "NPC"], ["PLAYER", "GHOST"], "bad"]})");
    ASSERT_TRUE(LayerMask::LoadSettings());
    EXPECT_EQ(LayerMask::NameToLayer("PLAYER"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("NPC"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("FAR"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), -1);  // the file is the whole layer list
    // The valid pair takes effect although the entries after it are bad.
    EXPECT_FALSE(LayerMask::LayersCollide(8, 9));
    EXPECT_TRUE(LayerMask::LayersCollide(8, 8));
    // One line each for number 40, the second PLAYER, the entry without a number, the pair naming
    // GHOST and the entry that is not a pair.
    EXPECT_EQ(h.log().Count("[Layers]"), 5);
}

TEST_F(LayersTest, MissingOrMalformedFileKeepsTheCurrentSetup) {
    // This text is valid JSON, but the layers value is not a list, so the load fails as a whole.
    UseLayerFile(R"({"layers": 3})");
    EXPECT_FALSE(LayerMask::LoadSettings());
    EXPECT_EQ(LayerMask::NameToLayer("PLAYER"), 8);  // still the shipped setup
    EXPECT_EQ(h.log().Count("[Layers]"), 1);
    UseLayerFile("not json");
    EXPECT_FALSE(LayerMask::LoadSettings());
    EXPECT_EQ(LayerMask::NameToLayer("NPC"), 9);
    // Reset gives the built-in names and a full matrix.
    LayerMask::ResetNames();
    // The names from the settings file are gone after the reset, while a built-in one such as
    // layer 2 remains.
    EXPECT_EQ(LayerMask::NameToLayer("PLAYER"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_TRUE(LayerMask::LayersCollide(8, 9));
}

}  // namespace
