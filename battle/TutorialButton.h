#pragma once
// TutorialButton: marks a menu button that a menu tutorial can highlight by its object name and
// learn when it is pressed. The button's own actions stay and run as well.
#include "engine/resources/ComponentRegistry.h"
#include "framework/ui/BaseUIComp.h"

namespace obol {

class TutorialButton : public Corvid::BaseUIComp {
    OBOL_COMPONENT(TutorialButton)
  public:
    /// Set once the button has been pressed during a tutorial.
    bool Clicked = false;

    /// Adds an action to the click of the button on this object that sets Clicked. A second
    /// call adds nothing more.
    void StartTutorial();

  private:
    bool mListening = false;
};

}  // namespace obol
