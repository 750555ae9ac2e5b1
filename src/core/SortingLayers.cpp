/*
 * Holds one process-wide table of layer names, where a name's index is its drawing position.
 */
#include "core/SortingLayers.h"

#include <algorithm>

namespace sq {

namespace {
std::vector<std::string>& Table() {
    static std::vector<std::string> table{"Default"};
    return table;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
    Table() = std::move(names);
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& t = Table();
    auto it = std::find(t.begin(), t.end(), name);
    // With {"Sky", "Default"} an unknown name gives 1; with {"Sky"} both searches fail and the
    // result is 0.
    if (it == t.end() && name != "Default") it = std::find(t.begin(), t.end(), "Default");
    return it == t.end() ? 0 : static_cast<int>(it - t.begin());
}

const std::vector<std::string>& SortingLayers::names() {
    return Table();
}

}  // namespace sq
