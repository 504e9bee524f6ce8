#include "brelix/WinIniFile.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "testing/temp_dir.h"
#include "win32/profile.h"

namespace
{
// Line ends are added by the tests: "\n" or "\r\n".
std::string Lines(std::initializer_list<const char*> lines, const char* eol)
{
    std::string out;
    for (const char* l : lines) out += std::string(l) + eol;
    return out;
}

const std::initializer_list<const char*> kSample = {
    "top=outside any section",
    "[Game]",
    "  Speed = 12 ",
    "; Speed=99",
    "# Speed=98",
    "Name = \"  padded  \"",
    "speed=13",
    "Empty=",
    "no equals sign here",
    "[  gAmE  ]",
    "Late=1",
    "[乚名字]",  // the trail byte of the first character is ']'
    "键=值",
    "丄=upper",  // differs from the next key only in a trail byte that looks like a letter
    "乤=lower",
    "[Broken",
    "Lost=1",
};
}  // namespace

TEST(WinIniFile, ReadsGbkWithEitherLineEndIgnoringAsciiCase)
{
    for (const char* eol : {"\r\n", "\n"})
    {
        SCOPED_TRACE(eol[0] == '\r' ? "CRLF" : "LF");
        kvtest::TempDir dir;
        CWinIniFile ini;
        ASSERT_EQ(ini.Init(dir.WriteFile("a.ini", Lines(kSample, eol)).c_str()), S_OK);

        EXPECT_EQ(ini.LoadProfileInt("game", " SPEED ", -1), 12);                // first occurrence, blanks trimmed
        EXPECT_STREQ(ini.LoadProfileString("GAME", "name", "d"), "  padded  ");  // quotes removed
        EXPECT_STREQ(ini.LoadProfileString("Game", "Empty", "d"), "");
        EXPECT_EQ(ini.LoadProfileInt("Game", "Late", -1), -1);  // later block of the same section is not seen
        EXPECT_EQ(ini.LoadProfileInt("Game", "top", -1), -1);
        EXPECT_EQ(ini.LoadProfileInt("Game", "no equals sign here", -1), -1);
        EXPECT_STREQ(ini.LoadProfileString("乚名字", "键", ""), "值");
        EXPECT_STREQ(ini.LoadProfileString("乚名字", "丄", ""), "upper");
        EXPECT_STREQ(ini.LoadProfileString("乚名字", "乤", ""), "lower");
        EXPECT_EQ(ini.LoadProfileInt("Broken", "Lost", -1), -1);
        EXPECT_EQ(ini.LoadProfileInt("乚名字", "Lost", -1), -1);
        EXPECT_EQ(ini.LoadProfileInt("Missing", "Speed", 5), 5);
        EXPECT_EQ(ini.LoadProfileInt(nullptr, "Speed", 5), 5);

        char buf[6];
        EXPECT_EQ(ini.LoadProfileString("乚名字", "键", "", buf, 2), 0);  // never half a GBK character
        EXPECT_EQ(ini.LoadProfileString("Game", "Missing", "default", buf, sizeof(buf)), 5);
        EXPECT_STREQ(buf, "defau");
    }
}

TEST(WinIniFile, NumbersParseInTheCLocaleOrGiveTheDefault)
{
    struct Case
    {
        const char* text;
        int i;
        DWORD dw;
        float f;
        int64_t i64;
    };
    const Case cases[] = {
        {"12ab", 12, 12, 12.f, 12},
        {"12.0", 12, 12, 12.f, 12},
        {" +7 ", 7, 7, 7.f, 7},
        {"-1", -1, 0xFFFFFFFFu, -1.f, -1},
        {"-2147483648", INT32_MIN, 0x80000000u, -2147483648.f, INT32_MIN},
        {"2147483648", -5, 0x80000000u, 2147483648.f, 2147483648ll},
        {"4294967296", -5, 55, 4294967296.f, 4294967296ll},
        {"-2147483649", -5, 55, -2147483649.f, -2147483649ll},
        {"99999999999999999999", -5, 55, 1e20f, -64},
        {"1.5e2x", 1, 1, 150.f, 1},
        {".5", -5, 55, 0.5f, -64},
        {"0x10", 0, 0, 0.f, 0},
        {"abc", -5, 55, -0.25f, -64},
        {"-", -5, 55, -0.25f, -64},
        {"", -5, 55, -0.25f, -64},
        {"inf", -5, 55, -0.25f, -64},
        {"nan", -5, 55, -0.25f, -64},
        {"1e39", 1, 1, -0.25f, 1},
    };
    kvtest::TempDir dir;
    std::string text = "[N]\n";
    for (size_t i = 0; i < std::size(cases); ++i) text += "k" + std::to_string(i) + "=" + cases[i].text + "\n";
    CWinIniFile ini;
    ASSERT_EQ(ini.Init(dir.WriteFile("n.ini", text).c_str()), S_OK);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].text);
        std::string key = "k" + std::to_string(i);
        EXPECT_EQ(ini.LoadProfileInt("N", key.c_str(), -5), cases[i].i);
        EXPECT_EQ(ini.LoadProfileDWord("N", key.c_str(), 55), cases[i].dw);
        EXPECT_EQ(ini.LoadProfileFloat("N", key.c_str(), -0.25f), cases[i].f);
        EXPECT_EQ(ini.LoadProfileInt64("N", key.c_str(), -64), cases[i].i64);
    }
    EXPECT_EQ(ini.LoadProfileDouble("N", "k9", 0), 150.0);
    EXPECT_EQ(ini.LoadProfileUInt64("N", "k3", 0), UINT64_MAX);
}

TEST(WinIniFile, SaveKeepsOtherLinesAndReadsBack)
{
    kvtest::TempDir dir;
    std::string path = dir.WriteFile("s.ini", "; settings\r\n[A]\r\nx = 1\r\n\r\n[B]\r\ny=2\r\n");
    CWinIniFile ini;
    ASSERT_EQ(ini.Init(path.c_str()), S_OK);
    EXPECT_EQ(ini.SaveProfileInt("a", "X", 5), S_OK);  // existing key keeps the file's spelling
    EXPECT_EQ(ini.SaveProfileString("A", "Name", "  two words "), S_OK);
    EXPECT_EQ(ini.SaveProfileDWord("C", "Color", 0xFFFF0000u), S_OK);
    EXPECT_EQ(ini.SaveProfileFloat("C", "Scale", 0.1f), S_OK);
    EXPECT_EQ(dir.ReadFile("s.ini"),
              "; settings\r\n[A]\r\nx=5\r\nName=\"  two words \"\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nColor=-65536\r\n"
              "Scale=0.1\r\n");

    CWinIniFile back;
    ASSERT_EQ(back.Init(path.c_str()), S_OK);
    EXPECT_EQ(back.LoadProfileInt("A", "x", 0), 5);
    EXPECT_STREQ(back.LoadProfileString("A", "name", ""), "  two words ");
    EXPECT_EQ(back.LoadProfileDWord("C", "Color", 0), 0xFFFF0000u);
    EXPECT_EQ(back.LoadProfileInt("C", "Color", 0), static_cast<int>(0xFFFF0000u));
    EXPECT_EQ(back.LoadProfileFloat("C", "Scale", 0), 0.1f);
    EXPECT_EQ(back.LoadProfileInt("B", "y", 0), 2);

    EXPECT_EQ(ini.SaveProfileInt("A", "bad=key", 1), E_INVALIDARG);
    EXPECT_EQ(ini.SaveProfileInt("A]", "key", 1), E_INVALIDARG);
    EXPECT_EQ(ini.SaveProfileString("A", "key", "two\nlines"), E_INVALIDARG);
    CWinIniFile none;
    EXPECT_EQ(none.SaveProfileInt("A", "x", 1), E_FAIL);
}

// A value that the key's text already reads back as leaves the line alone (its spelling, its
// blanks); held writes reach the file once, at Flush, which a file that cannot be written
// fails and a later save makes good.
TEST(WinIniFile, HeldWritesSaveOnceAndLinesThatReadBackStay)
{
    kvtest::TempDir dir;
    const std::string before = "; kept\r\n[A]\r\nf = 0.200000003\r\nd=4294967295\r\ni = 7 \r\ns=\"  x \"\r\n";
    const std::string path = dir.WriteFile("h.ini", before);
    CWinIniFile ini;
    ASSERT_EQ(ini.Init(path.c_str()), S_OK);
    EXPECT_EQ(ini.SaveProfileFloat("A", "f", 0.2f), S_OK);
    EXPECT_EQ(ini.SaveProfileDWord("a", "D", 0xFFFFFFFFu), S_OK);
    EXPECT_EQ(ini.SaveProfileInt("A", "i", 7), S_OK);
    EXPECT_EQ(ini.SaveProfileString("A", "s", "  x "), S_OK);
    EXPECT_EQ(SaveProfileDouble("A", "f", path.c_str(), 0.200000003), S_OK);
    EXPECT_EQ(dir.ReadFile("h.ini"), before);

    ini.HoldWrites();
    EXPECT_EQ(ini.SaveProfileInt("A", "i", 8), S_OK);
    EXPECT_EQ(ini.SaveProfileFloat("B", "g", 1.5f), S_OK);
    EXPECT_EQ(ini.LoadProfileInt("A", "i", 0), 8);
    EXPECT_EQ(dir.ReadFile("h.ini"), before);  // nothing saved yet
    EXPECT_EQ(ini.Flush(), S_OK);
    const std::string after =
        "; kept\r\n[A]\r\nf = 0.200000003\r\nd=4294967295\r\ni=8\r\ns=\"  x \"\r\n\r\n[B]\r\ng=1.5\r\n";
    EXPECT_EQ(dir.ReadFile("h.ini"), after);
    EXPECT_EQ(ini.Flush(), S_OK);  // nothing held

    // Into a folder that is gone: the flush fails, the changes stay and the next save writes
    // them once the folder is back.
    CWinIniFile lost;
    const std::string gone = dir.File("gone/l.ini");
    lost.Init(gone.c_str());
    lost.HoldWrites();
    EXPECT_EQ(lost.SaveProfileInt("S", "a", 1), S_OK);
    EXPECT_EQ(lost.Flush(), E_FAIL);
    dir.WriteFile("gone/other", "");
    EXPECT_EQ(lost.SaveProfileInt("S", "b", 2), S_OK);
    EXPECT_EQ(dir.ReadFile("gone/l.ini"), "[S]\r\na=1\r\nb=2\r\n");
}

TEST(WinIniFile, MissingFileGivesDefaultsAndIsCreatedOnWrite)
{
    kvtest::TempDir dir;
    std::string path = dir.File("new.ini");
    CWinIniFile ini;
    EXPECT_LT(ini.Init(path.c_str()), 0);
    EXPECT_EQ(ini.LoadProfileInt("S", "k", 3), 3);
    EXPECT_EQ(SaveProfileDouble("S", "d", path.c_str(), 1e300), S_OK);
    EXPECT_EQ(ini.SaveProfileInt("S", "k", 4), S_OK);
    EXPECT_EQ(dir.ReadFile("new.ini"), "[S]\r\nd=1e+300\r\nk=4\r\n");
    EXPECT_EQ(LoadProfileInt("s", "K", path.c_str(), 0), 4);
    EXPECT_EQ(LoadProfileDouble("S", "d", path.c_str(), 0), 1e300);
    EXPECT_EQ(LoadProfileFloat("S", "d", path.c_str(), 2.f), 2.f);  // outside the float range

    CWinIniFile empty;
    EXPECT_EQ(empty.Init(dir.WriteFile("empty.ini", "").c_str()), S_OK);
    EXPECT_EQ(empty.LoadProfileInt("S", "k", 9), 9);
}

TEST(WinIniFile, KeysWithBlanksAndSixtyFourBitFileForms)
{
    kvtest::TempDir dir;
    std::string path =
        dir.WriteFile("p.cfg",
                      "[GLB]\r\nBaseRateUpItemID=5\r\n[SHOPITEMDISCOUNT]\r\n  Shop_Item_Discount = 7 \r\n"
                      "[Big]\r\nI64=-9223372036854775808\r\nU64=18446744073709551615\r\n");
    CWinIniFile ini;
    ASSERT_EQ(ini.Init(path.c_str()), S_OK);
    // The looked-up key loses its blanks as the file's keys do.
    EXPECT_EQ(ini.LoadProfileDWord("GLB", "BaseRateUpItemID ", 0), 5u);
    EXPECT_EQ(ini.LoadProfileInt("SHOPITEMDISCOUNT", " Shop_Item_Discount", 0), 7);

    EXPECT_EQ(LoadProfileInt64("big", "i64", path.c_str(), 0), INT64_MIN);
    EXPECT_EQ(LoadProfileUInt64("BIG", "U64", path.c_str(), 0), UINT64_MAX);
    EXPECT_EQ(SaveProfileInt64("Big", "I64", path.c_str(), -5), S_OK);
    EXPECT_EQ(SaveProfileUInt64("Big", "U64", path.c_str(), 0xFFFFFFFFFFF26FC8ull), S_OK);
    EXPECT_EQ(LoadProfileInt64("Big", "I64", path.c_str(), 0), -5);
    EXPECT_EQ(LoadProfileUInt64("Big", "U64", path.c_str(), 0), 0xFFFFFFFFFFF26FC8ull);
    EXPECT_EQ(LoadProfileInt64("Big", "Missing", dir.File("none.cfg").c_str(), 3), 3);
}

TEST(WinIniFile, ProfileCallsOfTheWin32LayerReadWhatItWrote)
{
    kvtest::TempDir dir;
    const std::string file = dir.File("attrib.ini");
    ASSERT_EQ(SaveProfileInt("Attrib", "Life", file.c_str(), -17), S_OK);
    ASSERT_EQ(SaveProfileDWord("Attrib", "Colour", file.c_str(), 0xFF8040C0u), S_OK);
    ASSERT_EQ(SaveProfileFloat("Attrib", "Scale", file.c_str(), 0.1f), S_OK);
    char buf[64];
    struct Case
    {
        const char* key;
        const char* text;
    } cases[] = {{"Life", "-17"}, {"Colour", "-8372032"}, {"Scale", "0.1"}};
    for (const Case& c : cases)
    {
        GetPrivateProfileStringA("Attrib", c.key, "", buf, sizeof(buf), file.c_str());
        EXPECT_STREQ(buf, c.text) << c.key;
    }
    // And the other way: what the Win32 call wrote, the typed reads take back.
    ASSERT_TRUE(WritePrivateProfileStringA("Attrib", "Speed", " 2.5 ", file.c_str()));
    EXPECT_FLOAT_EQ(LoadProfileFloat("Attrib", "Speed", file.c_str(), 0.0f), 2.5f);
    EXPECT_EQ(LoadProfileDWord("Attrib", "Colour", file.c_str(), 0), 0xFF8040C0u);
}
