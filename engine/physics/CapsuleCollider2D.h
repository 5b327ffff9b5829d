#pragma once
// CapsuleCollider2D: a stadium of `size` (local units) around the collider's offset. A vertical
// capsule has round ends at the top and bottom: its width is the diameter and its height the
// whole length; a horizontal one is the same turned by a quarter. When the length does not
// exceed the diameter the capsule is a circle of that diameter.
#include "engine/physics/Collider2D.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

class CapsuleCollider2D : public Collider2D {
    OBOL_COMPONENT(CapsuleCollider2D)
public:
    Vec2 size() const { return mSize; }
    /// Negative components are taken as their magnitude.
    void SetSize(Vec2 size);
    CapsuleDirection2D direction() const { return mDirection; }
    void SetDirection(CapsuleDirection2D direction);

protected:
    void BuildPieces(const WorldFrame& frame, ShapePieces& out) const override;

private:
    Vec2 mSize{0.5f, 1.0f};
    CapsuleDirection2D mDirection = CapsuleDirection2D::Vertical;
};

}  // namespace engine
