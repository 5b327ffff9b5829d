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
// A copy at the region's own size (a glyph, an icon) blends only each row's texels between its
// first and last ones that are not wholly transparent. Copies wait in a queue until the batch
// ends or something else is drawn, so that the next copy's rows are fetched while one is blended.
// A texture magnified across at a place that is not whole texels (a scrolling band) is blended
// a texel's run of pixels at a time, and runs of triangles of one colour are filled by their
// outline. Everything else goes through our own triangle rasteriser. Where the
// window surface is not a plain 32-bit one, SDL draws instead. The picture is the same either
// way (nearest texel at each pixel centre); only the speed differs.
//
// Most of a menu's frame is the same draws as the frame before (backdrop, overlays, text), so
// on the software renderer each frame's draws are kept, and the frame's pixels after the
// draws it began with that were the same as last frame's. A frame that begins with all of
// those draws again (same vertices, colours, textures and texture versions, blend and clip,
// same clear colour and window size) starts from a copy of those pixels instead of drawing
// them; at the first draw that differs before the copy's end, the draws so far are drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/sdl/SoftwareRaster.h"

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
    void EndFrame() override;

    /// Reads the current frame as RGBA8 rows (top to bottom). False on failure.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    /// Writes the current frame as a PNG.
    bool SavePNG(const std::string& path) const;

    SDL_Renderer* renderer() const { return mRenderer; }

    void SetFrameReuse(bool on) override;

    /// Whether copies at a texture's own size blend only each row's texels between its first
    /// and last ones that are not wholly transparent (on by default). The pixels are the same
    /// either way; off is for comparing the two.
    static void SkipTransparentTexels(bool on);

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
    /// Writes the queued copies (scaled ones from the cache, and regions at their own size)
    /// into the window surface, after SDL's own queue.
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
    /// A region drawn at another size (or flipped), sampled as it is drawn. opaque: every
    /// texel's alpha is 255 (then an untranslucent tint copies without blending).
    void CopyDirect(const TextureEntry& e, int textureWidth, const SDL_Rect& src, const SDL_Rect& dst,
                    int flip, const uint8_t tint[4], bool opaque, bool additive);
    /// Triangles [first, first + count) of the batch's indices through our rasteriser.
    void TrianglesDirect(const DrawBatch& b, const TextureEntry* entry, size_t first, size_t count);
    /// Draws an untextured, alpha-blended batch with many opaque triangles so that no pixel is
    /// drawn under an opaque triangle that comes later in the batch: the opaque triangles front
    /// to back, each pixel written once, then the see-through ones in order over what no later
    /// opaque triangle covers. False (nothing drawn) when the batch is not such a one or would
    /// not gain.
    bool FrontToBack(const DrawBatch& b);
    /// The window surface's rectangle inside the clip, after SDL's queued commands have
    /// landed; false when the clip leaves nothing.
    bool DirectArea(SDL_Rect& area);
    /// The window surface as our rasteriser draws into it, limited to area.
    softraster::Target RasterTarget(const SDL_Rect& area) const;
    void Count(const DrawBatch& b, bool textured);

    // ---- keeping the pixels of a frame's unchanged first draws (the software renderer) ----
    struct FrameRecord;
    enum class Reuse {
        Off,        // not recording (SDL draws, or outside a frame)
        Deferring,  // every draw so far is last frame's, none drawn: the kept pixels may stand in
        Matching,   // drawn, every draw so far is last frame's
        Diverged    // drawn, a draw differed
    };
    /// Records b; true when it need not be drawn now (its pixels will come from the copy).
    bool Record(const DrawBatch& b);
    /// Draws this frame's recorded draws [0, count) after the clear that was put off.
    void Replay(size_t count);
    /// Keeps the frame's pixels as they are after its first count draws.
    void KeepPixels(size_t count);
    /// Ends the frame's recording: draws what was put off, keeps the pixels when the unchanged
    /// part grew, and makes this frame the one the next is compared with.
    void Settle();
    /// Drops what was kept (the next frame draws everything).
    void ForgetFrames();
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
    // A copy waiting to be blended: rows of w texels, stride apart, to (x, y).
    struct PendingCopy {
        int x, y, w, h;
        const uint32_t* pixels;
        int stride;
        const std::vector<uint32_t>* spans;  // each row's span (TextureEntry::Spans) from spanFirst; null: all
        uint32_t spanFirst;
        bool opaque;  // every texel's alpha is 255
        uint8_t tint[4];
        int seq;  // place in the queue (keeps sorting stable)
    };
    std::vector<PendingCopy> mPending;
    std::vector<SDL_Vertex> mVerts;
    std::vector<softraster::Point> mPoints;  // the batch's corners, for runs of one colour
    softraster::FlatTriangles mFlat;
    softraster::MagnifiedRect mMagnified;
    softraster::Coverage mCoverage;
    struct Run {
        size_t first, end;  // indices of one triangle, or of triangles of one colour
        int mask;           // -1: opaque; else the see-through stretch's mask in mMasks
    };
    std::vector<Run> mRuns;
    std::vector<softraster::Coverage> mMasks;  // per see-through stretch: what opaque ones after it cover
    std::vector<int> mIdx;
    std::unique_ptr<FrameRecord> mLast, mThis;
    std::vector<uint32_t> mKept;  // the frame after mLast's first mKeptDraws draws
    size_t mKeptDraws = 0;        // 0: nothing kept
    Reuse mReuse = Reuse::Off;
    bool mReuseAllowed = true;
    SDL_Surface* mReuseSurface = nullptr;
    uint32_t mClearPixel = 0;  // the clear put off while deferring
};

}  // namespace engine
