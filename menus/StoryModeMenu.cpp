/*
 * Runs the story map: Awake ties the map nodes to the configured missions by position, and Init
 * redraws the nodes, the indicator, the dot lines and the map images from the saved progress.
 * Pressing a reached node copies its mission into CurrentMission and opens the mini popup with the
 * reward, both portraits and the Next button, which leads to the fighter choice. A fighter reward
 * that is still locked after its mission was cleared can be won by video, after which the same
 * popup is drawn again. Back closes the popup first and leaves the screen on the next press.
 */
#include "menus/StoryModeMenu.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/CanvasManager.h"
#include "game/config/GlobalInfo.h"
#include "game/config/ScreenIds.h"
#include "game/config/ScreenParams.h"
#include "game/data/GameData.h"
#include "menus/MenuUtil.h"
#include "menus/StoryModeMissionItem.h"
#include "services/AdsManager.h"

namespace obol {

OBOL_REGISTER_COMPONENT(StoryModeMenu)
void StoryModeMenu::DescribeFields(engine::ComponentType<StoryModeMenu>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.RefList("StoryMission", &StoryModeMenu::StoryMission)
        .Ref("TemplateStoryMission", &StoryModeMenu::TemplateStoryMission)
        .RefList("DotObjs", &StoryModeMenu::DotObjs)
        .RefList("UnlockedMapImage", &StoryModeMenu::UnlockedMapImage)
        .Ref("CurrentMissionIndicatorObj", &StoryModeMenu::CurrentMissionIndicatorObj)
        .Ref("BackButton", &StoryModeMenu::BackButton)
        .Ref("NextButton", &StoryModeMenu::NextButton)
        .Ref("MiniPopup", &StoryModeMenu::MiniPopup)
        .Ref("MissionMapBackground", &StoryModeMenu::MissionMapBackground)
        .Field("MapSprite", &StoryModeMenu::MapSprite)
        .Ref("MapLevelText", &StoryModeMenu::MapLevelText)
        .RefList("RewardObject", &StoryModeMenu::RewardObject)
        .RefList("RewardAmount", &StoryModeMenu::RewardAmount)
        .RefList("RewardImage", &StoryModeMenu::RewardImage)
        .RefList("LeftCharacter", &StoryModeMenu::LeftCharacter)
        .RefList("RightCharacter", &StoryModeMenu::RightCharacter)
        .Ref("BonusProgressBackground", &StoryModeMenu::BonusProgressBackground)
        .Ref("SpecialRewardClaimButton", &StoryModeMenu::SpecialRewardClaimButton);
}

namespace {
using Corvid::CanvasManager;
// Returns the configuration's own list, not a copy, or null when there is no story configuration.
const std::vector<StoryModeMission>* Missions() {
    ConfigStoryMode* story = GlobalInfo::I().GetConfigStoryMode();
    return story ? &story->Data : nullptr;
}
}  // namespace

void StoryModeMenu::Awake() {
    if (BackButton) BackButton->onClick.AddListener([this] { OnBack(); });
    if (NextButton) NextButton->onClick.AddListener([this] { OnConfirm(); });
    const std::vector<StoryModeMission>* missions = Missions();
    size_t n = missions ? missions->size() : 0;
    // One node more than there are missions is needed, for the coming-soon end. With 30 missions,
    // nodes 0 to 29 are playable, node 30 gets null data and later ones are hidden. Too few nodes
    // are logged, and the loop then fills those that exist.
    if (StoryMission.size() < n + 1)
        engine::Log::Error("[StoryModeMenu] the map has {} nodes for {} missions", StoryMission.size(), n);
    for (size_t i = 0; i < StoryMission.size(); ++i) {
        StoryModeMissionItem* node = StoryMission[i].get();
        if (!node) continue;
        if (i < n) {
            node->SetData(static_cast<int>(i), &(*missions)[i]);
            // Captured by value, so each listener keeps its own node's position; OnMapClicked
            // looks the mission up again from it.
            int index = static_cast<int>(i);
            if (node->ClickButton)
                node->ClickButton->onClick.AddListener([this, index] { OnMapClicked(index); });
        } else if (i == n) {
            node->SetData(static_cast<int>(i), nullptr);
        } else {
            SetShown(node, false);
        }
    }
    SetShown(TemplateStoryMission.get(), false);
    if (SpecialRewardClaimButton) SpecialRewardClaimButton->onClick.AddListener([] {});
    // Collects the images of each dot line once, so that Init can recolour them without searching
    // the hierarchy. A missing line gets an empty list.
    for (size_t k = 0; k < DotObjs.size(); ++k) {
        std::vector<engine::Ref<engine::Image>> images;
        if (DotObjs[k])
            for (engine::Image* img : DotObjs[k]->GetComponentsInChildren<engine::Image>(true))
                images.emplace_back(img);
        mDotLineDict[static_cast<int>(k)] = std::move(images);
    }
    // Starts at 1 because OnMapClicked fills only the first portrait of each side.
    for (size_t i = 1; i < LeftCharacter.size(); ++i) SetShown(LeftCharacter[i].get(), false);
    for (size_t i = 1; i < RightCharacter.size(); ++i) SetShown(RightCharacter[i].get(), false);
}

void StoryModeMenu::Init(const Corvid::UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    int progress = GameData::I().GetStoryModeProgress();
    for (auto& node : StoryMission) {
        // Awake hides the nodes past the coming-soon one, so the first hidden or missing node ends
        // the refresh.
        if (!node || !node->gameObject()->activeSelf()) break;
        node->UpdateStatus(progress);
    }
    ClosePopup();
    AdsManager::I().HideBanner();
    // Progress equal to the number of missions puts the indicator on the coming-soon node. When
    // progress has no node, the indicator stays where it was.
    if (CurrentMissionIndicatorObj && progress >= 0 && static_cast<size_t>(progress) < StoryMission.size() &&
        StoryMission[static_cast<size_t>(progress)]) {
        engine::Transform* t = CurrentMissionIndicatorObj->transform();
        t->SetParent(StoryMission[static_cast<size_t>(progress)]->transform(), false);
        // Puts the indicator at its new parent's origin; an offset left from the previous node
        // would misplace it.
        t->SetLocalPosition({0, 0, 0});
    }
    for (int k = mLastDotCheck; k < progress; ++k) {
        auto it = mDotLineDict.find(k);
        if (it == mDotLineDict.end()) continue;
        for (auto& img : it->second)
            if (img) img->color = engine::Color::White();
    }
    if (progress > mLastDotCheck) mLastDotCheck = progress;
    // Integer division opens one more map image per six missions: progress 0 to 5 shows image 0, 6
    // adds image 1, and 13 shows images 0 to 2.
    for (size_t i = 0; i < UnlockedMapImage.size(); ++i)
        SetShown(UnlockedMapImage[i].get(), static_cast<int>(i) <= progress / 6);
}

void StoryModeMenu::HandleSafeChoice() {
    // Goes through the button so that the safe choice takes the same path as a press, closing an
    // open popup before leaving.
    if (BackButton) BackButton->Press();
}

bool StoryModeMenu::PopupShown() const {
    return MiniPopup && MiniPopup->activeSelf();
}

// Reverses the three visibility changes OnMapClicked makes for a mission. CurrentMission is left
// alone, so the last choice survives closing.
void StoryModeMenu::ClosePopup() {
    SetShown(NextButton.get(), false);
    SetShown(MiniPopup.get(), false);
    SetShown(BonusProgressBackground.get(), true);
}

StoryModeMissionItem* StoryModeMenu::NodeOf(int missionId) const {
    if (missionId < 0 || static_cast<size_t>(missionId) >= StoryMission.size()) return nullptr;
    return StoryMission[static_cast<size_t>(missionId)].get();
}

// Sizes a portrait from its sprite and the screen height, so it takes the same share of the height
// on different screens. If the sprite can't be loaded, the image still receives its name but keeps
// its old rectangle.
void StoryModeMenu::PlacePortrait(engine::Image* img, const std::string& sprite) {
    if (!img) return;
    img->SetSprite(sprite);
    auto rt = dynamic_cast<engine::RectTransform*>(img->transform());
    auto s = engine::Resources::Load<engine::Sprite>(sprite);
    if (!rt || !s) return;
    engine::Canvas* canvas = CanvasManager::UICanvas();
    float k = 1;
    // The screen height in canvas units is compared with 1080: 2160 pixels at scale 1.5 are 1440
    // units, so k is about 1.33. Without a usable canvas scale k stays 1.
    if (canvas && canvas->scaleFactor() > 0)
        k = (engine::Canvas::screenSize().y / canvas->scaleFactor()) / 1080.0f;
    engine::Vec2 size(s->region().width, s->region().height);
    // Raising the pivot, for example from 0.5 to 0.675, and then placing it on the anchor shifts
    // the picture by 17.5% of its own height.
    rt->SetPivot({s->pivot().x, s->pivot().y + 0.175f});
    rt->SetAnchoredPosition({0, 0});
    // With k at 1.33, a sprite of 600 by 800 becomes about 520 by 693.
    rt->SetSizeDelta(size * 0.65f * k);
}

void StoryModeMenu::OnMapClicked(int index) {
    int progress = GameData::I().GetStoryModeProgress();
    // Missions before the current one can be opened again; nodes beyond progress ignore the press.
    if (progress < index) return;
    StoryModeMissionItem* node = NodeOf(index);
    if (!node || !node->Data()) {
        // The coming-soon node: nothing to play, so the current mission stays as it was.
        ClosePopup();
        return;
    }
    // A copy is stored, and the Next button is shown only after this, so OnConfirm always follows
    // a chosen mission.
    CurrentMission = *node->Data();
    const StoryModeMission& m = *CurrentMission;
    PlayMenuSound(MenuSoundIndex::CLICK);
    SetShown(NextButton.get(), true);
    SetShown(MiniPopup.get(), true);
    SetShown(BonusProgressBackground.get(), false);

    RewardType type = m.Reward.Type();
    size_t ti = static_cast<size_t>(type);
    // Compares the mission's id with progress, and NodeOf takes the same id as a node position, so
    // ids have to match the order of the list. With progress 5, mission 3 is cleared and its
    // reward row stays hidden.
    bool cleared = m.MissionID < progress;
    for (size_t t = 0; t < RewardObject.size(); ++t) SetShown(RewardObject[t].get(), t == ti && !cleared);
    if (ti < RewardAmount.size() && RewardAmount[ti])
        RewardAmount[ti]->SetText(std::to_string(m.Reward.CurrentAmount()));
    if (type == RewardType::CHARACTER) {
        // For a character reward the amount is the fighter's id, not a quantity.
        int fighter = m.Reward.CurrentAmount();
        const ConfigFighterRecord* r = FighterRecord(fighter);
        if (r && ti < RewardImage.size() && RewardImage[ti]) RewardImage[ti]->SetSprite(r->avatar_full);
        // Read before the row is shown again below. For a reward with a row object, hidden means
        // the mission is cleared, so the video is offered for a fighter still locked after that,
        // while an uncleared mission just shows its reward.
        bool rowHidden = ti >= RewardObject.size() || !RewardObject[ti] || !RewardObject[ti]->activeSelf();
        if (r && !GameData::I().IsUnlockedFighter(fighter) && rowHidden) {
            if (ti < RewardObject.size()) SetShown(RewardObject[ti].get(), true);
            engine::Ref<StoryModeMenu> self(this);
            std::function<void()> yes = [self, fighter] {
                if (self) self->ShowAds(RewardType::CHARACTER, fighter);
            };
            CanvasManager::Push(
                ScreenIds::UIPopupAdsMessage,
                AdsMessagePopupParams{"ADS", "Watch Ads Video to unlock this character!", {}, yes});
        }
    }

    // -1 stands for no selected fighter. The left portrait is hidden for it and also for an id
    // without a record, whereas the right one keeps its previous picture when the opponent has no
    // record.
    int last = GameData::I().LastSelectFighter().empty() ? -1 : GameData::I().LastSelectFighter()[0];
    engine::Image* left = LeftCharacter.empty() ? nullptr : LeftCharacter[0].get();
    const ConfigFighterRecord* player = FighterRecord(last);
    SetShown(left, last >= 0 && player);
    if (last >= 0 && player) PlacePortrait(left, player->avatar_full);
    if (!RightCharacter.empty())
        if (const ConfigFighterRecord* opp = FighterRecord(m.OpponentId()))
            PlacePortrait(RightCharacter[0].get(), opp->avatar_full);

    // Stages are counted from 1 for the player: index 0 reads "STAGE 1".
    if (MapLevelText) MapLevelText->SetText("STAGE " + std::to_string(index + 1));
    if (MissionMapBackground && m.MapId >= 0 && static_cast<size_t>(m.MapId) < MapSprite.size())
        MissionMapBackground->SetSprite(MapSprite[static_cast<size_t>(m.MapId)]);
}

void StoryModeMenu::ShowAds(RewardType type, int amount) {
    engine::Ref<StoryModeMenu> self(this);
    TryShowRewardVideo("StoryModeMenu", "StoryModeMenu", "hero_" + std::to_string(amount),
                       [self, type, amount](bool earned) {
                           if (!earned) return;
                           // Claimed before the menu is tested, so the player gets the reward even
                           // if the screen is gone when the video ends.
                           GameData::I().ClaimReward(type, amount, "StoryModeMenu", true);
                           StoryModeMenu* menu = self.get();
                           // CurrentMission is static, which lets the callback read it without a
                           // menu; it names the mission chosen last, not necessarily the one the
                           // video started from.
                           if (!menu || !CurrentMission) return;
                           if (StoryModeMissionItem* node = menu->NodeOf(CurrentMission->MissionID))
                               node->UpdateStatus(GameData::I().GetStoryModeProgress());
                           // Draws the popup again from the new state; the offer returns only if
                           // the fighter still counts as locked.
                           menu->OnMapClicked(CurrentMission->MissionID);
                       });
}

void StoryModeMenu::OnConfirm() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    ReplaceWith(ScreenIds::UIMenuChooseFighter);
}

void StoryModeMenu::OnBack() {
    PlayMenuSound(MenuSoundIndex::BACK);
    // The Next button is tested too, so an open mission is recognised even when no MiniPopup is
    // assigned.
    if (PopupShown() || IsShown(NextButton.get())) {
        ClosePopup();
        return;
    }
    ReplaceWith(ScreenIds::UIMenuGameMode);
}

}  // namespace obol
