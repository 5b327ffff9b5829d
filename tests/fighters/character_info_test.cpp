/*
 * Pins down how a fighter level's data is stored, loaded and looked up. One fully filled record
 * from a builder feeds both the JSON round trip and the load test, which damages a copy on disk
 * and reads it back through the resource loader. The remaining tests fix the values that content
 * relies on: body part paths, enumeration numbers and names, and animation ids. The resource root
 * and the projectile template table are shared state, so the tests that change them put them back
 * or clear them before they end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fighters/data/AnimationIndex.h"
#include "fighters/data/CharacterInfo.h"
#include "fighters/data/Projectile.h"
#include "framework/anim/CVBaseAnimator.h"
#include "tests/support/Harness.h"

using namespace obol;
using engine::json;

namespace {

// Builds the record that the round trip compares. A missing key loads as the default, so a field
// left at its default here would compare equal even if it were never written. Give a new field a
// different value to have it covered.
CharacterInfo MakeInfo() {
    CharacterInfo c;
    c.Index = 7;
    c.characterName = "Ash";
    c.fighterName = "Ash the Quick";
    c.isFemale = true;
    c.hasWeapon = true;
    c.animatorController = "Characters/Skeletons/Ash_0";
    // Builds the attachment paths out of characterName, so it has to come after that name is set.
    c.FillData();
    c.maxHP = 1400;
    c.def = 12;
    c.maxKI = 80.5f;
    c.moveSpd = {18, 12};
    c.kiColor = {1, 0.8f, 0.1f, 1};
    c.kiColor2 = {1, 0.4f, 0, 0.5f};
    c.ghostColor = {0.2f, 0.4f, 1, 0.4f};
    c.colorOfCharge = chargeColor::purple;
    c.ultFxType = blackScreenFxType::focus;
    c.normalMoveData.projectile.templatePath = "Skills/KiBlast";
    c.normalMoveData.projectile.template_ = TemplateRef("Skills/KiBlast");
    c.normalMoveData.projectile.offset = {2, 3, 0};
    c.normalMoveData.particleFx.timeCreate = 0.1f;
    c.normalMoveData.endTime = 0.6f;
    c.normalMoveData.kiCost = 10;
    c.ultimateMoveData.SkillType = UltimateMoveData::UltimateSKillType::Nimbus;
    c.ultimateMoveData.projectiles.resize(2);
    c.ultimateMoveData.projectiles[1].startDelay = 0.25f;
    c.ultimateMoveData.prepareFx.resize(1);
    c.ultimateMoveData.auraFx.resize(1);
    c.ultimateMoveData.auraFx[0].isAutoDestroy = true;
    c.ultimateMoveData.endTime = 3;
    c.ultimateMoveData.chargeEnergyTime = 1.2f;
    c.ultimateMoveData.pushSpeed = 30;
    c.ultimateMoveData.kiCost = 100;
    c.superMoveData.Projectiles.resize(1);
    c.superMoveData.EndTime = 1.5f;
    c.superMoveData.SkillAnimation = "basic_attack_05";
    c.superMoveData.spdMax = 60;
    c.chargeEnergyData = {20, 0.3f, 1.8f};
    c.atkData.resize(4);
    c.atkData[2].atkSound = SoundIndex::ATK_3;
    c.atkData[3].changeTime = 0.35f;
    c.counterStateData.spd = 40;
    c.counterStateData.projectile.resize(1);
    c.teleportStateData.kiCost = 25;
    c.dashStateData = {0.4f, 50, 5};
    HitData h(HitType::Hard, 120);
    h.index = HitDataIndexName::DASH_ATK;
    h.hitDirection = HitDirection::None;
    h.hitFx = TemplateRef("Effects/HitBig");
    h.hitSound = SoundIndex::HIT_4;
    h.pushVector = {30, 10};
    h.canBreakBlock = true;
    h.showSlowMotion = true;
    // The order matters to the tests below: entry 0 is the one the load test damages, and entry 1
    // is the one it expects to come through whole.
    c.hitDataList = {HitData(HitType::Normal, 10), h};
    c.soundData = {SoundData{SoundIndex::DASH, "Sounds/Fighters/dash", 0.5f, 1.1f, true}};
    c.TotalDamage = 999;
    c.ComboAtkAnim = {"basic_attack_punch_01", "basic_attack_punch_02", "basic_attack_punch_03",
                      "basic_attack_kick_04"};
    return c;
}

}  // namespace

TEST(CharacterInfoTest, JsonRoundTripKeepsEveryField) {
    CharacterInfo original = MakeInfo();
    json j = original;
    CharacterInfo back = j.get<CharacterInfo>();
    // This only sees the fields that CharacterInfo's equality compares. The key list further down
    // checks separately that each name is in the JSON, and it has to be extended by hand when a
    // field is added.
    EXPECT_EQ(back, original);
    // Enumerations travel by name, so content can be read and written by hand.
    EXPECT_EQ(j["colorOfCharge"], "purple");
    EXPECT_EQ(j["ultFxType"], "focus");
    EXPECT_EQ(j["hitDataList"][1]["index"], "DASH_ATK");
    EXPECT_EQ(j["ultimateMoveData"]["SkillType"], "Nimbus");
    // Every field of the asset is present under its own name.
    for (const char* key : {"Index", "characterName", "fighterName", "isFemale", "hasWeapon", "animatorController",
                            "attachmentConfigs", "maxHP", "def", "maxKI", "moveSpd", "kiColor", "kiColor2",
                            "ghostColor", "colorOfCharge", "ultFxType", "normalMoveData", "ultimateMoveData",
                            "superMoveData", "chargeEnergyData", "atkData", "counterStateData",
                            "teleportStateData", "dashStateData", "hitDataList", "soundData", "TotalDamage",
                            "ComboAtkAnim"})
        EXPECT_TRUE(j.contains(key)) << key;
}

// Damage is contained at the level where it occurs: a bad or missing field costs that field alone,
// while text that does not parse, a missing file or unusable hit points cost the whole asset.
TEST(CharacterInfoTest, LoadsFromAssetFolderAndToleratesBadFields) {
    testsupport::Harness h;
    std::string root = testsupport::Harness::MakeTempDir("charinfo");
    std::filesystem::create_directories(root + "/CharacterInfo");
    json j = MakeInfo();
    j["def"] = "lots";               // wrong kind: default kept, one line
    j["colorOfCharge"] = 3;          // numbers are accepted for enumerations
    j["hitDataList"][0]["hitType"] = "Sideways";  // unknown name: that field keeps its default
    j.erase("TotalDamage");          // missing: default
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before Load reads it. A named stream would still be holding its buffer.
    std::ofstream(root + "/CharacterInfo/Ash_0.json") << j.dump();
    std::ofstream(root + "/CharacterInfo/Broken.json") << "{ not json";
    engine::Resources::SetRoot(root);

    auto info = engine::Resources::Load<CharacterInfo>("CharacterInfo/Ash_0");
    ASSERT_TRUE(info);
    // MakeInfo sets 12, so reading 0 shows that the field fell back to the type's own default.
    EXPECT_EQ(info->def, 0);
    EXPECT_EQ(info->TotalDamage, 0);
    // The 3 written above selects the enumerator whose underlying value is 3, which is blue.
    // MakeInfo had purple, so the number was really read.
    EXPECT_EQ(info->colorOfCharge, chargeColor::blue);
    // Normal is both what MakeInfo wrote and what remains after the unknown name. The log count
    // below is what shows that the name was rejected.
    EXPECT_EQ(info->hitDataList[0].hitType, HitType::Normal);
    EXPECT_EQ(info->hitDataList[1].index, HitDataIndexName::DASH_ATK);
    EXPECT_EQ(info->fighterName, "Ash the Quick");
    EXPECT_EQ(h.log().Count("[CharacterInfo] CharacterInfo/Ash_0: bad field 'def'"), 1);
    // The tag names the type that owns the field, so a fault in a nested record is reported as
    // HitData, still with the path of the asset it came from.
    EXPECT_EQ(h.log().Count("[HitData] CharacterInfo/Ash_0: bad field 'hitType'"), 1);

    EXPECT_FALSE(engine::Resources::Load<CharacterInfo>("CharacterInfo/Broken"));
    EXPECT_FALSE(engine::Resources::Load<CharacterInfo>("CharacterInfo/Missing"));

    // A level without hit points would put HP / 0 on the HUD: it is refused, with a line.
    int n = 0;
    // Zero, a negative number and a wrong kind are all refused. Unlike def, a maxHP of the wrong
    // kind does not fall back to a default.
    for (json bad : {json(0), json(-5), json("lots")}) {
        j["maxHP"] = bad;
        // Each case has its own file, NoHP_0 to NoHP_2, so the log count below finds only the line
        // for that case. The fields damaged earlier are still in j, but they cost no more than
        // their defaults.
        std::string name = "NoHP_" + std::to_string(n++);
        std::ofstream(root + "/CharacterInfo/" + name + ".json") << j.dump();
        EXPECT_FALSE(engine::Resources::Load<CharacterInfo>("CharacterInfo/" + name)) << bad.dump();
        EXPECT_EQ(h.log().Count("CharacterInfo/" + name + ": maxHP"), 1) << bad.dump();
    }
    // The root outlives this test. Left on the temporary folder, it would make later tests in the
    // same process look for their assets there.
    engine::Resources::SetRoot(testsupport::Harness::SourceDir() + "/assets");
}

// FillData replaces the list instead of adding to it: the old entry is gone and the size is
// exactly 13. Each path is built as default, slot, then characterName with an underscore and the
// part name.
TEST(CharacterInfoTest, FillDataBuildsTheThirteenBodyParts) {
    CharacterInfo c;
    c.characterName = "X";
    c.attachmentConfigs = {"old"};
    c.FillData();
    ASSERT_EQ(c.attachmentConfigs.size(), 13u);
    EXPECT_EQ(c.attachmentConfigs.front(), "default/upperarmB/X_upperarmB");
    // Slot and image need not share a name: slot thighF shows the thighB image, and footF2 below
    // shows footB.
    EXPECT_EQ(c.attachmentConfigs[2], "default/thighF/X_thighB");
    EXPECT_EQ(c.attachmentConfigs[6], "default/waist_doc/X_waist");
    EXPECT_EQ(c.attachmentConfigs.back(), "default/footF2/X_footB");
}

// Two entries may carry the same index. The earlier one wins, so the damage is 5 and not 9, and an
// index that is not in the list gives null, which callers have to check.
TEST(CharacterInfoTest, HitLookupTakesFirstMatchOrNone) {
    CharacterInfo c;
    HitData a(HitType::Normal, 5), b(HitType::Hard, 9);
    a.index = b.index = HitDataIndexName::ATK_COMBO_2;
    c.hitDataList = {a, b};
    ASSERT_NE(c.FindHitData(HitDataIndexName::ATK_COMBO_2), nullptr);
    EXPECT_EQ(c.FindHitData(HitDataIndexName::ATK_COMBO_2)->dame, 5);
    EXPECT_EQ(c.FindHitData(HitDataIndexName::COUNTER), nullptr);
}

// The table is keyed by templatePath and shared by all projectiles: the second object never stores
// a template, yet it finds t2 under the same path. Clearing at both ends keeps entries from
// leaking between tests.
TEST(CharacterInfoTest, ProjectileTemplateTableKeepsLatestPerPath) {
    Projectile::ClearTemplateCache();
    Projectile p;
    p.templatePath = "Skills/Orb";
    EXPECT_EQ(p.loadedTemplate(), nullptr);
    auto t1 = std::make_shared<engine::Template>("a", json::array());
    auto t2 = std::make_shared<engine::Template>("b", json::array());
    p.SetLoadedTemplate(t1);
    p.SetLoadedTemplate(t2);
    Projectile other;
    other.templatePath = "Skills/Orb";
    EXPECT_EQ(other.loadedTemplate(), t2);
    Projectile::ClearTemplateCache();
}

// Content may store an enumeration as a number, as the load test shows, so inserting or reordering
// enumerators would change the meaning of existing data.
TEST(CharacterInfoTest, EnumValuesAndNamesAreTheDataContract) {
    EXPECT_EQ(static_cast<int>(HitDataIndexName::ULTIMATE_MOVE_LOSE), 15);
    EXPECT_EQ(static_cast<int>(HitDirection::None), 2);
    EXPECT_EQ(static_cast<int>(HitType::Broken), 2);
    EXPECT_STREQ(ToString(chargeColor::red), "red");
    EXPECT_STREQ(ToString(blackScreenFxType::horizontal), "horizontal");
    EXPECT_EQ(static_cast<int>(SoundIndex::HIT_SKILL_FINAL), 22);
    EXPECT_EQ(UltimateMoveData().SkillAnimation, "ultimate_skill_start");
    SoundData s;
    EXPECT_FLOAT_EQ(s.volume, 0.7f);
    EXPECT_FLOAT_EQ(s.pitch, 1.0f);
}

// The ids are compile-time constants, with the values the animator has always given the names.
static_assert(AnimationIndex::IDLE == static_cast<int>(0x9b7713c5u));
// A mismatch here stops the build before any test runs. The test below ties the same constant to
// the name hit_knock.
static_assert(AnimationIndex::HIT_HARD[0] == static_cast<int>(0x291daf29u));

TEST(AnimationIndexTest, IdsAreTheAnimatorHashOfTheNames) {
    using Corvid::CVBaseAnimator;
    const std::string loaded = "idle_fly";  // a name read at run time gets the same id
    EXPECT_EQ(AnimationIndex::IDLE, CVBaseAnimator::NameToId(loaded));
    // Both names stand for one id, so code that holds only the id cannot tell an intro from a
    // prepare.
    EXPECT_EQ(AnimationIndex::INTRO, AnimationIndex::PREPARE);
    // The hash depends on the exact letters, so this spelling is part of the id and has to match
    // the name the animation uses.
    EXPECT_EQ(AnimationIndex::MOVE_FORWARD, CVBaseAnimator::NameToId("move_foward"));
    EXPECT_EQ(AnimationIndex::HIT_NORMAL_0[3], CVBaseAnimator::NameToId("hit_04"));
    EXPECT_EQ(AnimationIndex::HIT_HARD[0], CVBaseAnimator::NameToId("hit_knock"));
    EXPECT_EQ(AnimationIndex::DASH_PINK, CVBaseAnimator::NameToId("fast_move_foward_pink"));
    EXPECT_NE(AnimationIndex::IDLE, AnimationIndex::IDLE_STAND);
}
