// The skill pool's ultimate lists, filled from the skill controller's SkillControlInfo, on a
// fighter whose level names test templates (an asset root that adds them to the real assets).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "skills/PoolingList.h"
#include "tests/fighters/fighter_fixture.h"

using namespace obol;
namespace fs = std::filesystem;

namespace {

struct PoolCase {
    const char* name;
    // This text is pasted into the component's JSON object after a comma, so it must hold at least
    // one field and have no outer braces or trailing comma.
    const char* info;  // the SkillControlInfo fields
    std::vector<std::string> dmg;
    std::vector<std::string> hitFx;
};

class PoolTest : public ::testing::TestWithParam<PoolCase> {
  protected:
    // Builds a temporary asset root out of links to the real assets plus a real TestSkills folder,
    // so the test files never land in the source tree. GetParam().info goes into the controller
    // template, and the level names that template as its ultimate projectile.
    void SetUp() override {
        root = testsupport::Harness::MakeTempDir("skill-pool-assets");
        fs::path assets = fs::path(testsupport::Harness::SourceDir()) / "assets";
        for (const auto& e : fs::directory_iterator(assets)) {
            if (e.is_directory())
                fs::create_directory_symlink(e.path(), root / e.path().filename());
            else
                fs::create_symlink(e.path(), root / e.path().filename());
        }
        // The folder must exist before the first Write, since an output stream does not create
        // directories.
        fs::create_directories(root / "TestSkills");
        for (const char* n : {"DmgA", "DmgB", "Fx0", "Fx1", "Fx2"})
            Write(std::string("TestSkills/") + n,
                  std::string(R"({"name": ")") + n + R"(", "layer": "SKILL"})");
        Write("TestSkills/Controller",
              std::string(R"({"name": "Controller", "components": [{"type": "SkillControlInfo", )") +
                  GetParam().info + "}]}");
        std::ifstream in(assets / "CharacterInfo/ember_1.json");
        engine::json level = engine::json::parse(in);
        level["ultimateMoveData"]["projectiles"][0]["template"] = "TestSkills/Controller";
        // Each ultimate hit kind gets an effect of its own, so a name in the pool's list shows the
        // kind it came from: Fx1 can only be kind 1.
        for (auto& h : level["hitDataList"]) {
            std::string index = h["index"];
            if (index == "ULTIMATE_MOVE_0") h["hitFx"] = "TestSkills/Fx0";
            if (index == "ULTIMATE_MOVE_1") h["hitFx"] = "TestSkills/Fx1";
            if (index == "ULTIMATE_MOVE_2") h["hitFx"] = "TestSkills/Fx2";
        }
        Write("TestSkills/Level", level.dump());
        engine::Resources::SetRoot(root.string());
        // Clearing the cache after the root changes keeps resources loaded under the old root from
        // being used again.
        engine::Resources::ClearCache();
    }
    void Write(const std::string& path, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed by the end of the statement
        // and can be loaded right away.
        std::ofstream(root / (path + ".json")) << text;
    }
    // A dead reference becomes "(gone)", so it shows up as a mismatch in the comparison instead of
    // a null access.
    static std::vector<std::string> Names(const PoolingList::ObjectList& list) {
        std::vector<std::string> out;
        for (auto& r : list) out.push_back(r ? r->name() : "(gone)");
        return out;
    }

    fightertest::FighterFixture fx;  // made first: its harness sets the real asset root, SetUp replaces it
    fs::path root;
};

TEST_P(PoolTest, UltimateListsFollowTheControllersInfoInKindOrder) {
    auto levels = std::vector<std::shared_ptr<const CharacterInfo>>{
        engine::Resources::Load<CharacterInfo>("TestSkills/Level")};
    ASSERT_TRUE(levels[0]);
    auto* p = fx.Build<PlayerControl>("Characters/PLAYER", fx.player, fx.enemy, levels, 0);
    ASSERT_NE(p, nullptr);
    auto* pool = dynamic_cast<PoolingList*>(p->pool.get());
    ASSERT_NE(pool, nullptr);
    ASSERT_NE(pool->skillInfo, nullptr);
    EXPECT_EQ(Names(pool->ultimateDmgObjects), GetParam().dmg);
    EXPECT_EQ(Names(pool->ultimateHitEffects), GetParam().hitFx);
    // Pooled objects wait inactive at a far-off parking position until they are needed.
    for (auto* list : {&pool->ultimateDmgObjects, &pool->ultimateHitEffects})
        for (auto& r : *list) {
            EXPECT_FALSE(r->activeSelf());
            EXPECT_EQ(r->transform()->position(), engine::Vec3(8888, 8888, 0));
        }
    // Busy rule: the first free entry from the front, so kind 0 shows while one of it is free.
    if (pool->ultimateHitEffects.size() == 3) {
        // An active object counts as busy. With the list Fx0, Fx0, Fx1 the second pick is the
        // other Fx0, while with Fx0, Fx1, Fx2 it is already the next kind. Once all three are
        // active the answer is null.
        engine::GameObject* first = PoolingList::availableHitEffect(pool->ultimateHitEffects);
        ASSERT_EQ(first, pool->ultimateHitEffects[0].get());
        first->SetActive(true);
        engine::GameObject* second = PoolingList::availableHitEffect(pool->ultimateHitEffects);
        ASSERT_EQ(second, pool->ultimateHitEffects[1].get());
        second->SetActive(true);
        EXPECT_EQ(PoolingList::availableHitEffect(pool->ultimateHitEffects),
                  pool->ultimateHitEffects[2].get());
        pool->ultimateHitEffects[2]->SetActive(true);
        EXPECT_EQ(PoolingList::availableHitEffect(pool->ultimateHitEffects), nullptr);
    }
    // A fixed index past the list is refused, not read.
    EXPECT_EQ(pool->UltimateDmgObject(pool->ultimateDmgObjects.size()), nullptr);
}

// Counts pair with their lists by position: [1, 3] gives one DmgA and three DmgB, and [2, 1] gives
// two Fx0 and one Fx1. The other two cases keep non-zero counts on purpose, to show that
// noProjectiles empties the damage list and hasBuiltInHitEffects the effect list regardless. The
// case name becomes part of the test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Infos, PoolTest,
    ::testing::Values(
        PoolCase{"Counts",
                 R"("skillProjectiles": ["TestSkills/DmgA", "TestSkills/DmgB"], "projectileCounts": [1, 3],
                     "hitEffectCounts": [2, 1])",
                 {"DmgA", "DmgB", "DmgB", "DmgB"},
                 {"Fx0", "Fx0", "Fx1"}},
        PoolCase{"NoProjectiles",
                 R"("noProjectiles": true, "skillProjectiles": ["TestSkills/DmgA"], "projectileCounts": [2],
                     "hitEffectCounts": [1, 1, 1])",
                 {},
                 {"Fx0", "Fx1", "Fx2"}},
        PoolCase{
            "BuiltInHitEffects",
            R"("hasBuiltInHitEffects": true, "skillProjectiles": ["TestSkills/DmgA"], "projectileCounts": [1],
                     "hitEffectCounts": [2, 1])",
            {"DmgA"},
            {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
