#pragma once
// The physics world behind Physics2D and the colliders: the broad phase (Box2D's dynamic tree),
// the colliders' world shapes as Box2D shapes, and the trigger contacts of each fixed step.
// Private to engine/physics: it includes Box2D, which game code never sees.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

namespace engine {
class Transform;
}

namespace engine::physics {

/// One piece of a collider (or of a query shape) as a Box2D shape in world coordinates.
struct B2Piece {
    b2PolygonShape box;
    b2CircleShape circle;
    bool isCircle = false;
    const b2Shape* shape() const { return isCircle ? static_cast<const b2Shape*>(&circle) : &box; }
};

/// A collider's or a query's shape: up to three pieces.
struct B2Shape {
    B2Piece piece[3];
    int count = 0;
    b2AABB aabb{};
};

/// Converts world pieces to Box2D shapes (polygons get no skin radius, so boxes are exact).
void ToB2(const ShapePieces& pieces, B2Shape& out);
b2Vec2 ToB2(Vec2 v);
Vec2 FromB2(const b2Vec2& v);

// The hot part of a registered collider; its shape sits at the same index in the shape list.
struct ColliderProxy {
    Collider2D* collider = nullptr;  // registered colliders are alive: they leave on OnDisable
    Transform* transform = nullptr;
    uint32_t id = 0;
    int treeId = -1;
    uint64_t syncedTransform = 0;
    uint32_t syncedShape = 0;
};

class PhysicsWorld : public EngineSystem {
public:
    /// The one world; registers itself with the engine on first use.
    static PhysicsWorld& Get();

    void Add(Collider2D* c);
    void Remove(Collider2D* c);

    /// Brings every registered collider's world shape up to date with its transform and fields.
    void SyncAll();
    /// A collider's shape field changed: the next sync looks at every collider.
    void MarkShapesDirty() { mShapesDirty = true; }
    const std::vector<ColliderProxy>& proxies() const { return mProxies; }
    const B2Shape& ShapeAt(int slot) const { return mShapes[slot]; }
    const b2DynamicTree& tree() const { return mTree; }
    /// The slot of the collider behind a tree proxy.
    int SlotOfTree(int treeId) const { return static_cast<Collider2D*>(mTree.GetUserData(treeId))->physicsSlot; }

    void FixedStep(float dt) override;
    void Shutdown() override;

private:
    PhysicsWorld();
    void Rebuild(int slot);

    struct Contact {
        uint32_t idA = 0, idB = 0;  // idA < idB
        Ref<Collider2D> a, b;
        uint64_t Key() const { return (uint64_t(idA) << 32) | idB; }
    };
    bool IsLive(const Ref<Collider2D>& c, uint32_t id) const;
    void Send(int kind, const Ref<Collider2D>& receiver, uint32_t receiverId, const Ref<Collider2D>& other);

    // FixedStep's lists, kept between steps so that a step allocates nothing once they fit.
    std::vector<Contact> mNow, mEnded, mStarted, mStayed, mNext;
    b2DynamicTree mTree;
    std::vector<ColliderProxy> mProxies;
    std::vector<B2Shape> mShapes;  // parallel to mProxies
    uint64_t mSeenTransforms = 0;  // Transform::LatestVersion() at the last full sync
    bool mShapesDirty = true;
    std::vector<Contact> mContacts;  // sorted by key
    uint32_t mNextId = 1;
};

}  // namespace engine::physics
