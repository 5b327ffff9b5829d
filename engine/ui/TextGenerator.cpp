#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/render/Font.h"
#include "engine/render/Typesetter.h"

namespace engine {

namespace {

bool NamedColor(const std::string& n, Color& out) {
    static const std::map<std::string, Color> kNames = {
        {"red", {1, 0, 0, 1}},         {"green", {0, 0.5f, 0, 1}},   {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},
        {"yellow", {1, 1, 0, 1}},      {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},     {"magenta", {1, 0, 1, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}}, {"brown", {0.65f, 0.16f, 0.16f, 1}},
    };
    auto it = kNames.find(n);
    if (it == kNames.end()) return false;
    out = it->second;
    return true;
}

std::string Unquote(std::string v) {
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        v = v.substr(1, v.size() - 2);
    return v;
}

struct StyleState {
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::vector<std::string> links;
    int bold = 0, italic = 0;
};

// Applies the tag at text[i] ('<'); returns its length, or 0 when it is not a known tag.
size_t ApplyTag(const std::string& text, size_t i, StyleState& st) {
    size_t close = text.find('>', i);
    if (close == std::string::npos) return 0;
    std::string body = text.substr(i + 1, close - i - 1);
    size_t len = close - i + 1;
    if (body == "b") return ++st.bold, len;
    if (body == "i") return ++st.italic, len;
    if (body == "/b") return st.bold > 0 ? (--st.bold, len) : 0;
    if (body == "/i") return st.italic > 0 ? (--st.italic, len) : 0;
    if (body == "/color") return st.colors.size() > 1 ? (st.colors.pop_back(), len) : 0;
    if (body == "/size") return st.sizes.size() > 1 ? (st.sizes.pop_back(), len) : 0;
    if (body == "/link") return st.links.size() > 1 ? (st.links.pop_back(), len) : 0;
    size_t eq = body.find('=');
    if (eq == std::string::npos) return 0;
    std::string name = body.substr(0, eq);
    std::string value = Unquote(body.substr(eq + 1));
    if (name == "color") {
        Color c;
        if (!(value.size() > 0 && value[0] == '#' && Color::TryParseHex(value.c_str(), c)) && !NamedColor(value, c))
            return 0;
        st.colors.push_back(c);
        return len;
    }
    if (name == "size") {
        char* end = nullptr;
        float v = std::strtof(value.c_str(), &end);
        if (value.empty() || (end && *end != '\0') || !(v > 0) || v > 1000) return 0;
        st.sizes.push_back(v);
        return len;
    }
    if (name == "link") {
        if (value.empty()) return 0;
        st.links.push_back(value);
        return len;
    }
    return 0;
}

std::unordered_map<std::string, float>& WidthCache() {
    static std::unordered_map<std::string, float> c;
    return c;
}

TextSettings MeasureSettings(float size, bool bold, const std::string& font) {
    TextSettings ts;
    if (!font.empty()) ts.font = Resources::Load<Font>(font);
    ts.fontSize = size;
    ts.bold = bold;
    ts.richText = false;
    return ts;
}

struct Piece {
    std::string text;
    int span = 0;
    float width = 0;
    enum Kind { Word, Space, Newline } kind = Word;
};

}  // namespace

float TextGenerator::MeasureWidth(const std::string& text, float size, bool bold, const std::string& font) {
    if (text.empty()) return 0;
    std::string key = font + '|' + std::to_string(size) + (bold ? "|b|" : "|r|") + text;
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
        for (unsigned char ch : text) points += (ch & 0xC0) != 0x80;
        w = static_cast<float>(points) * size * (bold ? 0.6f : 0.55f);
    }
    if (c.size() > 20000) c.clear();
    c[key] = std::max(w, 0.0f);
    return c[key];
}

float TextGenerator::LineHeight(float size, bool bold, const std::string& font) {
    std::string key = font + '|' + std::to_string(size) + (bold ? "|b|" : "|r|") + "\n#height";
    auto& c = WidthCache();
    if (auto it = c.find(key); it != c.end()) return it->second;
    float h = Typesetter::Measure("Ag", MeasureSettings(size, bold, font)).y;
    if (h <= 0) h = size * 1.17f;
    c[key] = h;
    return h;
}

void TextGenerator::ClearCache() { WidthCache().clear(); }

std::vector<TextStyleSpan> TextGenerator::Parse(const std::string& text, const TextGenSettings& s) {
    std::vector<TextStyleSpan> out;
    StyleState st;
    st.colors = {s.color};
    st.sizes = {s.fontSize};
    st.links = {""};
    std::string cur;
    auto flush = [&](const StyleState& style) {
        if (cur.empty()) return;
        out.push_back({cur, style.colors.back(), style.colors.size() > 1, style.sizes.back(), s.bold || style.bold > 0,
                        style.links.back()});
        cur.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (s.richText && text[i] == '<') {
            StyleState before = st;
            size_t n = ApplyTag(text, i, st);
            if (n > 0) {
                flush(before);
                i += n;
                continue;
            }
        }
        cur += text[i++];
    }
    flush(st);
    return out;
}

TextLayoutResult TextGenerator::Layout(const std::string& text, const Rect& box, const TextGenSettings& s) {
    TextLayoutResult result;
    std::vector<TextStyleSpan> spans = Parse(text, s);

    // Pieces: words, runs of spaces and line breaks, each within one span.
    std::vector<Piece> pieces;
    for (int si = 0; si < static_cast<int>(spans.size()); ++si) {
        const std::string& t = spans[si].text;
        size_t i = 0;
        while (i < t.size()) {
            Piece p;
            p.span = si;
            if (t[i] == '\n') {
                p.kind = Piece::Newline;
                ++i;
            } else if (t[i] == ' ' || t[i] == '\t') {
                p.kind = Piece::Space;
                while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) p.text += ' ', ++i;
            } else {
                while (i < t.size() && t[i] != ' ' && t[i] != '\t' && t[i] != '\n') p.text += t[i++];
            }
            if (p.kind != Piece::Newline)
                p.width = MeasureWidth(p.text, spans[si].size, spans[si].bold, s.font);
            pieces.push_back(std::move(p));
        }
    }

    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
        float height = 0;
    };
    std::vector<Line> lines(1);
    float baseHeight = LineHeight(s.fontSize, s.bold, s.font) * s.lineSpacing;
    // Words are the stretches between spaces; a word may cross spans ("<b>10</b>x").
    size_t i = 0;
    std::vector<Piece> pendingSpaces;
    while (i < pieces.size()) {
        Piece& p = pieces[i];
        if (p.kind == Piece::Newline) {
            lines.emplace_back();
            pendingSpaces.clear();
            ++i;
            continue;
        }
        if (p.kind == Piece::Space) {
            pendingSpaces.push_back(p);
            ++i;
            continue;
        }
        size_t j = i;
        float wordWidth = 0;
        while (j < pieces.size() && pieces[j].kind == Piece::Word) wordWidth += pieces[j++].width;
        float spaceWidth = 0;
        for (auto& sp : pendingSpaces) spaceWidth += sp.width;
        Line* line = &lines.back();
        if (s.wrap && !line->pieces.empty() && line->width + spaceWidth + wordWidth > box.width + 0.01f) {
            lines.emplace_back();
            line = &lines.back();
            pendingSpaces.clear();
            spaceWidth = 0;
        }
        if (!line->pieces.empty())
            for (auto& sp : pendingSpaces) line->pieces.push_back(sp), line->width += sp.width;
        pendingSpaces.clear();
        for (size_t k = i; k < j; ++k) {
            line->pieces.push_back(pieces[k]);
            line->width += pieces[k].width;
        }
        i = j;
    }
    for (auto& l : lines) {
        l.height = baseHeight;
        for (auto& p : l.pieces) {
            const auto& sp = spans[p.span];
            l.height = std::max(l.height, LineHeight(sp.size, sp.bold, s.font) * s.lineSpacing);
        }
    }

    // Truncation keeps the lines that fit the height entirely.
    size_t shown = lines.size();
    if (s.truncate) {
        float h = 0;
        shown = 0;
        for (auto& l : lines) {
            if (h + l.height > box.height + 0.01f) break;
            h += l.height;
            ++shown;
        }
    }
    result.hiddenLines = static_cast<int>(lines.size() - shown);
    lines.resize(shown);
    float total = 0, widest = 0;
    for (auto& l : lines) {
        total += l.height;
        widest = std::max(widest, l.width);
    }
    result.size = {widest, total};
    result.lines = static_cast<int>(lines.size());

    Vec2 a = AnchorFraction(s.alignment);
    float top = box.yMax() - (box.height - total) * (1.0f - a.y);
    for (auto& l : lines) {
        float x = box.x + (box.width - l.width) * a.x;
        float bottom = top - l.height;
        for (auto& p : l.pieces) {
            const auto& sp = spans[p.span];
            bool merge = !result.runs.empty() && result.runs.back().rect.y == bottom &&
                         result.runs.back().rect.xMax() == x && result.runs.back().color == sp.color && result.runs.back().colorTag == sp.colorTag &&
                         result.runs.back().size == sp.size && result.runs.back().bold == sp.bold &&
                         result.runs.back().link == sp.link;
            float h = LineHeight(sp.size, sp.bold, s.font) * s.lineSpacing;
            if (merge) {
                result.runs.back().text += p.text;
                result.runs.back().rect.width += p.width;
            } else {
                result.runs.push_back({p.text, Rect{x, bottom, p.width, h}, sp.color, sp.colorTag, sp.size, sp.bold, sp.link});
            }
            x += p.width;
        }
        top = bottom;
    }
    return result;
}

}  // namespace engine
