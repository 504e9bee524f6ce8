#include "system/command/CommandCache.h"

#include <gtest/gtest.h>

namespace
{
SGameCommand Cmd(uint32_t id)
{
    SGameCommand c;
    c.m_dwCmdID = id;
    c.m_dwParam[0] = id * 10;
    return c;
}

TEST(CommandCache, FailuresKeepTheCommandUntilCleanedUp)
{
    SCommandCache cache;
    const SGameCommand a = Cmd(5);
    cache.m_byLocalFlag = 3;
    cache.SetCommand(&a);
    EXPECT_EQ(cache.GetDoingCmdID(), 5u);
    EXPECT_EQ(cache.m_byLocalFlag, 3);  // not carried
    EXPECT_EQ(cache.IsDoing(a, 1), 1);
    cache.FailCommand(0);
    cache.FailCommand(0);
    EXPECT_EQ(cache.GetFailedCounter(), 2u);
    EXPECT_EQ(cache.GetDoingCmdID(), 0u);
    EXPECT_EQ(cache.IsDoing(a, 1), 0);
    EXPECT_EQ(cache.m_dwCmdID, 5u);
    cache.FailCommand(1);
    EXPECT_EQ(cache.m_dwCmdID, 0u);
    EXPECT_EQ(cache.GetFailedCounter(), 0u);
    EXPECT_EQ(cache.m_dwRefID, 0xFFFFFFFFu);
}

TEST(CommandCache, StackPushesResumesAndForgets)
{
    SCmdStack stack(2);
    const SGameCommand a = Cmd(1), b = Cmd(2), c = Cmd(3), d = Cmd(4);
    stack.SetCommand(&a);
    ASSERT_EQ(stack.Push(&b, 0), S_OK);
    ASSERT_EQ(stack.Push(&c, 0), S_OK);
    EXPECT_EQ(stack.GetNumCommandsInStack(), 2u);
    EXPECT_EQ(stack.Push(&d, 0), static_cast<HRESULT>(0x80004005));
    EXPECT_EQ(stack.m_dwCmdID, 3u);
    ASSERT_EQ(stack.Push(&d, 1), S_OK);  // drops a, stacks c
    EXPECT_EQ(stack.GetNumCommands(), 3u);
    EXPECT_EQ(stack.GetStacked(0)->m_dwCmdID, 2u);
    EXPECT_EQ(stack.GetStacked(1)->m_dwCmdID, 3u);
    EXPECT_EQ(stack.m_dwCmdID, 4u);

    stack.FinishCommand();  // c resumes
    EXPECT_EQ(stack.GetDoingCmdID(), 3u);
    EXPECT_EQ(stack.m_dwParam[0], 30u);
    EXPECT_EQ(stack.GetNumCommandsInStack(), 1u);
    stack.FailCommand(1);  // b resumes
    EXPECT_EQ(stack.GetDoingCmdID(), 2u);
    EXPECT_EQ(stack.GetNumCommandsInStack(), 0u);
    stack.FinishCommand();
    EXPECT_EQ(stack.m_dwCmdID, 0u);
    EXPECT_EQ(stack.Pop(), nullptr);

    // Nothing is stacked while the cache is empty or finished.
    ASSERT_EQ(stack.Push(&a, 0), S_OK);
    stack.FailCommand(0);
    ASSERT_EQ(stack.Push(&b, 0), S_OK);
    EXPECT_EQ(stack.GetNumCommandsInStack(), 0u);
    ASSERT_EQ(stack.Push(&c, 0), S_OK);
    EXPECT_EQ(stack.GetNumCommandsInStack(), 1u);

    stack.SetCommand(&d);  // from outside: the stack is forgotten
    EXPECT_EQ(stack.GetNumCommandsInStack(), 0u);
    EXPECT_EQ(stack.GetDoingCmdID(), 4u);
    stack.FinishCommand();
    EXPECT_EQ(stack.m_dwCmdID, 0u);
}

TEST(CommandCache, UnlimitedStackGrowsAndShrinks)
{
    SCmdStack stack(0);
    SGameCommand c = Cmd(1);
    stack.SetCommand(&c);
    for (uint32_t i = 2; i <= 40; ++i)
    {
        c = Cmd(i);
        ASSERT_EQ(stack.Push(&c, 0), S_OK);
    }
    EXPECT_EQ(stack.GetNumCommandsInStack(), 39u);
    for (uint32_t i = 39; i >= 1; --i)
    {
        ASSERT_EQ(stack.Pop(), &stack);
        EXPECT_EQ(stack.m_dwCmdID, i);
    }
    stack.CleanUpAll();
    EXPECT_EQ(stack.m_dwCmdID, 0u);
}
}  // namespace
