#pragma once
// Render device on SDL_Renderer: triangles through SDL_RenderGeometry, textures uploaded from
// their in-memory pixels on first use (and again when their pixels change).
//
// On the software renderer the frame is drawn by us, straight into the window surface, after
// SDL's clear: upright single-colour quads (sprites, UI images, glyphs, particles) become
// rectangle fills (opaque ones written without blending, translucent ones through our row
// kernels) or copies from a per-texture cache of regions already scaled (and flipped) to the
// size they are drawn at (a large one, such as a backdrop over the whole window, once it has
// been drawn at that size on two frames running); opaque copies are written without blending.
// Everything else goes through our own triangle rasteriser. Where the
// window surface is not a plain 32-bit one, SDL draws instead. The picture is the same either
// way (nearest texel at each pixel centre); only the speed differs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Texture;
#include <SDL_rect.h>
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
    struct ScaledKey;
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
    /// The texel rectangle (and flip) an upright quad shows; false unless it is whole texels.
    static bool TexelRegion(const struct UprightRect& r, const class Texture& texture, SDL_Rect& src, int& flip);
    /// The texel columns of pixels [x0, x1) of region src of a texture drawn w wide (nearest
    /// texel at each pixel centre), into cols.
    static void SampleColumns(const SDL_Rect& src, int w, int flip, int x0, int x1, std::vector<int>& cols);
    /// Row y of that region drawn h high, at those columns, as ARGB8888.
    static void SampleRow(const TextureEntry& e, int textureWidth, const SDL_Rect& src, int h, int flip, int y,
                          const std::vector<int>& cols, uint32_t* out);

    // ---- drawing straight into the window surface (the software renderer) ----
    void DrawDirect(const DrawBatch& b, TextureEntry* entry);
    /// An upright quad as a fill or a copy; false when it must be drawn as triangles.
    bool UprightDirect(const struct UprightRect& r, const class Texture* texture, TextureEntry* entry, bool additive);
    void FillDirect(const SDL_Rect& r, const uint8_t color[4], bool additive);
    /// opaque: every texel's alpha is 255 (then an untranslucent tint copies without blending).
    void CopyDirect(const TextureEntry& e, int textureWidth, const SDL_Rect& src, const SDL_Rect& dst,
                    int flip, const uint8_t tint[4], bool opaque, bool additive);
    /// Triangles [first, first + count) of the batch's indices through our rasteriser.
    void TrianglesDirect(const DrawBatch& b, const TextureEntry* entry, size_t first, size_t count);
    /// The window surface's rectangle inside the clip, after SDL's queued commands have
    /// landed; false when the clip leaves nothing.
    bool DirectArea(SDL_Rect& area);
    void Count(const DrawBatch& b, bool textured);
    SDL_Renderer* mRenderer;
    std::shared_ptr<int> mAlive;  // textures' deleters check it: the renderer owns its textures
    uint64_t mId;
    bool mSoftware = false;
    int mBlend = 0;  // SDL_BlendMode of the batch being drawn
    int mScaledThisFrame = 0;
    SDL_Surface* mDirect = nullptr;  // set: this batch is drawn straight into this surface
    bool mClipOn = false;
    SDL_Rect mClip{0, 0, 0, 0};
    std::vector<uint32_t> mRow;  // one row of texels sampled for a copy
    std::vector<int> mCols;      // the texel column of each pixel of a sampled copy
    struct PendingCopy {
        int x, y;
        const ScaledEntry* source;
        uint8_t tint[4];
        int seq;  // place in the queue (keeps sorting stable)
    };
    std::vector<PendingCopy> mPending;
    std::vector<SDL_Vertex> mVerts;
    std::vector<int> mIdx;
};

}  // namespace engine
