#pragma once
// Graphics: the immediate drawing API every renderer uses from the Render phase.
//
//   // In a Renderer::Render() (world space is already set up by the render system):
//   Graphics::SetMatrix(Affine2D::TRS(pos, rot, scale));
//   Graphics::DrawGeometry(vertices, indices, texture.get(), BlendMode::Additive);
//
//   // In a screen pass (the UI canvas), positions are window pixels, y down:
//   Graphics::SetSpace(DrawSpace::Screen);
//   Graphics::PushClipRect({10, 10, 200, 100});
//   Graphics::DrawQuad({20, 20, 64, 64}, Color::White(), icon.get());
//   Graphics::PopClipRect();
//
// Draws are batched: consecutive draws with the same texture, blend and clip go to the device
// in one call, so order of calls is exactly the order on screen. Calls outside a frame (no
// BeginFrame yet) are dropped. Everything here runs on the main thread only.
#include <span>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Camera;
class Texture;
class Material;

class Graphics {
public:
    /// The device that receives the triangles (installed by the platform). Never null: a
    /// counting null device stands in when no platform installed one.
    static RenderDevice& device();
    static void SetDevice(RenderDevice* device);

    // ---- frame (called by the render system) ----
    static void BeginFrame(Color clear);
    static void EndFrame();
    static bool inFrame();

    // ---- space and transform ----
    /// Selects the space of the following vertices and resets the matrix to identity.
    /// World space uses Camera::main() (identity when there is none: 1 unit = 1 pixel).
    static void SetSpace(DrawSpace space);
    static DrawSpace space();
    /// Uses this camera for world space from now on (the render system sets the main camera).
    static void SetCamera(const Camera* camera);
    /// A model transform applied to vertex positions before the space's mapping.
    static void SetMatrix(const Affine2D& m);
    static const Affine2D& matrix();
    /// World space -> window pixels for the current camera (identity in screen space).
    static Affine2D ViewMatrix();
    /// Window size in pixels.
    static Vec2i screenSize();

    // ---- geometry ----
    /// Draws triangles. `indices` holds three entries per triangle, each < vertices.size();
    /// an empty `indices` means every three consecutive vertices form one triangle. Bad indices
    /// skip the call with one log line. texture may be null (vertex colours only).
    static void DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                             const Texture* texture = nullptr, BlendMode blend = BlendMode::Alpha);
    /// As above, with the material's texture (when `texture` is null), blend, tint and grey.
    static void DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                             const Texture* texture, const Material& material);
    /// An axis-aligned quad in the current space. In screen space rect.y is the top edge; in
    /// world space it is the bottom edge. uv is the texture region (0..1, top-left origin).
    static void DrawQuad(const Rect& rect, Color color, const Texture* texture = nullptr,
                         const Rect& uv = {0, 0, 1, 1}, BlendMode blend = BlendMode::Alpha);

    // ---- clipping (window pixels, whatever the space) ----
    /// Intersects the current clip with rect and pushes it. Pops must balance pushes within a
    /// frame; the stack is cleared at BeginFrame.
    static void PushClipRect(const Rect& pixels);
    static void PopClipRect();
    /// The current clip rectangle, or the whole window.
    static Rect clipRect();

    /// Sends the pending batch to the device (the render system calls it before presenting).
    static void Flush();
};

}  // namespace engine
