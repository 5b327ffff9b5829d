/*
 * Turns a texture, or a rectangle of one, into a drawable unit with a size in world units and
 * matching texture coordinates. The loader accepts a bare image or a JSON description, and both
 * end in the same constructor, which keeps the scale above zero because worldSize() divides by it.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<const Texture> texture, Rect region, Vec2 pivot, float pixelsPerUnit)
    : mTexture(std::move(texture)), mRegion(region), mPivot(pivot),
      mPixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) {}

Sprite::Sprite(std::shared_ptr<const Texture> texture, Vec2 pivot, float pixelsPerUnit)
    : Sprite(texture, texture ? Rect{0, 0, texture->size().x, texture->size().y} : Rect{}, pivot, pixelsPerUnit) {}

Vec2 Sprite::worldSize() const { return {mRegion.width / mPixelsPerUnit, mRegion.height / mPixelsPerUnit}; }

Rect Sprite::uvRect() const {
    // A texture's sides are at least 1, so with one present the divisions are defined: x 64 in a
    // 128-wide texture gives 0.5.
    if (!mTexture) return {0, 0, 1, 1};
    float w = mTexture->size().x, h = mTexture->size().y;
    return {mRegion.x / w, mRegion.y / h, mRegion.width / w, mRegion.height / h};
}

std::shared_ptr<Sprite> ResourceLoader<Sprite>::Load(const std::string& path) {
    std::shared_ptr<Sprite> out;
    // An image wins over a JSON file of the same name, which is then not read.
    if (Resources::Exists(path + ".png")) {
        auto tex = Resources::Load<Texture>(path);
        if (!tex) return nullptr;
        out = std::make_shared<Sprite>(tex);
    } else {
        auto j = Resources::LoadJson(path);
        if (!j) return nullptr;
        try {
            auto tex = Resources::Load<Texture>(j->at("texture").get<std::string>());
            if (!tex) return nullptr;
            Rect region = j->contains("region") ? j->at("region").get<Rect>() : Rect{0, 0, tex->size().x, tex->size().y};
            Vec2 pivot = j->value("pivot", Vec2{0.5f, 0.5f});
            float ppu = j->value("pixelsPerUnit", 100.0f);
            out = std::make_shared<Sprite>(tex, region, pivot, ppu);
        } catch (const std::exception& e) {
            Log::Error("[Sprite] {}: malformed sprite: {}", path, e.what());
            return nullptr;
        }
    }
    out->name = path;
    return out;
}

}  // namespace engine
