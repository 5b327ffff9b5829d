#pragma once
// BoxCollider2D: a box of `size` (local units) centred on the collider's offset, turned and
// scaled with its object. Size and offset may change at run time (attack boxes, growing beams).
#include "engine/physics/Collider2D.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

class BoxCollider2D : public Collider2D {
    OBOL_COMPONENT(BoxCollider2D)
public:
    Vec2 size() const { return mSize; }
    /// Negative components are taken as their magnitude.
    void SetSize(Vec2 size);

protected:
    void BuildPieces(const WorldFrame& frame, ShapePieces& out) const override;

private:
    Vec2 mSize{1, 1};
};

}  // namespace engine
