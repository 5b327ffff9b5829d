/*
 * Lets a defeated fighter fall and then lays its body out at a fixed place. EnterState either
 * starts a drift in the air or, on the ground, plays the impact and turns the body. ExcuseState
 * goes by height: above kRestHeight it integrates gravity through the mover, below it detaches the
 * first child and holds it at RIPposition. The one-time flags reset on entry keep the landing
 * steps from repeating.
 */
#include "fighters/states/CharacterDeadState.h"

#include "fighters/BaseCharacter.h"
#include "fighters/IBattleCamera.h"
#include "fighters/PlayerControl.h"
#include "fighters/effects/DisableCharacter.h"
#include "fighters/effects/FighterEffectSpam.h"
#include "fighters/move/FighterMoveController2D.h"

namespace obol {

void CharacterDeadState::EnterState() {
    BaseCharacter& f = *_parent;
    Play(AnimationIndex::DEAD, false);
    f.UpdateFacingEnemy();
    child = f.transform()->childCount() > 0 ? f.transform()->GetChild(0) : nullptr;
    reborn = childDetached = RIPposLocated = false;
    spawnedGroundedFx = false;
    if (!Grounded()) {
        // Away from the opponent; _velocity.y keeps its value.
        _velocity.x = f.isFacingRight ? -kDrift : kDrift;
        return;
    }
    if (f.effectSpam) f.effectSpam->SpawnGroundSmashFX();
    f.StopFacingEnemy();
    Sound(SoundIndex::GROUND_SMASH);
    bool human = dynamic_cast<PlayerControl*>(&f) != nullptr;
    bool onTheRight;
    if (IBattleCamera* cam = Camera()) {
        // The camera reports P1's side, which is the human's, so the answer is inverted for the
        // computer's fighter.
        onTheRight = human ? cam->P1IsOnTheRightSideOfP2() : !cam->P1IsOnTheRightSideOfP2();
    } else {
        BaseCharacter* op = Opponent();
        // Without a camera the two x positions are compared; with no opponent either, the fighter
        // counts as being on the left.
        onTheRight = op && f.transform()->position().x > op->transform()->position().x;
    }
    if (engine::Transform* c = child.get())
        c->SetLocalRotation(c->localRotation() + (onTheRight ? 90.0f : -90.0f));
}

void CharacterDeadState::ExcuseState() {
    if (reborn) return;
    BaseCharacter& f = *_parent;
    float y = f.transform()->position().y;
    if (y < kRestHeight && !spawnedGroundedFx) {
        spawnedGroundedFx = true;
        StopGhost();
        if (f.effectSpam) f.effectSpam->SpawnGroundSmashFX();
    }
    if (y >= kRestHeight) {
        _velocity.y -= gravity * Dt();
        if (_velocity.x > 0)
            _velocity.x -= friction * Dt();
        else
            _velocity.x = 0;
        if (f.physicHandler) {
            f.physicHandler->move(_velocity * Dt(), false, true);
            // The velocity is read back because the mover may have reversed or shortened the step;
            // the next frame's fall continues from what was really done.
            _velocity = f.physicHandler->velocity();
        }
        return;
    }
    engine::Transform* c = child.get();
    if (!c) return;
    if (!childDetached) {
        childDetached = true;
        c->SetParent(nullptr, true);
        // The computer's body goes 2 s later; the human's stays where it fell.
        DisableCharacter* disable = f.childDisableFactor ? f.childDisableFactor.get()
                                                         : c->gameObject()->GetComponent<DisableCharacter>();
        if (!dynamic_cast<PlayerControl*>(&f) && disable) disable->InvokeDisableSelf(2);
    }
    engine::Vec3 s = c->localScale();
    c->SetLocalScale({f.isFacingRight ? 1.0f : -1.0f, s.y, s.z});
    if (!RIPposLocated) {
        RIPposLocated = true;
        engine::Vec3 p = c->position();
        // The resting place is taken once. Without the flag the body would rise by kRestHeight
        // every frame, as its new position would be raised again.
        RIPposition = {p.x, p.y + kRestHeight, 0};
    }
    c->SetPosition(RIPposition);
    c->SetRotation(0);
}

}  // namespace obol
