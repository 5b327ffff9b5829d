/*
 * Builds the table that ties the fight's controls together: which buttons exist, which key presses
 * each one and where the on-screen controls sit. The names are plain strings that
 * PlayerInputManager also asks for, so a rename has to be made in both places.
 */
#include "fighters/input/FightControls.h"

namespace obol {

engine::TouchControlsSetup FightControls() {
    using engine::Key;
    using Kind = engine::TouchControl::Kind;
    engine::TouchControlsSetup s;
    s.buttons = {"ATK",       "KI", "DASH", "BLOCK", "CHARGE", "TELEPORT", "ULTIMATE", "ASSIST-ULTIMATE",
                 "SCREEN_TAB"};
    s.backgroundButton = "SCREEN_TAB";
    s.keys = {
        {Key::J, "ATK"},           {Key::K, "BLOCK"},    {Key::L, "CHARGE"},   {Key::U, "KI"},
        {Key::I, "DASH"},          {Key::O, "TELEPORT"}, {Key::P, "ULTIMATE"}, {Key::Y, "ASSIST-ULTIMATE"},
        {Key::Space, "SCREEN_TAB"}};

    engine::TouchControlsSetup::Control region;
    region.object = "DynamicRegion";
    region.kind = Kind::Region;
    region.region = {0.0f, 0.3f, 0.45f, 0.7f};
    engine::TouchControlsSetup::Control stick;
    stick.object = "Joystick-0";
    stick.kind = Kind::Joystick;
    stick.anchor = {0, 1};
    stick.offset = {280, -280};
    stick.radius = 150;
    // This repeats the region's object name, and the two strings must stay equal for the stick to
    // find its parent.
    stick.parent = "DynamicRegion";
    s.defaultLayout = {region, stick};

    // The buttons sit round the lower right corner, the main attack largest and nearest the thumb.
    struct ButtonPlace {
        const char* button;
        engine::Vec2 offset;
        float radius;
    };
    // TELEPORT and ASSIST-ULTIMATE have keys but no place here, so the default layout shows no
    // button for them.
    const ButtonPlace buttons[] = {{"ATK", {-240, -240}, 125},   {"BLOCK", {-500, -170}, 95},
                                   {"CHARGE", {-170, -500}, 95}, {"KI", {-450, -440}, 90},
                                   {"DASH", {-730, -150}, 85},   {"ULTIMATE", {-190, -740}, 90}};
    for (const ButtonPlace& b : buttons) {
        engine::TouchControlsSetup::Control c;
        c.object = std::string(b.button) + "-Button";
        c.kind = Kind::Button;
        c.button = b.button;
        // The anchor is the lower right corner, so negative offsets lead left and up: ATK sits 240
        // to the left of it and 240 above.
        c.anchor = {1, 1};
        c.offset = b.offset;
        c.radius = b.radius;
        s.defaultLayout.push_back(c);
    }
    return s;
}

}  // namespace obol
