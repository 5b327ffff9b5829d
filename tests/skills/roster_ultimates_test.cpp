// Every fighter's ultimate, cast in a headless battle of the real battle scene: projectile 0 of
// its data is made (an energy wave's controller, a giant ball or a trap), its hits reach the
// opponent as often as that skill object deals them, nothing is logged as a warning or an error
// meanwhile, and the objects it made are gone once the ultimate is over.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "battle/BattleCamera.h"
#include "battle/BattleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "fighters/BaseCharacter.h"
#include "fighters/states/CharacterUltimateSkillState.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/ConfigFighter.h"
#include "game/data/GameEnums.h"
#include "tests/support/GameBoot.h"
#include "tests/support/Harness.h"

using namespace obol;

namespace {

constexpr int kRosterSize = 20;
constexpr int kCalla = 9, kDax = 16;

/// Warnings and errors written while it lives.
class ProblemLog {
  public:
    ProblemLog() {
        mSink = engine::Log::AddSink([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Info) return;
            std::lock_guard lock(mMutex);
            mLines.push_back(line);
        });
    }
    ~ProblemLog() { engine::Log::RemoveSink(mSink); }
    std::vector<std::string> Lines() {
        std::lock_guard lock(mMutex);
        return mLines;
    }

  private:
    int mSink;
    std::mutex mMutex;
    std::vector<std::string> mLines;
};

/// What projectile 0 of an ultimate is, read from its template: the name its copies carry and
/// the hits it deals the opponent.
struct Expected {
    std::string objectName;
    int hits = 0;
};

Expected FromTemplate(const engine::Template& tmpl) {
    Expected e;
    const engine::json& root = tmpl.root(0);
    e.objectName = root.value("name", std::string());
    for (const engine::json& c : root.value("components", engine::json::array())) {
        std::string type = c.value("type", std::string());
        if (type == "vortexSkillControl") e.hits = 11;  // the beam's ten quick hits and the hard one
        if (type == "HomingMissileBlast" && c.value("isNimbusBall", false))
            e.hits = 5;  // 4 and a breaking one
        if (type == "DelayMultiHitSkill") e.hits = static_cast<int>(c.at("HitCheckTime").size());
    }
    return e;
}

int CountNamed(const std::string& name) {
    int n = 0;
    for (engine::GameObject* go : engine::GameObject::AllObjects(true)) n += go->name() == name ? 1 : 0;
    return n;
}

class RosterUltimate : public ::testing::TestWithParam<int> {
  protected:
    void TearDown() override {
        testsupport::ResetGameProcessState();
        engine::Engine::Reset();
    }
    testsupport::Harness h;
};

TEST_P(RosterUltimate, MakesWhatItsDataSaysAndHitsTheOpponentWithoutAWarning) {
    const int id = GetParam();
    ASSERT_TRUE(testsupport::BootToTheMenus(h));
    const ConfigFighterRecord* record = ConfigDataManager::configFighter->GetRecord(id);
    ASSERT_NE(record, nullptr);
    SCOPED_TRACE(record->name);
    // In training the computer stands still.
    BattleManager* battle = testsupport::EnterBattle(h, GameMode::TRAINING, id, id == kCalla ? kDax : kCalla);
    ASSERT_NE(battle, nullptr);
    battle->StartActionPhase();
    ASSERT_TRUE(
        h.StepUntil([] { return BattleCamera::instance() && BattleCamera::instance()->mIsInitDone; }, 60));
    ASSERT_TRUE(h.StepUntil([&] { return battle->FightStarted; }, 8 * 45));
    BaseCharacter* p1 = battle->PlayerInfo->CurrentCharacter();
    BaseCharacter* p2 = battle->NPCInfo->CurrentCharacter();
    ASSERT_TRUE(p1 && p2);
    p1->transform()->SetPosition({-70, p1->transform()->position().y, 0});
    p2->transform()->SetPosition({70, p2->transform()->position().y, 0});
    h.Step(5);

    const UltimateMoveData& data = p1->currentPowerData().ultimateMoveData;
    ASSERT_FALSE(data.projectiles.empty());
    auto tmpl = data.projectiles[0].template_.Get();
    ASSERT_TRUE(tmpl) << "projectile 0 names a template: " << data.projectiles[0].template_.path;
    Expected want = FromTemplate(*tmpl);
    ASSERT_GT(want.hits, 0) << "a skill object this test knows: " << tmpl->path();

    ProblemLog problems;
    auto* ult = dynamic_cast<CharacterUltimateSkillState*>(p1->ultimateSkillState);
    ASSERT_NE(ult, nullptr);
    p1->SetKI(p1->maxKI());
    ASSERT_TRUE(ult->CanEnterState());
    p1->ChangeState(ult);
    int hp = p2->HP();
    int hits = 0;
    bool made = false;
    for (int frame = 0; frame < 6 * 45 && p1->stateID() == StateID::UltimateSkillStateID; ++frame) {
        h.Step();
        if (p2->HP() != hp) ++hits;  // training refills an emptied bar: a change is a hit
        hp = p2->HP();
        made = made || CountNamed(want.objectName) > 0;
    }
    EXPECT_TRUE(made) << want.objectName << " is made";
    EXPECT_EQ(hits, want.hits);
    ASSERT_TRUE(h.StepUntil([&] { return p1->stateID() == StateID::IdleStateID; }, 3 * 45));
    h.Step(2);
    EXPECT_EQ(CountNamed(want.objectName), 0) << "the ultimate's objects go with it";
    EXPECT_EQ(problems.Lines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryFighter, RosterUltimate, ::testing::Range(0, kRosterSize));

}  // namespace
