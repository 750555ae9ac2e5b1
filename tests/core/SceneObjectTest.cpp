#include <gtest/gtest.h>

#include <vector>

#include "core/Engine.h"

namespace sq {
namespace {

// A carrier with its room reserved takes and gives back children without growing its list.
TEST(SceneObjectTest, ReservedChildrenFitWithoutGrowingTheList) {
    Engine engine;
    SceneObject* home = engine.CreateObject("home");
    SceneObject* carrier = engine.CreateObject("carrier", home);
    std::vector<SceneObject*> items;
    items.reserve(12);
    for (int i = 0; i < 12; ++i) items.push_back(engine.CreateObject("item", home));
    carrier->ReserveChildren(items.size());
    const SceneObject* const* storage = carrier->children().data();
    for (int round = 0; round < 2; ++round) {
        for (SceneObject* item : items) item->SetParent(carrier);
        ASSERT_EQ(carrier->children().size(), items.size());
        EXPECT_EQ(carrier->children().data(), storage);
        for (SceneObject* item : items) item->SetParent(home);
    }
}

}  // namespace
}  // namespace sq
