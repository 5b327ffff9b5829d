#pragma once
// TextGenerator: lays out a UI label in its rectangle: rich-text runs, word wrapping at spaces,
// alignment, and vertical truncation. The result is a list of runs (one style each) with
// rectangles in the label's local space, which the UI renderer draws and link hit-testing reads.
//
// Rich text: <color=#RRGGBB(AA)> or <color=red>, <size=N>, <b>, <i>, <link=ID> or <link="ID">,
// and their closing tags. A tag that is not one of these, or is malformed, is shown as text.
// "\n" breaks the line. <i> is accepted and drawn upright (the shipped font has no italic).
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/UIEnums.h"

namespace engine {

struct TextGenSettings {
    float fontSize = 14;
    Color color = Color::White();
    bool bold = false;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      ///< false: lines run past the rectangle's width
    bool truncate = true;  ///< true: lines that do not fit the height are not shown
    float lineSpacing = 1.0f;
    std::string font;      ///< resource path; empty = the default font
};

struct TextStyleSpan {
    std::string text;
    Color color;
    bool colorTag = false;  ///< colour from a tag (else the label's own colour)
    float size = 14;
    bool bold = false;
    std::string link;
};

struct PlacedTextRun {
    std::string text;
    Rect rect;  ///< local space of the label (its pivot is the origin, y up)
    Color color;
    bool colorTag = false;
    float size = 14;
    bool bold = false;
    std::string link;
};

struct TextLayoutResult {
    std::vector<PlacedTextRun> runs;
    Vec2 size{0, 0};  ///< width of the widest shown line, height of the shown lines
    int lines = 0;
    int hiddenLines = 0;  ///< lines dropped by truncation
};

class TextGenerator {
public:
    /// Splits rich text into styled spans (plain text gives one span).
    static std::vector<TextStyleSpan> Parse(const std::string& text, const TextGenSettings& s);
    /// Lays text out in box (local space, y up).
    static TextLayoutResult Layout(const std::string& text, const Rect& box, const TextGenSettings& s);
    /// The same into a kept result, whose runs keep their strings: laying a label out again
    /// allocates nothing once they have grown (a measure not made before still allocates).
    static void Layout(const std::string& text, const Rect& box, const TextGenSettings& s,
                       TextLayoutResult& out);
    /// Width of a plain string at a size (canvas units).
    static float MeasureWidth(const std::string& text, float size, bool bold, const std::string& font);
    /// Height of one line at a size.
    static float LineHeight(float size, bool bold, const std::string& font);
    /// Forgets measured widths (after the font changed).
    static void ClearCache();
};

}  // namespace engine
