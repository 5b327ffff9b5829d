#pragma once
// Small helpers shared by the menu screens: showing and hiding widgets by their object, the
// menu sounds, the fighter table and the rewarded-video contract's refusal message.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

#include "game/audio/MenuSoundIndex.h"
#include "game/config/ConfigFighter.h"

namespace engine {
class Component;
class GameObject;
class Button;
class Image;
class Text;
}  // namespace engine

namespace obol {

/// Shows or hides the object that carries c (nothing for null).
void SetShown(engine::Component* c, bool shown);
void SetShown(engine::GameObject* go, bool shown);
/// Whether c's object is active in the hierarchy (false for null).
bool IsShown(const engine::Component* c);
/// Plays a menu sound (the sound setting is checked by the audio manager).
void PlayMenuSound(MenuSoundIndex index);
/// The fighter table, or null before the config tables are loaded.
const ConfigFighter* FighterTable();
/// The fighter's record, or null (also before the tables are loaded).
const ConfigFighterRecord* FighterRecord(int id);
/// The "No Reward Ads" message of the rewarded-video contract.
void ShowNoRewardAds();
/// The rewarded-video contract: asks for a video at availabilityLocation; with none shows
/// "No Reward Ads" and returns false; otherwise shows it at showLocation with the item and
/// returns true (a video that fails to start is refused the same way). onResult runs later, on the main thread, with true only for an earned video.
bool TryShowRewardVideo(const std::string& availabilityLocation, const std::string& showLocation,
                        const std::string& item, std::function<void(bool)> onResult);
/// The player's on/off settings that the settings and pause popups switch.
enum class PlayerSwitch { Sound, Music, Vibration };
/// Whether the switch is on in the player's data.
bool IsSwitchOn(PlayerSwitch which);
/// Flips the switch with the press's feedback: a click (heard only while sound is on), and a light
/// haptic when vibration comes on.
void FlipSwitch(PlayerSwitch which);
/// Shows a switch's pair of buttons: the first while on, the second while off (missing ones skipped).
void ShowSwitchPair(const std::vector<engine::Ref<engine::Button>>& pair, bool on);
/// A button's interactable flag and its image's grey material together.
void SetButtonEnabled(engine::Button* button, bool interactable);
/// A fighter's HP, damage and KI as decimal numbers and as bar fills against the roster
/// (ChooseFighterMenu::StatFill); missing widgets are skipped.
void ShowFighterStats(const ConfigFighterRecord& r, engine::Text* hp, engine::Text* dmg, engine::Text* ki,
                      engine::Image* hpBar, engine::Image* dmgBar, engine::Image* kiBar);
/// Shows each booster's row (one entry per BoosterType, missing entries skipped): the stock as
/// remainPrefix + count, the use button greyed while the booster is on, and its caption
/// ("Enabled", "Use" or the video offer).
void ShowBoosterRows(std::string_view remainPrefix, const std::vector<engine::Ref<engine::Text>>& remainText,
                     const std::vector<engine::Ref<engine::Button>>& useButton,
                     const std::vector<engine::Ref<engine::Text>>& buttonText);

}  // namespace obol
