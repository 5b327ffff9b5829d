/*
 * Shows how far one entrant got. BuildPath walks up the bracket's object tree once and caches the
 * images as segments; UpdateUI then greys or restores the entrant and paints the segments up to
 * its WinCount. WinCount must therefore be set before UpdateUI is called.
 */
#include "menus/TournamentCharacterItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalInfo.h"
#include "game/tournament/TournamentManager.h"
#include "menus/MenuUtil.h"

namespace obol {

OBOL_REGISTER_COMPONENT(TournamentCharacterItem)
void TournamentCharacterItem::DescribeFields(engine::ComponentType<TournamentCharacterItem>& t) {
    t.Ref("ItemBG", &TournamentCharacterItem::ItemBG)
        .RefList("AvatarBackground", &TournamentCharacterItem::AvatarBackground)
        .RefList("FighterAvatar", &TournamentCharacterItem::FighterAvatar)
        .RefList("LostImage", &TournamentCharacterItem::LostImage)
        .Ref("FighterName", &TournamentCharacterItem::FighterName)
        .Ref("StartLine", &TournamentCharacterItem::StartLine);
}

// The portrait group stays hidden until a fighter is assigned.
void TournamentCharacterItem::Awake() {
    CharacterIds.assign(1, -1);
    for (auto& a : FighterAvatar)
        if (a && a->transform()->parent()) a->transform()->parent()->gameObject()->SetActive(false);
}

void TournamentCharacterItem::BuildPath() {
    mPathBuilt = true;
    mLinkLine.clear();
    if (!StartLine) return;
    std::vector<engine::Ref<engine::Image>> segment;
    // Climbs from the start line and stops at the first ancestor without an image.
    for (engine::Transform* t = StartLine->transform(); t; t = t->parent()) {
        auto* own = t->gameObject()->GetComponent<engine::Image>();
        if (!own) break;
        const auto& kids = t->children();
        // Children are searched from the last to the first, and only the first match counts, so
        // each parent yields at most one node.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            if ((*it)->gameObject()->name() != kNodeName) continue;
            if (auto* icon = (*it)->gameObject()->GetComponent<engine::Image>()) segment.emplace_back(icon);
            mLinkLine.push_back(std::move(segment));
            segment.clear();
            break;
        }
        // Added after the cut, so a line whose child is a match node begins the next segment
        // instead of ending the one before it.
        segment.emplace_back(own);
    }
    mLinkLine.push_back(std::move(segment));
}

void TournamentCharacterItem::UpdateUI() {
    if (!mPathBuilt) BuildPath();
    // An entrant is still in only while its wins equal the current round; one that lost falls
    // behind as the round advances.
    bool in = TournamentManager::I().Record().CurrentRound == WinCount;
    auto material = in ? engine::UIMaterial::Default : engine::UIMaterial::Grey;
    for (auto& img : FighterAvatar)
        if (img) img->SetMaterial(material);
    for (auto& img : AvatarBackground)
        if (img) img->SetMaterial(material);
    for (auto& img : LostImage) SetShown(img.get(), !in);
    if (ItemBG) ItemBG->color.a = in ? 1.0f : 0.5f;

    const GlobalInfo& g = GlobalInfo::I();
    auto node = [&g](size_t status) {
        return status < g.TournamentNodeStatus.size() ? g.TournamentNodeStatus[status] : std::string();
    };
    for (size_t i = 0; i < mLinkLine.size() && static_cast<int>(i) <= WinCount; ++i) {
        const auto& segment = mLinkLine[i];
        if (segment.empty()) continue;
        // The last image is the node, which gets a sprite below rather than the line colour.
        for (size_t k = 0; k + 1 < segment.size(); ++k)
            if (segment[k]) segment[k]->color = g.TournamentWinColor;
        // With two wins, segments 0 and 1 get status 1; segment 2 gets 1 if the entrant is still
        // in, 2 if it is out.
        size_t status = static_cast<int>(i) < WinCount || in ? 1 : 2;
        if (segment.back()) segment.back()->SetSprite(node(status));
    }
}

}  // namespace obol
