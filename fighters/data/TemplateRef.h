#pragma once
// A reference to an object template by resource path, as fighter data stores it. The template
// itself is loaded (and cached by Resources) on first use.
#include <memory>
#include <string>

#include "engine/resources/JsonTypes.h"
#include "engine/resources/Template.h"

namespace obol {

struct TemplateRef {
    std::string path;  ///< "" means none

    TemplateRef() = default;
    TemplateRef(std::string p) : path(std::move(p)) {}

    explicit operator bool() const { return !path.empty(); }
    /// The loaded template, or null when there is none or it cannot be loaded (logged once).
    std::shared_ptr<const engine::Template> Get() const;
    bool operator==(const TemplateRef&) const = default;
};

void to_json(engine::json& j, const TemplateRef& t);
void from_json(const engine::json& j, TemplateRef& t);

}  // namespace obol
