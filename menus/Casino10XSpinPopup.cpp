/*
 * Shows the prizes of a multiple spin popping in one after another, then offers another round.
 * Init keeps the caller's parameters, since their hooks run only later: both answers refresh the
 * wheel, and Yes also spins again.
 */
#include "menus/Casino10XSpinPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "menus/CasinoMenu.h"
#include "menus/MenuUtil.h"

namespace obol {

OBOL_REGISTER_COMPONENT(Casino10XSpinPopup)
void Casino10XSpinPopup::DescribeFields(engine::ComponentType<Casino10XSpinPopup>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.Ref("ButtonNo", &Casino10XSpinPopup::ButtonNo)
        .Ref("ButtonYes", &Casino10XSpinPopup::ButtonYes)
        .RefList("RewardObject", &Casino10XSpinPopup::RewardObject);
}

void Casino10XSpinPopup::Awake() {
    if (ButtonNo) ButtonNo->onClick.AddListener([this] { OnNo(); });
    if (ButtonYes) ButtonYes->onClick.AddListener([this] { OnYes(); });
}

void Casino10XSpinPopup::Init(const Casino10XSpinPopupParams& params) {
    mParams = params;
    ShowReward(mParams.prizes);
}

void Casino10XSpinPopup::HandleSafeChoice() {
    // Goes through the button so that its listener does the closing; with no button, the back key
    // does nothing.
    if (ButtonNo) ButtonNo->Press();
}

void Casino10XSpinPopup::ShowReward(const std::vector<Casino10XSpinPopupParams::Prize>& rewardConfig) {
    // Surplus prizes are logged and not drawn, as the loop runs over the places: 12 prizes in 10
    // places show the first 10.
    if (rewardConfig.size() > RewardObject.size())
        engine::Log::Error("[Casino10XSpinPopup] {} prizes but {} places", rewardConfig.size(),
                           RewardObject.size());
    for (size_t i = 0; i < RewardObject.size(); ++i) {
        CasinoRewardItem* item = RewardObject[i].get();
        if (!item) continue;
        // Places beyond the prize count are hidden, which also clears those left from a longer
        // list.
        SetShown(item, i < rewardConfig.size());
        if (i >= rewardConfig.size()) continue;
        engine::Transform* t = item->transform();
        // A tween still running from an earlier showing would compete with the new one for the
        // scale.
        engine::Tweens::Kill(t);
        t->SetLocalScale({0, 0, 0});
        // Each start is delayed by the index, so if kPopSeconds were 0.2, item 3 would grow from
        // 0.6 to 0.8 seconds.
        engine::Tweens::Scale(t, 1.0f, kPopSeconds)
            ->SetDelay(kPopSeconds * static_cast<float>(i))
            ->SetEase(engine::Ease::OutBack);
        item->SetReward(rewardConfig[i].type, rewardConfig[i].amount);
    }
}

void Casino10XSpinPopup::OnNo() {
    PlayMenuSound(MenuSoundIndex::BACK);
    if (mParams.refreshWheel) mParams.refreshWheel();
    Pop();
}

void Casino10XSpinPopup::OnYes() {
    // The hooks are taken before closing: the popup may be reused by the spin it starts.
    auto refresh = mParams.refreshWheel;
    auto again = mParams.spinAgain;
    Pop();
    // The wheel is refreshed before the new spin starts, so the refresh cannot disturb a spin
    // under way.
    if (refresh) refresh();
    if (again) again();
}

}  // namespace obol
