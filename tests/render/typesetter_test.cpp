// Text measuring, layout (kept and moved layouts included) and rich-text parsing (no window
// needed).
#include "engine/render/Typesetter.h"

#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "tests/support/Harness.h"

using namespace engine;

// Compares widths relative to one another, so no exact font metrics are baked in. The last check
// wants no line tagged by the typesetter in the harness log, since a font problem would make the
// measurements above meaningless.
TEST(TypesetterTest, MeasureGrowsWithTextSizeAndBold) {
    testsupport::Harness h;
    TextSettings s;
    s.fontSize = 20;
    Vec2 a = Typesetter::Measure("Obol", s);
    Vec2 b = Typesetter::Measure("Obol Obol", s);
    EXPECT_GT(a.x, 20);
    // Two words plus a space should come to about twice the width or more; 1.8 leaves slack for
    // spacing. The height must not change, since both strings are one line.
    EXPECT_GT(b.x, a.x * 1.8f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
    s.bold = true;
    EXPECT_GT(Typesetter::Measure("Obol", s).x, a.x);
    s.bold = false;
    s.fontSize = 40;
    // Glyph widths need not scale exactly with size, hence the 15% band: a width of 40 at size 20
    // may be 74 to 86 at size 40.
    EXPECT_NEAR(Typesetter::Measure("Obol", s).x, a.x * 2, a.x * 0.15f);
    EXPECT_FALSE(h.log().Contains("[Typesetter]"));
}

TEST(TypesetterTest, RichTagsChangeLookNotLength) {
    testsupport::Harness h;
    TextSettings s;
    s.fontSize = 20;
    Vec2 plain = Typesetter::Measure("900 obols", s);
    EXPECT_NEAR(Typesetter::Measure("<color=#FFD040>900</color> obols", s).x, plain.x, 0.01f);
    EXPECT_GT(Typesetter::Measure("<size=40>900</size> obols", s).x, plain.x);
    EXPECT_GT(Typesetter::Measure("<size=40>900</size> obols", s).y, plain.y);
    // With rich text off the tags are ordinary characters, so the same string now measures wider
    // than the plain one.
    s.richText = false;
    EXPECT_GT(Typesetter::Measure("<color=#FFD040>900</color> obols", s).x, plain.x);
}

TEST(TypesetterTest, StripTagsKeepsUnknownTagsAsText) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"<color=#FF0000>red</color> <b>bold</b>", "red bold"},
        {"<size=30>big</size>", "big"},
        {"<color=red>named</color>", "named"},
        {"a <i>b</i> < c", "a <i>b</i> < c"},      // not ours: shown as it stands
        {"<color=#XYZ>x</color>", "<color=#XYZ>x"},  // bad colour stays text; the close tag is still a tag
        {"<size=abc>y", "<size=abc>y"},
    };
    for (const Case& c : cases) EXPECT_EQ(Typesetter::StripTags(c.in), c.out) << c.in;
}

TEST(TypesetterTest, LinesBreakAtNewlinesAndWrapInTheBox) {
    testsupport::Harness h;
    TextSettings s;
    s.fontSize = 20;
    // The box is far wider than the sentence at size 20, so a second line could come only from a
    // newline.
    TextLayout one = Typesetter::Layout("There is no reward ads available right now.", {0, 0, 2000, 100}, s);
    EXPECT_EQ(one.lines, 1);
    EXPECT_EQ(Typesetter::Layout("first\nsecond", {0, 0, 2000, 100}, s).lines, 2);
    s.wrap = true;
    TextLayout wrapped = Typesetter::Layout("There is no reward ads available right now.", {0, 0, 150, 100}, s);
    EXPECT_GE(wrapped.lines, 3);
    EXPECT_LE(wrapped.size.x, 150.5f);
    // Holds just the left edge of each glyph to the box; the total width is checked above with
    // half a unit of slack.
    for (const GlyphQuad& q : wrapped.quads) EXPECT_LE(q.rect.x, 150);
}

TEST(TypesetterTest, AlignmentPlacesTheTextInItsBox) {
    testsupport::Harness h;
    TextSettings s;
    s.fontSize = 20;
    s.alignment = TextAlign::UpperLeft;
    // The box spans x 100 to 300 and y 50 to 150, which gives the numbers below: left edge 100,
    // right edge 300, centre 200. A y above 100 means the lower half, as y grows downwards.
    TextLayout l = Typesetter::Layout("W", {100, 50, 200, 100}, s);
    ASSERT_FALSE(l.quads.empty());
    EXPECT_NEAR(l.quads[0].rect.x, 100, 2);
    s.alignment = TextAlign::LowerRight;
    TextLayout r = Typesetter::Layout("W", {100, 50, 200, 100}, s);
    EXPECT_NEAR(r.quads[0].rect.xMax(), 300, 3);
    EXPECT_GT(r.quads[0].rect.y, 100);
    s.alignment = TextAlign::MiddleCenter;
    TextLayout c = Typesetter::Layout("W", {100, 50, 200, 100}, s);
    EXPECT_NEAR(c.quads[0].rect.center().x, 200, 3);
}

TEST(TypesetterTest, ColourTagsColourTheirGlyphs) {
    testsupport::Harness h;
    TextSettings s;
    TextLayout l = Typesetter::Layout("a<color=#00FF00>b</color>c", {0, 0, 500, 50}, s);
    // Three quads for three letters: tags produce no glyphs. This has to be an ASSERT because the
    // lines below index the quads.
    ASSERT_EQ(l.quads.size(), 3u);
    EXPECT_EQ(l.quads[0].color, Color::White());
    EXPECT_EQ(l.quads[1].color, Color(0, 1, 0, 1));
    // The closing tag brings back the base colour, which is white in default settings.
    EXPECT_EQ(l.quads[2].color, Color::White());
}

TEST(TypesetterTest, AMovedLayoutLandsWhereAFreshLayoutThereWould) {
    testsupport::Harness h;
    TextSettings s;
    s.fontSize = 22;
    const char* text = "Round <b>3</b>\nFIGHT";
    for (TextAlign align : {TextAlign::UpperLeft, TextAlign::MiddleCenter, TextAlign::LowerRight}) {
        s.alignment = align;
        TextLayout kept;
        // One layout is made at the origin and then moved repeatedly, so each target is an
        // absolute position and not an offset from the last one. The odd box width of 301.5 puts
        // centred and right-aligned text on fractional positions.
        Typesetter::Layout(text, {0, 0, 301.5f, 90}, s, kept);
        // Whole, fractional and negative targets, then back to the origin. The comparisons below
        // are exact, so a move must round just as a fresh layout does, and no error may build up
        // from one move to the next.
        for (Vec2 to : {Vec2(40, 17), Vec2(40.5f, 17.25f), Vec2(-3.7f, 611.49f), Vec2(0, 0)}) {
            Typesetter::Move(kept, to);
            const TextLayout fresh = Typesetter::Layout(text, {to.x, to.y, 301.5f, 90}, s);
            ASSERT_EQ(kept.quads.size(), fresh.quads.size());
            for (size_t i = 0; i < fresh.quads.size(); ++i) {
                EXPECT_EQ(kept.quads[i].rect.x, fresh.quads[i].rect.x) << to.x << " quad " << i;
                EXPECT_EQ(kept.quads[i].rect.y, fresh.quads[i].rect.y) << to.y << " quad " << i;
                EXPECT_EQ(kept.quads[i].rect.width, fresh.quads[i].rect.width);
                EXPECT_EQ(kept.quads[i].uv.x, fresh.quads[i].uv.x);
            }
        }
    }
}

TEST(TypesetterTest, DrawingTheSameTextElsewhereMovesItsRecentLayout) {
    testsupport::Harness h;
    TextSettings s;
    s.fontSize = 30;
    Graphics::BeginFrame(Color{0, 0, 0, 1});
    Graphics::SetSpace(DrawSpace::Screen);
    Typesetter::Draw("READY", {100, 100, 200, 50}, s);
    // The counter runs on across draws, so the test compares against its value after the first
    // draw instead of a fixed number.
    const uint64_t once = Typesetter::LayoutsMade();
    // Both x and y differ from the first draw, while text, settings and box size stay the same.
    for (float x : {101.0f, 140.5f, 100.0f}) Typesetter::Draw("READY", {x, 90, 200, 50}, s);
    EXPECT_EQ(Typesetter::LayoutsMade(), once);
    // Another text, size or box size is a layout of its own.
    Typesetter::Draw("READY!", {100, 100, 200, 50}, s);
    Typesetter::Draw("READY", {100, 100, 210, 50}, s);
    s.fontSize = 31;
    Typesetter::Draw("READY", {100, 100, 200, 50}, s);
    EXPECT_EQ(Typesetter::LayoutsMade(), once + 3);
    Graphics::EndFrame();
}
