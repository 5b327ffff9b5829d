// Stages, fighter shells and fighter skeleton templates build from their templates, and the
// art the tables and GlobalInfo name is committed.
#include <gtest/gtest.h>

#include "game/stage/MapInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "fighters/data/CharacterInfo.h"
#include "framework/Extensions.h"
#include "game/config/ConfigBattleMap.h"
#include "game/config/ConfigFighter.h"
#include "game/config/GameConfig.h"
#include "game/config/GlobalInfo.h"
#include "tests/support/Harness.h"

using namespace obol;
using engine::GameObject;
using engine::Resources;

namespace {

// Width and height from a PNG's header, or {0, 0} when the file is not a PNG.
std::pair<int, int> PngSize(const std::string& path) {
    auto text = Resources::ReadText(path + ".png", false);
    // The size fields end at byte 24: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
    // then width at 16 and height at 20. The comparison starts at 1 because the signature's first
    // byte is not a letter.
    if (!text || text->size() < 24 || text->compare(1, 3, "PNG") != 0) return {0, 0};
    auto be = [&](size_t at) {
        // PNG stores integers with the highest byte first, so the bytes 0, 0, 1, 64 give 256 + 64
        // = 320. The casts to unsigned char matter where char is signed: a byte of 128 or more
        // would otherwise become negative and spoil the upper bits.
        return (static_cast<unsigned char>((*text)[at]) << 24) | (static_cast<unsigned char>((*text)[at + 1]) << 16) |
               (static_cast<unsigned char>((*text)[at + 2]) << 8) | static_cast<unsigned char>((*text)[at + 3]);
    };
    return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

struct ContentStages : ::testing::Test {
    testsupport::Harness h;
};

TEST_F(ContentStages, EveryBattleMapBuildsAStageWithLimitsAndSpawnPoints) {
    auto maps = Resources::Load<ConfigBattleMap>("DataTable/ConfigBattleMap");
    ASSERT_TRUE(maps);
    // Cleared after the table has loaded, so the final check covers only the building and removal
    // of stages.
    h.log().Clear();
    for (const auto& row : maps->records) {
        SCOPED_TRACE(row.template_);
        GameObject* stage = engine::Instantiate(GameConfig::MapPath(row.template_));
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->tag(), "MAP");
        auto* info = stage->GetComponent<MapInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_LT(info->left, info->right);
        EXPECT_LT(info->ground, info->sky);
        // Both points are asserted before the loop below dereferences them.
        ASSERT_TRUE(info->p1SpawmPoint && info->p2SpawmPoint);
        for (auto* spawn : {info->p1SpawmPoint.get(), info->p2SpawmPoint.get()}) {
            auto p = spawn->position();
            // The comparisons are strict, so a spawn point lying exactly on a limit fails.
            EXPECT_GT(p.x, info->left);
            EXPECT_LT(p.x, info->right);
            EXPECT_GT(p.y, info->ground);
            EXPECT_LT(p.y, info->sky);
        }
        // Player one has to start to the left of player two.
        EXPECT_LT(info->p1SpawmPoint->position().x, info->p2SpawmPoint->position().x);
        for (const char* layer : {"Sky", "Far", "Mid", "Ground"})
            EXPECT_NE(stage->transform()->Find(layer), nullptr) << layer;
        // Removes this stage before the next row builds its own, so stages do not pile up over the
        // loop.
        GameObject::DestroyImmediate(stage);
    }
    EXPECT_TRUE(h.log().Lines().empty()) << h.log().Lines().front();
}

TEST_F(ContentStages, FighterShellsCarryBodyAttackBoxHitPointAndShadow) {
    // A fighter's mover binds the stage when it wakes: the battle builds the stage first.
    GameObject* stage = engine::Instantiate(GameConfig::MapPath("stage_city"));
    ASSERT_NE(stage, nullptr);
    // Cleared once the stage stands, so a line at the end comes from the shells and not from the
    // stage.
    h.log().Clear();
    // Each shell is paired with the layer that both its root and its body must be on.
    for (auto [path, layer] : {std::pair{GameConfig::PLAYER_PREFAB_PATH, "PLAYER"},
                               std::pair{GameConfig::NPC_PREFAB_PATH, "NPC"}}) {
        SCOPED_TRACE(path);
        GameObject* shell = engine::Instantiate(path);
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(shell->layer(), engine::LayerMask::NameToLayer(layer));
        // GetChild(0) below needs at least one child, so an empty shell stops the test here.
        ASSERT_GT(shell->transform()->childCount(), 0);
        engine::Transform* body = shell->transform()->GetChild(0);  // the root's first child
        EXPECT_EQ(body->gameObject()->name(), "BODY");
        EXPECT_NE(body->gameObject()->GetComponent<engine::CapsuleCollider2D>(), nullptr);
        EXPECT_EQ(body->gameObject()->layer(), engine::LayerMask::NameToLayer(layer));
        auto* atk = Corvid::ExtensionMethods::FindDeepChild(shell->transform(), "ATK_COLLIDER");
        ASSERT_NE(atk, nullptr);
        // The attack box must be present but switched off in a freshly built shell.
        EXPECT_FALSE(atk->gameObject()->activeSelf());
        EXPECT_NE(atk->gameObject()->GetComponent<engine::BoxCollider2D>(), nullptr);
        EXPECT_NE(Corvid::ExtensionMethods::FindDeepChild(shell->transform(), "GameHitPoint"), nullptr);
        EXPECT_NE(Corvid::ExtensionMethods::FindDeepChild(shell->transform(), "SHADOW"), nullptr);
        GameObject::DestroyImmediate(shell);
    }
    EXPECT_TRUE(h.log().Lines().empty()) << h.log().Lines().front();
}

TEST_F(ContentStages, EveryFighterSkeletonTemplateBuildsWithItsHitPoints) {
    auto fighters = Resources::Load<ConfigFighter>("DataTable/ConfigFighter");
    ASSERT_TRUE(fighters);
    h.log().Clear();
    for (const auto& r : fighters->records)
        for (const auto& level : r.GetLevelData()) {
            auto info = Resources::Load<CharacterInfo>(GameConfig::FighterConfigPath(level));
            ASSERT_TRUE(info);
            // The controller field holds a template path. The skeleton tests read that template as
            // JSON, while this one builds real objects from it, so problems that show up only in
            // building are caught here.
            GameObject* model = engine::Instantiate(info->animatorController);
            ASSERT_NE(model, nullptr) << level;
            int points = 0;
            // Counts direct children only, with the same minimum of four that the skeleton tests
            // ask of the template's JSON.
            for (int i = 0; i < model->transform()->childCount(); ++i)
                if (model->transform()->GetChild(i)->gameObject()->name() == "GameHitPoint") ++points;
            EXPECT_GE(points, 4) << level;
            GameObject::DestroyImmediate(model);
        }
    EXPECT_TRUE(h.log().Lines().empty()) << h.log().Lines().front();
}

TEST_F(ContentStages, PortraitsAndIconsAreCommitted) {
    auto fighters = Resources::Load<ConfigFighter>("DataTable/ConfigFighter");
    ASSERT_TRUE(fighters);
    for (const auto& r : fighters->records) {
        // The size must match exactly. A missing or non-PNG file yields {0, 0}, so it fails the
        // same comparison and needs no check of its own.
        EXPECT_EQ(PngSize(r.avatar), std::make_pair(128, 128)) << r.avatar;
        EXPECT_EQ(PngSize(r.avatar_full), std::make_pair(256, 320)) << r.avatar_full;
    }
    GlobalInfo& g = testsupport::Place<GlobalInfo>("GlobalInfo");  // as the start scene places it
    std::vector<std::string> icons;
    // The loop goes over pointers so that the lists are not copied. TournamentNodeStatus has no
    // count check below, but its icons are still measured with the rest.
    for (const auto* list : {&g.CurrencyIcon, &g.RewardIcon, &g.TournamentNodeStatus, &g.MissionIconSprites,
                             &g.LevelCompleteRankSprites})
        icons.insert(icons.end(), list->begin(), list->end());
    EXPECT_EQ(g.CurrencyIcon.size(), 6u);
    EXPECT_EQ(g.RewardIcon.size(), 4u);
    EXPECT_EQ(g.LevelCompleteRankSprites.size(), 4u);
    // the coming-soon node after the last mission reads icon (4 x 36) / 6 + 1
    EXPECT_GT(g.MissionIconSprites.size(), static_cast<size_t>((4 * 36) / 6 + 1));
    // Covers all five lists at once, so an icon added to one of them must also be a 64 by 64 PNG.
    for (const auto& icon : icons) EXPECT_EQ(PngSize(icon), std::make_pair(64, 64)) << icon;
}

}  // namespace
