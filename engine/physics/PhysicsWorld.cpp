#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace engine::physics {

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

void ToB2(const ShapePieces& pieces, B2Shape& out) {
    out.count = 0;
    b2Transform identity;
    identity.SetIdentity();
    for (int i = 0; i < pieces.count; ++i) {
        const ShapePiece& p = pieces.piece[i];
        B2Piece& b = out.piece[out.count++];
        if (p.kind == ShapePiece::Kind::Circle) {
            b.isCircle = true;
            b.circle.m_p = ToB2(p.center);
            b.circle.m_radius = p.radius;
        } else {
            b.isCircle = false;
            b.box.SetAsBox(p.halfExtents.x, p.halfExtents.y, ToB2(p.center), p.angle);
            b.box.m_radius = 0.0f;
        }
        b2AABB a;
        b.shape()->ComputeAABB(&a, identity, 0);
        if (i == 0) out.aabb = a;
        else out.aabb.Combine(a);
    }
    if (out.count == 0) out.aabb.lowerBound = out.aabb.upperBound = b2Vec2(0, 0);
}

namespace {
// Box2D's own tree margin is sized for metres; bodies here are tens of units tall and step a few
// units a frame, so the broad phase keeps a margin of its own around each collider.
constexpr float kLooseMargin = 1.0f;

b2AABB Loose(const b2AABB& box) {
    b2AABB out;
    out.lowerBound = box.lowerBound - b2Vec2(kLooseMargin, kLooseMargin);
    out.upperBound = box.upperBound + b2Vec2(kLooseMargin, kLooseMargin);
    return out;
}
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: the engine keeps a pointer to it until the process ends.
    static PhysicsWorld* world = [] {
        auto* w = new PhysicsWorld();
        Engine::AddSystem(w, 0);
        return w;
    }();
    return *world;
}

PhysicsWorld::PhysicsWorld() = default;

void PhysicsWorld::Add(Collider2D* c) {
    if (c->physicsSlot >= 0) return;
    ColliderProxy p;
    p.collider = c;
    p.transform = c->transform();
    p.id = mNextId++;
    if (mNextId == 0) mNextId = 1;  // ids wrap after four billion registrations; 0 means none
    int slot = static_cast<int>(mProxies.size());
    mProxies.push_back(p);
    mShapes.emplace_back();
    Rebuild(slot);
    mProxies[slot].treeId = mTree.CreateProxy(Loose(mShapes[slot].aabb), c);
    c->physicsSlot = slot;
    c->physicsId = p.id;
}

void PhysicsWorld::Remove(Collider2D* c) {
    int slot = c->physicsSlot;
    if (slot < 0 || slot >= static_cast<int>(mProxies.size()) || mProxies[slot].collider != c) return;
    mTree.DestroyProxy(mProxies[slot].treeId);
    if (slot != static_cast<int>(mProxies.size()) - 1) {
        mProxies[slot] = mProxies.back();
        mShapes[slot] = mShapes.back();
        mProxies[slot].collider->physicsSlot = slot;
    }
    mProxies.pop_back();
    mShapes.pop_back();
    c->physicsSlot = -1;
    c->physicsId = 0;
}

void PhysicsWorld::Rebuild(int slot) {
    ColliderProxy& p = mProxies[slot];
    ToB2(p.collider->WorldPieces(), mShapes[slot]);
    p.syncedTransform = p.transform->version();
    p.syncedShape = p.collider->shapeRevision();
}

void PhysicsWorld::SyncAll() {
    // Queries come in bursts between moves: when no transform moved and no shape field changed
    // since the last sync, nothing needs a look.
    uint64_t latest = Transform::LatestVersion();
    if (!mShapesDirty && latest == mSeenTransforms) return;
    for (int slot = 0; slot < static_cast<int>(mProxies.size()); ++slot) {
        ColliderProxy& p = mProxies[slot];
        if (p.transform->version() == p.syncedTransform && p.collider->shapeRevision() == p.syncedShape) continue;
        b2Vec2 before = mShapes[slot].aabb.GetCenter();
        Rebuild(slot);
        const b2AABB& now = mShapes[slot].aabb;
        // The tree keeps a loose box; a collider that stays inside it needs no re-insertion.
        if (!mTree.GetFatAABB(p.treeId).Contains(now)) mTree.MoveProxy(p.treeId, Loose(now), now.GetCenter() - before);
    }
    mSeenTransforms = latest;
    mShapesDirty = false;
}

bool PhysicsWorld::IsLive(const Ref<Collider2D>& c, uint32_t id) const {
    Collider2D* p = c.get();
    return p && p->physicsId == id;
}

namespace {
enum { kEnter = 0, kStay = 1, kExit = 2 };

bool Touching(const B2Shape& a, const B2Shape& b) {
    if (!b2TestOverlap(a.aabb, b.aabb)) return false;
    b2Transform identity;
    identity.SetIdentity();
    for (int i = 0; i < a.count; ++i)
        for (int k = 0; k < b.count; ++k)
            if (b2TestOverlap(a.piece[i].shape(), 0, b.piece[k].shape(), 0, identity, identity)) return true;
    return false;
}
}  // namespace

void PhysicsWorld::Send(int kind, const Ref<Collider2D>& receiver, uint32_t receiverId, const Ref<Collider2D>& other) {
    Collider2D* self = receiver.get();
    if (!self || self->physicsId != receiverId) return;
    GameObject* go = self->gameObject();
    Collider2D* arg = other.get();
    size_t n = go->components().size();  // components added by a handler wait for the next step
    for (size_t i = 0; i < n && i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
        switch (kind) {
            case kEnter: Engine::CallSafely("OnTriggerEnter2D", c, [&] { c->OnTriggerEnter2D(arg); }); break;
            case kStay: Engine::CallSafely("OnTriggerStay2D", c, [&] { c->OnTriggerStay2D(arg); }); break;
            default: Engine::CallSafely("OnTriggerExit2D", c, [&] { c->OnTriggerExit2D(arg); }); break;
        }
        // A handler may have disabled or destroyed the receiving collider: it hears no more.
        if (!receiver || receiver->physicsId != receiverId) return;
    }
}

void PhysicsWorld::FixedStep(float) {
    SyncAll();

    // 1. The touching pairs of this step, found from the trigger side of each pair.
    std::vector<Contact>& now = mNow;
    now.clear();
    for (int tSlot = 0; tSlot < static_cast<int>(mProxies.size()); ++tSlot) {
        const ColliderProxy& t = mProxies[tSlot];
        if (!t.collider->isTrigger()) continue;
        GameObject* tGo = t.collider->gameObject();
        uint32_t tMask = LayerMask::CollisionMask(tGo->layer());
        struct Finder {
            const PhysicsWorld* world;
            const ColliderProxy* t;
            const B2Shape* tShape;
            GameObject* tGo;
            uint32_t tMask;
            std::vector<Contact>* out;
            bool QueryCallback(int32 treeId) {
                int oSlot = world->SlotOfTree(treeId);
                const ColliderProxy& o = world->proxies()[oSlot];
                if (o.id == t->id) return true;
                // Two triggers meet once: the one with the smaller id reports the pair.
                if (o.collider->isTrigger() && o.id < t->id) return true;
                GameObject* oGo = o.collider->gameObject();
                if (oGo == tGo || !((tMask >> oGo->layer()) & 1u)) return true;
                if (!Touching(*tShape, world->ShapeAt(oSlot))) return true;
                Contact c;
                bool tFirst = t->id < o.id;
                c.idA = tFirst ? t->id : o.id;
                c.idB = tFirst ? o.id : t->id;
                c.a = tFirst ? t->collider : o.collider;
                c.b = tFirst ? o.collider : t->collider;
                out->push_back(std::move(c));
                return true;
            }
        } finder{this, &t, &mShapes[tSlot], tGo, tMask, &now};
        mTree.Query(&finder, mShapes[tSlot].aabb);
    }
    std::sort(now.begin(), now.end(), [](const Contact& x, const Contact& y) { return x.Key() < y.Key(); });

    // 2. Compare with the last step: ended, new and continuing contacts.
    std::vector<Contact>& ended = mEnded;
    std::vector<Contact>& started = mStarted;
    std::vector<Contact>& stayed = mStayed;
    ended.clear();
    started.clear();
    stayed.clear();
    size_t i = 0, k = 0;
    while (i < mContacts.size() || k < now.size()) {
        if (k == now.size() || (i < mContacts.size() && mContacts[i].Key() < now[k].Key())) {
            ended.push_back(mContacts[i++]);
        } else if (i == mContacts.size() || now[k].Key() < mContacts[i].Key()) {
            started.push_back(now[k++]);
        } else {
            stayed.push_back(now[k++]);
            ++i;
        }
    }

    // 3. Report: exits, then enters, then stays. Handlers may enable, disable, move or destroy
    // colliders; a side that is no longer the same registration hears nothing more.
    for (const Contact& c : ended) {
        Send(kExit, c.a, c.idA, c.b);
        Send(kExit, c.b, c.idB, c.a);
    }
    std::vector<Contact>& next = mNext;
    next.clear();
    for (const Contact& c : started) {
        if (!IsLive(c.a, c.idA) || !IsLive(c.b, c.idB)) continue;  // ended before it was reported
        Send(kEnter, c.a, c.idA, c.b);
        Send(kEnter, c.b, c.idB, c.a);
        next.push_back(c);
    }
    for (const Contact& c : stayed) {
        if (IsLive(c.a, c.idA) && IsLive(c.b, c.idB)) {
            Send(kStay, c.a, c.idA, c.b);
            Send(kStay, c.b, c.idB, c.a);
        }
        next.push_back(c);
    }
    std::sort(next.begin(), next.end(), [](const Contact& x, const Contact& y) { return x.Key() < y.Key(); });
    mContacts.swap(next);
    next.clear();
    now.clear();
    ended.clear();
    started.clear();
    stayed.clear();
}

void PhysicsWorld::Shutdown() { mContacts.clear(); }

}  // namespace engine::physics
