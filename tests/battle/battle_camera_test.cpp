// The battle camera: registration, the three framing sizes, the stage clamp and its order, the
// darkening and brightening steps, the overlays by name and their mirroring, the zoom-out and
// focus timers, shakes and the geometry queries; the battle scene's camera and screenshots of a
// battle frame with the effects showing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "battle/BattleCamera.h"
#include "battle/ScreenEffectCollection.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Template.h"
#include "fighters/effects/CameraShake.h"
#include "framework/TimeScale.h"
#include "framework/ui/CanvasManager.h"
#include "game/audio/BGMusic.h"
#include "game/config/ScreenIds.h"
#include "game/stage/MapInfo.h"
#include "tests/battle/BattleTestSupport.h"
#include "tests/support/GameBoot.h"
#include "tests/support/OffscreenWindow.h"

using namespace obol;
using battletest::BattleFixture;
using engine::Vec3;

namespace {

// Runs the battle camera from its real template and from the battle scene, and checks its numbers
// frame by frame. The fixture puts a camera and two held fighters on a 1920x1080 output; a test
// then places the fighters or sets their state by hand, steps the harness and reads the camera's
// target, size, black-out alpha and the overlays that show. Because the camera eases toward its
// targets, many expectations are built from the value before a step plus one frame's share of the
// way. The last part boots the game in an offscreen window and saves pictures of the effects.
constexpr int kDax = 16, kCalla = 9;
// The length of one harness step in seconds. The expected easing and fading shares below are
// worked out from it.
constexpr float kFrame = 1.0f / 45.0f;

/// A battle of two fighters that stand where the test puts them, framed by the real camera
/// template on a 1920x1080 screen.
class CameraFixture : public BattleFixture {
  public:
    // The output size is set before the camera exists, and the camera exists before the battle is
    // set up. The closing step runs one frame with both fighters already held, so a test starts
    // from a camera that has had a frame.
    CameraFixture() {
        h.platform().renderDevice().SetOutputSize({1920, 1080});
        engine::GameObject* go = engine::Instantiate("Battle/BattleCamera");
        camera = go ? go->GetComponent<BattleCamera>() : nullptr;
        SetUp(kDax, kCalla);
        // The fighters stay where they are put: their state driver is held.
        Player()->_isPause = true;
        Npc()->_isPause = true;
        h.Step();
    }
    // The time scale outlives the fixture and some tests change its rate, so it is put back for
    // whatever runs next.
    ~CameraFixture() { Corvid::TimeScale::Restore(); }

    void Place(Vec3 p1, Vec3 p2) {
        Player()->transform()->SetPosition(p1);
        Npc()->transform()->SetPosition(p2);
    }
    // Sets the state directly instead of playing a skill. With the state driver held, the ultimate
    // lasts until the test ends it, and the darkening depends on that state.
    void SetUltimate(BaseCharacter* f, bool on) {
        f->currentState = on ? f->ultimateSkillState : f->idleState;
    }
    // The darkness of the stage is the alpha of the black sprite: 0 is the lit stage, and
    // darkening heads for 1.
    float Alpha() const { return camera->FlashFX->color.a; }
    float Size() const { return camera->MainCamera()->orthographicSize; }
    std::vector<std::string> Showing() const { return ScreenEffectCollection::I->ActiveNames(); }

    BattleCamera* camera = nullptr;
};

TEST(BattleCamera, RegistersOnWakeAndLookingItUpWithoutOneCreatesNothing) {
    testsupport::Harness h;
    // Without a camera, instance() and Current() answer null while I() throws. None of them may
    // leave an object behind, which the empty object list below proves.
    EXPECT_EQ(BattleCamera::instance(), nullptr);
    EXPECT_THROW(BattleCamera::I(), Corvid::MissingSingleton);
    EXPECT_EQ(IBattleCamera::Current(), nullptr);
    EXPECT_EQ(engine::GameObject::FindObjectOfType<BattleCamera>(true), nullptr);
    EXPECT_TRUE(engine::GameObject::AllObjects(true).empty());

    engine::GameObject* go = engine::Instantiate("Battle/BattleCamera");
    ASSERT_NE(go, nullptr);
    BattleCamera* cam = go->GetComponent<BattleCamera>();
    EXPECT_EQ(BattleCamera::instance(), cam);
    EXPECT_EQ(&BattleCamera::I(), cam);
    EXPECT_EQ(IBattleCamera::Current(), cam);
    h.Step();
    EXPECT_EQ(BattleCamera::battleCamInstance.get(), cam);
    ASSERT_TRUE(BattleHudHooks::ShowOnlyP2);  // the HUD's end of fight reaches the camera
    BattleHudHooks::ShowOnlyP2();
    EXPECT_TRUE(cam->mShowOnlyP2);

    engine::GameObject::Destroy(go);
    // The step lets the destruction go through. After it the registration and both HUD hooks must
    // be gone, since a hook left set would call into a destroyed camera.
    h.Step();
    EXPECT_EQ(BattleCamera::instance(), nullptr);
    EXPECT_EQ(IBattleCamera::Current(), nullptr);
    EXPECT_FALSE(BattleHudHooks::ShowOnlyP1 || BattleHudHooks::ShowOnlyP2);
    EXPECT_THROW(BattleCamera::I(), Corvid::MissingSingleton);
}

TEST(BattleCamera, TheBattleSceneHoldsTheMainCameraTheBlackOutAndTheOverlays) {
    testsupport::Harness h;
    ASSERT_TRUE(h.LoadScene(1));
    h.Step();
    BattleCamera* cam = BattleCamera::instance();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(IBattleCamera::Current(), cam);
    ASSERT_TRUE(cam->FlashFX);
    ASSERT_TRUE(cam->screen);
    EXPECT_EQ(engine::Camera::main(), cam->GetComponentInChildren<engine::Camera>(true));
    ASSERT_TRUE(ScreenEffectCollection::I);
    std::set<std::string> names;
    for (auto& fx : ScreenEffectCollection::I->effects) {
        ASSERT_TRUE(fx);
        // Overlays start inactive, so nothing covers the stage until a fighter's effect is asked
        // for.
        EXPECT_FALSE(fx->activeSelf()) << fx->name();
        names.insert(fx->name());
    }
    EXPECT_EQ(ScreenEffectCollection::I->effects.size(), 28u);
    // Overlays are picked by name, so a type and colour pair without an overlay of that exact name
    // would show nothing in a fight.
    for (auto [type, typeName] : blackScreenFxTypeNames)
        for (auto [colour, colourName] : chargeColorNames)
            EXPECT_TRUE(names.count("screen_" + std::string(typeName) + "_" + colourName))
                << typeName << colourName;
    EXPECT_EQ(h.log().Count("[Template]"), 0);
    EXPECT_EQ(h.log().Count("[Sprite]"), 0);
}

TEST(BattleCamera, SizeFollowsTheDistanceAndTheZoomOut) {
    CameraFixture f;
    ASSERT_NE(f.camera, nullptr);
    // The height limit is the width limit of 150 scaled by the screen's shape: 150 x 1080 / 1920 =
    // 84.375. The cases below lie just to either side of both limits, and exactly 150 still counts
    // as near.
    EXPECT_FLOAT_EQ(f.camera->mMinCamHeight, 84.375f);
    EXPECT_FLOAT_EQ(f.camera->mFocusCameraSize, 56.0f);
    struct Case {
        float dx, dy;
        bool zoom;
        float size;
    } cases[] = {{151, 0, false, 100},   {150, 0, false, 70}, {0, 84.5f, false, 100},
                 {0, 84.25f, false, 70}, {0, 0, true, 120},   {300, 0, true, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy << " zoom " << c.zoom);
        f.Place({-40, 11, 0}, {-40 + c.dx, 11 + c.dy, 0});
        // A duration of 0 ends a zoom-out left running by the case before, and 10 s easily
        // outlasts the single step.
        f.camera->ZoomOut(c.zoom ? 10.0f : 0.0f, f.Player(), false, false);
        // Read before the step, because the easing starts from whatever size the last case left. A
        // frame covers 3/45 of the gap: from 70 toward 100 that is 30 x 3/45 = 2, giving 72.
        float before = f.Size();
        f.h.Step();
        EXPECT_FLOAT_EQ(f.camera->mTargetOrthographicSize, c.size);
        // one frame eases the size a third of a frame's worth of seconds toward the target
        EXPECT_NEAR(f.Size(), before + (c.size - before) * 3 * kFrame, 1e-3);
    }
}

TEST(BattleCamera, StageClampGroundThenSkyThenLeftThenRight) {
    CameraFixture f;
    // A stage smaller than the view both ways: the later limit of each pair wins.
    MapInfo* tiny = engine::GameObject::Create("TinyStage")->AddComponent<MapInfo>();
    tiny->left = -50;
    tiny->right = 50;
    tiny->ground = 0;
    tiny->sky = 50;
    f.camera->Init(tiny);
    f.camera->transform()->SetPosition({0, 0, -30});
    f.Place({-5, 0, 0}, {5, 0, 0});
    f.h.Step();
    // Half the view's width at size 70 is 70 x 1920 / 1080 = 124.4, so the right limit gives 50 +
    // 20 - 124.4 = -54.4. The left limit pushes the other way, so a negative x shows that the
    // right one is applied last.
    const float w = 70.0f * 1920.0f / 1080.0f;
    EXPECT_NEAR(f.camera->mTargetPosition.x, 50 + 20 - w, 1e-3);
    // The sky limit gives 50 + 20 - 70 = 0. The lift of 25 is added after the clamp, so the target
    // is 25 and not 0.
    EXPECT_NEAR(f.camera->mTargetPosition.y, (50 + 20 - 70) + 25, 1e-3);
    // The target keeps the camera's own depth; only x and y follow the fighters.
    EXPECT_FLOAT_EQ(f.camera->mTargetPosition.z, -30);

    // On the real stage: the middle of the two, 25 above it; the camera gets there at once.
    f.camera->Init(f.manager->currentMap.get());
    f.camera->transform()->SetPosition({0, 60, -30});
    // The middle of the heights 40 and 60 is 50, and the lift of 25 makes the target 75. The
    // middle of -30 and 30 is 0.
    f.Place({-30, 40, 0}, {30, 60, 0});
    f.h.Step();
    EXPECT_NEAR(f.camera->mTargetPosition.x, 0, 1e-3);
    EXPECT_NEAR(f.camera->mTargetPosition.y, 75, 1e-3);
    f.h.Step(4);  // at most camSwitchSpeed x the smoothing time a frame
    EXPECT_NEAR(f.camera->transform()->position().x, 0, 0.05);
    EXPECT_NEAR(f.camera->transform()->position().y, 75, 0.05);

    // Following the enemy only: its x exactly, even beyond the stage's right limit + 20.
    float beyond = f.manager->currentMap->right + 60;
    f.Place({0, 11, 0}, {beyond, 11, 0});
    // Following one fighter skips both the averaging, which would give half of this x, and the
    // sideways clamp.
    f.camera->ShowOnlyP2();
    f.h.Step();
    EXPECT_FLOAT_EQ(f.camera->mTargetPosition.x, beyond);
    // Choosing one side clears the flag of the other, so the two do not compete for the target.
    // ResetShow then clears both.
    f.camera->ShowOnlyP1();
    EXPECT_FALSE(f.camera->mShowOnlyP2);
    f.h.Step();
    EXPECT_FLOAT_EQ(f.camera->mTargetPosition.x, 0);
    f.camera->ResetShow();
    EXPECT_FALSE(f.camera->mShowOnlyP1 || f.camera->mShowOnlyP2);
}

TEST(BattleCamera, DarkensAndBrightensByItsStepsWhileAFighterIsInItsUltimate) {
    CameraFixture f;
    ASSERT_FLOAT_EQ(f.Alpha(), 0);
    // The state has to be set before the first step, because the camera drops a darkening in a
    // frame that finds neither fighter in an ultimate.
    f.SetUltimate(f.Player(), true);
    f.camera->ActiveFx(f.Player());
    f.camera->StartBlackFX();
    EXPECT_TRUE(f.camera->FlashFX->gameObject()->activeSelf());
    // The share of the remaining way to black that one frame covers. It is limited to 1 so that a
    // high speed cannot carry the alpha past its target.
    const float dark = std::clamp(kFrame * f.camera->blackScreenFadingSpeed * 1.5f, 0.0f, 1.0f);
    float expected = 0;
    int frames = 0;
    // The bound of 200 frames ends the loop if the flag stays set, and the frame count check after
    // it then fails.
    while (f.camera->isDarkening && frames < 200) {
        f.h.Step();
        ++frames;
        expected += (1 - expected) * dark;
        ASSERT_NEAR(f.Alpha(), expected, 1e-5) << frames;
        // The flag drops in the same frame in which the alpha reaches 0.99, not one frame later.
        EXPECT_EQ(f.camera->isDarkening, expected < 0.99f) << frames;
    }
    // After n frames the part still missing is (1 - dark)^n. The darkening ends once that is 0.01
    // or less, so n is log(0.01) / log(1 - dark), rounded up.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(std::log(0.01) / std::log(1.0 - dark))));
    EXPECT_FALSE(f.camera->isBrightening);
    EXPECT_EQ(f.Showing(), std::vector<std::string>{BattleCamera::FxName(f.Player())});

    // The ultimate is over: brightening, every overlay hidden, the sprite left on at near zero.
    f.SetUltimate(f.Player(), false);
    const float bright = std::clamp(kFrame * f.camera->blackScreenFadingSpeed * 2.5f, 0.0f, 1.0f);
    frames = 0;
    // The body runs once before the flag is read, because brightening is still off here: the first
    // step notices that the ultimate is over, turns to brightening and already fades by one share.
    do {
        f.h.Step();
        ++frames;
        expected -= expected * bright;
        ASSERT_NEAR(f.Alpha(), expected, 1e-5) << frames;
        EXPECT_TRUE(f.Showing().empty());
    } while (f.camera->isBrightening && frames < 200);
    EXPECT_LE(f.Alpha(), 0.01f);
    // Each frame takes a share of what is left, so the alpha nears zero without reaching it. The
    // end is therefore a threshold of 0.01, below which the sprite is no longer drawn.
    EXPECT_GT(f.Alpha(), 0.0f);
    EXPECT_TRUE(f.camera->FlashFX->gameObject()->activeSelf());
    EXPECT_FALSE(f.camera->FlashFX->enabled());  // nothing to see: not drawn
    // The fade runs from about 0.99 down to 0.01, so the frames needed are the smallest n with (1
    // - bright)^n at or below 0.01 / 0.99.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(std::log(0.01 / 0.99) / std::log(1.0 - bright))));

    // The enemy's ultimate darkens just as well.
    f.SetUltimate(f.Npc(), true);
    // A new darkening has to turn drawing on again, since the brightening before it ended with the
    // sprite disabled.
    f.camera->StartBlackFX();
    f.h.Step();
    EXPECT_GT(f.Alpha(), 0.1f);
    EXPECT_TRUE(f.camera->FlashFX->enabled());
}

TEST(BattleCamera, DarkeningOutsideAnUltimateIsCancelledInTheSameFrame) {
    CameraFixture f;
    f.camera->ActiveFx(f.Player());
    f.camera->StartBlackFX();
    // ActiveFx shows the overlay at once, without a frame. The step below then has to undo the
    // overlay as well as the darkening.
    EXPECT_FALSE(f.Showing().empty());
    f.h.Step();
    EXPECT_FALSE(f.camera->isDarkening);
    EXPECT_FLOAT_EQ(f.Alpha(), 0);
    EXPECT_TRUE(f.Showing().empty());

    // EndBlackFX and DisableBlackFx both turn to brightening.
    f.SetUltimate(f.Player(), true);
    f.camera->StartBlackFX();
    // Five frames of darkening, held up by the ultimate state, give EndBlackFX a running fade to
    // turn around.
    f.h.Step(5);
    f.camera->EndBlackFX(3.0f);
    EXPECT_TRUE(f.camera->isBrightening);
    f.camera->StartBlackFX();
    f.camera->ActiveFx(f.Player());
    // The overlay is shown again just before this call, so the empty list below proves that
    // DisableBlackFx hides it too.
    f.camera->DisableBlackFx();
    EXPECT_FALSE(f.camera->isDarkening);
    EXPECT_TRUE(f.camera->isBrightening);
    EXPECT_TRUE(f.Showing().empty());
}

TEST(BattleCamera, OverlaysAreShownByTheFightersTypeAndColourAndMirrorInPairs) {
    CameraFixture f;
    BaseCharacter* p = f.Player();
    for (auto [type, typeName] : blackScreenFxTypeNames) {
        for (auto [colour, colourName] : chargeColorNames) {
            p->ultFxType = type;
            p->colorOfCharge = colour;
            std::string name = std::string("screen_") + typeName + "_" + colourName;
            EXPECT_EQ(BattleCamera::FxName(p), name);
            f.camera->ActiveFx(p);
            // Comparing with a list of exactly one name also shows that each overlay replaces the
            // one before it.
            EXPECT_EQ(f.Showing(), std::vector<std::string>{name});
        }
    }
    p->ultFxType = blackScreenFxType::vertical;
    p->colorOfCharge = chargeColor::blue;
    f.camera->ActiveFx(p);
    EXPECT_EQ(f.Showing(), std::vector<std::string>{"screen_vertical_blue"});
    // The focus and tilt calls bring their own type and take only the colour from the fighter,
    // whose own type is vertical here.
    f.camera->ActiveFocusFx(p);
    EXPECT_EQ(f.Showing(), std::vector<std::string>{"screen_focus_blue"});
    f.camera->ActiveTiltFx(p);
    EXPECT_EQ(f.Showing(), std::vector<std::string>{"screen_tilt_blue"});
    f.camera->DeactiveFx();
    EXPECT_TRUE(f.Showing().empty());

    // Values outside the tables leave their part out.
    p->colorOfCharge = static_cast<chargeColor>(9);
    EXPECT_EQ(BattleCamera::FxName(p), "screen_vertical_");
    p->ultFxType = static_cast<blackScreenFxType>(7);
    p->colorOfCharge = chargeColor::red;
    EXPECT_EQ(BattleCamera::FxName(p), "screen_red");
    // No overlay bears that name, so the call shows nothing instead of failing.
    f.camera->ActiveFx(p);
    EXPECT_TRUE(f.Showing().empty());

    std::vector<float> before;
    // The scales are noted first because a flip changes the sign of whatever x scale an overlay
    // has. Two flips, one through the camera and one through the collection, must bring back the
    // start.
    for (auto& fx : ScreenEffectCollection::I->effects) before.push_back(fx->transform()->localScale().x);
    f.camera->FlipFx();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_FLOAT_EQ(ScreenEffectCollection::I->effects[i]->transform()->localScale().x, -before[i]);
    ScreenEffectCollection::I->FlipFx();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_FLOAT_EQ(ScreenEffectCollection::I->effects[i]->transform()->localScale().x, before[i]);
}

TEST(BattleCamera, ZoomOutLastsItsDurationInRealTimeAndNoneAtOrBelowZero) {
    struct Case {
        double frame;
        float rate;
        int frames;  // frames until the zoom-out is over: ceil(0.51 s / frame)
    } cases[] = {{1.0 / 45, 1.0f, 23}, {1.0 / 45, 0.25f, 23}, {1.0 / 30, 1.0f, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " rate " << c.rate);
        CameraFixture f;
        // The slowed case must take the same 23 frames as the one at full speed, since 0.51 x 45 =
        // 22.95. Counted in game time at a quarter speed it would take 92.
        Corvid::TimeScale::SetRate(c.rate);
        f.camera->ZoomOut(0.51f, f.Player(), false, false);
        int frames = 0;
        while (f.camera->isZoomingOut && frames < 100) {
            engine::Engine::Frame(c.frame);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
    }

    CameraFixture f;
    // Only 20 apart, so the framing alone asks for 70 and a target of 120 can come only from the
    // zoom-out.
    f.Place({-10, 11, 0}, {10, 11, 0});
    for (float d : {0.0f, -1.0f}) {
        f.camera->ZoomOut(5, f.Player(), false, false);
        f.h.Step();
        EXPECT_FLOAT_EQ(f.camera->mTargetOrthographicSize, 120);
        // none at all, and the running one ends with it
        f.camera->ZoomOut(d, f.Player(), false, false);
        EXPECT_FALSE(f.camera->isZoomingOut) << d;
        f.h.Step();
        EXPECT_FALSE(f.camera->isZoomingOut) << d;
        EXPECT_FLOAT_EQ(f.camera->mTargetOrthographicSize, 70) << d;
    }

    // With its flags: the fighter's overlay and the darkening.
    f.SetUltimate(f.Player(), true);
    f.camera->ZoomOut(1, f.Player(), true, true);
    EXPECT_TRUE(f.camera->isDarkening);
    EXPECT_EQ(f.Showing(), std::vector<std::string>{BattleCamera::FxName(f.Player())});
    // A zoom-out without the overlay flag hides the overlay that the one before it showed.
    f.camera->ZoomOut(1, f.Player(), false, false);
    EXPECT_TRUE(f.Showing().empty());
}

TEST(BattleCamera, FocusStartsAfterItsGameTimeDelayAndRestoresTheTimeScaleUnlessHeld) {
    CameraFixture f;
    f.Place({-40, 11, 0}, {40, 11, 0});
    f.SetUltimate(f.Player(), true);   // a final skill: its overlay stays while the ultimate lasts
    Corvid::TimeScale::SetRate(0.5f);  // callers slow the game themselves
    // At half speed a frame counts for 1/90 s of game time, so the delay of 0.1 s takes 9 frames
    // instead of 4.5.
    f.camera->StartSlowMotionFX(0.7f, f.Player(), true, 0.1f);
    int wait = 0;
    while (!f.camera->mOnSlowMotionFX && wait < 100) {
        f.h.Step();
        ++wait;
    }
    // 0.1 s of game time at half speed: 9 frames, and the routine resumes in the frame after
    EXPECT_GE(wait, 9);
    EXPECT_LE(wait, 10);
    EXPECT_EQ(f.camera->curFocusedChar.get(), f.Player());
    EXPECT_EQ(f.Showing(), std::vector<std::string>{BattleCamera::FxName(f.Player())});
    // Soon after the start the size lies between 56 and 84, which is 1.5 times the focus size. By
    // the end of the focus it has eased down to about 56.
    EXPECT_LT(f.Size(), 1.5f * 56 + 1e-3);
    EXPECT_GT(f.Size(), 56);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.5f);
    int on = 0;
    while (f.camera->mOnSlowMotionFX && on < 100) {
        f.h.Step();
        ++on;
    }
    // 0.7 s of real time: the timer falls below 0 in its 32nd frame, the first being the one it
    // started in
    EXPECT_EQ(on, 31);
    EXPECT_NEAR(f.Size(), 56, 1.0);
    // The end of the focus sets the scale to 1, although the slowing to 0.5 was done by the test
    // and not by the focus.
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);

    // The computer's side is focused for any other fighter; a hold keeps the game stopped.
    engine::GameObject* pause = engine::GameObject::Create("PausePopup");
    Corvid::TimeScale::SetRate(0.5f);
    f.camera->StartSlowMotionFX(0.2f, f.Npc(), false, 0);
    // Without a delay the focus starts inside the call, so no step is needed before this check.
    EXPECT_TRUE(f.camera->mOnSlowMotionFX);
    EXPECT_EQ(f.camera->curFocusedChar.get(), f.Npc());
    Corvid::TimeScale::Hold(pause);
    // 12 frames are 0.27 s, more than the 0.2 s asked for. The focus timer runs in real time, so
    // it ends even while the hold keeps the game at scale 0.
    f.h.Step(12);
    EXPECT_FALSE(f.camera->mOnSlowMotionFX);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.0f);
    Corvid::TimeScale::Release(pause);
    // The release gives 1 and not the earlier 0.5: the focus did restore the rate, and the hold
    // only covered it.
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
}

TEST(BattleCamera, ShakesGoToTheShakeObject) {
    CameraFixture f;
    CameraShake* shake = f.camera->GetComponentInChildren<CameraShake>(true);
    ASSERT_NE(shake, nullptr);
    // Called through the interface here and on the camera itself below. Both write the shake
    // object's values at once, before a frame runs.
    IBattleCamera::Current()->Shake(2.7f, 0.3f);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 2.7f);
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.3f);
    f.h.Step();
    EXPECT_NE(shake->transform()->localPosition(), shake->restPosition());
    f.camera->Shake(2.5f, 2.5f);  // a later shake replaces the running one
    EXPECT_FLOAT_EQ(shake->shakeDuration, 2.5f);
    // 115 frames are 2.56 s, just past the 2.5 s of the second shake, after which the object must
    // be back exactly at its rest position.
    f.h.Step(2 * 45 + 25);
    EXPECT_EQ(shake->transform()->localPosition(), shake->restPosition());
}

TEST(BattleCamera, GeometryOfTheTwoFightersAndTheViewEdges) {
    CameraFixture f;
    // No frame runs between placing the fighters and asking, so these queries work from the
    // current positions.
    f.Place({30, 50, 0}, {-12, 20, 0});
    EXPECT_TRUE(f.camera->P1IsOnTheRightSideOfP2());
    EXPECT_TRUE(f.camera->P1HigherThanP2());
    EXPECT_FLOAT_EQ(f.camera->CurrentWidthDiffTweenTwoChar(), 42);
    EXPECT_FLOAT_EQ(f.camera->CurrentHeightDifTweenTwoChar(), 30);
    f.Place({-30, 11, 0}, {12, 11, 0});
    EXPECT_FALSE(f.camera->P1IsOnTheRightSideOfP2());
    // Both stand at height 11, and equal heights do not count as higher.
    EXPECT_FALSE(f.camera->P1HigherThanP2());
    EXPECT_EQ(f.camera->CurrentMapInfo(), f.manager->currentMap.get());

    // A 2:1 screen makes the half width twice the size. Size 100 gives 200, but size 50 gives 140
    // and not 100, because the edges are worked out for a size of at least 70.
    f.h.platform().renderDevice().SetOutputSize({2000, 1000});
    for (auto [size, left] :
         {std::pair{70.0f, -140.0f}, std::pair{50.0f, -140.0f}, std::pair{100.0f, -200.0f}}) {
        f.camera->MainCamera()->orthographicSize = size;
        EXPECT_FLOAT_EQ(f.camera->GetLeft(), left) << size;
        EXPECT_FLOAT_EQ(f.camera->GetRight(), -left) << size;
    }
}

// ---------------------------------------------------------------- a look at the effects

void ShootBattle(int w, int h) {
    testsupport::Harness harness;
    auto window = testsupport::OpenOffscreenWindow(w, h);
    ASSERT_TRUE(window->ok()) << "offscreen SDL window unavailable";
    ASSERT_TRUE(testsupport::BootToTheMenus(harness));
    BattleManager* battle = testsupport::EnterBattle(harness, GameMode::VERSUS, kDax, kCalla);
    ASSERT_NE(battle, nullptr);
    battle->StartActionPhase();
    ASSERT_TRUE(harness.StepUntil(
        [] { return BattleCamera::instance() && BattleCamera::instance()->mIsInitDone; }, 60));
    harness.Step(2);
    BattleManager* m = BattleManager::instance();
    BaseCharacter* p1 = m->PlayerInfo->CurrentCharacter();
    BaseCharacter* p2 = m->NPCInfo->CurrentCharacter();
    ASSERT_TRUE(p1 && p2);
    // The battle's HUD is up, so the menu scene's music player has switched to the battle clip.
    ASSERT_NE(BGMusic::I(), nullptr);
    EXPECT_TRUE(BGMusic::I()->isPlayingBattleMusic);
    EXPECT_EQ(BGMusic::I()->audioSource->clip, BGMusic::I()->battleMusic);
    p1->StartFight();  // both idle, without waiting for the fight-start banner
    p2->StartFight();
    BattleCamera* cam = BattleCamera::instance();
    const std::string dir = std::string(OBOL_BINARY_DIR) + "/screens";
    std::filesystem::create_directories(dir);
    const std::string suffix = "_" + std::to_string(w) + "x" + std::to_string(h) + ".png";

    EXPECT_TRUE(window->SaveScreenshot(dir + "/battle_camera_plain" + suffix));
    // Each kind of overlay in turn behind an ultimate, over the darkened stage.
    const std::pair<blackScreenFxType, chargeColor> looks[] = {
        {blackScreenFxType::focus, chargeColor::yellow},
        {blackScreenFxType::horizontal, chargeColor::blue},
        {blackScreenFxType::tilt, chargeColor::red},
        {blackScreenFxType::vertical, chargeColor::purple}};
    for (auto [type, colour] : looks) {
        p1->ultFxType = type;
        p1->colorOfCharge = colour;
        // The held driver keeps the ultimate state set on the next line. Without that state the
        // darkening would be cancelled in its first frame and the alpha check below would fail.
        p1->_isPause = true;
        p1->currentState = p1->ultimateSkillState;
        cam->StartBlackFX();
        cam->ActiveFx(p1);
        // 16 frames, about 0.36 s, are enough for the alpha to pass 0.9 before the picture is
        // taken.
        harness.Step(16);
        EXPECT_GT(cam->FlashFX->color.a, 0.9f);
        EXPECT_EQ(ScreenEffectCollection::I->ActiveNames(),
                  std::vector<std::string>{BattleCamera::FxName(p1)});
        EXPECT_TRUE(window->SaveScreenshot(dir + "/battle_camera_" + BattleCamera::FxName(p1) + suffix));
    }
    // An overlay over the lit stage during a zoom-out.
    p1->ultFxType = blackScreenFxType::horizontal;
    p1->colorOfCharge = chargeColor::orange;
    cam->DisableBlackFx();
    // Gives the black-out time to fade, so that the next overlay is seen over a lit stage.
    harness.Step(8);
    // The overlay flag is on and the darkening flag off. The 2 s last 90 frames, so the picture 16
    // frames later falls well inside the zoom-out.
    cam->ZoomOut(2, p1, true, false);
    harness.Step(16);
    EXPECT_TRUE(window->SaveScreenshot(dir + "/battle_camera_zoomout" + suffix));
    p1->currentState = p1->idleState;
    p1->_isPause = false;
    // The game's process-wide state and the engine are reset so that the next test in this process
    // does not start from this battle.
    testsupport::ResetGameProcessState();
    engine::Engine::Reset();
}

TEST(BattleCameraScreenshots, At1280x720) {
    ShootBattle(1280, 720);
}
TEST(BattleCameraScreenshots, At2400x1080) {
    ShootBattle(2400, 1080);
}

}  // namespace
