#include "win32/carray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<int> Items(const CArray<int, int>& a)
{
    std::vector<int> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) v.push_back(a[i]);
    return v;
}
}  // namespace

TEST(CArray, GrowsInsertsRemovesAndRefusesBadIndexes)
{
    CArray<int, int> a;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetUpperBound(), -1);
    EXPECT_EQ(a.GetData(), nullptr);
    EXPECT_EQ(a.Add(5), 0);
    EXPECT_EQ(a.Add(7), 1);
    a.InsertAt(1, 6);
    a.InsertAt(0, 1, 2);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 1, 5, 6, 7}));
    a.RemoveAt(1, 2);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 6, 7}));
    a.RemoveAt(2, 100);  // as many as there are
    EXPECT_EQ(Items(a), (std::vector<int>{1, 6}));
    a.SetAtGrow(4, 9);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 6, 0, 0, 9}));
    a.SetAt(2, 3);
    a[3] = 4;
    EXPECT_EQ(Items(a), (std::vector<int>{1, 6, 3, 4, 9}));
    EXPECT_EQ(a.GetData()[4], 9);

    // Bad indexes change nothing and read a default element.
    a.SetAt(5, 1);
    a.SetAt(-1, 1);
    a.RemoveAt(-1);
    a.RemoveAt(5);
    a.InsertAt(-2, 1);
    a.SetAtGrow(-1, 1);
    a[7] = 8;
    EXPECT_EQ(a.GetAt(7), 0);
    EXPECT_EQ(a.GetAt(-1), 0);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 6, 3, 4, 9}));

    CArray<int, int> b;
    b.Copy(a);
    EXPECT_EQ(b.Append(a), 5);
    EXPECT_EQ(b.GetCount(), 10);
    EXPECT_EQ(b.Append(b), 10);
    EXPECT_EQ(b.GetSize(), 20);
    b.SetSize(2);
    EXPECT_EQ(Items(b), (std::vector<int>{1, 6}));
    b.SetSize(-3);
    EXPECT_TRUE(b.IsEmpty());
    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);

    CArray<std::u16string> texts;
    texts.Add(u"菜单");
    texts.InsertAt(0, texts[0]);  // an element of the array itself
    EXPECT_EQ(texts[1], u"菜单");
    EXPECT_EQ(texts[0], u"菜单");
}

TEST(CPtrArray, InsertsAtAnIndexAndHoldsThePointersUnowned)
{
    int first = 1, second = 2, third = 3;
    CPtrArray list;
    list.InsertAt(0, &first);
    list.InsertAt(0, &second);
    list.InsertAt(1, &third);
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list[0], &second);
    EXPECT_EQ(list.GetAt(1), &third);
    EXPECT_EQ(list[2], &first);
    EXPECT_EQ(list.GetAt(3), nullptr);
    list.SetSize(0);
    EXPECT_EQ(first + second + third, 6);  // nothing was freed
}
