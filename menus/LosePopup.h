#pragma once
// LosePopup ("Popup/LosePopup"): follows a lost battle. Once per battle it offers a revive for a
// rewarded video, with a 5 s countdown (the menu button shows in its last 2 s) after which the
// popup leaves by itself; the leave plays the HUD's lose banner first and ends with a suggestion
// of fighters the player could unlock now. In survival a loss after at least one defeated
// opponent hands over to the win popup instead.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/config/ConfigFighter.h"
#include "menus/BattleLeave.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace obol {

class LosePopup : public BattlePopup {
    OBOL_COMPONENT(LosePopup)
  public:
    static constexpr float MaxAdsWaitTime = 5.0f;
    static constexpr float MaxExitWaitTime = 2.0f;
    /// Seconds (real time) a revive video may take to open before the countdown comes back.
    static constexpr float kVideoStartTimeout = 3.0f;

    engine::Ref<engine::Text> ContentText;
    engine::Ref<engine::Image> AdsWaitTimeImage;
    engine::Ref<engine::Button> ButtonMenu, ButtonReborn, ButtonButtonFastForward;

    /// Set while this popup's leave runs: the menu button and the back key do nothing then.
    static inline bool sIsUnloadScene = false;

    void Init(const Corvid::UIParams& initParams) override;
    /// The back key: the menu button's action whenever that button is at full size (shown or
    /// not), unless a leave runs.
    void HandleSafeChoice() override;
    /// The revive button shows exactly when canReborn, with the text that goes with it.
    void RefreshUI(bool canReborn);
    /// The revive: a rewarded video, then the battle goes on with the player's fighter revived.
    void ShowAds();
    /// The menu button: leaves to the mode's menu (or, in survival with a defeated opponent,
    /// opens the win popup).
    void OnMenuClicked();

    /// The locked fighters the player can pay for now (soft-currency, diamond, wheel fighter,
    /// first of each price list only), then video-priced ones up to three in all.
    static std::vector<ConfigFighterRecord> SuggestedFighters();
    /// Opens "Popup/SuggestCharacterPopup" with SuggestedFighters() when there are any.
    static void ShowSuggestCharacter();

    float remainTime() const { return mRemainTime; }
    bool countdownRunning() const { return mRebornCheckThread != 0; }

    void Awake() override;

  private:
    void StartCountdown(bool menuShown);
    void StopCountdown();
    void OnVideoResult(bool earned);
    engine::Routine CRRebornCheckThread(bool menuShown);
    engine::Routine CRVideoStartWatch();

    engine::RoutineId mRebornCheckThread = 0;
    engine::RoutineId mVideoWatch = 0;
    float mRemainTime = -1;
    bool mShaken = false;
    bool mVideoPending = false;
};

}  // namespace obol
