#pragma once
// TextHyperlink: opens the link under a click on its rich-text label (<link=ADDRESS>...</link>)
// with the platform's address opener. Only http, https and mailto addresses are opened; others
// are refused with a log line. A click on plain text opens nothing. Needs a Text on the object.
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/EventHandlers.h"

namespace Corvid {

class TextHyperlink : public engine::Component, public engine::IPointerClickHandler {
    OBOL_COMPONENT(TextHyperlink)
public:
    void OnPointerClick(engine::PointerEventData& e) override;
    /// The address opened by the last click, or "" (tests and logs).
    const std::string& lastOpened() const { return mLastOpened; }

private:
    std::string mLastOpened;
};

}  // namespace Corvid
