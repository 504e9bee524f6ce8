#include "win32/keyboard.h"

#include <gtest/gtest.h>

namespace
{
TEST(Keyboard, StateBytesFollowKeysAndToggles)
{
    plat::ClearKeyboardState();
    plat::SetKeyDown(0x41, true);
    plat::SetKeyDown(0x14, true);  // Caps Lock: down and toggled on
    plat::SetKeyDown(0x14, true);  // a repeat does not toggle again
    plat::SetKeyDown(0x14, false);
    plat::SetKeyDown(300, true);  // ignored
    BYTE keys[256] = {};
    ASSERT_TRUE(GetKeyboardState(keys));
    EXPECT_EQ(keys[0x41], 0x80);
    EXPECT_EQ(keys[0x14], 0x01);
    plat::SetKeyDown(0x41, false);
    keys[0x10] = 0x80;
    ASSERT_TRUE(SetKeyboardState(keys));
    BYTE again[256] = {};
    GetKeyboardState(again);
    EXPECT_EQ(again[0x41], 0x80);  // the table set wins over the earlier release
    EXPECT_EQ(again[0x10], 0x80);
    EXPECT_FALSE(GetKeyboardState(nullptr));
    plat::ClearKeyboardState();
}
}  // namespace
