/*
 * Checks text from tag parsing to placed runs and link hits. The first test calls the parser
 * directly with its own settings; the others change fields on one 400x200 label and call Layout
 * again, expecting it to reflect the change. Run rectangles are relative to the label's central
 * pivot, so its edges lie at x -200 and 200 and y -100 and 100. Link tests convert such local
 * points to screen points before asking for a hit.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/support/Harness.h"
#include "tests/ui/UITestUtil.h"

using namespace engine;

namespace {

struct TextTest : ::testing::Test {
    testsupport::Harness h;
    Text* text = nullptr;
    RectTransform* rt = nullptr;
    void SetUp() override {
        Canvas* c = uitest::MakeCanvas();
        rt = uitest::MakeRect(c->transform(), "Label", {400, 200});
        text = rt->gameObject()->AddComponent<Text>();
        text->fontSize = 30;
    }
    std::string Joined() {
        std::string s;
        for (auto& r : text->Layout().runs) s += r.text + "|";
        return s;
    }
};

}  // namespace

TEST_F(TextTest, RichTagsMakeStyledRunsAndBadTagsStayText) {
    TextGenSettings s;
    s.color = Color::White();
    s.fontSize = 20;
    // The size tag is nested inside the colour tag, so closing both must bring back the base style
    // before the bold span. The misspelt tag, the stray closing tag and the size without a number
    // end up together in the last span.
    auto spans = TextGenerator::Parse("a<color=#FF0000>b<size=40>c</size></color><b>d</b><color=red>e</color>"
                                      "<colour=red>f</b><size=x>",
                                      s);
    ASSERT_GE(spans.size(), 5u);
    EXPECT_EQ(spans[0].text, "a");
    // This flag tells a colour set by a tag from the base colour of the settings.
    EXPECT_FALSE(spans[0].colorTag);
    EXPECT_EQ(spans[1].text, "b");
    EXPECT_EQ(spans[1].color, Color(1, 0, 0, 1));
    EXPECT_EQ(spans[2].text, "c");
    EXPECT_FLOAT_EQ(spans[2].size, 40);
    EXPECT_EQ(spans[3].text, "d");
    EXPECT_TRUE(spans[3].bold);
    EXPECT_EQ(spans[4].text, "e");
    EXPECT_EQ(spans[4].color, Color(1, 0, 0, 1));
    EXPECT_EQ(spans.back().text, "<colour=red>f</b><size=x>");  // shown as they stand
    s.richText = false;
    EXPECT_EQ(TextGenerator::Parse("<b>x</b>", s).front().text, "<b>x</b>");
}

TEST_F(TextTest, WrapsAtTheWidthAlignsAndTruncates) {
    text->text = "one two three four five six seven eight nine ten eleven twelve";
    const auto& wrapped = text->Layout();
    EXPECT_GT(wrapped.lines, 1);
    for (auto& r : wrapped.runs) EXPECT_LE(r.rect.xMax(), 200.0f + 0.5f) << r.text;  // inside the width
    // Kept as a number for the height checks below: shown and hidden lines together must add up to
    // this count.
    int lines = wrapped.lines;

    text->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    EXPECT_EQ(text->Layout().lines, 1);
    EXPECT_GT(text->Layout().size.x, 400.0f);

    text->horizontalOverflow = Text::HorizontalOverflow::Wrap;
    rt->SetSizeDelta({400, 40});  // room for one line only
    EXPECT_EQ(text->Layout().lines, 1);
    EXPECT_EQ(text->Layout().hiddenLines, lines - 1);
    // With vertical overflow the 40-unit height no longer drops lines, so the full count returns
    // although the rectangle is still too low.
    text->verticalOverflow = Text::VerticalOverflow::Overflow;
    EXPECT_EQ(text->Layout().lines, lines);

    // Alignment: centred text is centred on the pivot; right-aligned ends at the right edge.
    rt->SetSizeDelta({400, 200});
    text->text = "hi";
    text->alignment = TextAnchor::MiddleCenter;
    Rect r = text->Layout().runs.at(0).rect;
    EXPECT_NEAR(r.center().x, 0.0f, 0.5f);
    EXPECT_NEAR(r.center().y, 0.0f, 0.5f);
    text->alignment = TextAnchor::LowerRight;
    r = text->Layout().runs.at(0).rect;
    EXPECT_NEAR(r.xMax(), 200.0f, 0.5f);
    EXPECT_NEAR(r.yMin(), -100.0f, 0.5f);
    // A line break makes a second line.
    text->text = "a\nb";
    EXPECT_EQ(text->Layout().lines, 2);
}

TEST_F(TextTest, LinkAtFindsOnlyLinkRuns) {
    text->alignment = TextAnchor::UpperLeft;
    text->text = "go <link=https://a.example>here</link> now";
    Rect linkRect;
    for (auto& r : text->Layout().runs)
        if (!r.link.empty()) linkRect = r.rect;
    // Stops here when no link run with a width was found, since the points below are derived from
    // this rectangle.
    ASSERT_GT(linkRect.width, 0);
    auto screen = [&](Vec2 l) {
        Vec3 w = rt->TransformPoint({l.x, l.y, 0});
        return Vec2(w.x, w.y);
    };
    EXPECT_EQ(text->LinkAt(screen(linkRect.center())), "https://a.example");
    // Five units left of the link is still on the same line but over the plain text before it.
    EXPECT_EQ(text->LinkAt(screen({linkRect.xMin() - 5, linkRect.center().y})), "");
    // Ten units above the label's bottom edge, well below the single line of text at the top.
    EXPECT_EQ(text->LinkAt(screen({0, -90})), "");
    // The spaces around the link belong to the plain runs, so the clickable run is the bare word.
    EXPECT_EQ(Joined(), "go |here| now|");
}
