#include "menus/MessagePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"

namespace obol {

OBOL_REGISTER_COMPONENT(MessagePopup)
void MessagePopup::DescribeFields(engine::ComponentType<MessagePopup>& t) { DescribeMessageFields(t); }

namespace {
void SetShown(engine::Component* c, bool shown) {
    if (c && c->gameObject()) c->gameObject()->SetActive(shown);
}
}  // namespace

void ApplyTitleRow(engine::Text* title, const std::string& text) {
    if (!title) return;
    title->SetText(text);
    // The title row is the label's parent; a label without one hides itself.
    engine::Transform* row = title->transform()->parent();
    engine::GameObject* target = row ? row->gameObject() : title->gameObject();
    target->SetActive(text.size() > 1);
}

void MessagePopup::Awake() {
    // Bound once, when the popup object is first created.
    if (ButtonOk) ButtonOk->onClick.AddListener([this] { OnNoPressed(); });
    if (ButtonNo) ButtonNo->onClick.AddListener([this] { OnNoPressed(); });
    if (ButtonYes) ButtonYes->onClick.AddListener([this] { OnYesPressed(); });
}

void MessagePopup::Init(const MessagePopupParams& p) {
    ApplyTitleRow(PopupTitleText.get(), p.title);
    if (ContentText) ContentText->SetText(p.content);
    mNoCallback = p.onNo;
    mYesCallback = p.yesNo ? p.onYes : nullptr;
    SetShown(ButtonOk.get(), !p.yesNo);
    SetShown(ButtonNo.get(), p.yesNo);
    SetShown(ButtonYes.get(), p.yesNo);
}

void MessagePopup::OnNoPressed() {
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    auto cb = mNoCallback;  // the action may push a screen that closes this one
    if (cb) cb();
    Pop();
}

void MessagePopup::OnYesPressed() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    auto cb = mYesCallback;
    if (cb) cb();
    Pop();
}

// The back key presses No whether it shows or not: in the one-button form it acts as OK.
void MessagePopup::HandleSafeChoice() { OnNoPressed(); }

}  // namespace obol
