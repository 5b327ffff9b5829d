// The layout pass only visits what changed. Each case below makes one kind of change to two
// copies of the same tree: one under a canvas, laid out by the real pass, and one laid out by a
// pass over every rectangle each frame, written out here. After every frame the two must agree
// exactly, and once the change has settled a frame must place nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "tests/support/GameBoot.h"
#include "tests/support/Harness.h"
#include "tests/ui/UITestUtil.h"

using namespace engine;

namespace {

// The pass over everything: fitters bottom up, then every rectangle placed top down.
void FitAll(RectTransform* rt) {
    // An inactive object ends the descent, so no fitter beneath it runs either.
    if (!rt->gameObject()->activeInHierarchy()) return;
    for (Transform* c : rt->children())
        if (auto* r = dynamic_cast<RectTransform*>(c)) FitAll(r);
    // Runs after the children, so a parent's fitter measures sizes that their own fitters have
    // already updated. Sizes that groups hand out come later, in PlaceAll, and reach the fitters
    // only on the next pass; that is why some changes need several frames to settle.
    if (ContentSizeFitter* f = rt->sizeFitter(); f && f->enabled()) f->Fit();
}

// A null parentRect marks the root, which is then measured against a parent of size zero. Each
// deeper call gets its parent's rectangle by pointer, valid for as long as that call lasts.
void PlaceAll(RectTransform* rt, const Rect* parentRect) {
    rt->ApplyAnchoredPositionIn(parentRect);
    // The group arranges before the descent, so the children are placed from the values it has
    // just given them. Inactive rectangles are still placed, unlike in FitAll; only their groups
    // stay idle.
    if (rt->gameObject()->activeInHierarchy())
        if (LayoutGroup* g = rt->layoutGroup(); g && g->enabled()) g->Arrange();
    const Rect own = rt->RectIn(parentRect ? parentRect->size() : Vec2(0, 0));
    for (Transform* c : rt->children())
        if (auto* r = dynamic_cast<RectTransform*>(c)) PlaceAll(r, &own);
}

// One copy of the test tree. Every case reaches its objects by name, so the same change is made
// to both copies.
struct Tree {
    RectTransform* root = nullptr;
    /// What a caller that reads a rectangle in the middle of a frame does first.
    std::function<void()> layOutNow;
    // Paths start below the root, so one path works in both copies although their roots have
    // different names. The cases use the result at once, so a path has to exist at the moment its
    // case runs.
    RectTransform* Get(const std::string& path) const {
        Transform* t = root->Find(path);
        auto* r = t ? dynamic_cast<RectTransform*>(t) : nullptr;
        EXPECT_NE(r, nullptr) << path;
        return r;
    }
    GameObject* Object(const std::string& path) const { return Get(path)->gameObject(); }
};

// Runs once for each copy, so both start from the same values. The names are part of the test: the
// cases find their objects by them, and renaming one means changing its paths there too.
void Build(RectTransform* root) {
    auto* panel = uitest::MakeRect(root, "Panel", {900, 700}, {40, -20});
    // The anchors set next span the panel's width, so -20 is a difference from it and not a width:
    // 900 - 20 = 880.
    auto* bar = uitest::MakeRect(panel, "Bar", {-20, 40});
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    uitest::MakeRect(bar, "Fill", {0, 0})->Stretch();

    // A column that fits its height, its children spanning its width.
    auto* col = uitest::MakeRect(panel, "Column", {300, 0});
    col->SetPivot({0, 1});
    col->SetAnchors({0, 1}, {0, 1});
    auto* vl = col->gameObject()->AddComponent<VerticalLayoutGroup>();
    vl->spacing = 8;
    vl->padding = {4, 4, 6, 6};
    vl->childControlWidth = true;
    col->gameObject()->AddComponent<ContentSizeFitter>()->fitHeight = true;
    // The active children need 60 + 30 + 45 plus two gaps of 8, which is 151 before padding. The
    // inactive Off is 500 high, so counting it by mistake would show clearly.
    uitest::MakeRect(col, "A", {50, 60});
    auto* b = uitest::MakeRect(col, "B", {50, 30});
    uitest::MakeRect(b, "Label", {0, 0})->Stretch();
    uitest::MakeRect(col, "C", {50, 45});
    uitest::MakeRect(col, "Off", {50, 500})->gameObject()->SetActive(false);

    // A flexible grid whose content grows with its cards.
    auto* grid = uitest::MakeRect(panel, "Grid", {330, 0}, {150, 0});
    grid->SetPivot({0.5f, 1});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 80};
    g->spacing = {10, 10};
    grid->gameObject()->AddComponent<ContentSizeFitter>()->fitHeight = true;
    // The cards' own 1x1 size gives way to the cell size. A width of 330 holds three columns (3 *
    // 100 + 2 * 10 = 320), so five cards take two rows, 2 * 80 + 10 = 170 high.
    for (int i = 0; i < 5; ++i) uitest::MakeRect(grid, ("Card" + std::to_string(i)).c_str(), {1, 1});

    // A row whose children take its height, inside a stretched holder.
    auto* holder = uitest::MakeRect(panel, "Holder", {-100, 120});
    holder->SetAnchors({0, 0}, {1, 0});
    holder->SetPivot({0.5f, 0});
    auto* row = uitest::MakeRect(holder, "Row", {0, 0});
    row->Stretch();
    auto* hl = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    hl->childControlHeight = true;
    hl->childAlignment = TextAnchor::MiddleCenter;
    hl->spacing = 12;
    // Stretched and fitted: its width follows the holder's until the fitter runs again.
    row->gameObject()->AddComponent<ContentSizeFitter>()->fitWidth = true;
    // With the gap of 12 the row's content is 70 + 12 + 90 = 172 wide, which is what its fitter
    // asks for, against the 800 of the holder.
    uitest::MakeRect(row, "X", {70, 10});
    uitest::MakeRect(row, "Y", {90, 10});

    auto* corner = uitest::MakeRect(root, "Corner", {200, 100}, {-20, 30});
    corner->SetAnchors({1, 0}, {1, 0});
    corner->SetPivot({1, 0});

    // A hidden screen with a group of its own.
    auto* hidden = uitest::MakeRect(root, "Hidden", {400, 300});
    hidden->gameObject()->AddComponent<HorizontalLayoutGroup>()->spacing = 5;
    uitest::MakeRect(hidden, "H1", {40, 40});
    uitest::MakeRect(hidden, "H2", {40, 40});
    hidden->gameObject()->SetActive(false);
}

// Walks up from t and puts each name in front, stopping before the root, so a failure reads like
// "/Panel/Bar".
std::string PathOf(const Transform* t, const Transform* root) {
    std::string p;
    for (; t && t != root; t = t->parent()) p = "/" + t->gameObject()->name() + p;
    return p.empty() ? "(root)" : p;
}

// Compares the layout inputs first, then the resulting positions and world corners, then the
// children in order. Equality is exact on purpose: both copies should do the same arithmetic, so
// even a small drift means they were laid out differently. rootA serves only to name the place of
// a failure.
void ExpectSameTrees(const RectTransform* a, const RectTransform* b, const RectTransform* rootA,
                     const std::string& step) {
    const std::string where = step + ": " + PathOf(a, rootA);
    EXPECT_EQ(a->anchorMin(), b->anchorMin()) << where;
    EXPECT_EQ(a->anchorMax(), b->anchorMax()) << where;
    EXPECT_EQ(a->pivot(), b->pivot()) << where;
    EXPECT_EQ(a->sizeDelta(), b->sizeDelta()) << where;
    EXPECT_EQ(a->anchoredPosition(), b->anchoredPosition()) << where;
    EXPECT_EQ(a->localPosition(), b->localPosition()) << where;
    Vec3 ca[4], cb[4];
    // World corners also depend on every ancestor's scale and rotation, so they reveal a
    // difference higher up that the local values would not show.
    a->GetWorldCorners(ca);
    b->GetWorldCorners(cb);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ca[i], cb[i]) << where << " corner " << i;
    // Fatal, because the loop below uses the same index in both trees. It returns only from this
    // call, so the test itself checks for fatal failures after each case.
    ASSERT_EQ(a->childCount(), b->childCount()) << where;
    for (int i = 0; i < a->childCount(); ++i) {
        auto* ka = dynamic_cast<const RectTransform*>(a->GetChild(i));
        auto* kb = dynamic_cast<const RectTransform*>(b->GetChild(i));
        ASSERT_EQ(ka == nullptr, kb == nullptr) << where;
        ASSERT_EQ(a->GetChild(i)->gameObject()->name(), b->GetChild(i)->gameObject()->name()) << where;
        if (ka) ExpectSameTrees(ka, kb, rootA, step);
    }
}

// Keeps the two copies side by side: marked is laid out by the engine, full by the functions
// above. Frame advances both and reports how many rectangles the engine placed for its own copy.
struct LayoutMarksTest : ::testing::Test {
    testsupport::Harness h;
    Canvas* canvas = nullptr;
    Tree marked, full;

    void SetUp() override {
        canvas = uitest::MakeCanvas({1280, 720});
        marked.root = canvas->rectTransform();
        // Created without a parent and without a canvas, so the reference stays out of the canvas
        // pass and is laid out by FullPass alone.
        auto* go = GameObject::Create("Reference");
        full.root = go->AddComponent<RectTransform>();
        Build(marked.root);
        Build(full.root);
        marked.layOutNow = [] { Canvas::ForceUpdateCanvases(); };
        full.layOutNow = [this] { FullPass(); };
    }
    // The screen size is static and the last cases change it, so it is cleared here for the tests
    // that follow.
    void TearDown() override { Canvas::ClearScreenSize(); }

    // One frame's layout: the canvases by the real pass; the reference root follows the
    // canvas's rectangle and is laid out whole.
    uint64_t Frame() {
        // The counter only grows, so the work of one frame is a difference. It is read again
        // before FullPass, which keeps the reference copy's placements out of the result.
        const uint64_t before = LayoutGroup::PlacedRectangles();
        Canvas::ForceUpdateCanvases();
        const uint64_t placed = LayoutGroup::PlacedRectangles() - before;
        // Has to follow the canvas update: that pass may resize or rescale the canvas root, and
        // FullPass copies the outcome.
        FullPass();
        return placed;
    }
    // First brings the reference root in line with the canvas root in rectangle, scale and
    // position, then fits and places everything below it. Without that step the world corners
    // would differ after a window resize even if both layouts were right.
    void FullPass() {
        RectTransform* a = marked.root;
        RectTransform* b = full.root;
        if (b->anchorMin() != a->anchorMin() || b->anchorMax() != a->anchorMax() ||
            b->pivot() != a->pivot() || b->sizeDelta() != a->sizeDelta())
            b->SetRect(a->anchorMin(), a->anchorMax(), a->pivot(), a->sizeDelta());
        if (b->localScale() != a->localScale()) b->SetLocalScale(a->localScale());
        if (b->localPosition() != a->localPosition()) {
            b->SetAnchoredPosition({0, 0});
            b->SetLocalPosition(a->localPosition());
        }
        // Fitters go first because placing needs the sizes they set. This is one round per frame,
        // not a loop until nothing changes.
        FitAll(b);
        PlaceAll(b, nullptr);
    }
};

}  // namespace

// The cases run in order on the same two trees and nothing is undone between them. Some depend on
// earlier ones: C can be moved from Row to Grid only because the case before put it in Row, and D
// is destroyed after another case added it. A new or moved case has to fit the tree as it stands
// at that point.
TEST_F(LayoutMarksTest, EveryKindOfChangeLaysOutAgainAsAFullPassWould) {
    struct Case {
        const char* name;
        std::function<void(const Tree&)> change;
        bool placesSomething = true;  // scale and rotation are not layout inputs
    };
    const std::vector<Case> cases = {
        {"first frame", [](const Tree&) {}},
        {"anchorMin",
         [](const Tree& t) {
             t.Get("Corner")->SetAnchorMin({0.5f, 0});
         }},
        {"anchorMax",
         [](const Tree& t) {
             // Only Bar is touched, but Fill stretches with it and has to be laid out again too.
             t.Get("Panel/Bar")->SetAnchorMax({0.8f, 1});
         }},
        {"anchors",
         [](const Tree& t) {
             // The change travels down two levels: Row stretches with Holder, and X and Y take
             // their height from Row.
             t.Get("Panel/Holder")->SetAnchors({0.1f, 0}, {0.9f, 0.2f});
         }},
        {"pivot",
         [](const Tree& t) {
             t.Get("Panel")->SetPivot({0.2f, 0.7f});
         }},
        {"sizeDelta of a group child",
         [](const Tree& t) {
             // Thirty units more for A make the content 181 before padding instead of 151, so the
             // column's fitter has to grow it and the children after A move down.
             t.Get("Panel/Column/A")->SetSizeDelta({50, 90});
         }},
        {"sizeDelta of a group",
         [](const Tree& t) {
             // At 450 wide a fourth column fits, 4 * 100 + 3 * 10 = 430, so the cards are dealt
             // out anew.
             t.Get("Panel/Grid")->SetSizeDelta({450, 0});
         }},
        {"anchoredPosition",
         [](const Tree& t) {
             t.Get("Panel/Grid")->SetAnchoredPosition({120, 10});
         }},
        {"anchoredPosition of a group child",
         [](const Tree& t) {
             // The grid decides where its cards go, so a position set by hand has to lead to
             // another arrange that puts Card2 back in its cell.
             t.Get("Panel/Grid/Card2")->SetAnchoredPosition({5, 5});
         }},
        {"offsetMin",
         [](const Tree& t) {
             t.Get("Panel/Bar/Fill")->SetOffsetMin({10, 4});
         }},
        {"offsetMax",
         [](const Tree& t) {
             t.Get("Panel/Holder")->SetOffsetMax({-30, 150});
         }},
        {"size along one axis",
         [](const Tree& t) { t.Get("Panel/Holder/Row/X")->SetSizeWithCurrentAnchors(0, 140); }},
        {"size along one axis (also fits the row)",
         [](const Tree& t) { t.Get("Panel/Holder/Row/Y")->SetSizeWithCurrentAnchors(0, 30); }},
        {"stretch", [](const Tree& t) { t.Get("Panel/Column/C")->Stretch(); }},
        {"SetRect",
         [](const Tree& t) {
             t.Get("Corner")->SetRect({1, 0}, {1, 0}, {1, 0}, {260, 90});
         }},
        {"local move (a tween)",
         [](const Tree& t) {
             auto* r = t.Get("Panel/Column/B/Label");
             // Each copy starts from its own current position; the two are equal because the
             // previous case ended with matching trees.
             r->SetLocalPosition(r->localPosition() + Vec3(7, -3, 0));
         }},
        {"local move of a group child",
         [](const Tree& t) {
             t.Get("Panel/Holder/Row/X")->SetLocalPosition({1, 2, 0});
         }},
        {"world move",
         [](const Tree& t) {
             // A world position gives the same local result in both copies only because FullPass
             // keeps the two roots at the same place and scale.
             t.Get("Corner")->SetPosition({300, 200, 0});
         }},
        {"scale",
         [](const Tree& t) {
             t.Get("Panel/Grid")->SetLocalScale({1.5f, 1.5f, 1});
         },
         false},
        {"rotation", [](const Tree& t) { t.Get("Panel/Holder")->SetLocalRotation(20); }, false},
        {"reparent keeping the world place",
         [](const Tree& t) { t.Get("Panel/Column/C")->SetParent(t.Get("Panel/Holder/Row"), true); }},
        {"reparent keeping the local place",
         [](const Tree& t) { t.Get("Panel/Holder/Row/C")->SetParent(t.Get("Panel/Grid"), false); }},
        {"reparent out of a group",
         [](const Tree& t) { t.Get("Panel/Grid/Card1")->SetParent(t.Get("Corner"), false); }},
        {"sibling order", [](const Tree& t) { t.Get("Panel/Column/A")->SetAsLastSibling(); }},
        {"deactivate a group child", [](const Tree& t) { t.Object("Panel/Column/B")->SetActive(false); }},
        {"activate a group child", [](const Tree& t) { t.Object("Panel/Column/Off")->SetActive(true); }},
        {"activate a hidden screen", [](const Tree& t) { t.Object("Hidden")->SetActive(true); }},
        {"resize inside a hidden part, then show it",
         [](const Tree& t) {
             // All four steps happen before the next frame, so the changes made while the grid is
             // hidden must not be lost when it is shown. At 220 wide it holds two columns, and its
             // five children by now (four cards and C) need three rows: 3 * 80 + 2 * 10 = 260.
             t.Object("Panel/Grid")->SetActive(false);
             t.Get("Panel/Grid")->SetSizeDelta({220, 0});
             t.Get("Panel/Grid/Card0")->SetSizeDelta({3, 3});
             t.Object("Panel/Grid")->SetActive(true);
         }},
        {"deactivate a group", [](const Tree& t) { t.Object("Panel/Column")->SetActive(false); }},
        {"activate it again", [](const Tree& t) { t.Object("Panel/Column")->SetActive(true); }},
        {"group child added",
         [](const Tree& t) {
             uitest::MakeRect(t.Get("Panel/Column"), "D", {20, 25});
         }},
        {"group child destroyed",
         [](const Tree& t) { GameObject::DestroyImmediate(t.Object("Panel/Column/D")); }},
        {"plain object made a rectangle",
         [](const Tree& t) {
             // The object joins the row as a plain one and becomes a rectangle afterwards, so
             // noticing its arrival is not enough; the row also has to notice the change of kind.
             GameObject* go = GameObject::Create("Plain", t.Get("Panel/Holder/Row"));
             go->AddComponent<RectTransform>()->SetSizeDelta({33, 5});
         }},
        {"layout element added",
         [](const Tree& t) {
             t.Object("Panel/Column/A")->AddComponent<LayoutElement>()->ignoreLayout = true;
         }},
        {"layout element field",
         [](const Tree& t) {
             // Here and in the field cases below a value is simply assigned, with no call from the
             // test to announce it. The layout has to pick it up by itself.
             t.Object("Panel/Column/A")->GetComponent<LayoutElement>()->ignoreLayout = false;
         }},
        {"group field",
         [](const Tree& t) { t.Object("Panel/Column")->GetComponent<VerticalLayoutGroup>()->spacing = 20; }},
        {"group padding",
         [](const Tree& t) {
             t.Object("Panel/Holder/Row")->GetComponent<HorizontalLayoutGroup>()->padding.left = 30;
         }},
        {"grid cell size",
         [](const Tree& t) {
             // Three of the smaller cells fit in 220 (3 * 60 + 2 * 10 = 200), so five children
             // take two rows, 2 * 50 + 10 = 110 high.
             t.Object("Panel/Grid")->GetComponent<GridLayoutGroup>()->cellSize = {60, 50};
         }},
        {"grid constraint",
         [](const Tree& t) {
             auto* g = t.Object("Panel/Grid")->GetComponent<GridLayoutGroup>();
             g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             // Two columns are now fixed whatever the width, which gives three rows: 3 * 50 + 2 *
             // 10 = 170.
             g->constraintCount = 2;
         }},
        {"fitter field",
         [](const Tree& t) { t.Object("Panel/Grid")->GetComponent<ContentSizeFitter>()->fitWidth = true; }},
        {"group disabled, child moved",
         [](const Tree& t) {
             t.Object("Panel/Column")->GetComponent<VerticalLayoutGroup>()->SetEnabled(false);
             // With its group off, nothing arranges this child, so the position given here stands
             // until the next case turns the group on again.
             t.Get("Panel/Column/Off")->SetAnchoredPosition({3, -400});
         }},
        {"group enabled",
         [](const Tree& t) {
             t.Object("Panel/Column")->GetComponent<VerticalLayoutGroup>()->SetEnabled(true);
         }},
        {"group added", [](const Tree& t) { t.Object("Panel/Bar")->AddComponent<HorizontalLayoutGroup>(); }},
        {"group destroyed, child moved",
         [](const Tree& t) {
             GameObject::DestroyImmediate(t.Object("Panel/Bar")->GetComponent<HorizontalLayoutGroup>());
             // The group added in the case before is gone, so Fill is placed from its own values
             // again and this move has to hold.
             t.Get("Panel/Bar/Fill")->SetAnchoredPosition({9, 9});
         }},
        {"two changes with a read between",
         [](const Tree& t) {
             t.Get("Panel/Column/A")->SetSizeDelta({50, 70});
             // The read lays out the height of 70 and uses up whatever marked the change. The
             // second change then has to mark the tree afresh, or the column would stay laid out
             // for 70 instead of 35.
             t.layOutNow();
             t.Get("Panel/Column/A")->SetSizeDelta({50, 35});
         }},
        {"window resize",
         [](const Tree&) {
             // The size belongs to all canvases, not to one tree, so the call made for the second
             // copy repeats the same value.
             Canvas::SetScreenSize({2400, 1080});
         }},
        {"canvas match", [](const Tree&) {}},
        {"window resize back",
         [](const Tree&) {
             Canvas::SetScreenSize({1280, 720});
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(marked);
        c.change(full);
        // Done here because a Tree has no link to the Canvas component. It runs while the window
        // is 2400x1080, a wider shape than 1280x720, so the axis that is matched makes a
        // difference.
        if (std::string(c.name) == "canvas match") canvas->matchWidthOrHeight = 0;
        const uint64_t placed = Frame();
        ExpectSameTrees(marked.root, full.root, marked.root, c.name);
        if (c.placesSomething)
            EXPECT_GT(placed, 0u) << c.name << " laid nothing out";
        else
            EXPECT_EQ(placed, 0u) << c.name << " laid out again";
        // A change can take a few frames to settle (a fitter over children a group sizes);
        // every one of them agrees with the full pass, and then a frame places nothing.
        for (int i = 0; i < 3; ++i) {
            // These are frames 2 to 4 after the change; the fifth, below, is the one that has to
            // place nothing.
            Frame();
            ExpectSameTrees(marked.root, full.root, marked.root,
                            std::string(c.name) + ", frame " + std::to_string(i + 2));
        }
        EXPECT_EQ(Frame(), 0u) << "a steady frame after '" << c.name << "' laid out";
        // Later cases build on this tree, so once the copies differ in shape there is no point in
        // going on.
        if (HasFatalFailure()) return;
    }
}

// The real main menu, once it stands still, lays nothing out frame after frame.
TEST(LayoutMarksGameTest, TheSteadyMainMenuLaysNothingOut) {
    testsupport::Harness h;
    // Without the menu on screen a count of zero would prove nothing, as an empty scene places
    // nothing either.
    ASSERT_TRUE(testsupport::BootToTheMenus(h));
    h.Step(testsupport::FramesFor(3.0));
    // Taken after three seconds of frames, so the work of booting and of the menu coming to rest
    // is left out of the difference.
    const uint64_t before = LayoutGroup::PlacedRectangles();
    h.Step(20);
    EXPECT_EQ(LayoutGroup::PlacedRectangles() - before, 0u);
}
