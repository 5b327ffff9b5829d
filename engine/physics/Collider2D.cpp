/*
 * Registers a collider with the physics world while it is enabled, and turns its object's
 * transform into a world frame from which the subclass builds its pieces.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

Collider2D::~Collider2D() {
    // Normally gone already (OnDisable runs before destruction); this guards the world's list.
    if (physicsSlot >= 0) physics::PhysicsWorld::Get().Remove(this);
}

void Collider2D::MarkShapeChanged() {
    ++mShapeRevision;
    // An unregistered collider has no slot in the world, so only its revision moves.
    if (physicsSlot >= 0) physics::PhysicsWorld::Get().MarkShapesDirty();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset == mOffset) return;
    mOffset = offset;
    MarkShapeChanged();
}

ShapePieces Collider2D::WorldPieces() const {
    ShapePieces out;
    const Transform* t = transform();
    // Without a transform the result has no pieces.
    if (!t) return out;
    WorldFrame f;
    f.center = Vec2(t->TransformPoint(Vec3(mOffset, 0.0f)));
    f.axisX = Vec2(t->TransformDirection({1, 0, 0}));
    f.axisY = Vec2(t->TransformDirection({0, 1, 0}));
    // Mirroring is already in the axes, so the scale keeps magnitudes only and half extents stay
    // non-negative.
    f.scale = glm::abs(Vec2(t->lossyScale()));
    BuildPieces(f, out);
    return out;
}

Bounds Collider2D::bounds() const {
    physics::B2Shape s;
    physics::ToB2(WorldPieces(), s);
    return Bounds::MinMax(physics::FromB2(s.aabb.lowerBound), physics::FromB2(s.aabb.upperBound));
}

void Collider2D::OnEnable() { physics::PhysicsWorld::Get().Add(this); }

void Collider2D::OnDisable() { physics::PhysicsWorld::Get().Remove(this); }

}  // namespace engine
