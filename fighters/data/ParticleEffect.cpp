/*
 * Converts a timed effect entry to and from JSON; the member is template_ because template is a
 * C++ keyword, while the key has no underscore.
 */
#include "fighters/data/ParticleEffect.h"

namespace obol {

void to_json(json& j, const ParticleEffect& p) {
    j = json{{"template", p.template_}, {"timeCreate", p.timeCreate}, {"offset", p.offset},
             {"isAutoDestroy", p.isAutoDestroy}};
}

void from_json(const json& j, ParticleEffect& p) {
    // Start from defaults so that nothing of an earlier entry survives.
    p = ParticleEffect{};
    ReadField(j, "ParticleEffect", "template", p.template_);
    ReadField(j, "ParticleEffect", "timeCreate", p.timeCreate);
    ReadField(j, "ParticleEffect", "offset", p.offset);
    ReadField(j, "ParticleEffect", "isAutoDestroy", p.isAutoDestroy);
}

}  // namespace obol
