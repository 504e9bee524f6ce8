// The rules quest: its type, begin and idle destroy.
#include <gtest/gtest.h>

#include "rules/front/KVQuest.h"

TEST(QuestMembers, TypeBeginAndIdleDestroy)
{
    CKVQuest quest;
    EXPECT_EQ(quest.GetType(), 108);
    EXPECT_EQ(quest.OnBegin(), 1);
    quest.SetParent(4);
    quest.AddChild(9);
    quest.Destroy();  // does nothing: the object part keeps its links
    EXPECT_EQ(quest.GetParent(), 4);
    EXPECT_EQ(quest.ChildCount(), 1);
}
