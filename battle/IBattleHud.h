#pragma once
// IBattleHud: the in-battle HUD as the battle code sees it. The HUD menu ("BattleMenu")
// implements it and registers itself while it lives; the side records, the battle controller and
// the fighters reach it through Current(), which is null when no HUD is up (tests, the menus):
// callers then skip the call.
//
// P1 is the left half (the player's side), P2 the right half (the enemy side).
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace obol {

class BaseCharacter;

class IBattleHud {
  public:
    static constexpr const char* kSeamName = "IBattleHud";
    virtual ~IBattleHud() = default;

    // ---- fed by the side records' callbacks ----
    /// HP fraction 0..1 of the side's active fighter.
    virtual void SetHPP1(float amount) = 0;
    virtual void SetHPP2(float amount) = 0;
    /// The side's KI pool, shown truncated as "{0}%".
    virtual void SetKIP1(float ki) = 0;
    virtual void SetKIP2(float ki) = 0;
    /// Refills the side's portrait row; characters[beginIndex] is the main slot.
    virtual void ChangeCharacterP1(const std::vector<BaseCharacter*>& characters, int beginIndex) = 0;
    virtual void ChangeCharacterP2(const std::vector<BaseCharacter*>& characters, int beginIndex) = 0;
    /// Plays the side's ultimate cut-in for fighter `id`.
    virtual void NotifyAssistP1(int id) = 0;
    virtual void NotifyAssistP2(int id) = 0;

    // ---- called by the battle controller ----
    /// Starts the fight banner; `onDone` runs once the banner's clip plus 0.5 s has passed
    /// (scaled time). The HUD keeps `onDone` and calls it exactly once unless it is destroyed.
    virtual void ReadyFX(std::function<void()> onDone) = 0;
    /// The right-hand name and portrait show GameManager::P2FighterID[0] (a new survival enemy).
    virtual void UpdateNewNPC() = 0;
    /// The damage-step notice (the battle's damage factor just went up by one).
    virtual void Startx2DamageNotice() = 0;
    /// Shows the pause button (at every fight start).
    virtual void ShowPauseButton() = 0;

    // ---- called by the fighters ----
    /// One more hit on the left counter (`left`: the player's fighter landed it) or the right.
    virtual void OnHitCount(bool left) = 0;
    /// End of a fight: hides the pause button and runs the win or the lose sequence.
    virtual void ActEndFight(bool isPlayerWin) = 0;

    /// The registered HUD, or null (none registered, or its component was destroyed).
    static IBattleHud* Current();
    /// Registers a component that implements this interface (replacing any other); a component
    /// that does not is refused with a log line. Unregister(c) clears it only if c is current.
    static void Register(engine::Component* hud);
    static void Unregister(engine::Component* hud);
};

/// What the HUD asks of the battle (the controller and the camera live below the menus but are
/// built apart from the HUD): the battle installs these while it exists and clears them when it
/// ends. An unset hook means "no battle": the pause button only opens the pause popup, the
/// revive counts as unused with no enemy defeated, and the camera is left as it is.
struct BattleHudHooks {
    /// The controller pauses the fight (the pause button, before the pause popup opens).
    static inline std::function<void()> PauseBattle;
    /// The battle's revive was used.
    static inline std::function<bool()> IsReborned;
    /// Enemies defeated in this battle (survival).
    static inline std::function<int()> DefeatNumber;
    /// The camera follows only the player's fighter / only the enemy.
    static inline std::function<void()> ShowOnlyP1;
    static inline std::function<void()> ShowOnlyP2;

    static void Clear() {
        PauseBattle = nullptr;
        IsReborned = nullptr;
        DefeatNumber = nullptr;
        ShowOnlyP1 = nullptr;
        ShowOnlyP2 = nullptr;
    }
};

}  // namespace obol
