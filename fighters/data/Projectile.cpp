/*
 * Converts projectile entries to and from JSON and keeps a process-wide table of templates keyed
 * by templatePath. A caller stores a template with SetLoadedTemplate, and any record with the same
 * path then gets it from loadedTemplate. The table is separate from template_, and the JSON
 * functions do not touch it.
 */
#include "fighters/data/Projectile.h"

#include <unordered_map>

#include "framework/Singleton.h"

namespace obol {

namespace {
// Created empty on first use; lives for the whole process.
std::unordered_map<std::string, std::shared_ptr<const engine::Template>>& sCacheTemplate() {
    static std::unordered_map<std::string, std::shared_ptr<const engine::Template>> table;
    return table;
}
CORVID_RUN_STATE("Projectile templates", [] { sCacheTemplate().clear(); });
}  // namespace

std::shared_ptr<const engine::Template> Projectile::loadedTemplate() const {
    auto& table = sCacheTemplate();
    // Uses find rather than the [] operator, which would insert a null entry for each unknown
    // path.
    auto it = table.find(templatePath);
    return it == table.end() ? nullptr : it->second;
}

// Can be const because it changes the shared table, not this record. The table's shared_ptr keeps
// the template alive until it is replaced or the table is cleared.
void Projectile::SetLoadedTemplate(std::shared_ptr<const engine::Template> t) const {
    sCacheTemplate()[templatePath] = std::move(t);
}

void Projectile::ClearTemplateCache() { sCacheTemplate().clear(); }

void to_json(json& j, const Projectile& p) {
    j = json{{"template", p.template_}, {"timeCreate", p.timeCreate},     {"offset", p.offset},
             {"isAutoDestroy", p.isAutoDestroy}, {"startDelay", p.startDelay}, {"templatePath", p.templatePath}};
}

void from_json(const json& j, Projectile& p) {
    p = Projectile{};
    const char* r = "Projectile";
    ReadField(j, r, "template", p.template_);
    ReadField(j, r, "timeCreate", p.timeCreate);
    ReadField(j, r, "offset", p.offset);
    ReadField(j, r, "isAutoDestroy", p.isAutoDestroy);
    ReadField(j, r, "startDelay", p.startDelay);
    ReadField(j, r, "templatePath", p.templatePath);
}

}  // namespace obol
