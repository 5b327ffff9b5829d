/*
 * Turns presses on the booster rows into changes of the stock held by GameData. A press spends one
 * booster or, when none is left, goes through a rewarded video; both paths end in UpdateUI. No
 * booster state is kept here, so a change made in GameData shows only after that redraw.
 */
#include "menus/BoosterPopup.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/CanvasManager.h"
#include "game/config/ScreenIds.h"
#include "game/data/GameData.h"
#include "menus/MenuUtil.h"

namespace obol {

OBOL_REGISTER_COMPONENT(BoosterPopup)
void BoosterPopup::DescribeFields(engine::ComponentType<BoosterPopup>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.RefList("RemainText", &BoosterPopup::RemainText)
        .RefList("ButtonText", &BoosterPopup::ButtonText)
        .RefList("UseButton", &BoosterPopup::UseButton)
        .Ref("BackButton", &BoosterPopup::BackButton)
        .Ref("NextButton", &BoosterPopup::NextButton);
}

void BoosterPopup::Awake() {
    // The list index becomes the BoosterType, so the buttons must be laid out in enum order. The
    // second bound keeps the cast in range: buttons beyond kBoosterTypeCount get no listener.
    for (size_t i = 0; i < UseButton.size() && i < static_cast<size_t>(kBoosterTypeCount); ++i)
        if (UseButton[i]) {
            auto type = static_cast<BoosterType>(i);
            UseButton[i]->onClick.AddListener([this, type] { UseBooster(type); });
        }
    if (BackButton)
        BackButton->onClick.AddListener([this] {
            PlayMenuSound(MenuSoundIndex::BACK);
            Pop();
        });
    if (NextButton)
        NextButton->onClick.AddListener([this] {
            PlayMenuSound(MenuSoundIndex::CLICK);
            Pop();
            Corvid::CanvasManager::Push(ScreenIds::UIMenuPreBattle);
        });
}

void BoosterPopup::Init(const Corvid::UIParams& params) {
    BaseUIMenu::Init(params);
    UpdateUI();
}

void BoosterPopup::HandleSafeChoice() {
    // A press that is taken already plays the sound and pops through the listener, so falling
    // through would pop twice. The lines below serve a missing button or a refused press.
    if (BackButton && BackButton->Press()) return;
    PlayMenuSound(MenuSoundIndex::BACK);
    Pop();
}

void BoosterPopup::UpdateUI() {
    // "Remain: " with a space here; the selection screen's row reads "Remain:" without one.
    ShowBoosterRows("Remain: ", RemainText, UseButton, ButtonText);
}

void BoosterPopup::UseBooster(BoosterType type) {
    PlayMenuSound(MenuSoundIndex::CLICK);
    GameData& d = GameData::I();
    // A booster already on for this battle is never paid twice, even if its button is pressed.
    if (d.IsBoosterEnabled(type)) return;
    if (!d.HasBooster(type)) {
        ShowAds(type);
        return;
    }
    d.UseBooster(type);
    UpdateUI();
}

void BoosterPopup::ShowAds(BoosterType type) {
    // The video can end after this popup is gone, so the callback tests the Ref before redrawing.
    // The reward goes to GameData either way.
    engine::Ref<BoosterPopup> self(this);
    TryShowRewardVideo(ScreenIds::UIPopupBooster, ScreenIds::UIPopupBooster,
                       std::string("booster_") + ToString(type), [self, type](bool earned) {
                           if (earned) {
                               // The gain comes first because this path starts with an empty
                               // stock: 0 + 3, less the one used at once, leaves 2.
                               GameData::I().GainBooster(type, 3);
                               GameData::I().UseBooster(type);
                           }
                           if (self) self->UpdateUI();
                       });
}

}  // namespace obol
