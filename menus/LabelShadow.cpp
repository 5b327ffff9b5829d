/*
 * Mirrors a source label into the text on its own object, once on Awake and then in every
 * LateUpdate, after the frame's updates have changed the source.
 */
#include "menus/LabelShadow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace obol {

OBOL_REGISTER_COMPONENT(LabelShadow)
void LabelShadow::DescribeFields(engine::ComponentType<LabelShadow>& t) {
    t.Ref("source", &LabelShadow::source);
}

void LabelShadow::Awake() {
    // Kept before the first Sync, which overwrites the alpha; multiplying the live value instead
    // would fade the shadow further every frame behind a half-transparent source.
    if (auto* own = gameObject()->GetComponent<engine::Text>()) mAlpha = own->color.a;
    Sync();
}

void LabelShadow::LateUpdate() {
    Sync();
}

void LabelShadow::Sync() {
    auto* own = gameObject()->GetComponent<engine::Text>();
    if (!own) return;
    engine::Text* src = source.get();
    bool shown = src && src->enabled() && src->gameObject()->activeInHierarchy();
    // Only the text is disabled, so this component goes on running and can show it again.
    own->SetEnabled(shown);
    if (!shown) return;
    own->SetText(src->text);
    own->font = src->font;
    own->fontSize = src->fontSize;
    own->bold = src->bold;
    own->alignment = src->alignment;
    own->horizontalOverflow = src->horizontalOverflow;
    own->verticalOverflow = src->verticalOverflow;
    own->lineSpacing = src->lineSpacing;
    own->color.a = mAlpha * src->color.a;
}

}  // namespace obol
