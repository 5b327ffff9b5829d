/*
 * Lets the player flip the sound, music and vibration settings, open web pages and write a
 * feedback mail. Awake binds the buttons and Init redraws the switches from the stored settings on
 * each opening. Page addresses are looked up by setting key at the moment of the press. The mail
 * goes through a chain of helpers: FeedbackBody writes plain text, UrlEscape encodes it, and
 * FeedbackLink joins the parts into a mailto link for the device to open.
 */
#include "menus/SettingPopup.h"

#include "engine/core/Application.h"
#include "engine/device/Device.h"
#include "engine/sdk/Settings.h"
#include "engine/ui/Button.h"
#include "game/data/GameData.h"
#include "menus/MenuUtil.h"

namespace obol {

OBOL_REGISTER_COMPONENT(SettingPopup)
void SettingPopup::DescribeFields(engine::ComponentType<SettingPopup>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.Ref("BackgroundButton", &SettingPopup::BackgroundButton)
        .Ref("BackButton", &SettingPopup::BackButton)
        .RefList("SoundButton", &SettingPopup::SoundButton)
        .RefList("MusicButton", &SettingPopup::MusicButton)
        .RefList("VibrationButton", &SettingPopup::VibrationButton)
        .Ref("FanpageButton", &SettingPopup::FanpageButton)
        .Ref("PrivatePolicyButton", &SettingPopup::PrivatePolicyButton)
        .Ref("TermButton", &SettingPopup::TermButton)
        .Ref("FeedbackButton", &SettingPopup::FeedbackButton)
        .Ref("ThirdPartyButton", &SettingPopup::ThirdPartyButton);
}

namespace {

void Bind(const engine::Ref<engine::Button>& b, std::function<void()> f) {
    if (b) b->onClick.AddListener(std::move(f));
}

// The lambda keeps the bare pointer, so the key must outlive the button; the string literals
// passed by Awake do.
void BindPage(const engine::Ref<engine::Button>& b, const char* setting) {
    Bind(b, [setting] {
        PlayMenuSound(MenuSoundIndex::CLICK);
        engine::Device::OpenURL(engine::Settings::String(setting));
    });
}

}  // namespace

void SettingPopup::Awake() {
    for (auto& b : SoundButton) Bind(b, [this] { ChangeSound(); });
    for (auto& b : MusicButton) Bind(b, [this] { ChangeMusic(); });
    for (auto& b : VibrationButton) Bind(b, [this] { ChangeVibration(); });
    Bind(BackgroundButton, [this] { Pop(); });
    Bind(BackButton, [this] { Pop(); });
    BindPage(FanpageButton, "/links/fanPage");
    BindPage(PrivatePolicyButton, "/links/privacyPolicy");
    BindPage(TermButton, "/links/termsOfService");
    Bind(FeedbackButton, [this] {
        PlayMenuSound(MenuSoundIndex::CLICK);
        OpenMailToFeedback();
    });
}

void SettingPopup::Init(const Corvid::UIParams& params) {
    BaseUIMenu::Init(params);
    // The pause popup flips the same three settings, so what this popup drew last time may be out
    // of date.
    UpdateSoundUI();
    UpdateVibrationUI();
    UpdateMusicUI();
}

void SettingPopup::Pop() {
    BaseUIMenu::Pop();
    PlayMenuSound(MenuSoundIndex::BACK);
}

void SettingPopup::HandleSafeChoice() {
    // A successful press already reaches Pop through the listener, hence the return: popping here
    // as well would close twice.
    if (BackButton && BackButton->Press()) return;
    Pop();
}

void SettingPopup::ChangeSound() {
    FlipSwitch(PlayerSwitch::Sound);
    UpdateSoundUI();
}

void SettingPopup::ChangeMusic() {
    FlipSwitch(PlayerSwitch::Music);
    UpdateMusicUI();
}

void SettingPopup::ChangeVibration() {
    FlipSwitch(PlayerSwitch::Vibration);
    UpdateVibrationUI();
}

void SettingPopup::UpdateSoundUI() {
    ShowSwitchPair(SoundButton, IsSwitchOn(PlayerSwitch::Sound));
}
void SettingPopup::UpdateMusicUI() {
    ShowSwitchPair(MusicButton, IsSwitchOn(PlayerSwitch::Music));
}
void SettingPopup::UpdateVibrationUI() {
    ShowSwitchPair(VibrationButton, IsSwitchOn(PlayerSwitch::Vibration));
}

std::string SettingPopup::GetShortUDID() {
    // An id shorter than six characters is returned whole, and an empty one stays empty, because
    // substr from position 0 does not throw.
    return engine::Device::DeviceId().substr(0, 6);
}

// Chosen when the program is built, not at run time; a platform that matches none of the tests
// reports "Linux".
std::string SettingPopup::DeviceModel() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "Apple";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}

std::string SettingPopup::FeedbackBody() {
    // Left unescaped here, as FeedbackLink encodes the whole body; escaping it here too would
    // encode each percent sign a second time. The run of line breaks leaves the player room to
    // write.
    return "Feedback Version " + engine::Device::AppVersion() + "...\n\n\n\n" +
           "-------------------------------\n" + "We'd love to know how we make " +
           engine::Application::productName() + " better.\n\n" + "-------------------------------\n" +
           "Sent from " + DeviceModel() + "\n" + "Id: " + GetShortUDID();
}

std::string SettingPopup::UrlEscape(const std::string& s) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: as a signed char, a UTF-8 byte such as 0xC3 could be negative,
    // and c >> 4 would index before the start of kHex. Unsigned, it gives 12 and 3, so "%C3".
    for (unsigned char c : s) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

namespace {

// Mail readers do not all read "+" as a space in a mailto body, so spaces go as %20. A "+" of
// the text itself was already escaped to %2B and is untouched.
std::string SpacesAsPercent(std::string s) {
    // The search resumes three characters on, just past the inserted "%20". For example, "a b"
    // arrives as "a+b" and leaves as "a%20b".
    for (size_t at = s.find('+'); at != std::string::npos; at = s.find('+', at + 3)) s.replace(at, 1, "%20");
    return s;
}

}  // namespace

std::string SettingPopup::FeedbackLink(const std::string& address, const std::string& subject,
                                       const std::string& body) {
    // Each part is escaped before joining, so a "&" or "?" in the text cannot be taken for a
    // separator. The subject "[FB] Feedback User" becomes "%5BFB%5D%20Feedback%20User", and the
    // "@" of the address becomes "%40".
    return "mailto:" + UrlEscape(address) + "?subject=" + SpacesAsPercent(UrlEscape(subject)) +
           "&body=" + SpacesAsPercent(UrlEscape(body));
}

void SettingPopup::OpenMailToFeedback() {
    engine::Device::OpenURL(
        FeedbackLink(engine::Settings::String("/links/feedbackEmail"), "[FB] Feedback User", FeedbackBody()));
}

}  // namespace obol
