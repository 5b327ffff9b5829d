/*
 * Draws a skeleton and its after-images by rebuilding their meshes on each draw and submitting
 * them batch by batch. Render leaves out devices without pixels and otherwise goes to DrawNow,
 * which submits the ghosts before the body so that the body covers them. Textures are looked up by
 * path and kept per renderer.
 */
#include "engine/anim/SkeletonRenderer.h"

#include <span>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGhost.h"
#include "engine/render/Graphics.h"

namespace engine {

OBOL_REGISTER_COMPONENT(SkeletonRenderer)

void SkeletonRenderer::DescribeFields(ComponentType<SkeletonRenderer>& t) {
    DescribeRendererFields(t);
    t.Field("tint", &SkeletonRenderer::tint);
}

void SkeletonRenderer::Render() {
    if (!Graphics::device().drawsPixels()) return;
    DrawNow();
}

void SkeletonRenderer::DrawNow() {
    auto* skel = GetComponent<SkeletonAnimation>();
    if (!skel || !skel->valid()) return;
    Graphics::SetMatrix(Affine2D::Identity());  // meshes are built in world space
    if (auto* ghost = GetComponent<SkeletonGhost>()) {
        for (const auto& g : ghost->ghosts()) {  // oldest first: the newest lies on top
            ghost->BuildGhostMesh(g, mGhostMesh);
            Submit(mGhostMesh);
        }
    }
    // Build appends, so without this the previous pose would be drawn again.
    mMesh.Clear();
    mMesh.Build(*skel->skeleton(), AffineOf(*transform()), tint);
    Submit(mMesh);
}

// The result of the first load is kept under its path, so later frames don't ask Resources again.
// An empty path means untextured.
const Texture* SkeletonRenderer::TextureFor(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = mTextures.find(path);
    if (it == mTextures.end()) it = mTextures.emplace(path, Resources::Load<Texture>(path)).first;
    return it->second.get();
}

void SkeletonRenderer::Submit(const SkeletonMesh& mesh) {
    const Material& material = EffectiveMaterial();
    std::span<const Vertex> verts(mesh.vertices);
    for (const MeshBatch& b : mesh.batches) {
        if (b.indexCount == 0) continue;
        // Indices count from the start of the whole vertex array, so each batch passes all the
        // vertices and only its own slice of indices.
        std::span<const int> idx(mesh.indices.data() + b.firstIndex, b.indexCount);
        Graphics::DrawGeometry(verts, idx, TextureFor(b.texture), material);
    }
}

}  // namespace engine
