#pragma once
// CharacterState: the base of every action state of a fighter. It keeps the fighter the state
// belongs to and the small operations all states share: the fighter's input snapshot and level
// data, animations and sounds, the after-image, camera shakes, the mover's steps and the stage
// clamp. Every helper does nothing when the part it needs is missing (no mover, no camera, no
// sound player), so a state never fails for a fighter built without one.
#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "fighters/data/AnimationIndex.h"
#include "fighters/data/CharacterInfo.h"
#include "fighters/states/BasicState.h"

namespace obol {

class BaseCharacter;
class Controller;
class IBattleCamera;
class MapInfo;

class CharacterState : public BasicState {
  public:
    CharacterState(StateID id, BaseCharacter* parent) : BasicState(id), _parent(parent) {}

    /// The stage the fighter stands on (the mover's), or null.
    static MapInfo* Stage(const BaseCharacter& fighter);
    /// Lifts a fighter below the ground to ground + 5 and pulls one within 1 of a side limit to
    /// 3 inside it.
    static void StageClamp(BaseCharacter& fighter);
    /// The charge and dash animations of a charge colour (yellow for any other value).
    static int ChargeAnimation(chargeColor color);
    static int DashAnimation(chargeColor color);
    /// v / |v|, or (0, 0) for a vector too short to have a direction.
    static engine::Vec2 Normalized(engine::Vec2 v);
    /// A skill's notice (SuperSkillReloadParam): only the ultimate state acts on one.
    static bool IsSkillNotice(const ReloadStateParam* p) {
        return dynamic_cast<const SuperSkillReloadParam*>(p);
    }
    /// Turns t so that its right axis points along dir (no turn for a zero dir).
    static void SetRight(engine::Transform* t, engine::Vec2 dir);

  protected:
    /// The fighter's current level (empty data for a fighter without levels).
    const CharacterInfo& Level() const;
    Controller& Input() const;
    BaseCharacter* Opponent() const;
    StateID OpponentStateID() const;
    float Dt() const;
    bool Grounded() const;

    void Play(int id, bool loop);
    void Play(const std::string& name, bool loop);
    void SetPlaySpeed(float speed);
    void Sound(SoundIndex index);
    void RunGhost();
    void StopGhost();
    static void Shake(float strength, float duration);
    static IBattleCamera* Camera();

    /// The mover's steps: a self-made step (walking, dashing, guard slide), a pushed step
    /// (knock-back) and an attack step (stops at the opponent's body).
    void MoveSelf(engine::Vec2 step);
    void Push(engine::Vec2 step);
    void MoveAtk(engine::Vec2 step);
    engine::Vec2 MoverVelocity() const;
    void StageClamp() { StageClamp(*_parent); }

    /// The neutral states' dash and KI-blast rows: true when either button was pressed (the state
    /// then changes if the action may start, and tests nothing further either way).
    bool TryDashOrBlast();
    /// The neutral states' teleport row: the teleport never starts, so the side is asked to switch.
    void TeleportOrSwitch();

    BaseCharacter* _parent;
};

}  // namespace obol
