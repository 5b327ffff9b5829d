#pragma once
// MessagePopup ("Popup/MessagePopup"): a title, a text and either one OK button or No and Yes,
// as its MessagePopupParams say. Buttons run their action, then close. The back key presses No
// (OK in the one-button form).
#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIMenu.h"
#include "game/config/ScreenParams.h"

namespace obol {

class MessagePopup : public Corvid::BaseUIMenuWith<MessagePopupParams> {
    OBOL_COMPONENT(MessagePopup)
public:
    engine::Ref<engine::Text> PopupTitleText;
    engine::Ref<engine::Text> ContentText;
    engine::Ref<engine::Button> ButtonOk;
    engine::Ref<engine::Button> ButtonNo;
    engine::Ref<engine::Button> ButtonYes;

    void Awake() override;
    using BaseUIMenuWith::Init;
    void Init(const MessagePopupParams& params) override;
    void HandleSafeChoice() override;

    void OnNoPressed();
    void OnYesPressed();

protected:
    template <typename T>
    static void DescribeMessageFields(engine::ComponentType<T>& t) {
        BaseUIMenu::DescribeMenuFields(t);
        t.Ref("PopupTitleText", &T::PopupTitleText)
            .Ref("ContentText", &T::ContentText)
            .Ref("ButtonOk", &T::ButtonOk)
            .Ref("ButtonNo", &T::ButtonNo)
            .Ref("ButtonYes", &T::ButtonYes);
    }
    std::function<void()> mNoCallback;
    std::function<void()> mYesCallback;
};

/// Shows the title row (the title label's parent) only for a title longer than one character.
void ApplyTitleRow(engine::Text* title, const std::string& text);

}  // namespace obol
