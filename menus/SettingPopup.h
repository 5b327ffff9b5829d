#pragma once
// SettingPopup ("Popup/SettingPopup"): the sound, music and vibration switches and the outside
// links (fan page, privacy policy, terms, feedback mail). Every switch saves at once through
// GameData; the popup holds no state of its own and redraws the switches on every push.
// The addresses are the settings "/links/fanPage", "/links/privacyPolicy",
// "/links/termsOfService" and "/links/feedbackEmail" (a bare address).
#include <string>

#include "engine/core/Object.h"
#include "framework/ui/BaseUIMenu.h"

namespace engine {
class Button;
}

namespace obol {

class SettingPopup : public Corvid::BaseUIMenu {
    OBOL_COMPONENT(SettingPopup)
  public:
    engine::Ref<engine::Button> BackgroundButton;
    engine::Ref<engine::Button> BackButton;
    /// [0] is shown while the setting is on, [1] while it is off; either press switches it.
    std::vector<engine::Ref<engine::Button>> SoundButton;
    std::vector<engine::Ref<engine::Button>> MusicButton;
    std::vector<engine::Ref<engine::Button>> VibrationButton;
    engine::Ref<engine::Button> FanpageButton;
    engine::Ref<engine::Button> PrivatePolicyButton;
    engine::Ref<engine::Button> TermButton;
    engine::Ref<engine::Button> FeedbackButton;
    /// Shown for the third-party notices; it has no action.
    engine::Ref<engine::Button> ThirdPartyButton;

    void Awake() override;
    void Init(const Corvid::UIParams& params) override;
    /// Closes, then plays BACK.
    void Pop() override;
    void HandleSafeChoice() override;

    void ChangeSound();
    void ChangeMusic();
    void ChangeVibration();
    void UpdateSoundUI();
    void UpdateMusicUI();
    void UpdateVibrationUI();
    void OpenMailToFeedback();

    /// The first six characters of the device identifier.
    static std::string GetShortUDID();
    /// The feedback mail's body: version, the prompt with the product name, model and short id.
    static std::string FeedbackBody();
    /// The "mailto:" link for the address with the subject and body; every field is escaped, so
    /// no text can add a header or another recipient.
    static std::string FeedbackLink(const std::string& address, const std::string& subject,
                                    const std::string& body);
    /// Form encoding: letters, digits and "-_.*" stay, a space becomes "+", every other byte %XX.
    static std::string UrlEscape(const std::string& s);
    /// The device model sent with the feedback; the platform knows no model, so its family.
    static std::string DeviceModel();
};

}  // namespace obol
