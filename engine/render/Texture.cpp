/*
 * Holds RGBA pixels in memory, decodes them from image files and derives facts from them on
 * demand. Each write gives the pixels a new version number; IsOpaque() compares versions to see
 * whether its cached answer still holds, while the grey copy is simply dropped on a write.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Textures are made on loading threads too.
std::atomic<uint64_t> gNextVersion{1};
// Counting from 1 leaves 0 to mean "not worked out yet" in mOpaqueVersion. Relaxed order is
// enough, as only the number's uniqueness matters.
uint64_t NewVersion() { return gNextVersion.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : mWidth(std::max(1, width)),
      mHeight(std::max(1, height)),
      mName(std::move(name)),
      mPixels(std::move(rgba)),
      mVersion(NewVersion()) {
    // Pads a short buffer with transparent black and cuts a long one, so offsets worked out from
    // the size stay inside mPixels.
    mPixels.resize(static_cast<size_t>(mWidth) * mHeight * 4, 0);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return Color::Clear();
    const uint8_t* p = &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::WritePixels(int x, int y, int w, int h, const uint8_t* rgba) {
    if (!rgba) return;
    for (int row = 0; row < h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= mHeight) continue;
        int x0 = std::max(0, x), x1 = std::min(mWidth, x + w);
        if (x1 <= x0) continue;
        // The source skips clipped columns too: x = -2 and w = 5 start two texels into each source
        // row and copy three.
        std::memcpy(&mPixels[(static_cast<size_t>(ty) * mWidth + x0) * 4],
                    rgba + (static_cast<size_t>(row) * w + (x0 - x)) * 4, static_cast<size_t>(x1 - x0) * 4);
    }
    mVersion = NewVersion();
    mGrey.reset();
}

bool Texture::IsOpaque() const {
    if (mOpaqueVersion != mVersion) {
        mOpaque = !mPixels.empty();
        for (size_t i = 3; i < mPixels.size() && mOpaque; i += 4) mOpaque = mPixels[i] == 255;
        mOpaqueVersion = mVersion;
    }
    return mOpaque;
}

std::shared_ptr<const Texture> Texture::Grey() const {
    if (!mGrey) {
        std::vector<uint8_t> px = mPixels;
        for (size_t i = 0; i + 3 < px.size(); i += 4) {
            // The weights add up to 256, so white stays 255 after the shift.
            int l = (px[i] * 77 + px[i + 1] * 150 + px[i + 2] * 29) >> 8;
            px[i] = px[i + 1] = px[i + 2] = static_cast<uint8_t>(l);
        }
        mGrey = std::make_shared<Texture>(mWidth, mHeight, std::move(px), mName + "#grey");
    }
    return mGrey;
}

std::shared_ptr<Texture> Texture::Decode(const std::string& bytes, const std::string& name) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    // The 1 makes the library free rw, on failure as well.
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (!s) {
        Log::Error("[Texture] {}: cannot decode image: {}", name, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
        Log::Error("[Texture] {}: cannot convert image: {}", name, SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t> px(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may exceed its width times 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&px[static_cast<size_t>(y) * rgba->w * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    auto t = std::make_shared<Texture>(rgba->w, rgba->h, std::move(px), name);
    SDL_FreeSurface(rgba);
    return t;
}

std::shared_ptr<Texture> ResourceLoader<Texture>::Load(const std::string& path) {
    auto bytes = Resources::ReadText(path + ".png");
    if (!bytes) return nullptr;
    return Texture::Decode(*bytes, path);
}

}  // namespace engine
