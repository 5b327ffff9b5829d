/*
 * Turns text into textured quads and draws them through Graphics. Parse() resolves tags and UTF-8
 * into styled characters, DoLayout() breaks them into lines by their glyph advances and records
 * the pen's steps, Place() turns those steps into positions, and Emit() submits the quads. Glyphs
 * are rendered on first need into atlas pages owned by cached faces, and quads point at those
 * pages without owning them. ClearCache() therefore raises a generation number, which tells a
 * holder of finished layouts to make them again. The caches and working lists are shared and
 * unlocked, so calls belong on one thread.
 */
#include "engine/render/Typesetter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Side of a square atlas page in texels. A glyph image larger than this either way gets no quad,
// though its advance still moves the pen.
constexpr int kAtlasSize = 512;

struct Glyph {
    // Index into Face::pages, or -1 when there is nothing to draw: a space, a tab, or a glyph that
    // failed to render or does not fit a page.
    int page = -1;
    Rect rect;      // texels in the page
    float advance = 0;
    int w = 0, h = 0;
};

// One font face at one pixel size: the open TTF font, its metrics and its glyph atlas pages.
struct Face {
    std::shared_ptr<const Font> font;  // keeps the bytes alive for TTF
    TTF_Font* ttf = nullptr;
    float ascent = 0, height = 0, lineSkip = 0;
    std::map<uint32_t, Glyph> glyphs;
    std::vector<std::shared_ptr<Texture>> pages;
    // Where the next glyph goes on the last page, and the height of the tallest glyph in the
    // current row. Earlier pages are not written again.
    int penX = 0, penY = 0, rowH = 0;

    // The body runs before the members are destroyed, so the TTF font closes while the bytes it
    // reads from are still held.
    ~Face() {
        if (ttf) TTF_CloseFont(ttf);
    }
};

struct Cache {
    // Keyed by the font actually opened, the pixel size and whether bold is synthesised. A null
    // value records a face that failed to open, so it is neither tried nor logged again.
    std::map<std::tuple<const Font*, int, bool>, std::unique_ptr<Face>> faces;
    // Font::Default() and each font's bold face, looked up once (they read the disk).
    std::shared_ptr<const Font> defaultFont;
    // (the font, kept alive so that its address stays its own; its bold face or null)
    std::map<const Font*, std::pair<std::shared_ptr<const Font>, std::shared_ptr<const Font>>> boldFaces;
    bool ttfReady = false;
    bool ttfFailed = false;
};
Cache& C() {
    static Cache c;
    return c;
}

// Finds or opens a face, using the default font when none is requested. Bold takes the font's own
// bold face and is synthesised when there is none. The cache owns the result, which lasts until
// ClearCache(); null means no library, no font or a font that would not open.
Face* GetFace(const std::shared_ptr<const Font>& requested, int px, bool bold) {
    auto& c = C();
    if (!c.ttfReady && !c.ttfFailed) {
        if (TTF_WasInit() || TTF_Init() == 0) c.ttfReady = true;
        else {
            c.ttfFailed = true;
            Log::Error("[Typesetter] font library failed to start: {}", TTF_GetError());
        }
    }
    if (!c.ttfReady) return nullptr;
    if (!requested && !c.defaultFont) c.defaultFont = Font::Default();
    const std::shared_ptr<const Font>& base = requested ? requested : c.defaultFont;
    if (!base) return nullptr;
    const Font* font = base.get();
    bool synth = false;
    if (bold) {
        auto it = c.boldFaces.find(font);
        if (it == c.boldFaces.end())
            it = c.boldFaces.emplace(font, std::make_pair(base, font->BoldFace())).first;
        if (it->second.second)
            font = it->second.second.get();
        else synth = true;
    }
    // Clamped before the key is made, so sizes 512 and 600 share one face.
    px = std::clamp(px, 1, 512);
    auto key = std::make_tuple(font, px, synth);
    auto it = c.faces.find(key);
    if (it != c.faces.end()) return it->second.get();
    auto face = std::make_unique<Face>();
    face->font = font == base.get() ? base : c.boldFaces[base.get()].second;
    // The stream reads from the font's own buffer without copying it, which is why the face must
    // hold the font. The 1 below hands the stream to the library to close.
    SDL_RWops* rw = SDL_RWFromConstMem(font->bytes().data(), static_cast<int>(font->bytes().size()));
    face->ttf = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (!face->ttf) {
        Log::Error("[Typesetter] cannot open font {} at {} px: {}", font->path(), px, TTF_GetError());
        c.faces[key] = nullptr;
        return nullptr;
    }
    if (synth) TTF_SetFontStyle(face->ttf, TTF_STYLE_BOLD);
    face->ascent = static_cast<float>(TTF_FontAscent(face->ttf));
    face->height = static_cast<float>(TTF_FontHeight(face->ttf));
    face->lineSkip = static_cast<float>(TTF_FontLineSkip(face->ttf));
    Face* raw = face.get();
    c.faces[key] = std::move(face);
    return raw;
}

// Returns the cached glyph, or renders it and packs it into the last page. A failed glyph is
// stored as well, so it is not rendered again. The reference survives later insertions, since
// std::map does not move its nodes.
const Glyph& GetGlyph(Face& f, uint32_t cp) {
    auto it = f.glyphs.find(cp);
    if (it != f.glyphs.end()) return it->second;
    Glyph g;
    int minx, maxx, miny, maxy, adv = 0;
    if (TTF_GlyphMetrics32(f.ttf, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
    g.advance = static_cast<float>(adv);
    if (cp != ' ' && cp != '\t') {
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = TTF_RenderGlyph32_Blended(f.ttf, cp, white);
        if (s) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
            if (rgba && rgba->w > 0 && rgba->h > 0 && rgba->w <= kAtlasSize && rgba->h <= kAtlasSize) {
                // Rows fill left to right with a one-texel gap. With penX at 500, a glyph 12 wide
                // needs 513 and so starts a new row below the tallest glyph of this one.
                if (f.pages.empty() || f.penX + rgba->w + 1 > kAtlasSize) {
                    f.penX = 0;
                    f.penY += f.rowH + 1;
                    f.rowH = 0;
                }
                // A row that would run past the bottom opens a new page. Resetting the pen also
                // undoes the step just taken above when there was no page yet.
                if (f.pages.empty() || f.penY + rgba->h > kAtlasSize) {
                    f.pages.push_back(std::make_shared<Texture>(kAtlasSize, kAtlasSize, std::vector<uint8_t>{},
                                                                "GlyphAtlas"));
                    f.penX = f.penY = f.rowH = 0;
                }
                std::vector<uint8_t> px(static_cast<size_t>(rgba->w) * rgba->h * 4);
                SDL_LockSurface(rgba);
                for (int y = 0; y < rgba->h; ++y)
                    std::memcpy(&px[static_cast<size_t>(y) * rgba->w * 4],
                                static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
                SDL_UnlockSurface(rgba);
                f.pages.back()->WritePixels(f.penX, f.penY, rgba->w, rgba->h, px.data());
                g.page = static_cast<int>(f.pages.size()) - 1;
                g.rect = {static_cast<float>(f.penX), static_cast<float>(f.penY), static_cast<float>(rgba->w),
                          static_cast<float>(rgba->h)};
                g.w = rgba->w;
                g.h = rgba->h;
                f.penX += rgba->w + 1;
                f.rowH = std::max(f.rowH, rgba->h);
            }
            if (rgba) SDL_FreeSurface(rgba);
        }
    }
    return f.glyphs.emplace(cp, g).first->second;
}

// ---- rich text ----
struct Style {
    Color color;
    // May be fractional; DoLayout() rounds it to whole pixels when it asks for a face.
    float size;
    bool bold;
};
// One code point with its resolved style. Tags are gone by now, so indices into this list do not
// match byte offsets in the text.
struct Char {
    uint32_t cp;
    Style style;
};

// Decodes the code point at s[i], which must exist, and moves i past it. A bad lead byte, a
// cut-off sequence or a wrong continuation byte gives U+FFFD and moves i by one byte, so the loop
// in Parse() cannot stall.
uint32_t DecodeUtf8(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits tell how many bytes follow: 0xC3 >> 5 is 6, so one does.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead byte's payload, 5, 4 or 3 bits for 1, 2 or 3 further bytes. For C3 A9 that is
    // 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char n = static_cast<unsigned char>(s[i + k]);
        if ((n & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool NamedColor(std::string_view n, Color& out) {
    static const std::pair<const char*, unsigned> names[] = {
        {"red", 0xFF0000},    {"green", 0x008000}, {"blue", 0x0000FF},   {"white", 0xFFFFFF},
        {"black", 0x000000},  {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"grey", 0x808080},
        {"gray", 0x808080},   {"cyan", 0x00FFFF},  {"magenta", 0xFF00FF}, {"purple", 0x800080},
        {"lime", 0x00FF00}};
    // The match is exact, case included, so "Red" is not found and its tag stays as text.
    for (auto& [k, v] : names)
        if (n == k) {
            out = Color::FromHex(v);
            return true;
        }
    return false;
}

// A tag's value as a terminated string for the C parsers; false when it is too long to be one.
bool Terminated(std::string_view v, char (&buf)[64]) {
    // One byte is kept for the terminator, so the longest value that fits has 63 characters.
    if (v.size() >= sizeof buf) return false;
    v.copy(buf, v.size());
    buf[v.size()] = '\0';
    return true;
}

// Parses a tag at s[i] == '<'. Returns its length and applies it to the style stacks, or 0
// when it is not a recognised tag (it is then drawn as text).
size_t ParseTag(const std::string& s, size_t i, std::vector<Color>& colors, std::vector<float>& sizes, int& boldDepth) {
    size_t close = s.find('>', i);
    if (close == std::string::npos) return 0;
    const std::string_view tag = std::string_view(s).substr(i + 1, close - i - 1);
    size_t len = close - i + 1;
    if (tag == "b") {
        ++boldDepth;
        return len;
    }
    if (tag == "/b") {
        // A stray closing tag is swallowed, but the depth stays at zero or above; at -1 the next
        // opening tag would have no effect.
        if (boldDepth > 0) --boldDepth;
        return len;
    }
    if (tag == "/color") {
        // The bottom entry is the label's own colour and is not popped, so back() stays valid
        // however many closing tags come.
        if (colors.size() > 1) colors.pop_back();
        return len;
    }
    if (tag == "/size") {
        if (sizes.size() > 1) sizes.pop_back();
        return len;
    }
    auto value = [&](std::string_view prefix) -> std::optional<std::string_view> {
        if (!tag.starts_with(prefix)) return std::nullopt;
        std::string_view v = tag.substr(prefix.size());
        // Strips one pair of matching quotes, so "24" in quotes reads as 24. The length test keeps
        // a lone quote from serving as both ends.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        return v;
    };
    char buf[64];
    if (auto v = value("color=")) {
        Color c;
        if ((!v->empty() && (*v)[0] == '#' && Terminated(*v, buf) && Color::TryParseHex(buf, c)) ||
            NamedColor(*v, c)) {
            colors.push_back(c);
            return len;
        }
        return 0;
    }
    if (auto v = value("size=")) {
        if (!Terminated(*v, buf)) return 0;
        char* end = nullptr;
        float f = std::strtof(buf, &end);
        // The whole value has to parse: 12px stops at the p and is refused. An empty value reads
        // as 0, which f > 0 refuses.
        if (end && *end == '\0' && f > 0 && f < 1000) {
            sizes.push_back(f);
            return len;
        }
        return 0;
    }
    return 0;
}

// A newline or a dropped space lies between one line's end and the next line's begin, and belongs
// to neither.
struct LineInfo {
    size_t begin, end;  // chars [begin, end)
    float width = 0, ascent = 0, height = 0;
};

// The lists a layout is worked out in, kept from one layout to the next (layouts run on one
// thread and never nest) so that a layout allocates nothing once they have grown.
struct Scratch {
    std::vector<Char> chars;
    std::vector<Face*> faces;
    std::vector<float> adv;
    std::vector<LineInfo> lines;
    std::vector<Color> colors;
    std::vector<float> sizes;
};
Scratch& S() {
    static Scratch s;
    return s;
}

uint64_t gLayoutsMade = 0;

// Fills sc.chars, with the label's own colour and size at the bottom of the stacks. A '<' that
// opens no recognised tag falls through and is decoded like any other character.
void Parse(const std::string& text, const TextSettings& st, Scratch& sc) {
    sc.chars.clear();
    sc.colors.assign(1, st.color);
    sc.sizes.assign(1, st.fontSize);
    int boldDepth = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (st.richText && text[i] == '<') {
            size_t n = ParseTag(text, i, sc.colors, sc.sizes, boldDepth);
            if (n > 0) {
                i += n;
                continue;
            }
        }
        uint32_t cp = DecodeUtf8(text, i);
        Color c = sc.colors.back();
        // The bottom colour already holds this alpha. With a label at 0.5, an opaque tagged run
        // becomes 0.5, and plain text stays at 0.5 instead of dropping to 0.25.
        if (sc.colors.size() > 1) c.a *= st.color.a;  // the label's own fade applies to tagged runs
        sc.chars.push_back({cp, {c, sc.sizes.back(), st.bold || boldDepth > 0}});
    }
}

// Places the quads in a box whose top-left is at origin, walking the pen as the layout did.
void Place(TextLayout& layout, Vec2 origin) {
    layout.origin = origin;
    float y = origin.y + layout.penTop;
    // There is a step for each character but a quad only for the visible ones, so the two indices
    // advance separately. They rely on DoLayout() filling both lists in the same order.
    size_t step = 0, quad = 0;
    for (const PenLine& ln : layout.penLines) {
        float x = origin.x + ln.x;
        float baseline = y + ln.ascent;
        for (uint32_t k = 0; k < ln.steps; ++k) {
            const PenStep& p = layout.pen[step++];
            if (p.quad) {
                GlyphQuad& q = layout.quads[quad++];
                // Only the drawn position is rounded; x keeps its fraction, so rounding does not
                // add up along the line. Sizes share a baseline: with y 100, line ascent 30 and
                // glyph ascent 18, the top lands at 112.
                q.rect.x = std::round(x);
                q.rect.y = std::round(baseline - p.ascent);
            }
            x += p.advance;
        }
        y += ln.advance;
    }
}

// Parses, breaks and measures the text and, with wantQuads, records the pen and the quads. Without
// it, out gets its size, line count and origin, but glyphs are still rendered because their
// advances come from GetGlyph().
void DoLayout(const std::string& text, const Rect& box, const TextSettings& st, bool wantQuads,
              TextLayout& out) {
    Scratch& sc = S();
    out.quads.clear();
    out.origin = {box.x, box.y};
    Parse(text, st, sc);
    const std::vector<Char>& chars = sc.chars;
    sc.faces.assign(chars.size(), nullptr);
    sc.adv.assign(chars.size(), 0);
    std::vector<Face*>& faces = sc.faces;
    std::vector<float>& adv = sc.adv;
    for (size_t i = 0; i < chars.size(); ++i) {
        faces[i] = GetFace(st.font, static_cast<int>(std::lround(chars[i].style.size)), chars[i].style.bold);
        // A character without a face keeps an advance of 0 and later gets no quad.
        if (faces[i] && chars[i].cp != '\n') adv[i] = GetGlyph(*faces[i], chars[i].cp).advance;
    }
    Face* baseFace = GetFace(st.font, static_cast<int>(std::lround(st.fontSize)), st.bold);
    // With no face the line height is estimated from the font size: 20 gives 23.4.
    float baseSkip = baseFace ? baseFace->lineSkip : st.fontSize * 1.17f;
    float baseAscent = baseFace ? baseFace->ascent : st.fontSize * 0.93f;
    // break into lines
    std::vector<LineInfo>& lines = sc.lines;
    lines.clear();
    // 0 turns wrapping off, so the zero-size box from DrawWorld() keeps its lines whole.
    float maxW = st.wrap ? box.width : 0;
    size_t start = 0;
    // The <= gives empty text one empty line, and text ending in a newline an extra one, since
    // start then equals chars.size().
    while (start <= chars.size()) {
        LineInfo ln{start, start};
        float w = 0;
        size_t lastSpace = std::string::npos;
        size_t i = start;
        bool broke = false;
        for (; i < chars.size(); ++i) {
            if (chars[i].cp == '\n') {
                ln.end = i;
                broke = true;
                break;
            }
            // i > start keeps at least one character on a line. Without it, a glyph wider than the
            // box would leave start where it was and the loop would not end.
            if (maxW > 0 && w + adv[i] > maxW && i > start) {
                // With advances of 10 and a width of 35, "ab cd" overflows at the c; the line ends
                // at index 2, the space, and the next starts at 3.
                if (lastSpace != std::string::npos && lastSpace > start) {
                    ln.end = lastSpace;
                    i = lastSpace;  // the space is dropped
                } else {
                    ln.end = i;
                    --i;  // this char starts the next line
                }
                broke = true;
                break;
            }
            if (chars[i].cp == ' ') lastSpace = i;
            w += adv[i];
        }
        if (!broke) ln.end = chars.size();
        lines.push_back(ln);
        if (!broke) break;
        start = i + 1;
    }
    // measure lines
    float totalH = 0, maxLineW = 0;
    for (auto& ln : lines) {
        // Starting from the label's own face gives empty lines a height and keeps small tagged
        // text from shrinking its line.
        ln.ascent = baseAscent;
        ln.height = baseSkip;
        for (size_t i = ln.begin; i < ln.end; ++i) {
            ln.width += adv[i];
            if (faces[i]) {
                ln.ascent = std::max(ln.ascent, faces[i]->ascent);
                ln.height = std::max(ln.height, faces[i]->lineSkip);
            }
        }
        // trailing spaces do not count for alignment
        for (size_t i = ln.end; i > ln.begin && chars[i - 1].cp == ' '; --i) ln.width -= adv[i - 1];
        maxLineW = std::max(maxLineW, ln.width);
    }
    // Spacing counts between lines but not after the last: three lines of 20 at 1.5 make 30 + 30 +
    // 20 = 80.
    for (size_t l = 0; l < lines.size(); ++l) totalH += lines[l].height * (l + 1 < lines.size() ? st.lineSpacing : 1.0f);
    out.size = {maxLineW, totalH};
    out.lines = static_cast<int>(lines.size());
    if (!wantQuads) return;
    ++gLayoutsMade;
    // What the pen does depends on the box's size alone; where it starts, on its place.
    out.penLines.clear();
    out.pen.clear();
    // Alignments count row by row, three columns to a row: 5 gives column 2 and row 1, which is
    // right and middle.
    int a = static_cast<int>(st.alignment);
    int col = a % 3, row = a / 3;
    out.penTop = row == 0 ? 0 : row == 1 ? (box.height - totalH) * 0.5f : box.height - totalH;
    for (auto& ln : lines) {
        PenLine& pl = out.penLines.emplace_back();
        pl.x = col == 0 ? 0 : col == 1 ? (box.width - ln.width) * 0.5f : box.width - ln.width;
        pl.ascent = ln.ascent;
        pl.advance = ln.height * st.lineSpacing;
        pl.steps = static_cast<uint32_t>(ln.end - ln.begin);
        for (size_t i = ln.begin; i < ln.end; ++i) {
            PenStep& step = out.pen.emplace_back();
            step.advance = adv[i];
            Face* f = faces[i];
            if (!f) continue;
            const Glyph& g = GetGlyph(*f, chars[i].cp);
            // The step is already recorded, so a space still moves the pen.
            if (g.page < 0) continue;
            step.ascent = f->ascent;
            step.quad = true;
            GlyphQuad& q = out.quads.emplace_back();
            // Only the size is known here; Place() fills in x and y.
            q.rect = {0, 0, static_cast<float>(g.w), static_cast<float>(g.h)};
            q.uv = {g.rect.x / kAtlasSize, g.rect.y / kAtlasSize, g.rect.width / kAtlasSize,
                    g.rect.height / kAtlasSize};
            q.color = chars[i].style.color;
            // A bare pointer to a page the face owns, good until ClearCache().
            q.atlas = f->pages[g.page].get();
        }
    }
    Place(out, out.origin);
}

// color: every glyph in it; null: each glyph's own.
void Emit(const TextLayout& layout, const Affine2D* toWorld, const Color* color = nullptr) {
    Vertex v[4];
    // Corners run clockwise from the top-left, in step with their uv, and the two triangles share
    // the diagonal from corner 0 to corner 2.
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (const GlyphQuad& q : layout.quads) {
        Vec2 p[4] = {{q.rect.x, q.rect.y}, {q.rect.xMax(), q.rect.y}, {q.rect.xMax(), q.rect.yMax()}, {q.rect.x, q.rect.yMax()}};
        Vec2 uv[4] = {{q.uv.x, q.uv.y}, {q.uv.xMax(), q.uv.y}, {q.uv.xMax(), q.uv.yMax()}, {q.uv.x, q.uv.yMax()}};
        for (int k = 0; k < 4; ++k)
            v[k] = {toWorld ? toWorld->Apply(p[k]) : p[k], color ? *color : q.color, uv[k]};
        Graphics::DrawGeometry(v, idx, q.atlas, BlendMode::Alpha);
    }
}

}  // namespace

// A maxWidth of 0 measures without wrapping, even when settings.wrap is set.
Vec2 Typesetter::Measure(const std::string& text, const TextSettings& settings, float maxWidth) {
    static TextLayout measured;  // its lists stay empty: measuring places no glyph
    DoLayout(text, {0, 0, maxWidth, 0}, settings, false, measured);
    return measured.size;
}

TextLayout Typesetter::Layout(const std::string& text, const Rect& box, const TextSettings& settings) {
    TextLayout out;
    DoLayout(text, box, settings, true, out);
    return out;
}

// Refills out's lists in place, so a caller that keeps the object stops allocating for them once
// they have grown.
void Typesetter::Layout(const std::string& text, const Rect& box, const TextSettings& settings,
                        TextLayout& out) {
    DoLayout(text, box, settings, true, out);
}

// Replays the recorded pen from a new origin without parsing or measuring. Line breaks and
// alignment stay as they were, so it suits only a box of the same size.
void Typesetter::Move(TextLayout& layout, Vec2 origin) {
    if (layout.origin != origin) Place(layout, origin);
}

// Counts layouts that produced quads; measuring and moving leave it unchanged.
uint64_t Typesetter::LayoutsMade() {
    return gLayoutsMade;
}

namespace {

// Layouts drawn lately, so that labels drawn the same way frame after frame (a button's
// caption, a timer between two ticks) are laid out once: a hit costs a comparison and
// allocates nothing, and a label that only moved is moved, not laid out again. Replaced round
// the ring when full; a replaced entry keeps its lists.
struct RecentLayout {
    std::string text;
    Vec2 boxSize{0, 0};
    // Serves only for comparison in Matches(); the entry does not own the font.
    const Font* font = nullptr;
    float fontSize = 0, lineSpacing = 0;
    Color color;
    bool bold = false, richText = false, wrap = false;
    TextAlign alignment{};
    TextLayout layout;
};
struct RecentLayouts {
    static constexpr size_t kSize = 96;
    std::vector<RecentLayout> entries;
    // The slot to fill next. While the ring is still growing it equals the entry count, so it
    // picks the entry just appended.
    size_t next = 0;
    uint64_t generation = 0;
};
RecentLayouts& Recent() {
    static RecentLayouts r;
    return r;
}

// Everything but where the box is.
bool Matches(const RecentLayout& e, const std::string& text, const Rect& box, const TextSettings& s) {
    // The string comes last, so it is compared only when all the cheaper fields agree.
    return e.font == s.font.get() && e.fontSize == s.fontSize && e.bold == s.bold &&
           e.richText == s.richText && e.wrap == s.wrap && e.alignment == s.alignment &&
           e.lineSpacing == s.lineSpacing && e.color.r == s.color.r && e.color.g == s.color.g &&
           e.color.b == s.color.b && e.color.a == s.color.a && e.boxSize.x == box.width &&
           e.boxSize.y == box.height && e.text == text;
}

// Finds, moves or makes a layout for this text, box size and settings. The reference points into
// the ring, and the next call may move, replace or reallocate that entry, so it has to be drawn
// before then.
const TextLayout& CachedLayout(const std::string& text, const Rect& box, const TextSettings& s) {
    RecentLayouts& r = Recent();
    if (r.generation != Typesetter::CacheGeneration()) {  // the glyph atlases went
        r.entries.clear();
        r.next = 0;
        r.generation = Typesetter::CacheGeneration();
    }
    const Vec2 origin{box.x, box.y};
    RecentLayout* moved = nullptr;  // the same text drawn elsewhere
    for (RecentLayout& e : r.entries)
        if (Matches(e, text, box, s)) {
            if (e.layout.origin == origin) return e.layout;
            if (!moved) moved = &e;
        }
    // The entry itself is moved, so the same text shown in two places shares one entry that shifts
    // for each draw.
    if (moved) {
        Typesetter::Move(moved->layout, origin);
        return moved->layout;
    }
    if (r.entries.size() < RecentLayouts::kSize) r.entries.emplace_back();
    RecentLayout& e = r.entries[r.next];
    // After slot 95 this returns to 0 and the oldest entry is replaced; a hit does not renew an
    // entry's place.
    r.next = (r.next + 1) % RecentLayouts::kSize;
    e.text = text;
    e.boxSize = {box.width, box.height};
    e.font = s.font.get();
    e.fontSize = s.fontSize;
    e.lineSpacing = s.lineSpacing;
    e.color = s.color;
    e.bold = s.bold;
    e.richText = s.richText;
    e.wrap = s.wrap;
    e.alignment = s.alignment;
    DoLayout(text, box, s, true, e.layout);
    return e.layout;
}

}  // namespace

void Typesetter::Draw(const std::string& text, const Rect& box, const TextSettings& settings) {
    if (text.empty() || !Graphics::inFrame()) return;
    Emit(CachedLayout(text, box, settings), nullptr);
}

// The one colour also overrides those of tagged runs. A kept layout may be drawn only while
// CacheGeneration() is what it was when the layout was made.
void Typesetter::DrawLayout(const TextLayout& layout, Color color) {
    if (!Graphics::inFrame()) return;
    Emit(layout, nullptr, &color);
}

void Typesetter::DrawWorld(const std::string& text, Vec2 worldPos, const TextSettings& settings, float pixelsPerUnit) {
    if (text.empty() || !Graphics::inFrame()) return;
    // A zero-size box at the anchor: the alignment already places every line around it.
    const TextLayout& l = CachedLayout(text, {0, 0, 0, 0}, settings);
    float inv = 1.0f / (pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f);
    // At 100 pixels per unit, a corner at (50, 20) lands 0.5 to the right of worldPos and 0.2
    // below it.
    Affine2D m{inv, 0, 0, -inv, worldPos.x, worldPos.y};  // font pixels (y down) -> world (y up)
    Emit(l, &m);  // Graphics applies the caller's matrix and the camera on top
}

// Shares ParseTag() with Parse(), so the same tags vanish here as in rich text, and unrecognised
// ones stay. The stacks exist only to satisfy that call.
std::string Typesetter::StripTags(const std::string& text) {
    std::string out;
    std::vector<Color> colors{Color::White()};
    std::vector<float> sizes{1};
    int bold = 0;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            size_t n = ParseTag(text, i, colors, sizes, bold);
            if (n > 0) {
                i += n;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

namespace {
uint64_t gCacheGeneration = 1;
}

// Frees the faces with their atlas pages; the new generation makes CachedLayout() drop its entries
// on its next call. The font library itself stays started.
void Typesetter::ClearCache() {
    C().faces.clear();
    C().defaultFont.reset();
    C().boldFaces.clear();
    ++gCacheGeneration;
}

uint64_t Typesetter::CacheGeneration() {
    return gCacheGeneration;
}

}  // namespace engine
