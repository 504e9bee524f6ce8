#include "win32/cstring.h"
#include "win32/string_resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// "乗" is 0x81 0x5C in GBK: its second byte is a backslash. "中" is 0xD6 0xD0.
const char* const kGbkBackslash = "\x81\x5C";
const char* const kZhong = "\xD6\xD0";

TEST(CString, CompareAndFoldOnlyAsciiLetters)
{
    const CString upper = CString("ABC") + kZhong;
    EXPECT_EQ(upper.GetLength(), 5);
    EXPECT_EQ(upper.CompareNoCase((std::string("abc") + kZhong).c_str()), 0);
    EXPECT_NE(upper.Compare((std::string("abc") + kZhong).c_str()), 0);
    // Bytes order unsigned: a GBK byte sorts after every ASCII byte.
    EXPECT_GT(CString(kZhong).Compare("z"), 0);
    EXPECT_LT(CString("a"), CString("b"));
    EXPECT_EQ(CString().Compare(nullptr), 0);
    EXPECT_TRUE(CString(nullptr).IsEmpty());

    CString s = CString("Ab") + kZhong + "Cd";
    s.MakeLower();
    EXPECT_EQ(s, (std::string("ab") + kZhong + "cd").c_str());
    s.MakeUpper();
    EXPECT_EQ(s, (std::string("AB") + kZhong + "CD").c_str());
}

TEST(CString, FindNeverStopsInsideADoubleByteCharacter)
{
    const CString path = CString("a") + kGbkBackslash + "\\b";
    EXPECT_EQ(path.Find('\\'), 3);
    EXPECT_EQ(path.Find('\\', 4), -1);
    EXPECT_EQ(path.Find('a'), 0);
    EXPECT_EQ(path.Find("\\b"), 3);
    EXPECT_EQ(path.Find("b", 5), -1);
    EXPECT_EQ(path.Find('x', -1), -1);
}

TEST(CString, PiecesClampToTheText)
{
    const CString s("hello");
    struct Case
    {
        CString got;
        const char* want;
    };
    const Case cases[] = {
        {s.Left(2), "he"},
        {s.Left(9), "hello"},
        {s.Left(-1), ""},
        {s.Mid(3), "lo"},
        {s.Mid(9), ""},
        {s.Mid(1, 3), "ell"},
        {s.Mid(4, 9), "o"},
        {s.Mid(-2, 2), "he"},
        {s.Right(2), "lo"},
        {s.Right(9), "hello"},
        {CString("x", 0), ""},
        {CString("xyz", 2), "xy"},
        {CString('-', 3), "---"},
        {CString(" \t a b \r\n").Trim(), "a b"},
        {CString(" \n").Trim(), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(std::string(c.got), c.want);
    EXPECT_EQ(s.GetAt(1), 'e');
    EXPECT_EQ(s.GetAt(5), '\0');
}

TEST(CString, FormatAndBufferAccess)
{
    CString s;
    s.Format("%s=%d", "id", 42);
    EXPECT_EQ(s, "id=42");
    s.AppendFormat(",%05.1f", 2.25);
    EXPECT_EQ(s, "id=42,002.2");
    s.Format("%s", std::string(3000, 'q').c_str());
    EXPECT_EQ(s.GetLength(), 3000);
    // Appending the string's own text: the growth must not move what is being read.
    s.AppendFormat("%s", s.GetString());
    EXPECT_EQ(s.GetLength(), 6000);
    EXPECT_EQ(s.Find('q', 5999), 5999);

    CString b("ab");
    char* p = b.GetBuffer(16);
    std::strcpy(p + 2, "cdef");
    b.ReleaseBuffer();
    EXPECT_EQ(b, "abcdef");
    p = b.GetBuffer();
    p[0] = 'X';
    b.ReleaseBuffer(3);
    EXPECT_EQ(b, "Xbc");
}
}  // namespace

TEST(CStringResource, LoadsTheProgramsNumberedTexts)
{
    plat::SetStringResource(101, "关于 QuvSetup(&A)...");
    CString text("old");
    EXPECT_TRUE(text.LoadString(101));
    EXPECT_EQ(text, "关于 QuvSetup(&A)...");
    plat::SetStringResource(101, nullptr);
    EXPECT_FALSE(text.LoadString(101));
    EXPECT_TRUE(text.IsEmpty());
}
