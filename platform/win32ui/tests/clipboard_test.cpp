#include "win32ui/clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
HGLOBAL Block(const void* bytes, size_t size)
{
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    std::memcpy(GlobalLock(mem), bytes, size);
    GlobalUnlock(mem);
    return mem;
}

std::string Narrow(HANDLE mem)
{
    std::string s = static_cast<const char*>(GlobalLock(mem));
    GlobalUnlock(mem);
    return s;
}

std::u16string Wide(HANDLE mem)
{
    std::u16string s = static_cast<const char16_t*>(GlobalLock(mem));
    GlobalUnlock(mem);
    return s;
}

TEST(Clipboard, TextInEveryFormatWithConversions)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));  // one opener at a time
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    const char16_t text[] = u"a\u4E2D";
    HGLOBAL mem = Block(text, sizeof(text));
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, mem), mem);
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), mem);
    EXPECT_EQ(Narrow(GetClipboardData(CF_TEXT)), "a\xD6\xD0");  // converted
    EXPECT_EQ(Narrow(GetClipboardData(CF_OEMTEXT)), "a\xD6\xD0");
    ASSERT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);  // closed
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));

    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());  // frees the blocks it held
    EXPECT_EQ(GlobalSize(mem), 0u);
    HGLOBAL narrow = Block("x\xCE\xC4", 4);
    EXPECT_EQ(SetClipboardData(CF_TEXT, narrow), narrow);
    EXPECT_EQ(Wide(GetClipboardData(CF_UNICODETEXT)), u"x\u6587");
    EXPECT_EQ(SetClipboardData(CF_TEXT, narrow), narrow);  // the same block again stays alive
    EXPECT_EQ(Narrow(GetClipboardData(CF_TEXT)), "x\xCE\xC4");
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
    CloseClipboard();
    HGLOBAL stray = Block("y", 2);
    EXPECT_EQ(SetClipboardData(CF_TEXT, stray), nullptr);  // not open: the block stays ours
    GlobalFree(stray);
}
}  // namespace

TEST(Clipboard, ASwitchMakesOpeningFail)
{
    plat::ClipboardTest_FailOpen(true);
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_FALSE(CloseClipboard());
    plat::ClipboardTest_FailOpen(false);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(CloseClipboard());
}
