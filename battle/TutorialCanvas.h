#pragma once
// TutorialCanvas: the overlay the tutorials draw on, over the menus and the touch controls: a
// message box with the tutorial text and a progress counter, highlight frames (masks) around
// the control to use, touch blockers that leave only the highlighted area touchable, a hand
// showing the gesture, a darkening background and a skip button. It lives in the menu scene
// and TutorialManager keeps it across scene loads.
//
// Coordinates: target and hand positions are UI world positions (window pixels, lower-left
// origin); the blockers are laid out in the overlay's local units, origin at its centre.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIComp.h"

namespace obol {

/// The gesture the hand shows; the values are the hand animator's "StateIndex".
enum class eTutorialInputType { None = -1, Touch = 0, Drag = 1, Hold = 2, NUM = 3 };

class TutorialCanvas : public Corvid::BaseUIComp {
    OBOL_COMPONENT(TutorialCanvas)
  public:
    static constexpr float kFadeAlpha = 180.0f / 255.0f;

    /// Highlight frames: 0 frames the control to use, 1 the middle of the screen.
    std::vector<engine::Ref<engine::Image>> Mask;
    engine::Ref<engine::Image> FadeBG;
    /// Touch blockers: the first four are laid around mask 0; the first also covers the whole
    /// overlay between steps.
    std::vector<engine::Ref<engine::RectTransform>> IgnoreImage;
    /// One hand per mask, each with a StateAnimator taking "StateIndex".
    std::vector<engine::Ref<engine::RectTransform>> HandHolder;
    engine::Ref<engine::RectTransform> MC;
    engine::Ref<engine::Text> TutorialText;
    engine::Ref<engine::Text> TutorialProgressText;
    engine::Ref<engine::Button> SkipButton;
    /// The overlay's own size in its units (W, H), taken by ShowTutorial.
    engine::Vec2 mCanvasSize{1920, 1080};

    void Awake() override;

    /// Takes the overlay's size and shows every touch blocker.
    void ShowTutorial();
    /// Shows the background at alpha 0 and fades it to 180/255 over 0.5 s.
    void ShowFadeBG();
    /// Fades the background out, shrinks and hides the message box, hides masks, blockers
    /// and hands.
    void HideTutorial();
    /// The pause between steps: masks and hands hidden, blocker 0 over the whole overlay, the
    /// message replaced by `content`.
    void DoneTutorial(const std::string& content);
    /// Shows (and with zoomFX pops in) the message box at pos x the overlay's size, with
    /// `message`; isShow false only hides it.
    void SetMessage(bool isShow, const std::string& message, engine::Vec2 pos, bool zoomFX);
    /// Highlights targetPos/targetSize x maskScale with mask maskIndex; a gesture other than
    /// None also lays the four blockers around the target and shows that mask's hand. An index
    /// beyond the masks changes nothing.
    void SetMask(int maskIndex, engine::Vec2 targetPos, engine::Vec2 targetSize, bool zoomFX,
                 engine::Vec2 handPos, eTutorialInputType inputType, float maskScale);
    /// Shows or hides the progress counter with its text.
    void SetProgress(bool show, const std::string& text = {});

    /// The overlay's world scale (UI pixels per overlay unit).
    float WorldScale() const;
    engine::RectTransform* rectTransform() const;

  private:
    void HideMasksAndHands();
};

}  // namespace obol
