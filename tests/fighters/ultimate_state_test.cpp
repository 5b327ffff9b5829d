// The ultimate-skill state on two real fighters: its refusals and cost, its timeline of effects
// and skill objects, delayed starts, the notices skills send, and its clean-up. Skill objects are
// test templates that record when they start, in an asset root that links the real assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "fighters/SkillObject.h"
#include "fighters/states/CharacterUltimateSkillState.h"
#include "tests/fighters/battle_fixture.h"

using namespace obol;
using fightertest::Levels;

namespace {

/// A skill object that records its starts.
class RecordingSkill : public SkillObject {
    // Registering the type lets Skill.json name it as a component, so the state builds this
    // recorder from a template just as it builds a real skill.
    OBOL_COMPONENT(RecordingSkill)
  public:
    // Shared by every instance and kept for the whole process, so SetUp clears it. The stored
    // pointers may outlive their objects; the tests read only the number of entries and their
    // times.
    static inline std::vector<std::pair<RecordingSkill*, double>> starts;
    // An entry appears only when the skill is started. A copy that has been made and given its
    // owner but not started leaves the list empty, which is how the tests tell the two steps
    // apart.
    void StartSkill(BaseCharacter* newOwner) override {
        owner = newOwner;
        starts.emplace_back(this, engine::Time::time);
    }
};
OBOL_REGISTER_COMPONENT(RecordingSkill)
void RecordingSkill::DescribeFields(engine::ComponentType<RecordingSkill>& t) {
    (void)t;
}

// Unit of the timing tolerances: 2 * kDt is about 0.044 s and 3 * kDt about 0.067 s.
constexpr float kDt = 1.0f / 45.0f;

class UltimateTest : public ::testing::Test, public fightertest::BattleFixture {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        root = testsupport::Harness::MakeTempDir("ult-assets");
        // Each top-level entry is linked, not the assets folder as a whole, so the root itself is
        // a real folder and TestSkills can be added without writing into the source tree.
        for (const auto& e : fs::directory_iterator(testsupport::Harness::SourceDir() + "/assets"))
            fs::create_directory_symlink(e.path(), fs::path(root) / e.path().filename());
        fs::create_directories(fs::path(root) / "TestSkills");
        std::ofstream(fs::path(root) / "TestSkills/Skill.json")
            << R"({"name": "Skill", "components": [{"type": "RecordingSkill"}]})";
        std::ofstream(fs::path(root) / "TestSkills/Fx.json") << R"({"name": "Fx"})";
        engine::Resources::SetRoot(root);
        // Resources is shared by the process. Clearing its cache after the root changes keeps
        // templates loaded under the earlier root from being reused.
        engine::Resources::ClearCache();
        RecordingSkill::starts.clear();
    }
    // Puts the shared root back, so later tests in the same process do not look for assets in this
    // test's temporary folder.
    void TearDown() override {
        engine::Resources::SetRoot(testsupport::Harness::SourceDir() + "/assets");
        engine::Resources::ClearCache();
    }
    static ParticleEffect Fx(float t, bool autoDestroy = false) {
        ParticleEffect p;
        p.template_ = TemplateRef("TestSkills/Fx");
        p.timeCreate = t;
        p.isAutoDestroy = autoDestroy;
        return p;
    }
    static Projectile Skill(float t, bool autoDestroy = false) {
        Projectile p;
        p.template_ = TemplateRef("TestSkills/Skill");
        p.timeCreate = t;
        p.isAutoDestroy = autoDestroy;
        return p;
    }
    // Usable only after StartWith, because p1 comes from the started fight.
    CharacterUltimateSkillState* Ult() { return As<CharacterUltimateSkillState>(p1->ultimateSkillState); }
    /// Starts the fight with the player's level changed by edit.
    void StartWith(const std::function<void(UltimateMoveData&)>& edit) {
        // The common values are set before edit runs, so a test overrides just what it needs. Ki
        // is set after Start, once the player exists: 100 covers the cost of 40.
        auto lv = Level("ember_1");
        lv->ultimateMoveData.SkillType = UltimateMoveData::UltimateSKillType::Vortexa;
        lv->ultimateMoveData.kiCost = 40;
        lv->ultimateMoveData.endTime = 3;
        edit(lv->ultimateMoveData);
        ASSERT_TRUE(Start({lv}, Levels({"ember_1"})));
        player->TotalMaxKi = 200;
        player->TotalKI = 100;
    }
    std::string root;
};

TEST_F(UltimateTest, IsRefusedAgainstAnOpponentInItsUltimateOrAHitAndWithoutKi) {
    StartWith([](UltimateMoveData&) {});
    EXPECT_TRUE(p1->ultimateSkillState->CanEnterState());
    for (BasicState* s : {p2->ultimateSkillState, p2->hitNormalState, p2->hitHardState}) {
        p2->ChangeState(s);
        EXPECT_FALSE(p1->ultimateSkillState->CanEnterState()) << ToString(s->ID());
    }
    // With the opponent idle again, ki is the only ground left for a refusal. The cost is 40, so
    // 39 is refused while exactly 40 is accepted and leaves 0.
    p2->ChangeState(p2->idleState);
    player->TotalKI = 39;
    EXPECT_FALSE(p1->ultimateSkillState->CanEnterState());
    player->TotalKI = 40;
    int black = camera->blackOn;
    p1->ChangeState(p1->ultimateSkillState);
    EXPECT_FLOAT_EQ(p1->KI(), 0);
    EXPECT_EQ(camera->blackOn, black + 1);
}

// The two times belong to different steps: the preparation effect's 0.8 s decides when the
// controller object is made, the projectile's 1.5 s when StartSkill is called on it.
TEST_F(UltimateTest, ANimbusControllerIsMadeWithItsPreparationAndStartsAtItsOwnTime) {
    StartWith([&](UltimateMoveData& u) {
        u.SkillType = UltimateMoveData::UltimateSKillType::Nimbus;
        u.prepareFx = {Fx(0.8f)};
        u.projectiles = {Skill(1.5f)};
    });
    double t0 = engine::Time::time;
    p1->ChangeState(p1->ultimateSkillState);
    // The 200 is a limit on steps, so a controller that never appears fails the assertion below
    // instead of hanging the test.
    h.StepUntil([&] { return static_cast<bool>(Ult()->superSkill); }, 200);
    ASSERT_TRUE(Ult()->superSkill);
    EXPECT_NEAR(engine::Time::time - t0, 0.8, 2 * kDt);
    EXPECT_EQ(Ult()->superSkill->Owner(), p1);  // known, not started
    EXPECT_TRUE(RecordingSkill::starts.empty());
    h.StepUntil([&] { return !RecordingSkill::starts.empty(); }, 200);
    ASSERT_EQ(RecordingSkill::starts.size(), 1u);
    EXPECT_NEAR(RecordingSkill::starts[0].second - t0, 1.5, 3 * kDt);
}

TEST_F(UltimateTest, EffectsSpawnOnceEachWhateverTheirOrderAndTheStateCleansUpWhatItKept) {
    StartWith([&](UltimateMoveData& u) {
        // Both effect lists put the later time first. An index that simply waited for its front
        // entry would still have to reach 2, and each entry may spawn only once.
        u.prepareFx = {Fx(0.3f), Fx(0.1f)};
        u.auraFx = {Fx(0.2f), Fx(0.05f, true)};
        u.projectiles = {Skill(0), Skill(0.4f, true)};
    });
    p1->ChangeState(p1->ultimateSkillState);
    auto* u = Ult();
    h.Step();
    EXPECT_EQ(RecordingSkill::starts.size(), 0u);  // time 0 entries come on the second frame
    h.Step();
    EXPECT_EQ(RecordingSkill::starts.size(), 1u);
    // 0.5 s lies past the latest entry, the second skill at 0.4 s, so every spawn has happened
    // when the indexes are read.
    h.StepUntil([&] { return u->_runStateTime > 0.5f; });
    EXPECT_EQ(u->spawnPrepareFxIndex, 2);
    EXPECT_EQ(u->spawnAuraFxIndex, 2);
    EXPECT_EQ(RecordingSkill::starts.size(), 2u);
    // Kept: the first skill and the lasting aura; the preparation effects went with the last spawn.
    EXPECT_EQ(u->auraFxSpawn.size(), 2u);
    EXPECT_TRUE(u->prepareFxSpawn.empty());
    // A copy of the references, because the state's own list is emptied on leaving. A reference
    // tests false once its object is gone, so the copy can show that each object was destroyed and
    // not merely forgotten.
    std::vector<engine::Ref<engine::Transform>> kept = u->auraFxSpawn;
    // One kept object removes itself; the clean-up skips it.
    engine::GameObject::DestroyImmediate(kept[0]->gameObject());
    p1->ChangeState(p1->idleState);
    h.Step();
    EXPECT_TRUE(u->auraFxSpawn.empty());
    for (auto& k : kept) EXPECT_FALSE(k);
    EXPECT_TRUE(p1->bodyCollider->enabled());
}

TEST_F(UltimateTest, OnlyANoticeWithTheRunsIdActs) {
    StartWith([&](UltimateMoveData& u) { u.endTime = 0.2f; });
    p1->ChangeState(p1->ultimateSkillState);
    auto* u = Ult();
    // Carries the same end flag as the last notice of this test, which does finish the state. Only
    // the id, one too high, keeps it from acting.
    SuperSkillReloadParam foreign(u->SkillId + 1, true, false, false);
    u->ReloadState(&foreign);
    // Another kind of notice comes through the same ReloadState, so the state has to tell the
    // kinds apart before it acts on one.
    AtkReloadParam atk(true, false);
    u->ReloadState(&atk);
    EXPECT_EQ(p1->stateID(), StateID::UltimateSkillStateID);
    SuperSkillReloadParam hit(u->SkillId, false, true, false);
    u->ReloadState(&hit);
    EXPECT_TRUE(u->hitUltimateSkill);
    h.Step(30);  // past endTime: a skill that hit keeps the state
    EXPECT_EQ(p1->stateID(), StateID::UltimateSkillStateID);
    SuperSkillReloadParam end(u->SkillId, true, false, false);
    u->ReloadState(&end);
    EXPECT_EQ(p1->stateID(), StateID::IdleStateID);
}

TEST_F(UltimateTest, OtherStatesIgnoreSkillNotices) {
    StartWith([](UltimateMoveData&) {});
    in1->blockHold = true;
    for (BasicState* s : {p1->blockState, p1->counterState, p1->superSkillState, p1->hitNormalState}) {
        p1->ChangeState(s);
        h.Step(2);
        // All three flags are set, so a state that acted on even one of them would show it.
        SuperSkillReloadParam notice(0, true, true, true);
        // Read after the two steps, so a state that has moved on by itself in that time does not
        // fail the test; only a change made by the notice counts.
        BasicState* before = p1->currentState;
        int hp = p1->HP();
        s->ReloadState(&notice);
        EXPECT_EQ(p1->currentState, before) << ToString(s->ID());
        EXPECT_EQ(p1->HP(), hp);
    }
    in1->blockHold = false;
}

TEST_F(UltimateTest, ADelayedStartOfACopyThatIsGoneDoesNothing) {
    StartWith([&](UltimateMoveData& u) {
        u.SkillType = UltimateMoveData::UltimateSKillType::Nimbus;
        u.prepareFx.clear();  // the copy is made at once, its start comes 0.5 s later
        u.projectiles = {Skill(0.5f)};
    });
    p1->ChangeState(p1->ultimateSkillState);
    h.StepUntil([&] { return static_cast<bool>(Ult()->superSkill); }, 20);
    ASSERT_TRUE(Ult()->superSkill);
    // Destroyed in the gap between being made and being started, while the delayed start is still
    // pending. That start must notice the object is gone and not call into it.
    engine::GameObject::DestroyImmediate(Ult()->superSkill->gameObject());
    // Forty frames of kDt make about 0.89 s, well past the start due at 0.5 s.
    h.Step(40);
    EXPECT_TRUE(RecordingSkill::starts.empty());
}

}  // namespace
