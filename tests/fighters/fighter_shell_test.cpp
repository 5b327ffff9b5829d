// Both shells built with a real fighter's data, through every power level: the skeleton holder,
// the skeleton's scale and drawing order, the hit points, and the replacement of a level's
// skeleton by the next one's. Also the shells and level lists a fighter cannot be built from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/SkeletonGhost.h"
#include "engine/core/Layers.h"
#include "engine/render/Renderer.h"
#include "engine/resources/JsonTypes.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/SkillPool.h"
#include "fighters/effects/GhostEffectSkeleton.h"
#include "framework/anim/CVSkeletonAnimator.h"
#include "tests/fighters/fighter_fixture.h"

using namespace obol;
using fightertest::Levels;

namespace {

/// Drawing orders of the renderers of a skeleton template, as authored, depth first.
std::vector<int> AuthoredOrders(const std::string& templatePath) {
    engine::GameObject* go = engine::Instantiate(templatePath);
    std::vector<int> out;
    if (!go) return out;
    for (auto* r : go->GetComponentsInChildren<engine::Renderer>(true)) out.push_back(r->sortingOrder);
    engine::GameObject::DestroyImmediate(go);
    return out;
}

int CountNamed(engine::Transform* t, const std::string& name) {
    int n = 0;
    for (engine::Transform* c : t->children()) n += (c->gameObject()->name() == name) + CountNamed(c, name);
    return n;
}

/// Stands in for the skill code's pool where that is not linked in: records how it was filled.
class ProbePool : public obol::SkillPool {
  public:
    static inline int fills = 0;
    static inline bool statesWereReady = false;
    void OnCharacterCreation() override {
        ++fills;
        BaseCharacter* f = owner.get();
        statesWereReady =
            f && f->ultimateSkillState && f->normalSkillState && f->currentState == f->nullState;
    }
};

class ShellTest : public ::testing::Test, public fightertest::FighterFixture {
  protected:
    /// Checks the skeleton of the fighter's current level.
    void CheckSkeleton(BaseCharacter* f, int shift) {
        SCOPED_TRACE("level " + std::to_string(f->currentPowerLevel));
        const std::string& path = f->currentPowerData().animatorController;
        ASSERT_EQ(CountNamed(f->bodyTrans.get(), "AnimatorHolder"), 1);
        engine::Transform* holder = f->bodyTrans->Find("AnimatorHolder");
        ASSERT_TRUE(holder);
        EXPECT_EQ(holder->localPosition(), engine::Vec3(0, -9, 0));
        EXPECT_EQ(holder->localScale(), engine::Vec3(1, 1, 1));
        ASSERT_EQ(holder->childCount(), 1);
        engine::Transform* inst = holder->GetChild(0);
        EXPECT_EQ(inst->localScale(), engine::Vec3(20, 20, 20));
        EXPECT_EQ(inst->localPosition(), engine::Vec3(0, 0, 0));
        ASSERT_TRUE(f->animator);
        EXPECT_EQ(f->animator->gameObject(), inst->gameObject());
        EXPECT_EQ(f->AnimatorTransform(), inst);
        EXPECT_TRUE(inst->gameObject()->activeInHierarchy());

        // Drawing order: authored minus the fighter kind's shift.
        std::vector<int> authored = AuthoredOrders(path);
        std::vector<int> drawn;
        for (auto* r : inst->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
            drawn.push_back(r->sortingOrder);
        ASSERT_EQ(drawn.size(), authored.size());
        ASSERT_FALSE(drawn.empty());
        for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], authored[i] - shift);

        // Hit points: the shell's fallback and the skeleton's own, all alive under the fighter.
        int expected = CountNamed(f->transform(), "GameHitPoint");
        EXPECT_EQ(static_cast<int>(f->hitPoints.size()), expected);
        EXPECT_GT(CountNamed(inst, "GameHitPoint"), 0);
        for (auto& p : f->hitPoints) {
            ASSERT_TRUE(p);
            EXPECT_TRUE(p->IsChildOf(f->transform()));
        }
        // The after-image switch drives this skeleton's after-images.
        ASSERT_TRUE(f->ghostEffect);
        ASSERT_TRUE(f->ghostEffect->SkeletonObject);
        EXPECT_TRUE(f->ghostEffect->SkeletonObject->transform()->IsChildOf(inst));
        // The skeleton is never hit by ray casts.
        int ignore = engine::LayerMask::NameToLayer("Ignore Raycast");
        EXPECT_EQ(holder->gameObject()->layer(), ignore);
        EXPECT_EQ(inst->gameObject()->layer(), ignore);
    }
};

}  // namespace

TEST_F(ShellTest, BothShellsBuildEveryLevelOfARealFighter) {
    const std::vector<std::string> names = {"nyx_1", "nyx_2", "nyx_3"};
    auto* p1 = Build<PlayerControl>("Characters/PLAYER", player, enemy, Levels(names));
    auto* p2 = Build<NpcControl>("Characters/NPC", enemy, player, Levels(names), 1);
    ASSERT_TRUE(p1 && p2);
    struct Kind {
        BaseCharacter* f;
        int shift;
    };
    for (Kind k : {Kind{p1, 50}, Kind{p2, 100}}) {
        CheckSkeleton(k.f, k.shift);
        EXPECT_EQ(k.f->maxHP, k.f->levelPowerInfo[0]->maxHP);
        while (true) {
            engine::Ref<Corvid::CVSkeletonAnimator> before = k.f->animator;
            engine::Ref<engine::GameObject> oldHolder(before->transform()->parent()->gameObject());
            if (!k.f->PowerUpLevel()) break;
            CheckSkeleton(k.f, k.shift);
            EXPECT_EQ(k.f->maxHP, k.f->currentPowerData().maxHP);
            // The earlier skeleton is off and out of the fighter at once, reports nothing any
            // more, and is gone at the end of the frame.
            ASSERT_TRUE(oldHolder);
            EXPECT_FALSE(oldHolder->activeInHierarchy());
            EXPECT_FALSE(oldHolder->transform()->IsChildOf(k.f->transform()));
            EXPECT_EQ(before->onAnimTriggerEvent.Count(), 0u);
            EXPECT_EQ(k.f->animator->onAnimTriggerEvent.Count(), 1u);
            h.Step();
            EXPECT_FALSE(oldHolder);
            EXPECT_FALSE(before);
        }
        EXPECT_EQ(k.f->currentPowerLevel, 2);
    }
    // Both fighters then run their frames on their last skeletons.
    p1->StartFight();
    p2->StartFight();
    h.Step(5);
    EXPECT_EQ(p1->stateID(), StateID::IdleStateID);
}

TEST_F(ShellTest, ShellsAndLevelListsThatCannotMakeAFighterAreRefused) {
    // No "BODY" child.
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* f = bare->AddComponent<PlayerControl>();
    EXPECT_FALSE(f->InitFighter(3, player, enemy, Levels({"nyx_1"})));
    EXPECT_EQ(h.log().Count("has no child \"BODY\""), 1);
    EXPECT_EQ(f->currentState, nullptr);

    engine::GameObject* shell = engine::Instantiate("Characters/PLAYER");
    auto* g = shell->GetComponent<PlayerControl>();
    EXPECT_FALSE(g->InitFighter(3, player, enemy, {}));
    EXPECT_EQ(h.log().Count("has no power level"), 1);
    EXPECT_FALSE(g->InitFighter(3, player, enemy, Levels({"nyx_1", "no_such_level"})));
    EXPECT_EQ(h.log().Count("power level 1 of fighter 3 is missing"), 1);
    EXPECT_EQ(g->currentState, nullptr);
    EXPECT_FALSE(g->bodyTrans);  // nothing was built
    EXPECT_EQ(shell->transform()->Find("BODY/AnimatorHolder"), nullptr);

    // A missing skeleton template: the fighter stands without a skeleton, with a line.
    auto level = std::make_shared<CharacterInfo>(*Levels({"nyx_1"})[0]);
    level->animatorController = "Skeletons/no_such_skeleton";
    EXPECT_TRUE(g->InitFighter(3, player, enemy, {level}));
    EXPECT_TRUE(h.log().Contains("skeleton template \"Skeletons/no_such_skeleton\""));
    EXPECT_FALSE(g->animator);
    g->PlayAnimation("idle_fly", true, false);  // nothing to play on, nothing breaks
    g->StartFight();
    h.Step(2);
}

TEST_F(ShellTest, EffectSkeletonsOfATemplatePlayWithTheMainOne) {
    // An asset root that is the real one plus a template with a second, effect skeleton (and an
    // inactive third that is left out).
    namespace fs = std::filesystem;
    std::string real = testsupport::Harness::SourceDir() + "/assets";
    std::string root = testsupport::Harness::MakeTempDir("twin");
    for (auto& e : fs::directory_iterator(real))
        if (e.path().filename() != "Skeletons")
            fs::create_directory_symlink(e.path(), root / e.path().filename());
    fs::create_directories(root + "/Skeletons");
    fs::create_directory_symlink(real + "/Skeletons/Data", root + "/Skeletons/Data");
    auto skeleton = [](const char* name, bool active) {
        return engine::json{{"name", name},
                            {"active", active},
                            {"components",
                             {{{"type", "SkeletonAnimation"},
                               {"skeletonData", "Skeletons/Data/nyx_1"},
                               {"animationName", "idle_fly"}},
                              {{"type", "SkeletonRenderer"}, {"sortingOrder", 3}}}}};
    };
    engine::json twin = skeleton("Twin", true);
    twin["children"] = {skeleton("Aura", true), skeleton("Off", false)};
    std::ofstream(root + "/Skeletons/Twin.json") << twin.dump();
    engine::Resources::SetRoot(root);
    engine::Resources::ClearCache();

    auto level = std::make_shared<CharacterInfo>(*Levels({"nyx_1"})[0]);
    level->animatorController = "Skeletons/Twin";
    auto* f = Build<PlayerControl>("Characters/PLAYER", player, enemy, {level});
    ASSERT_TRUE(f);
    ASSERT_EQ(f->animatorEffects.size(), 1u);
    Corvid::CVSkeletonAnimator* aura = f->animatorEffects[0].get();
    EXPECT_EQ(aura->gameObject()->name(), "Aura");
    for (auto* r : f->animator->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
        EXPECT_EQ(r->sortingOrder, 3 - 50);

    auto track = [](Corvid::CVSkeletonAnimator* a) { return a->SkeletionAni()->state()->GetCurrent(0); };
    f->StartFight();
    f->PlayAnimation("guard", true, false);
    EXPECT_EQ(track(f->animator.get())->name(), "guard");
    EXPECT_EQ(track(aura)->name(), "guard");
    h.Step(10);
    float t = track(aura)->trackTime;
    EXPECT_GT(t, 0);
    f->PlayAnimation("guard", true, true);  // already playing with that loop flag: not restarted
    EXPECT_FLOAT_EQ(track(aura)->trackTime, t);
    f->SetAnimatorStatus(false);
    EXPECT_FALSE(aura->status());
    f->OnWin();
    EXPECT_FLOAT_EQ(aura->playSpeed(), 0);

    engine::Resources::SetRoot(real);
    engine::Resources::ClearCache();
}

TEST_F(ShellTest, BuildingAddsTheSkillPoolAfterTheStateSet) {
    // Without the skill code the probe takes the pool's name for the rest of this test program
    // (other fighters built here then carry a probe, which changes nothing for them).
    static const bool probe = engine::ComponentRegistry::Find(SkillPool::kComponentName) == nullptr;
    if (probe && !engine::ComponentRegistry::Find(SkillPool::kComponentName)) {
        engine::ComponentRegistry::Register(
            SkillPool::kComponentName, [] { return std::make_unique<ProbePool>(); },
            [](std::vector<engine::FieldInfo>&) {});
    }
    ProbePool::fills = 0;
    auto* f = Build<PlayerControl>("Characters/PLAYER", player, enemy, Levels({"nyx_1"}));
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->pool);
    EXPECT_EQ(f->pool->gameObject(), f->gameObject());
    EXPECT_EQ(f->pool->owner.get(), f);
    EXPECT_EQ(f->gameObject()->GetComponents<SkillPool>().size(), 1u);
    if (probe) {
        EXPECT_EQ(ProbePool::fills, 1);
        EXPECT_TRUE(ProbePool::statesWereReady);
    }
}
