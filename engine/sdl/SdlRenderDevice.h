#pragma once
// Render device on SDL_Renderer: triangles through SDL_RenderGeometry, textures uploaded from
// their in-memory pixels on first use (and again when their pixels change).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Vertex;

namespace engine {

class SdlRenderDevice : public RenderDevice {
public:
    /// Draws with an existing renderer (not owned).
    explicit SdlRenderDevice(SDL_Renderer* renderer);
    ~SdlRenderDevice() override;

    Vec2i OutputSize() const override;
    void BeginFrame(Color clear) override;
    void Draw(const DrawBatch& batch) override;
    void SetClipRect(const Rect* pixels) override;
    bool drawsPixels() const override { return true; }

    /// Reads the current frame as RGBA8 rows (top to bottom). False on failure.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    /// Writes the current frame as a PNG.
    bool SavePNG(const std::string& path) const;

    SDL_Renderer* renderer() const { return mRenderer; }

private:
    void* NativeTexture(const class Texture& t);
    SDL_Renderer* mRenderer;
    std::shared_ptr<int> mAlive;  // textures' deleters check it: the renderer owns its textures
    uint64_t mId;
    std::vector<SDL_Vertex> mVerts;
    std::vector<uint8_t> mUpload;
};

}  // namespace engine
