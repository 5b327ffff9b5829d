/*
 * Maintains a 2D transform tree in which local values are the stored truth and world values a
 * cache filled on demand. A local setter calls MarkChanged, which marks the whole subtree stale; a
 * world getter calls ComputeWorld, which refreshes stale ancestors first. World setters convert
 * into the parent's space and go through the local setters.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
uint64_t gVersionCounter = 1;
}

// Runs on descendants even when they are already stale, so each change gives them a new version
// and a hook call. mDirty is set before the hook, so a hook that reads this world pose has it
// recomputed.
void Transform::MarkChanged() {
    mDirty = true;
    mVersion = ++gVersionCounter;
    OnTransformChanged();
    for (Transform* c : mChildren) c->MarkChanged();
}

uint64_t Transform::LatestVersion() { return gVersionCounter; }

void Transform::SetLocalPosition(Vec3 p) {
    mLocalPosition = p;
    MarkChanged();
}
void Transform::SetLocalRotation(float degrees) {
    mLocalRotation = degrees;
    MarkChanged();
}
void Transform::SetLocalScale(Vec3 s) {
    mLocalScale = s;
    MarkChanged();
}

void Transform::ComputeWorld() const {
    if (!mDirty) return;
    if (!mParent) {
        mWorldPos = mLocalPosition;
        mWorldRot = mLocalRotation;
        mWorldScale = mLocalScale;
    } else {
        mParent->ComputeWorld();
        mWorldPos = mParent->TransformPoint(mLocalPosition);
        // A parent mirrored on one axis mirrors the child's rotation too.
        float sign = (mParent->mWorldScale.x * mParent->mWorldScale.y) < 0 ? -1.0f : 1.0f;
        // A parent scaled (-1, 1) and turned 30 degrees puts a child with local 10 at 30 - 10 =
        // 20.
        mWorldRot = mParent->mWorldRot + sign * mLocalRotation;
        mWorldScale = mParent->mWorldScale * mLocalScale;
    }
    float r = mWorldRot * Mathf::Deg2Rad;
    mCos = std::cos(r);
    mSin = std::sin(r);
    mDirty = false;
}

Vec3 Transform::position() const {
    ComputeWorld();
    return mWorldPos;
}

void Transform::SetPosition(Vec3 p) {
    if (mParent)
        SetLocalPosition(mParent->InverseTransformPoint(p));
    else
        SetLocalPosition(p);
}

float Transform::rotation() const {
    ComputeWorld();
    return mWorldRot;
}

void Transform::SetRotation(float degrees) {
    if (mParent) {
        mParent->ComputeWorld();
        float sign = (mParent->mWorldScale.x * mParent->mWorldScale.y) < 0 ? -1.0f : 1.0f;
        // Undoes the rule in ComputeWorld: under that mirrored parent at 30, world 20 gives -(20 -
        // 30) = 10.
        SetLocalRotation(sign * (degrees - mParent->mWorldRot));
    } else {
        SetLocalRotation(degrees);
    }
}

Vec3 Transform::lossyScale() const {
    ComputeWorld();
    return mWorldScale;
}

// World = parentWorld * T(local) * R * S, applied to a 2D point (z adds up).
Vec3 Transform::TransformPoint(Vec3 local) const {
    ComputeWorld();
    float x = local.x * mWorldScale.x, y = local.y * mWorldScale.y;
    return {mWorldPos.x + x * mCos - y * mSin, mWorldPos.y + x * mSin + y * mCos,
            mWorldPos.z + local.z * mWorldScale.z};
}

// Undoes TransformPoint backwards: move, turn back, divide by scale. With position (10, 0),
// rotation 90 and scale 2, world (10, 4) turns into (4, 0) and then (2, 0). An axis of zero scale
// gives 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    ComputeWorld();
    float dx = world.x - mWorldPos.x, dy = world.y - mWorldPos.y;
    float x = dx * mCos + dy * mSin, y = -dx * mSin + dy * mCos;
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(x, mWorldScale.x), div(y, mWorldScale.y), div(world.z - mWorldPos.z, mWorldScale.z)};
}

// Uses the sign of the scale alone, so mirroring flips the direction but size does not stretch it.
Vec3 Transform::TransformDirection(Vec3 local) const {
    ComputeWorld();
    float x = local.x * Mathf::Sign(mWorldScale.x), y = local.y * Mathf::Sign(mWorldScale.y);
    return {x * mCos - y * mSin, x * mSin + y * mCos, local.z};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == mParent) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // no cycles
    // Read before Reparent, while the old parent still defines the world pose.
    Vec3 wp = position();
    float wr = rotation();
    Vec3 ws = lossyScale();
    Transform* old = mParent;
    gameObject()->Reparent(parent ? parent->gameObject() : nullptr);
    if (old) old->OnChildrenChanged();
    if (worldPositionStays) {
        mLocalScale = ws;
        if (mParent) {
            Vec3 ps = mParent->lossyScale();
            // World scale 2 under a parent of 4 becomes 0.5; a zero parent axis keeps the world
            // value as local.
            auto div = [](float a, float b) { return b != 0 ? a / b : a; };
            mLocalScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        }
        mDirty = true;
        SetRotation(wr);
        SetPosition(wp);
    }
    // Needed when the local values were kept, as the world pose then follows the new parent.
    MarkChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return mChildren[index];
}

int Transform::GetSiblingIndex() const {
    if (!mParent) return gameObject()->RootIndex();
    auto it = std::find(mParent->mChildren.begin(), mParent->mChildren.end(), this);
    return static_cast<int>(it - mParent->mChildren.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!mParent) {
        gameObject()->SetRootIndex(index);
        return;
    }
    auto& v = mParent->mChildren;
    auto it = std::find(v.begin(), v.end(), this);
    if (it == v.end()) return;
    v.erase(it);
    // Clamped after the removal, so the index counts the other siblings: in A, B, C moving A to 1
    // gives B, A, C, and to 9 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
    mParent->OnChildrenChanged();
    MarkChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->mParent) t = t->mParent;
    return t;
}

// Also true for the transform itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->mParent)
        if (t == other) return true;
    return false;
}

// Goes down one level per name, taking the first child that matches; a missing name gives null.
// Empty parts stay in place, so "a//b" equals "a/b", but a wholly empty path gives null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Transform* next = nullptr;
        if (part.empty()) {
            next = const_cast<Transform*>(cur);
        } else {
            for (Transform* c : cur->mChildren)
                if (c->name() == part) {
                    next = c;
                    break;
                }
        }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this && path.empty() ? nullptr : cur);
}

}  // namespace engine
