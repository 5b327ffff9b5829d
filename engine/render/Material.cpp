/*
 * Turns a material's named colours into the single tint its vertices are multiplied by, makes grey
 * copies and the shared defaults, and loads materials from JSON. A missing colour reads white and
 * so leaves the product unchanged.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {

Color Material::GetColor(const std::string& property) const {
    auto it = mColors.find(property);
    return it == mColors.end() ? Color::White() : it->second;
}

Color Material::Tint() const {
    Color t = GetColor("_Color") * GetColor("_EmisColor");
    if (grey) {
        // A pure red tint (1, 0, 0) becomes 0.299 in all three channels; alpha is untouched.
        float l = t.r * 0.299f + t.g * 0.587f + t.b * 0.114f;
        t = {l, l, l, t.a};
    }
    return t;
}

std::shared_ptr<Material> Material::GreyVariant() const {
    // The copy has its own colour map but shares the texture, so later colour changes to either
    // material do not reach the other.
    auto m = std::make_shared<Material>(*this);
    m->grey = true;
    m->name = name + " (grey)";
    return m;
}

const std::shared_ptr<const Material>& Material::Default() {
    static const std::shared_ptr<const Material> m = std::make_shared<Material>(BlendMode::Alpha, "Default");
    return m;
}

const std::shared_ptr<const Material>& Material::DefaultAdditive() {
    static const std::shared_ptr<const Material> m = std::make_shared<Material>(BlendMode::Additive, "Additive");
    return m;
}

std::shared_ptr<Material> ResourceLoader<Material>::Load(const std::string& path) {
    auto j = Resources::LoadJson(path);
    if (!j) return nullptr;
    auto m = std::make_shared<Material>();
    m->name = path;
    // A value of the wrong type throws and the whole load returns null, whereas an unknown blend
    // name is only logged and the material stays alpha blended.
    try {
        std::string blend = j->value("blend", std::string("alpha"));
        if (blend == "additive") m->blend = BlendMode::Additive;
        else if (blend != "alpha") Log::Error("[Material] {}: unknown blend '{}', using alpha", path, blend);
        if (j->contains("texture")) m->texture = Resources::Load<Texture>(j->at("texture").get<std::string>());
        m->grey = j->value("grey", false);
        if (j->contains("colors"))
            for (auto& [k, v] : j->at("colors").items()) m->SetColor(k, v.get<Color>());
    } catch (const std::exception& e) {
        Log::Error("[Material] {}: malformed material: {}", path, e.what());
        return nullptr;
    }
    return m;
}

}  // namespace engine
