#pragma once
// Draws every renderer on its object and below as one unit at the group's layer and order; inside
// the group they sort by their own layer and order. Groups nest.
#include <string>

#include "core/Component.h"

namespace sq {

class SortingGroup : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void OnAttached() override;
    void OnDestroy() override;
};

}  // namespace sq
