/*
 * Settles a won battle and sends the player on. Init works out the reward and lays out one of
 * three views: nothing to claim, a fighter, or an amount. The first two are claimed at once, while
 * the last waits for ClaimNormal, Skip or ShowAds. Both claims pass a callback to ClaimReward that
 * ends in ToMainMenu, which starts the leave. The static sIsUnloadScene guards these paths, so a
 * late press or video result does nothing once a leave runs.
 */
#include "menus/WinPopup.h"

#include <cmath>

#include "battle/BattleManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fighters/BaseCharacter.h"
#include "framework/Utility.h"
#include "framework/ui/CanvasManager.h"
#include "game/GameManager.h"
#include "game/config/GlobalInfo.h"
#include "game/config/ScreenIds.h"
#include "game/config/ScreenParams.h"
#include "game/daily/DailyTaskManager.h"
#include "game/data/GameData.h"
#include "game/tournament/TournamentManager.h"
#include "menus/BattleLeave.h"
#include "menus/FighterMessagePopup.h"
#include "menus/MenuUtil.h"

namespace obol {

OBOL_REGISTER_COMPONENT(WinPopup)
void WinPopup::DescribeFields(engine::ComponentType<WinPopup>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.Ref("ButtonNormal", &WinPopup::ButtonNormal)
        .Ref("ButtonSkip", &WinPopup::ButtonSkip)
        .Ref("ButtonAds", &WinPopup::ButtonAds)
        .Ref("ButtonRequireAds", &WinPopup::ButtonRequireAds)
        .RefList("RewardIcon", &WinPopup::RewardIcon)
        .RefList("AdsRewardImage", &WinPopup::AdsRewardImage)
        .Ref("NormalRewardText", &WinPopup::NormalRewardText)
        .Ref("AdsRewardText", &WinPopup::AdsRewardText)
        .Ref("ContentText", &WinPopup::ContentText);
}

// A static outlives any one popup and Init does not touch this flag, so its reset is kept here.
CORVID_RUN_STATE("WinPopup", [] { WinPopup::sIsUnloadScene = false; });

namespace {

std::string GlobalRewardIcon(RewardType type) {
    const auto& icons = GlobalInfo::I().RewardIcon;
    const auto i = static_cast<size_t>(type);
    // A type without an entry gives an empty path. A negative value turns into a huge size_t and
    // fails the same test.
    return i < icons.size() ? icons[i] : std::string();
}

void SetIcon(const engine::Ref<engine::Image>& img, const std::string& sprite) {
    if (img) img->SetSprite(sprite);
}

bool IsCurrency(RewardType type) {
    return type == RewardType::OBOL || type == RewardType::DIAMOND;
}

// The popup may be null: claim callbacks use that when the popup is gone before the claim answers.
void StartLeave(bool videoWatched, Corvid::BaseUIMenu* popup, const char* menu = ScreenIds::UIMenuChooseFighter) {
    BattleLeave::Start(LeaveFrom::Win, menu, WinPopup::sIsUnloadScene, popup, videoWatched);
}

}  // namespace

void WinPopup::Awake() {
    if (ButtonNormal) ButtonNormal->onClick.AddListener([this] { ClaimNormal(); });
    if (ButtonSkip) ButtonSkip->onClick.AddListener([this] { Skip(); });
    if (ButtonAds) ButtonAds->onClick.AddListener([this] { ShowAds(); });
    if (ButtonRequireAds) ButtonRequireAds->onClick.AddListener([this] { ShowAds(); });
}

void WinPopup::SetShownParent(const engine::Ref<engine::Button>& b, bool shown) {
    if (b && b->transform()->parent()) SetShown(b->transform()->parent()->gameObject(), shown);
}

void WinPopup::Init(const Corvid::UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    BattleLeave::SetButtonsEnabled(this, true);
    mViewAdsReward = false;
    GameData& d = GameData::I();
    const GameMode mode = d.CurrentGameMode();
    // This branch returns before a reward is read or a follow-up is scheduled, so only the match
    // result and the leave happen.
    if (mode == GameMode::TOURNAMENT) {
        TournamentManager::I().OnMatchResult(true);
        Pop();
        StartLeave(false, this, ScreenIds::UIMenuTournament);  // a won match goes back to the ladder
        return;
    }
    SetShownParent(ButtonAds, true);
    SetShownParent(ButtonRequireAds, false);

    const ConfigGameMode* config = GlobalInfo::I().GetConfigGameMode(mode);
    const RewardData* reward = config ? config->GetReward(d.GetDifficulty(mode)) : nullptr;
    if (!reward) engine::Log::Error("[WinPopup] no reward for mode {}", ToString(mode));
    mRewardType = reward ? reward->_Type : RewardType::OBOL;
    // Survival takes the configured amount as the base of a table, the other modes take it as it
    // is. A missing reward becomes 0 OBOL, which leads to the nothing-to-claim view below.
    mRewardAmount = mode == GameMode::SURVIVAL ? GetObolReward_Survival() : reward ? reward->_Amount : 0;

    engine::GameObject* pictures =
        !AdsRewardImage.empty() && AdsRewardImage[0] && AdsRewardImage[0]->transform()->parent()
            ? AdsRewardImage[0]->transform()->parent()->gameObject()
            : nullptr;
    SetShown(pictures, true);
    // A fighter reward carries a fighter id, and fighter 0 is a fighter: only a currency can
    // be "nothing to claim".
    const bool nothing = IsCurrency(mRewardType) && mRewardAmount <= 0;
    bool claimAtOnce = true;
    if (nothing) {
        SetShown(pictures, false);
        if (ContentText) ContentText->SetText("You have already claimed this reward!");
        if (!RewardIcon.empty()) SetIcon(RewardIcon[0], GlobalRewardIcon(RewardType::OBOL));
        if (NormalRewardText) NormalRewardText->SetText("x0");
        SetShown(NormalRewardText.get(), true);
        SetShown(AdsRewardText.get(), false);
        SetShown(ButtonAds.get(), false);
    } else if (mRewardType == RewardType::CHARACTER) {
        const ConfigFighterRecord* rec = FighterRecord(mRewardAmount);
        if (!RewardIcon.empty())
            SetIcon(RewardIcon[0], rec ? rec->avatar : GlobalRewardIcon(RewardType::OBOL));
        if (AdsRewardImage.size() > 2 && rec) SetIcon(AdsRewardImage[2], rec->avatar_full);
        if (NormalRewardText) NormalRewardText->SetText("");
        SetShown(NormalRewardText.get(), false);
        SetShown(AdsRewardText.get(), false);
        SetShown(ButtonAds.get(), false);
        if (ContentText) ContentText->SetText("You unlock a character!");
    } else {
        for (auto& icon : RewardIcon) SetIcon(icon, GlobalRewardIcon(mRewardType));
        if (NormalRewardText) NormalRewardText->SetText("x" + std::to_string(mRewardAmount));
        if (AdsRewardText) AdsRewardText->SetText("x" + std::to_string(mRewardAmount * 2));
        SetShown(ButtonAds.get(), true);
        SetShown(NormalRewardText.get(), true);
        SetShown(AdsRewardText.get(), true);
        if (ContentText) ContentText->SetText("You can watch Video Ads to x2 reward!");
        claimAtOnce = false;
    }
    // The pill of the doubled amount goes with its text.
    if (AdsRewardText && RewardIcon.size() > 1 && RewardIcon[1])
        SetShown(RewardIcon[1]->transform()->parent()->gameObject(), IsShown(AdsRewardText.get()));
    if (!nothing) {
        // The index in the list is the number of the reward type, so one picture at most stays
        // visible. With nothing to claim the loop is skipped, as the whole group is hidden
        // already.
        for (size_t i = 0; i < AdsRewardImage.size(); ++i)
            SetShown(AdsRewardImage[i].get(), static_cast<int>(i) == static_cast<int>(mRewardType));
        ScheduleFollowUp();
    }
    if (claimAtOnce) {
        // The claim is started before the pop. Its callback copes with both outcomes: a living
        // popup goes through ToMainMenu, a destroyed one is replaced by a direct leave.
        ClaimNormal();
        Pop();
    }
}

void WinPopup::HandleSafeChoice() {
    if (sIsUnloadScene) return;
    if (IsShown(ButtonSkip.get()))
        ButtonSkip->Press();
    else if (IsShown(ButtonNormal.get()))
        ButtonNormal->Press();
}

void WinPopup::ClaimNormal() {
    if (sIsUnloadScene) return;
    // One claim per popup: the buttons stay off until the leave has taken the player out.
    BattleLeave::SetButtonsEnabled(this, false);
    // The callback may run after the popup is destroyed, so it holds a Ref and not a bare this.
    engine::Ref<WinPopup> self(this);
    GameData::I().ClaimReward(mRewardType, mRewardAmount, ScreenIds::UIPopupWin, true, [self] {
        if (WinPopup* p = self.get())
            p->ToMainMenu();
        else
            StartLeave(false, nullptr);
    });
}

// This path makes no call to ClaimReward: it goes straight to the leave.
void WinPopup::Skip() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    ToMainMenu();
}

void WinPopup::ToMainMenu() {
    if (sIsUnloadScene) return;
    StartLeave(mViewAdsReward, this);
}

std::string WinPopup::VideoItem(RewardType type, int amount) {
    if (IsCurrency(type)) return std::string("x2_") + ToString(type);
    if (type == RewardType::CHARACTER) return "hero_" + std::to_string(amount);
    return ToString(type);
}

void WinPopup::ShowAds() {
    if (sIsUnloadScene) return;
    engine::Ref<WinPopup> self(this);
    TryShowRewardVideo(
        ScreenIds::UIPopupWin, ScreenIds::UIPopupWin, VideoItem(mRewardType, mRewardAmount),
        [self](bool earned) {
            WinPopup* p = self.get();
            // Much can change while the video plays: the popup may be gone, a leave may have
            // begun, or a normal claim may have switched the buttons off. The interactable test
            // covers that last case and keeps the reward from being granted twice.
            if (!earned || !p || sIsUnloadScene || !p->ButtonAds || !p->ButtonAds->interactable) return;
            // Set before the claim, because the claim's callback leads to ToMainMenu, which hands
            // this flag to the leave.
            p->mViewAdsReward = true;
            BattleLeave::SetButtonsEnabled(p, false);
            // A currency of 50 becomes 100. For a fighter the amount is an id, and doubling 7
            // would grant fighter 14.
            const int amount = IsCurrency(p->mRewardType) ? p->mRewardAmount * 2 : p->mRewardAmount;
            GameData::I().ClaimReward(p->mRewardType, amount, ScreenIds::UIPopupWin, true, [self] {
                if (WinPopup* w = self.get())
                    w->ToMainMenu();
                else
                    StartLeave(true, nullptr);
            });
        });
}

int WinPopup::SurvivalReward(int amount, RewardType type, int defeated, float deadOpponents) {
    if (type != RewardType::OBOL) return 0;
    const int d = defeated;
    // With amount 100, three defeated give 400 and five give 800; the dead count no longer matters
    // here.
    if (d >= 3) return amount * (2 * d - 2);
    if (d == 2 || d == 1) {
        // With amount 100, two defeated give a base of 200 and one gives 50. Each dead opponent
        // adds the base once more, so one defeated and one dead give 100. The halving is an
        // integer division: 25 yields 12.
        const int h = d == 2 ? 2 * amount : amount / 2;
        return h + static_cast<int>(std::ceil(deadOpponents * static_cast<float>(h)));
    }
    // With none defeated there is no base, only the share for the dead: amount 100 and one dead
    // give 50.
    return static_cast<int>(std::ceil(deadOpponents * static_cast<float>(amount / 2)));
}

int WinPopup::GetObolReward_Survival() {
    const GameData& d = GameData::I();
    const ConfigGameMode* config = GlobalInfo::I().GetConfigGameMode(GameMode::SURVIVAL);
    const RewardData* reward = config ? config->GetReward(d.GetDifficulty(GameMode::SURVIVAL)) : nullptr;
    if (!reward) return 0;
    int defeated = 0;
    float dead = 0;
    // Without a battle both counts stay 0, the table yields 0 and Init shows the nothing-to-claim
    // view.
    if (BattleManager::IsInstanceValid()) {
        BattleManager& m = BattleManager::I();
        defeated = m.GetDefeatNumber();
        if (m.NPCInfo)
            for (BaseCharacter* c : m.NPCInfo->Characters()) dead += c && c->isDead() ? 1.0f : 0.0f;
    }
    return SurvivalReward(reward->_Amount, reward->_Type, defeated, dead);
}

void WinPopup::ScheduleFollowUp() {
    // The routine runs on the game manager because Init may pop this popup right after scheduling
    // it. Without a manager there is no follow-up.
    if (GameManager* gm = GameManager::instance())
        gm->StartRoutine(Corvid::Utility::CRDelayFunction(kFollowUpDelay, [] { ShowFollowUp(); }));
}

void WinPopup::ShowFollowUp() {
    const GameData& d = GameData::I();
    const int wins = d.GetWinCount();
    // The lower bound matters, since 0 % 3 is also 0 and would ask for a rating before the first
    // win.
    if (!d.RateStatus() && wins >= 1 && wins <= 9 && wins % 3 == 0)
        Corvid::CanvasManager::Push(ScreenIds::UIPopupRate);
    else
        CheckFreeTryPromo();
}

void WinPopup::CheckFreeTryPromo() {
    GameData& d = GameData::I();
    int trial = -1, offer = -1;
    for (int id : GameManager::P1FighterID) {
        // Negative ids and unlocked fighters are passed over. A locked fighter whose price type is
        // none of the three below still sets trial, but gets no offer.
        if (id < 0 || d.IsUnlockedFighter(id)) continue;
        trial = id;
        const ConfigFighterRecord* rec = FighterRecord(id);
        if (offer < 0 && rec &&
            (rec->price_type == CurrencyType::OBOL || rec->price_type == CurrencyType::DIAMOND ||
             rec->price_type == CurrencyType::ADS))
            offer = id;
    }
    if (trial < 0) return;
    std::function<void()> comeBack;
    DailyTaskManager* daily = DailyTaskManager::instance();
    if (daily && !daily->CanFreeTry()) {
        // This may run much later, after the purchase popup, so the manager is looked up again and
        // the remaining time is read at that moment.
        comeBack = [trial] {
            DailyTaskManager* tasks = DailyTaskManager::instance();
            const double left = tasks ? tasks->NextResetRemainSeconds() : 0;
            auto* popup = dynamic_cast<FighterMessagePopup*>(Corvid::CanvasManager::Push(
                ScreenIds::UIPopupFighterMessage,
                MessagePopupParams::Ok("", "Come back tomorrow for more trial fighters!\nCooldown time " +
                                               Corvid::Utility::TimeFormat(static_cast<float>(left)) + "s")));
            if (popup) popup->SetCharacter(trial);
        };
    }
    // With an offer, the message travels along as the popup's callback; without one it is shown at
    // once. If free trials remain and there is no offer, nothing appears.
    if (offer >= 0)
        Corvid::CanvasManager::Push(ScreenIds::UIPopupBuyFighter, BuyFighterPopupParams{offer, comeBack});
    else if (comeBack)
        comeBack();
}

}  // namespace obol
