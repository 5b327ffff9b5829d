#pragma once
// The backend behind Graphics: receives triangles already in window pixels. The sdl backend
// rasterises them with SDL_Renderer; the null backend only counts them. Game code never calls
// a device directly; it draws through Graphics.
#include <cstdint>
#include <span>

#include "engine/math/Vector.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Texture;

/// One batch of triangles in window pixels. `texture` may be null (plain colour).
struct DrawBatch {
    std::span<const Vertex> vertices;
    std::span<const int> indices;  ///< three per triangle
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    /// The drawable size in pixels.
    virtual Vec2i OutputSize() const = 0;
    /// Starts a frame cleared to colour.
    virtual void BeginFrame(Color clear) = 0;
    virtual void Draw(const DrawBatch& batch) = 0;
    /// Limits drawing to a pixel rectangle; an empty optional rectangle (w or h < 0) clears it.
    virtual void SetClipRect(const Rect* pixels) = 0;
    /// Finishes the frame (the platform presents it).
    virtual void EndFrame() {}
    /// True when this device really puts pixels somewhere.
    virtual bool drawsPixels() const { return false; }
    /// Whether a frame may start from pixels kept of the last frame's unchanged first draws,
    /// where the device keeps any (on by default; off draws every frame whole, for comparing).
    virtual void SetFrameReuse(bool) {}

    // ---- observable counters (both backends) ----
    struct Stats {
        int frames = 0;
        int drawCalls = 0;      ///< in the last finished or current frame
        int triangles = 0;
        int texturedDraws = 0;
        int additiveDraws = 0;
        int reusedDraws = 0;  ///< of drawCalls: not drawn again, their pixels kept from the last frame
    };
    const Stats& stats() const { return mStats; }

protected:
    Stats mStats;
};

/// A device that draws nothing and counts what it was given.
class NullRenderDevice : public RenderDevice {
public:
    explicit NullRenderDevice(Vec2i size = {1280, 720}) : mSize(size) {}
    Vec2i OutputSize() const override { return mSize; }
    void SetOutputSize(Vec2i s) { mSize = s; }
    void BeginFrame(Color) override;
    void Draw(const DrawBatch& batch) override;
    void SetClipRect(const Rect*) override {}

private:
    Vec2i mSize;
};

}  // namespace engine
