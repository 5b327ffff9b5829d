/*
 * Leaves a trail of fading mesh copies behind an animated skeleton. Each tick ages the ghosts,
 * retires those that have faded and then, if the countdown allows, captures the current pose. New
 * ghosts go to the back, so the oldest are at the front, and retired meshes are kept for reuse by
 * later ghosts.
 */
#include "engine/anim/SkeletonGhost.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Time.h"

namespace engine {

OBOL_REGISTER_COMPONENT(SkeletonGhost)

void SkeletonGhost::DescribeFields(ComponentType<SkeletonGhost>& t) {
    t.Field("ghostingEnabled", &SkeletonGhost::ghostingEnabled)
        .Field("spawnInterval", &SkeletonGhost::spawnInterval)
        .Field("fadeFrames", &SkeletonGhost::fadeFrames)
        .Field("color", &SkeletonGhost::color);
}

Affine2D AffineOf(const Transform& t) {
    Vec3 o = t.TransformPoint({0, 0, 0});
    Vec3 x = t.TransformPoint({1, 0, 0});
    Vec3 y = t.TransformPoint({0, 1, 0});
    // Subtracting the origin leaves the two axis columns without translation. For an unrotated
    // object at (5, 0) with scale 2, x maps to (7, 0), giving the column (2, 0).
    return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
}

float SkeletonGhost::AlphaAt(int age) const {
    if (fadeFrames <= 0) return 0;
    // Linear fade: with color.a 0.5 and fadeFrames 10, age 4 gives 0.5 × 0.6 = 0.3.
    return std::max(0.0f, color.a * (1.0f - static_cast<float>(age) / static_cast<float>(fadeFrames)));
}

void SkeletonGhost::BuildGhostMesh(const Ghost& g, SkeletonMesh& out) const {
    out = g.mesh;
    out.Tint({color.r, color.g, color.b, AlphaAt(g.age)});
}

void SkeletonGhost::Tick() {
    if (Time::timeScale == 0) return;
    for (auto& g : mGhosts) ++g.age;
    size_t faded = 0;
    while (faded < mGhosts.size() && mGhosts[faded].age >= fadeFrames) ++faded;
    // The meshes must be moved out before the erase below destroys their ghosts.
    for (size_t i = 0; i < faded; ++i) mSpareMeshes.push_back(std::move(mGhosts[i].mesh));
    mGhosts.erase(mGhosts.begin(), mGhosts.begin() + static_cast<std::ptrdiff_t>(faded));
    if (!ghostingEnabled) {
        // With the countdown at 0, the first unpaused tick after enabling can spawn at once.
        mCountdown = 0;
        return;
    }
    if (mCountdown > 0) {
        --mCountdown;
        return;
    }
    // An interval of 2 means two waiting ticks between spawns, so one ghost every third tick.
    mCountdown = std::max(0, spawnInterval);
    auto* skel = GetComponent<SkeletonAnimation>();
    if (!skel || !skel->valid() || fadeFrames <= 0) return;
    // An animation changed since the last pose is applied first, so the ghost does not capture the
    // old pose.
    if (skel->state()->changed()) skel->Refresh();
    Ghost g;
    if (!mSpareMeshes.empty()) {
        g.mesh = std::move(mSpareMeshes.back());
        mSpareMeshes.pop_back();
        g.mesh.Clear();
    }
    g.mesh.Build(*skel->skeleton(), AffineOf(*transform()));
    mGhosts.push_back(std::move(g));
}

}  // namespace engine
