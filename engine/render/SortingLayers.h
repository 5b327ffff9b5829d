#pragma once
// Named sorting layers, drawn in list order. The built-in list is
//   "Background", "Default", "Character", "Effect", "Foreground"
// and a game may replace it. An unknown name sorts as "Default" (logged once per name).
#include <string>
#include <vector>

namespace engine {

class SortingLayers {
public:
    static int IndexOf(const std::string& name);
    static const std::vector<std::string>& Names();
    static void SetNames(std::vector<std::string> names);
    static void ResetNames();
};

}  // namespace engine
