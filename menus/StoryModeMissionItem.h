#pragma once
// StoryModeMissionItem: one node of the story map. SetData binds it to a mission once (or to
// none: the coming-soon node past the last mission); UpdateStatus redraws it for the player's
// story progress: locked, reached (with the stars of the best clear) and the notice of a
// cleared mission whose reward fighter is still locked.
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/ui/BaseUIComp.h"
#include "game/config/StoryModeMission.h"

namespace engine {
class Image;
class Text;
class Button;
}  // namespace engine

namespace obol {

class StoryModeMissionItem : public Corvid::BaseUIComp {
    OBOL_COMPONENT(StoryModeMissionItem)
  public:
    engine::Ref<engine::Image> MapIcon;
    /// Its parent object is the boss portrait group.
    engine::Ref<engine::Image> CharacterBackground;
    engine::Ref<engine::Image> CharacterIcon;
    engine::Ref<engine::Image> CharacterBorder;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> CommingSoonText;
    engine::Ref<engine::Button> ClickButton;
    engine::Ref<engine::GameObject> UnclaimedNotice;
    engine::Ref<engine::Image> MapProgressImage;

    void Awake() override;

    void SetData(int level, const StoryModeMission* data);
    void UpdateStatus(int currentProgress);

    int MissionLevel() const { return mMissionLevel; }
    const std::optional<StoryModeMission>& Data() const { return mData; }
    bool Unlocked() const { return mUnlocked; }

    /// Index into the icon sheet for the node at a level (four icons per map of six missions:
    /// boss reached, boss locked, normal reached, normal locked), bounded by the sheet's size;
    /// -1 for an empty sheet.
    static int IconIndex(int level, bool boss, bool reached, int sheetSize);

  private:
    void SetIcon(int level, bool boss, bool reached);
    int mMissionLevel = 0;
    std::optional<StoryModeMission> mData;
    bool mUnlocked = false;
};

}  // namespace obol
