#pragma once
// Collider2D: the base of the 2D colliders (box, circle, capsule). A collider takes part in the
// physics queries (Physics2D) and in trigger contacts while it is enabled and its object is
// active; it follows its object's world position, rotation and scale, and its own offset and
// size can change at any time (the next query or fixed step sees the change).
//
// Trigger contacts: every fixed step, after the FixedUpdate pass, each pair of touching colliders
// of which at least one is a trigger, on layers that the collision matrix lets touch
// (LayerMask::LayersCollide) and on different objects, is reported to the enabled components of
// both objects: OnTriggerEnter2D on the first step of the contact, OnTriggerStay2D on every later
// step, OnTriggerExit2D on the step after it ends. A contact that ends because one side was
// disabled, deactivated or destroyed sends Exit to the other side only; its argument is the
// disabled collider, or null when that collider was destroyed. Within one step the exits come
// first, then the enters, then the stays; within each, pairs go in the order in which their
// colliders were enabled, and the side enabled earlier hears first.
//
// No physics library type appears here: game code includes this header.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/Bounds.h"

namespace engine {

/// One convex piece of a collider in world space: a (rotated) box or a circle.
struct ShapePiece {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 center{0, 0};
    Vec2 halfExtents{0, 0};  ///< box only
    float angle = 0;         ///< box only, radians
    float radius = 0;        ///< circle only
};

/// At most three pieces make a collider (a capsule is two circles and a box).
struct ShapePieces {
    std::array<ShapePiece, 3> piece;
    int count = 0;
    void Add(const ShapePiece& p) {
        if (count < 3) piece[count++] = p;
    }
};

class Collider2D : public Component {
public:
    Collider2D() = default;
    ~Collider2D() override;

    /// Local offset of the shape's centre from the object's origin (scaled and rotated with it).
    Vec2 offset() const { return mOffset; }
    void SetOffset(Vec2 offset);
    bool isTrigger() const { return mIsTrigger; }
    void SetTrigger(bool trigger) { mIsTrigger = trigger; }

    /// The world-space box around the collider, from its object's current transform. It is
    /// computed also while the collider is disabled.
    Bounds bounds() const;
    /// The collider's world-space pieces, from its object's current transform.
    ShapePieces WorldPieces() const;

    /// Bumped by every change of the shape's own fields (size, offset, radius, direction).
    uint32_t shapeRevision() const { return mShapeRevision; }

    void OnEnable() override;
    void OnDisable() override;

    // ---- physics world internals ----
    int physicsSlot = -1;     ///< index in the world's collider list while registered, else -1
    uint32_t physicsId = 0;   ///< new for each registration; 0 while not registered

protected:
    /// Appends this shape's world pieces, given the world frame of the object.
    struct WorldFrame {
        Vec2 center;  ///< world point of the offset
        Vec2 axisX;   ///< world direction of the local x axis (unit, mirrored with the scale)
        Vec2 axisY;   ///< world direction of the local y axis
        Vec2 scale;   ///< absolute world scale
    };
    virtual void BuildPieces(const WorldFrame& frame, ShapePieces& out) const = 0;
    void MarkShapeChanged();
    /// Reads the fields shared by every collider type ("offset", "isTrigger", "enabled").
    template <typename T, typename Fields>
    static void DescribeBaseFields(Fields& t);

private:
    Vec2 mOffset{0, 0};
    bool mIsTrigger = false;
    uint32_t mShapeRevision = 1;
};

template <typename T, typename Fields>
void Collider2D::DescribeBaseFields(Fields& t) {
    t.Custom("offset", [](T& c, const auto& j, auto&) { c.SetOffset(j.template get<Vec2>()); });
    t.Custom("isTrigger", [](T& c, const auto& j, auto&) { c.SetTrigger(j.template get<bool>()); });
    t.Custom("enabled", [](T& c, const auto& j, auto&) { c.SetEnabled(j.template get<bool>()); });
}

}  // namespace engine
