/*
 * Checks the tween engine by stepping a headless game in frames of 1/45 s and reading back what
 * the tweens wrote to transforms, images, audio volume and group alpha. Apart from the table test
 * of the ease curves, the tests share one fixture: Tweens starts an animation, the stepped frames
 * advance it, and the test looks at the target, the callbacks and the tween's own state.
 * StepSeconds rounds to whole frames, so checks made mid-way carry a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

struct TweenTest : ::testing::Test {
    testsupport::Harness h;
    GameObject* go = nullptr;
    void SetUp() override { go = GameObject::Create("T"); }
    // Harness frames are 1/45 s; this helper steps whole seconds worth of frames.
    void StepSeconds(float s) { h.Step(static_cast<int>(std::lround(s * 45.0f))); }
};

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

}  // namespace

TEST(EaseTest, ValuesAtSamplePoints) {
    // The expected numbers follow from the usual formulas. InOutQuad at 0.25 is 2 * 0.25^2 =
    // 0.125; OutBounce at 0.5 is 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625, and InBounce
    // mirrors it as 1 - 0.765625 = 0.234375. InBack dips below 0 and OutBack rises above 1, so
    // results must not be clamped.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},  {Ease::InQuint, 0.5f, 0.03125f},    {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(Mathf::PI / 4)},
        {Ease::OutSine, 0.5f, std::sin(Mathf::PI / 4)},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},  {Ease::OutElastic, 0.1f, 1.25f},    {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4f) << "ease " << static_cast<int>(c.ease) << " t " << c.t;
    }
    // Both ends must be exact, not just close: a plain 2^(10 * (t - 1)) for InExpo gives about
    // 0.001 at t = 0, which would fail here. The loop covers the enum's values from 0 up to
    // InOutBounce.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(EvaluateEase(static_cast<Ease>(e), 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(EvaluateEase(static_cast<Ease>(e), 1.0f), 1.0f);
    }
    Ease parsed = Ease::Linear;
    EXPECT_TRUE(ParseEase("InOutElastic", parsed));
    EXPECT_EQ(parsed, Ease::InOutElastic);
    EXPECT_FALSE(ParseEase("Wobbly", parsed));
}

TEST_F(TweenTest, MoveReachesEndAndCompletesOnce) {
    int completed = 0;
    Tweens::LocalMove(go->transform(), {90, 0, 0}, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { ++completed; });
    StepSeconds(0.5f);
    // Half a second is 22.5 frames, rounded to 23, so x stands at 90 * 23 / 45 = 46.
    EXPECT_NEAR(go->transform()->localPosition().x, 45.0f, 1.5f);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 90.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(TweenManager::I().ActiveCount(), 0);
}

TEST_F(TweenTest, DelayReadsStartValueWhenItEnds) {
    auto tw = Tweens::LocalMoveX(go->transform(), 100, 1.0f);
    tw->SetDelay(0.5f)->SetEase(Ease::Linear);
    StepSeconds(0.2f);
    go->transform()->SetLocalPosition({50, 0, 0});  // moved during the delay
    // 9 frames before the move and 36 after it make 1.0 s: the delay takes 0.5 s and the tween has
    // run half its length, 50 + (100 - 50) / 2 = 75.
    StepSeconds(0.3f + 0.5f);
    EXPECT_NEAR(go->transform()->localPosition().x, 75.0f, 2.0f);  // halfway from 50, not from 0
}

TEST_F(TweenTest, ScaledAndUnscaledTime) {
    GameObject* other = GameObject::Create("U");
    Tweens::LocalMoveX(go->transform(), 10, 1.0f)->SetEase(Ease::Linear);
    Tweens::LocalMoveX(other->transform(), 10, 1.0f)->SetEase(Ease::Linear)->SetUpdate(true);
    Time::timeScale = 0;
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(other->transform()->localPosition().x, 10.0f);
    Time::timeScale = 1;
}

TEST_F(TweenTest, RotateSeveralFullTurnsAndShortestWay) {
    auto spin = Tweens::Rotate(go->transform(), 720 + 90, 1.0f, RotateMode::Full);
    spin->SetEase(Ease::Linear);
    StepSeconds(0.5f);
    // 23 frames at 18 degrees each give 414, which the tolerance of 10 allows. Full keeps the
    // whole turns, so the angle ends at 810 and is not folded to 90.
    EXPECT_NEAR(go->transform()->localRotation(), 405.0f, 10.0f);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(go->transform()->localRotation(), 810.0f);

    GameObject* b = GameObject::Create("B");
    b->transform()->SetLocalRotation(350);
    // Without a mode the tween takes the shorter way, and the result is left unwrapped: 350 + 20 =
    // 370.
    Tweens::Rotate(b->transform(), 10, 0.5f);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(b->transform()->localRotation(), 370.0f);  // 20 degrees forward, not 340 back
}

TEST_F(TweenTest, LoopsRestartYoyoAndEndless) {
    auto restart = Tweens::LocalMoveX(go->transform(), 10, 1.0f);
    restart->SetEase(Ease::Linear)->SetLoops(2, LoopType::Restart);
    GameObject* y = GameObject::Create("Y");
    auto yoyo = Tweens::LocalMoveX(y->transform(), 10, 1.0f);
    yoyo->SetEase(Ease::Linear)->SetLoops(2, LoopType::Yoyo);
    GameObject* e = GameObject::Create("E");
    auto endless = Tweens::LocalMoveX(e->transform(), 10, 1.0f);
    endless->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Yoyo);

    // 68 frames are 1.51 s. The restarting tween is 0.51 s into its second play, at 5.1; the yoyo
    // one has come as far back from 10, to 4.9.
    StepSeconds(1.5f);
    EXPECT_NEAR(go->transform()->localPosition().x, 5.0f, 0.5f);  // second play, from 0 again
    EXPECT_NEAR(y->transform()->localPosition().x, 5.0f, 0.5f);   // on its way back
    EXPECT_EQ(restart->CompletedLoops(), 1);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 10.0f);
    // An even number of yoyo plays ends back at the start value.
    EXPECT_FLOAT_EQ(y->transform()->localPosition().x, 0.0f);
    EXPECT_FALSE(restart->IsActive());
    EXPECT_FALSE(yoyo->IsActive());
    StepSeconds(10.0f);
    EXPECT_TRUE(endless->IsActive());
    // 545 frames in all are 12.1 s, so 12 plays are complete; the bound of 11 leaves one play of
    // slack.
    EXPECT_GE(endless->CompletedLoops(), 11);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    int done = 0;
    auto a = Tweens::LocalMoveX(go->transform(), 10, 1.0f);
    a->OnComplete([&] { ++done; });
    StepSeconds(0.3f);
    float at = go->transform()->localPosition().x;
    a->Kill();
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, at);
    EXPECT_EQ(done, 0);

    GameObject* b = GameObject::Create("B");
    auto k = Tweens::Scale(b->transform(), 3.0f, 1.0f);
    k->SetLoops(-1)->OnComplete([&] { ++done; });
    StepSeconds(0.3f);
    // An endless tween has no last play to wait for, yet completing it by Kill puts the target on
    // its end value and runs OnComplete. The result is the number of tweens killed.
    EXPECT_EQ(Tweens::Kill(b->transform(), true), 1);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 3.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Tweens::IsTweening(b->transform()));
}

// Callbacks that kill tweens (completing them, which runs their callbacks in turn) and start new
// ones while the frame's tweens advance: each kill finishes its tween once, and a tween started
// in a callback first moves on the next frame.
TEST_F(TweenTest, CallbacksKillAndStartTweensWhileTheFrameAdvancesThem) {
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    GameObject* d = GameObject::Create("D");
    int bDone = 0, cDone = 0, dDone = 0;
    TweenPtr started;
    // Five seconds is longer than the 1.2 s this test runs, so c and b can reach their ends only
    // through the completing kills.
    Tweens::LocalMoveX(c->transform(), 30, 5.0f)->OnComplete([&] { ++cDone; });
    Tweens::LocalMoveX(b->transform(), 20, 5.0f)->OnComplete([&] {
        ++bDone;
        EXPECT_EQ(Tweens::Kill(c->transform(), true), 1);  // a walk inside a walk inside a walk
    });
    Tweens::LocalMoveX(go->transform(), 10, 0.1f)->OnComplete([&] {
        EXPECT_EQ(Tweens::Kill(b->transform(), true), 1);
        started = Tweens::LocalMoveX(d->transform(), 40, 1.0f)->SetEase(Ease::Linear);
        started->OnComplete([&] { ++dDone; });
    });
    // Nine frames: the 0.1 s tween ends on the fifth, since 4 / 45 = 0.089 and 5 / 45 = 0.111.
    // That leaves four frames for d, which is then near 40 * 4 / 45 = 3.6.
    StepSeconds(0.2f);
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(cDone, 1);
    EXPECT_FLOAT_EQ(b->transform()->localPosition().x, 20);
    EXPECT_FLOAT_EQ(c->transform()->localPosition().x, 30);
    ASSERT_TRUE(started);
    // Started in the frame that reached 0.111 s, it has moved in the frames after it only.
    EXPECT_NEAR(d->transform()->localPosition().x, 40 * (0.2f - 5 / 45.0f) / 1.0f, 1.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(dDone, 1);
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(cDone, 1);
    EXPECT_EQ(TweenManager::I().ActiveCount(), 0);
}

TEST_F(TweenTest, DiesWithItsTarget) {
    int done = 0;
    auto tw = Tweens::LocalMoveX(go->transform(), 10, 1.0f);
    tw->OnComplete([&] { ++done; });
    auto seq = Tweens::NewSequence();
    GameObject* b = GameObject::Create("B");
    // Looping without end, this sequence can become inactive here only because its child's target
    // is destroyed.
    seq->Append(Tweens::Scale(b->transform(), 2.0f, 0.5f))->SetLoops(-1);
    StepSeconds(0.2f);
    GameObject::Destroy(go);
    GameObject::Destroy(b);
    StepSeconds(2.0f);  // under ASan a setter on a dead transform would be caught here
    EXPECT_FALSE(tw->IsActive());
    EXPECT_FALSE(seq->IsActive());
    // 2.2 s have passed, more than the 1 s tween needed, so a count of 0 shows that losing the
    // target ends a tween without completing it.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(TweenManager::I().ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceTimingAppendJoinInsertIntervalCallback) {
    GameObject* b = GameObject::Create("B");
    std::vector<std::pair<std::string, int>> calls;
    // Timeline: first move 0 to 1.0, joined scale 0 to 0.5, inserted rotation 0.25 to 0.5,
    // interval 1.0 to 1.5, callback at 1.5, second move 1.5 to 2.5. Join and Insert stay inside
    // what the appended steps span, so the duration is 1.0 + 0.5 + 1.0 = 2.5.
    auto seq = Tweens::NewSequence();
    seq->Append(Tweens::LocalMoveX(go->transform(), 10, 1.0f)->SetEase(Ease::Linear));
    seq->Join(Tweens::Scale(b->transform(), 2.0f, 0.5f));
    seq->AppendInterval(0.5f);
    seq->AppendCallback([&] { calls.push_back({"mid", Time::frameCount}); });
    seq->Append(Tweens::LocalMoveX(go->transform(), 0, 1.0f));
    seq->Insert(0.25f, Tweens::Rotate(b->transform(), 90, 0.25f));
    seq->OnComplete([&] { calls.push_back({"end", Time::frameCount}); });
    EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);

    StepSeconds(0.5f + 0.05f);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 2.0f);   // joined: ran alongside the first move
    EXPECT_FLOAT_EQ(b->transform()->localRotation(), 90.0f); // inserted at 0.25 for 0.25
    EXPECT_TRUE(calls.empty());
    StepSeconds(0.85f);  // t = 1.4: inside the interval
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 10.0f);
    StepSeconds(0.15f);  // t = 1.55: the callback at 1.5 fired, the second move began there
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, "mid");
    EXPECT_LT(go->transform()->localPosition().x, 10.0f);
    StepSeconds(1.0f);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].first, "end");
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0.0f);
}

TEST_F(TweenTest, SequenceRestartLoopReplaysFromStartValues) {
    auto seq = Tweens::NewSequence();
    go->transform()->SetLocalScale(Vec3(1));
    seq->Append(Tweens::Scale(go->transform(), 1.2f, 0.8f)->SetEase(Ease::Linear));
    seq->Append(Tweens::Scale(go->transform(), 1.0f, 0.8f));
    seq->SetLoops(-1);
    // Each step is 36 frames, half of the 1.6 s cycle. One frame changes the first, linear scale
    // by 0.2 / 36 = 0.0056, more than the tolerance, so arriving a frame late would fail.
    StepSeconds(0.8f);
    EXPECT_NEAR(go->transform()->localScale().x, 1.2f, 1e-3f);
    StepSeconds(0.8f);
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-3f);
    StepSeconds(0.8f);
    EXPECT_NEAR(go->transform()->localScale().x, 1.2f, 1e-3f);
    EXPECT_EQ(seq->CompletedLoops(), 1);
}

TEST_F(TweenTest, ShakeEndsWhereItStartedAndStaysInStrength) {
    go->transform()->SetLocalPosition({100, 50, 0});
    auto sh = Tweens::ShakePosition(go->transform(), 0.5f, Vec3(8, 4, 0), 20, 90);
    float maxDx = 0, maxDy = 0;
    bool moved = false;
    // Stepping one frame at a time catches the peaks on the way; 30 frames outlast the shake's
    // 22.5.
    for (int i = 0; i < 30; ++i) {
        h.Step();
        Vec3 p = go->transform()->localPosition();
        maxDx = std::max(maxDx, std::fabs(p.x - 100));
        maxDy = std::max(maxDy, std::fabs(p.y - 50));
        moved = moved || p != Vec3(100, 50, 0);
    }
    // Without this a shake that does nothing would meet both bounds.
    EXPECT_TRUE(moved);
    EXPECT_LE(maxDx, 8.0f + 1e-3f);
    EXPECT_LE(maxDy, 4.0f + 1e-3f);
    EXPECT_EQ(go->transform()->localPosition(), Vec3(100, 50, 0));
    EXPECT_FALSE(sh->IsActive());
}

TEST_F(TweenTest, FadesOfVolumeImageTextAndGroupMeetTheirEnds) {
    auto* src = go->AddComponent<AudioSource>();
    src->SetVolume(1.0f);
    Tweens::Fade(src, 0.0f, 0.5f)->SetEase(Ease::Linear);
    GameObject* ui = GameObject::Create("UI");
    auto* img = ui->AddComponent<Image>();
    auto* group = ui->AddComponent<CanvasGroup>();
    Tweens::Fade(img, 0.25f, 0.5f);
    Tweens::Fade(group, 0.0f, 0.5f);
    Tweens::FillAmount(img, 0.0f, 0.5f);
    StepSeconds(0.25f);
    // 11 frames are 0.244 s, so the volume is 1 - 0.489 = 0.511. Only this fade is set to linear,
    // and only it is checked half-way.
    EXPECT_NEAR(src->volume(), 0.5f, 0.03f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(src->volume(), 0.0f);
    EXPECT_FLOAT_EQ(img->color.a, 0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.0f);
}
