// The fighter's effect components: the camera shake, the ground shadow, the effect spawner and
// its templates, the after-images, the charge tint and the skeleton helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGhost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Template.h"
#include "fighters/effects/CameraShake.h"
#include "fighters/effects/ChargeColorControl.h"
#include "fighters/effects/FighterEffectSpam.h"
#include "fighters/effects/GhostEffect.h"
#include "fighters/effects/GhostEffectSkeleton.h"
#include "fighters/effects/Shadow.h"
#include "fighters/effects/SkeletonAttachmentSetup.h"
#include "fighters/effects/SkeletonAutoDestroy.h"
#include "tests/support/Harness.h"

using namespace obol;
using engine::GameObject;
using engine::Vec3;

namespace {

// GoogleTest constructs a new fixture for each test, so each one gets its own harness, which steps
// the frames and captures the log lines that the tests count.
struct EffectsTest : ::testing::Test {
    testsupport::Harness h;
};

// Used as a difference before and after a call, to show whether the call created any objects.
size_t ObjectCount() {
    return GameObject::AllObjects(true).size();
}

// ---- camera shake ----

TEST_F(EffectsTest, ShakeJittersWithAFallingAmountThenRestsExactly) {
    // The camera gets a position away from the origin before the component's first frame. That
    // position is the rest point, and a shake that returned to zero instead would be caught.
    GameObject* cam = GameObject::Create("Shaker");
    cam->transform()->SetLocalPosition({3, 4, -10});
    auto* shake = cam->AddComponent<CameraShake>();
    h.Step();
    shake->Shake(2.7f, 0.3f);
    // A second copy of the strength, kept by the test itself. It bounds each frame's offset and
    // rotation, then drops by 2/45, about 0.044, to match a fall of 2 per second.
    float amount = 2.7f;
    int frames = 0;
    bool moved = false;
    while (shake->shakeDuration > 0) {
        h.Step();
        ++frames;
        Vec3 off = cam->transform()->localPosition() - Vec3(3, 4, -10);
        EXPECT_LE(glm::length(off), amount + 1e-4f);
        float rot = cam->transform()->localRotation();
        EXPECT_GE(rot, 0.0f);
        EXPECT_LE(rot, amount + 1e-4f);
        moved = moved || glm::length(off) > 1e-3f;
        amount -= 2.0f / 45.0f;
        // Ends the loop if the duration never runs out, so a broken countdown fails the test
        // instead of hanging it.
        ASSERT_LT(frames, 30);
    }
    EXPECT_TRUE(moved);
    // 0.3 times 45 is 13.5, and a frame that has begun counts whole, which makes 14.
    EXPECT_EQ(frames, 14);                                             // 0.3 s of 1/45 s frames
    EXPECT_NEAR(shake->shakeAmount, 2.7f - 2.0f * 14 / 45.0f, 1e-4f);  // about 2.1 at the end
    // The loop stops as soon as the time is used up. One more frame lets the component settle,
    // after which position, rotation and duration are compared exactly, because a small remainder
    // would add up over many shakes.
    h.Step();
    EXPECT_EQ(cam->transform()->localPosition(), Vec3(3, 4, -10));
    EXPECT_EQ(cam->transform()->localRotation(), 0.0f);
    EXPECT_EQ(shake->shakeDuration, 0.0f);
}

TEST_F(EffectsTest, ANewShakeReplacesTheRunningOneAndAFrozenGameHoldsIt) {
    GameObject* cam = GameObject::Create("Shaker");
    auto* shake = cam->AddComponent<CameraShake>();
    h.Step();
    shake->Shake(1, 1);
    h.Step(5);
    // About 0.89 s of the first shake is left here, since 5 of its 45 frames have passed. The new
    // call overwrites both values, so even a shorter shake cuts a longer one off.
    shake->Shake(4, 0.2f);
    EXPECT_EQ(shake->shakeAmount, 4.0f);
    EXPECT_EQ(shake->shakeDuration, 0.2f);

    h.Step();
    // With game time stopped, even the jitter must hold still. Ten frames without a new random
    // offset show that the component does nothing, rather than only pausing its countdown.
    engine::Time::timeScale = 0;
    Vec3 held = cam->transform()->localPosition();
    float left = shake->shakeDuration, amount = shake->shakeAmount;
    h.Step(10);
    EXPECT_EQ(cam->transform()->localPosition(), held);
    EXPECT_EQ(shake->shakeDuration, left);
    EXPECT_EQ(shake->shakeAmount, amount);
    // timeScale is a static, so it has to be set back before the next step can move game time on.
    engine::Time::timeScale = 1;
    h.Step();
    EXPECT_LT(shake->shakeDuration, left);  // resumes where it stopped
}

// ---- shadow ----

struct ShadowRig {
    GameObject* fighter;
    GameObject* shadow;
    Shadow* component;
};

// Builds the chain Fighter, BODY, SHADOW. The shadow starts with an x offset of 5 and a rotation
// of 10, so the tests can tell what the component overrides, x and y, from what it leaves alone, z
// and rotation. Destroying the fighter takes the other two with it.
ShadowRig MakeShadow(Vec3 fighterAt, float maxScale = 3, float shadowZ = 0.25f) {
    ShadowRig r;
    r.fighter = GameObject::Create("Fighter");
    r.fighter->transform()->SetPosition(fighterAt);
    GameObject* body = GameObject::Create("BODY", r.fighter->transform());
    r.shadow = GameObject::Create("SHADOW", body->transform());
    r.shadow->transform()->SetLocalPosition({5, -9.5f, shadowZ});
    r.shadow->transform()->SetRotation(10);
    r.component = r.shadow->AddComponent<Shadow>();
    r.component->fixedYPosition = 2;
    r.component->maxScaleSize = maxScale;
    return r;
}

TEST_F(EffectsTest, ShadowStaysOnTheGroundAndEasesTowardThirtyOverTheDistance) {
    struct Case {
        float height;  // of the fighter above the shadow's line
        float maxScale, expected;
    };
    // The target is 30 divided by the height, capped at maxScale: 30/30 gives 1, 30/60 gives 0.5
    // and 30/10 gives 3, which the last case cuts to 1.2.
    const Case cases[] = {{30, 3, 1.0f}, {60, 3, 0.5f}, {10, 3, 3.0f}, {10, 1.2f, 1.2f}};
    for (const Case& c : cases) {
        ShadowRig r = MakeShadow({40, 2 + c.height, 0}, c.maxScale);
        // Each frame leaves 1 - 10/45, about 0.78, of the gap to the target, so after 120 frames
        // nothing measurable remains.
        h.Step(120);
        Vec3 p = r.shadow->transform()->position();
        // The x is the fighter's own 40, not 45: the local offset given in MakeShadow is
        // overridden.
        EXPECT_FLOAT_EQ(p.x, 40);
        EXPECT_FLOAT_EQ(p.y, 2);
        EXPECT_FLOAT_EQ(p.z, 0.25f);
        EXPECT_NEAR(r.shadow->transform()->rotation(), 10, 1e-4f);
        Vec3 s = r.shadow->transform()->localScale();
        EXPECT_NEAR(s.x, c.expected, 1e-3f) << c.height;
        EXPECT_NEAR(s.y, c.expected, 1e-3f) << c.height;
        EXPECT_EQ(s.z, 1.0f);
        // Removes this case's rig at once, children included, so that only one fighter and shadow
        // exist while the next case runs.
        GameObject::DestroyImmediate(r.fighter);
    }
}

TEST_F(EffectsTest, ShadowEasesByTenTimesTheFrameTime) {
    ShadowRig r = MakeShadow({0, 62, 0}, 3, 0);  // 60 above the line: target 0.5
    h.Step();
    // One frame covers 10/45 of the way from scale 1 to 0.5, which gives about 0.889.
    float k = 10.0f / 45.0f;
    EXPECT_NEAR(r.shadow->transform()->localScale().x, 1 + (0.5f - 1) * k, 1e-4f);
}

// Thirty over a distance of zero has no usable result. The component has to keep the scale it had,
// since an infinite or NaN scale would spread to whatever is computed from this transform.
TEST_F(EffectsTest, ShadowUnderAFighterAtDistanceZeroKeepsItsScale) {
    ShadowRig r = MakeShadow({0, 2, 0}, 3, 0);  // the fighter stands exactly on the shadow
    r.shadow->transform()->SetLocalScale({0.7f, 0.7f, 1});
    h.Step(5);
    Vec3 s = r.shadow->transform()->localScale();
    EXPECT_EQ(s.x, 0.7f);
    EXPECT_EQ(s.y, 0.7f);
    EXPECT_FALSE(std::isnan(s.x));
}

// With no fighter above it there is nothing to follow, so the shadow is not even pulled down to
// its ground line.
TEST_F(EffectsTest, ShadowWithoutAnAncestorStaysPut) {
    GameObject* lone = GameObject::Create("SHADOW");
    lone->transform()->SetPosition({1, 50, 0});
    lone->AddComponent<Shadow>();
    h.Step(3);
    EXPECT_EQ(lone->transform()->position(), Vec3(1, 50, 0));
    EXPECT_EQ(lone->transform()->localScale(), Vec3(1, 1, 1));
}

// ---- effect spawner ----

// The effect templates are drawn at the figure's size and carry its stage scale (2.5, 2.5, 1)
// on their root; the spawner makes every copy at 20 times that.
const Vec3 kSpawnedScale{50, 50, 20};

// Sets up a fighter at (100, 20, 0), the base of the expected positions below. BODY exists and the
// three effects are assigned before Init runs, because Init takes the body and hangs the spawn
// point under it.
struct SpawnerTest : EffectsTest {
    GameObject* fighter = nullptr;
    GameObject* body = nullptr;
    FighterEffectSpam* spam = nullptr;
    void SetUp() override {
        fighter = GameObject::Create("Fighter");
        fighter->transform()->SetPosition({100, 20, 0});
        body = GameObject::Create("BODY", fighter->transform());
        spam = fighter->AddComponent<FighterEffectSpam>();
        spam->groundSmash = {TemplateRef("Effects/GroundSmash"), {4, -9.5f, 0}};
        spam->blockFxTemplate = {TemplateRef("Effects/BlockFx"), {0, 0, 0}};
        spam->superAuraFx = {TemplateRef("Effects/SuperAura"), {0, 2, 0}};
        spam->Init();
    }
    // Facing is a negative x scale on the body alone. The fighter's own transform stays
    // unmirrored.
    void FaceLeft() { body->transform()->SetLocalScale({-1, 1, 1}); }
};

TEST_F(SpawnerTest, InitMakesTheSpawnPointUnderTheBody) {
    ASSERT_EQ(spam->body(), body->transform());
    ASSERT_NE(spam->spawnPoint(), nullptr);
    // Being a child of the body, the point turns with it when the fighter changes sides.
    EXPECT_EQ(spam->spawnPoint()->parent(), body->transform());
    EXPECT_EQ(spam->spawnPoint()->gameObject()->name(), "SpamEffPoint");
    EXPECT_EQ(spam->spawnPoint()->localPosition(), Vec3(0, 0, 0));
}

TEST_F(SpawnerTest, SpawningNoTemplateGivesNoneAndCreatesNothing) {
    size_t before = ObjectCount();
    // The cast selects the overload that takes a raw template pointer. An empty reference and a
    // path that does not load are tried next, and all three must give null without leaving a
    // half-built object behind.
    EXPECT_EQ(spam->SpawnTemplate(static_cast<const engine::Template*>(nullptr)), nullptr);
    EXPECT_EQ(spam->SpawnTemplate(TemplateRef()), nullptr);
    EXPECT_EQ(spam->SpawnTemplate(TemplateRef("Effects/NoSuchEffect")), nullptr);
    EXPECT_EQ(ObjectCount(), before);

    // The placing calls skip a missing effect: nothing is made, one line says which is missing.
    spam->groundSmash = {};
    spam->blockFxTemplate = {};
    spam->superAuraFx = {};
    spam->SpawnGroundSmashFX();
    spam->SpawnGroundSmashFX();
    spam->SpawnBlockFX({0, 0, 0});
    spam->ActiveSuperAuraFX();
    EXPECT_EQ(ObjectCount(), before);
    // The smash was asked for twice but is reported once, so a missing effect does not fill the
    // log during a fight.
    EXPECT_EQ(h.log().Count("has no ground smash effect"), 1);
    EXPECT_EQ(h.log().Count("has no block effect"), 1);
}

TEST_F(SpawnerTest, SpawnMakesANewCopyEachTimeAtTwentyTimesItsScale) {
    engine::Transform* a = spam->SpawnTemplate(TemplateRef("Effects/BlockFx"));
    engine::Transform* b = spam->SpawnTemplate(TemplateRef("Effects/BlockFx"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // The template root is (2.5, 2.5, 1), and twenty times that is (50, 50, 20).
    EXPECT_EQ(a->localScale(), kSpawnedScale);
    // A plain spawn has no parent, so it stays where it is put while the fighter moves on.
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(SpawnerTest, DespawnDestroysAtTheEndOfTheFrame) {
    // A Ref turns false once its object is destroyed. That lets the test ask about the copy
    // afterwards, when a raw pointer would dangle.
    engine::Ref<engine::Transform> one = spam->SpawnTemplate(TemplateRef("Effects/BlockFx"));
    spam->DespawnTemplate(one.get());
    EXPECT_TRUE(one);  // still there for the rest of the frame
    h.Step();
    EXPECT_FALSE(one);
    spam->DespawnTemplate(nullptr);  // none: nothing

    std::vector<engine::Ref<engine::Transform>> list;
    for (int i = 0; i < 3; ++i) list.emplace_back(spam->SpawnTemplate(TemplateRef("Effects/BlockFx")));
    engine::Ref<engine::Transform> gone = spam->SpawnTemplate(TemplateRef("Effects/BlockFx"));
    GameObject::DestroyImmediate(gone->gameObject());
    list.push_back(gone);
    // DespawnTemplates removes the entries it handles from the list it is given, so a copy is
    // needed to watch the three objects. Of the four entries only the dead one stays, and the live
    // ones last until the frame ends.
    std::vector<engine::Ref<engine::Transform>> kept = list;
    spam->DespawnTemplates(list);
    EXPECT_EQ(list.size(), 1u);  // the entry that was already gone is left for the caller
    EXPECT_TRUE(kept[0] && kept[1] && kept[2]);
    h.Step();
    EXPECT_FALSE(kept[0] || kept[1] || kept[2]);

    std::vector<engine::Ref<engine::Transform>> empty;
    spam->DespawnTemplates(empty);
    EXPECT_TRUE(empty.empty());
}

TEST_F(SpawnerTest, SpawnPositionsFollowTheBodysMirroring) {
    EXPECT_EQ(spam->CalculatorSpawnPosition({6, 3, 0}), Vec3(106, 23, 0));
    EXPECT_EQ(spam->CalculatorSpawnPosition2({6, 3, 0}), Vec3(106, 23, 0));
    FaceLeft();
    // The offset's x is flipped around the fighter: 100 - 6 is 94, while y stays 20 + 3. The
    // second function ignores the facing and still gives 106, so the two are not interchangeable.
    EXPECT_EQ(spam->CalculatorSpawnPosition({6, 3, 0}), Vec3(94, 23, 0));
    EXPECT_EQ(spam->CalculatorSpawnPosition2({6, 3, 0}), Vec3(106, 23, 0));  // world axes
}

TEST_F(SpawnerTest, GroundSmashBlockAndAuraArePlacedAndScaled) {
    FaceLeft();
    size_t before = ObjectCount();
    spam->SpawnGroundSmashFX();
    GameObject* smash = GameObject::Find("GroundSmash");
    ASSERT_NE(smash, nullptr);
    // 100 - 4 is 96 and 20 - 9.5 is 10.5.
    EXPECT_EQ(smash->transform()->position(), Vec3(96, 10.5f, 0));  // the offset's x mirrored
    EXPECT_EQ(smash->transform()->localScale(), kSpawnedScale);

    spam->SpawnBlockFX({7, 8, 0});
    GameObject* block = GameObject::Find("BlockFx");
    ASSERT_NE(block, nullptr);
    // The block effect takes a world position as it is, with neither the fighter's place nor its
    // mirroring applied.
    EXPECT_EQ(block->transform()->position(), Vec3(7, 8, 0));
    EXPECT_EQ(block->transform()->localScale(), kSpawnedScale);

    spam->ActiveSuperAuraFX();
    GameObject* aura = GameObject::Find("SuperAura");
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->transform()->parent(), body->transform());  // it rides with the body
    EXPECT_EQ(aura->transform()->position(), Vec3(100, 22, 0));
    // The aura's parent is mirrored, so its world x scale may be negative. Only the size is
    // compared, and it matches that of the effects without a parent.
    EXPECT_FLOAT_EQ(std::fabs(aura->transform()->lossyScale().x), kSpawnedScale.x);
    // There are three effect roots, and at least one child object beyond them, hence more than
    // three new objects.
    EXPECT_GT(ObjectCount(), before + 3);
}

TEST_F(SpawnerTest, EveryEffectTemplateBuildsCleanlyAndEndsItself) {
    for (const char* path : {"Effects/GroundSmash", "Effects/BlockFx", "Effects/SuperAura"}) {
        // Starts each template with an empty log, so a line found below belongs to this path and
        // not to the one before.
        h.log().Clear();
        engine::Ref<engine::Transform> fx = spam->SpawnTemplate(TemplateRef(path));
        ASSERT_TRUE(fx) << path;
        // The streamed message is evaluated only when the check fails, and then the log has at
        // least one line, so front() is never called on an empty list.
        EXPECT_TRUE(h.log().Lines().empty()) << path << ": " << h.log().Lines().front();
        EXPECT_GT(fx->childCount(), 0) << path;
        for (auto* p : fx->gameObject()->GetComponentsInChildren<engine::ParticleSystem>())
            EXPECT_TRUE(p->isPlaying()) << path;
        // Nothing despawns the copy here: it has to remove itself within 120 frames, about 2.7 s.
        // A template that never ended would leave objects behind with each hit.
        EXPECT_TRUE(h.StepUntil([&] { return !fx; }, 120)) << path << " did not end within 120 frames";
    }
}

// ---- after-images ----

TEST_F(EffectsTest, GhostEffectSkeletonSwitchesTheSkeletonsAfterImages) {
    GameObject* model = engine::Instantiate("Skeletons/Test/TestModel");
    ASSERT_NE(model, nullptr);
    auto* ghosts = model->AddComponent<GhostEffectSkeleton>();
    ghosts->RunGhostFx(engine::Color::Red());  // no after-image component yet: nothing happens
    ghosts->SkeletonObject = model->GetComponent<engine::SkeletonGhost>();
    ghosts->RunGhostFx(engine::Color::Red());
    EXPECT_TRUE(ghosts->SkeletonObject->ghostingEnabled);
    // The red passed in is not used: the after-images keep the colour set on the SkeletonGhost
    // component.
    EXPECT_EQ(ghosts->SkeletonObject->color, engine::Color(0.6f, 0.8f, 1, 0.6f));  // its own colour
    ghosts->StopGhostFx();
    EXPECT_FALSE(ghosts->SkeletonObject->ghostingEnabled);
}

struct TrailRig {
    GameObject* owner;
    GhostEffect* trail;
    engine::SpriteRenderer* sprite;
};

// The sprite sits on a child at (1, 2, 0) with sorting order 7, while the owner stays at the
// origin, so a part that copied the owner instead of the sprite would show. The ghost template is
// built in memory and needs no asset file.
TrailRig MakeTrail() {
    TrailRig r;
    r.owner = GameObject::Create("Runner");
    GameObject* spr = GameObject::Create("Sprite", r.owner->transform());
    spr->transform()->SetLocalPosition({1, 2, 0});
    r.sprite = spr->AddComponent<engine::SpriteRenderer>();
    r.sprite->sortingOrder = 7;
    r.trail = r.owner->AddComponent<GhostEffect>();
    r.trail->spriteRenderer = r.sprite;
    r.trail->ghostTemplate = std::make_shared<engine::Template>(
        "test/ghost",
        engine::json::array({{{"name", "Ghost"}, {"components", {{{"type", "SpriteRenderer"}}}}}}));
    return r;
}

TEST_F(EffectsTest, SpriteTrailLeavesAFadingPartEveryThirdFrame) {
    TrailRig r = MakeTrail();
    h.Step();  // Start: alpha from the default colour
    EXPECT_EQ(r.trail->alpha, 100.0f);
    r.trail->RunGhostFx({0.2f, 0.4f, 1.0f, 0.9f});
    h.Step(9);  // parts at frames 3, 6 and 9 of the trail
    // The list runs from oldest to newest, and a part's alpha is its index over the count times
    // the 0.9 passed in: 0, then 0.3, then 0.6. Adding a part therefore changes the alpha of those
    // before it.
    ASSERT_EQ(r.trail->ghostList.size(), 3u);
    // newest first: alpha x 2/3, x 1/3, 0
    EXPECT_NEAR(r.trail->ghostList[2]->color.a, 0.6f, 1e-5f);
    EXPECT_NEAR(r.trail->ghostList[1]->color.a, 0.3f, 1e-5f);
    EXPECT_NEAR(r.trail->ghostList[0]->color.a, 0.0f, 1e-5f);
    EXPECT_EQ(r.trail->ghostList[0]->color.b, 1.0f);
    EXPECT_EQ(r.trail->ghostList[0]->sortingOrder, 7);
    EXPECT_EQ(r.trail->ghostList[0]->transform()->position(), Vec3(1, 2, 0));

    r.trail->StopGhostFx();
    // The newest part was made on the last frame before the stop, so twelve frames outlast its
    // life of ten and empty the list.
    h.Step(12);  // every part lives 10 frames
    EXPECT_TRUE(r.trail->ghostList.empty());
}

TEST_F(EffectsTest, SpriteTrailFreezesWithTheGameAndMirrorsWithItsObject) {
    TrailRig r = MakeTrail();
    r.owner->transform()->SetLocalScale({-1, 1, 1});
    h.Step();
    r.trail->RunGhostFx({1, 1, 1, 0.5f});
    h.Step(3);
    ASSERT_EQ(r.trail->ghostList.size(), 1u);
    // The owner's negative x scale reaches the part as flipX.
    EXPECT_TRUE(r.trail->ghostList[0]->flipX);
    engine::Ref<engine::SpriteRenderer> first = r.trail->ghostList[0];
    engine::Time::timeScale = 0;
    // Thirty frames would be three lifetimes and ten new parts if the trail ran on real frames
    // instead of game time.
    h.Step(30);
    EXPECT_EQ(r.trail->ghostList.size(), 1u);  // no new part, and the old one does not age
    EXPECT_TRUE(first);
    engine::Time::timeScale = 1;
    r.trail->StopGhostFx();
    h.Step(10);
    EXPECT_FALSE(first);
}

// ---- charge tint ----

TEST_F(EffectsTest, ChargeColorTintsOnlyItsOwnEffects) {
    GameObject* root = GameObject::Create("Aura");
    auto* e1 = GameObject::Create("E1", root->transform())->AddComponent<engine::ParticleSystem>();
    auto* e2 = GameObject::Create("E2", root->transform())->AddComponent<engine::ParticleSystem>();
    auto* e3 = GameObject::Create("E3", root->transform())->AddComponent<engine::ParticleSystem>();
    auto shared = std::make_shared<engine::Material>(engine::BlendMode::Additive);
    // Only the first effect uses the shared material. Other effects may hold it too, so the tint
    // has to go to something the effect owns, and the shared object must not gain the property.
    e1->SetSharedMaterial(shared);
    e3->colorOverLifetime.enabled = true;
    e3->colorOverLifetime.color.colorKeys = {{engine::Color::White(), 0}, {engine::Color::Black(), 0.7f}};
    auto* tint = root->AddComponent<ChargeColorControl>();
    tint->Effect1 = e1;
    tint->Effect2 = e2;
    tint->Effect3 = e3;
    const engine::Color c1{1, 0.8f, 0.1f, 1}, c2{0.2f, 0.4f, 1, 1};
    tint->SetColor(c1, c2);
    EXPECT_EQ(e1->EffectiveMaterial().GetColor("_EmisColor"), c1);
    EXPECT_EQ(e2->EffectiveMaterial().GetColor("_EmisColor"), c2);
    EXPECT_FALSE(shared->HasProperty("_EmisColor"));  // the shared material is untouched
    // The third effect is tinted through its gradient: the second key takes the second colour and
    // keeps its time of 0.7, and the first key stays white.
    EXPECT_EQ(e3->colorOverLifetime.color.colorKeys[1].color, c2);
    EXPECT_EQ(e3->colorOverLifetime.color.colorKeys[1].time, 0.7f);
    EXPECT_EQ(e3->colorOverLifetime.color.colorKeys[0].color, engine::Color::White());

    tint->Effect1 = nullptr;
    tint->Effect3 = nullptr;
    // The colours are swapped, so the second effect changing to c1 proves that the call got past
    // the missing first effect.
    tint->SetColor(c2, c1);  // unset effects are skipped
    EXPECT_EQ(e2->EffectiveMaterial().GetColor("_EmisColor"), c1);
}

// ---- skeleton helpers ----

TEST_F(EffectsTest, AttachmentSetupEmptiesEverySlotThenShowsTheListedOnes) {
    GameObject* model = engine::Instantiate("Skeletons/Test/TestModel");
    auto* setup = model->AddComponent<SkeletonAttachmentSetup>();
    // The second part of an entry names the slot and the third the attachment. The entry with only
    // two parts must neither stop the list nor keep the last one from putting body_alt in the body
    // slot.
    setup->AttachmentConfigs = {"default/head/head_hurt", "default/body", "x/body/body_alt"};
    // The list is filled in after the component is added but before its first frame, and the
    // result is read after that frame.
    h.Step();
    engine::Skeleton* sk = model->GetComponent<engine::SkeletonAnimation>()->skeleton();
    ASSERT_NE(sk, nullptr);
    ASSERT_NE(sk->GetAttachment(sk->FindSlot("head")), nullptr);
    EXPECT_EQ(sk->GetAttachment(sk->FindSlot("head"))->name, "head_hurt");
    ASSERT_NE(sk->GetAttachment(sk->FindSlot("body")), nullptr);
    EXPECT_EQ(sk->GetAttachment(sk->FindSlot("body"))->name, "body_alt");
    EXPECT_EQ(sk->GetAttachment(sk->FindSlot("fist")), nullptr);  // emptied, not listed
    EXPECT_EQ(sk->GetAttachment(sk->FindSlot("upperarmB")), nullptr);
}

TEST_F(EffectsTest, AutoDestroyEndsTheObjectAtItsAnimationsFirstCompletion) {
    GameObject* model = engine::Instantiate("Skeletons/Test/TestModel");
    // A looping track never stops by itself, so this shows that the component acts on the first
    // completion and does not wait for the animation to end.
    model->GetComponent<engine::SkeletonAnimation>()->state()->SetAnimation(0, "hurt",
                                                                            true);  // 0.5 s, looping
    model->AddComponent<SkeletonAutoDestroy>();
    engine::Ref<GameObject> ref = model;
    h.Step(20);  // 0.44 s
    EXPECT_TRUE(ref);
    // 24 frames in all come to 0.53 s, just past the 0.5 s loop, while the 20 before came to 0.44
    // s.
    h.Step(4);
    EXPECT_FALSE(ref);  // gone at the end of the first loop
}

TEST_F(EffectsTest, AutoDestroyWithoutASkeletonSaysSoAndStays) {
    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<SkeletonAutoDestroy>();
    h.Step(3);
    // With no animation there is no completion to wait for. The object is kept instead of being
    // destroyed at once, and the log names it so that the wrong setup can be found.
    EXPECT_TRUE(plain->IsAlive());
    EXPECT_TRUE(h.log().Contains("[SkeletonAutoDestroy] 'Plain' has no skeleton animation"));
}

}  // namespace
