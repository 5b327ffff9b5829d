#pragma once
// Transform: position, rotation (degrees about Z) and scale relative to the parent, plus the
// ordered list of children. Every GameObject has exactly one (a RectTransform for UI objects).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;
    const char* TypeName() const override { return "Transform"; }

    // ---- local ----
    Vec3 localPosition() const { return mLocalPosition; }
    void SetLocalPosition(Vec3 p);
    float localRotation() const { return mLocalRotation; }  ///< degrees
    void SetLocalRotation(float degrees);
    Vec3 localEulerAngles() const { return {0, 0, mLocalRotation}; }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(e.z); }
    Vec3 localScale() const { return mLocalScale; }
    void SetLocalScale(Vec3 s);

    // ---- world ----
    Vec3 position() const;
    void SetPosition(Vec3 p);
    float rotation() const;  ///< world rotation in degrees
    void SetRotation(float degrees);
    Vec3 eulerAngles() const { return {0, 0, rotation()}; }
    Vec3 lossyScale() const;
    /// Local point -> world point, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// Local direction -> world direction (rotation and scale sign, no translation).
    Vec3 TransformDirection(Vec3 local) const;
    Vec3 right() const { return TransformDirection({1, 0, 0}); }
    Vec3 up() const { return TransformDirection({0, 1, 0}); }
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    // ---- hierarchy ----
    Transform* parent() const { return mParent; }
    /// Reparents; keeps the world position when worldPositionStays (rotation and scale too,
    /// as far as a 2D transform can). nullptr makes the object a root of its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(mChildren.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return mChildren; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    /// Child by name, or a path of names split by '/' ("Panel/Button/Label"); inactive included.
    Transform* Find(const std::string& path) const;

    /// Bumped whenever this transform or an ancestor moves; renderers and colliders cache on it.
    uint64_t version() const { return mVersion; }
    /// The newest version() of any transform: while it is unchanged, no transform has moved.
    static uint64_t LatestVersion();

protected:
    virtual void OnTransformChanged() {}
    /// A component was added to this transform's object or removed from it (the transform
    /// itself excepted): for transforms that keep what they found on their object.
    virtual void OnComponentsChanged() {}
    /// A child left this transform (moved to another parent) or moved among its siblings. A
    /// child that arrives sees its new parent itself (OnTransformChanged).
    virtual void OnChildrenChanged() {}

private:
    friend class GameObject;
    void MarkChanged();
    void ComputeWorld() const;

    Vec3 mLocalPosition{0, 0, 0};
    float mLocalRotation = 0;
    Vec3 mLocalScale{1, 1, 1};
    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;

    mutable bool mDirty = true;
    mutable Vec3 mWorldPos{0, 0, 0};
    mutable float mWorldRot = 0;
    mutable Vec3 mWorldScale{1, 1, 1};
    mutable float mCos = 1, mSin = 0;
    uint64_t mVersion = 1;
};

}  // namespace engine
