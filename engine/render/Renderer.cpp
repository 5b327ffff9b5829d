/*
 * Gives a renderer its own material copy on demand and keeps RenderSystem's list in step with
 * enabling, stamping a fresh serial each time that breaks ties in the drawing order.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
uint64_t gSerial = 0;
}

Material* Renderer::material() {
    if (!mOwnMaterial) {
        const Material& base = sharedMaterial ? *sharedMaterial : *Material::Default();
        mOwnMaterial = std::make_shared<Material>(base);
        mOwnMaterial->name = base.name + " (Instance)";
    }
    return mOwnMaterial.get();
}

const Material& Renderer::EffectiveMaterial() const {
    if (mOwnMaterial) return *mOwnMaterial;
    if (sharedMaterial) return *sharedMaterial;
    return *Material::Default();
}

void Renderer::OnEnable() {
    mEnableSerial = ++gSerial;
    RenderSystem::I().Add(this);
}
void Renderer::OnDisable() {
    // After re-enabling, a camera must see it again before OnBecameInvisible can be sent.
    mVisible = false;
    RenderSystem::I().Remove(this);
}
void Renderer::OnDestroy() { RenderSystem::I().Remove(this); }

}  // namespace engine
