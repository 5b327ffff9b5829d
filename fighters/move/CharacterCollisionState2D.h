#pragma once
// CharacterCollisionState2D: the mover's contact flags against the stage limits, worked out once
// per frame (FighterMoveController2D). `below` is the fighter's "grounded".
namespace obol {

struct CharacterCollisionState2D {
    bool right = false;
    bool left = false;
    bool above = false;
    bool below = false;
    bool becameGroundedThisFrame = false;
    bool wasGroundedLastFrame = false;

    /// Clears the four contacts and becameGroundedThisFrame; wasGroundedLastFrame stays.
    void reset() { right = left = above = below = becameGroundedThisFrame = false; }
    bool hasCollision() const { return below || right || left || above; }
};

}  // namespace obol
