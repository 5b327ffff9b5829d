/*
 * Reads a controller's pool settings straight from the template's JSON. FromTemplate walks the
 * field table registered for the component, so a field described in DescribeFields needs no
 * parsing code of its own.
 */
#include "skills/SkillControlInfo.h"

#include <exception>

#include "engine/core/Log.h"

namespace obol {

OBOL_REGISTER_COMPONENT(SkillControlInfo)

void SkillControlInfo::DescribeFields(engine::ComponentType<SkillControlInfo>& t) {
    t.Field("noProjectiles", &SkillControlInfo::noProjectiles)
        .Field("hasBuiltInHitEffects", &SkillControlInfo::hasBuiltInHitEffects)
        .Field("skillProjectiles", &SkillControlInfo::skillProjectiles)
        .Field("projectileCounts", &SkillControlInfo::projectileCounts)
        .Field("hitEffectCounts", &SkillControlInfo::hitEffectCounts);
}

std::unique_ptr<SkillControlInfo> SkillControlInfo::FromTemplate(const engine::Template& tmpl) {
    if (tmpl.rootCount() == 0) return nullptr;
    const engine::json& root = tmpl.root(0);
    auto comps = root.find("components");
    if (comps == root.end() || !comps->is_array()) return nullptr;
    const auto* fields = engine::ComponentRegistry::Fields("SkillControlInfo");
    for (const engine::json& c : *comps) {
        // The first matching component on root 0 is used; other roots are not searched.
        if (!c.is_object() || c.value("type", std::string()) != "SkillControlInfo") continue;
        auto info = std::make_unique<SkillControlInfo>();
        engine::BuildContext ctx;
        ctx.templatePath = tmpl.path();
        // Without a registered field table the loop runs over an empty vector, and the info is
        // returned with its defaults.
        for (const engine::FieldInfo& f : fields ? *fields : std::vector<engine::FieldInfo>{}) {
            auto v = c.find(f.name);
            if (v == c.end()) continue;
            // Caught per field, so one malformed value is reported and the remaining fields are
            // still read.
            try {
                f.read(*info, *v, ctx);
            } catch (const std::exception& e) {
                ctx.Error("SkillControlInfo", f.name, e.what());
            }
        }
        return info;
    }
    return nullptr;
}

}  // namespace obol
