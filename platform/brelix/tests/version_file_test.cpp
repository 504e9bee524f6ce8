#include "brelix/VersionFile.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
std::string VersionFileBytes(uint32_t signature, uint32_t structure, uint32_t ms, uint32_t ls)
{
    kvtest::Bytes b;
    b.u32(signature).u32(structure).u32(ms).u32(ls);
    return std::string(b.vec().begin(), b.vec().end());
}

TEST(VersionFile, ReadsTheBlockAsNumberAndText)
{
    kvtest::TempDir dir;
    dir.WriteFile("ver.bin", VersionFileBytes(0xFEEF04BD, 0x00010000, 0x00020003, 0x00040576) + "tail");
    const std::string file = dir.File("ver.bin");

    SFileVersion v;
    ASSERT_EQ(BX_GetFileVersion(file.c_str(), &v), S_OK);
    EXPECT_EQ(v.dwFileVersionMS, 0x00020003u);
    EXPECT_EQ(v.dwFileVersionLS, 0x00040576u);

    char text[32];
    DWORD size = sizeof text;
    ASSERT_EQ(BX_GetFileVerA(file.c_str(), text, &size), S_OK);
    EXPECT_STREQ(text, "2.3.4.1398");
    EXPECT_EQ(size, 10u);

    char16_t wide[32];
    size = 32;
    ASSERT_EQ(BX_GetFileVerW(file.c_str(), wide, &size), S_OK);
    EXPECT_EQ(std::u16string(wide), u"2.3.4.1398");

    // Ten characters and the terminator: a buffer of ten is too small and stays empty.
    char shortText[10] = "unchanged";
    size = sizeof shortText;
    EXPECT_EQ(BX_GetFileVerA(file.c_str(), shortText, &size), E_FAIL);
    EXPECT_STREQ(shortText, "");
    EXPECT_EQ(size, 11u);
}

TEST(VersionFile, FilesWithoutABlockFail)
{
    kvtest::TempDir dir;
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"short.bin", VersionFileBytes(0xFEEF04BD, 0x00010000, 1, 2).substr(0, 15)},
        {"signature.bin", VersionFileBytes(0xFEEF04BC, 0x00010000, 1, 2)},
        {"structure.bin", VersionFileBytes(0xFEEF04BD, 0x00020000, 1, 2)},
        {"late.bin", "pad!" + VersionFileBytes(0xFEEF04BD, 0x00010000, 1, 2)},
        {"empty.bin", ""},
    };
    for (const auto& c : cases)
    {
        dir.WriteFile(c.name, c.bytes);
        SFileVersion v{7, 7};
        EXPECT_EQ(BX_GetFileVersion(dir.File(c.name).c_str(), &v), E_FAIL) << c.name;
        EXPECT_EQ(v.dwFileVersionMS, 0u);
        char text[32] = "x";
        DWORD size = sizeof text;
        EXPECT_EQ(BX_GetFileVerA(dir.File(c.name).c_str(), text, &size), E_FAIL) << c.name;
        EXPECT_STREQ(text, "");
        EXPECT_EQ(size, 0u);
    }
    SFileVersion v;
    EXPECT_EQ(BX_GetFileVersion(dir.File("absent.bin").c_str(), &v), E_FAIL);
    EXPECT_EQ(BX_GetFileVersion(nullptr, &v), E_INVALIDARG);
    EXPECT_EQ(BX_GetFileVersion("x", nullptr), E_INVALIDARG);
    DWORD size = 4;
    EXPECT_EQ(BX_GetFileVerA(dir.File("absent.bin").c_str(), nullptr, &size), E_INVALIDARG);
    char text[4];
    EXPECT_EQ(BX_GetFileVerW(nullptr, nullptr, &size), E_INVALIDARG);
    EXPECT_EQ(BX_GetFileVerA(dir.File("absent.bin").c_str(), text, nullptr), E_INVALIDARG);
}
}  // namespace
