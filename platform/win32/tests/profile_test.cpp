#include "win32/profile.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/temp_dir.h"

namespace
{
std::string Read(const char* section, const char* key, const std::string& file, const char* def = "dflt",
                 DWORD size = 64)
{
    char buf[64];
    DWORD n = GetPrivateProfileStringA(section, key, def, buf, size, file.c_str());
    return std::string(buf, n);
}

TEST(PrivateProfile, ReadsTheIniGrammarAndWritesInPlace)
{
    kvtest::TempDir dir;
    const std::string file = dir.WriteFile("a.ini",
                                           "; note\r\n[Main]\r\n Name = \" padded \" \r\nname=second\r\n"
                                           "[Other]\r\nX=1\r\n[main]\r\nLate=3\r\n");
    EXPECT_EQ(Read("MAIN", "NAME", file), " padded ");  // case ignored, quotes removed, first occurrence
    EXPECT_EQ(Read("Main", "Late", file), "dflt");      // later block of the same section is not seen
    EXPECT_EQ(Read("Main", "Missing", file, "  dflt  "), "  dflt");
    EXPECT_EQ(Read("Main", "Missing", file, nullptr), "");
    EXPECT_EQ(Read("Main", "Name", file, "", 5), " pad");  // cut at size - 1

    EXPECT_TRUE(WritePrivateProfileStringA("Other", "X", "2", file.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("New", "K", "v", file.c_str()));
    EXPECT_EQ(Read("Other", "X", file), "2");
    EXPECT_EQ(Read("New", "K", file), "v");
    EXPECT_EQ(dir.ReadFile("a.ini"),
              "; note\r\n[Main]\r\n Name = \" padded \" \r\nname=second\r\n"
              "[Other]\r\nX=2\r\n[main]\r\nLate=3\r\n\r\n[New]\r\nK=v\r\n");

    EXPECT_FALSE(WritePrivateProfileStringA("Other", "bad=key", "v", file.c_str()));
    EXPECT_FALSE(WritePrivateProfileStringA("Other", "K", "two\nlines", file.c_str()));
    EXPECT_FALSE(WritePrivateProfileStringA(nullptr, "K", "v", file.c_str()));
}

TEST(PrivateProfile, ListsSectionsAndKeysAndRemoves)
{
    kvtest::TempDir dir;
    const std::string file = dir.WriteFile("b.ini", "[One]\nA=1\nB=2\n[Two]\nC=3\n");
    char buf[64];
    DWORD n = GetPrivateProfileStringA(nullptr, nullptr, "", buf, sizeof(buf), file.c_str());
    EXPECT_EQ(std::string(buf, n + 1), std::string("One\0Two\0\0", 9));
    n = GetPrivateProfileStringA("one", nullptr, "", buf, sizeof(buf), file.c_str());
    EXPECT_EQ(std::string(buf, n + 1), std::string("A\0B\0\0", 5));
    n = GetPrivateProfileStringA(nullptr, nullptr, "", buf, 6, file.c_str());  // room for "One" only
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(std::string(buf, 5), std::string("One\0\0", 5));

    EXPECT_TRUE(WritePrivateProfileStringA("One", "A", nullptr, file.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("Two", nullptr, nullptr, file.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("Gone", "A", nullptr, file.c_str()));
    EXPECT_EQ(dir.ReadFile("b.ini"), "[One]\nB=2\n");
}

TEST(PrivateProfile, MissingFileGivesDefaultsAndIsCreatedByAWrite)
{
    kvtest::TempDir dir;
    const std::string file = dir.File("new.ini");
    EXPECT_EQ(Read("S", "K", file), "dflt");
    EXPECT_TRUE(WritePrivateProfileStringA("S", "K", "\xD6\xD0", file.c_str()));
    EXPECT_EQ(Read("S", "K", file), "\xD6\xD0");
    EXPECT_EQ(Read("S", "K", file, "", 2), "");  // never half a GBK character
    EXPECT_EQ(dir.ReadFile("new.ini"), "[S]\r\nK=\xD6\xD0\r\n");
}
}  // namespace

TEST(PrivateProfile, ReadsIntegersAsWindowsDoes)
{
    kvtest::TempDir dir;
    const std::string file = dir.WriteFile("c.ini",
                                           "[Audio]\r\na_MusicVolume=75\r\nSpaced=   -12\r\nDot=12.5\r\nWord=abc\r\n"
                                           "Empty=\r\nPlus=+7x\r\nBig=4294967297\r\nSign=-\r\n");
    struct IntCase
    {
        const char* key;
        INT def;
        UINT expected;
    } cases[] = {
        {"a_MusicVolume", 50, 75},
        {"Spaced", 0, static_cast<UINT>(-12)},
        {"Dot", 0, 12},
        {"Word", 9, 0},
        {"Empty", 9, 9},
        {"Missing", 80, 80},
        {"Plus", 0, 7},
        {"Big", 0, 1},  // wraps past 32 bits
        {"Sign", 9, 0},
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(GetPrivateProfileIntA("audio", c.key, c.def, file.c_str()), c.expected) << c.key;
    EXPECT_EQ(GetPrivateProfileIntA("Audio", "a_MusicVolume", 5, dir.File("missing.ini").c_str()), 5u);
}
