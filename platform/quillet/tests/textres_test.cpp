#include "quillet/TextRes.h"

#include <gtest/gtest.h>

#include <string>

#include "quillet/ResBuilder.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
std::string Build(std::vector<quillet::TextEntry> entries)
{
    std::string bytes, error;
    EXPECT_TRUE(quillet::BuildRes(std::move(entries), bytes, error)) << error;
    return bytes;
}

std::string AsString(const kvtest::Bytes& b)
{
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

class TextRes : public ::testing::Test
{
protected:
    void TearDown() override { Quillet_UnloadRes(); }
    kvtest::TempDir dir;
};

TEST_F(TextRes, FileLayout)
{
    const kvtest::Bytes expected = kvtest::Bytes()
                                       .str("QTXR")
                                       .u32(1)
                                       .u32(2)
                                       .u32(1)
                                       .u32(1)
                                       .u16(0x4E2D)  // 中
                                       .u32(2)
                                       .u32(2)
                                       .u16('a')
                                       .u16('b');
    EXPECT_EQ(Build({{2, u"ab"}, {1, u"中"}}), AsString(expected));
}

TEST_F(TextRes, LoadsTextsByIdAndGivesTheEmptyTextOtherwise)
{
    EXPECT_EQ(Quillet_GetStringW(1)[0], 0);  // nothing loaded yet
    std::string error;
    ASSERT_TRUE(quillet::WriteRes((dir.Path() + "/TxtRes.bin").c_str(),
                                  {{30958, u"放置了&001个"}, {7, u"seven"}, {0x7FFFFFFF, u""}}, error))
        << error;

    EXPECT_EQ(Quillet_LoadRes((dir.Path() + "\\txtres.BIN").c_str()), 3);
    EXPECT_EQ(std::u16string(Quillet_GetStringW(30958)), u"放置了&001个");
    EXPECT_EQ(std::u16string(Quillet_GetStringW(7)), u"seven");
    for (uint32_t id : {0u, 8u, 0x7FFFFFFFu, 0xFFFFFFFFu, static_cast<uint32_t>(-1)})
    {
        const char16_t* text = Quillet_GetStringW(id);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text[0], 0) << id;
    }

    Quillet_UnloadRes();
    EXPECT_EQ(Quillet_GetStringW(7)[0], 0);
    EXPECT_EQ(Quillet_LoadRes((dir.Path() + "\\missing.bin").c_str()), QUILLET_E_OPEN);
    EXPECT_EQ(Quillet_LoadRes(dir.Path().c_str()), QUILLET_E_OPEN);  // a folder
    EXPECT_EQ(Quillet_LoadRes(nullptr), QUILLET_E_OPEN);
}

TEST_F(TextRes, RefusesBrokenFilesAndKeepsTheLoadedTexts)
{
    const std::string good = Build({{1, u"one"}, {2, u"two"}});
    ASSERT_EQ(Quillet_LoadRes(dir.WriteFile("good.bin", good).c_str()), 2);

    auto header = [](uint32_t count) { return kvtest::Bytes().str("QTXR").u32(1).u32(count); };
    const struct
    {
        const char* what;
        std::string bytes;
        int result;
    } cases[] = {
        {"bad magic", "QTXS" + good.substr(4), QUILLET_E_FORMAT},
        {"version 2", AsString(kvtest::Bytes().str("QTXR").u32(2).u32(0)), QUILLET_E_FORMAT},
        {"huge count", AsString(header(0xFFFFFFFF).u32(1).u32(0)), QUILLET_E_CORRUPT},
        {"huge length", AsString(header(1).u32(1).u32(0x7FFFFFFF).u16('a')), QUILLET_E_CORRUPT},
        {"id 0", AsString(header(1).u32(0).u32(0)), QUILLET_E_CORRUPT},
        {"id above 0x7FFFFFFF", AsString(header(1).u32(0x80000000).u32(0)), QUILLET_E_CORRUPT},
        {"ids out of order", AsString(header(2).u32(2).u32(0).u32(1).u32(0)), QUILLET_E_CORRUPT},
        {"repeated id", AsString(header(2).u32(2).u32(0).u32(2).u32(0)), QUILLET_E_CORRUPT},
        {"zero unit", AsString(header(1).u32(1).u32(2).u16('a').u16(0)), QUILLET_E_CORRUPT},
        {"trailing byte", good + "x", QUILLET_E_CORRUPT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Quillet_LoadRes(dir.WriteFile("bad.bin", c.bytes).c_str()), c.result) << c.what;
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_LT(Quillet_LoadRes(dir.WriteFile("cut.bin", good.substr(0, n)).c_str()), 0) << n << " bytes";

    EXPECT_EQ(std::u16string(Quillet_GetStringW(2)), u"two");
}

TEST_F(TextRes, BuilderRefusesBadEntries)
{
    std::string bytes = "untouched", error;
    EXPECT_FALSE(quillet::BuildRes({{5, u"a"}, {5, u"b"}}, bytes, error));
    EXPECT_FALSE(quillet::BuildRes({{0, u"a"}}, bytes, error));
    EXPECT_FALSE(quillet::BuildRes({{0x80000000, u"a"}}, bytes, error));
    EXPECT_FALSE(quillet::BuildRes({{1, std::u16string(u"a\0b", 3)}}, bytes, error));
    EXPECT_EQ(bytes, "untouched");
    EXPECT_FALSE(error.empty());
}
}  // namespace
