#pragma once
// Font: a TrueType file held in memory, opened at pixel sizes on demand.
//   auto font = Resources::Load<Font>("Fonts/DejaVuSans");    // assets/Fonts/DejaVuSans.ttf
// A font whose "<path>-Bold" sibling exists draws <b> text with it; otherwise bold is synthesised.
// Font::Default() is DejaVu Sans, shipped in assets/Fonts/.
#include <memory>
#include <string>

#include "engine/resources/Resources.h"

namespace engine {

class Font {
public:
    Font(std::string path, std::string bytes) : mPath(std::move(path)), mBytes(std::move(bytes)) {}
    const std::string& path() const { return mPath; }
    const std::string& bytes() const { return mBytes; }
    /// The bold face of this family (null when none ships).
    std::shared_ptr<const Font> BoldFace() const;

    /// "Fonts/DejaVuSans" (null, with a log line, when missing).
    static std::shared_ptr<const Font> Default();

private:
    std::string mPath;
    std::string mBytes;
};

/// Reads "<path>.ttf".
template <>
struct ResourceLoader<Font> {
    static std::shared_ptr<Font> Load(const std::string& path);
};

}  // namespace engine
