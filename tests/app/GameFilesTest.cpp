/*
 * Pins how two names are joined into save and suspend file names.
 */
#include "app/GameFiles.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(GameFiles, JoinSanitisedNames) {
    EXPECT_EQ(SaveFileName("DefaultCompany", "Zartuga"), "DefaultCompany.Zartuga.savedata.json");
    // Slashes become underscores and the leading dots go, so the result holds no path step.
    EXPECT_EQ(SaveFileName("../Evil", "a/b"), "_Evil.a_b.savedata.json");
    EXPECT_EQ(SuspendFileName("../Evil", "a/b"), "_Evil.a_b.suspended.json");
}

} // namespace
} // namespace zt
