/*
 * Offers a revive for a rewarded video after a lost fight and otherwise leads out of the battle.
 * Init starts a countdown when a revive is possible; the countdown, the menu button and the safe
 * choice all end in OnMenuClicked, which picks the next screen. ShowAds swaps the countdown for a
 * wait on the video, and OnVideoResult or the start watch ends that wait with a revive or a new
 * countdown. Once sIsUnloadScene is set, menu presses, video requests and video results have no
 * effect.
 */
#include "menus/LosePopup.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/CanvasManager.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/ScreenIds.h"
#include "game/config/ScreenParams.h"
#include "game/data/GameData.h"
#include "game/tournament/TournamentManager.h"
#include "menus/BattleLeave.h"
#include "menus/MenuUtil.h"
#include "services/AdsManager.h"
#include "services/MediationAdapter.h"

namespace obol {

OBOL_REGISTER_COMPONENT(LosePopup)
void LosePopup::DescribeFields(engine::ComponentType<LosePopup>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.Ref("ContentText", &LosePopup::ContentText)
        .Ref("AdsWaitTimeImage", &LosePopup::AdsWaitTimeImage)
        .Ref("ButtonMenu", &LosePopup::ButtonMenu)
        .Ref("ButtonReborn", &LosePopup::ButtonReborn)
        .Ref("ButtonButtonFastForward", &LosePopup::ButtonButtonFastForward);
}

CORVID_RUN_STATE("LosePopup", [] { LosePopup::sIsUnloadScene = false; });

namespace {

constexpr const char* kRebornText = "You can watch video to reborn\nwith 50% HP!";
constexpr const char* kLoseText = "Don't be afraid of losing.\nTry again next time.";

// False without an ads manager or adapter too, so CRVideoStartWatch then runs into its time limit.
bool VideoOpened() {
    AdsManager* ads = AdsManager::instance();
    MediationAdapter* a = ads ? ads->Adapter() : nullptr;
    return a && a->RewardedVideoShowing();
}

}  // namespace

void LosePopup::Awake() {
    if (ButtonMenu) ButtonMenu->onClick.AddListener([this] { OnMenuClicked(); });
    if (ButtonReborn) ButtonReborn->onClick.AddListener([this] { ShowAds(); });
    // A press takes one second off; the routine sees the new value on its next pass and ends there
    // if it is 0 or less.
    if (ButtonButtonFastForward)
        ButtonButtonFastForward->onClick.AddListener([this] { mRemainTime -= 1.0f; });
}

void LosePopup::Init(const Corvid::UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    // OnMenuClicked hides buttons and a countdown leaves its flags behind, so an opening first
    // puts these back.
    BattleLeave::SetButtonsEnabled(this, true);
    SetShown(ButtonButtonFastForward.get(), true);
    SetShown(ButtonMenu.get(), false);
    StopCountdown();
    mShaken = false;
    mVideoPending = false;
    SetButtonEnabled(ButtonReborn.get(), true);
    const bool canReborn = BattleManager::IsInstanceValid() && BattleManager::I().CanReborn() &&
                           ButtonReborn && ButtonReborn->interactable;
    RefreshUI(canReborn);
    if (IsShown(ButtonReborn.get())) {
        StartCountdown(false);
    } else {
        SetShown(ButtonMenu.get(), true);
        // No revive means nothing to wait for: the popup leaves at once, as if the menu button had
        // been pressed.
        OnMenuClicked();
    }
}

void LosePopup::RefreshUI(bool canReborn) {
    SetShown(ButtonReborn.get(), canReborn);
    if (ContentText) ContentText->SetText(IsShown(ButtonReborn.get()) ? kRebornText : kLoseText);
}

void LosePopup::HandleSafeChoice() {
    if (sIsUnloadScene) return;
    if (ButtonMenu && ButtonMenu->transform()->localScale().x > 0.9f) OnMenuClicked();
}

// ---- the countdown ----

void LosePopup::StartCountdown(bool menuShown) {
    StopCountdown();
    mRebornCheckThread = StartRoutine(CRRebornCheckThread(menuShown));
}

void LosePopup::StopCountdown() {
    if (mRebornCheckThread) StopRoutine(mRebornCheckThread);
    mRebornCheckThread = 0;
}

engine::Routine LosePopup::CRRebornCheckThread(bool menuShown) {
    SetShown(ButtonMenu.get(), menuShown);
    // A shake left from an earlier countdown would go on moving the button.
    if (ButtonReborn) engine::Tweens::Kill(ButtonReborn->transform());
    mRemainTime = MaxAdsWaitTime;
    while (true) {
        if (mRemainTime <= 0) {
            RefreshUI(false);
            // Cleared first, because OnMenuClicked calls StopCountdown, which would otherwise stop
            // the routine it is being called from.
            mRebornCheckThread = 0;
            // Fast-forward presses can end the countdown before the menu button showed.
            SetShown(ButtonMenu.get(), true);
            OnMenuClicked();
            co_return;
        }
        mRemainTime -= engine::Time::deltaTime;
        if (mRemainTime < MaxExitWaitTime) {
            SetShown(ButtonMenu.get(), true);
            if (!mShaken && ButtonReborn) {
                // One shake per opening: a countdown restarted after a video does not repeat it.
                mShaken = true;
                engine::Tweens::ShakePosition(ButtonReborn->transform(), 5.0f, engine::Vec3(8, 8, 0), 80, 90,
                                              true)
                    ->SetEase(engine::Ease::Linear);
            }
        }
        if (AdsWaitTimeImage)
            AdsWaitTimeImage->SetFillAmount(std::clamp(mRemainTime / MaxAdsWaitTime, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
}

// ---- the revive ----

void LosePopup::ShowAds() {
    if (sIsUnloadScene || mVideoPending) return;
    engine::Ref<LosePopup> self(this);
    const bool shown =
        TryShowRewardVideo(ScreenIds::UIPopupLose, ScreenIds::UIPopupLose, "reborn", [self](bool earned) {
            if (LosePopup* p = self.get()) p->OnVideoResult(earned);
        });
    if (!shown) return;  // "No Reward Ads": the countdown goes on
    // The countdown must not run out behind the video, as it would leave the battle before the
    // result is in.
    StopCountdown();
    mVideoPending = true;
    if (mVideoWatch) StopRoutine(mVideoWatch);
    mVideoWatch = StartRoutine(CRVideoStartWatch());
}

void LosePopup::OnVideoResult(bool earned) {
    mVideoPending = false;
    if (mVideoWatch) StopRoutine(mVideoWatch);
    mVideoWatch = 0;
    // A result that comes after the popup was hidden or the leave began is dropped; the pending
    // state is cleared above in that case too.
    if (sIsUnloadScene || !gameObject()->activeInHierarchy()) return;
    if (earned && BattleManager::IsInstanceValid()) {
        StopCountdown();
        BattleManager::I().Reborn();
        Pop();
        return;
    }
    // Closed early: the countdown comes back with the way out shown, so the popup never waits
    // for nothing.
    StartCountdown(true);
}

engine::Routine LosePopup::CRVideoStartWatch() {
    // The network never calls back for a video that failed to start.
    float waited = 0;
    // Ends when a result arrives or the video is showing, so the limit covers only the start and
    // not the playing time. It counts unscaled time, while the countdown counts game time.
    while (mVideoPending && !VideoOpened()) {
        if (waited >= kVideoStartTimeout) {
            // From here the player can press again; OnVideoResult still takes a late callback.
            mVideoPending = false;
            mVideoWatch = 0;
            StartCountdown(true);
            co_return;
        }
        co_await engine::NextFrame();
        waited += engine::Time::unscaledDeltaTime;
    }
    mVideoWatch = 0;
}

// ---- leaving ----

void LosePopup::OnMenuClicked() {
    if (sIsUnloadScene) return;
    PlayMenuSound(MenuSoundIndex::CLICK);
    StopCountdown();
    SetShown(ButtonButtonFastForward.get(), false);
    SetShown(ButtonReborn.get(), false);
    GameData& d = GameData::I();
    const GameMode mode = d.CurrentGameMode();
    const char* menu = ScreenIds::UIMenuChooseFighter;
    // Tested before the mode, so at a match count of 1 the player goes to the main menu whatever
    // was played, and the mode is set back to STORY.
    if (d.GetMatchCount() == 1) {
        d.SetCurrentGameMode(GameMode::STORY);
        menu = ScreenIds::UIMenuMain;
    } else if (mode == GameMode::SURVIVAL && BattleManager::IsInstanceValid() &&
               BattleManager::I().GetDefeatNumber() >= 1) {
        // A survival run with a defeat number of at least 1 goes on to the win popup, and
        // BattleLeave is not started here. At 0 the fighter choice stays the next screen.
        Pop();
        Corvid::CanvasManager::Push(ScreenIds::UIPopupWin);
        SetShown(ButtonMenu.get(), false);
        return;
    } else if (mode == GameMode::TOURNAMENT) {
        TournamentManager::I().OnMatchResult(false);
        menu = ScreenIds::UIMenuTournament;
    } else if (mode == GameMode::STORY) {
        menu = ScreenIds::UIMenuStoryMode;
    }
    // The lambda captures nothing and calls a static method, so it does not depend on this popup
    // still being there.
    BattleLeave::Start(LeaveFrom::Lose, menu, sIsUnloadScene, this, false, [] { ShowSuggestCharacter(); });
    SetShown(ButtonMenu.get(), false);
}

std::vector<ConfigFighterRecord> LosePopup::SuggestedFighters() {
    std::vector<ConfigFighterRecord> list;
    GameData& d = GameData::I();
    const auto& lists = ConfigDataManager::fightertypeList;
    // Each find goes to the front, so the list comes out in reverse: OBOL, DIAMOND, CASINO.
    for (CurrencyType type : {CurrencyType::CASINO, CurrencyType::DIAMOND, CurrencyType::OBOL}) {
        for (const ConfigFighterRecord* r : lists[static_cast<size_t>(type)]) {
            if (!r || d.IsUnlockedFighter(r->id)) continue;
            const int have = type == CurrencyType::CASINO    ? d.CasinoSpinTime()
                             : type == CurrencyType::DIAMOND ? d.GetHardCurrency()
                                                             : d.GetSoftCurrency();
            // With 500 in hand and a first locked fighter at 600 nothing is added, even if a later
            // one in that list costs 300.
            if (have >= r->unlock_price) list.insert(list.begin(), *r);
            break;  // only the first locked fighter of each list is looked at
        }
    }
    // Locked fighters of the ADS list fill up to three entries without a price check: one find
    // above leaves room for two.
    if (list.size() <= 2)
        for (const ConfigFighterRecord* r : lists[static_cast<size_t>(CurrencyType::ADS)]) {
            if (list.size() >= 3) break;
            if (r && !d.IsUnlockedFighter(r->id)) list.push_back(*r);
        }
    return list;
}

void LosePopup::ShowSuggestCharacter() {
    std::vector<ConfigFighterRecord> list = SuggestedFighters();
    if (list.empty()) return;
    Corvid::CanvasManager::Push(ScreenIds::UIPopupSuggestCharacter,
                                SuggestCharacterPopupParams{std::move(list)});
}

}  // namespace obol
