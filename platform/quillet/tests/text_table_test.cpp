#include <gtest/gtest.h>

#include <string>

#include "quillet/ResBuilder.h"

namespace
{
using quillet::TableEncoding;

TEST(TextTable, ReadsLinesEscapesAndBothEncodings)
{
    // UTF-8 with a byte-order mark, CRLF, comments, an empty text and every escape.
    const std::string utf8 =
        "\xEF\xBB\xBF# comment\r\n"
        "\r\n"
        "15386\t\xE5\xA5\xBD\xE5\x8F\x8B&001\\t\\n\\r\\\\x\r\n"
        "2\t\n"
        "3\ta\tb";
    std::vector<quillet::TextEntry> entries;
    std::string error;
    ASSERT_TRUE(quillet::ParseTextTable(utf8, TableEncoding::Utf8, entries, error)) << error;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].id, 15386u);
    EXPECT_EQ(entries[0].text, u"好友&001\t\n\r\\x");
    EXPECT_EQ(entries[1].text, u"");
    EXPECT_EQ(entries[2].text, u"a\tb");

    // GBK: the trail byte of 0x81 0x5C is not a backslash.
    entries.clear();
    ASSERT_TRUE(quillet::ParseTextTable("9\t\x81\x5C\\n", TableEncoding::Gbk, entries, error)) << error;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, u"\u4E57\n");
}

TEST(TextTable, ErrorsNameTheLine)
{
    const struct
    {
        std::string table;
        TableEncoding encoding;
    } cases[] = {
        {"1\tok\n2 no tab\n", TableEncoding::Utf8},
        {"1\tok\n0\tzero id\n", TableEncoding::Utf8},
        {"1\tok\n2147483648\ttoo big\n", TableEncoding::Utf8},
        {"1\tok\nx1\tnot a number\n", TableEncoding::Utf8},
        {"1\tok\n2\tbad \\q escape\n", TableEncoding::Utf8},
        {"1\tok\n2\tends with \\", TableEncoding::Utf8},
        {"1\tok\n2\t\xC3(\n", TableEncoding::Utf8},
        {"1\tok\n2\t\xD6\n", TableEncoding::Gbk},
    };
    for (const auto& c : cases)
    {
        std::vector<quillet::TextEntry> entries;
        std::string error;
        EXPECT_FALSE(quillet::ParseTextTable(c.table, c.encoding, entries, error)) << c.table;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
        EXPECT_TRUE(entries.empty());
    }
}
}  // namespace
