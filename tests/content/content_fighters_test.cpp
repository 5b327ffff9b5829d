// The shipped fighter data: every level asset is complete, and every name it holds leads on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/resources/Resources.h"
#include "fighters/data/CharacterInfo.h"
#include "game/config/ConfigFighter.h"
#include "game/config/GameConfig.h"
#include "tests/support/Harness.h"

using namespace obol;
using engine::Resources;

namespace {

// Keys of `file` that the record's own JSON form lacks: fields the loader would ignore.
void UnknownKeys(const engine::json& file, const engine::json& known, const std::string& at,
                 std::vector<std::string>& out) {
    // The walk follows the file's keys, so a field the file leaves out is not reported. When one
    // side is an object or array and the other is not, neither branch runs and nothing is added.
    if (file.is_object() && known.is_object()) {
        for (auto it = file.begin(); it != file.end(); ++it) {
            // A missing key is reported once, by its path, and its contents are not searched. With
            // file {"a":{"b":1}}, known {"a":{}} and at "x", the call descends into "a" and adds
            // "x/a/b".
            if (!known.contains(it.key())) out.push_back(at + "/" + it.key());
            else UnknownKeys(it.value(), known.at(it.key()), at + "/" + it.key(), out);
        }
    } else if (file.is_array() && known.is_array()) {
        // Elements are paired by index and the loop stops at the shorter array, so known[i] stays
        // in range.
        for (size_t i = 0; i < file.size() && i < known.size(); ++i)
            UnknownKeys(file[i], known[i], at + "/" + std::to_string(i), out);
    }
}

// Members are built in declaration order, so the harness exists before the table loads and
// outlives the table's pointer.
struct ContentFighters : ::testing::Test {
    testsupport::Harness h;
    std::shared_ptr<const ConfigFighter> fighters = Resources::Load<ConfigFighter>("DataTable/ConfigFighter");

    // An ASSERT in this function ends the whole walk at the first level that does not load. An
    // ASSERT inside fn returns only from fn, so the walk goes on with the next level.
    void ForEachLevel(const std::function<void(const ConfigFighterRecord&, int, const std::string&,
                                               const CharacterInfo&)>& fn) {
        ASSERT_TRUE(fighters);
        for (const auto& r : fighters->records) {
            auto levels = r.GetLevelData();
            for (size_t i = 0; i < levels.size(); ++i) {
                auto info = Resources::Load<CharacterInfo>(GameConfig::FighterConfigPath(levels[i]));
                ASSERT_TRUE(info) << levels[i];
                fn(r, static_cast<int>(i), levels[i], *info);
            }
        }
    }
};

TEST_F(ContentFighters, EveryLevelReadsCleanlyWithKnownFieldsOnly) {
    // Drops lines logged while the fixture was built, so the check at the end sees only what this
    // test's own loads wrote.
    h.log().Clear();
    ForEachLevel([&](const ConfigFighterRecord&, int, const std::string& level, const CharacterInfo& info) {
        auto file = Resources::LoadJson(GameConfig::FighterConfigPath(level));
        ASSERT_TRUE(file);
        // Writing the loaded record back to JSON gives the keys its type knows, which is what the
        // raw file is compared with.
        engine::json known = info;
        std::vector<std::string> unknown;
        UnknownKeys(*file, known, level, unknown);
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty vector.
        EXPECT_TRUE(unknown.empty()) << unknown.front();
    });
    EXPECT_TRUE(h.log().Lines().empty()) << h.log().Lines().front();
}

TEST_F(ContentFighters, EveryLevelHasEveryHitMoveSoundAndComboName) {
    ForEachLevel([&](const ConfigFighterRecord& r, int level, const std::string& name, const CharacterInfo& info) {
        SCOPED_TRACE(name);
        EXPECT_EQ(info.characterName, name);
        EXPECT_EQ(info.fighterName, r.name);
        EXPECT_GT(info.maxHP, 0);
        EXPECT_GT(info.maxKI, 0);
        EXPECT_GT(info.TotalDamage, 0);
        // The loop asks for each integer from 1 through ULTIMATE_MOVE_LOSE inclusive, so a new
        // value inside that range needs hit data in every level. The null check is an ASSERT
        // because the lines below dereference hit.
        for (int i = 1; i <= static_cast<int>(HitDataIndexName::ULTIMATE_MOVE_LOSE); ++i) {
            const HitData* hit = info.FindHitData(static_cast<HitDataIndexName>(i));
            ASSERT_NE(hit, nullptr) << "hit index " << i;
            EXPECT_GT(hit->dame, 0);
            EXPECT_GT(hit->stunTime, 0);
            EXPECT_NE(hit->hitSound, SoundIndex::None);
        }
        // The set counts an index once, so two clips for one sound do not make up for a sound that
        // is absent.
        std::set<SoundIndex> sounds;
        for (const auto& s : info.soundData) {
            sounds.insert(s.soundIndex);
            EXPECT_FALSE(s.clip.empty());
        }
        EXPECT_EQ(sounds.size(), 22u);  // every SoundIndex but None
        // Combo animations and attack data are parallel lists, one entry per combo step. The
        // skeleton tests read both with the same index, so their lengths have to agree.
        ASSERT_EQ(info.atkData.size(), static_cast<size_t>(GameConfig::MAX_ATK_COMBO));
        ASSERT_EQ(info.ComboAtkAnim.size(), static_cast<size_t>(GameConfig::MAX_ATK_COMBO));
        for (const auto& a : info.atkData) {
            EXPECT_GT(a.endTime, a.changeTime);
            EXPECT_NE(a.atkSound, SoundIndex::None);
        }
        EXPECT_FALSE(info.superMoveData.SkillAnimation.empty());
        EXPECT_FALSE(info.ultimateMoveData.SkillAnimation.empty());
        EXPECT_GT(info.chargeEnergyData.recoverySpd, 0);
        EXPECT_GT(info.dashStateData.endTime, 0);
        EXPECT_EQ(info.animatorController, "Skeletons/" + name);
        // The 13 body parts in their standard order, then the rig's further parts.
        CharacterInfo filled = info;
        // FillData runs on a copy because info is a const reference to the loaded record.
        filled.FillData();
        // This must come before std::equal, which reads as many elements from the second range as
        // the first one holds and would run past the end of a shorter list.
        ASSERT_GE(info.attachmentConfigs.size(), filled.attachmentConfigs.size());
        EXPECT_TRUE(std::equal(filled.attachmentConfigs.begin(), filled.attachmentConfigs.end(),
                               info.attachmentConfigs.begin()));
        (void)level;
    });
}

TEST_F(ContentFighters, HigherLevelsAreStrongerAndChangeTheirAura) {
    ASSERT_TRUE(fighters);
    for (const auto& r : fighters->records) {
        auto levels = r.GetLevelData();
        // Level 0 is the yardstick, so each record needs at least one level. Later levels are
        // compared with it and not with the level just before them; a fighter with a single level
        // passes without any comparison.
        auto base = Resources::Load<CharacterInfo>(GameConfig::FighterConfigPath(levels[0]));
        ASSERT_TRUE(base);
        for (size_t i = 1; i < levels.size(); ++i) {
            auto up = Resources::Load<CharacterInfo>(GameConfig::FighterConfigPath(levels[i]));
            ASSERT_TRUE(up);
            EXPECT_GT(up->maxHP, base->maxHP) << levels[i];
            EXPECT_GT(up->maxKI, base->maxKI) << levels[i];
            EXPECT_FALSE(up->kiColor == base->kiColor) << levels[i];
            EXPECT_EQ(up->colorOfCharge, base->colorOfCharge) << levels[i];
            // Only levels above the first must have a positive time here; the base level's value
            // is not checked.
            EXPECT_GT(up->chargeEnergyData.tranformTime, 0) << levels[i];
        }
    }
}

}  // namespace
