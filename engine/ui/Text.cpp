/*
 * Turns a label's fields into settings for TextGenerator and keeps the resulting layout until
 * something it depends on changes. Layout compares the current rectangle and fields with
 * mLayoutKey and runs the generator again only on a difference; LinkAt goes through it, so hits
 * match the current runs. The preferred sizes bypass that cache: they lay the text out into one
 * shared result, leaving mLayout and its serial alone.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace engine {

OBOL_REGISTER_COMPONENT(Text)
void Text::DescribeFields(ComponentType<Text>& t) {
    DescribeGraphic(t);
    t.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("bold", &Text::bold)
        .Field("alignment", &Text::alignment)
        .Custom("horizontalOverflow",
                [](Text& x, const json& j, BuildContext&) {
                    // An unknown name throws, so a misspelt value does not silently keep the
                    // default.
                    std::string s = j.get<std::string>();
                    if (s == "Wrap") x.horizontalOverflow = HorizontalOverflow::Wrap;
                    else if (s == "Overflow") x.horizontalOverflow = HorizontalOverflow::Overflow;
                    else throw std::invalid_argument("unknown horizontal overflow " + s);
                })
        .Custom("verticalOverflow",
                [](Text& x, const json& j, BuildContext&) {
                    std::string s = j.get<std::string>();
                    if (s == "Truncate") x.verticalOverflow = VerticalOverflow::Truncate;
                    else if (s == "Overflow") x.verticalOverflow = VerticalOverflow::Overflow;
                    else throw std::invalid_argument("unknown vertical overflow " + s);
                })
        .Field("richText", &Text::richText)
        .Field("lineSpacing", &Text::lineSpacing);
}

void Text::Settings(TextGenSettings& s) const {
    // Zero or negative sizes and spacings become 1. Every field of s is written, because callers
    // pass a shared object that still holds another label's values.
    s.fontSize = fontSize > 0 ? fontSize : 1;
    s.color = color;
    s.bold = bold;
    s.richText = richText;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalOverflow::Wrap;
    s.truncate = verticalOverflow == VerticalOverflow::Truncate;
    s.lineSpacing = lineSpacing > 0 ? lineSpacing : 1;
    s.font.assign(font);
}

namespace {
// Settings and a result to lay labels out with, kept so that their strings and lists keep
// their buffers (layouts run on the main thread only).
TextGenSettings& KeptSettings() {
    static TextGenSettings s;
    return s;
}
TextLayoutResult& Measured() {
    static TextLayoutResult r;
    return r;
}
}  // namespace

const TextLayoutResult& Text::Layout() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    // The colour is not part of the key: untagged runs take the label's colour when drawn,
    // so a fade does not lay the text out again.
    LayoutKey& k = mLayoutKey;
    // valid starts false, so the first call lays out even when the fields equal those of a fresh
    // key.
    const bool same = k.valid && k.rect.x == r.x && k.rect.y == r.y && k.rect.width == r.width &&
                      k.rect.height == r.height && k.fontSize == fontSize && k.bold == bold &&
                      k.alignment == alignment && k.horizontalOverflow == horizontalOverflow &&
                      k.verticalOverflow == verticalOverflow && k.richText == richText &&
                      k.lineSpacing == lineSpacing && k.font == font && k.text == text;
    if (!same) {
        TextGenSettings& s = KeptSettings();
        Settings(s);
        TextGenerator::Layout(text, r, s, mLayout);
        ++mLayoutSerial;
        k.rect = r;
        k.fontSize = fontSize;
        k.bold = bold;
        k.alignment = alignment;
        k.horizontalOverflow = horizontalOverflow;
        k.verticalOverflow = verticalOverflow;
        k.richText = richText;
        k.lineSpacing = lineSpacing;
        k.font = font;
        k.text = text;
        k.valid = true;
    }
    return mLayout;
}

std::string Text::LinkAt(Vec2 screenPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return "";
    // Run rectangles are in the label's local space, so the point must be too. Lines dropped by
    // truncation have no runs and cannot be hit.
    Vec2 local = rt->WorldToLocal(screenPoint);
    for (const auto& run : Layout().runs)
        if (!run.link.empty() && run.rect.Contains(local)) return run.link;
    return "";
}

float Text::preferredWidth() const {
    TextGenSettings& s = KeptSettings();
    Settings(s);
    // With wrapping off, only line breaks split the text, so the result is the widest such line.
    // Both flags must be overridden after Settings, which writes them from the label.
    s.wrap = false;
    s.truncate = false;
    TextGenerator::Layout(text, Rect{0, 0, 1e6f, 1e6f}, s, Measured());
    return Measured().size.x;
}

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    TextGenSettings& s = KeptSettings();
    Settings(s);
    s.truncate = false;
    // The width matters only when the label wraps; truncation is off so that all lines count
    // towards the height.
    float w = rt ? rt->rect().width : 1e6f;
    TextGenerator::Layout(text, Rect{0, 0, w, 1e6f}, s, Measured());
    return Measured().size.y;
}

}  // namespace engine
