#pragma once
// IBattleCamera: the battle camera as the fighters and their effects see it. The battle's camera
// (a component of the battle scene) implements it and registers itself while it lives; fighter
// code reaches it through Current(), which is null when no battle camera exists (tests, menus):
// callers then do without it (no spread limits, no shake, nothing to reset).
//
// P1 is the player side's current fighter, P2 the enemy side's.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace obol {

class BaseCharacter;
class MapInfo;

class IBattleCamera {
  public:
    static constexpr const char* kSeamName = "IBattleCamera";
    virtual ~IBattleCamera() = default;

    // ---- where the two fighters stand ----
    /// The enemy's x is below the player's.
    virtual bool P1IsOnTheRightSideOfP2() const = 0;
    /// The enemy's y is below the player's.
    virtual bool P1HigherThanP2() const = 0;
    /// |player x - enemy x| and |player y - enemy y|, world units.
    virtual float CurrentWidthDiffTweenTwoChar() const = 0;
    virtual float CurrentHeightDifTweenTwoChar() const = 0;

    // ---- framing and screen effects ----
    /// The battle set-up hands the camera this battle's stage (null: none could be built).
    virtual void Init(MapInfo* map) { (void)map; }
    /// Starts or replaces a shake of that strength and duration (seconds).
    virtual void Shake(float strength, float duration) = 0;
    /// Starts darkening the screen behind the fighters (an ultimate begins).
    virtual void StartBlackFX() = 0;
    /// Frames both fighters again.
    virtual void ResetShow() = 0;
    /// Hides every full-screen overlay.
    virtual void DeactiveFx() = 0;
    /// Stops darkening, starts brightening and hides every overlay.
    virtual void DisableBlackFx() = 0;

    // ---- skill staging (the skill controllers call these; a camera without them does nothing) ----
    /// The framing follows the player's fighter only / the enemy fighter only.
    virtual void ShowOnlyP1() {}
    virtual void ShowOnlyP2() {}
    /// Starts brightening the darkened screen (the time is not used).
    virtual void EndBlackFX(float transitionTime) { (void)transitionTime; }
    /// Shows fighter's own overlay ("screen_" + black-screen type + "_" + charge colour), its
    /// focus overlay or its tilt overlay, and hides the others.
    virtual void ActiveFx(BaseCharacter* fighter) { (void)fighter; }
    virtual void ActiveFocusFx(BaseCharacter* fighter) { (void)fighter; }
    virtual void ActiveTiltFx(BaseCharacter* fighter) { (void)fighter; }
    /// Widest framing for duration seconds; fighter's overlay when useEffect (else none), and
    /// darkening when useBlackFx.
    virtual void ZoomOut(float duration, BaseCharacter* fighter, bool useEffect, bool useBlackFx) {
        (void)duration, (void)fighter, (void)useEffect, (void)useBlackFx;
    }
    /// After delay seconds (0: at once) focuses on fighter for duration seconds of real time, then
    /// sets the time scale back to 1 unless something holds it at 0 (Corvid::TimeScale); a final
    /// skill also shows the fighter's overlay. Callers lower the time scale themselves.
    virtual void StartSlowMotionFX(float duration, BaseCharacter* fighter, bool isFinalSkill, float delay) {
        (void)duration, (void)fighter, (void)isFinalSkill, (void)delay;
    }
    /// Mirrors every overlay horizontally (twice restores them).
    virtual void FlipFx() {}
    /// This battle's stage, or null.
    virtual MapInfo* CurrentMapInfo() const { return nullptr; }

    /// The registered camera, or null (none registered, or its component was destroyed).
    static IBattleCamera* Current();
    /// Registers a component that implements this interface (replacing any other); a component
    /// that does not is refused with a log line. Unregister(c) clears it only if c is current.
    static void Register(engine::Component* camera);
    static void Unregister(engine::Component* camera);
};

}  // namespace obol
