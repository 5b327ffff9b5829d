// The settings popup's switches and links, and the rate and controls popups.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "game/audio/BGMusic.h"
#include "game/config/ScreenIds.h"
#include "menus/RatePopup.h"
#include "menus/SettingPopup.h"
#include "tests/menus/MenuFixture.h"

using engine::Device;
using engine::NullDeviceBackend;
using obol::ScreenIds;
using obol::SettingPopup;
using Strings = std::vector<std::string>;

namespace {

// The base SetUp runs first, and only then is the active device backend cast to the type whose
// recorded links and haptic pulses the tests read. The cast gives a null pointer for another
// backend. The fatal assert in SetUp then keeps the test body from running, so the tests use dev
// without checking it again. The fixture does not own the backend.
struct SettingsTest : menutest::MenuTest {
    NullDeviceBackend* dev = nullptr;
    void SetUp() override {
        MenuTest::SetUp();
        dev = dynamic_cast<NullDeviceBackend*>(&Device::backend());
        ASSERT_NE(dev, nullptr);
    }
    // The result of Sounds() is dropped on purpose. Reading it also empties the record, so
    // whatever the push played is gone and the next read holds only what the test itself caused.
    // The pointer can be null, which callers assert before use.
    SettingPopup* Open() {
        auto* s = Push<SettingPopup>(ScreenIds::UIPopupSetting);
        Sounds();
        return s;
    }
};

// The two buttons are the two faces of one switch: index 0 shows while sound is on, index 1 while
// it is off. The expected sounds fix the order inside a press: the flag changes first and the
// click is judged by the new value. So switching off is silent and switching on clicks.
TEST_F(SettingsTest, SoundSwitchSavesShowsItsStateAndSilencesTheNextClick) {
    auto* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->SoundButton.size(), 2u);
    EXPECT_TRUE(Visible(s->SoundButton[0].get()));
    EXPECT_FALSE(Visible(s->SoundButton[1].get()));

    ASSERT_TRUE(s->SoundButton[0]->Press());  // off: no click
    EXPECT_FALSE(gd.GetSoundStatus());
    EXPECT_TRUE(Sounds().empty());
    EXPECT_FALSE(Visible(s->SoundButton[0].get()));
    EXPECT_TRUE(Visible(s->SoundButton[1].get()));
    ASSERT_TRUE(s->FanpageButton->Press());  // the next click is silent too
    EXPECT_TRUE(Sounds().empty());

    ASSERT_TRUE(s->SoundButton[1]->Press());  // on again: one click
    EXPECT_TRUE(gd.GetSoundStatus());
    EXPECT_EQ(Sounds(), Strings{"click"});

    // A new push redraws from the saved flag.
    gd.SetSoundStatus(false);
    // Button 0 was the visible one before the flag was set directly. A push that kept the old
    // drawing would therefore fail both checks below.
    s->Pop();
    auto* again = Open();
    EXPECT_TRUE(Visible(again->SoundButton[1].get()));
    EXPECT_FALSE(Visible(again->SoundButton[0].get()));
}

// The audio source is checked only after Step(1), because the mute state is expected to follow the
// saved flag once the application has advanced, not within the press itself.
TEST_F(SettingsTest, MusicOffMutesTheMenuMusicAndVibrationOnPulsesOnce) {
    auto* s = Open();
    ASSERT_NE(s, nullptr);
    auto* music = obol::BGMusic::I();
    ASSERT_TRUE(music && music->audioSource);
    h.Step(1);
    EXPECT_FALSE(music->audioSource->mute());

    // With sound off and music still on, the silent press shows that the click depends on the
    // sound flag and not on the music flag.
    gd.SetSoundStatus(false);
    ASSERT_TRUE(s->MusicButton[0]->Press());
    EXPECT_FALSE(gd.GetMusicStatus());
    EXPECT_TRUE(Sounds().empty());  // sound off: silent
    h.Step(1);
    EXPECT_TRUE(music->audioSource->mute());
    EXPECT_TRUE(Visible(s->MusicButton[1].get()));
    gd.SetSoundStatus(true);
    ASSERT_TRUE(s->MusicButton[1]->Press());
    EXPECT_EQ(Sounds(), Strings{"click"});
    h.Step(1);
    EXPECT_FALSE(music->audioSource->mute());

    // The backend's counter may already be above zero, so the test keeps the starting count and
    // compares differences: unchanged after switching off, exactly one more after switching on.
    int pulses = dev->hapticPulses;
    ASSERT_TRUE(s->VibrationButton[0]->Press());  // off: no pulse
    EXPECT_FALSE(gd.GetVibrationStatus());
    EXPECT_EQ(dev->hapticPulses, pulses);
    ASSERT_TRUE(s->VibrationButton[1]->Press());  // on: one pulse
    EXPECT_TRUE(gd.GetVibrationStatus());
    EXPECT_EQ(dev->hapticPulses, pulses + 1);
    // The music click was already read and removed above, so these two belong to the two vibration
    // presses, one each.
    EXPECT_EQ(Sounds(), (Strings{"click", "click"}));
}

// Way 0 is the back key, 1 the background and 2 the Back button. Each pass must close the popup,
// since the next one pushes it again, and must leave exactly one "back" sound.
TEST_F(SettingsTest, BackKeyBackgroundAndBackButtonCloseWithBack) {
    for (int way = 0; way < 3; ++way) {
        auto* s = Open();
        ASSERT_NE(s, nullptr);
        if (way == 0) {
            s->HandleSafeChoice();
        } else {
            ASSERT_TRUE((way == 1 ? s->BackgroundButton : s->BackButton)->Press());
        }
        EXPECT_FALSE(Shown(ScreenIds::UIPopupSetting)) << way;
        EXPECT_EQ(Sounds(), Strings{"back"}) << way;
    }
}

TEST_F(SettingsTest, PageButtonsOpenTheirAddresses) {
    auto* s = Open();
    ASSERT_NE(s, nullptr);
    const std::pair<engine::Button*, std::string> pages[] = {
        {s->FanpageButton.get(), "https://obolarena.net/community"},
        {s->PrivatePolicyButton.get(), "https://obolarena.net/privacy"},
        {s->TermButton.get(), "https://obolarena.net/terms"},
    };
    // The backend keeps just the last link, so it is compared right after each press. Reading the
    // sounds in every pass also proves one click per button, not three in total.
    for (auto& [button, url] : pages) {
        ASSERT_TRUE(button && button->Press());
        EXPECT_EQ(dev->lastUrl, url);
        EXPECT_EQ(Sounds(), Strings{"click"});
    }
}

TEST_F(SettingsTest, FeedbackMailIsEscapedSoNoFieldCanAddAHeader) {
    // UrlEscape uses form encoding: a space turns into "+" and a real plus into "%2B". A plus left
    // in the result can therefore only mean a space, which is what makes "%20" for the subject and
    // body unambiguous.
    EXPECT_EQ(SettingPopup::UrlEscape("a b+c&d=e\n@?"), "a+b%2Bc%26d%3De%0A%40%3F");
    // Spaces of subject and body go as %20; a "+" of the text stays escaped; the address keeps
    // form encoding and cannot smuggle in a header.
    EXPECT_EQ(SettingPopup::FeedbackLink("me@x.org?cc=evil@y.org", "a b", "1+1 \r\nBcc: z"),
              "mailto:me%40x.org%3Fcc%3Devil%40y.org?subject=a%20b&body=1%2B1%20%0D%0ABcc%3A%20z");

    auto* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->FeedbackButton->Press());
    EXPECT_EQ(Sounds(), Strings{"click"});
    const std::string& url = dev->lastUrl;
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test. The text after the prefix holds the version and device, which vary.
    EXPECT_EQ(
        url.rfind(
            "mailto:support%40obolarena.net?subject=%5BFB%5D%20Feedback%20User&body=Feedback%20Version%20",
            0),
        0u)
        << url;
    // Mail programs take a plus in a mailto link literally, so a leftover one would show up in the
    // user's text.
    EXPECT_EQ(url.find('+'), std::string::npos);
    EXPECT_EQ(url.find(' '), std::string::npos);

    std::string body = SettingPopup::FeedbackBody();
    // The short id is the first six characters of the device id; substr keeps a shorter id whole.
    std::string id = Device::DeviceId().substr(0, 6);
    ASSERT_EQ(SettingPopup::GetShortUDID(), id);
    std::string tail = "Sent from " + SettingPopup::DeviceModel() + "\nId: " + id;
    EXPECT_EQ(body.substr(body.size() - tail.size()), tail);
    EXPECT_NE(
        body.find("We'd love to know how we make " + engine::Application::productName() + " better.\n\n"),
        std::string::npos);
    EXPECT_NE(url.find("Id%3A%20" + SettingPopup::UrlEscape(id)), std::string::npos);
}

// The popup closes on either answer, so it is pushed anew for Yes. For No, the count of opened
// links is compared, because an unchanged last link would not rule out opening the same one again.
TEST_F(SettingsTest, RateYesMarksRatedAndOpensTheStoreNoChangesNothing) {
    auto* r = Push<obol::RatePopup>(ScreenIds::UIPopupRate);
    ASSERT_NE(r, nullptr);
    Sounds();
    int opened = dev->urlsOpened;
    ASSERT_TRUE(r->ButtonNo->Press());
    EXPECT_FALSE(gd.RateStatus());
    EXPECT_EQ(Sounds(), Strings{"back"});
    EXPECT_EQ(dev->urlsOpened, opened);
    EXPECT_FALSE(Shown(ScreenIds::UIPopupRate));

    r = Push<obol::RatePopup>(ScreenIds::UIPopupRate);
    Sounds();
    ASSERT_TRUE(r->ButtonYes->Press());
    EXPECT_TRUE(gd.RateStatus());
    EXPECT_EQ(Sounds(), Strings{"click"});  // closed without BACK
    EXPECT_EQ(dev->lastUrl, "https://obolarena.net/store/?id=" + Device::AppIdentifier());
    EXPECT_FALSE(Shown(ScreenIds::UIPopupRate));
}

TEST_F(SettingsTest, ControlsCloseWithBackOrTheBackKey) {
    // The popup is pushed in each pass because the previous one closed it: first by the button,
    // then by the back key.
    for (bool key : {false, true}) {
        auto* c = Push<obol::ControlPopup>(ScreenIds::UIPopupControl);
        ASSERT_NE(c, nullptr);
        Sounds();
        if (key) {
            c->HandleSafeChoice();
        } else {
            ASSERT_TRUE(c->BackButton->Press());
        }
        EXPECT_FALSE(Shown(ScreenIds::UIPopupControl));
        EXPECT_EQ(Sounds(), Strings{"back"});
    }
}

}  // namespace
