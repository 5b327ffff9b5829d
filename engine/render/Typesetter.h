#pragma once
// Typesetter: measures and draws text with a glyph cache (one atlas texture per font face and
// pixel size). Works headless too (measuring needs no window), so layouts are the same in tests.
//
// Rich text (when settings.richText): <color=#RRGGBB> or <color=#RRGGBBAA> or <color=red>,
// <size=N> (pixels), <b>, and their closing tags </color> </size> </b>. Anything else that
// looks like a tag is drawn as it stands. "\n" breaks the line.
//
//   TextSettings s; s.fontSize = 32; s.alignment = TextAlign::MiddleCenter;
//   Graphics::SetSpace(DrawSpace::Screen);
//   Typesetter::Draw("<color=#FFD040>900</color> obols", {0, 0, 400, 60}, s);
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Font.h"
#include "engine/render/RenderTypes.h"

namespace engine {

enum class TextAlign {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

struct TextSettings {
    std::shared_ptr<const Font> font;  ///< null: Font::Default()
    float fontSize = 24;               ///< pixels (line height is about 1.17 x this)
    Color color = Color::White();
    bool bold = false;
    bool richText = true;
    TextAlign alignment = TextAlign::UpperLeft;
    bool wrap = false;                 ///< break lines at spaces to fit the box width
    float lineSpacing = 1.0f;
};

/// One positioned glyph quad of a layout, in pixels relative to the box's top-left.
struct GlyphQuad {
    Rect rect;
    Rect uv;
    Color color;
    const class Texture* atlas = nullptr;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    Vec2 size{0, 0};  ///< the text's own extent (widest line, total height)
    int lines = 0;
};

class Typesetter {
public:
    /// The text's width and height in pixels; maxWidth > 0 wraps (when settings.wrap).
    static Vec2 Measure(const std::string& text, const TextSettings& settings, float maxWidth = 0);
    /// Lays the text out in a box (pixels, top-left origin); alignment places it in the box.
    static TextLayout Layout(const std::string& text, const Rect& box, const TextSettings& settings);
    /// Draws into the box in screen space. In world space, use DrawWorld.
    static void Draw(const std::string& text, const Rect& box, const TextSettings& settings);
    /// Draws a layout made earlier by Layout, every glyph in one colour: text whose words, font,
    /// size and box stay the same is laid out once and drawn like this frame after frame.
    static void DrawLayout(const TextLayout& layout, Color color);
    /// Draws with the text's anchor (given by alignment) at a world point; `pixelsPerUnit`
    /// converts font pixels to world units.
    static void DrawWorld(const std::string& text, Vec2 worldPos, const TextSettings& settings,
                          float pixelsPerUnit = 100.0f);
    /// The text with every recognised rich-text tag removed.
    static std::string StripTags(const std::string& text);
    /// Drops every cached glyph (tests). Layouts made before it must not be drawn after it.
    static void ClearCache();
    /// Changes whenever ClearCache runs: a kept layout made in another generation is stale.
    static uint64_t CacheGeneration();
};

}  // namespace engine
