#pragma once
// SkeletonGhost: the skeleton's after-images. While ghosting is enabled it copies the world-space
// pose of the SkeletonAnimation on its object every (spawnInterval + 1) frames; each copy fades
// from color.a to nothing over fadeFrames frames and then goes away. Copies stay where they were
// taken, so a moving fighter leaves a trail. Switching ghosting off lets the live copies fade out.
// Nothing ages while the game's time scale is 0.
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonMesh.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

class SkeletonGhost : public Component {
    OBOL_COMPONENT(SkeletonGhost)
public:
    bool ghostingEnabled = false;
    int spawnInterval = 2;  ///< frames skipped between two copies
    int fadeFrames = 10;    ///< life of one copy, in frames
    Color color{1, 1, 1, 0.5f};

    struct Ghost {
        SkeletonMesh mesh;  ///< world space, untinted
        int age = 0;        ///< frames since it was taken
    };
    /// The live copies, oldest first.
    const std::vector<Ghost>& ghosts() const { return mGhosts; }
    /// Opacity of a copy of that age (color.a falling linearly to 0 at fadeFrames).
    float AlphaAt(int age) const;
    /// The copy tinted with the ghost colour and its current opacity, into out (replaced).
    void BuildGhostMesh(const Ghost& g, SkeletonMesh& out) const;

    /// One frame of ghosting (LateUpdate calls it).
    void Tick();
    void LateUpdate() override { Tick(); }
    void OnDisable() override { mGhosts.clear(); }

private:
    std::vector<Ghost> mGhosts;
    // Meshes of copies that faded, kept for their buffers: a new copy reuses one, so a steady
    // trail allocates nothing.
    std::vector<SkeletonMesh> mSpareMeshes;
    int mCountdown = 0;
};

/// The affine map from a transform's local x/y plane to world space.
Affine2D AffineOf(const Transform& t);

}  // namespace engine
