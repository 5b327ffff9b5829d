#pragma once
// BattleCamera: drives the battle scene's orthographic camera. It registers itself when it wakes
// (as the scene singleton and as the fighters' IBattleCamera) and is never made on demand: with
// no camera in the loaded scenes, instance() is null and I() throws.
//
// Once Init has handed it the stage, every frame after all updates it
//  - brightens and hides the overlays unless a fighter is in its ultimate skill, and fades the
//    full-screen black sprite (FlashFX) toward dark or clear;
//  - frames both fighters (three sizes by their distance, the view kept inside the stage), or
//    only one of them (ShowOnlyP1/P2), or runs the focus close-up;
//  - counts down a zoom-out.
// The zoom-out and the focus close-up count real seconds; the framing and the fades follow the
// scaled frame time. The scene object tree is
//   BattleCamera (this) / Shake (CameraShake) / Main Camera (Camera) / Screen / FlashFX, Overlays
// where Screen is scaled to the view each frame so the black sprite and the overlays cover it.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/IBattleCamera.h"
#include "framework/Singleton.h"

namespace engine {
class Camera;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace obol {

class BaseCharacter;
class CameraShake;
class MapInfo;
class ScreenEffectCollection;

class BattleCamera : public Corvid::SingletonComponent<BattleCamera>, public IBattleCamera {
    OBOL_COMPONENT(BattleCamera)
  public:
    /// The first camera that started in the scene.
    static inline engine::Ref<BattleCamera> battleCamInstance;

    /// The registered camera; throws Corvid::MissingSingleton when none is awake (never makes one).
    static BattleCamera& I();
    /// The registered camera or null.
    static BattleCamera* instance() { return Corvid::SceneInstance<BattleCamera>::instance(); }

    // ---- settings (set in the scene) ----
    /// The full-screen black sprite of the darkening.
    engine::Ref<engine::SpriteRenderer> FlashFX;
    float MinCameraOrthographicSize = 70;
    float NormalCameraOrthographicSize = 100;
    float MaxCameraOrthographicSize = 120;
    float smoothTimeAtFarthestDistance = 0.01f;
    /// Horizontal distance between the fighters above which the normal size is used.
    float mMinCamWidth = 150;
    /// Largest camera speed, units per second.
    float camSwitchSpeed = 800;
    float blackScreenFadingSpeed = 8;
    /// Scaled to the view each frame (the black sprite and the overlays hang below it).
    engine::Ref<engine::Transform> screen;

    // ---- state ----
    engine::Ref<engine::Camera> mMainCamera;
    engine::Ref<MapInfo> mMapInfo;
    engine::Ref<CameraShake> mCameraShake;
    bool mIsInitDone = false;
    bool isDarkening = false;
    bool isBrightening = false;
    bool mShowOnlyP1 = false;
    bool mShowOnlyP2 = false;
    engine::Vec3 mTargetPosition{0, 0, 0};
    float mTargetOrthographicSize = 0;
    float mMinCamHeight = 0;
    bool isZoomingOut = false;
    float zoomOutDuration = 0;
    float mFocusCameraSize = 0;
    engine::Ref<BaseCharacter> curFocusedChar;
    bool mOnSlowMotionFX = false;
    float mSlowMotionFXTimer = 0;
    engine::Vec3 velocity{0, 0, 0};
    /// The overlays below the camera (else the scene's first collection).
    engine::Ref<ScreenEffectCollection> mOverlays;

    /// Binds the shake, the stage and the camera, places the camera and enables the per-frame
    /// work. A null stage leaves the stage clamp out.
    void Init(MapInfo* map) override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // ---- framing ----
    void ShowOnlyP1() override;
    void ShowOnlyP2() override;
    void ResetShow() override;
    /// A duration of 0 or less zooms nothing (and ends a running zoom-out); the overlay and the
    /// darkening still follow the flags.
    void ZoomOut(float duration, BaseCharacter* fighter, bool useEffect, bool useBlackFx) override;
    void StartSlowMotionFX(float duration, BaseCharacter* fighter, bool isFinalSkill, float delay) override;

    // ---- black screen and overlays ----
    void StartBlackFX() override;
    void EndBlackFX(float transitionTime) override;
    void DisableBlackFx() override;
    void ActiveFx(BaseCharacter* fighter) override;
    void ActiveFocusFx(BaseCharacter* fighter) override;
    void ActiveTiltFx(BaseCharacter* fighter) override;
    void DeactiveFx() override;
    void FlipFx() override;

    // ---- shake and geometry ----
    void Shake(float strength, float duration) override;
    MapInfo* CurrentMapInfo() const override { return mMapInfo.get(); }
    engine::Camera* MainCamera() const { return mMainCamera.get(); }
    bool P1HigherThanP2() const override;
    bool P1IsOnTheRightSideOfP2() const override;
    float CurrentWidthDiffTweenTwoChar() const override;
    float CurrentHeightDifTweenTwoChar() const override;
    /// Offsets of the view's left and right edges from its centre: -/+ max(size, the minimum
    /// size) x the screen's aspect.
    float GetLeft() const;
    float GetRight() const;

    /// The current fighters of the player's and the enemy's side (null outside a battle).
    static BaseCharacter* mP1();
    static BaseCharacter* mP2();
    /// "screen_" + type part + colour part for that fighter (see ScreenEffectCollection).
    static std::string FxName(const BaseCharacter* fighter);

  protected:
    void OnBeforeAwake() override;

  private:
    void BeginSlowMotionFX(float duration, BaseCharacter* fighter, bool isFinalSkill);
    engine::Routine CRSlowMotionFX(float duration, engine::Ref<BaseCharacter> fighter, bool isFinalSkill,
                                   float delay);
    void UltimateCheck();
    void FadeBlackScreen(float dt);
    void FocusStep(float realDt);
    void FrameFighters(float dt);
    void FitScreen();
    float Aspect() const;
    float CameraSize() const;
    void SetCameraSize(float size);
    /// The focused fighter's side offset: + its capsule's width when its animator faces right.
    static float FocusSideOffset(const BaseCharacter* fighter, float inset);
    ScreenEffectCollection* Overlays() const;
};

}  // namespace obol
