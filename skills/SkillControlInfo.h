#pragma once
// SkillControlInfo: on a fighter's skill controller template (entry 0 of its ultimate's
// projectiles). It tells the fighter's pool which ultimate damage objects and how many
// ultimate hit effects to make when the fighter is created.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "fighters/data/TemplateRef.h"

namespace obol {

class SkillControlInfo : public engine::Component {
    OBOL_COMPONENT(SkillControlInfo)
  public:
    /// The ultimate needs no pooled damage objects.
    bool noProjectiles = false;
    /// The ultimate brings its own hit effects: no pooled ultimate hit effects are made.
    bool hasBuiltInHitEffects = false;
    /// The kinds of damage object, in pool order, and the copies of each kind.
    std::vector<TemplateRef> skillProjectiles;
    std::vector<int> projectileCounts;
    /// Copies of each ultimate hit effect kind (ULTIMATE_MOVE_0, _1, _2), one to three entries.
    std::vector<int> hitEffectCounts;

    /// The info on the root of tmpl, read from the template without building it; null when the
    /// root carries none. Bad fields are logged and keep their defaults.
    static std::unique_ptr<SkillControlInfo> FromTemplate(const engine::Template& tmpl);
};

}  // namespace obol
