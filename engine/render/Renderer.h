#pragma once
// Renderer: base of every component that draws in world space. The render system draws all
// enabled renderers on active objects once per frame, after LateUpdate, ordered by
//   1. sorting layer (SortingLayers order), 2. sortingOrder, 3. world z (larger z, farther,
//   first), 4. the order renderers were enabled.
// Render() runs with world space selected and an identity matrix; it must only draw (no
// object creation or destruction).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/SortingLayers.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    /// The sorting layer's position (0 = drawn first).
    int sortingLayerIndex() const { return SortingLayers::IndexOf(sortingLayerName); }

    /// The material this renderer shares with others (may be null: the default is used).
    std::shared_ptr<const Material> sharedMaterial;
    void SetSharedMaterial(std::shared_ptr<const Material> m) {
        sharedMaterial = std::move(m);
        mOwnMaterial.reset();
    }
    /// This renderer's own copy of the material, made on first call from the shared one, so
    /// changing it ("_EmisColor") touches no other renderer.
    Material* material();
    /// What is drawn with: the own copy when there is one, else the shared material, else the
    /// default.
    const Material& EffectiveMaterial() const;

    /// Draws this renderer (see above).
    virtual void Render() = 0;
    /// The world rectangle this renderer draws into, for the view test; false (the default)
    /// for renderers that cannot tell, which never hear OnBecameInvisible.
    virtual bool WorldBounds(Rect& out) const {
        (void)out;
        return false;
    }
    /// Whether an enabled camera saw the renderer at the last view test.
    bool wasVisible() const { return mVisible; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    uint64_t enableSerial() const { return mEnableSerial; }

protected:
    /// Reads the shared fields ("sortingLayer", "sortingOrder", "material") for subclasses.
    template <typename T>
    static void DescribeRendererFields(ComponentType<T>& t);

private:
    std::shared_ptr<Material> mOwnMaterial;
    uint64_t mEnableSerial = 0;
    bool mVisible = false;
    friend class RenderSystem;
};

template <typename T>
void Renderer::DescribeRendererFields(ComponentType<T>& t) {
    t.Custom("sortingLayer", [](T& r, const json& j, BuildContext&) { r.sortingLayerName = j.get<std::string>(); });
    t.Custom("sortingOrder", [](T& r, const json& j, BuildContext&) { r.sortingOrder = j.get<int>(); });
    t.Custom("material", [](T& r, const json& j, BuildContext&) {
        r.SetSharedMaterial(Resources::Load<Material>(j.get<std::string>()));
    });
}

}  // namespace engine
