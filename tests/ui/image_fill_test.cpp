/*
 * Builds meshes from one 200x100 image and checks their area and extents, so fill, slicing and
 * clamping are judged by the geometry produced. The fixture makes a fresh canvas and image for
 * each test and starts it in Filled mode; the tests then change the image's fields and call
 * Populate again. The image is centred on its own origin, so the expected rectangles run from
 * (-100, -50) to (100, 50).
 */
#include <gtest/gtest.h>

#include "engine/ui/UIMesh.h"
#include "tests/support/Harness.h"
#include "tests/ui/UITestUtil.h"

using namespace engine;

namespace {

struct ImageFillTest : ::testing::Test {
    testsupport::Harness h;
    Image* image = nullptr;
    void SetUp() override {
        Canvas* c = uitest::MakeCanvas();
        image = uitest::MakeImage(c->transform(), "Img", {200, 100});
        image->type = Image::Type::Filled;
    }
    float Area() {
        UIMesh m;
        image->Populate(m);
        return m.Area();
    }
    Rect Bounds() {
        UIMesh m;
        image->Populate(m);
        // The limits start inverted so the first vertex replaces both. A mesh without vertices
        // leaves them inverted, so use this only where something is drawn.
        Vec2 mn(1e9f), mx(-1e9f);
        for (auto& v : m.vertices) {
            mn = glm::min(mn, v.position);
            mx = glm::max(mx, v.position);
        }
        return Rect::MinMax(mn, mx);
    }
};

}  // namespace

TEST_F(ImageFillTest, FillAmountIsClampedAndShownInProportion) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        float areaFraction;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, 0.25f}, {Image::FillMethod::Horizontal, 1, 0.6f, 0.6f},
        {Image::FillMethod::Vertical, 0, 0.5f, 0.5f},     {Image::FillMethod::Radial360, 2, 0.25f, 0.25f},
        {Image::FillMethod::Radial360, 0, 0.5f, 0.5f},    {Image::FillMethod::Radial360, 1, 1.0f, 1.0f},
        {Image::FillMethod::Radial360, 3, 0.75f, 0.75f},  {Image::FillMethod::Horizontal, 0, 1.7f, 1.0f},
        {Image::FillMethod::Vertical, 0, -0.3f, 0.0f},
    };
    for (auto& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->SetFillAmount(c.amount);
        // For example, 1.7 clamps to 1 and covers 20000, while -0.3 clamps to 0 and covers
        // nothing.
        EXPECT_NEAR(Area(), 200 * 100 * c.areaFraction, 1.0f) << "method " << static_cast<int>(c.method) << " amount " << c.amount;
    }
    image->SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
}

TEST_F(ImageFillTest, FillOriginDecidesWhichSideShows) {
    image->fillMethod = Image::FillMethod::Horizontal;
    image->SetFillAmount(0.25f);
    image->fillOrigin = 0;
    EXPECT_EQ(Bounds(), (Rect{-100, -50, 50, 100}));
    image->fillOrigin = 1;
    EXPECT_EQ(Bounds(), (Rect{50, -50, 50, 100}));
    image->fillMethod = Image::FillMethod::Vertical;
    image->fillOrigin = 1;
    // A quarter of the height is 25, and origin 1 puts it at the top: y from 25 to 50.
    EXPECT_EQ(Bounds(), (Rect{-100, 25, 200, 25}));
    // Radial from the top, clockwise, a quarter: the upper-right quadrant.
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = 2;
    image->fillClockwise = true;
    EXPECT_EQ(Bounds(), (Rect{0, 0, 100, 50}));
    image->fillClockwise = false;
    EXPECT_EQ(Bounds(), (Rect{-100, 0, 100, 50}));
}

TEST_F(ImageFillTest, SlicedKeepsBordersAndSimpleCoversTheRect) {
    image->type = Image::Type::Sliced;
    image->border = Vec4(20, 10, 20, 10);
    UIMesh m;
    image->Populate(m);
    // Nine pieces of two triangles each make 54 indices.
    EXPECT_EQ(m.indices.size(), 9u * 6u);
    EXPECT_NEAR(m.Area(), 200 * 100, 1e-2f);
    // The lower-left corner piece keeps its 20x10 size.
    EXPECT_EQ(m.vertices[0].position, Vec2(-100, -50));
    EXPECT_EQ(m.vertices[2].position, Vec2(-80, -40));
    // Borders larger than the rect shrink instead of overlapping.
    image->border = Vec4(150, 10, 150, 10);
    // The side borders ask for 150 + 150 = 300 of a 200 width. The mesh is reused, so Populate
    // also has to replace the old pieces.
    image->Populate(m);
    EXPECT_NEAR(m.Area(), 200 * 100, 1e-2f);
    image->type = Image::Type::Simple;
    image->Populate(m);
    EXPECT_EQ(m.vertices.size(), 4u);
    EXPECT_NEAR(m.Area(), 200 * 100, 1e-2f);
}
