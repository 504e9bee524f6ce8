#include <gtest/gtest.h>

#include <string>

#include "brelix/WordFilter.h"
#include "client/modules/CreateNameFilter.h"
#include "quillet/Convert.h"
#include "system/core/SysGlobals.h"

namespace
{
// Refuses any text holding "bad"; replaces "meh" (the filter then writes its whole cleaned
// text, up to 256 characters).
class NameTestFilter : public IWordFilter
{
public:
    int CheckText(const char16_t* text, int* length, char16_t* out) override
    {
        ++calls;
        lastLength = length ? *length : -1;
        const std::u16string t = text ? text : u"";
        if (t.find(u"bad") != std::u16string::npos)
        {
            if (out) std::char_traits<char16_t>::copy(out, u"no-bad", 7);
            return 2;
        }
        if (t.find(u"meh") != std::u16string::npos && out)
        {
            for (int i = 0; i < 255; ++i) out[i] = u'*';
            out[255] = 0;
            return 1;
        }
        return 0;
    }
    int CheckName(const char16_t* name) override { return std::u16string(name).find(u"x") == std::u16string::npos; }
    int calls = 0;
    int lastLength = 0;
};

struct FilterInstall
{
    explicit FilterInstall(IWordFilter* filter) : saved(g_SysGobals.pWordFilter) { g_SysGobals.pWordFilter = filter; }
    ~FilterInstall() { g_SysGobals.pWordFilter = saved; }
    IWordFilter* saved;
};

void* FailingFilterAlloc(size_t)
{
    return nullptr;
}
}  // namespace

TEST(TruncateToByteLimit, KeepsWholeCharactersWithinTwiceNBytes)
{
    const struct
    {
        std::u16string text;
        int n;
        std::u16string want;
    } cases[] = {
        {u"ab&cdefghij", 9, u"ab&cdefghij"},                  // 11 single bytes: within 18
        {u"一二三四五&六七八九十", 9, u"一二三四五&六七八"},  // 10 + 1 + 6 bytes
        {u"一二三四五六七八九&", 9, u"一二三四五六七八九"},   // 18 bytes, the "&" dropped
        {u"一二三四五", 4, u"一二三四"},                      // 8 bytes
        {u"abcdefghij", 4, u"abcdefgh"},
        {u"abc", 4, u"abc"},  // at most n characters: whole
        {u"", 4, u""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.want, TruncateToByteLimit(c.text.c_str(), c.n)) << c.n;
    EXPECT_EQ(u"", TruncateToByteLimit(nullptr, 9));
}

TEST(CheckWordFilter, RefusalCopiesTheFilterTextWithinTheWorkBuffer)
{
    std::u16string out;
    char16_t work[22];
    EXPECT_EQ(0, CheckWordFilter(work, 44, u"bad", out));  // no filter: passes

    NameTestFilter filter;
    FilterInstall install(&filter);
    for (char16_t& c : work) c = u'#';
    EXPECT_EQ(1, CheckWordFilter(work, 44, u"so bad", out));
    EXPECT_EQ(u"no-bad", out);
    EXPECT_EQ(u"no-bad", std::u16string(work));
    EXPECT_EQ(44, filter.lastLength);

    // A pass with a long cleaned text never writes past the 44-byte buffer.
    char16_t guarded[22 + 8];
    for (char16_t& c : guarded) c = u'#';
    EXPECT_EQ(0, CheckWordFilter(guarded, 44, u"meh", out));
    for (int i = 22; i < 30; ++i) EXPECT_EQ(u'#', guarded[i]) << i;
    EXPECT_EQ(0, guarded[0]);
}

TEST(CheckForbiddenWords, SizesTheBufferAndFailsQuietlyWithoutHeap)
{
    NameTestFilter filter;
    FilterInstall install(&filter);
    const struct
    {
        size_t len;
        int bytes;
    } sizes[] = {{10, 64}, {40, 128}, {100, 256}, {300, 800}, {450, 900}};
    for (const auto& s : sizes)
    {
        const std::u16string text = u"bad" + std::u16string(s.len - 3, u'a');
        EXPECT_EQ(1, CheckForbiddenWords(text.c_str(), 0)) << s.len;
        EXPECT_EQ(s.bytes, filter.lastLength) << s.len;
    }
    const std::u16string clean(450, u'a');
    EXPECT_EQ(0, CheckForbiddenWords(clean.c_str(), 0));

    SetWordFilterAllocator(&FailingFilterAlloc);
    const int before = filter.calls;
    EXPECT_EQ(0, CheckForbiddenWords((u"bad" + std::u16string(447, u'a')).c_str(), 1));
    EXPECT_EQ(before, filter.calls);               // the filter never ran
    EXPECT_EQ(1, CheckForbiddenWords(u"bad", 0));  // small texts need no heap
    SetWordFilterAllocator(nullptr);
}
