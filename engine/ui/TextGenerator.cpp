/*
 * Turns label text into placed runs in stages. ParseSpans cuts it into spans of one style using
 * stacks of open tags; Layout cuts the spans into words, spaces and line breaks, measures them,
 * fills lines, drops those that do not fit and places the rest from the top down. Widths and line
 * heights come from Typesetter through one cache keyed by font, size, weight and text. Parse and
 * Layout share a single static scratch, so one call must finish with it before the next begins.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/render/Font.h"
#include "engine/render/Typesetter.h"

namespace engine {

namespace {

// Names match exactly, case included; out is left alone when the name is unknown.
bool NamedColor(std::string_view n, Color& out) {
    // The transparent comparator lets find take a string_view without building a string.
    static const std::map<std::string, Color, std::less<>> kNames = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
        {"yellow", {1, 1, 0, 1}},        {"orange", {1, 0.65f, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},  {"brown", {0.65f, 0.16f, 0.16f, 1}},
    };
    auto it = kNames.find(n);
    if (it == kNames.end()) return false;
    out = it->second;
    return true;
}

// Strips one matching pair of quotes; a lone or mismatched quote stays. The size check keeps a
// single quote character from counting as both ends.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        v = v.substr(1, v.size() - 2);
    return v;
}

// The open tags; links point into the text being parsed.
struct StyleState {
    // The bottom entry of each stack is the label's own style. Closing tags pop only above it, so
    // back() is valid throughout a parse.
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::vector<std::string_view> links;
    // Counts of open tags, so nested bold ends only with its last closing tag. Italic is counted
    // just to pair its tags; no span carries it.
    int bold = 0, italic = 0;
};

// Applies the tag at text[i] ('<'); returns its length, or 0 (and leaves the state as it was)
// when it is not a known tag.
size_t ApplyTag(const std::string& text, size_t i, StyleState& st) {
    size_t close = text.find('>', i);
    if (close == std::string::npos) return 0;
    // For "<size=20>" at i = 0, close is 8, body is "size=20" and len is 9, which takes the caller
    // past the '>'.
    const std::string_view body = std::string_view(text).substr(i + 1, close - i - 1);
    size_t len = close - i + 1;
    if (body == "b") return ++st.bold, len;
    if (body == "i") return ++st.italic, len;
    // A closing tag with nothing open returns 0, so it is shown as text.
    if (body == "/b") return st.bold > 0 ? (--st.bold, len) : 0;
    if (body == "/i") return st.italic > 0 ? (--st.italic, len) : 0;
    if (body == "/color") return st.colors.size() > 1 ? (st.colors.pop_back(), len) : 0;
    if (body == "/size") return st.sizes.size() > 1 ? (st.sizes.pop_back(), len) : 0;
    if (body == "/link") return st.links.size() > 1 ? (st.links.pop_back(), len) : 0;
    size_t eq = body.find('=');
    if (eq == std::string::npos) return 0;
    const std::string_view name = body.substr(0, eq);
    const std::string_view value = Unquote(body.substr(eq + 1));
    // The C parsers want a terminated string; no colour or size is this long.
    char buf[64];
    // Strictly less, to leave room for the terminator.
    const bool fits = value.size() < sizeof buf;
    if (fits) {
        value.copy(buf, value.size());
        buf[value.size()] = '\0';
    }
    if (name == "color") {
        Color c;
        // Hex is tried only for values starting with '#'; whatever fails there is looked up by
        // name.
        if (!(fits && value.size() > 0 && value[0] == '#' && Color::TryParseHex(buf, c)) &&
            !NamedColor(value, c))
            return 0;
        st.colors.push_back(c);
        return len;
    }
    if (name == "size") {
        if (!fits) return 0;
        char* end = nullptr;
        float v = std::strtof(buf, &end);
        // The number must use up the whole value, so "20px" is refused. Writing !(v > 0) refuses
        // NaN as well as zero and negatives.
        if (value.empty() || (end && *end != '\0') || !(v > 0) || v > 1000) return 0;
        st.sizes.push_back(v);
        return len;
    }
    if (name == "link") {
        // An empty link means "no link" in spans and runs, so it cannot be opened by a tag.
        if (value.empty()) return 0;
        st.links.push_back(value);
        return len;
    }
    return 0;
}

// Holds line heights as well as widths; LineHeight uses a marker text in place of the measured
// string.
std::unordered_map<std::string, float>& WidthCache() {
    static std::unordered_map<std::string, float> c;
    return c;
}

TextSettings MeasureSettings(float size, bool bold, const std::string& font) {
    TextSettings ts;
    if (!font.empty()) ts.font = Resources::Load<Font>(font);
    ts.fontSize = size;
    ts.bold = bold;
    // The tags are already parsed here, so a '<' left in the text must be measured as a plain
    // character.
    ts.richText = false;
    return ts;
}

// The width cache's key for a text at a size: built in a kept buffer, so a hit allocates nothing.
const std::string& MeasureKey(const std::string& font, float size, bool bold, std::string_view text) {
    // The returned reference is to this shared buffer, so the next call overwrites it. "Hi" at
    // size 14, regular, default font gives "|14.000000|r|Hi".
    static std::string key;
    key.assign(font);
    key += '|';
    key += std::to_string(size);  // short enough to stay in the string itself
    key += bold ? "|b|" : "|r|";
    key += text;
    return key;
}

// A stretch of one kind within one span; span is the index of the span that gives its style.
// Newline pieces keep an empty text and zero width.
struct Piece {
    std::string text;
    int span = 0;
    float width = 0;
    enum Kind { Word, Space, Newline } kind = Word;
};

struct Line {
    std::vector<size_t> pieces;  // indices into the pieces
    float width = 0;
    float height = 0;
};

// What a layout is worked out in, kept from one layout to the next (layouts run on one thread
// and never nest): the lists hold their first `count` entries, and the entries past it keep
// their own lists, so a layout allocates nothing once they have grown.
template <class T>
struct Kept {
    std::vector<T> items;
    size_t count = 0;
    void Clear() { count = 0; }
    // The entry may still hold values from an earlier layout, so the caller must reset it. Adding
    // can grow the list and invalidate references to earlier entries.
    T& Add() {
        if (count == items.size()) items.emplace_back();
        return items[count++];
    }
    T& operator[](size_t i) { return items[i]; }
    T& back() { return items[count - 1]; }
    bool empty() const { return count == 0; }
};

struct Scratch {
    StyleState style;
    std::string cur;
    Kept<TextStyleSpan> spans;
    Kept<Piece> pieces;
    Kept<Line> lines;
    std::vector<size_t> pendingSpaces;
};
Scratch& S() {
    static Scratch s;
    return s;
}

// Splits rich text into the scratch's styled spans.
void ParseSpans(const std::string& text, const TextGenSettings& s, Scratch& sc) {
    StyleState& st = sc.style;
    // assign(1, ...) drops tags left open by the previous text and puts the label's own style at
    // the bottom.
    st.colors.assign(1, s.color);
    st.sizes.assign(1, s.fontSize);
    st.links.assign(1, std::string_view{});
    st.bold = st.italic = 0;
    sc.spans.Clear();
    std::string& cur = sc.cur;
    cur.clear();
    // The style of the text gathered so far, as it stood before a tag.
    struct Style {
        Color color;
        bool colorTag;
        float size;
        bool bold;
        std::string_view link;
    };
    auto styleNow = [&] {
        // Being tagged depends on the stack depth, not on the colour: a tag naming the label's own
        // colour still counts as one.
        return Style{st.colors.back(), st.colors.size() > 1, st.sizes.back(), s.bold || st.bold > 0,
                     st.links.back()};
    };
    auto flush = [&](const Style& style) {
        // Adjacent tags such as "<b><i>" gather no text between them and produce no span.
        if (cur.empty()) return;
        TextStyleSpan& span = sc.spans.Add();
        span.text.assign(cur);
        span.color = style.color;
        span.colorTag = style.colorTag;
        span.size = style.size;
        span.bold = style.bold;
        // The view points into the parsed text, so the span takes its own copy to outlive it.
        span.link.assign(style.link);
        cur.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (s.richText && text[i] == '<') {
            // Taken before ApplyTag changes the state: in "a<b>c", the "a" must be flushed as
            // regular although bold is already open by then.
            const Style before = styleNow();
            size_t n = ApplyTag(text, i, st);
            if (n > 0) {
                flush(before);
                i += n;
                continue;
            }
        }
        // Also reached by the '<' of an unrecognised tag, which then shows as written.
        cur += text[i++];
    }
    flush(styleNow());
}

}  // namespace

float TextGenerator::MeasureWidth(const std::string& text, float size, bool bold, const std::string& font) {
    if (text.empty()) return 0;
    // Refers to MeasureKey's buffer, so the width must be stored before another key is built.
    const std::string& key = MeasureKey(font, size, bold, text);
    auto& c = WidthCache();
    if (auto it = c.find(key); it != c.end()) return it->second;
    float w;
    if (text.find_first_not_of(' ') == std::string::npos) {
        // Spaces alone may measure as nothing: take them from between two letters.
        TextSettings ts = MeasureSettings(size, bold, font);
        w = Typesetter::Measure("a" + text + "a", ts).x - Typesetter::Measure("aa", ts).x;
    } else {
        w = Typesetter::Measure(text, MeasureSettings(size, bold, font)).x;
    }
    if (w <= 0) {
        // No font to measure with (a missing font file): an even-width estimate keeps layout,
        // wrapping and link hit-testing working, if less exact.
        size_t points = 0;
        // Counts characters by skipping UTF-8 continuation bytes. "Hé" is three bytes but two
        // characters, so at size 20 regular it gets 2 * 20 * 0.55 = 22.
        for (unsigned char ch : text) points += (ch & 0xC0) != 0x80;
        w = static_cast<float>(points) * size * (bold ? 0.6f : 0.55f);
    }
    // The cache is emptied whole instead of evicting entries. This comes before the insertion, so
    // the new width survives.
    if (c.size() > 20000) c.clear();
    return c[key] = std::max(w, 0.0f);
}

float TextGenerator::LineHeight(float size, bool bold, const std::string& font) {
    // Layout's pieces never contain a line break, so this marker cannot collide with the key of a
    // laid-out word.
    const std::string& key = MeasureKey(font, size, bold, "\n#height");
    auto& c = WidthCache();
    if (auto it = c.find(key); it != c.end()) return it->second;
    float h = Typesetter::Measure("Ag", MeasureSettings(size, bold, font)).y;
    if (h <= 0) h = size * 1.17f;
    return c[key] = h;
}

void TextGenerator::ClearCache() { WidthCache().clear(); }

std::vector<TextStyleSpan> TextGenerator::Parse(const std::string& text, const TextGenSettings& s) {
    Scratch& sc = S();
    ParseSpans(text, s, sc);
    // Entries past count are leftovers of longer texts and must not be copied.
    return {sc.spans.items.begin(), sc.spans.items.begin() + static_cast<std::ptrdiff_t>(sc.spans.count)};
}

TextLayoutResult TextGenerator::Layout(const std::string& text, const Rect& box, const TextGenSettings& s) {
    TextLayoutResult result;
    Layout(text, box, s, result);
    return result;
}

void TextGenerator::Layout(const std::string& text, const Rect& box, const TextGenSettings& s,
                           TextLayoutResult& result) {
    Scratch& sc = S();
    ParseSpans(text, s, sc);
    Kept<TextStyleSpan>& spans = sc.spans;

    // Pieces: words, runs of spaces and line breaks, each within one span.
    Kept<Piece>& pieces = sc.pieces;
    pieces.Clear();
    for (int si = 0; si < static_cast<int>(spans.count); ++si) {
        const std::string& t = spans[si].text;
        size_t i = 0;
        while (i < t.size()) {
            Piece& p = pieces.Add();
            // Each field is reset because Add hands back used entries.
            p.text.clear();
            p.span = si;
            p.width = 0;
            p.kind = Piece::Word;
            if (t[i] == '\n') {
                p.kind = Piece::Newline;
                ++i;
            } else if (t[i] == ' ' || t[i] == '\t') {
                // Each tab becomes one space, so it has a space's width.
                p.kind = Piece::Space;
                while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) p.text += ' ', ++i;
            } else {
                while (i < t.size() && t[i] != ' ' && t[i] != '\t' && t[i] != '\n') p.text += t[i++];
            }
            if (p.kind != Piece::Newline)
                p.width = MeasureWidth(p.text, spans[si].size, spans[si].bold, s.font);
        }
    }

    Kept<Line>& lines = sc.lines;
    lines.Clear();
    auto newLine = [&lines]() -> Line& {
        Line& l = lines.Add();
        l.pieces.clear();
        l.width = l.height = 0;
        return l;
    };
    // There is at least one line from here on, so back() is valid and empty text still has a
    // line's height.
    newLine();
    float baseHeight = LineHeight(s.fontSize, s.bold, s.font) * s.lineSpacing;
    // Words are the stretches between spaces; a word may cross spans ("<b>10</b>x").
    size_t i = 0;
    std::vector<size_t>& pendingSpaces = sc.pendingSpaces;
    pendingSpaces.clear();
    while (i < pieces.count) {
        Piece& p = pieces[i];
        if (p.kind == Piece::Newline) {
            newLine();
            // Spaces before a line break are dropped, so they do not widen the line or shift its
            // alignment.
            pendingSpaces.clear();
            ++i;
            continue;
        }
        if (p.kind == Piece::Space) {
            // Spaces wait here until a word follows; only then is it known whether they fall
            // inside a line or at a break.
            pendingSpaces.push_back(i);
            ++i;
            continue;
        }
        size_t j = i;
        float wordWidth = 0;
        while (j < pieces.count && pieces[j].kind == Piece::Word) wordWidth += pieces[j++].width;
        float spaceWidth = 0;
        for (size_t sp : pendingSpaces) spaceWidth += pieces[sp].width;
        Line* line = &lines.back();
        // A word too wide for the box still goes on an empty line, since words are never split. In
        // a box of 100, a line of 60 with a space of 5 and a word of 40 needs 105 and wraps; the
        // 0.01 absorbs rounding.
        if (s.wrap && !line->pieces.empty() && line->width + spaceWidth + wordWidth > box.width + 0.01f) {
            // Adding a line may move the list, so the pointer is taken again.
            line = &newLine();
            pendingSpaces.clear();
            spaceWidth = 0;
        }
        // Spaces before a line's first word are dropped, leading indentation included.
        if (!line->pieces.empty())
            for (size_t sp : pendingSpaces) line->pieces.push_back(sp), line->width += pieces[sp].width;
        pendingSpaces.clear();
        for (size_t k = i; k < j; ++k) {
            line->pieces.push_back(k);
            line->width += pieces[k].width;
        }
        i = j;
    }
    for (size_t l = 0; l < lines.count; ++l) {
        Line& line = lines[l];
        line.height = baseHeight;
        for (size_t p : line.pieces) {
            const auto& sp = spans[pieces[p].span];
            // Larger text raises its line, while smaller text never lowers it below the label's
            // own line height.
            line.height = std::max(line.height, LineHeight(sp.size, sp.bold, s.font) * s.lineSpacing);
        }
    }

    // Truncation keeps the lines that fit the height entirely.
    size_t shown = lines.count;
    if (s.truncate) {
        float h = 0;
        shown = 0;
        for (size_t l = 0; l < lines.count; ++l) {
            // Stops at the first line that does not fit, even if a later one would. With three
            // lines of 16 in a height of 40, two are shown and one is hidden.
            if (h + lines[l].height > box.height + 0.01f) break;
            h += lines[l].height;
            ++shown;
        }
    }
    // Must be computed before count is cut to the shown lines.
    result.hiddenLines = static_cast<int>(lines.count - shown);
    lines.count = shown;
    float total = 0, widest = 0;
    for (size_t l = 0; l < lines.count; ++l) {
        total += lines[l].height;
        widest = std::max(widest, lines[l].width);
    }
    result.size = {widest, total};
    result.lines = static_cast<int>(lines.count);

    // The runs keep their strings when the result is laid out again.
    size_t runs = 0;
    Vec2 a = AnchorFraction(s.alignment);
    // y points up, so lines go down from top. For a box from 0 to 100 and a total of 40, middle
    // alignment gives 100 - 60 * 0.5 = 70 and the text covers 70 to 30. Text taller than the box
    // makes the difference negative and overhangs both ends equally.
    float top = box.yMax() - (box.height - total) * (1.0f - a.y);
    for (size_t l = 0; l < lines.count; ++l) {
        const Line& line = lines[l];
        float x = box.x + (box.width - line.width) * a.x;
        float bottom = top - line.height;
        for (size_t pi : line.pieces) {
            const Piece& p = pieces[pi];
            const auto& sp = spans[p.span];
            // Fetched anew for each piece, because adding a run may move the others.
            PlacedTextRun* last = runs > 0 ? &result.runs[runs - 1] : nullptr;
            // Joins pieces that touch on the same line with the same style and link, so "two
            // words" in one style can become one run. The y test keeps the last run of one line
            // apart from the first of the next.
            bool merge = last && last->rect.y == bottom && last->rect.xMax() == x &&
                         last->color == sp.color && last->colorTag == sp.colorTag && last->size == sp.size &&
                         last->bold == sp.bold && last->link == sp.link;
            float h = LineHeight(sp.size, sp.bold, s.font) * s.lineSpacing;
            if (merge) {
                last->text += p.text;
                last->rect.width += p.width;
            } else {
                if (runs == result.runs.size()) result.runs.emplace_back();
                PlacedTextRun& run = result.runs[runs++];
                run.text.assign(p.text);
                // A run has the height of its own style and sits on the line's bottom, so mixed
                // sizes share that edge.
                run.rect = Rect{x, bottom, p.width, h};
                run.color = sp.color;
                run.colorTag = sp.colorTag;
                run.size = sp.size;
                run.bold = sp.bold;
                run.link.assign(sp.link);
            }
            x += p.width;
        }
        top = bottom;
    }
    // Removes runs left over from a longer earlier layout.
    result.runs.resize(runs);
}

}  // namespace engine
