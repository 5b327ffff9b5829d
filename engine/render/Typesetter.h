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
#include <cstdint>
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

/// How a layout's glyphs are placed in its box, kept so that Typesetter::Move places them
/// again with the very sums Layout made (so a moved layout and a fresh one agree to the pixel).
struct PenLine {
    float x = 0;         ///< the line's start from the box's left (its alignment)
    float ascent = 0;    ///< its baseline below its top
    float advance = 0;   ///< from its top to the next line's
    uint32_t steps = 0;  ///< its characters in TextLayout::pen
};
struct PenStep {
    float advance = 0;  ///< the pen's move past this character
    float ascent = 0;   ///< the ascent of its face (a glyph's top is the baseline less it)
    bool quad = false;  ///< it has a quad (the next one in TextLayout::quads)
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    Vec2 size{0, 0};  ///< the text's own extent (widest line, total height)
    int lines = 0;
    Vec2 origin{0, 0};  ///< the top-left of the box the quads are placed in
    float penTop = 0;   ///< the first line's top below the box's top
    std::vector<PenLine> penLines;
    std::vector<PenStep> pen;
};

class Typesetter {
public:
    /// The text's width and height in pixels; maxWidth > 0 wraps (when settings.wrap).
    static Vec2 Measure(const std::string& text, const TextSettings& settings, float maxWidth = 0);
    /// Lays the text out in a box (pixels, top-left origin); alignment places it in the box.
    static TextLayout Layout(const std::string& text, const Rect& box, const TextSettings& settings);
    /// The same into a kept layout: its lists are cleared, not freed, so laying text out again
    /// allocates nothing once they have grown.
    static void Layout(const std::string& text, const Rect& box, const TextSettings& settings,
                       TextLayout& out);
    /// Places a layout in a box of the same size whose top-left is now `origin`: every glyph
    /// lands where laying the text out there would put it (moved by the offset when it is whole
    /// pixels), without laying it out again.
    static void Move(TextLayout& layout, Vec2 origin);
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
    /// Layouts made with glyphs so far (by Layout, and by Draw and DrawWorld when no recent
    /// layout fitted): what shows whether a label was laid out again.
    static uint64_t LayoutsMade();
};

}  // namespace engine
