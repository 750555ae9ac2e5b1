#pragma once
// The project's sorting layers by name, in drawing order (the first is drawn first, at the back).
#include <string>
#include <string_view>
#include <vector>

namespace sq {

class SortingLayers {
public:
    // Replaces the table. Until it is set the table holds just "Default".
    static void Set(std::vector<std::string> names);
    // Drawing position of the named layer. An empty or unknown name draws with "Default" (or at
    // the back when the table has no "Default"), so a typo shows up on screen rather than crashing.
    static int IndexOf(std::string_view name);
    static const std::vector<std::string>& names();
};

}  // namespace sq
