#include "framework/ui/TextHyperlink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/ui/Text.h"

namespace Corvid {

OBOL_REGISTER_COMPONENT(TextHyperlink)
void TextHyperlink::DescribeFields(engine::ComponentType<TextHyperlink>&) {}

void TextHyperlink::OnPointerClick(engine::PointerEventData& e) {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    std::string link = text->LinkAt(e.position);
    if (link.empty()) return;
    // Device::OpenURL applies the same rule; checking here keeps a refused link out of
    // lastOpened and names the label in the log.
    if (!engine::Device::IsAllowedURL(link)) {
        engine::Log::Warning("[TextHyperlink] '{}': refused to open a link that is not http, https or mailto",
                             gameObject()->name());
        return;
    }
    if (engine::Device::OpenURL(link)) mLastOpened = link;
}

}  // namespace Corvid
