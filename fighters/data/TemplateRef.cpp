/*
 * Loads a template by its path and stores the reference in JSON as a string, or as null when the
 * path is empty.
 */
#include "fighters/data/TemplateRef.h"

namespace obol {

std::shared_ptr<const engine::Template> TemplateRef::Get() const {
    if (path.empty()) return nullptr;
    return engine::Resources::Load<engine::Template>(path);
}

void to_json(engine::json& j, const TemplateRef& t) {
    if (t.path.empty()) j = nullptr;
    else j = t.path;
}
void from_json(const engine::json& j, TemplateRef& t) {
    t.path = j.is_null() ? std::string() : j.get<std::string>();
}

}  // namespace obol
