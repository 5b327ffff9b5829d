/*
 * Draws one map node in two stages. SetData stores a copy of the mission and sets what does not
 * depend on progress: portrait, number and coming-soon label. UpdateStatus then repaints icon,
 * greying, stars and notice from the progress it is given, and does nothing until a mission has
 * been stored, so binding has to come first.
 */
#include "menus/StoryModeMissionItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalInfo.h"
#include "game/data/GameData.h"
#include "menus/MenuUtil.h"

namespace obol {

OBOL_REGISTER_COMPONENT(StoryModeMissionItem)
void StoryModeMissionItem::DescribeFields(engine::ComponentType<StoryModeMissionItem>& t) {
    t.Ref("MapIcon", &StoryModeMissionItem::MapIcon)
        .Ref("CharacterBackground", &StoryModeMissionItem::CharacterBackground)
        .Ref("CharacterIcon", &StoryModeMissionItem::CharacterIcon)
        .Ref("CharacterBorder", &StoryModeMissionItem::CharacterBorder)
        .Ref("LevelText", &StoryModeMissionItem::LevelText)
        .Ref("CommingSoonText", &StoryModeMissionItem::CommingSoonText)
        .Ref("ClickButton", &StoryModeMissionItem::ClickButton)
        .Ref("UnclaimedNotice", &StoryModeMissionItem::UnclaimedNotice)
        .Ref("MapProgressImage", &StoryModeMissionItem::MapProgressImage);
}

namespace {
// The background's parent holds the whole portrait, so switching that object shows or hides all
// its parts together. Null when there is no background or it has no parent.
engine::GameObject* PortraitGroup(engine::Image* background) {
    if (!background || !background->transform()->parent()) return nullptr;
    return background->transform()->parent()->gameObject();
}
void SetGrey(engine::Image* img, bool grey) {
    if (img) img->SetMaterial(grey ? engine::UIMaterial::Grey : engine::UIMaterial::Default);
}
}  // namespace

// The stars start hidden because only the reached branch of UpdateStatus shows them.
void StoryModeMissionItem::Awake() {
    SetShown(MapProgressImage.get(), false);
}

int StoryModeMissionItem::IconIndex(int level, bool boss, bool reached, int sheetSize) {
    if (sheetSize <= 0) return -1;
    // Integer division picks the map's block of four icons: level 7 gives 7 / 6 = 1, so base 4,
    // and a locked boss there gets 4 + 1 = 5. With a sheet of four icons the result is capped at
    // 3.
    int b = (std::max(level, 0) / 6) * 4;
    int offset = boss ? (reached ? 0 : 1) : (reached ? 2 : 3);
    return std::min(b + offset, sheetSize - 1);
}

void StoryModeMissionItem::SetIcon(int level, bool boss, bool reached) {
    const auto& sheet = GlobalInfo::I().MissionIconSprites;
    int i = IconIndex(level, boss, reached, static_cast<int>(sheet.size()));
    if (MapIcon && i >= 0) MapIcon->SetSprite(sheet[static_cast<size_t>(i)]);
}

void StoryModeMissionItem::SetData(int level, const StoryModeMission* data) {
    engine::GameObject* portraits = PortraitGroup(CharacterBackground.get());
    if (!data) {
        // With no mission stored, later UpdateStatus calls return at once and leave this look in
        // place.
        mData.reset();
        SetShown(CommingSoonText.get(), true);
        SetShown(LevelText.get(), false);
        SetShown(portraits, false);
        // The coming-soon node looks like the locked boss of the map it would open.
        SetIcon(level, true, false);
        return;
    }
    mData = *data;
    bool boss = data->IsBoss;
    SetShown(portraits, boss);
    if (boss) {
        if (const ConfigFighterRecord* r = FighterRecord(data->OpponentId())) {
            if (CharacterBackground) CharacterBackground->color = r->BackgroundColor();
            if (CharacterIcon) CharacterIcon->SetSprite(r->avatar);
        }
    }
    SetShown(CommingSoonText.get(), false);
    if (LevelText) LevelText->SetText(std::to_string(level + 1));
    // Kept zero-based for comparison with progress, while the label shows level + 1. The icon is
    // not set here; UpdateStatus picks it.
    mMissionLevel = level;
}

void StoryModeMissionItem::UpdateStatus(int progress) {
    if (!mData) return;
    int L = mMissionLevel;
    bool boss = mData->IsBoss;
    // Progress 3 opens levels 0 to 3, the last being the mission still to be beaten.
    mUnlocked = progress >= L;
    if (!mUnlocked) {
        if (boss) {
            if (CharacterBorder) CharacterBorder->color = engine::Color(0.5f, 0.5f, 0.5f, 1);
            SetGrey(CharacterBackground.get(), true);
            SetGrey(CharacterIcon.get(), true);
        }
        SetIcon(L, boss, false);
        SetShown(UnclaimedNotice.get(), false);
        return;
    }
    if (LevelText) LevelText->color = engine::Color::White();
    if (boss) {
        if (CharacterBorder) CharacterBorder->color = engine::Color::White();
        SetGrey(CharacterBackground.get(), false);
        SetGrey(CharacterIcon.get(), false);
    }
    SetIcon(L, boss, true);
    SetShown(MapProgressImage.get(), true);
    const auto& stars = GlobalInfo::I().LevelCompleteRankSprites;
    size_t rank = GameData::I().GetStoryMissionRank(mData->MissionID);
    // A rank beyond the sprite list keeps the current image.
    if (MapProgressImage && rank < stars.size()) MapProgressImage->SetSprite(stars[rank]);
    const RewardData& reward = mData->Reward;
    // Strictly below progress means cleared, not just open. For a CHARACTER reward the amount is
    // the fighter's id.
    bool unclaimed = mData->MissionID < progress && reward.Type() == RewardType::CHARACTER &&
                     !GameData::I().IsUnlockedFighter(reward.CurrentAmount());
    SetShown(UnclaimedNotice.get(), unclaimed);
}

}  // namespace obol
