#pragma once
// A timed effect entry of a fighter move: spawned `timeCreate` seconds after the state was
// entered, at `offset` in the fighter's body frame (mirrored with facing).
#include "engine/math/Vector.h"
#include "fighters/data/DataJson.h"
#include "fighters/data/TemplateRef.h"

namespace obol {

struct ParticleEffect {
    TemplateRef template_;  ///< JSON "template"
    float timeCreate = 0;
    engine::Vec3 offset{0, 0, 0};
    bool isAutoDestroy = false;

    bool operator==(const ParticleEffect&) const = default;
};

void to_json(json& j, const ParticleEffect& p);
void from_json(const json& j, ParticleEffect& p);

}  // namespace obol
