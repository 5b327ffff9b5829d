#pragma once
// Text: a UI label. Font size in canvas units, colour, alignment in its rectangle, wrapping at
// the rectangle's width (or overflowing it), vertical truncation (or overflow), and rich-text
// colour, size, bold and link tags (see TextGenerator). LinkAt finds the link under a screen
// point, for labels whose links open addresses.
#include <string>

#include "engine/render/Typesetter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UIEnums.h"

namespace engine {

class Text : public Graphic {
    OBOL_COMPONENT(Text)
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    std::string text;
    /// Font resource path; empty = the shipped default font.
    std::string font;
    float fontSize = 14;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    bool richText = true;
    float lineSpacing = 1.0f;

    void SetText(const std::string& t) { text = t; }

    /// The layout for the current text and rectangle (cached until either changes).
    const TextLayoutResult& Layout() const;
    /// The link identifier under a screen point, or "" when the point is on plain text or
    /// outside every link.
    std::string LinkAt(Vec2 screenPoint) const;
    /// Size the text needs without wrapping (width) / wrapped at the current width (height).
    float preferredWidth() const;
    float preferredHeight() const;

private:
    friend class UIRenderer;
    void Settings(TextGenSettings& s) const;

    // What the layout was made for: it is made again only when one of these changes.
    struct LayoutKey {
        Rect rect;
        float fontSize = 0, lineSpacing = 0;
        bool bold = false, richText = false;
        TextAnchor alignment{};
        HorizontalOverflow horizontalOverflow{};
        VerticalOverflow verticalOverflow{};
        std::string font, text;
        bool valid = false;
    };
    mutable LayoutKey mLayoutKey;
    mutable TextLayoutResult mLayout;
    mutable uint64_t mLayoutSerial = 0;  // counts the layouts made

    // The glyphs of each run as last drawn, in window pixels, with what they were laid out for
    // (the renderer lays a run out again only when its box size, pixel size or font changed,
    // and moves its glyphs when only its place did).
    struct DrawnRun {
        Rect box;
        float pixelSize = 0;
        bool bold = false;
        TextLayout glyphs;
    };
    mutable std::vector<DrawnRun> mDrawn;
    mutable uint64_t mDrawnSerial = 0, mDrawnGeneration = 0;
    mutable std::string mDrawnFontPath;
    mutable std::shared_ptr<const Font> mDrawnFont;
};

}  // namespace engine
