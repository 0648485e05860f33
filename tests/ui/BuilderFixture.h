#pragma once

#include "support/TestWorld.h"
#include "ui/Widgets.h"

#include <gtest/gtest.h>

namespace zt::test {

// A screen's canvas to build one shared piece on, as a screen would.
class BuilderTest : public ::testing::Test {
protected:
    BuilderTest() : world(t.world()), canvas(ui::ScreenCanvas(world)) {}

    TestWorld t;
    World& world;
    GameObject& canvas;
};

} // namespace zt::test
