/*
 * Turns skeleton JSON into shared data and answers name lookups and curve evaluation on it.
 * Parsing goes bones, slots, animations, because each stage resolves names to indices in the
 * stages before it. Helpers throw on malformed values, and the nearest try block decides how much
 * is dropped: an attachment, a timeline, an event, a bone, a slot or a whole animation. Indices
 * are given out only when an entry is accepted, so they match vector positions even after skips.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

float Curve::Apply(float t) const {
    // The ends are exact for all curve types. A stepped curve therefore gives 0 up to the next key
    // and 1 once t reaches it.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (type) {
        case Type::Linear: return t;
        case Type::Stepped: return 0;
        case Type::Bezier: break;
    }
    // Cubic bezier from (0,0) to (1,1): find the parameter u whose x is t by bisection (the x of
    // a curve with control x in 0..1 is monotonic), then return its y.
    auto bez = [](float p1, float p2, float u) {
        float v = 1 - u;
        // One coordinate of the curve in Bernstein form. The start point is 0, so its term drops
        // out, and the end point is 1, which leaves u cubed.
        return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
    };
    // Only the x controls are clamped, since the search needs x to rise with u. The y controls are
    // used as given, so the eased value may overshoot 0..1.
    float cx1c = std::clamp(cx1, 0.0f, 1.0f), cx2c = std::clamp(cx2, 0.0f, 1.0f);
    float lo = 0, hi = 1, u = t;
    // Each round halves the interval, so 24 rounds narrow it to about 6e-8, near float precision.
    // With cx1 0, cx2 1 and t 0.25, the first u is 0.5 and its x is 0.5, which is not below t, so
    // hi becomes 0.5 and the search goes on in 0..0.5.
    for (int i = 0; i < 24; ++i) {
        u = (lo + hi) * 0.5f;
        if (bez(cx1c, cx2c, u) < t) lo = u;
        else hi = u;
    }
    return bez(cy1, cy2, u);
}

// The first match wins, so when two attachments share a name, the later one can be reached only by
// index.
int SlotData::FindAttachment(const std::string& attachmentName) const {
    for (size_t i = 0; i < attachments.size(); ++i)
        if (attachments[i].name == attachmentName) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindBone(const std::string& boneName) const {
    for (const auto& b : bones)
        if (b.name == boneName) return b.index;
    return -1;
}

int SkeletonData::FindSlot(const std::string& slotName) const {
    for (const auto& s : slots)
        if (s.name == slotName) return s.index;
    return -1;
}

// The result points into the animations vector, so it holds only while this data object lives and
// that vector is not changed.
const AnimationData* SkeletonData::FindAnimation(const std::string& animationName) const {
    for (const auto& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

namespace {

// A missing key and an explicit null both give the fallback. A value of the wrong type throws
// instead, and the callers' try blocks turn that into a log line.
template <typename T>
T Get(const json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    return it->template get<T>();
}

// A key without a curve gets the default, linear. An unknown string or an array of another size
// throws, which costs the timeline being read, not just this key.
Curve ReadCurve(const json& k) {
    Curve c;
    auto it = k.find("curve");
    if (it == k.end() || it->is_null()) return c;
    if (it->is_string()) {
        const auto& s = it->get_ref<const std::string&>();
        if (s == "stepped") c.type = Curve::Type::Stepped;
        else if (s == "linear") c.type = Curve::Type::Linear;
        else throw std::invalid_argument("unknown curve '" + s + "'");
    } else if (it->is_array() && it->size() == 4) {
        c.type = Curve::Type::Bezier;
        c.cx1 = it->at(0).get<float>();
        c.cy1 = it->at(1).get<float>();
        c.cx2 = it->at(2).get<float>();
        c.cy2 = it->at(3).get<float>();
    } else {
        throw std::invalid_argument("a curve is \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
    }
    return c;
}

AttachmentType ReadType(const std::string& s) {
    if (s == "capsule") return AttachmentType::Capsule;
    if (s == "circle") return AttachmentType::Circle;
    if (s == "polygon") return AttachmentType::Polygon;
    if (s == "region") return AttachmentType::Region;
    throw std::invalid_argument("unknown attachment type '" + s + "'");
}

// Only name and type are required; at() throws without them and the caller skips the attachment.
// Shape fields are read just for the type that uses them, so the others keep their defaults.
AttachmentData ReadAttachment(const json& a) {
    AttachmentData d;
    d.name = a.at("name").get<std::string>();
    d.type = ReadType(a.at("type").get<std::string>());
    d.x = Get(a, "x", 0.0f);
    d.y = Get(a, "y", 0.0f);
    d.rotation = Get(a, "rotation", 0.0f);
    d.scaleX = Get(a, "scaleX", 1.0f);
    d.scaleY = Get(a, "scaleY", 1.0f);
    d.fill = Get(a, "fill", Color::White());
    // The flag records that a gradient was given, which the colour alone could not show because
    // its default, white, is also a valid end colour. A null counts as not given.
    if (a.contains("gradient") && !a["gradient"].is_null()) {
        d.hasGradient = true;
        d.gradient = a["gradient"].get<Color>();
    }
    d.outline = Get(a, "outline", Color::Black());
    d.outlineWidth = Get(a, "outlineWidth", 0.0f);
    switch (d.type) {
        case AttachmentType::Capsule:
            d.length = Get(a, "length", 0.0f);
            d.radius = Get(a, "radius", 0.5f);
            // Must follow the read of radius, which is its fallback: a capsule with only "radius"
            // 0.8 gets 0.8 at both ends.
            d.radius2 = Get(a, "radius2", d.radius);
            break;
        case AttachmentType::Circle: d.radius = Get(a, "radius", 0.5f); break;
        case AttachmentType::Polygon:
            d.points = a.at("points").get<std::vector<Vec2>>();
            if (d.points.size() < 3) throw std::invalid_argument("a polygon needs at least 3 points");
            break;
        case AttachmentType::Region:
            d.image = Get(a, "image", std::string());
            d.width = Get(a, "width", 1.0f);
            d.height = Get(a, "height", 1.0f);
            if (a.contains("uv")) d.uv = a["uv"].get<Rect>();
            if (!a.contains("fill")) d.fill = Color::White();
            break;
    }
    return d;
}

template <typename Key>
void SortKeys(std::vector<Key>& keys) {
    // Keys may be listed in any order. Times 0.5, 0.2, 0.5 become 0.2, 0.5, 0.5, with the two at
    // 0.5 still in file order.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) { return x.time < y.time; });
}

// Returns false once any problem has been logged, but what could be read stays in out, and
// FromJson adds the animation either way. A missing name throws, and then the whole animation is
// skipped.
bool ReadAnimation(const json& a, const SkeletonData& sk, AnimationData& out, const std::string& source) {
    out.name = a.at("name").get<std::string>();
    // The latest key time met so far, over bones, slots and events. It serves as the duration when
    // the JSON gives none.
    float last = 0;
    bool ok = true;
    auto bad = [&](const std::string& what) {
        Log::Error("[SkeletonData] {}: animation '{}': {}", source, out.name, what);
        ok = false;
    };
    if (auto it = a.find("bones"); it != a.end() && it->is_object()) {
        for (auto& [boneName, tl] : it->items()) {
            int bone = sk.FindBone(boneName);
            if (bone < 0) {
                bad("unknown bone '" + boneName + "'");
                continue;
            }
            static const std::pair<const char*, BoneTimeline::Kind> kinds[] = {
                {"rotate", BoneTimeline::Kind::Rotate},
                {"translate", BoneTimeline::Kind::Translate},
                {"scale", BoneTimeline::Kind::Scale}};
            // Each kind present becomes its own timeline, so one bone can add up to three entries
            // to out.bones, in the order of this table.
            for (auto& [key, kind] : kinds) {
                auto kt = tl.find(key);
                if (kt == tl.end()) continue;
                BoneTimeline t;
                t.kind = kind;
                t.bone = bone;
                try {
                    for (const auto& k : *kt) {
                        BoneKey bk;
                        bk.time = Get(k, "time", 0.0f);
                        if (kind == BoneTimeline::Kind::Rotate) {
                            bk.a = Get(k, "angle", 0.0f);
                        } else {
                            // An omitted axis must leave the bone unchanged, which means 1 for
                            // scale and 0 for translation: a scale key with only "x" 2 reads as
                            // (2, 1).
                            float def = kind == BoneTimeline::Kind::Scale ? 1.0f : 0.0f;
                            bk.a = Get(k, "x", def);
                            bk.b = Get(k, "y", def);
                        }
                        bk.curve = ReadCurve(k);
                        last = std::max(last, bk.time);
                        t.keys.push_back(bk);
                    }
                } catch (const std::exception& e) {
                    // One bad key drops this whole timeline, as t is never stored. The loop then
                    // goes on to the bone's other kinds.
                    bad("bone '" + boneName + "' " + key + ": " + e.what());
                    continue;
                }
                SortKeys(t.keys);
                // Empty timelines are left out, so a stored one has at least one key.
                if (!t.keys.empty()) out.bones.push_back(std::move(t));
            }
        }
    }
    if (auto it = a.find("slots"); it != a.end() && it->is_object()) {
        for (auto& [slotName, tl] : it->items()) {
            int slot = sk.FindSlot(slotName);
            if (slot < 0) {
                bad("unknown slot '" + slotName + "'");
                continue;
            }
            // Both timelines of a slot share this try. A bad attachment key also skips the
            // colours, while a bad colour key leaves the attachment timeline already stored.
            try {
                if (auto at = tl.find("attachment"); at != tl.end()) {
                    AttachmentTimeline t;
                    t.slot = slot;
                    for (const auto& k : *at) {
                        AttachmentKey ak;
                        ak.time = Get(k, "time", 0.0f);
                        // A key with no name, or a null one, reads as "" and so clears the slot.
                        ak.name = Get(k, "name", std::string());
                        last = std::max(last, ak.time);
                        t.keys.push_back(ak);
                    }
                    SortKeys(t.keys);
                    if (!t.keys.empty()) out.attachments.push_back(std::move(t));
                }
                if (auto ct = tl.find("color"); ct != tl.end()) {
                    ColorTimeline t;
                    t.slot = slot;
                    for (const auto& k : *ct) {
                        ColorKey ck;
                        ck.time = Get(k, "time", 0.0f);
                        ck.color = Get(k, "color", Color::White());
                        ck.curve = ReadCurve(k);
                        last = std::max(last, ck.time);
                        t.keys.push_back(ck);
                    }
                    SortKeys(t.keys);
                    if (!t.keys.empty()) out.colors.push_back(std::move(t));
                }
            } catch (const std::exception& e) {
                bad("slot '" + slotName + "': " + e.what());
            }
        }
    }
    if (auto it = a.find("events"); it != a.end() && it->is_array()) {
        for (const auto& k : *it) {
            // Events are guarded one by one, so a bad one is lost alone and the rest of the list
            // still loads.
            try {
                EventKey ek;
                ek.time = Get(k, "time", 0.0f);
                ek.name = k.at("name").get<std::string>();
                ek.intValue = Get(k, "int", 0);
                ek.floatValue = Get(k, "float", 0.0f);
                ek.stringValue = Get(k, "string", std::string());
                last = std::max(last, ek.time);
                out.events.push_back(std::move(ek));
            } catch (const std::exception& e) {
                bad(std::string("event: ") + e.what());
            }
        }
        SortKeys(out.events);
    }
    // An explicit duration wins over the key times. With the last key at 1.2 and "duration" 2, the
    // animation runs 0.8 seconds past that key.
    out.duration = Get(a, "duration", last);
    // Written as a negated comparison so that NaN fails too, since NaN >= 0 is false; isfinite
    // then rules out infinity.
    if (!(out.duration >= 0) || !std::isfinite(out.duration)) {
        bad("duration must be a finite number >= 0");
        out.duration = last;
    }
    return ok;
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const json& j, const std::string& source) {
    auto sk = std::make_shared<SkeletonData>();
    if (!j.is_object() || !j.contains("bones") || !j["bones"].is_array() || j["bones"].empty()) {
        Log::Error("[SkeletonData] {}: a skeleton needs a non-empty \"bones\" array", source);
        return nullptr;
    }
    sk->name = j.value("name", source);
    try {
        // A negative mix becomes 0. If the value has the wrong type, the assignment never happens
        // and the default of 0.1 stays.
        sk->defaultMix = std::max(0.0f, Get(j, "mix", 0.1f));
    } catch (const std::exception& e) {
        Log::Error("[SkeletonData] {}: bad \"mix\": {}", source, e.what());
    }
    for (const auto& b : j["bones"]) {
        try {
            BoneData d;
            d.name = b.at("name").get<std::string>();
            // Later entries refer to bones by name, so a name must be unique. The first bone keeps
            // it and the duplicate is skipped.
            if (sk->FindBone(d.name) >= 0) throw std::invalid_argument("duplicate bone name");
            std::string parent = Get(b, "parent", std::string());
            if (!parent.empty()) {
                // The search sees only bones accepted so far, which guarantees that a parent's
                // index is lower than its child's; Skeleton::UpdateWorldTransform depends on this.
                // It also means that a bone naming a skipped parent is skipped in turn.
                d.parent = sk->FindBone(parent);
                if (d.parent < 0) throw std::invalid_argument("parent '" + parent + "' is not an earlier bone");
            } else if (!sk->bones.empty()) {
                d.parent = 0;  // every bone but the first hangs somewhere; the root by default
            }
            d.x = Get(b, "x", 0.0f);
            d.y = Get(b, "y", 0.0f);
            d.rotation = Get(b, "rotation", 0.0f);
            d.scaleX = Get(b, "scaleX", 1.0f);
            d.scaleY = Get(b, "scaleY", 1.0f);
            d.length = Get(b, "length", 0.0f);
            // Taken from the vector size at acceptance. If the second of three bones is skipped,
            // the third gets index 1, equal to its position.
            d.index = static_cast<int>(sk->bones.size());
            sk->bones.push_back(std::move(d));
        } catch (const std::exception& e) {
            Log::Error("[SkeletonData] {}: bone skipped: {}", source, e.what());
        }
    }
    // The array was not empty, but all its entries may have been skipped. Slots need a bone, so
    // loading stops here.
    if (sk->bones.empty()) {
        Log::Error("[SkeletonData] {}: no usable bone", source);
        return nullptr;
    }
    if (auto it = j.find("slots"); it != j.end() && it->is_array()) {
        for (const auto& s : *it) {
            try {
                SlotData d;
                d.name = s.at("name").get<std::string>();
                if (sk->FindSlot(d.name) >= 0) throw std::invalid_argument("duplicate slot name");
                std::string bone = s.at("bone").get<std::string>();
                d.bone = sk->FindBone(bone);
                if (d.bone < 0) throw std::invalid_argument("unknown bone '" + bone + "'");
                d.color = Get(s, "color", Color::White());
                d.attachment = Get(s, "attachment", std::string());
                if (auto at = s.find("attachments"); at != s.end()) {
                    for (const auto& a : *at) {
                        // An inner try, so that a bad attachment is dropped without losing its
                        // slot.
                        try {
                            d.attachments.push_back(ReadAttachment(a));
                        } catch (const std::exception& e) {
                            Log::Error("[SkeletonData] {}: slot '{}': attachment skipped: {}", source, d.name,
                                       e.what());
                        }
                    }
                }
                // Only logged: the slot is kept, and a Skeleton built from it starts with that
                // slot empty.
                if (!d.attachment.empty() && d.FindAttachment(d.attachment) < 0)
                    Log::Error("[SkeletonData] {}: slot '{}': setup attachment '{}' does not exist", source, d.name,
                               d.attachment);
                d.index = static_cast<int>(sk->slots.size());
                sk->slots.push_back(std::move(d));
            } catch (const std::exception& e) {
                Log::Error("[SkeletonData] {}: slot skipped: {}", source, e.what());
            }
        }
    }
    if (auto it = j.find("animations"); it != j.end() && it->is_array()) {
        for (const auto& a : *it) {
            AnimationData d;
            try {
                ReadAnimation(a, *sk, d, source);
                // Reached only if ReadAnimation did not throw, so a half-read animation is never
                // added.
                sk->animations.push_back(std::move(d));
            } catch (const std::exception& e) {
                Log::Error("[SkeletonData] {}: animation skipped: {}", source, e.what());
            }
        }
    }
    return sk;
}

std::shared_ptr<SkeletonData> ResourceLoader<SkeletonData>::Load(const std::string& path) {
    auto j = Resources::LoadJson(path);
    if (!j) return nullptr;
    // The path doubles as the source in log lines and as the skeleton's name when the JSON has
    // none.
    return SkeletonData::FromJson(*j, path);
}

}  // namespace engine
