/*
 * Ends a won story battle: it rates the win, shows the fighters, offers the mission's reward and
 * leads to the map, the next mission or a replay. A button first stores its destination in
 * mNextAction; the reward choice then runs, and RunNext follows the stored destination. ClaimOnce
 * keeps the grant to one per popup, whichever route reaches it. The destinations call
 * SaveStoryMode before they leave, so until then the saved rank is still the one from before this
 * win.
 */
#include "menus/WinStoryPopup.h"

#include "battle/BattleManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/BaseCharacter.h"
#include "framework/ui/CanvasManager.h"
#include "game/GameManager.h"
#include "game/config/GlobalInfo.h"
#include "game/config/ScreenIds.h"
#include "game/config/ScreenParams.h"
#include "game/daily/DailyTaskManager.h"
#include "game/data/GameData.h"
#include "menus/AdsMessagePopup.h"
#include "menus/BattleLeave.h"
#include "menus/MenuUtil.h"
#include "menus/StoryModeMenu.h"
#include "menus/WinPopup.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

namespace obol {

OBOL_REGISTER_COMPONENT(WinStoryPopup)
void WinStoryPopup::DescribeFields(engine::ComponentType<WinStoryPopup>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.Ref("StoryRankImage", &WinStoryPopup::StoryRankImage)
        .Field("LevelCompleteRankSprites", &WinStoryPopup::LevelCompleteRankSprites)
        .Ref("ExitButton", &WinStoryPopup::ExitButton)
        .Ref("AdsButton", &WinStoryPopup::AdsButton)
        .Ref("TextExitButton", &WinStoryPopup::TextExitButton)
        .Ref("TextAdsButton", &WinStoryPopup::TextAdsButton)
        .Ref("NextButton", &WinStoryPopup::NextButton)
        .Ref("ReplayButton", &WinStoryPopup::ReplayButton)
        .RefList("CharacterAvatarObj", &WinStoryPopup::CharacterAvatarObj)
        .RefList("HeroBackground", &WinStoryPopup::HeroBackground)
        .RefList("HeroImage", &WinStoryPopup::HeroImage)
        .RefList("DeadIcon", &WinStoryPopup::DeadIcon)
        .RefList("HeroName", &WinStoryPopup::HeroName)
        .RefList("RewardArea", &WinStoryPopup::RewardArea)
        .RefList("RewardTypeObject", &WinStoryPopup::RewardTypeObject)
        .RefList("RewardImage", &WinStoryPopup::RewardImage)
        .RefList("RewardAmount", &WinStoryPopup::RewardAmount)
        .Field("GoldSprites", &WinStoryPopup::GoldSprites)
        .Field("DiamondSprites", &WinStoryPopup::DiamondSprites);
}

CORVID_RUN_STATE("WinStoryPopup", [] {
    WinStoryPopup::sIsUnloadScene = false;
    WinStoryPopup::sMissionStar = 0;
});

namespace {

constexpr const char* kLocation = ScreenIds::UIPopupWinStory;
const engine::Color kDeadName{121 / 255.0f, 125 / 255.0f, 131 / 255.0f, 1};

template <typename T>
T* At(const std::vector<engine::Ref<T>>& v, size_t i) {
    // An index past the end and an unset reference both give null, so callers need a single test
    // and a layout may have fewer elements.
    return i < v.size() ? v[i].get() : nullptr;
}

bool IsCurrency(RewardType type) {
    return type == RewardType::OBOL || type == RewardType::DIAMOND;
}

// The pointer leads into StoryModeMenu's optional, so it must not be kept across a change of
// CurrentMission.
const StoryModeMission* Mission() {
    return StoryModeMenu::CurrentMission ? &*StoryModeMenu::CurrentMission : nullptr;
}

int MissionId() {
    const StoryModeMission* m = Mission();
    return m ? m->MissionID : -1;
}

}  // namespace

// Exit and Ads settle the reward directly, while Next and Replay go through TryClaimReward, which
// may ask about a video first.
void WinStoryPopup::Awake() {
    if (ExitButton)
        ExitButton->onClick.AddListener([this] {
            mNextAction = Bind(&WinStoryPopup::ToStoryMenu);
            ChooseNormalReward();
        });
    if (AdsButton)
        AdsButton->onClick.AddListener([this] {
            mNextAction = Bind(&WinStoryPopup::ToStoryMenu);
            ChooseDoubleReward();
        });
    if (NextButton) NextButton->onClick.AddListener([this] { OnNextClicked(); });
    if (ReplayButton) ReplayButton->onClick.AddListener([this] { OnRebornClicked(); });
}

int WinStoryPopup::StarsFor(int alive, int total) {
    // Of 100 total, 2 * 100 / 3 is 66, so 67 earns three stars. The second limit is 33.3: 34 earns
    // two and 33 earns one. A total of 0 gives no stars.
    if (alive > (2 * total) / 3) return 3;
    if (static_cast<double>(alive) > static_cast<double>(total) / 3.0) return 2;
    return alive > 0 ? 1 : 0;
}

void WinStoryPopup::CalculateMissionStar() {
    int alive = 0, total = 0;
    if (BattleManager::IsInstanceValid() && BattleManager::I().PlayerInfo)
        for (BaseCharacter* c : BattleManager::I().PlayerInfo->Characters()) {
            if (!c) continue;
            // A dead fighter adds nothing to alive but still counts in total. With two fighters of
            // 100, one dead and one at 80, the ratio is 80 of 200, which is two stars.
            if (!c->isDead()) alive += c->HP();
            total += c->maxHP;
        }
    sMissionStar = StarsFor(alive, total);
}

void WinStoryPopup::ShowFighters() {
    // The lists hold the player's slots in the first half and the opponent's in the second. With
    // six slots, 0 and 3 are shown.
    const size_t half = CharacterAvatarObj.size() / 2;
    BattleManager* battle = BattleManager::IsInstanceValid() ? &BattleManager::I() : nullptr;
    for (size_t i = 0; i < CharacterAvatarObj.size(); ++i)
        SetShown(At(CharacterAvatarObj, i), i == 0 || i == half);
    for (size_t side = 0; side < 2 && half > 0; ++side) {
        const size_t i = side * half;
        const BattleInformation* info =
            battle ? (side == 0 ? battle->PlayerInfo : battle->NPCInfo).get() : nullptr;
        const auto fighters = info ? info->Characters() : std::vector<BaseCharacter*>{};
        BaseCharacter* c = fighters.empty() ? nullptr : fighters.front();
        // Without a fighter from the battle, the selected id of that side is used, so the portrait
        // still appears, drawn as alive.
        const int id =
            c ? c->CharacterId : (side == 0 ? GameManager::P1FighterID : GameManager::P2FighterID).front();
        const ConfigFighterRecord* rec = FighterRecord(id);
        const bool dead = c && c->isDead();
        if (engine::Image* bg = At(HeroBackground, i)) {
            if (rec) bg->color = rec->BackgroundColor();
            bg->SetMaterial(dead ? engine::UIMaterial::Grey : engine::UIMaterial::Default);
        }
        if (engine::Image* hero = At(HeroImage, i)) {
            if (rec) {
                hero->SetSprite(rec->avatar_full);
                // The sprite is loaded here as well because its pivot and size drive the layout.
                // If the load fails, the rectangle keeps its current shape.
                if (auto sprite = engine::Resources::Load<engine::Sprite>(rec->avatar_full)) {
                    if (auto* rt = dynamic_cast<engine::RectTransform*>(hero->transform())) {
                        const engine::Vec2 p = sprite->pivot();
                        rt->SetPivot(engine::Vec2(p.x + 0.05f, p.y + 0.33f));
                        rt->SetAnchoredPosition(engine::Vec2(0, 0));
                        rt->SetSizeDelta(engine::Vec2(sprite->region().width, sprite->region().height) *
                                         0.8f);
                    }
                }
            }
            hero->SetMaterial(dead ? engine::UIMaterial::Grey : engine::UIMaterial::Default);
        }
        SetShown(At(DeadIcon, i), dead);
        if (engine::Text* name = At(HeroName, i)) {
            if (rec) name->SetText(rec->name);
            name->color = dead ? kDeadName : engine::Color::White();
        }
    }
}

void WinStoryPopup::Init(const Corvid::UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    BattleLeave::SetButtonsEnabled(this, true);
    mViewAdsReward = false;
    mClaimed = false;
    mNextAction = nullptr;
    // The stars come first: the rank picture, the reward test below and the later save read
    // sMissionStar.
    CalculateMissionStar();
    ShowFighters();
    if (StoryRankImage) {
        const auto stars = static_cast<size_t>(sMissionStar);
        if (stars < LevelCompleteRankSprites.size())
            StoryRankImage->SetSprite(LevelCompleteRankSprites[stars]);
        // The stars pop in.
        engine::Transform* t = StoryRankImage->transform();
        // A pop-in left from an earlier opening would pull against the new one, which starts at
        // 0.2 and overshoots 1 before it settles.
        engine::Tweens::Kill(t);
        t->SetLocalScale(engine::Vec3(0.2f, 0.2f, 1));
        engine::Tweens::Scale(t, 1.0f, 0.45f)->SetDelay(0.15f)->SetEase(engine::Ease::OutBack);
    }

    mReward.reset();
    const StoryModeMission* mission = Mission();
    // A saved rank of 0 marks a mission without a rated win, the one case that pays a reward. No
    // mission counts as rank 1 and so pays nothing.
    const int rank = mission ? GameData::I().GetStoryMissionRank(mission->MissionID) : 1;
    for (auto& o : RewardTypeObject) SetShown(o.get(), false);
    if (!mission) engine::Log::Error("[WinStoryPopup] no story mission for this win");
    // mReward stays empty on this path, so TryClaimReward returns false and the buttons go
    // straight to their destination.
    if (rank != 0 || sMissionStar < 1 || !mission) {
        for (auto& a : RewardArea) SetShown(a.get(), false);
        SetShown(ExitButton.get(), true);
        if (TextExitButton) TextExitButton->SetText("EXIT");
        SetShown(AdsButton.get(), false);
    } else {
        ShowReward(mission->Reward, mission->MissionID);
    }
    WinPopup::ScheduleFollowUp();
}

void WinStoryPopup::ShowReward(const RewardData& reward, int missionId) {
    const RewardType type = reward.Type();
    // Each area has three slots, for types 0 to 2; a type outside that range would index into
    // another area or past the list.
    if (type == RewardType::CUSTOM || static_cast<int>(type) < 0 || static_cast<int>(type) > 2) {
        // Nothing can be drawn or granted for it: the player goes back to the map.
        engine::Log::Error("Not support reward");
        Pop();
        ToStoryMenu();
        return;
    }
    if (IsCurrency(type)) {
        SetShown(At(RewardArea, 0), true);
        SetShown(At(RewardArea, 1), true);
        if (TextExitButton) TextExitButton->SetText("CLAIM");
        SetShown(AdsButton.get(), true);
        if (TextAdsButton) TextAdsButton->SetText("DOUBLE");
    } else if (missionId < kVideoFighterMission) {
        if (TextExitButton) TextExitButton->SetText("CLAIM");
        SetShown(AdsButton.get(), false);
    } else {
        // From kVideoFighterMission on, the fighter is earned by a video: the exit button leaves
        // without it and the ads button claims it. ChooseNormalReward makes the same distinction.
        SetShown(At(RewardArea, 0), false);
        SetShown(At(RewardArea, 1), true);
        if (TextExitButton) TextExitButton->SetText("EXIT");
        SetShown(AdsButton.get(), true);
        if (TextAdsButton) TextAdsButton->SetText("CLAIM");
    }
    SetShown(ExitButton.get(), true);
    // Stored only after unsupported types have been turned away, so a filled mReward can be
    // claimed.
    mReward = reward;
    for (size_t k = 0; k < 2; ++k) {
        engine::GameObject* area = At(RewardArea, k);
        // The areas were switched above, and this test relies on it: a hidden area is not filled.
        if (!area || !area->activeInHierarchy()) continue;
        // Area 0 uses slots 0 to 2 and area 1 uses 3 to 5, so type 1 in area 1 is slot 4.
        const size_t slot = static_cast<size_t>(type) + 3 * k;
        // Area 1 shows what the video pays: 50 in area 0 appears as 100 there. A fighter's amount
        // is an id and stays as it is.
        const int amount = IsCurrency(type) && k == 1 ? reward.CurrentAmount() * 2 : reward.CurrentAmount();
        engine::Image* image = At(RewardImage, slot);
        const std::vector<std::string>& sprites = type == RewardType::OBOL ? GoldSprites : DiamondSprites;
        if (IsCurrency(type)) {
            if (image && k < sprites.size()) image->SetSprite(sprites[k]);
            if (engine::Text* label = At(RewardAmount, slot)) label->SetText(std::to_string(amount));
        } else if (const ConfigFighterRecord* rec = FighterRecord(reward.CurrentAmount())) {
            if (image) image->SetSprite(rec->avatar_full);
        }
        SetShown(At(RewardTypeObject, slot), true);
    }
}

// ---- the reward choice ----

void WinStoryPopup::RunNext() {
    // The local copy keeps the function alive while it runs, even if it replaces mNextAction or
    // destroys the popup.
    if (auto next = mNextAction) next();
}

void WinStoryPopup::ClaimOnce(int amount) {
    // One claim per popup, whatever is pressed after it.
    if (mClaimed || !mReward) return;
    // Marked before the grant, so a nested call finds the reward taken. ClaimReward gets no
    // callback here, as the callers run the next step themselves.
    mClaimed = true;
    BattleLeave::SetButtonsEnabled(this, false);
    GameData::I().ClaimReward(mReward->Type(), amount, kLocation, false, nullptr);
}

void WinStoryPopup::ChooseNormalReward() {
    if (sIsUnloadScene) return;
    // A fighter that needs a video is not granted on this path; the player just moves on.
    if (mReward && !(mReward->Type() == RewardType::CHARACTER && MissionId() >= kVideoFighterMission))
        ClaimOnce(mReward->CurrentAmount());
    RunNext();
}

void WinStoryPopup::ChooseDoubleReward() {
    if (sIsUnloadScene) return;
    // Without a video the choice ends here with nothing claimed, so another button can still be
    // used.
    if (!AdsManager::I().IsRewardAvailable(std::string(kLocation))) {
        ShowNoRewardAds();
        return;
    }
    if (!mReward) {
        RunNext();
        return;
    }
    const RewardType type = mReward->Type();
    const int amount = mReward->CurrentAmount();
    // A currency of 50 is labelled "x2_50" and fighter 7 "hero_7".
    const std::string item = IsCurrency(type)                ? "x2_" + std::to_string(amount)
                             : type == RewardType::CHARACTER ? "hero_" + std::to_string(amount)
                                                             : std::string(ToString(type));
    engine::Ref<WinStoryPopup> self(this);
    AdsManager::I().ShowRewardVideo(
        [self, type, amount](bool earned) {
            WinStoryPopup* p = self.get();
            if (!earned || !p || sIsUnloadScene || p->mClaimed) return;
            // Set before RunNext, since ToStoryMenu passes it to the leave.
            p->mViewAdsReward = true;
            p->ClaimOnce(IsCurrency(type) ? amount * 2 : amount);
            p->RunNext();
        },
        kLocation, item);
}

// True means the reward choice has taken over and will call RunNext itself; the caller must then
// not do so, or the destination would run twice. False means nothing is left to claim.
bool WinStoryPopup::TryClaimReward() {
    if (!mReward || mClaimed) return false;
    const RewardType type = mReward->Type();
    if (type == RewardType::CHARACTER) {
        if (GameData::I().CurrentGameMode() != GameMode::STORY || MissionId() < kVideoFighterMission) {
            ChooseNormalReward();
            return true;
        }
        // Here the first callback moves on without the fighter, whereas the currency popup below
        // still grants the plain amount.
        Corvid::CanvasManager::Push(
            ScreenIds::UIPopupAdsMessage,
            AdsMessagePopupParams{"ADS", "You have to watch an Ads to unlock this character!",
                                  Bind(&WinStoryPopup::RunNext), Bind(&WinStoryPopup::ChooseDoubleReward)});
    } else {
        Corvid::CanvasManager::Push(ScreenIds::UIPopupAdsMessage,
                                    AdsMessagePopupParams{"ADS", "Watch Ads Video to x2 reward!",
                                                          Bind(&WinStoryPopup::ChooseNormalReward),
                                                          Bind(&WinStoryPopup::ChooseDoubleReward)});
    }
    if (auto* popup = dynamic_cast<AdsMessagePopup*>(
            Corvid::CanvasManager::IsSpecificUIShown(ScreenIds::UIPopupAdsMessage)))
        popup->SetReward(type, mReward->CurrentAmount());
    return true;
}

// Wraps a method for popups and buttons that may outlive this one; once this popup is gone, the
// call does nothing.
std::function<void()> WinStoryPopup::Bind(void (WinStoryPopup::*fn)()) {
    engine::Ref<WinStoryPopup> self(this);
    return [self, fn] {
        if (WinStoryPopup* p = self.get()) (p->*fn)();
    };
}

void WinStoryPopup::OnExitClicked() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    mNextAction = Bind(&WinStoryPopup::ToStoryMenu);
    if (!TryClaimReward()) RunNext();
}

void WinStoryPopup::OnNextClicked() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    mNextAction = Bind(&WinStoryPopup::NextMission);
    if (!TryClaimReward()) RunNext();
}

void WinStoryPopup::OnRebornClicked() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    mNextAction = Bind(&WinStoryPopup::Replay);
    if (!TryClaimReward()) RunNext();
}

// ---- where the win leads ----

void WinStoryPopup::SaveStoryMode() {
    const StoryModeMission* mission = Mission();
    if (!mission) return;
    GameData& d = GameData::I();
    const int id = mission->MissionID;
    // Progress only moves forward: at progress 5, winning mission 5 stores 6, while a replay of
    // mission 3 leaves it alone.
    if (id >= d.GetStoryModeProgress()) {
        d.SetStoryModeProgress(id + 1);
        if (TrackingManager* t = TrackingManager::instance()) t->HostedLevelUp("story", id + 1);
    }
    // Written for replays too. A nonzero rank is what stops Init from offering the reward again.
    d.SetStoryMissionRank(id, static_cast<uint8_t>(sMissionStar));
    if (TrackingManager* t = TrackingManager::instance()) t->HostedPostScore("story", id, sMissionStar);
}

void WinStoryPopup::ToStoryMenu() {
    if (sIsUnloadScene) return;
    SaveStoryMode();
    const char* menu =
        GameData::I().GetMatchCount() == 1 ? ScreenIds::UIMenuMain : ScreenIds::UIMenuStoryMode;
    BattleLeave::Start(LeaveFrom::StoryWin, menu, sIsUnloadScene, this, mViewAdsReward);
}

// Has a side effect: on false it has already saved and started the way back to the map, so the
// caller must simply return.
bool WinStoryPopup::TrialAllowsAnotherBattle() {
    const int fighter = GameManager::P1FighterID.empty() ? -1 : GameManager::P1FighterID.front();
    if (fighter < 0 || GameData::I().IsUnlockedFighter(fighter)) return true;
    DailyTaskManager* daily = DailyTaskManager::instance();
    if (!daily || daily->CanFreeTry()) return true;
    engine::Log::Info("[WinStoryPopup] no free trial of fighter {} left today: back to the map", fighter);
    ToStoryMenu();
    return false;
}

void WinStoryPopup::ToVsScreen() {
    Pop();
    // The menu layer is cleared before the push, as clearing it afterwards would remove the new
    // screen too.
    Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::Menu);
    Corvid::CanvasManager::Push(ScreenIds::UIMenuPreBattle);
}

void WinStoryPopup::NextMission() {
    if (sIsUnloadScene) return;
    const StoryModeMission* mission = Mission();
    const ConfigStoryMode* story = GlobalInfo::I().GetConfigStoryMode();
    // Mission ids double as positions in Data: with ten missions, id 9 gives 10, which is past the
    // end and leads to the map.
    const int next = mission ? mission->MissionID + 1 : -1;
    if (!mission || !story || next >= static_cast<int>(story->Data.size())) {
        ToStoryMenu();
        return;
    }
    // Checked before saving, because the refusal saves through ToStoryMenu and the result would
    // otherwise be recorded twice.
    if (!TrialAllowsAnotherBattle()) return;
    // The save reads the current mission, so it has to come before SetNextMission.
    SaveStoryMode();
    const StoryModeMission nextMission = story->Data[static_cast<size_t>(next)];
    StoryModeMenu::SetNextMission(nextMission);
    if (!GameManager::P2FighterID.empty()) GameManager::P2FighterID[0] = nextMission.OpponentId();
    ToVsScreen();
}

void WinStoryPopup::Replay() {
    if (sIsUnloadScene) return;
    if (!TrialAllowsAnotherBattle()) return;
    // The win is saved before the rematch, so it counts however the next battle ends. Mission and
    // opponent are left as they are.
    SaveStoryMode();
    ToVsScreen();
}

}  // namespace obol
