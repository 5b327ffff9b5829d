#pragma once
// Physics2D: the 2D collision queries. Every query sees the colliders that are enabled on active
// objects, at their objects' current transforms, triggers included, and only those whose
// object's layer bit is set in the layer mask. Results are raw pointers valid within the caller's
// call; keep a Ref<Collider2D> to hold one longer.
//
// Angles are in degrees (as in Transform). Directions need not be unit length; a zero direction
// or a distance of 0 makes a cast a pure overlap test at its start.
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/Collider2D.h"

namespace engine {

class Transform;

/// One result of a ray or shape cast. `collider` is null when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    /// World point of the contact: on the struck collider's surface, or (for a cast that starts
    /// overlapping) a point shared by both shapes; for a ray that starts inside, the ray's origin.
    Vec2 point{0, 0};
    /// Surface normal of the struck collider at the point, pointing away from it. For a cast or
    /// ray that starts overlapping: the opposite of the direction (zero for a zero direction).
    Vec2 normal{0, 0};
    /// Travelled distance to the contact (0 when the cast starts overlapping).
    float distance = 0;
    /// distance / the cast's length (0 for a length of 0).
    float fraction = 0;
    /// For shape casts, the cast shape's centre at the contact.
    Vec2 centroid{0, 0};

    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;
};

class Physics2D {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    /// Every layer but "Ignore Raycast".
    static uint32_t DefaultRaycastLayers();
    /// Stands for an unlimited cast length.
    static constexpr float Infinity = 1.0e6f;

    /// The first collider (the one enabled earliest, among those hit at the smallest distance)
    /// that the ray from origin along direction meets within distance. A ray that starts inside a
    /// collider hits it at distance 0.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask);
    /// Every collider the ray meets, nearest first (ties: the one enabled earliest first).
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask);

    /// Sweeps a box of size, turned by angle degrees, from origin along direction for distance;
    /// the first collider met. Distance 0 (or a zero direction) tests the box where it stands.
    static RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                uint32_t layerMask);
    /// Every collider the box meets, nearest first (ties: the one enabled earliest first).
    static std::vector<RaycastHit2D> BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                float distance, uint32_t layerMask);
    /// The same into out (emptied first): a caller that keeps out allocates nothing once it fits.
    static void BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                           uint32_t layerMask, std::vector<RaycastHit2D>& out);

    /// A collider overlapping the box (the one enabled earliest), or null.
    static Collider2D* OverlapBox(Vec2 point, Vec2 size, float angle, uint32_t layerMask);
    /// Every collider overlapping the box, the one enabled earliest first.
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 point, Vec2 size, float angle, uint32_t layerMask);
    static Collider2D* OverlapCircle(Vec2 point, float radius, uint32_t layerMask);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask);

    /// The collision matrix (trigger contacts only; queries use their layer mask alone).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace engine
