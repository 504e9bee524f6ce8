#include "brelix/KVString.h"

#include <gtest/gtest.h>

TEST(KVString, AssignAppendCompareAndFormat)
{
    CKVString s;
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_STREQ(s.c_str(), "");
    s = "Item";
    s += ".bin";
    EXPECT_EQ(s, "Item.bin");
    EXPECT_EQ(s.CompareNoCase("ITEM.BIN"), 0);
    EXPECT_NE(s.Compare("ITEM.BIN"), 0);
    s = static_cast<const char*>(nullptr);
    EXPECT_TRUE(s.IsEmpty());
    s.Format("%s_%d", "a", 7);
    EXPECT_STREQ(s, "a_7");
    s.Empty();
    EXPECT_EQ(s.GetLength(), 0);

    CKVStringW w(u"中文");
    w += u"测试";
    EXPECT_EQ(w.GetLength(), 4);
    EXPECT_EQ(w, u"中文测试");
}
