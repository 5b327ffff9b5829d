#pragma once
// Skeleton data: the shared, read-only description of a 2D skeleton loaded from
// "Skeletons/..." JSON assets (format in docs/CONTENT.md, "Skeleton format"). One SkeletonData is
// shared by every Skeleton posed from it; nothing here changes after loading.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/resources/JsonTypes.h"
#include "engine/resources/Resources.h"

namespace engine {

/// Interpolation from one key to the next. Bezier control points are in the unit square
/// (x = fraction of the key interval, y = fraction of the value change).
struct Curve {
    enum class Type { Linear, Stepped, Bezier };
    Type type = Type::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    /// Eased fraction for a time fraction t in 0..1.
    float Apply(float t) const;
};

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  ///< always a lower index: parents come first
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float length = 0;
};

enum class AttachmentType { Capsule, Circle, Polygon, Region };

/// One drawable part placed on a slot's bone. Shapes carry a fill colour, an optional gradient
/// end colour and an optional outline; regions show a rectangle of an image.
struct AttachmentData {
    std::string name;
    AttachmentType type = AttachmentType::Circle;
    // placement relative to the bone
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // look
    Color fill = Color::White();
    bool hasGradient = false;
    Color gradient = Color::White();
    Color outline = Color::Black();
    float outlineWidth = 0;  ///< 0: no outline
    // capsule: from (0,0) along +x to (length,0), radius at the start, radius2 at the end
    float length = 0, radius = 0.5f, radius2 = 0.5f;
    // polygon: points in attachment space, counter-clockwise or clockwise, convex or simple
    std::vector<Vec2> points;
    // region: an image rectangle of width x height centred on the placement
    std::string image;
    float width = 1, height = 1;
    Rect uv{0, 0, 1, 1};
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color color = Color::White();
    std::string attachment;  ///< setup attachment name ("" = none)
    std::vector<AttachmentData> attachments;

    /// Index into attachments, or -1.
    int FindAttachment(const std::string& attachmentName) const;
};

/// One key of an event timeline: the values arrive with the event as (int, float, string).
struct EventKey {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct BoneKey {
    float time = 0;
    float a = 0, b = 0;  ///< rotate: angle in a; translate and scale: x in a, y in b
    Curve curve;
};
struct BoneTimeline {
    enum class Kind { Rotate, Translate, Scale };
    Kind kind = Kind::Rotate;
    int bone = 0;
    std::vector<BoneKey> keys;  ///< sorted by time
};

struct AttachmentKey {
    float time = 0;
    std::string name;  ///< "" clears the slot
};
struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

struct ColorKey {
    float time = 0;
    Color color;
    Curve curve;
};
struct ColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<AttachmentTimeline> attachments;
    std::vector<ColorTimeline> colors;
    std::vector<EventKey> events;  ///< sorted by time (stable for equal times)
};

class SkeletonData {
public:
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;  ///< in draw order, back to front
    std::vector<AnimationData> animations;  ///< in data order
    float defaultMix = 0.1f;  ///< crossfade seconds between two animations

    int FindBone(const std::string& boneName) const;
    int FindSlot(const std::string& slotName) const;
    const AnimationData* FindAnimation(const std::string& animationName) const;

    /// Parses the JSON form. Bad entries are skipped with one log line each naming `source`;
    /// a document without a usable "bones" array gives null.
    static std::shared_ptr<SkeletonData> FromJson(const json& j, const std::string& source);
};

template <>
struct ResourceLoader<SkeletonData> {
    static std::shared_ptr<SkeletonData> Load(const std::string& path);
};

}  // namespace engine
