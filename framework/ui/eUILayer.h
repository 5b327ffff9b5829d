#pragma once
// The four layers of the UI canvas; a higher layer is drawn over a lower one.
#include <string>

namespace Corvid {

enum class eUILayer { Background = 0, Menu = 1, Popup = 2, AlwaysOnTop = 3 };

constexpr int kUILayerCount = 4;

/// "Background", "Menu", "Popup", "AlwaysOnTop".
const char* UILayerName(eUILayer layer);
/// Parses a layer name or its number; false (out unchanged) when it is neither.
bool ParseUILayer(const std::string& text, eUILayer& out);

}  // namespace Corvid
