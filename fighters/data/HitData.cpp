/*
 * Maps a HitData record to a flat JSON object and back, with one key per field. The writer and the
 * reader each spell the keys out, so a key changed on one side must be changed on the other or the
 * value is lost on a round trip.
 */
#include "fighters/data/HitData.h"

namespace obol {

void to_json(json& j, const HitData& h) {
    j = json{{"index", h.index},
             {"hitType", h.hitType},
             {"hitDirection", h.hitDirection},
             {"dame", h.dame},
             {"hitFx", h.hitFx},
             {"hitSound", h.hitSound},
             {"pushVector", h.pushVector},
             {"friction", h.friction},
             {"stunTime", h.stunTime},
             {"moveTime", h.moveTime},
             {"canCounter", h.canCounter},
             {"canBreakBlock", h.canBreakBlock},
             {"showSlowMotion", h.showSlowMotion}};
}

void from_json(const json& j, HitData& h) {
    // The reset clears whatever a reused object held before, so a field that ReadField leaves
    // untouched has its default, for example friction 0.
    h = HitData{};
    const char* r = "HitData";
    ReadField(j, r, "index", h.index);
    ReadField(j, r, "hitType", h.hitType);
    ReadField(j, r, "hitDirection", h.hitDirection);
    ReadField(j, r, "dame", h.dame);
    ReadField(j, r, "hitFx", h.hitFx);
    ReadField(j, r, "hitSound", h.hitSound);
    ReadField(j, r, "pushVector", h.pushVector);
    ReadField(j, r, "friction", h.friction);
    ReadField(j, r, "stunTime", h.stunTime);
    ReadField(j, r, "moveTime", h.moveTime);
    ReadField(j, r, "canCounter", h.canCounter);
    ReadField(j, r, "canBreakBlock", h.canBreakBlock);
    ReadField(j, r, "showSlowMotion", h.showSlowMotion);
}

}  // namespace obol
