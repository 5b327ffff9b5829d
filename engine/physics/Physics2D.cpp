#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

using physics::B2Shape;
using physics::FromB2;
using physics::PhysicsWorld;
using physics::ToB2;

Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

uint32_t Physics2D::DefaultRaycastLayers() {
    int ignore = LayerMask::NameToLayer("Ignore Raycast");
    return ignore >= 0 ? ~(1u << ignore) : AllLayers;
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    LayerMask::SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) { return !LayerMask::LayersCollide(layer1, layer2); }

namespace {

// Smallest half extent of a query box: a zero-sized box is searched as a tiny one.
constexpr float kMinHalfExtent = 1.0e-4f;

b2Transform Identity() {
    b2Transform t;
    t.SetIdentity();
    return t;
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool CheckInput(const char* query, Vec2 a, Vec2 b, float x) {
    if (Finite(a) && Finite(b) && !std::isnan(x)) return true;
    Log::Error("[Physics2D] {} called with a non-finite value; no result", query);
    return false;
}

// Length of a cast: negative is 0, beyond Infinity (or infinite) is Infinity.
float ClampDistance(float d) {
    if (!(d > 0)) return 0.0f;
    return std::min(d, Physics2D::Infinity);
}

void MakeBox(Vec2 center, Vec2 size, float angleDeg, B2Shape& out) {
    ShapePieces p;
    ShapePiece box;
    box.kind = ShapePiece::Kind::Box;
    box.center = center;
    box.halfExtents = glm::max(glm::abs(size) * 0.5f, Vec2(kMinHalfExtent));
    box.angle = angleDeg * Mathf::Deg2Rad;
    p.Add(box);
    ToB2(p, out);
}

void MakeCircle(Vec2 center, float radius, B2Shape& out) {
    ShapePieces p;
    ShapePiece c;
    c.kind = ShapePiece::Kind::Circle;
    c.center = center;
    c.radius = std::fabs(radius);
    p.Add(c);
    ToB2(p, out);
}

// A registered collider whose box touches the query's, with its shape.
struct Candidate {
    uint32_t id;
    Collider2D* collider;
    const B2Shape* shape;
};

// Registered colliders whose AABB touches the box and whose layer is in the mask, by id.
struct Gather {
    const PhysicsWorld* world;
    uint32_t mask;
    std::vector<Candidate>* out;
    bool QueryCallback(int32 treeId) {
        auto* c = static_cast<Collider2D*>(world->tree().GetUserData(treeId));
        if ((mask >> c->gameObject()->layer()) & 1u) out->push_back({c->physicsId, c, &world->ShapeAt(c->physicsSlot)});
        return true;
    }
};

const std::vector<Candidate>& Candidates(const b2AABB& box, uint32_t mask) {
    static std::vector<Candidate> list;  // main thread only; reused between queries
    list.clear();
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncAll();
    Gather g{&w, mask, &list};
    w.tree().Query(&g, box);
    if (list.size() > 1)
        std::sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) { return a.id < b.id; });
    return list;
}

bool Overlaps(const B2Shape& a, const B2Shape& b) {
    if (!b2TestOverlap(a.aabb, b.aabb)) return false;
    b2Transform id = Identity();
    for (int i = 0; i < a.count; ++i)
        for (int k = 0; k < b.count; ++k)
            if (b2TestOverlap(a.piece[i].shape(), 0, b.piece[k].shape(), 0, id, id)) return true;
    return false;
}

// The gap between one piece of a collider (A, the target) and the cast shape (B) moved by
// `shift`, with the point of A nearest to B. Box2D's own radius handling merges the two witness
// points when the shapes touch, so the round parts are added here from the core distance.
struct Gap {
    float distance = 0;  // surface to surface; negative when overlapping
    Vec2 pointOnTarget{0, 0};
    Vec2 towardCaster{0, 0};  // unit, from the target's core toward the caster's; zero when cores overlap
};

Gap Closest(const b2Shape* target, const b2Shape* caster, b2Vec2 shift) {
    b2DistanceInput in;
    in.proxyA.Set(target, 0);
    in.proxyB.Set(caster, 0);
    in.transformA = Identity();
    in.transformB.Set(shift, 0.0f);
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    Gap g;
    float rA = in.proxyA.m_radius, rB = in.proxyB.m_radius;
    g.distance = out.distance - rA - rB;
    g.pointOnTarget = FromB2(out.pointA);
    if (out.distance > b2_epsilon) {
        g.towardCaster = FromB2(out.pointB - out.pointA) / out.distance;
        g.pointOnTarget += g.towardCaster * rA;
    }
    return g;
}

// The distance under which two shapes count as overlapping (the same as b2TestOverlap's).
constexpr float kOverlap = 10.0f * b2_epsilon;

struct PieceHit {
    bool hit = false;
    float distance = 0;
    Vec2 point{0, 0};
    Vec2 normal{0, 0};
};

// Sweeps the caster along dir (unit) for length against one piece of a collider.
PieceHit CastPiece(const b2Shape* target, const b2Shape* caster, Vec2 dir, float length) {
    PieceHit r;
    Gap start = Closest(target, caster, b2Vec2(0, 0));
    if (start.distance < kOverlap) {
        r.hit = true;
        r.point = start.pointOnTarget;
        r.normal = -dir;
        return r;
    }
    if (length <= 0.0f || dir == Vec2(0, 0)) return r;

    float travelled = 0.0f;
    Vec2 normal{0, 0};
    b2ShapeCastInput in;
    in.proxyA.Set(target, 0);
    in.proxyB.Set(caster, 0);
    in.transformA = Identity();
    in.transformB = Identity();
    in.translationB = ToB2(dir * length);
    b2ShapeCastOutput out;
    if (b2ShapeCast(&out, &in)) {
        travelled = out.lambda * length;
        normal = FromB2(out.normal);
    } else if (start.distance <= 2.0f * b2_linearSlop) {
        // Within the cast's tolerance at the start: the shapes nearly touch, so the sweep is
        // settled from the closest points alone.
        normal = start.towardCaster;
    } else {
        return r;
    }
    // The sweep stops a tolerance short of the surface: close the remaining gap along dir.
    Gap at = Closest(target, caster, ToB2(dir * travelled));
    float closing = -glm::dot(dir, normal);
    if (at.distance >= kOverlap) {
        if (closing <= 1.0e-4f) return r;  // moving along or away from the surface
        travelled += at.distance / closing;
        if (travelled > length + b2_linearSlop) return r;
        travelled = std::min(travelled, length);
        at = Closest(target, caster, ToB2(dir * travelled));
    }
    r.hit = true;
    r.distance = travelled;
    r.point = at.pointOnTarget;
    r.normal = normal;
    return r;
}

// A ray against one piece; a ray that starts inside hits at distance 0.
PieceHit RayPiece(const b2Shape* target, Vec2 origin, Vec2 dir, float length) {
    PieceHit r;
    b2Transform id = Identity();
    if (target->TestPoint(id, ToB2(origin))) {
        r.hit = true;
        r.point = origin;
        r.normal = -dir;
        return r;
    }
    if (length <= 0.0f || dir == Vec2(0, 0)) return r;
    b2RayCastInput in;
    in.p1 = ToB2(origin);
    in.p2 = ToB2(origin + dir * length);
    in.maxFraction = 1.0f;
    b2RayCastOutput out;
    if (!target->RayCast(&out, in, id, 0)) return r;
    r.hit = true;
    r.distance = out.fraction * length;
    r.point = origin + dir * r.distance;
    r.normal = FromB2(out.normal);
    return r;
}

Vec2 UnitOrZero(Vec2 v) {
    float len = glm::length(v);
    return len > 1.0e-12f ? v / len : Vec2(0, 0);
}

void SortHits(std::vector<std::pair<uint32_t, RaycastHit2D>>& hits) {
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        if (a.second.distance != b.second.distance) return a.second.distance < b.second.distance;
        return a.first < b.first;
    });
}

using Hits = std::vector<std::pair<uint32_t, RaycastHit2D>>;

// The list the single-result queries fill (main thread only, as the candidates' list): a cast
// a frame allocates nothing once it has grown.
Hits& ReusedHits() {
    static Hits hits;
    return hits;
}

// Into hits (emptied first): the hits of a ray or shape moved `length` along its direction
// against every collider of the mask whose bounds meet `box`, nearest first (equal distances in
// id order). hitPiece tests one piece of a collider, and a collider's hit is its nearest
// piece's; centroid gives where the moved ray or shape stands at that hit.
template <typename HitPiece, typename Centroid>
void SweepHits(Hits& hits, const b2AABB& box, uint32_t mask, float length, bool firstOnly, HitPiece hitPiece,
               Centroid centroid) {
    hits.clear();
    for (const Candidate& p : Candidates(box, mask)) {
        PieceHit best;
        for (int i = 0; i < p.shape->count; ++i) {
            PieceHit h = hitPiece(p.shape->piece[i].shape());
            if (h.hit && (!best.hit || h.distance < best.distance)) best = h;
        }
        if (!best.hit) continue;
        RaycastHit2D r;
        r.collider = p.collider;
        r.point = best.point;
        r.normal = best.normal;
        r.distance = best.distance;
        r.fraction = length > 0 ? best.distance / length : 0.0f;
        r.centroid = centroid(best);
        hits.emplace_back(p.id, r);
    }
    SortHits(hits);
    if (firstOnly && hits.size() > 1) hits.resize(1);
}

void RayHits(Hits& hits, Vec2 origin, Vec2 direction, float distance, uint32_t mask, bool firstOnly) {
    Vec2 dir = UnitOrZero(direction);
    float length = dir == Vec2(0, 0) ? 0.0f : ClampDistance(distance);
    b2AABB box;
    Vec2 end = origin + dir * length;
    box.lowerBound = ToB2(glm::min(origin, end));
    box.upperBound = ToB2(glm::max(origin, end));
    SweepHits(
        hits, box, mask, length, firstOnly,
        [&](const b2Shape* piece) { return RayPiece(piece, origin, dir, length); },
        [](const PieceHit& best) { return best.point; });
}

void BoxHits(Hits& hits, Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, uint32_t mask,
             bool firstOnly) {
    Vec2 dir = UnitOrZero(direction);
    float length = dir == Vec2(0, 0) ? 0.0f : ClampDistance(distance);
    B2Shape caster;
    MakeBox(origin, size, angle, caster);
    b2AABB swept = caster.aabb;
    b2Vec2 move = ToB2(dir * length);
    b2AABB moved;
    moved.lowerBound = caster.aabb.lowerBound + move;
    moved.upperBound = caster.aabb.upperBound + move;
    swept.Combine(moved);
    const b2Shape* cast = caster.piece[0].shape();
    SweepHits(
        hits, swept, mask, length, firstOnly,
        [&](const b2Shape* piece) { return CastPiece(piece, cast, dir, length); },
        [&](const PieceHit& best) { return origin + dir * best.distance; });
}

std::vector<Collider2D*> OverlapHits(const B2Shape& shape, uint32_t mask) {
    std::vector<Collider2D*> out;
    for (const Candidate& p : Candidates(shape.aabb, mask))
        if (Overlaps(shape, *p.shape)) out.push_back(p.collider);
    return out;
}

// The overlapping collider enabled earliest (candidates come in id order), or null.
Collider2D* FirstOverlap(const B2Shape& shape, uint32_t mask) {
    for (const Candidate& p : Candidates(shape.aabb, mask))
        if (Overlaps(shape, *p.shape)) return p.collider;
    return nullptr;
}

void Strip(const Hits& hits, std::vector<RaycastHit2D>& out) {
    out.clear();
    for (auto& h : hits) out.push_back(h.second);
}

std::vector<RaycastHit2D> Strip(const Hits& hits) {
    std::vector<RaycastHit2D> out;
    out.reserve(hits.size());
    Strip(hits, out);
    return out;
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    if (!CheckInput("Raycast", origin, direction, distance)) return {};
    Hits& hits = ReusedHits();
    RayHits(hits, origin, direction, distance, layerMask, true);
    return hits.empty() ? RaycastHit2D{} : hits[0].second;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    if (!CheckInput("RaycastAll", origin, direction, distance)) return {};
    Hits hits;
    RayHits(hits, origin, direction, distance, layerMask, false);
    return Strip(hits);
}

RaycastHit2D Physics2D::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                uint32_t layerMask) {
    if (!CheckInput("BoxCast", origin, direction, distance) || !CheckInput("BoxCast", size, Vec2(0), angle)) return {};
    Hits& hits = ReusedHits();
    BoxHits(hits, origin, size, angle, direction, distance, layerMask, true);
    return hits.empty() ? RaycastHit2D{} : hits[0].second;
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                                uint32_t layerMask) {
    if (!CheckInput("BoxCastAll", origin, direction, distance) || !CheckInput("BoxCastAll", size, Vec2(0), angle))
        return {};
    Hits hits;
    BoxHits(hits, origin, size, angle, direction, distance, layerMask, false);
    return Strip(hits);
}

void Physics2D::BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, uint32_t layerMask,
                           std::vector<RaycastHit2D>& out) {
    out.clear();
    if (!CheckInput("BoxCastAll", origin, direction, distance) || !CheckInput("BoxCastAll", size, Vec2(0), angle))
        return;
    Hits& hits = ReusedHits();
    BoxHits(hits, origin, size, angle, direction, distance, layerMask, false);
    Strip(hits, out);
}

Collider2D* Physics2D::OverlapBox(Vec2 point, Vec2 size, float angle, uint32_t layerMask) {
    if (!CheckInput("OverlapBox", point, size, angle)) return nullptr;
    B2Shape box;
    MakeBox(point, size, angle, box);
    return FirstOverlap(box, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 point, Vec2 size, float angle, uint32_t layerMask) {
    if (!CheckInput("OverlapBoxAll", point, size, angle)) return {};
    B2Shape box;
    MakeBox(point, size, angle, box);
    return OverlapHits(box, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, uint32_t layerMask) {
    if (!CheckInput("OverlapCircle", point, Vec2(0), radius)) return nullptr;
    B2Shape circle;
    MakeCircle(point, radius, circle);
    return FirstOverlap(circle, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask) {
    if (!CheckInput("OverlapCircleAll", point, Vec2(0), radius)) return {};
    B2Shape circle;
    MakeCircle(point, radius, circle);
    return OverlapHits(circle, layerMask);
}

}  // namespace engine
