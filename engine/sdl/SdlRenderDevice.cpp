#include "engine/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
uint64_t gNextDeviceId = 1;
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer)
    : mRenderer(renderer), mAlive(std::make_shared<int>(1)), mId(gNextDeviceId++) {}

SdlRenderDevice::~SdlRenderDevice() { mAlive.reset(); }

Vec2i SdlRenderDevice::OutputSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(mRenderer, &w, &h) != 0) return {1, 1};
    return {w, h};
}

void SdlRenderDevice::BeginFrame(Color c) {
    ++mStats.frames;
    mStats.drawCalls = mStats.triangles = mStats.texturedDraws = mStats.additiveDraws = 0;
    SDL_RenderSetClipRect(mRenderer, nullptr);
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, b(c.r), b(c.g), b(c.b), b(c.a));
    SDL_RenderClear(mRenderer);
}

void* SdlRenderDevice::NativeTexture(const Texture& t) {
    Texture::NativeSlot& slot = t.native();
    if (slot.handle && slot.owner == mId && slot.version == t.version()) return slot.handle.get();
    SDL_Texture* tex = (slot.handle && slot.owner == mId) ? static_cast<SDL_Texture*>(slot.handle.get()) : nullptr;
    if (!tex) {
        // ARGB8888 is the window format SDL's blitters are fastest with.
        tex = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
        if (!tex) {
            Log::Error("[Render] cannot create a texture for {}: {}", t.name(), SDL_GetError());
            return nullptr;
        }
        std::weak_ptr<int> alive = mAlive;
        slot.handle = std::shared_ptr<void>(tex, [alive](void* p) {
            // A renderer destroys its textures itself; only free the ones of a live renderer.
            if (!alive.expired()) SDL_DestroyTexture(static_cast<SDL_Texture*>(p));
        });
        slot.owner = mId;
    }
    mUpload.resize(t.pixels().size());
    SDL_ConvertPixels(t.width(), t.height(), SDL_PIXELFORMAT_RGBA32, t.pixels().data(), t.width() * 4,
                      SDL_PIXELFORMAT_ARGB8888, mUpload.data(), t.width() * 4);
    SDL_UpdateTexture(tex, nullptr, mUpload.data(), t.width() * 4);
    slot.version = t.version();
    return tex;
}

void SdlRenderDevice::Draw(const DrawBatch& b) {
    if (b.indices.empty()) return;
    SDL_Texture* tex = b.texture ? static_cast<SDL_Texture*>(NativeTexture(*b.texture)) : nullptr;
    if (!tex && b.blend == BlendMode::Additive) {
        // SDL's software renderer blends untextured triangles as alpha whatever the draw blend
        // mode says; a white texel carries the additive mode reliably on every renderer.
        static const Texture white(1, 1, {255, 255, 255, 255}, "White");
        tex = static_cast<SDL_Texture*>(NativeTexture(white));
    }
    SDL_BlendMode mode = b.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (tex) SDL_SetTextureBlendMode(tex, mode);
    SDL_SetRenderDrawBlendMode(mRenderer, mode);
    mVerts.resize(b.vertices.size());
    for (size_t i = 0; i < b.vertices.size(); ++i) {
        const Vertex& v = b.vertices[i];
        auto c8 = [](float x) { return static_cast<Uint8>(std::clamp(x, 0.0f, 1.0f) * 255.0f + 0.5f); };
        mVerts[i].position = {v.position.x, v.position.y};
        mVerts[i].color = {c8(v.color.r), c8(v.color.g), c8(v.color.b), c8(v.color.a)};
        mVerts[i].tex_coord = {v.uv.x, v.uv.y};
    }
    if (SDL_RenderGeometry(mRenderer, tex, mVerts.data(), static_cast<int>(mVerts.size()), b.indices.data(),
                           static_cast<int>(b.indices.size())) != 0) {
        static int logs = 0;
        if (logs++ < 5) Log::Error("[Render] geometry draw failed: {}", SDL_GetError());
        return;
    }
    ++mStats.drawCalls;
    mStats.triangles += static_cast<int>(b.indices.size() / 3);
    if (tex) ++mStats.texturedDraws;
    if (b.blend == BlendMode::Additive) ++mStats.additiveDraws;
}

void SdlRenderDevice::SetClipRect(const Rect* r) {
    if (!r) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
        return;
    }
    SDL_Rect c{static_cast<int>(std::floor(r->x)), static_cast<int>(std::floor(r->y)),
               std::max(0, static_cast<int>(std::ceil(r->xMax()) - std::floor(r->x))),
               std::max(0, static_cast<int>(std::ceil(r->yMax()) - std::floor(r->y)))};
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
