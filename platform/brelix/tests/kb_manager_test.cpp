#include "brelix/KBManager.h"

#include <gtest/gtest.h>

#include "win32/keyboard.h"

namespace
{
TEST(KBManager, StateAndEventBytesFollowTheKeyboardState)
{
    plat::ClearKeyboardState();
    CKBManager kb;
    const BYTE* table = kb.GetKeyTable();
    plat::SetKeyDown(0x41, true);
    plat::SetKeyDown(17, true);
    kb.Refresh();
    EXPECT_TRUE(kb.IsKeyDown(0x41));
    EXPECT_EQ(table[0x41], 0x80);
    EXPECT_EQ(table[512 + 0x41], CKBManager::EVENT_DOWN);  // the event byte sits 512 bytes further
    EXPECT_EQ(kb.GetKeyEvent(17), CKBManager::EVENT_DOWN);

    kb.Refresh();  // held: the event is gone, the state stays
    EXPECT_TRUE(kb.IsKeyDown(0x41));
    EXPECT_EQ(kb.GetKeyEvent(0x41), 0);

    plat::SetKeyDown(0x41, false);
    kb.Refresh();
    EXPECT_FALSE(kb.IsKeyDown(0x41));
    EXPECT_EQ(kb.GetKeyEvent(0x41), CKBManager::EVENT_UP);
    EXPECT_TRUE(kb.IsKeyDown(17));
    kb.Refresh();
    EXPECT_EQ(kb.GetKeyEvent(0x41), 0);

    EXPECT_EQ(kb.GetKeyState(600), 0);  // outside the table
    EXPECT_EQ(kb.GetKeyEvent(600), 0);
    kb.Reset();
    EXPECT_FALSE(kb.IsKeyDown(17));
    plat::ClearKeyboardState();
}
}  // namespace
