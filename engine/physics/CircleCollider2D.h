#pragma once
// CircleCollider2D: a circle of `radius` (local units) around the collider's offset. Its world
// radius uses the larger of the object's absolute x and y scale.
#include "engine/physics/Collider2D.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

class CircleCollider2D : public Collider2D {
    OBOL_COMPONENT(CircleCollider2D)
public:
    float radius() const { return mRadius; }
    /// A negative radius is taken as its magnitude.
    void SetRadius(float radius);

protected:
    void BuildPieces(const WorldFrame& frame, ShapePieces& out) const override;

private:
    float mRadius = 0.5f;
};

}  // namespace engine
