/*
 * Resizes a rectangle to what its layout group prefers, and does nothing without a RectTransform
 * or a group.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

OBOL_REGISTER_COMPONENT(ContentSizeFitter)
void ContentSizeFitter::DescribeFields(ComponentType<ContentSizeFitter>& t) {
    t.Field("fitWidth", &ContentSizeFitter::fitWidth).Field("fitHeight", &ContentSizeFitter::fitHeight);
}

void ContentSizeFitter::Fit() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    LayoutGroup* group = rt ? rt->layoutGroup() : nullptr;
    if (!group) return;
    // Width goes first: a flexible grid derives its rows, and so its height, from the current
    // width.
    if (fitWidth) rt->SetSizeWithCurrentAnchors(0, group->PreferredSize(0));
    if (fitHeight) rt->SetSizeWithCurrentAnchors(1, group->PreferredSize(1));
}

}  // namespace engine
