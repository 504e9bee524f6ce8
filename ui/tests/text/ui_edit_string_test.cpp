#include "ui/text/UIEditString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using S = CUIEditString;

std::u16string Text(const S& s)
{
    return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength()));
}

// Pool tests need the process to hold no string.
class UIEditStringPool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(S::s_nObjNumb, 0);
        S::ClearAllBuffer();
        ASSERT_EQ(S::s_dwNewMemoryTotal, 0u);
    }
};

TEST_F(UIEditStringPool, DefaultStringUsesTheSharedEmptyText)
{
    {
        S s;
        EXPECT_EQ(s.GetLength(), 0);
        EXPECT_EQ(s.GetBufferLength(), 0);
        EXPECT_EQ(s.GetString(), S::s_wUIDefChar);
        EXPECT_EQ(s.GetString()[0], 0);
        EXPECT_EQ(static_cast<int>(s), 0);
        EXPECT_EQ(S::s_nObjNumb, 1);
        EXPECT_EQ(S::GetUIStringMemoryTotal(), 16u);
    }
    EXPECT_EQ(S::s_nBufferNumb, 0);
    EXPECT_EQ(S::s_nObjNumb, 0);
}

TEST_F(UIEditStringPool, CapacityClasses)
{
    const struct
    {
        int want, capacity;
    } cases[] = {{0, 16},    {14, 16},   {15, 32},   {30, 32},   {31, 64},
                 {126, 128}, {254, 256}, {510, 512}, {511, 516}, {1000, 1005}};
    for (const auto& c : cases)
    {
        S s;
        ASSERT_EQ(s.Resize(c.want), 1);
        EXPECT_EQ(s.GetBufferLength(), c.capacity) << c.want;
        s.ClealStringAndMemory();
        S::ClearAllBuffer();
    }
    // A smaller class cuts the text to capacity - 1.
    S s(u"0123456789abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(s.GetBufferLength(), 64);
    S::ClearAllBuffer();
    ASSERT_EQ(s.Resize(3), 1);
    EXPECT_EQ(s.GetBufferLength(), 16);
    EXPECT_EQ(Text(s), u"0123456789abcde");
    EXPECT_EQ(S::s_nBufferNumb, 1);  // the old buffer went back as a spare
    EXPECT_EQ(S::s_nBufferLeng[0], 64);
}

TEST_F(UIEditStringPool, SparesAreTakenFirstFitAndTheHighestMovesDown)
{
    std::vector<char16_t*> made;
    const int caps[] = {16, 32, 128, 64, 256};
    for (int c : caps)
    {
        int cap = c;
        made.push_back(S::NewBuffer(cap));
    }
    for (size_t i = 0; i < made.size(); ++i) S::DelBuffer(made[i], caps[i]);
    ASSERT_EQ(S::s_nBufferNumb, 5);
    EXPECT_EQ(S::s_dwNewMemoryTotal, 2u * (16 + 32 + 128 + 64 + 256));

    int cap = 100;  // first fit is slot 2 (128); slot 4 moves into it
    EXPECT_EQ(S::NewBuffer(cap), made[2]);
    EXPECT_EQ(cap, 128);
    EXPECT_EQ(S::s_nBufferNumb, 4);
    EXPECT_EQ(S::s_pBakBuffer[2], made[4]);
    EXPECT_EQ(S::s_nBufferLeng[2], 256);
    EXPECT_EQ(S::s_pBakBuffer[4], nullptr);
    S::DelBuffer(made[2], 128);

    cap = 1000;  // nothing fits: a new buffer of exactly that size
    char16_t* big = S::NewBuffer(cap);
    EXPECT_EQ(cap, 1000);
    EXPECT_EQ(S::s_dwNewMemoryTotal, 2u * (16 + 32 + 128 + 64 + 256 + 1000));
    S::DelBuffer(big, 1000);
    S::ClearAllBuffer();
    EXPECT_EQ(S::s_nBufferNumb, 0);
    EXPECT_EQ(S::s_dwNewMemoryTotal, 0u);
}

TEST_F(UIEditStringPool, AFullPoolFreesSmallBuffersAndReplacesTheOldest)
{
    char16_t* spares[16];
    for (auto& p : spares)
    {
        int cap = 16;
        p = S::NewBuffer(cap);
    }
    for (auto* p : spares) S::DelBuffer(p, 16);
    ASSERT_EQ(S::s_nBufferNumb, 16);
    const uint32_t full = S::s_dwNewMemoryTotal;

    int cap = 32;
    char16_t* small = S::NewBuffer(cap);  // no spare fits 32
    S::DelBuffer(small, 32);
    EXPECT_EQ(S::s_dwNewMemoryTotal, full);
    EXPECT_EQ(S::s_pBakBuffer[15], spares[15]);

    cap = 64;
    char16_t* large = S::NewBuffer(cap);
    S::DelBuffer(large, 64);
    EXPECT_EQ(S::s_nBufferNumb, 16);
    EXPECT_EQ(S::s_pBakBuffer[0], spares[1]);
    EXPECT_EQ(S::s_pBakBuffer[15], large);
    EXPECT_EQ(S::s_nBufferLeng[15], 64);
    EXPECT_EQ(S::s_dwNewMemoryTotal, full - 32 + 128);
}

TEST_F(UIEditStringPool, TheLastStringEmptiesThePool)
{
    {
        S a(u"first text");
        S b(a);
        S c(u"a text long enough for the class of sixty-four");
        EXPECT_EQ(S::s_nObjNumb, 3);
        EXPECT_EQ(S::GetUIStringNewMemorySize(), 2u * (16 + 16 + 64));
        EXPECT_EQ(S::GetUIStringMemoryTotal(), 3u * 16 + 2u * 96);
        EXPECT_EQ(S::GetUIStringNewMemroyMaxInDebug(), 0u);
        c.ClealStringAndMemory();
        EXPECT_EQ(S::s_nBufferNumb, 1);
        S d(u"reuses");  // class 16 takes the first fit: the 64 spare
        EXPECT_EQ(d.GetBufferLength(), 64);
        EXPECT_EQ(S::s_nBufferNumb, 0);
    }
    EXPECT_EQ(S::s_nObjNumb, 0);
    EXPECT_EQ(S::s_nBufferNumb, 0);
    EXPECT_EQ(S::s_dwNewMemoryTotal, 0u);
}

TEST(UIEditString, ConstructionAndAssignment)
{
    S a(u"hello");
    a.SetStringWidth(40);
    S copy(a);
    EXPECT_EQ(Text(copy), u"hello");
    EXPECT_EQ(copy.GetStringWidth(), 40);
    EXPECT_EQ(copy.GetBufferLength(), 16);

    S part(u"abcdef", 3);
    EXPECT_EQ(Text(part), u"abc");
    S none(nullptr);
    EXPECT_EQ(none.GetLength(), 0);

    S b;
    b = a;
    EXPECT_EQ(Text(b), u"hello");
    EXPECT_EQ(b.GetStringWidth(), 40);
    b = u"other";
    EXPECT_EQ(b.GetStringWidth(), 40);  // text assignment keeps the width
    b = static_cast<const char16_t*>(nullptr);
    EXPECT_EQ(b.GetLength(), 0);
    EXPECT_EQ(b.GetStringWidth(), 0);
    b = u"again";
    b = b.GetString();
    EXPECT_EQ(Text(b), u"again");
    b = b.GetString() + 2;  // a tail of its own text
    EXPECT_EQ(Text(b), u"ain");

    S n;
    n.SetNumb(-1234);
    EXPECT_EQ(Text(n), u"-1234");
    EXPECT_EQ(n.GetBufferLength(), 64);
    n.SetNumb64(-9223372036854775807LL - 1);
    EXPECT_EQ(Text(n), u"-9223372036854775808");
    n = u"x=";
    n += 42;
    EXPECT_EQ(Text(n), u"x=42");
}

TEST(UIEditString, Editing)
{
    S s(u"abcdefg");
    s.SetString(s.GetString(), 2, 3);
    EXPECT_EQ(Text(s), u"cde");
    s.SetString(u"xyz", -4, 2);
    EXPECT_EQ(Text(s), u"xy");
    s.SetString(u"q", 0, -1);
    EXPECT_EQ(Text(s), u"xy");
    const char16_t withZero[] = {u'a', 0, u'b'};
    s.SetString(withZero, 0, 3);
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(Text(s), std::u16string(withZero, 3));
    S embedded;
    embedded.SetString(withZero, 0, 3);
    EXPECT_FALSE(embedded.IsSame(u"a"));  // the text's end is not read past
    s.SetString(u"q", 0, 0);
    EXPECT_EQ(s.GetLength(), 0);
    s = u"abc";
    s.SetString(nullptr, 0, 2);  // no text: empty
    EXPECT_EQ(s.GetLength(), 0);

    struct DelCase
    {
        int index, count;
        std::u16string want;
    } dels[] = {{3, 100, u"abc"}, {10, 1, u"abcdef"}, {-2, 2, u"cdef"}, {1, 2, u"adef"}, {2, 0, u"abcdef"}};
    for (const auto& c : dels)
    {
        S t(u"abcdef");
        t.Del(c.index, c.count);
        EXPECT_EQ(Text(t), c.want) << c.index << "," << c.count;
        EXPECT_EQ(t[t.GetLength()], 0);
    }

    S m(u"a1b22c");
    m.DelMiddle(u'0', u'9', 0, 100);
    EXPECT_EQ(Text(m), u"abc");
    S m2(u"1a2b3");
    m2.DelMiddle(u'0', u'9', 1, 4);
    EXPECT_EQ(Text(m2), u"1ab3");

    S ins(u"ad");
    ins.Insert(1, u'b');
    ins.Insert(99, u'e');
    ins.Insert(-5, u'>');
    EXPECT_EQ(Text(ins), u">abde");
    ins.Insert(3, u'c', 2);
    EXPECT_EQ(Text(ins), u">abccde");
    ins.Insert(1, u"XY", 1);
    EXPECT_EQ(Text(ins), u">Xabccde");
    ins.Insert(0, ins.GetString(), 2);  // own buffer: nothing
    EXPECT_EQ(Text(ins), u">Xabccde");
    ins.Insert(0, ins.GetString() + 2, 2);  // a stretch of it: copied first
    EXPECT_EQ(Text(ins), u"ab>Xabccde");

    S grow;
    for (int i = 0; i < 40; ++i) grow += u'z';
    EXPECT_EQ(grow.GetLength(), 40);
    EXPECT_EQ(grow.GetBufferLength(), 64);
    grow += grow;  // appending a string to itself appends nothing
    EXPECT_EQ(grow.GetLength(), 40);

    S r(u"abab");
    r.Replace(S(u"ab"), S(u"X"));
    EXPECT_EQ(Text(r), u"Xab");
    r.Replace(S(u"zz"), S(u"Q"));
    EXPECT_EQ(Text(r), u"Xab");
    r.Replace(u"ab", 1, u"123", 2);
    EXPECT_EQ(Text(r), u"X12b");
    r.Replace(u"12", 2, nullptr, 5);
    EXPECT_EQ(Text(r), u"Xb");

    S a(u"one"), b(u"two");
    a.SetStringWidth(3);
    a.Swap(b);
    EXPECT_EQ(Text(a), u"two");
    EXPECT_EQ(b.GetStringWidth(), 3);
}

TEST(UIEditString, DistillStringWalksWords)
{
    S s(u"  red green ");
    S out;
    int pos = 0;
    s.DistillString(out, pos);
    EXPECT_EQ(Text(out), u"red");
    EXPECT_EQ(pos, 2);
    pos += out.GetLength();
    s.DistillString(out, pos);
    EXPECT_EQ(Text(out), u"green");
    EXPECT_EQ(pos, 6);
    pos = 11;
    s.DistillString(out, pos);
    EXPECT_TRUE(out.IsEmpty());
    pos = 40;
    s.DistillString(out, pos);
    EXPECT_TRUE(out.IsEmpty());
}

TEST(UIEditString, SearchingAndComparing)
{
    S s(u"banana");
    EXPECT_EQ(s.FindNextChar(0, u'n'), 2);
    EXPECT_EQ(s.FindNextChar(-3, u'b'), 0);
    EXPECT_EQ(s.FindNextChar(3, u'n'), 4);
    EXPECT_EQ(s.FindNextChar(0, 0), 6);
    EXPECT_EQ(s.FindNextChar(0, u'x'), -1);
    EXPECT_EQ(s.FindLastChar(5, u'n'), 4);
    EXPECT_EQ(s.FindLastChar(3, u'n'), 2);
    EXPECT_EQ(s.FindLastChar(-1, u'b'), -1);
    EXPECT_EQ(s.FindFirstOf(0, u"na"), 2);
    EXPECT_EQ(s.FindFirstOf(3, u"na"), 4);
    EXPECT_EQ(s.FindFirstOf(0, u"nab"), -1);
    EXPECT_EQ(s.FindFirstOf(0, nullptr), -1);
    EXPECT_EQ(s.UISStrStr(1, u"an"), s.GetString() + 1);
    EXPECT_EQ(s.UISStrStr(6, u"a"), nullptr);
    EXPECT_EQ(S().UISStrStr(0, u""), nullptr);

    S empty;
    EXPECT_TRUE(empty.IsSame(static_cast<const char16_t*>(nullptr)));
    EXPECT_TRUE(empty.IsSame(u""));
    EXPECT_FALSE(empty.IsSame(u"a"));
    EXPECT_FALSE(s.IsSame(static_cast<const char16_t*>(nullptr)));
    EXPECT_TRUE(s.IsSame(u"banana"));
    EXPECT_FALSE(s.IsSame(u"banan"));
    EXPECT_FALSE(s.IsSame(u"bananas"));
    EXPECT_TRUE(s == u"banana");
    EXPECT_TRUE(s != u"Banana");
    EXPECT_TRUE(s.IsSame(S(u"banana")));
    EXPECT_FALSE(s.IsSame(S(u"banan")));

    EXPECT_EQ(empty.Compare(static_cast<const char16_t*>(nullptr)), 0);
    EXPECT_EQ(empty.Compare(u""), -1);
    EXPECT_EQ(empty.Compare(S()), 0);
    EXPECT_EQ(s.Compare(S()), 1);
    EXPECT_EQ(empty.Compare(s), -1);
    EXPECT_EQ(s.Compare(static_cast<const char16_t*>(nullptr)), 1);
    EXPECT_LT(s.Compare(u"bananas"), 0);
    EXPECT_GT(s.Compare(u"Banana"), 0);
    EXPECT_EQ(s.CompareNoCase(u"BANANA"), 0);
    EXPECT_EQ(s.CompareNoCase(S(u"BaNaNa")), 0);

    EXPECT_TRUE(s.IsSameHeaderStr(u"ban"));
    EXPECT_TRUE(s.IsSameHeaderStr(u""));
    EXPECT_FALSE(s.IsSameHeaderStr(u"bananas"));
    EXPECT_FALSE(s.IsSameHeaderStr(u"Ban"));
    EXPECT_TRUE(s.IsSameHeaderStrNoCase(u"BAN"));
    EXPECT_TRUE(empty.IsSameHeaderStr(static_cast<const char16_t*>(nullptr)));
    EXPECT_FALSE(empty.IsSameHeaderStr(u"a"));
    S at(u"`x");  // 0x60 matches 0x40: any pair 32 apart
    EXPECT_TRUE(at.IsSameHeaderStrNoCase(u"@"));
    EXPECT_FALSE(at.IsSameHeaderStr(u"@"));
}
}  // namespace
