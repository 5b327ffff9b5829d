/*
 * Loads TrueType files as raw bytes and finds a font's bold sibling through its path suffix.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<const Font> Font::BoldFace() const {
    // A bold face has no bolder sibling, so "X-Bold" never looks for "X-Bold-Bold".
    if (mPath.size() > 5 && mPath.ends_with("-Bold")) return nullptr;
    if (!Resources::Exists(mPath + "-Bold.ttf")) return nullptr;
    return Resources::Load<Font>(mPath + "-Bold");
}

std::shared_ptr<const Font> Font::Default() { return Resources::Load<Font>("Fonts/DejaVuSans"); }

std::shared_ptr<Font> ResourceLoader<Font>::Load(const std::string& path) {
    auto bytes = Resources::ReadText(path + ".ttf");
    if (!bytes) return nullptr;
    // Only the length is checked; the contents are kept unparsed.
    if (bytes->size() < 12) {
        Log::Error("[Font] {}: not a font file", path);
        return nullptr;
    }
    return std::make_shared<Font>(path, std::move(*bytes));
}

}  // namespace engine
