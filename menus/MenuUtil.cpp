/*
 * Free functions that the menu screens call to show widgets, play sounds, read fighters, offer
 * rewarded videos and draw settings or boosters. They hold no state: each call reads the save, the
 * config tables or the ads service afresh, so a screen must call again after a change to redraw.
 * Most widget arguments may be null, which lets layouts leave parts out.
 */
#include "menus/MenuUtil.h"

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/CanvasManager.h"
#include "game/audio/AudioManager.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/ScreenIds.h"
#include "game/config/ScreenParams.h"
#include "game/data/GameData.h"
#include "menus/ChooseFighterMenu.h"
#include "services/AdsManager.h"

namespace obol {

void SetShown(engine::Component* c, bool shown) {
    if (c && c->gameObject()) c->gameObject()->SetActive(shown);
}

void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

bool IsShown(const engine::Component* c) {
    // Asks for the state in the hierarchy, so an object that is switched on under a hidden parent
    // counts as not shown.
    return c && c->gameObject() && c->gameObject()->activeInHierarchy();
}

void PlayMenuSound(MenuSoundIndex index) {
    AudioManager::I().PlaySound(index);
}

const ConfigFighter* FighterTable() {
    return ConfigDataManager::configFighter.get();
}

const ConfigFighterRecord* FighterRecord(int id) {
    const ConfigFighter* t = FighterTable();
    return t ? t->GetRecord(id) : nullptr;
}

void ShowNoRewardAds() {
    Corvid::CanvasManager::Push(
        ScreenIds::UIPopupMessage,
        MessagePopupParams::Ok("No Reward Ads",
                               "There is no reward ads available right now. Please check your "
                               "internet connection or return later!"));
}

// Both refusals show the message and return false without calling onResult here, so a caller that
// must clean up after a refusal has to use the return value. The two locations are separate: the
// first is only for the availability question, the second goes with the video itself.
bool TryShowRewardVideo(const std::string& availabilityLocation, const std::string& showLocation,
                        const std::string& item, std::function<void(bool)> onResult) {
    if (!AdsManager::I().IsRewardAvailable(availabilityLocation)) {
        ShowNoRewardAds();
        return false;
    }
    // A video that was ready a moment ago may still fail to start: the same refusal.
    if (!AdsManager::I().ShowRewardVideo(std::move(onResult), showLocation, item)) {
        ShowNoRewardAds();
        return false;
    }
    return true;
}

// Each widget is tested on its own, so a screen with only numbers or only bars can pass null for
// the rest.
void ShowFighterStats(const ConfigFighterRecord& r, engine::Text* hp, engine::Text* dmg, engine::Text* ki,
                      engine::Image* hpBar, engine::Image* dmgBar, engine::Image* kiBar) {
    if (hp) hp->SetText(std::to_string(r.ConfigHp()));
    if (dmg) dmg->SetText(std::to_string(r.ConfigDmg()));
    if (ki) ki->SetText(std::to_string(r.ConfigKi()));
    if (hpBar)
        hpBar->SetFillAmount(
            ChooseFighterMenu::StatFill(r.ConfigHp(), ConfigFighter::MinHp, ConfigFighter::DeltaHp));
    if (dmgBar)
        dmgBar->SetFillAmount(
            ChooseFighterMenu::StatFill(r.ConfigDmg(), ConfigFighter::MinDmg, ConfigFighter::DeltaDmg));
    if (kiBar)
        kiBar->SetFillAmount(
            ChooseFighterMenu::StatFill(r.ConfigKi(), ConfigFighter::MinKi, ConfigFighter::DeltaKi));
}

void SetButtonEnabled(engine::Button* button, bool interactable) {
    if (!button) return;
    button->SetInteractable(interactable);
    // Only an image on the button's own object is greyed; without one, just the interactable flag
    // changes.
    if (auto* img = button->gameObject()->GetComponent<engine::Image>())
        img->SetMaterial(interactable ? engine::UIMaterial::Default : engine::UIMaterial::Grey);
}

}  // namespace obol

namespace obol {

// The booster's number is the index into all three lists. Each list is checked against its own
// length, so a short or empty one drops its part of the row and leaves the others.
void ShowBoosterRows(std::string_view remainPrefix, const std::vector<engine::Ref<engine::Text>>& remainText,
                     const std::vector<engine::Ref<engine::Button>>& useButton,
                     const std::vector<engine::Ref<engine::Text>>& buttonText) {
    const GameData& d = GameData::I();
    for (int t = 0; t < kBoosterTypeCount; ++t) {
        auto type = static_cast<BoosterType>(t);
        auto i = static_cast<size_t>(t);
        bool enabled = d.IsBoosterEnabled(type);
        int count = d.GetBoosterNum(type);
        if (i < remainText.size() && remainText[i])
            remainText[i]->SetText(std::string(remainPrefix) + std::to_string(count));
        // Null entries need no test here, as SetButtonEnabled skips them. The button stays usable
        // at a stock of 0, where its caption offers the video.
        if (i < useButton.size()) SetButtonEnabled(useButton[i].get(), !enabled);
        // Enabled wins over the stock: an active booster reads "Enabled" even at 0, otherwise a
        // count of 2 gives "Use" and 0 gives the video offer.
        if (i < buttonText.size() && buttonText[i])
            buttonText[i]->SetText(enabled ? "Enabled" : count > 0 ? "Use" : "Watch Ads For Free Booster");
    }
}

bool IsSwitchOn(PlayerSwitch which) {
    const GameData& d = GameData::I();
    switch (which) {
    case PlayerSwitch::Sound: return d.GetSoundStatus();
    case PlayerSwitch::Music: return d.GetMusicStatus();
    case PlayerSwitch::Vibration: return d.GetVibrationStatus();
    }
    // Reached only by a value outside the enum, which reads as off.
    return false;
}

void FlipSwitch(PlayerSwitch which) {
    GameData& d = GameData::I();
    const bool on = !IsSwitchOn(which);
    switch (which) {
    case PlayerSwitch::Sound: d.SetSoundStatus(on); break;
    case PlayerSwitch::Music: d.SetMusicStatus(on); break;
    case PlayerSwitch::Vibration:
        d.SetVibrationStatus(on);
        if (on) engine::Device::HapticLightImpact();
        break;
    }
    // Played after the setter, so the click follows the new setting: turning sound on is heard,
    // turning it off is silent.
    PlayMenuSound(MenuSoundIndex::CLICK);  // the audio manager drops it while sound is off
}

void ShowSwitchPair(const std::vector<engine::Ref<engine::Button>>& pair, bool on) {
    if (pair.size() > 0) SetShown(pair[0].get(), on);
    if (pair.size() > 1) SetShown(pair[1].get(), !on);
}

}  // namespace obol
