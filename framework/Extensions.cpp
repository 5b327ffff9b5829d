/*
 * Two recursive walks down the transform tree, one changing each object it reaches and one
 * stopping at the first match.
 */
#include "framework/Extensions.h"

namespace Corvid::ExtensionMethods {

void SetLayerRecursively(engine::GameObject* obj, int newLayer) {
    if (!engine::IsValid(obj)) return;
    obj->SetLayer(newLayer);
    for (engine::Transform* c : obj->transform()->children()) SetLayerRecursively(c->gameObject(), newLayer);
}

engine::Transform* FindDeepChild(engine::Transform* parent, const std::string& name) {
    // A null parent finds nothing, and the starting transform's own name is never compared.
    if (!parent) return nullptr;
    for (engine::Transform* c : parent->children()) {
        if (c->name() == name) return c;
        if (engine::Transform* hit = FindDeepChild(c, name)) return hit;
    }
    return nullptr;
}

}  // namespace Corvid::ExtensionMethods
