/*
 * Instantiates the test model from its template and checks the assembled object: its pose and bone
 * followers, the triangles it sends to the graphics device and the frames in which it sends none.
 * Drawing is measured by the change in the device's triangle counter between BeginFrame and
 * EndFrame, read after a Flush. DrawNow draws even on the harness's device without pixels, while
 * Render skips the work there.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonGhost.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/resources/Template.h"
#include "framework/anim/CVSkeletonAnimator.h"
#include "tests/support/Harness.h"

using namespace engine;

TEST(SkeletonRendererTest, TemplateBuildsAPosedSkeletonWithFollowers) {
    testsupport::Harness h;
    GameObject* model = Instantiate("Skeletons/Test/TestModel");
    ASSERT_NE(model, nullptr);
    auto* skel = model->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(skel && skel->valid());
    // No frame has been stepped yet, so the template alone must have started the animation and
    // placed the followers.
    ASSERT_NE(skel->state()->GetCurrent(0), nullptr);
    EXPECT_EQ(skel->state()->GetCurrent(0)->name(), "idle");
    Transform* hit = model->transform()->Find("GameHitPoint");
    ASSERT_NE(hit, nullptr);
    int hand = skel->skeleton()->FindBone("handF");
    Vec3 expected = skel->BoneWorldPosition(hand);
    EXPECT_NEAR(hit->position().x, expected.x, 1e-4);
    EXPECT_NEAR(hit->position().y, expected.y, 1e-4);
    EXPECT_GT(hit->position().y, 0.1f);  // a hand is above the feet
    h.Step(5);
    // Checked after several frames, so that complaints raised during updates are caught as well as
    // those from building the model.
    EXPECT_EQ(h.log().Count("[BoneFollower]"), 0);
    EXPECT_EQ(h.log().Count("[Template]"), 0);
}

TEST(SkeletonRendererTest, DrawsSkeletonAndAfterImagesThroughTheDevice) {
    testsupport::Harness h;
    GameObject* model = Instantiate("Skeletons/Test/TestModel");
    ASSERT_NE(model, nullptr);
    auto* renderer = model->GetComponent<SkeletonRenderer>();
    auto* ghost = model->GetComponent<SkeletonGhost>();
    ASSERT_TRUE(renderer && ghost);
    ghost->ghostingEnabled = true;
    // Copies fall on frames 1, 4 and 7, so seven is the smallest number of steps that gives three.
    h.Step(7);  // three copies
    ASSERT_EQ(ghost->ghosts().size(), 3u);

    Graphics::BeginFrame(Color::Black());
    // The counter is read before and after, so only the difference belongs to this draw.
    int before = Graphics::device().stats().triangles;
    renderer->DrawNow();
    // Flushing before the second reading makes sure that queued triangles are in the count.
    Graphics::Flush();
    int drawn = Graphics::device().stats().triangles - before;
    size_t own = renderer->lastMesh().TriangleCount();
    EXPECT_GT(own, 100u);
    EXPECT_EQ(drawn, static_cast<int>(own * 4));  // three after-images of the same pose + the skeleton
    Graphics::EndFrame();
}

TEST(SkeletonRendererTest, HeadlessFramesDrawNothing) {
    testsupport::Harness h;
    GameObject* model = Instantiate("Skeletons/Test/TestModel");
    ASSERT_NE(model, nullptr);
    // The premise of the test: on a device that does draw pixels, the expectations below would not
    // apply.
    ASSERT_FALSE(Graphics::device().drawsPixels());
    Graphics::BeginFrame(Color::Black());
    int before = Graphics::device().stats().triangles;
    model->GetComponent<SkeletonRenderer>()->Render();
    Graphics::Flush();
    EXPECT_EQ(Graphics::device().stats().triangles, before);
    // The mesh is still empty, so the frame was skipped before building it and not merely before
    // submitting it.
    EXPECT_TRUE(model->GetComponent<SkeletonRenderer>()->lastMesh().vertices.empty());
    Graphics::EndFrame();
}
