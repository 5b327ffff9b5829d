#pragma once
// Texture: an RGBA image kept in memory and uploaded to the active render device on first use.
//   auto icon = Resources::Load<Texture>("UI/Icons/obol");   // reads assets/UI/Icons/obol.png
// A missing or unreadable file gives an empty handle and one log line. Textures may also be
// built from pixels (generated art, glyph atlases, tests).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/resources/Resources.h"

namespace engine {

class Texture {
public:
    /// A width x height texture of RGBA8 pixels (4 bytes each, rows top to bottom). `rgba` may be
    /// empty (transparent black). Sizes below 1 are clamped to 1.
    Texture(int width, int height, std::vector<uint8_t> rgba = {}, std::string name = {});

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    Vec2 size() const { return {static_cast<float>(mWidth), static_cast<float>(mHeight)}; }
    const std::string& name() const { return mName; }
    const std::vector<uint8_t>& pixels() const { return mPixels; }
    /// The colour of one texel (transparent black outside).
    Color GetPixel(int x, int y) const;

    /// Replaces a w x h block whose top-left texel is (x, y); parts outside are clipped.
    /// Bumps version() so the device uploads the new pixels before the next draw.
    void WritePixels(int x, int y, int w, int h, const uint8_t* rgba);
    /// Names these pixels: no two textures, nor two states of one texture, share a version
    /// (a copy shares its original's until either is written), so a device may take an
    /// unchanged version for unchanged pixels even when a texture is freed and another made.
    uint64_t version() const { return mVersion; }

    /// True when every texel's alpha is 255 (worked out once per version of the pixels).
    bool IsOpaque() const;

    /// A greyscale copy (luminance, alpha kept), made once and cached; used by grey materials.
    std::shared_ptr<const Texture> Grey() const;

    /// Decodes PNG (or any format the image library reads) from memory. Null on failure.
    static std::shared_ptr<Texture> Decode(const std::string& bytes, const std::string& name);

    /// Backend slot: the device's own object for this texture. Only render devices touch it.
    struct NativeSlot {
        std::shared_ptr<void> handle;
        uint64_t owner = 0;  ///< id of the device that made `handle`
        uint64_t version = 0;
    };
    NativeSlot& native() const { return mNative; }

private:
    int mWidth, mHeight;
    std::string mName;
    std::vector<uint8_t> mPixels;
    uint64_t mVersion;
    mutable std::shared_ptr<const Texture> mGrey;
    mutable uint64_t mOpaqueVersion = 0;  // the version mOpaque was worked out for
    mutable bool mOpaque = false;
    mutable NativeSlot mNative;
};

/// Reads "<path>.png".
template <>
struct ResourceLoader<Texture> {
    static std::shared_ptr<Texture> Load(const std::string& path);
};

}  // namespace engine
