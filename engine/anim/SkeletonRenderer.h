#pragma once
// SkeletonRenderer: draws the SkeletonAnimation of its object as coloured (and, for image
// regions, textured) triangles in world space, with the after-images of a SkeletonGhost on the
// same object behind it. Sorted like every renderer (sorting layer, sortingOrder). With a device
// that puts no pixels anywhere (the headless backend) it builds and draws nothing.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/anim/SkeletonMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class SkeletonRenderer : public Renderer {
    OBOL_COMPONENT(SkeletonRenderer)
public:
    /// Multiplies every colour of the skeleton (not of its after-images).
    Color tint = Color::White();

    void Render() override;
    /// Builds the meshes for the current pose and submits them, whatever the device.
    void DrawNow();
    /// The mesh of the last DrawNow (tests, benchmarks).
    const SkeletonMesh& lastMesh() const { return mMesh; }

private:
    void Submit(const SkeletonMesh& mesh);
    const Texture* TextureFor(const std::string& path);

    SkeletonMesh mMesh;
    SkeletonMesh mGhostMesh;
    std::unordered_map<std::string, std::shared_ptr<const Texture>> mTextures;
};

}  // namespace engine
