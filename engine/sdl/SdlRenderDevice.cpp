#include "engine/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <list>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SoftwareBlit.h"
#include "engine/sdl/SoftwareRaster.h"

namespace engine {

namespace {
uint64_t gNextDeviceId = 1;
bool gSkipTransparent = true;
}  // namespace

void SdlRenderDevice::SkipTransparentTexels(bool on) {
    gSkipTransparent = on;
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer)
    : mRenderer(renderer), mAlive(std::make_shared<int>(1)), mId(gNextDeviceId++) {
    SDL_RendererInfo info{};
    mSoftware = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderDevice::~SdlRenderDevice() { mAlive.reset(); }

Vec2i SdlRenderDevice::OutputSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(mRenderer, &w, &h) != 0) return {1, 1};
    return {w, h};
}

// One frame's draws as the device was given them, for comparing the next frame with.
struct SdlRenderDevice::FrameRecord {
    struct Draw {
        size_t vertex, vertexCount, index, indexCount;  // into vertices and indices
        const Texture* texture;                         // valid only within the frame it was drawn in
        uint64_t version;                               // names the texture's pixels
        BlendMode blend;
        bool clipOn;
        SDL_Rect clip;
    };
    std::vector<Draw> draws;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    uint32_t clear = 0;  // the clear colour as a pixel
    int width = 0, height = 0;

    void Clear() {
        draws.clear();
        vertices.clear();
        indices.clear();
    }
    /// True when draw i of this frame is draw i of other (which has at least i + 1 draws).
    bool Same(size_t i, const FrameRecord& other) const {
        const Draw& a = draws[i];
        const Draw& b = other.draws[i];
        if (a.version != b.version || a.blend != b.blend || a.clipOn != b.clipOn ||
            a.vertexCount != b.vertexCount || a.indexCount != b.indexCount)
            return false;
        if (a.clipOn &&
            (a.clip.x != b.clip.x || a.clip.y != b.clip.y || a.clip.w != b.clip.w || a.clip.h != b.clip.h))
            return false;
        // Vertex is plain floats without padding: equal bytes are equal vertices (and a
        // difference only in the sign of a zero just draws again).
        return std::memcmp(&vertices[a.vertex], &other.vertices[b.vertex], a.vertexCount * sizeof(Vertex)) ==
                   0 &&
               std::memcmp(&indices[a.index], &other.indices[b.index], a.indexCount * sizeof(int)) == 0;
    }
};

void SdlRenderDevice::BeginFrame(Color c) {
    Settle();
    ++mStats.frames;
    mScaledThisFrame = 0;
    mStats.drawCalls = mStats.triangles = mStats.texturedDraws = mStats.additiveDraws = mStats.reusedDraws =
        0;
    SDL_RenderSetClipRect(mRenderer, nullptr);
    mClipOn = false;
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, b(c.r), b(c.g), b(c.b), b(c.a));
    mReuseSurface = mSoftware && mReuseAllowed ? DirectTarget() : nullptr;
    if (!mReuseSurface) {
        ForgetFrames();
        SDL_RenderClear(mRenderer);
        return;
    }
    if (!mLast) {
        mLast = std::make_unique<FrameRecord>();
        mThis = std::make_unique<FrameRecord>();
    }
    FrameRecord& now = *mThis;
    now.Clear();
    // What SDL's clear writes: the colour in the surface's own format, over the whole surface.
    now.clear = SDL_MapRGBA(mReuseSurface->format, b(c.r), b(c.g), b(c.b), b(c.a));
    now.width = mReuseSurface->w;
    now.height = mReuseSurface->h;
    const FrameRecord& last = *mLast;
    if (now.clear != last.clear || now.width != last.width || now.height != last.height) {
        mLast->Clear();
        mKeptDraws = 0;
    }
    SDL_RenderFlush(mRenderer);  // nothing of SDL's may land on the frame after our clear
    mClearPixel = now.clear;
    if (mKeptDraws > 0) {
        mReuse = Reuse::Deferring;  // the clear waits: the kept pixels may replace it
        return;
    }
    SDL_FillRect(mReuseSurface, nullptr, mClearPixel);
    mReuse = Reuse::Matching;
}

void SdlRenderDevice::EndFrame() { Settle(); }

void SdlRenderDevice::SetFrameReuse(bool on) {
    mReuseAllowed = on;
    if (!on) ForgetFrames();
}

bool SdlRenderDevice::Record(const DrawBatch& b) {
    if (mReuse == Reuse::Off) return false;
    FrameRecord& now = *mThis;
    const size_t i = now.draws.size();
    now.draws.push_back({now.vertices.size(), b.vertices.size(), now.indices.size(), b.indices.size(),
                         b.texture, b.texture ? b.texture->version() : 0, b.blend, mClipOn, mClip});
    now.vertices.insert(now.vertices.end(), b.vertices.begin(), b.vertices.end());
    now.indices.insert(now.indices.end(), b.indices.begin(), b.indices.end());
    const FrameRecord& last = *mLast;
    const bool same = i < last.draws.size() && now.Same(i, last);
    switch (mReuse) {
        case Reuse::Deferring:
            if (same) {
                Count(b, b.texture != nullptr);
                ++mStats.reusedDraws;
                if (i + 1 == mKeptDraws) {
                    SDL_Rect all{0, 0, now.width, now.height};
                    for (int y = 0; y < all.h; ++y)
                        std::memcpy(static_cast<uint8_t*>(mReuseSurface->pixels) +
                                        static_cast<ptrdiff_t>(y) * mReuseSurface->pitch,
                                    &mKept[static_cast<size_t>(y) * all.w], static_cast<size_t>(all.w) * 4);
                    mReuse = Reuse::Matching;
                }
                return true;
            }
            Replay(i);
            KeepPixels(i);
            mReuse = Reuse::Diverged;
            return false;
        case Reuse::Matching:
            if (same) return false;
            if (i > mKeptDraws) KeepPixels(i);
            mReuse = Reuse::Diverged;
            return false;
        default:
            return false;
    }
}

void SdlRenderDevice::Replay(size_t count) {
    SDL_FillRect(mReuseSurface, nullptr, mClearPixel);
    // Every draw so far was put off and counted; they are counted again as they are drawn.
    mStats.drawCalls = mStats.triangles = mStats.texturedDraws = mStats.additiveDraws = mStats.reusedDraws =
        0;
    const bool clipOn = mClipOn;
    const SDL_Rect clip = mClip;
    const FrameRecord& now = *mThis;
    for (size_t i = 0; i < count; ++i) {
        const FrameRecord::Draw& d = now.draws[i];
        DrawBatch b;
        b.vertices = {&now.vertices[d.vertex], d.vertexCount};
        b.indices = {&now.indices[d.index], d.indexCount};
        b.texture = d.texture;
        b.blend = d.blend;
        mClipOn = d.clipOn;
        mClip = d.clip;
        mDirect = mReuseSurface;
        DrawDirect(b, b.texture ? Entry(*b.texture) : nullptr);
    }
    mClipOn = clipOn;
    mClip = clip;
}

void SdlRenderDevice::KeepPixels(size_t count) {
    mKeptDraws = count;
    if (count == 0) return;
    const int w = mReuseSurface->w, h = mReuseSurface->h;
    mKept.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&mKept[static_cast<size_t>(y) * w],
                    static_cast<const uint8_t*>(mReuseSurface->pixels) +
                        static_cast<ptrdiff_t>(y) * mReuseSurface->pitch,
                    static_cast<size_t>(w) * 4);
}

void SdlRenderDevice::Settle() {
    if (mReuse == Reuse::Off) return;
    const size_t n = mThis->draws.size();
    if (mReuse == Reuse::Deferring) {
        // Fewer draws than were kept, all the same as last frame's: the copy shows too much.
        Replay(n);
        KeepPixels(n);
    } else if ((mReuse == Reuse::Matching && n != mKeptDraws) || (mLast->draws.empty() && mKeptDraws == 0)) {
        KeepPixels(n);  // the unchanged part grew, or there was nothing to compare with
    }
    std::swap(mLast, mThis);
    mThis->Clear();
    mReuse = Reuse::Off;
}

void SdlRenderDevice::ForgetFrames() {
    if (mReuse == Reuse::Deferring) {
        mDirect = mReuseSurface;
        Replay(mThis->draws.size());
    }
    mReuse = Reuse::Off;
    mKeptDraws = 0;
    if (mLast) mLast->Clear();
}

// A scaled region of a texture as it was asked for: its place, drawn size and flip.
struct SdlRenderDevice::ScaledKey {
    int sx = 0, sy = 0, sw = 0, sh = 0, w = 0, h = 0, flip = 0;
    bool operator==(const ScaledKey&) const = default;
};

// On the software renderer: one region of a texture at the size (and flip) it is drawn at.
struct SdlRenderDevice::ScaledEntry {
    ScaledKey key;                  // source region in texels, drawn size and SDL_RendererFlip
    SDL_Texture* texture;           // made on first use by SDL's own copy
    uint64_t lastFrame;
    std::vector<uint32_t> pixels;  // ARGB8888, w x h
    bool opaque = false;           // every pixel's alpha is 255
    bool large = false;            // above the size of a small copy: kept apart, and fewer of them
};

// What a texture's native slot holds on this device: the full texture and its scaled copies.
struct SdlRenderDevice::TextureEntry {
    SDL_Texture* texture = nullptr;
    std::vector<uint32_t> argb;     // the texels as the software path reads them
    int width = 0;                  // of the texture, in texels
    bool uploaded = false;          // texture holds argb (the software path never needs it)
    std::list<ScaledEntry> scaled;  // a list: queued copies point into it
    int64_t scaledPixels = 0;       // of the small copies
    ScaledKey lastLarge;            // the last large copy asked for that is not kept yet
    uint64_t lastLargeFrame = 0;
    std::vector<ScaledKey> missed, missedBefore;  // small copies asked for and not kept: this frame, the last
    uint64_t missedFrame = 0;                     // the frame `missed` is of
    std::weak_ptr<int> alive;
    // Regions copied at their own size (glyphs, icons): each row's columns from its first
    // texel that is not wholly transparent to its last, so that a copy blends only those.
    struct SpanIndex {
        uint64_t key;    // the region's x, y, w and h, 16 bits each
        uint32_t first;  // its first row in spans
    };
    std::vector<SpanIndex> spanIndex;  // sorted by key
    std::vector<uint32_t> spans;       // per row: begin | end << 16, in columns of the region

    void DropScaled() {
        if (!alive.expired())
            for (auto& s : scaled)
                if (s.texture) SDL_DestroyTexture(s.texture);
        scaled.clear();
        scaledPixels = 0;
        lastLarge = {};
        spanIndex.clear();
        spans.clear();
    }
    /// Where the rows' spans of region src start in spans (made on first use), or kNoSpans
    /// when they are not kept (too many rows kept already). A span is widened over
    /// transparent texels of the region to a multiple of the row kernels' step (eight, four
    /// for a short one) where the region is wide enough: blending a texel of alpha 0 leaves
    /// the pixel as it was, and whole steps leave no pixel-at-a-time tail.
    static constexpr uint32_t kNoSpans = ~0u;
    uint32_t Spans(const SDL_Rect& src, int textureWidth) {
        constexpr size_t kMaxRows = size_t{1} << 18;  // 1 MB of spans per texture
        if (src.x > 0xffff || src.y > 0xffff || src.w > 0xffff || src.h > 0xffff) return kNoSpans;
        const uint64_t key =
            uint64_t(src.x) | uint64_t(src.y) << 16 | uint64_t(src.w) << 32 | uint64_t(src.h) << 48;
        auto it = std::lower_bound(spanIndex.begin(), spanIndex.end(), key,
                                   [](const SpanIndex& s, uint64_t k) { return s.key < k; });
        if (it != spanIndex.end() && it->key == key) return it->first;
        if (spans.size() + static_cast<size_t>(src.h) > kMaxRows) return kNoSpans;
        const auto first = static_cast<uint32_t>(spans.size());
        for (int y = 0; y < src.h; ++y) {
            const uint32_t* row = &argb[static_cast<size_t>(src.y + y) * textureWidth + src.x];
            int b = 0, e = src.w;
            while (b < e && (row[b] >> 24) == 0) ++b;
            while (e > b && (row[e - 1] >> 24) == 0) --e;
            if (b < e) {
                const int step = e - b > 4 ? 8 : 4;
                const int n = std::min(src.w, (e - b + step - 1) / step * step);
                e = std::min(src.w, b + n);
                b = e - n;
            }
            spans.push_back(static_cast<uint32_t>(b) | static_cast<uint32_t>(e) << 16);
        }
        spanIndex.insert(it, {key, first});
        return first;
    }
    /// Drops the least recently drawn small (or large) copy; false when every one of them was
    /// drawn this frame (dropping one would only make it again).
    bool DropOldest(bool large, uint64_t frame) {
        auto oldest = scaled.end();
        for (auto it = scaled.begin(); it != scaled.end(); ++it)
            if (it->large == large && (oldest == scaled.end() || it->lastFrame < oldest->lastFrame))
                oldest = it;
        if (oldest == scaled.end() || oldest->lastFrame == frame) return false;
        if (oldest->texture && !alive.expired()) SDL_DestroyTexture(oldest->texture);
        if (!large) scaledPixels -= static_cast<int64_t>(oldest->key.w) * oldest->key.h;
        scaled.erase(oldest);
        return true;
    }
    /// The SDL texture with the current texels, uploaded on first use since they changed (a
    /// glyph atlas grows a glyph at a time, and drawing straight into the window never reads it).
    SDL_Texture* Uploaded() {
        if (!uploaded && texture) {
            SDL_UpdateTexture(texture, nullptr, argb.data(), width * 4);
            uploaded = true;
        }
        return texture;
    }
    ~TextureEntry() {
        // A renderer destroys its textures itself; only free the ones of a live renderer.
        DropScaled();
        if (!alive.expired() && texture) SDL_DestroyTexture(texture);
    }
};

SdlRenderDevice::TextureEntry* SdlRenderDevice::Entry(const Texture& t) {
    Texture::NativeSlot& slot = t.native();
    auto* entry = (slot.handle && slot.owner == mId) ? static_cast<TextureEntry*>(slot.handle.get()) : nullptr;
    if (entry && slot.version == t.version()) return entry;
    if (!entry) {
        // ARGB8888 is the window format SDL's blitters are fastest with.
        SDL_Texture* tex =
            SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
        if (!tex) {
            Log::Error("[Render] cannot create a texture for {}: {}", t.name(), SDL_GetError());
            return nullptr;
        }
        auto made = std::make_shared<TextureEntry>();
        made->texture = tex;
        made->alive = mAlive;
        entry = made.get();
        slot.handle = std::move(made);
        slot.owner = mId;
    }
    entry->DropScaled();  // new pixels: every scaled copy is stale
    entry->argb.resize(static_cast<size_t>(t.width()) * t.height());
    // RGBA bytes to ARGB8888 words, in a plain loop (several times faster than SDL's converter:
    // a glyph atlas is converted again whenever it gains a glyph).
    const uint8_t* rgba = t.pixels().data();
    const size_t count = std::min(entry->argb.size(), t.pixels().size() / 4);
    for (size_t i = 0; i < count; ++i, rgba += 4)
        entry->argb[i] = uint32_t{rgba[3]} << 24 | uint32_t{rgba[0]} << 16 | uint32_t{rgba[1]} << 8 | rgba[2];
    entry->width = t.width();
    entry->uploaded = false;
    slot.version = t.version();
    return entry;
}

void SdlRenderDevice::SampleColumns(const SDL_Rect& src, int w, int flip, int x0, int x1,
                                    std::vector<int>& cols) {
    // Nearest texel at each pixel centre: what the scaled copy and the triangle path show.
    cols.resize(static_cast<size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        int tx = src.x + std::min(src.w - 1, static_cast<int>((x + 0.5f) * src.w / w));
        if (flip & SDL_FLIP_HORIZONTAL) tx = 2 * src.x + src.w - 1 - tx;
        cols[x - x0] = tx;
    }
}

void SdlRenderDevice::SampleRow(const TextureEntry& e, int textureWidth, const SDL_Rect& src, int h, int flip,
                                int y, const std::vector<int>& cols, uint32_t* out) {
    int ty = src.y + std::min(src.h - 1, static_cast<int>((y + 0.5f) * src.h / h));
    if (flip & SDL_FLIP_VERTICAL) ty = 2 * src.y + src.h - 1 - ty;
    const uint32_t* texels = &e.argb[static_cast<size_t>(ty) * textureWidth];
    for (int tx : cols) *out++ = texels[tx];
}

SdlRenderDevice::ScaledEntry* SdlRenderDevice::ScaledCopy(const Texture& t, TextureEntry& e, const SDL_Rect& src,
                                                           int w, int h, int flip) {
    // Scaling on every draw is several times slower than copying, and most quads are drawn at
    // the same size frame after frame (sprites, icons, particles of a few sizes, a backdrop
    // over the whole window). Copies beyond what one texture may keep, and large ones until
    // they have been asked for at the same size on two frames running (a picture growing in an
    // animation never is), are scaled on every draw instead. So are small ones until they
    // have been asked for on two frames running.
    constexpr int64_t kMaxPixels = 256 * 256;                 // one small copy
    constexpr int64_t kMaxPixelsPerTexture = 1024 * 1024;     // all small copies of one texture: 4 MB
    constexpr size_t kMaxPerTexture = 256;                    // particles come in many sizes
    constexpr int64_t kMaxLargePixels = 4096 * 4096;          // one large copy: 64 MB at most
    constexpr size_t kMaxLargePerTexture = 2;                 // a backdrop at two sizes
    constexpr int kNewPerFrame = 64;
    const uint64_t frame = static_cast<uint64_t>(mStats.frames);
    const ScaledKey key{src.x, src.y, src.w, src.h, w, h, flip};
    for (auto& s : e.scaled)
        if (s.key == key) {
            s.lastFrame = frame;
            return &s;
        }
    const int64_t pixels = static_cast<int64_t>(w) * h;
    const bool large = pixels > kMaxPixels;
    if (!large) {
        // Kept only once asked for on two frames running too: a label or a bar growing in an
        // animation changes size from frame to frame, and a copy of a size never drawn again
        // only churns the cache (and the heap).
        constexpr size_t kMaxMissed = 512;
        if (e.missedFrame != frame) {
            std::swap(e.missed, e.missedBefore);
            if (e.missedFrame + 1 != frame) e.missedBefore.clear();
            e.missed.clear();
            e.missedFrame = frame;
        }
        if (e.missed.size() < kMaxMissed) e.missed.push_back(key);
        if (std::find(e.missedBefore.begin(), e.missedBefore.end(), key) == e.missedBefore.end())
            return nullptr;
    }
    if (large) {
        const bool askedBefore = e.lastLarge == key && e.lastLargeFrame + 1 >= frame;
        e.lastLarge = key;
        e.lastLargeFrame = frame;
        if (!askedBefore || pixels > kMaxLargePixels) return nullptr;
    }
    if (mScaledThisFrame >= kNewPerFrame) return nullptr;
    if (large) {
        const auto kept =
            std::count_if(e.scaled.begin(), e.scaled.end(), [](const auto& s) { return s.large; });
        if (static_cast<size_t>(kept) >= kMaxLargePerTexture && !e.DropOldest(true, frame)) return nullptr;
    } else {
        while (e.scaled.size() - std::count_if(e.scaled.begin(), e.scaled.end(),
                                               [](const auto& s) { return s.large; }) >=
                   kMaxPerTexture ||
               e.scaledPixels + pixels > kMaxPixelsPerTexture)
            if (!e.DropOldest(false, frame)) return nullptr;  // all in use this frame: no thrashing
    }
    std::vector<uint32_t> copy(static_cast<size_t>(w) * h);
    SampleColumns(src, w, flip, 0, w, mCols);
    for (int y = 0; y < h; ++y)
        SampleRow(e, t.width(), src, h, flip, y, mCols, &copy[static_cast<size_t>(y) * w]);
    const bool opaque = std::all_of(copy.begin(), copy.end(), [](uint32_t p) { return (p >> 24) == 255u; });
    e.scaled.push_back({key, nullptr, frame, std::move(copy), opaque, large});
    if (!large) e.scaledPixels += pixels;
    ++mScaledThisFrame;
    return &e.scaled.back();
}

SDL_Texture* SdlRenderDevice::ScaledTexture(ScaledEntry& s) {
    if (s.texture) return s.texture;
    s.texture =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s.key.w, s.key.h);
    if (s.texture) SDL_UpdateTexture(s.texture, nullptr, s.pixels.data(), s.key.w * 4);
    return s.texture;
}

softraster::Target SdlRenderDevice::RasterTarget(const SDL_Rect& area) const {
    return {static_cast<uint32_t*>(mDirect->pixels), mDirect->pitch / 4, area.x, area.y, area.x + area.w,
            area.y + area.h};
}

bool SdlRenderDevice::DirectArea(SDL_Rect& area) {
    area = {0, 0, mDirect->w, mDirect->h};
    if (mClipOn && !SDL_IntersectRect(&area, &mClip, &area)) return false;
    SDL_RenderFlush(mRenderer);  // SDL's queued commands (the clear) land first
    return true;
}

SDL_Surface* SdlRenderDevice::DirectTarget() const {
    // Only a plain 32-bit window surface is written directly; anything else goes through SDL.
    SDL_Surface* surface = SDL_GetWindowSurface(SDL_RenderGetWindow(mRenderer));
    if (!surface || SDL_MUSTLOCK(surface)) return nullptr;
    Uint32 format = surface->format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    return surface;
}

void SdlRenderDevice::FlushCopies() {
    if (mPending.empty()) return;
    SDL_Surface* surface = mDirect;
    SDL_Rect area;
    if (!DirectArea(area)) {
        mPending.clear();  // clipped away entirely
        return;
    }
    const bool additive = mBlend == SDL_BLENDMODE_ADD;
    // Saturating addition of non-negative amounts gives the same result in any order, so
    // additive copies go top to bottom: the frame is then read and written nearly in memory
    // order. Alpha blending keeps the order it was given.
    if (additive) {
        // Sorted in place on (row, queue position): stable, and with no buffer to allocate.
        for (size_t i = 0; i < mPending.size(); ++i) mPending[i].seq = static_cast<int>(i);
        std::sort(mPending.begin(), mPending.end(), [](const PendingCopy& a, const PendingCopy& b) {
            return a.y != b.y ? a.y < b.y : a.seq < b.seq;
        });
    }
    auto rowOf = [&](int y) { return static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch; };
    auto clipOf = [&](const PendingCopy& q, SDL_Rect& clipped) {
        SDL_Rect dst{q.x, q.y, q.w, q.h};
        return SDL_IntersectRect(&area, &dst, &clipped) == SDL_TRUE;
    };
    // The frame is read at scattered places, one short row at a time: asking for the next
    // copy's rows while this one is blended hides most of the memory latency.
    auto prefetch = [&](const PendingCopy& q) {
        SDL_Rect c;
        if (!clipOf(q, c)) return;
        for (int y = c.y; y < c.y + c.h; ++y)
            for (int bytes = 0; bytes < c.w * 4; bytes += 64) __builtin_prefetch(rowOf(y) + c.x * 4 + bytes, 1);
    };
    if (!mPending.empty()) prefetch(mPending.front());
    for (size_t i = 0; i < mPending.size(); ++i) {
        const PendingCopy& q = mPending[i];
        if (i + 1 < mPending.size()) prefetch(mPending[i + 1]);
        SDL_Rect clipped;
        if (!clipOf(q, clipped)) continue;
        const int left = clipped.x - q.x, right = left + clipped.w;
        const uint32_t* spans = q.spans ? q.spans->data() + q.spanFirst : nullptr;
        for (int y = clipped.y; y < clipped.y + clipped.h; ++y) {
            // A row's span: the texels left and right of it are wholly transparent.
            int b = left, e = right;
            if (spans) {
                const uint32_t span = spans[y - q.y];
                b = std::max(b, static_cast<int>(span & 0xffffu));
                e = std::min(e, static_cast<int>(span >> 16));
                if (e <= b) continue;
            }
            auto* row = reinterpret_cast<uint32_t*>(rowOf(y)) + q.x + b;
            const uint32_t* from = q.pixels + static_cast<ptrdiff_t>(y - q.y) * q.stride + b;
            if (additive)
                softblit::AddRow(row, from, e - b, q.tint);
            else if (q.opaque && q.tint[3] == 255)
                softblit::CopyRow(row, from, e - b, q.tint);  // nothing below shows through
            else
                softblit::BlendRow(row, from, e - b, q.tint);
        }
    }
    mPending.clear();
}

namespace {
Uint8 Channel(float x) { return static_cast<Uint8>(std::clamp(x, 0.0f, 1.0f) * 255.0f + 0.5f); }

bool Near(float a, float b, float eps) { return std::fabs(a - b) <= eps; }
}  // namespace

/// An upright rectangle with an upright texture mapping and one colour, as most 2D quads are.
struct UprightRect {
    float x0, y0, x1, y1;  // pixels, x0 < x1 and y0 < y1
    float u0, v0, u1, v1;  // texture coordinates at (x0, y0) and (x1, y1)
    Color color;
};

namespace {

/// True when the four corners (in order round the quad) make an upright rectangle that is
/// textured without rotation or shear and coloured uniformly.
bool AsUprightRect(const Vertex* q[4], UprightRect& out) {
    constexpr float kPos = 1e-3f, kUv = 1e-5f;
    float x0 = q[0]->position.x, x1 = x0, y0 = q[0]->position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, q[i]->position.x);
        x1 = std::max(x1, q[i]->position.x);
        y0 = std::min(y0, q[i]->position.y);
        y1 = std::max(y1, q[i]->position.y);
    }
    if (!(x1 - x0 > kPos && y1 - y0 > kPos)) return false;
    int corner00 = -1, corner11 = -1;
    for (int i = 0; i < 4; ++i) {
        const Vec2& p = q[i]->position;
        bool left = Near(p.x, x0, kPos), right = Near(p.x, x1, kPos);
        bool top = Near(p.y, y0, kPos), bottom = Near(p.y, y1, kPos);
        if (!(left || right) || !(top || bottom)) return false;
        if (left && top) corner00 = i;
        if (right && bottom) corner11 = i;
    }
    if (corner00 < 0 || corner11 < 0 || (corner00 - corner11 + 4) % 4 != 2) return false;
    out = {x0, y0, x1, y1, q[corner00]->uv.x, q[corner00]->uv.y, q[corner11]->uv.x, q[corner11]->uv.y,
           q[0]->color};
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = *q[i];
        float u = Near(v.position.x, x0, kPos) ? out.u0 : out.u1;
        float w = Near(v.position.y, y0, kPos) ? out.v0 : out.v1;
        if (!Near(v.uv.x, u, kUv) || !Near(v.uv.y, w, kUv)) return false;
        const Color& c = v.color;
        if (c.r != out.color.r || c.g != out.color.g || c.b != out.color.b || c.a != out.color.a) return false;
    }
    return true;
}

/// Pixels whose centres lie inside [a, b): the same coverage the triangle path gives.
int PixelEdge(float a) { return static_cast<int>(std::ceil(a - 0.5f)); }

}  // namespace

bool SdlRenderDevice::TexelRegion(const UprightRect& r, const Texture& texture, SDL_Rect& src, int& flip) {
    const int tw = texture.width(), th = texture.height();
    float sx0 = r.u0 * tw, sx1 = r.u1 * tw, sy0 = r.v0 * th, sy1 = r.v1 * th;
    // Only whole texels copy exactly; anything finer goes through the triangle path.
    for (float e : {sx0, sx1, sy0, sy1})
        if (!Near(e, std::round(e), 0.01f)) return false;
    flip = SDL_FLIP_NONE;
    if (sx1 < sx0) {
        std::swap(sx0, sx1);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (sy1 < sy0) {
        std::swap(sy0, sy1);
        flip |= SDL_FLIP_VERTICAL;
    }
    src = {static_cast<int>(std::lround(sx0)), static_cast<int>(std::lround(sy0)),
           static_cast<int>(std::lround(sx1 - sx0)), static_cast<int>(std::lround(sy1 - sy0))};
    return src.w > 0 && src.h > 0 && src.x >= 0 && src.y >= 0 && src.x + src.w <= tw && src.y + src.h <= th;
}

bool SdlRenderDevice::DrawUpright(const UprightRect& r, const Texture* texture, TextureEntry* entry) {
    SDL_Renderer* renderer = mRenderer;
    SDL_Texture* tex = entry ? entry->Uploaded() : nullptr;
    int px0 = PixelEdge(r.x0), px1 = PixelEdge(r.x1), py0 = PixelEdge(r.y0), py1 = PixelEdge(r.y1);
    if (px1 <= px0 || py1 <= py0) return true;  // covers no pixel centre: nothing to draw
    SDL_Rect dst{px0, py0, px1 - px0, py1 - py0};
    Uint8 cr = Channel(r.color.r), cg = Channel(r.color.g), cb = Channel(r.color.b), ca = Channel(r.color.a);
    if (!texture) {
        FlushCopies();
        SDL_SetRenderDrawColor(renderer, cr, cg, cb, ca);
        return SDL_RenderFillRect(renderer, &dst) == 0;
    }
    SDL_Rect src;
    int flip;
    if (!TexelRegion(r, *texture, src, flip)) return false;
    const SDL_Rect* from = &src;
    if (src.w != dst.w || src.h != dst.h || flip != SDL_FLIP_NONE) {
        if (auto* scaled = ScaledCopy(*texture, *entry, src, dst.w, dst.h, flip)) {
            tex = ScaledTexture(*scaled);
            if (tex) {
                from = nullptr;
                flip = SDL_FLIP_NONE;
            } else {
                tex = entry->Uploaded();
            }
        }
    }
    FlushCopies();
    SDL_SetTextureBlendMode(tex, static_cast<SDL_BlendMode>(mBlend));
    SDL_SetTextureColorMod(tex, cr, cg, cb);
    SDL_SetTextureAlphaMod(tex, ca);
    int rc = flip == SDL_FLIP_NONE
                 ? SDL_RenderCopy(renderer, tex, from, &dst)
                 : SDL_RenderCopyEx(renderer, tex, from, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return rc == 0;
}

bool SdlRenderDevice::DrawTriangles(SDL_Texture* tex) {
    if (mIdx.empty()) return true;
    FlushCopies();
    int rc = SDL_RenderGeometry(mRenderer, tex, mVerts.data(), static_cast<int>(mVerts.size()), mIdx.data(),
                                static_cast<int>(mIdx.size()));
    mIdx.clear();
    return rc == 0;
}

void SdlRenderDevice::Count(const DrawBatch& b, bool textured) {
    ++mStats.drawCalls;
    mStats.triangles += static_cast<int>(b.indices.size() / 3);
    if (textured) ++mStats.texturedDraws;
    if (b.blend == BlendMode::Additive) ++mStats.additiveDraws;
}

void SdlRenderDevice::FillDirect(const SDL_Rect& r, const uint8_t c[4], bool additive) {
    SDL_Rect area, dst;
    if (!DirectArea(area) || !SDL_IntersectRect(&area, &r, &dst)) return;
    const uint32_t argb = 0xff000000u | (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
    for (int y = dst.y; y < dst.y + dst.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(mDirect->pixels) +
                                                static_cast<ptrdiff_t>(y) * mDirect->pitch) +
                    dst.x;
        if (additive)
            softblit::AddFillRow(row, dst.w, c);
        else if (c[3] == 255)
            softblit::FillRow(row, dst.w, argb);  // opaque: no blending
        else
            softblit::BlendFillRow(row, dst.w, c);
    }
}

void SdlRenderDevice::CopyDirect(const TextureEntry& e, int textureWidth, const SDL_Rect& src,
                                 const SDL_Rect& dst, int flip, const uint8_t tint[4], bool opaque,
                                 bool additive) {
    SDL_Rect area, clipped;
    if (!DirectArea(area) || !SDL_IntersectRect(&area, &dst, &clipped)) return;
    if (mRow.size() < static_cast<size_t>(clipped.w)) mRow.resize(static_cast<size_t>(clipped.w));
    SampleColumns(src, dst.w, flip, clipped.x - dst.x, clipped.x - dst.x + clipped.w, mCols);
    for (int y = clipped.y; y < clipped.y + clipped.h; ++y) {
        const uint32_t* from = mRow.data();
        SampleRow(e, textureWidth, src, dst.h, flip, y - dst.y, mCols, mRow.data());
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(mDirect->pixels) +
                                                static_cast<ptrdiff_t>(y) * mDirect->pitch) +
                    clipped.x;
        if (additive)
            softblit::AddRow(row, from, clipped.w, tint);
        else if (opaque && tint[3] == 255)
            softblit::CopyRow(row, from, clipped.w, tint);  // nothing below shows through
        else
            softblit::BlendRow(row, from, clipped.w, tint);
    }
}

void SdlRenderDevice::TrianglesDirect(const DrawBatch& b, const TextureEntry* entry, size_t first,
                                      size_t count) {
    SDL_Rect area;
    if (count == 0 || !DirectArea(area)) return;
    softraster::Target target = RasterTarget(area);
    softraster::Texture tex;
    if (entry) tex = {entry->argb.data(), b.texture->width(), b.texture->height()};
    const auto blend = b.blend == BlendMode::Additive ? softraster::Blend::Add : softraster::Blend::Alpha;
    auto corner = [&](int i) {
        const Vertex& v = b.vertices[i];
        return softraster::Vertex{
            v.position.x,       v.position.y,      v.uv.x, v.uv.y, Channel(v.color.r), Channel(v.color.g),
            Channel(v.color.b), Channel(v.color.a)};
    };
    const int* idx = b.indices.data() + first;
    auto colourOf = [&](int i) {
        const Color& c = b.vertices[i].color;
        return std::array<uint8_t, 4>{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
    };
    for (size_t i = 0; i + 3 <= count;) {
        if (!entry) {
            // A run of triangles all of one colour (a disc's fan, a ridge's ears) is filled by
            // its outline, row by row.
            const std::array<uint8_t, 4> colour = colourOf(idx[i]);
            size_t end = i;
            while (end + 3 <= count && colourOf(idx[end]) == colour && colourOf(idx[end + 1]) == colour &&
                   colourOf(idx[end + 2]) == colour)
                end += 3;
            if (end - i >= 6) {
                if (mPoints.size() != b.vertices.size()) {
                    mPoints.resize(b.vertices.size());
                    for (size_t v = 0; v < b.vertices.size(); ++v)
                        mPoints[v] = {b.vertices[v].position.x, b.vertices[v].position.y};
                }
                mFlat.Draw(target, mPoints.data(), idx + i, end - i, colour.data(), blend);
                i = end;
                continue;
            }
        }
        softraster::DrawTriangle(target, corner(idx[i]), corner(idx[i + 1]), corner(idx[i + 2]),
                                 entry ? &tex : nullptr, blend);
        i += 3;
    }
}

bool SdlRenderDevice::UprightDirect(const UprightRect& r, const Texture* texture, TextureEntry* entry,
                                    bool additive) {
    int px0 = PixelEdge(r.x0), px1 = PixelEdge(r.x1), py0 = PixelEdge(r.y0), py1 = PixelEdge(r.y1);
    if (px1 <= px0 || py1 <= py0) return true;  // covers no pixel centre: nothing to draw
    const SDL_Rect dst{px0, py0, px1 - px0, py1 - py0};
    const uint8_t tint[4] = {Channel(r.color.r), Channel(r.color.g), Channel(r.color.b), Channel(r.color.a)};
    if (tint[3] == 0) return true;
    if (!texture) {
        FlushCopies();
        FillDirect(dst, tint, additive);
        return true;
    }
    SDL_Rect src;
    int flip;
    if (!TexelRegion(r, *texture, src, flip)) {
        // Not whole texels (a texture scrolling inside its quad): when magnified across, its
        // texels are blended a run of pixels at a time.
        const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        const float du = (r.u1 - r.u0) * tw / (r.x1 - r.x0), dv = (r.v1 - r.v0) * th / (r.y1 - r.y0);
        if (additive || std::fabs(du) > 0.25f) return false;
        SDL_Rect area;
        if (!DirectArea(area)) return true;
        FlushCopies();
        const softraster::Target target = RasterTarget(area);
        const softraster::Texture tex{entry->argb.data(), texture->width(), texture->height()};
        mMagnified.Draw(target, {r.x0, r.y0, r.x1, r.y1, r.u0 * tw, r.v0 * th, du, dv}, tex, tint);
        return true;
    }
    // Copies drawn at their own size, and small ones (glyphs, particles, whose sizes vary from
    // frame to frame), are sampled as they are drawn; larger scaled ones come from the cache.
    constexpr int kSmall = 32 * 32;
    const bool sameSize = src.w == dst.w && src.h == dst.h && flip == SDL_FLIP_NONE;
    auto queue = [&](const uint32_t* pixels, int stride, bool opaque, uint32_t spanFirst) {
        PendingCopy q{dst.x, dst.y, dst.w, dst.h, pixels, stride, nullptr, spanFirst, opaque, {}, 0};
        if (spanFirst != TextureEntry::kNoSpans) q.spans = &entry->spans;
        std::memcpy(q.tint, tint, sizeof q.tint);
        mPending.push_back(q);
    };
    if (!sameSize && dst.w * dst.h > kSmall)
        if (auto* scaled = ScaledCopy(*texture, *entry, src, dst.w, dst.h, flip)) {
            queue(scaled->pixels.data(), dst.w, scaled->opaque, TextureEntry::kNoSpans);
            return true;
        }
    const bool opaque = texture->IsOpaque();
    if (sameSize) {
        // Queued like the scaled copies (a label's glyphs go together); a region with
        // transparent texels blends only each row's span.
        const int tw = texture->width();
        queue(&entry->argb[static_cast<size_t>(src.y) * tw + src.x], tw, opaque,
              opaque || !gSkipTransparent ? TextureEntry::kNoSpans : entry->Spans(src, tw));
        return true;
    }
    FlushCopies();
    CopyDirect(*entry, texture->width(), src, dst, flip, tint, opaque, additive);
    return true;
}

bool SdlRenderDevice::FrontToBack(const DrawBatch& b) {
    // Worth it for a batch of many opaque shapes laid over one another (a stage's layers, a
    // fighter's limbs); each see-through stretch between them needs a copy of the coverage.
    constexpr size_t kMinOpaque = 16;
    constexpr int kMaxStretches = 4;
    const size_t n = b.indices.size() / 3 * 3;
    if (b.blend != BlendMode::Alpha || n < kMinOpaque * 3) return false;
    const int* idx = b.indices.data();
    auto corner = [&](int i) {
        const Vertex& v = b.vertices[i];
        return softraster::Vertex{
            v.position.x,       v.position.y,      0, 0, Channel(v.color.r), Channel(v.color.g),
            Channel(v.color.b), Channel(v.color.a)};
    };
    auto colourOf = [&](size_t i) {
        const auto c = corner(idx[i]);
        return std::array<uint8_t, 4>{c.r, c.g, c.b, c.a};
    };
    auto sameColour = [&](size_t t) {
        return colourOf(t) == colourOf(t + 1) && colourOf(t) == colourOf(t + 2);
    };
    auto opaque = [&](size_t t) {
        return corner(idx[t]).a == 255 && corner(idx[t + 1]).a == 255 && corner(idx[t + 2]).a == 255;
    };
    // Runs of one colour (filled by their outline) and single triangles; each see-through
    // stretch (runs between two opaque ones) gets a mask.
    mRuns.clear();
    size_t opaqueTriangles = 0;
    int stretches = 0;
    for (size_t i = 0; i < n;) {
        size_t end = i + 3;
        if (sameColour(i))
            while (end < n && sameColour(end) && colourOf(end) == colourOf(i)) end += 3;
        const bool solid = opaque(i);
        if (solid) {
            opaqueTriangles += (end - i) / 3;
        } else if (mRuns.empty() || mRuns.back().mask < 0) {
            if (++stretches > kMaxStretches) return false;
        }
        mRuns.push_back({i, end, solid ? -1 : stretches - 1});
        i = end;
    }
    if (opaqueTriangles < kMinOpaque) return false;
    FlushCopies();
    SDL_Rect area;
    if (!DirectArea(area)) return true;
    const softraster::Target target = RasterTarget(area);
    mPoints.resize(b.vertices.size());
    for (size_t v = 0; v < b.vertices.size(); ++v)
        mPoints[v] = {b.vertices[v].position.x, b.vertices[v].position.y};
    auto draw = [&](const Run& run, softraster::Coverage* coverage) {
        if (run.end - run.first >= 6) {
            const std::array<uint8_t, 4> colour = colourOf(run.first);
            mFlat.Draw(target, mPoints.data(), idx + run.first, run.end - run.first, colour.data(),
                       softraster::Blend::Alpha, coverage);
        } else {
            softraster::DrawTriangle(target, corner(idx[run.first]), corner(idx[run.first + 1]),
                                     corner(idx[run.first + 2]), nullptr, softraster::Blend::Alpha, coverage);
        }
    };
    // The opaque runs last to first: each pixel is written once, by the shape in front. On the
    // way, each see-through stretch keeps what the opaque runs after it cover.
    if (mMasks.size() < static_cast<size_t>(stretches)) mMasks.resize(static_cast<size_t>(stretches));
    std::array<bool, kMaxStretches> masked{};
    mCoverage.Reset(mDirect->h);
    bool covered = false;  // anything opaque drawn yet
    for (size_t r = mRuns.size(); r-- > 0;) {
        const Run& run = mRuns[r];
        if (run.mask < 0) {
            draw(run, &mCoverage);
            covered = true;
        } else if (r + 1 == mRuns.size() || mRuns[r + 1].mask < 0) {  // a stretch's last run
            masked[static_cast<size_t>(run.mask)] = covered;
            if (covered) mMasks[static_cast<size_t>(run.mask)].CopyFrom(mCoverage);
        }
    }
    // Then the see-through runs first to last, over what they show.
    for (const Run& run : mRuns)
        if (run.mask >= 0)
            draw(run,
                 masked[static_cast<size_t>(run.mask)] ? &mMasks[static_cast<size_t>(run.mask)] : nullptr);
    return true;
}

void SdlRenderDevice::DrawDirect(const DrawBatch& b, TextureEntry* entry) {
    mPoints.clear();  // this batch's corners, converted when a run of one colour needs them
    if (!entry && FrontToBack(b)) {
        Count(b, false);
        return;
    }
    const Texture* texture = entry ? b.texture : nullptr;
    const bool additive = b.blend == BlendMode::Additive;
    mBlend = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    const int* idx = b.indices.data();
    const size_t n = b.indices.size() / 3 * 3;
    size_t runStart = 0;  // triangles not yet drawn: [runStart, i)
    auto drawRun = [&](size_t end) {
        if (end > runStart) {
            FlushCopies();
            TrianglesDirect(b, entry, runStart, end - runStart);
        }
    };
    for (size_t i = 0; i < n;) {
        // Most quads are upright rectangles, filled or copied far faster than as triangles;
        // quads come as (a, b, c) then (a, c, d).
        if (i + 6 <= n && idx[i + 3] == idx[i] && idx[i + 4] == idx[i + 2]) {
            const Vertex* q[4] = {&b.vertices[idx[i]], &b.vertices[idx[i + 1]], &b.vertices[idx[i + 2]],
                                  &b.vertices[idx[i + 5]]};
            UprightRect r;
            if (AsUprightRect(q, r)) {
                drawRun(i);
                if (UprightDirect(r, texture, entry, additive)) {
                    i += 6;
                    runStart = i;
                    continue;
                }
                runStart = i;
            }
        }
        i += 3;
    }
    drawRun(n);
    FlushCopies();
    Count(b, texture != nullptr);
}

void SdlRenderDevice::Draw(const DrawBatch& b) {
    if (b.indices.empty()) return;
    mDirect = mSoftware ? DirectTarget() : nullptr;
    if (mDirect && mDirect == mReuseSurface) {
        if (Record(b)) return;
    } else {
        ForgetFrames();
    }
    TextureEntry* entry = b.texture ? Entry(*b.texture) : nullptr;
    const Texture* texture = entry ? b.texture : nullptr;
    if (mDirect) {
        DrawDirect(b, entry);
        return;
    }
    if (!entry && b.blend == BlendMode::Additive) {
        // SDL's software renderer blends untextured triangles as alpha whatever the draw blend
        // mode says; a white texel carries the additive mode reliably on every renderer.
        static const Texture white(1, 1, {255, 255, 255, 255}, "White");
        entry = Entry(white);
    }
    SDL_Texture* tex = entry ? entry->Uploaded() : nullptr;
    SDL_BlendMode mode = b.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    mBlend = mode;
    if (tex) SDL_SetTextureBlendMode(tex, mode);
    SDL_SetRenderDrawBlendMode(mRenderer, mode);

    bool ok = true;
    mVerts.resize(b.vertices.size());
    for (size_t i = 0; i < b.vertices.size(); ++i) {
        const Vertex& v = b.vertices[i];
        mVerts[i].position = {v.position.x, v.position.y};
        mVerts[i].color = {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)};
        mVerts[i].tex_coord = {v.uv.x, v.uv.y};
    }
    mIdx.clear();
    const int* idx = b.indices.data();
    const size_t n = b.indices.size() / 3 * 3;
    for (size_t i = 0; i < n;) {
        // The software rasteriser fills an upright rectangle (a copy or a fill) far faster than
        // its two triangles; quads come as (a, b, c) then (a, c, d).
        if (mSoftware && i + 6 <= n && idx[i + 3] == idx[i] && idx[i + 4] == idx[i + 2]) {
            const Vertex* q[4] = {&b.vertices[idx[i]], &b.vertices[idx[i + 1]], &b.vertices[idx[i + 2]],
                                  &b.vertices[idx[i + 5]]};
            UprightRect r;
            if (AsUprightRect(q, r)) {
                ok = DrawTriangles(tex) && ok;
                if (DrawUpright(r, texture, entry)) {
                    i += 6;
                    continue;
                }
            }
        }
        mIdx.insert(mIdx.end(), idx + i, idx + i + 3);
        i += 3;
    }
    ok = DrawTriangles(tex) && ok;
    FlushCopies();
    if (!ok) {
        static int logs = 0;
        if (logs++ < 5) Log::Error("[Render] draw failed: {}", SDL_GetError());
        return;
    }
    Count(b, tex != nullptr);
}

void SdlRenderDevice::SetClipRect(const Rect* r) {
    mClipOn = r != nullptr;
    if (!r) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
        return;
    }
    SDL_Rect c{static_cast<int>(std::floor(r->x)), static_cast<int>(std::floor(r->y)),
               std::max(0, static_cast<int>(std::ceil(r->xMax()) - std::floor(r->x))),
               std::max(0, static_cast<int>(std::ceil(r->yMax()) - std::floor(r->y)))};
    mClip = c;
    SDL_RenderSetClipRect(mRenderer, &c);
}

bool SdlRenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    Vec2i s = OutputSize();
    width = s.x;
    height = s.y;
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
        Log::Error("[Render] cannot read the frame: {}", SDL_GetError());
        return false;
    }
    return true;
}

bool SdlRenderDevice::SavePNG(const std::string& path) const {
    std::vector<uint8_t> px;
    int w, h;
    if (!ReadPixels(px, w, h)) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error("[Render] cannot wrap the frame: {}", SDL_GetError());
        return false;
    }
    // The frame is opaque; saving alpha as read would make the PNG see-through where the
    // background was cleared with a transparent colour.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Error("[Render] cannot write {}: {}", path, IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
