/*
 * Compares the button's held state with the last one applied on each Update and touches the image
 * and content only when it flips. Awake must record the rest position first, as Apply measures
 * from it.
 */
#include "menus/ButtonSkin.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace obol {

OBOL_REGISTER_COMPONENT(ButtonSkin)
void ButtonSkin::DescribeFields(engine::ComponentType<ButtonSkin>& t) {
    t.Field("normalSprite", &ButtonSkin::normalSprite)
        .Field("pressedSprite", &ButtonSkin::pressedSprite)
        .Ref("content", &ButtonSkin::content)
        .Field("pressDepth", &ButtonSkin::pressDepth);
}

void ButtonSkin::Awake() {
    if (content) mRest = content->anchoredPosition();
}

void ButtonSkin::Apply(bool pressed) {
    mPressed = pressed;
    if (auto* img = gameObject()->GetComponent<engine::Image>()) {
        // Without a pressed sprite the normal one stays and only the content moves.
        const std::string& s = pressed && !pressedSprite.empty() ? pressedSprite : normalSprite;
        if (!s.empty() && img->sprite != s) img->SetSprite(s);
    }
    // Offsetting from mRest, not the current position, prevents drift: rest y 10 and depth 6 give
    // 4 pressed, 10 released.
    if (content) content->SetAnchoredPosition(mRest - engine::Vec2(0, pressed ? pressDepth : 0));
}

void ButtonSkin::Update() {
    auto* b = gameObject()->GetComponent<engine::Button>();
    bool pressed = b && b->isPointerDown() && b->IsInteractable();
    if (pressed != mPressed) Apply(pressed);
}

}  // namespace obol
