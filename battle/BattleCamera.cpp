/*
 * Works out where the battle camera stands, how much it shows and how dark the screen is from the
 * two current fighters. Nothing moves until Init has run; after that LateUpdate does the work,
 * while the public calls mainly set flags and timers for it to use. In a frame the ultimate check
 * comes first, then the fade, then either the close-up or the two-fighter framing, then the
 * zoom-out countdown and the fitting of the screen object. The fighters are looked up through
 * BattleManager on every use and not stored, so a replaced enemy is followed without rebinding.
 */
#include "battle/BattleCamera.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "battle/BattleManager.h"
#include "battle/IBattleHud.h"
#include "battle/ScreenEffectCollection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/BaseCharacter.h"
#include "fighters/PlayerControl.h"
#include "fighters/effects/CameraShake.h"
#include "fighters/move/FighterMoveController2D.h"
#include "framework/TimeScale.h"
#include "framework/anim/CVSkeletonAnimator.h"
#include "game/stage/MapInfo.h"

namespace obol {

OBOL_REGISTER_COMPONENT(BattleCamera)
void BattleCamera::DescribeFields(engine::ComponentType<BattleCamera>& t) {
    t.Ref("FlashFX", &BattleCamera::FlashFX)
        .Ref("screen", &BattleCamera::screen)
        .Field("MinCameraOrthographicSize", &BattleCamera::MinCameraOrthographicSize)
        .Field("NormalCameraOrthographicSize", &BattleCamera::NormalCameraOrthographicSize)
        .Field("MaxCameraOrthographicSize", &BattleCamera::MaxCameraOrthographicSize)
        .Field("smoothTimeAtFarthestDistance", &BattleCamera::smoothTimeAtFarthestDistance)
        .Field("mMinCamWidth", &BattleCamera::mMinCamWidth)
        .Field("camSwitchSpeed", &BattleCamera::camSwitchSpeed)
        .Field("blackScreenFadingSpeed", &BattleCamera::blackScreenFadingSpeed);
}

namespace {
// The framing's margins, world units.
constexpr float kEdgeInset = 5;       // the followed fighter this far inside the view's edge
constexpr float kVerticalSlack = 35;  // the enemy may leave the view this far before a catch-up
constexpr float kVerticalInset = 20;
constexpr float kGroundMargin = 60;  // the view may show this much below the ground
constexpr float kStageMargin = 20;   // ... and this much beyond the sky and the side limits
constexpr float kLookUp = 25;        // the view's centre sits this far above the framed middle
constexpr float kCameraZ = -30;
constexpr float kFocusInset = 12.5f;  // the close-up's offset from the fighter's side and height
constexpr float kFocusMaxStep = 100;  // the close-up moves at most this far per frame
// Both rates multiply blackScreenFadingSpeed. With its default of 8 and a frame of 1/60 s,
// darkening closes 8 x 1.5 / 60 = 0.2 of the remaining gap per frame, and brightening 8 x 2.5 / 60
// = 0.33 of it.
constexpr float kDarkenRate = 1.5f;
constexpr float kBrightenRate = 2.5f;
// Equal to the alpha at which brightening stops, so the frame that ends the fade also switches the
// renderer off.
constexpr float kInvisibleAlpha = 0.01f;

// A missing fighter counts as not being in its ultimate, so an empty side cannot hold the
// darkness.
bool InUltimate(const BaseCharacter* f) {
    return f && f->stateID() == StateID::UltimateSkillStateID;
}
}  // namespace

BattleCamera& BattleCamera::I() {
    if (BattleCamera* c = instance()) return *c;
    Corvid::detail::ThrowMissing(typeid(BattleCamera).name());
}

void BattleCamera::OnBeforeAwake() {
    SingletonComponent<BattleCamera>::OnBeforeAwake();
    // A second camera stops here, before it could take over the registration and the HUD hooks of
    // the first one.
    if (instance() != this) return;
    IBattleCamera::Register(this);
    // Its own overlays, found once: the brightening hides them every frame outside ultimates.
    mOverlays = GetComponentInChildren<ScreenEffectCollection>(true);
    // The HUD's end-of-fight sequence frames the winner through these.
    engine::Ref<BattleCamera> self(this);
    // The hook holds a reference that is resolved when it fires, so a call arriving after the
    // camera is gone does nothing.
    BattleHudHooks::ShowOnlyP1 = [self] {
        if (BattleCamera* c = self.get()) c->ShowOnlyP1();
    };
    BattleHudHooks::ShowOnlyP2 = [self] {
        if (BattleCamera* c = self.get()) c->ShowOnlyP2();
    };
}

void BattleCamera::OnDestroy() {
    // A camera that is not the registered one leaves without touching the hooks, which belong to
    // the one still in use.
    if (IBattleCamera::Current() != this) return;
    IBattleCamera::Unregister(this);
    BattleHudHooks::ShowOnlyP1 = nullptr;
    BattleHudHooks::ShowOnlyP2 = nullptr;
}

void BattleCamera::Start() {
    if (!battleCamInstance) battleCamInstance = this;
    // Makes the first processed frame hide the overlays and fade out a black sprite that the scene
    // left visible.
    isBrightening = true;
}

// ---------------------------------------------------------------- set-up

void BattleCamera::Init(MapInfo* map) {
    mCameraShake = GetComponentInChildren<CameraShake>(true);
    mMapInfo = map;
    mMainCamera = GetComponentInChildren<engine::Camera>(true);
    if (!mMainCamera) mMainCamera = engine::Camera::main();

    // The vertical threshold that matches mMinCamWidth: 150 on a 16:9 screen gives 150 / 1.778 =
    // 84.4. It is computed once here, so a later change of the screen's shape does not move it.
    mMinCamHeight = mMinCamWidth / Aspect();

    mTargetPosition = transform()->position();
    SetCameraSize(MinCameraOrthographicSize);

    mShowOnlyP1 = mShowOnlyP2 = false;
    // With the default minimum of 70 the close-up settles at 56, tighter than any normal framing.
    mFocusCameraSize = MinCameraOrthographicSize * 4.0f / 5.0f;
    mIsInitDone = true;
    FitScreen();
}

// ---------------------------------------------------------------- the fighters

BaseCharacter* BattleCamera::mP1() {
    BattleManager* m = BattleManager::instance();
    return m && m->PlayerInfo ? m->PlayerInfo->CurrentCharacter() : nullptr;
}

// CreateNPC refills the side in survival, so this returns the new enemy while the beaten one may
// still be in the scene.
BaseCharacter* BattleCamera::mP2() {
    BattleManager* m = BattleManager::instance();
    return m && m->NPCInfo ? m->NPCInfo->CurrentCharacter() : nullptr;
}

// Equal heights and a missing fighter both give false, so false does not prove that the enemy is
// higher. The side test below follows the same rule.
bool BattleCamera::P1HigherThanP2() const {
    BaseCharacter *p1 = mP1(), *p2 = mP2();
    return p1 && p2 && p2->transform()->position().y < p1->transform()->position().y;
}

bool BattleCamera::P1IsOnTheRightSideOfP2() const {
    BaseCharacter *p1 = mP1(), *p2 = mP2();
    return p1 && p2 && p2->transform()->position().x < p1->transform()->position().x;
}

// Returns 0 without two fighters, which a caller cannot tell from two fighters at the same x.
float BattleCamera::CurrentWidthDiffTweenTwoChar() const {
    BaseCharacter *p1 = mP1(), *p2 = mP2();
    return p1 && p2 ? std::abs(p1->transform()->position().x - p2->transform()->position().x) : 0.0f;
}

float BattleCamera::CurrentHeightDifTweenTwoChar() const {
    BaseCharacter *p1 = mP1(), *p2 = mP2();
    return p1 && p2 ? std::abs(p1->transform()->position().y - p2->transform()->position().y) : 0.0f;
}

float BattleCamera::Aspect() const {
    engine::Vec2i s = engine::Graphics::screenSize();
    // A screen without a size counts as square, which keeps Init's division by the aspect valid.
    return s.x > 0 && s.y > 0 ? static_cast<float>(s.x) / static_cast<float>(s.y) : 1.0f;
}

float BattleCamera::GetLeft() const {
    return -GetRight();
}

float BattleCamera::GetRight() const {
    // The minimum size is a floor, so the close-up does not pull the reported edges in: at size 56
    // on 16:9 the result is still 70 x 1.778 = 124.4.
    return std::max(CameraSize(), MinCameraOrthographicSize) * Aspect();
}

float BattleCamera::CameraSize() const {
    engine::Camera* cam = mMainCamera.get();
    return cam ? cam->orthographicSize : MinCameraOrthographicSize;
}

void BattleCamera::SetCameraSize(float size) {
    if (engine::Camera* cam = mMainCamera.get()) cam->orthographicSize = size;
}

// ---------------------------------------------------------------- framing control

void BattleCamera::ShowOnlyP1() {
    // The two flags exclude each other and stay set until ResetShow, Init or the opposite call
    // changes them.
    mShowOnlyP1 = true;
    mShowOnlyP2 = false;
}

void BattleCamera::ShowOnlyP2() {
    mShowOnlyP2 = true;
    mShowOnlyP1 = false;
}

void BattleCamera::ResetShow() {
    mShowOnlyP1 = mShowOnlyP2 = false;
}

// A new call replaces the remaining time instead of adding to it, and without useEffect it also
// hides an overlay that is already showing.
void BattleCamera::ZoomOut(float duration, BaseCharacter* fighter, bool useEffect, bool useBlackFx) {
    if (useEffect)
        ActiveFx(fighter);
    else
        DeactiveFx();
    // A zoom-out of no length would otherwise never be counted down and stay on for good.
    zoomOutDuration = std::max(0.0f, duration);
    isZoomingOut = duration > 0;
    if (useBlackFx && FlashFX) StartBlackFX();
}

void BattleCamera::StartSlowMotionFX(float duration, BaseCharacter* fighter, bool isFinalSkill, float delay) {
    // Without a delay the camera cuts within this call, not a frame later through a routine.
    if (delay > 0)
        StartRoutine(CRSlowMotionFX(duration, engine::Ref<BaseCharacter>(fighter), isFinalSkill, delay));
    else
        BeginSlowMotionFX(duration, fighter, isFinalSkill);
}

engine::Routine BattleCamera::CRSlowMotionFX(float duration, engine::Ref<BaseCharacter> fighter,
                                             bool isFinalSkill, float delay) {
    co_await engine::WaitForSeconds(delay);
    BeginSlowMotionFX(duration, fighter.get(), isFinalSkill);
}

// The sign of the x scale tells the facing, read from the animator's transform when there is one.
// With a capsule 20 wide and an inset of 12.5, a fighter facing right gives +7.5 and one facing
// left -7.5. Without a capsule the width is 0, so an inset turns the offset to the other side.
float BattleCamera::FocusSideOffset(const BaseCharacter* fighter, float inset) {
    float width = 0;
    if (fighter->physicHandler)
        if (engine::CapsuleCollider2D* body = fighter->physicHandler->PhysicCollider())
            width = body->size().x;
    const engine::Transform* facing =
        fighter->animator ? fighter->animator->transform() : fighter->transform();
    float side = facing->lossyScale().x > 0 ? 1.0f : -1.0f;
    return side * (width - inset);
}

void BattleCamera::BeginSlowMotionFX(float duration, BaseCharacter* fighter, bool isFinalSkill) {
    mSlowMotionFXTimer = duration;
    mOnSlowMotionFX = true;
    // Starts the close-up wide, at 1.5 x 56 = 84 by default, so that FocusStep has a zoom-in to
    // play.
    SetCameraSize(1.5f * mFocusCameraSize);
    // The argument only selects the side: a PlayerControl means the player's current fighter,
    // anything else, null included, the enemy's. FocusStep then follows that fighter by reference.
    BaseCharacter* focused = dynamic_cast<PlayerControl*>(fighter) ? mP1() : mP2();
    curFocusedChar = focused;
    if (focused)
        transform()->SetPosition(focused->transform()->position() +
                                 engine::Vec3{FocusSideOffset(focused, 0), mFocusCameraSize / 7.0f, 0});
    if (isFinalSkill) ActiveFx(fighter);
}

// ---------------------------------------------------------------- black screen and overlays

ScreenEffectCollection* BattleCamera::Overlays() const {
    if (ScreenEffectCollection* own = mOverlays.get()) return own;
    return ScreenEffectCollection::I.get();
}

void BattleCamera::StartBlackFX() {
    if (!FlashFX) return;
    FlashFX->gameObject()->SetActive(true);
    // This holds only if a fighter is in its ultimate by the next LateUpdate, because
    // UltimateCheck clears the flag before the fade reads it.
    isDarkening = true;
}

void BattleCamera::EndBlackFX(float transitionTime) {
    (void)transitionTime;
    isBrightening = true;
}

void BattleCamera::DisableBlackFx() {
    // Darkening has to be cleared too, since FadeBlackScreen drops a brightening request while it
    // is on. EndBlackFX leaves it alone, so its request counts only once the darkening is over.
    isDarkening = false;
    isBrightening = true;
    DeactiveFx();
}

// Dereferences the fighter without a check; ActiveFx tests for null before calling it.
std::string BattleCamera::FxName(const BaseCharacter* fighter) {
    return "screen_" + ScreenEffectCollection::TypePart(fighter->ultFxType) +
           ScreenEffectCollection::ColourPart(fighter->colorOfCharge);
}

void BattleCamera::ActiveFx(BaseCharacter* fighter) {
    ScreenEffectCollection* fx = Overlays();
    if (fx && fighter) fx->ActiveAnFx(FxName(fighter));
}

// Focus and tilt overlays are chosen by charge colour alone; the fighter's ultFxType plays a part
// only in FxName.
void BattleCamera::ActiveFocusFx(BaseCharacter* fighter) {
    ScreenEffectCollection* fx = Overlays();
    if (fx && fighter)
        fx->ActiveAnFx("screen_focus_" + ScreenEffectCollection::ColourPart(fighter->colorOfCharge));
}

void BattleCamera::ActiveTiltFx(BaseCharacter* fighter) {
    ScreenEffectCollection* fx = Overlays();
    if (fx && fighter)
        fx->ActiveAnFx("screen_tilt_" + ScreenEffectCollection::ColourPart(fighter->colorOfCharge));
}

void BattleCamera::DeactiveFx() {
    if (ScreenEffectCollection* fx = Overlays()) fx->DeactiveAllFx();
}

void BattleCamera::FlipFx() {
    if (ScreenEffectCollection* fx = Overlays()) fx->FlipFx();
}

void BattleCamera::Shake(float strength, float duration) {
    // Looked up on demand, so a shake also works before Init has bound the component.
    if (!mCameraShake) mCameraShake = GetComponentInChildren<CameraShake>(true);
    if (CameraShake* shake = mCameraShake.get()) shake->Shake(strength, duration);
}

// ---------------------------------------------------------------- each frame

void BattleCamera::LateUpdate() {
    if (!mIsInitDone) return;
    float dt = engine::Time::deltaTime;
    float realDt = engine::Time::unscaledDeltaTime;

    // Must come before the fade, which acts in the same frame on the flags set here.
    UltimateCheck();
    FadeBlackScreen(dt);
    if (mOnSlowMotionFX)
        FocusStep(realDt);
    else
        FrameFighters(dt);

    // Counted after the framing, so the frame that uses up the time is still framed at the maximum
    // size and the next one returns to the distance rule.
    if (zoomOutDuration > 0) {
        zoomOutDuration -= realDt;
        if (zoomOutDuration <= 0) isZoomingOut = false;
    }
    // Comes last because both framing paths change the camera size, and a scale taken earlier
    // would lag a frame behind the view.
    FitScreen();
}

void BattleCamera::UltimateCheck() {
    // Darkness and overlays last only while some fighter is in its ultimate skill.
    if (!InUltimate(mP1()) && !InUltimate(mP2())) {
        // Repeated every frame outside ultimates, so an overlay switched on then is hidden again
        // by the next LateUpdate.
        isDarkening = false;
        isBrightening = true;
    }
}

void BattleCamera::FadeBlackScreen(float dt) {
    engine::SpriteRenderer* flash = FlashFX.get();
    if (isDarkening) {
        // Darkening wins when both flags are set.
        isBrightening = false;
        if (!flash) {
            isDarkening = false;
        } else {
            engine::Color c = flash->color;
            // Moves by a share of what is left, so the change slows down near the end; the clamp
            // keeps a long frame from overshooting 1. The 0.99 test below ends the approach.
            c.a += (1 - c.a) * engine::Mathf::Clamp01(dt * blackScreenFadingSpeed * kDarkenRate);
            flash->color = c;
            if (c.a >= 0.99f) isDarkening = false;
        }
    }
    if (isBrightening) {
        // Runs before the sprite is tested, so the overlays are hidden even in a scene without a
        // black sprite.
        DeactiveFx();
        if (!flash) {
            isBrightening = false;
        } else {
            // The sprite stays active at near-zero alpha.
            engine::Color c = flash->color;
            c.a -= c.a * engine::Mathf::Clamp01(dt * blackScreenFadingSpeed * kBrightenRate);
            flash->color = c;
            if (c.a <= 0.01f) isBrightening = false;
        }
    }
    // The sprite stays active at near-zero alpha, but a screen-sized quad nobody can see is not
    // worth its fill: its renderer only draws while the darkness shows.
    if (flash) flash->SetEnabled(flash->color.a > kInvisibleAlpha);
}

void BattleCamera::FocusStep(float realDt) {
    BaseCharacter* focused = curFocusedChar.get();
    if (focused) {
        engine::Vec3 target =
            focused->transform()->position() +
            engine::Vec3{FocusSideOffset(focused, kFocusInset), mFocusCameraSize / 7.0f + kFocusInset, 0};
        float size = CameraSize();
        // At 1/60 s this covers a tenth of the gap: from 84 toward 56 the first step gives 81.2.
        // Real time keeps the zoom's pace when the game is slowed.
        SetCameraSize(size + (mFocusCameraSize - size) * engine::Mathf::Clamp01(6 * realDt));
        transform()->SetPosition(engine::Mathf::MoveTowards(transform()->position(), target, kFocusMaxStep));
    }
    // A focused fighter that is gone ends the close-up at once.
    mSlowMotionFXTimer = focused ? mSlowMotionFXTimer - realDt : -1;
    if (mSlowMotionFXTimer < 0) {
        // The end of the close-up is also where the time scale is restored; the next frame goes
        // back to FrameFighters.
        Corvid::TimeScale::Restore();
        mOnSlowMotionFX = false;
    }
}

void BattleCamera::FrameFighters(float dt) {
    BaseCharacter *p1 = mP1(), *p2 = mP2();
    // Using one fighter for both points makes the distance 0 and the middle the fighter itself, so
    // the minimum size applies unless a zoom-out is running.
    if (mShowOnlyP1) p2 = p1;
    if (mShowOnlyP2) p1 = p2;
    if (!p1 || !p2) return;
    engine::Vec3 a = p1->transform()->position();
    engine::Vec3 b = p2->transform()->position();

    // A zoom-out overrides the distance rule. Otherwise one axis over its threshold is enough: 160
    // apart in x exceeds 150 and asks for size 100, while 140 apart at nearly the same height
    // stays at 70.
    if (isZoomingOut)
        mTargetOrthographicSize = MaxCameraOrthographicSize;
    else if (std::abs(a.y - b.y) > mMinCamHeight || std::abs(a.x - b.x) > mMinCamWidth)
        mTargetOrthographicSize = NormalCameraOrthographicSize;
    else
        mTargetOrthographicSize = MinCameraOrthographicSize;

    // The limits below use the size shown now and not the target, so they match the view the
    // player sees while the size is still easing.
    float s = CameraSize();
    float w = s * Aspect();
    engine::Vec3 c = transform()->position();
    engine::Vec3 m = (a + b) * 0.5f;

    // Catch-up: the enemy left the view, so the player's fighter goes to its own edge.
    if (std::abs(b.x - c.x) > w) m.x = a.x > b.x ? a.x - w + kEdgeInset : a.x + w - kEdgeInset;
    // With s = 70, the camera at y 25 and the enemy at 140, the distance 115 exceeds 105. A player
    // at y 0 then gives m.y = 0 + 70 - 20 = 50, which places that fighter 20 above the lower edge,
    // before kLookUp is added.
    if (std::abs(b.y - c.y) > s + kVerticalSlack)
        m.y = a.y > b.y ? a.y - s + kVerticalInset : a.y + s - kVerticalInset;

    if (const MapInfo* map = mMapInfo.get()) {
        // Pushes the middle back until the view fits the stage. If the view is larger than the
        // stage both tests of an axis can apply, and the later one, sky or right, decides.
        if (m.y - s < map->ground - kGroundMargin) m.y = map->ground - kGroundMargin + s;
        if (m.y + s > map->sky + kStageMargin) m.y = map->sky + kStageMargin - s;
        if (m.x - w < map->left - kStageMargin) m.x = map->left - kStageMargin + w;
        if (m.x + w > map->right + kStageMargin) m.x = map->right + kStageMargin - w;
    }

    // Showing one fighter takes its x directly and bypasses the side limits, so a winner at the
    // stage's edge is still centred.
    mTargetPosition.x = mShowOnlyP1 ? a.x : mShowOnlyP2 ? b.x : m.x;
    // Added after the clamp, so it shifts the limits as well. With the ground at 0 and size 70 the
    // clamp allows m.y down to 10, the camera down to 35, and the view's lower edge down to -35.
    mTargetPosition.y = m.y + kLookUp;
    mTargetPosition.z = kCameraZ;

    SetCameraSize(s + (mTargetOrthographicSize - s) * engine::Mathf::Clamp01(3 * dt));
    // One fighter is approached at a steady pace, by default at most 800 / 60 = 13.3 units per
    // frame at 60 frames a second. The two-fighter path damps instead and carries velocity over
    // from frame to frame.
    if (mShowOnlyP1 || mShowOnlyP2)
        transform()->SetPosition(engine::Mathf::MoveTowards(c, mTargetPosition, camSwitchSpeed * dt));
    else
        transform()->SetPosition(engine::Mathf::SmoothDamp(c, mTargetPosition, velocity,
                                                           smoothTimeAtFarthestDistance, camSwitchSpeed, dt));
}

void BattleCamera::FitScreen() {
    // The black sprite and the overlays are authored for a view of half-height 1.
    if (engine::Transform* t = screen.get()) {
        float s = CameraSize();
        t->SetLocalScale({s, s, 1});
    }
}

}  // namespace obol
