#pragma once
// Skeleton: one posed instance of a SkeletonData — the local pose and world transform of every
// bone (in skeleton space, y up), and the colour and attachment of every slot.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

struct Bone {
    // local pose relative to the parent
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // world transform in skeleton space: p' = [a b; c d] p + (worldX, worldY)
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    Vec2 LocalToWorld(Vec2 p) const { return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY}; }
    /// World rotation of the bone's x axis, degrees.
    float WorldRotation() const;
};

struct Slot {
    Color color = Color::White();
    int attachment = -1;      ///< index into the slot data's attachments, -1 = empty
    int baseAttachment = -1;  ///< what the slot returns to when an animation stops keying it
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *mData; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return mData; }

    std::vector<Bone> bones;
    std::vector<Slot> slots;

    /// Bones back to the setup pose (slots keep their attachments).
    void SetBonesToSetupPose();
    /// Slot colours to setup and attachments to their base attachments.
    void ResetSlots();
    /// Everything, attachments included, to the data's setup.
    void SetToSetupPose();
    /// Recomputes every bone's world transform from the local poses (parents first).
    void UpdateWorldTransform();

    /// Shows `attachmentName` on the slot (also as its base attachment); "" empties it. Unknown
    /// slot or attachment: returns false and changes nothing.
    bool SetAttachment(const std::string& slotName, const std::string& attachmentName);
    /// Empties every slot (base attachments too).
    void ClearAttachments();
    /// The attachment a slot shows, or null.
    const AttachmentData* GetAttachment(int slot) const;

    int FindBone(const std::string& name) const { return mData->FindBone(name); }
    int FindSlot(const std::string& name) const { return mData->FindSlot(name); }

private:
    std::shared_ptr<const SkeletonData> mData;
};

}  // namespace engine
