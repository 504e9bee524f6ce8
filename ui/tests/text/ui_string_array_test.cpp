#include "ui/text/UIStringArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::u16string> Strings(const CUIStringArray& a)
{
    std::vector<std::u16string> out;
    for (int i = 0; i < a.GetSize(); ++i) out.emplace_back(a[i].GetString());
    return out;
}

CUIStringArray ArrayOf(std::vector<const char16_t*> texts, ENUM_UISTRINGARRAY_SORT_TYPE type, int noCase,
                       int capacity = 8)
{
    CUIStringArray a(type, noCase);
    a.Resize(capacity);
    for (const char16_t* t : texts) a.Add(t);
    return a;
}

TEST(UIStringArray, ComparisonsOrderNullsAndSameTexts)
{
    const char16_t* abc = u"abc";
    const struct
    {
        CUIStringArray::CompareFn fn;
        const char16_t* a;
        const char16_t* b;
        int sign;
    } cases[] = {
        {UIStrCompare, nullptr, nullptr, 0},
        {UIStrCompare, nullptr, u"", -1},
        {UIStrCompare, u"", nullptr, 0},
        {UIStrCompare, u"a", nullptr, 1},
        {UIStrCompare, abc, abc, 0},
        {UIStrCompare, u"B", u"a", -1},
        {UIStrCompareDesc, nullptr, u"x", 1},
        {UIStrCompareDesc, u"x", nullptr, -1},
        {UIStrCompareDesc, u"", nullptr, 0},
        {UIStrCompareDesc, u"a", u"b", 1},
        {UIStrCompareNoCase, u"B", u"a", 1},
        {UIStrCompareNoCase, u"ABC", u"abc", 0},
        {UIStrCompareNoCase, nullptr, u"a", -1},
        {UIStrCompareNoCaseDesc, u"B", u"a", -1},
        {UIStrCompareNoCaseDesc, u"x", nullptr, -1},
    };
    for (const auto& c : cases)
    {
        const int r = c.fn(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << (c.a ? "a" : "null") << " " << (c.b ? "b" : "null");
    }
}

TEST(UIStringArray, SortedInsertionFindsTheRightPlace)
{
    CUIStringArray a = ArrayOf({u"b", u"d"}, UISTRINGARRAY_SORT_ASCEND, 0);
    EXPECT_EQ(a.Insert(u"c"), 1);
    EXPECT_EQ(a.Insert(u"a"), 0);
    EXPECT_EQ(a.Add(u"e"), 4);
    EXPECT_EQ(a.Insert(7, u"x"), -1);  // index beyond the count
    EXPECT_EQ(a.Insert(0, u"dd"), 4);  // the index is ignored when sorted
    EXPECT_EQ(Strings(a), (std::vector<std::u16string>{u"a", u"b", u"c", u"d", u"dd", u"e"}));

    CUIStringArray b = ArrayOf({u"b", u"d"}, UISTRINGARRAY_SORT_ASCEND, 0);
    b.GetAt(1).SetStringWidth(11);
    EXPECT_EQ(b.Insert(u"d"), 2);  // an equal last string: after it
    EXPECT_EQ(b.GetAt(1).GetStringWidth(), 11);
    EXPECT_EQ(b.Insert(u"b"), 0);  // an equal first string: before it

    for (int i = 0; i < a.GetSize(); ++i) EXPECT_EQ(a.FindFirstOf(a[i], 0, 100), i);
    EXPECT_EQ(a.FindFirstOf(u"cc", 0, 100), -1);
    EXPECT_EQ(a.FindFirstOfAlike(u"cc", 0, 100), 3);
    EXPECT_EQ(a.FindNextHeadStr(u"d", 0), 3);
    EXPECT_EQ(a.FindLastHeadStr(u"d", 100), 3);
    EXPECT_EQ(a.FindNextHeadStr(nullptr, 0), -1);
}

TEST(UIStringArray, FullArraysAndOutOfRangeAccess)
{
    CUIStringArray a = ArrayOf({u"x", u"y"}, UISTRINGARRAY_SORT_NONE, 0, 2);
    EXPECT_TRUE(a.IsFull());
    EXPECT_EQ(a.Add(u"z"), -1);
    EXPECT_EQ(a.Insert(0, u"z"), -1);
    EXPECT_EQ(a.Insert(u"z"), -1);
    EXPECT_EQ(Strings(a), (std::vector<std::u16string>{u"x", u"y"}));
    EXPECT_TRUE(a.GetAt(-1).IsEmpty());
    EXPECT_TRUE(a.GetAt(2).IsEmpty());
    EXPECT_TRUE(a.Last().IsSame(u"y"));
    CUIStringArray none;
    EXPECT_TRUE(none.Last().IsEmpty());
    EXPECT_EQ(none.Add(u"a"), -1);

    a.SetAt(5, CUIEditString(u"no"));
    EXPECT_EQ(a.GetSize(), 2);
    a.Empty();
    EXPECT_TRUE(a.IsEmpty());
    a.SetAt(1, CUIEditString(u"one"));
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_TRUE(a[1].IsSame(u"one"));
}

TEST(UIStringArray, UnsortedEditing)
{
    CUIStringArray a = ArrayOf({u"a", u"b", u"a", u"c"}, UISTRINGARRAY_SORT_NONE, 1);
    EXPECT_EQ(a.Insert(1, u"z"), 1);
    EXPECT_EQ(a.Insert(u"end"), 5);
    EXPECT_EQ(Strings(a), (std::vector<std::u16string>{u"a", u"z", u"b", u"a", u"c", u"end"}));
    a.Del(1);
    a.Del(40);
    EXPECT_EQ(Strings(a), (std::vector<std::u16string>{u"a", u"b", u"a", u"c", u"end"}));
    EXPECT_EQ(a.FindFirstOf(u"A", 0, 10), -1);  // exact, whatever the case setting
    EXPECT_EQ(a.FindFirstOf(u"a", 1, 10), 2);
    EXPECT_EQ(a.FindNextHeadStr(u"E", 0), 4);  // head search honours the case setting
    EXPECT_EQ(a.FindLastHeadStr(u"A", 10), 2);
    EXPECT_EQ(a.FindLastHeadStr(u"A", 1), 0);
    a.Del(u"A");  // every string the comparison finds equal
    EXPECT_EQ(Strings(a), (std::vector<std::u16string>{u"b", u"c", u"end"}));
    EXPECT_EQ(a.GetSizeMax(), 8);
}

TEST(UIStringArray, StylesResizeAndCopies)
{
    CUIStringArray a = ArrayOf({u"b", u"A", u"c"}, UISTRINGARRAY_SORT_NONE, 0);
    a.SetStyle(UISTRINGARRAY_SORT_DESCEND, 1);
    EXPECT_EQ(Strings(a), (std::vector<std::u16string>{u"c", u"b", u"A"}));
    a.SetStyle(UISTRINGARRAY_SORT_ASCEND, 0);
    EXPECT_EQ(Strings(a), (std::vector<std::u16string>{u"A", u"b", u"c"}));
    a.SetStyle(static_cast<ENUM_UISTRINGARRAY_SORT_TYPE>(7), 0);
    EXPECT_EQ(a.GetSortType(), UISTRINGARRAY_SORT_NONE);

    a.GetAt(0).SetStringWidth(9);
    CUIStringArray copy(a);
    EXPECT_EQ(Strings(copy), Strings(a));
    EXPECT_EQ(copy.GetSizeMax(), 8);
    EXPECT_EQ(copy[0].GetStringWidth(), 9);
    EXPECT_NE(copy[0].GetString(), a[0].GetString());

    const char16_t* kept = a[1].GetString();
    ASSERT_EQ(a.Resize(2), 1);  // records keep their buffers: no text is copied
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[1].GetString(), kept);
    ASSERT_EQ(a.Resize(0), 1);
    EXPECT_EQ(a.GetSizeMax(), 0);

    CUIStringArray b;
    b = copy;
    EXPECT_EQ(Strings(b), (std::vector<std::u16string>{u"A", u"b", u"c"}));
    EXPECT_EQ(b.GetSortType(), UISTRINGARRAY_SORT_NONE);
}
}  // namespace
