#include "system/core/NetCmd.h"

#include <gtest/gtest.h>

#include <string>

#include "base/packs/ConnectPack.h"
#include "base/packs/SwitchPackPool.h"
#include "system/core/GlbSysMsgList.h"

namespace
{
std::string BufOf(const SNetCmd& cmd)
{
    return std::string(reinterpret_cast<const char*>(cmd.GetBuf()), cmd.GetBufSize());
}

TEST(NetCmd, OwnsACopyOfItsBuffer)
{
    SNetCmd cmd;
    EXPECT_EQ(cmd.GetCmdID(), -1);
    EXPECT_EQ(cmd.GetBuf(), nullptr);
    cmd.SetCmdID(12);
    cmd.SetBuf("abcd", 4);
    const BYTE* first = cmd.GetBuf();
    cmd.SetBuf("wxyz", 4);  // same size: the buffer stays
    EXPECT_EQ(cmd.GetBuf(), first);
    EXPECT_EQ(BufOf(cmd), "wxyz");
    cmd.SetBuf("12345678", 8);
    EXPECT_EQ(BufOf(cmd), "12345678");

    const SNetCmd copy(cmd);
    SNetCmd assigned;
    assigned = cmd;
    for (const SNetCmd* other : {&copy, static_cast<const SNetCmd*>(&assigned)})
    {
        EXPECT_EQ(other->GetCmdID(), 12);
        EXPECT_NE(other->GetBuf(), cmd.GetBuf());
        EXPECT_EQ(BufOf(*other), "12345678");
    }

    cmd.SetBuf(nullptr, 0);
    EXPECT_EQ(cmd.GetBuf(), nullptr);
    EXPECT_EQ(cmd.GetCmdID(), 12);
    assigned.Cleanup();
    EXPECT_EQ(assigned.GetCmdID(), -1);
    EXPECT_EQ(assigned.GetBufSize(), 0u);
    EXPECT_EQ(assigned.GetBuf(), nullptr);
}

TEST(GlbSysMsgList, ReturnsItsPacksWhenDestroyed)
{
    const WORD header[4] = {1, 0, 0, 0};
    DestroyHPack(CreateHPack("warm", 4, 0, header, 1), 1);
    DestroyHPack(CreateHPack("warm", 4, 0, header, 1), 1);
    const DWORD freeBefore = g_SwitchHPackPool.GetFreeCount(1);
    {
        CGlbSysMsgList list;
        EXPECT_TRUE(list.IsBuilt());
        EXPECT_EQ(list.GetLength(), 256u);
        list.InsertPointer(CreateHPack("ab", 2, 0, header, 1));
        list.InsertPointer(CreateHPack("cd", 2, 0, header, 1));
    }
    EXPECT_EQ(g_SwitchHPackPool.GetFreeCount(1), freeBefore);
}
}  // namespace
