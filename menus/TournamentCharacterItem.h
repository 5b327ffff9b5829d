#pragma once
// TournamentCharacterItem: one entrant of the tournament ladder: its plate, portrait and name,
// greyed with a lost mark once it is out, and its path through the bracket drawn up to the match
// it reached. The path is read once from the bracket drawing: from StartLine up through every
// parent that carries an image, cut at each child named "MatchStatusIcon" (a match node), so
// segment r is the lines leading to the node of round r, ending with that node.
#include <vector>

#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/ui/BaseUIComp.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace obol {

class TournamentCharacterItem : public Corvid::BaseUIComp {
    OBOL_COMPONENT(TournamentCharacterItem)
  public:
    /// The name a match node's object carries in the bracket drawing.
    static constexpr const char* kNodeName = "MatchStatusIcon";

    engine::Ref<engine::Image> ItemBG;
    std::vector<engine::Ref<engine::Image>> AvatarBackground;
    std::vector<engine::Ref<engine::Image>> FighterAvatar;
    std::vector<engine::Ref<engine::Image>> LostImage;
    engine::Ref<engine::Text> FighterName;
    engine::Ref<engine::Image> StartLine;
    /// The fighter shown; -1 until the ladder gives one.
    std::vector<int> CharacterIds{-1};
    /// Matches this entrant has won (rounds 1 to 4 holding it).
    int WinCount = 0;

    void Awake() override;
    /// Draws the entrant in or out and its path; builds the path on the first call.
    void UpdateUI();
    /// The path's segments, one per match node reached from the start line (built by UpdateUI).
    const std::vector<std::vector<engine::Ref<engine::Image>>>& Path() const { return mLinkLine; }

  private:
    void BuildPath();

    std::vector<std::vector<engine::Ref<engine::Image>>> mLinkLine;
    bool mPathBuilt = false;
};

}  // namespace obol
