#include <gtest/gtest.h>
TEST(AssetGen, Placeholder) {}
