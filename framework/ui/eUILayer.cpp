/*
 * Converts layers to names and back; parsing compares against UILayerName, so both directions
 * share one list of names.
 */
#include "framework/ui/eUILayer.h"

namespace Corvid {

const char* UILayerName(eUILayer layer) {
    switch (layer) {
        case eUILayer::Background: return "Background";
        case eUILayer::Menu: return "Menu";
        case eUILayer::Popup: return "Popup";
        case eUILayer::AlwaysOnTop: return "AlwaysOnTop";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "Menu";
}

bool ParseUILayer(const std::string& text, eUILayer& out) {
    for (int i = 0; i < kUILayerCount; ++i) {
        auto l = static_cast<eUILayer>(i);
        // The match is exact: "Popup" and "2" both give Popup, "popup" and "02" fail.
        if (text == UILayerName(l) || text == std::to_string(i)) {
            out = l;
            return true;
        }
    }
    return false;
}

}  // namespace Corvid
