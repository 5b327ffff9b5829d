// The delayed multi-hit area on two real fighters: its checks run once each in time order (two
// in one frame in index order), the last deals the big hit unless told otherwise, a beam in its
// box makes a check hit nobody, and the area goes with its owner's ultimate.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "fighters/states/CharacterUltimateSkillState.h"
#include "skills/DelayMultiHitSkill.h"
#include "tests/fighters/battle_fixture.h"

using namespace obol;

namespace {

using Shakes = std::vector<std::pair<float, float>>;
const std::pair<float, float> kNormal{1.0f, 0.3f}, kBig{1.5f, 0.5f};

class DelayAreaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto lv = fightertest::BattleFixture::Level("brakk_1");
        ASSERT_TRUE(lv);
        lv->ultimateMoveData.projectiles.clear();  // the area is made by the test
        lv->ultimateMoveData.endTime = 10;
        ASSERT_TRUE(b.Start({lv}, fightertest::Levels({"dax_1"})));
        b.p1->SetKI(b.p1->maxKI());
        b.p1->ChangeState(b.p1->ultimateSkillState);
        b.h.Step();
        b.camera->shakes.clear();
    }

    /// An area over the opponent with these check times, started for p1.
    DelayMultiHitSkill* Area(std::vector<float> times, bool bigAtLast = true) {
        engine::GameObject* go = engine::GameObject::Create("Area");
        go->SetLayer(engine::LayerMask::NameToLayer("SKILL"));
        go->AddComponent<engine::BoxCollider2D>()->SetSize({120, 100});
        go->transform()->SetPosition(b.p2->transform()->position());
        auto* area = go->AddComponent<DelayMultiHitSkill>();
        area->HitCheckTime = std::move(times);
        area->hitChecked.assign(area->HitCheckTime.size(), false);
        area->BigHitAtLast = bigAtLast;
        area->followOpponent = true;  // a hit throws the opponent out of a still box
        area->StartSkill(b.p1);
        return area;
    }

    /// The camera shakes the area asked for (the victim's hit reactions shake it too).
    Shakes AreaShakes() const {
        Shakes out;
        for (auto s : b.camera->shakes)
            if (s == kNormal || s == kBig) out.push_back(s);
        return out;
    }

    fightertest::BattleFixture b;
};

TEST_F(DelayAreaTest, ChecksRunOnceInTimeOrderWithTheBigHitLast) {
    struct Case {
        std::vector<float> times;
        bool bigAtLast;
        int frames;
        Shakes want;
    } cases[] = {
        {{0.1f, 0.3f}, true, 20, {kNormal, kBig}},
        {{0.1f, 0.3f}, false, 20, {kNormal, kNormal}},
        // both times fall in one frame: both checks run in it, the lower index first
        {{0.2f, 0.205f}, true, 12, {kNormal, kBig}},
        {{}, true, 20, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.times.size() << " checks, big at last " << c.bigAtLast);
        b.camera->shakes.clear();
        DelayMultiHitSkill* area = Area(c.times, c.bigAtLast);
        int hp = b.p2->HP();
        b.h.Step(c.frames);
        EXPECT_EQ(AreaShakes(), c.want);
        if (c.want.empty())
            EXPECT_EQ(b.p2->HP(), hp);
        else
            EXPECT_LT(b.p2->HP(), hp);
        engine::GameObject::Destroy(area->gameObject());
        b.h.Step();
        b.p2->ChangeState(b.p2->idleState);
    }
}

TEST_F(DelayAreaTest, ABeamInTheBoxMakesTheCheckHitNobody) {
    engine::GameObject* beam = engine::GameObject::Create("Beam");
    beam->SetTag("KI_BEAM");
    beam->SetLayer(engine::LayerMask::NameToLayer("SKILL"));
    beam->AddComponent<engine::BoxCollider2D>()->SetSize({40, 20});
    beam->AddComponent<DelayMultiHitSkill>();  // any skill object
    beam->transform()->SetPosition(b.p2->transform()->position());
    int hp = b.p2->HP();
    Area({0.1f});
    b.h.Step(10);
    EXPECT_EQ(b.p2->HP(), hp);
    EXPECT_TRUE(AreaShakes().empty());
}

TEST_F(DelayAreaTest, GoesWithItsOwnersUltimateAndLaterChecksNeverRun) {
    engine::Ref<DelayMultiHitSkill> area = Area({0.1f, 1.0f});
    b.h.Step(8);
    ASSERT_EQ(AreaShakes(), Shakes{kNormal});
    b.p1->ChangeState(b.p1->idleState);
    b.h.Step(2);
    EXPECT_FALSE(area);
    b.h.Step(45);
    EXPECT_EQ(AreaShakes(), Shakes{kNormal});
}

}  // namespace
