#include "quillet/Combine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
constexpr char16_t kCanary = 0xCCCC;

template <size_t N>
void Put(char16_t (&buffer)[N], std::u16string_view text)
{
    ASSERT_LT(text.size(), N);
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = 0;
}

TEST(CombineString, FillsPlaceholdersInPlace)
{
    char16_t buf[128];
    Put(buf, u"队长&001任命&002成为新的队长了, &001!");
    const std::u16string first = u"队长阿明任命&002成为新的队长了, 阿明!";
    EXPECT_EQ(Quillet_CombineStringW(buf, u"阿明", 1), static_cast<int>(first.size()));
    EXPECT_EQ(std::u16string(buf), first);
    const std::u16string second = u"队长阿明任命小红成为新的队长了, 阿明!";
    EXPECT_EQ(Quillet_CombineStringW(buf, u"小红", 2), static_cast<int>(second.size()));
    EXPECT_EQ(std::u16string(buf), second);

    // Inserted text is not searched again; a null argument is the empty text.
    Put(buf, u"[&001]&001");
    Quillet_CombineStringW(buf, u"&001", 1);
    EXPECT_EQ(std::u16string(buf), u"[&001]&001");
    Quillet_CombineStringW(buf, nullptr, 1);
    EXPECT_EQ(std::u16string(buf), u"[]");
}

TEST(CombineString, EscapesCodesAndMissingPlaceholders)
{
    const struct
    {
        std::u16string text;
        int n;
        std::u16string expected;
    } cases[] = {
        {u"&&001 &001", 1, u"&&001 X"},                      // an "&" after "&" starts no placeholder
        {u"&2255255255&199&0012", 1, u"&2255255255&199X2"},  // UI codes stay
        {u"&012 &12", 12, u"X &12"},                         // always three digits
        {u"Scene: ", 3, u"Scene: X"},                        // no placeholder: appended
        {u"&00", 1, u"&00X"},                                // cut off at the end: no placeholder
    };
    for (const auto& c : cases)
    {
        char16_t buf[64];
        Put(buf, c.text);
        Quillet_CombineStringW(buf, u"X", c.n);
        EXPECT_EQ(std::u16string(buf), c.expected) << "n " << c.n;
    }

    char16_t buf[16];
    Put(buf, u"a&001");
    for (int n : {0, -1, 100}) EXPECT_EQ(Quillet_CombineStringW(buf, u"X", n), -1);
    EXPECT_EQ(Quillet_CombineStringW(static_cast<char16_t*>(buf), u"X", 1, 0), -1);
    EXPECT_EQ(Quillet_CombineStringW(nullptr, u"X", 1, 16), -1);
    EXPECT_EQ(std::u16string(buf), u"a&001");
}

TEST(CombineString, StopsAtTheCapacity)
{
    // A pointer with capacity 8 inside a larger, canary-filled array.
    char16_t area[16];
    std::fill(std::begin(area), std::end(area), kCanary);
    const std::u16string text = u"ab&001c";
    std::copy(text.begin(), text.end(), area);
    area[text.size()] = 0;
    EXPECT_EQ(Quillet_CombineStringW(area, u"VWXYZ", 1, 8), 7);
    EXPECT_EQ(std::u16string(area), u"abVWXYZ");
    for (size_t i = 8; i < 16; ++i) EXPECT_EQ(area[i], kCanary);

    // An array gives its own extent; a surrogate pair is never cut in half.
    char16_t small[4];
    Put(small, u"ab");
    EXPECT_EQ(Quillet_CombineStringW(small, u"\U0001F600", 1), 2);
    EXPECT_EQ(std::u16string(small), u"ab");

    // A buffer without a terminator inside its capacity ends at its last unit.
    char16_t full[4] = {u'a', u'b', u'c', u'd'};
    EXPECT_EQ(Quillet_CombineStringW(full, u"X", 1), 3);
    EXPECT_EQ(std::u16string(full), u"abc");
}
}  // namespace
