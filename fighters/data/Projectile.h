#pragma once
// A timed projectile entry of a fighter move. Besides its own template reference it names a
// `templatePath` under which a template may be cached for the whole process (`loadedTemplate`).
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/resources/Template.h"
#include "fighters/data/DataJson.h"
#include "fighters/data/TemplateRef.h"

namespace obol {

struct Projectile {
    TemplateRef template_;  ///< JSON "template"
    float timeCreate = 0;
    engine::Vec3 offset{0, 0, 0};
    bool isAutoDestroy = false;
    float startDelay = 0;
    std::string templatePath;

    /// The template stored under this record's `templatePath`, or null when none was stored.
    /// Nothing is loaded here: the table holds only what some caller stored.
    std::shared_ptr<const engine::Template> loadedTemplate() const;
    /// Stores t under `templatePath`, replacing an earlier one. Main thread only.
    void SetLoadedTemplate(std::shared_ptr<const engine::Template> t) const;
    /// Empties the process-wide table (tests).
    static void ClearTemplateCache();

    bool operator==(const Projectile&) const = default;
};

void to_json(json& j, const Projectile& p);
void from_json(const json& j, Projectile& p);

}  // namespace obol
