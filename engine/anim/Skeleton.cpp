/*
 * Holds one skeleton's live pose and turns local bone values into world matrices in a single
 * forward pass. The bones and slots vectors run parallel to the arrays of the shared data, so one
 * index addresses both the live entry and its setup entry. World values stay as they were after a
 * change to a local pose until UpdateWorldTransform runs.
 */
#include "engine/anim/Skeleton.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float Bone::WorldRotation() const { return std::atan2(c, a) * Mathf::Rad2Deg; }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : mData(std::move(data)) {
    bones.resize(mData->bones.size());
    slots.resize(mData->slots.size());
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetBonesToSetupPose() {
    for (size_t i = 0; i < bones.size(); ++i) {
        const BoneData& d = mData->bones[i];
        Bone& b = bones[i];
        b.x = d.x;
        b.y = d.y;
        b.rotation = d.rotation;
        b.scaleX = d.scaleX;
        b.scaleY = d.scaleY;
    }
}

void Skeleton::ResetSlots() {
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i].color = mData->slots[i].color;
        slots[i].attachment = slots[i].baseAttachment;
    }
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    for (size_t i = 0; i < slots.size(); ++i) {
        const SlotData& d = mData->slots[i];
        slots[i].color = d.color;
        // An empty name and a name FindAttachment cannot find both end as -1, so the slot starts
        // empty in either case.
        slots[i].baseAttachment = slots[i].attachment = d.attachment.empty() ? -1 : d.FindAttachment(d.attachment);
    }
}

void Skeleton::UpdateWorldTransform() {
    for (size_t i = 0; i < bones.size(); ++i) {
        Bone& b = bones[i];
        float r = b.rotation * Mathf::Deg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        // The local matrix is rotation times scale. With rotation 90 and scaleX 2, la is about 0
        // and lc is 2, so the local point (1, 0) lands on (0, 2).
        float la = cs * b.scaleX, lb = -sn * b.scaleY, lc = sn * b.scaleX, ld = cs * b.scaleY;
        int p = mData->bones[i].parent;
        if (p < 0) {
            b.a = la, b.b = lb, b.c = lc, b.d = ld;
            b.worldX = b.x;
            b.worldY = b.y;
        } else {
            // The parent has a lower index, so this pass has already computed its world matrix;
            // visiting a child first would use the previous pose of its parent.
            const Bone& pb = bones[p];
            b.a = pb.a * la + pb.b * lc;
            b.b = pb.a * lb + pb.b * ld;
            b.c = pb.c * la + pb.d * lc;
            b.d = pb.c * lb + pb.d * ld;
            b.worldX = pb.a * b.x + pb.b * b.y + pb.worldX;
            b.worldY = pb.c * b.x + pb.d * b.y + pb.worldY;
        }
    }
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
    int s = FindSlot(slotName);
    if (s < 0) return false;
    int a = -1;
    if (!attachmentName.empty()) {
        a = mData->slots[s].FindAttachment(attachmentName);
        // This return comes before the write below, so a failed lookup leaves the slot as it was.
        if (a < 0) return false;
    }
    slots[s].attachment = slots[s].baseAttachment = a;
    return true;
}

void Skeleton::ClearAttachments() {
    for (auto& s : slots) s.attachment = s.baseAttachment = -1;
}

const AttachmentData* Skeleton::GetAttachment(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
    int a = slots[slot].attachment;
    if (a < 0) return nullptr;
    return &mData->slots[slot].attachments[a];
}

}  // namespace engine
