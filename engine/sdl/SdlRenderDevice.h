#pragma once
// Render device on SDL_Renderer: triangles through SDL_RenderGeometry, textures uploaded from
// their in-memory pixels on first use (and again when their pixels change).
//
// On the software renderer most of a 2D frame is upright single-colour quads (sprites, UI
// images, glyphs, particles), and those take a faster road: plain ones become rectangle fills;
// textured ones are copied from a per-texture cache of regions already scaled (and flipped) to
// the size they are drawn at, blended by our own row kernels straight into the window surface
// after SDL's queued commands. Everything else, and whatever the cache declines, goes through
// SDL as triangles or scaled copies. The picture is the same either way (nearest texel at each
// pixel centre); only the speed differs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Surface;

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
    struct TextureEntry;
    /// This device's texture for t, uploaded again when its pixels changed; null on failure.
    TextureEntry* Entry(const class Texture& t);
    struct ScaledEntry;
    /// A copy of region src of t scaled (and flipped) to w x h, cached; null when not cached.
    ScaledEntry* ScaledCopy(const class Texture& t, TextureEntry& e, const SDL_Rect& src, int w, int h, int flip);
    /// The SDL texture of a scaled copy, made on first use; null on failure.
    SDL_Texture* ScaledTexture(ScaledEntry& s);
    /// The window surface when upright copies can be written into it directly.
    SDL_Surface* DirectTarget() const;
    /// Writes the queued copies into the window surface, after SDL's own queue.
    void FlushCopies();
    /// Draws one upright rectangle as a fill (texture null) or a copy; false when it must go
    /// through the triangle path instead.
    bool DrawUpright(const struct UprightRect& r, const class Texture* texture, TextureEntry* entry);
    /// Draws and clears the pending triangles.
    bool DrawTriangles(SDL_Texture* tex);
    SDL_Renderer* mRenderer;
    std::shared_ptr<int> mAlive;  // textures' deleters check it: the renderer owns its textures
    uint64_t mId;
    bool mSoftware = false;
    int mBlend = 0;  // SDL_BlendMode of the batch being drawn
    int mScaledThisFrame = 0;
    SDL_Surface* mDirect = nullptr;  // set: this batch's upright copies are queued to go here
    struct PendingCopy {
        int x, y;
        const ScaledEntry* source;
        uint8_t tint[4];
    };
    std::vector<PendingCopy> mPending;
    std::vector<SDL_Vertex> mVerts;
    std::vector<int> mIdx;
    std::vector<uint8_t> mUpload;
};

}  // namespace engine
