#include "brelix/BXCharEncrypt.h"
#include "brelix/ExcelTextTable.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/temp_dir.h"

TEST(ExcelTextTable, ReadsTabSeparatedGbkRowsWithEitherLineEnd)
{
    for (const char* eol : {"\r\n", "\n"})
    {
        SCOPED_TRACE(eol[0] == '\r' ? "CRLF" : "LF");
        kvtest::TempDir dir;
        std::string text = std::string("ID\t名字\tRate\tBig") + eol +  // header line
                           "7\t长剑\t1.5\t-1" + eol +                  //
                           "\t\t\t" + eol +                            // blank line: not a row
                           "8\t\t2e1\t9000000000" + eol +              // empty name cell
                           " 9 \t\"a\tb\"\"c\"\"\r\nd\"\tx1" + eol +   // quoted cell with tab, quote, line end
                           "12ab\t短\t\" kept \"";                     // last line without line end
        CExcelTextTable table(1, 1);
        ASSERT_NE(table.ReadExcelTable(dir.WriteFile("t.txt", text).c_str(), 1, -1), 0);
        ASSERT_EQ(table.GetMaxLn(), 4);
        EXPECT_EQ(table.GetMaxCol(), 4);
        EXPECT_EQ(table.GetColCount(3), 3);
        EXPECT_STREQ(table.GetColName(1), "名字");
        EXPECT_EQ(table.FindCol("Rate"), 2);

        DWORD id = 0;
        EXPECT_EQ(table.Get(0, 0, id, 0xFFFFFFFFu), 1);
        EXPECT_EQ(id, 7u);
        EXPECT_EQ(table.Get(0, 3, id, 0u), 1);
        EXPECT_EQ(id, 0xFFFFFFFFu);
        EXPECT_EQ(table.Get(2, 0, id, 0u), 1);  // blanks trimmed
        EXPECT_EQ(id, 9u);
        int32_t i = 0;
        EXPECT_EQ(table.Get(3, 0, i, -1), 1);  // "12ab"
        EXPECT_EQ(i, 12);
        EXPECT_EQ(table.Get(1, 3, i, -1), 0);  // outside the int range
        EXPECT_EQ(i, -1);
        int64_t big = 0;
        EXPECT_EQ(table.Get(1, 3, big, -1), 1);
        EXPECT_EQ(big, 9000000000);
        float f = 0;
        EXPECT_EQ(table.Get(1, 2, f, 0.f), 1);
        EXPECT_EQ(f, 20.f);
        EXPECT_EQ(table.Get(2, 3, f, -2.f), 0);  // "x1": no number
        EXPECT_EQ(f, -2.f);
        EXPECT_EQ(table.Get(3, 3, f, -3.f), 0);  // missing cell
        EXPECT_EQ(f, -3.f);

        char buf[16];
        EXPECT_EQ(table.Get(0, 1, buf, sizeof(buf), "none"), 1);
        EXPECT_STREQ(buf, "长剑");
        EXPECT_EQ(table.Get(1, 1, buf, sizeof(buf), "none"), 0);  // empty cell gives the default
        EXPECT_STREQ(buf, "none");
        EXPECT_EQ(table.Get(0, 1, buf, 4, ""), 1);  // cut before half a GBK character
        EXPECT_STREQ(buf, "长");
        CKVString s;
        EXPECT_EQ(table.Get(2, 1, s, ""), 1);
        EXPECT_STREQ(s, "a\tb\"c\"\r\nd");
        EXPECT_EQ(table.Get(3, 2, s, ""), 1);  // a quoted cell keeps its blanks
        EXPECT_STREQ(s, " kept ");
        EXPECT_EQ(table.Get(9, 0, s, "dflt"), 0);
        EXPECT_STREQ(s, "dflt");
        EXPECT_EQ(table.GetCell(-1, 0), nullptr);
    }
}

TEST(ExcelTextTable, OptionsAndFailures)
{
    kvtest::TempDir dir;
    std::string path = dir.WriteFile("e.txt", "1\t2\t3\n\n4\t5\t6\n");

    CExcelTextTable noHeader(1, 1);
    ASSERT_NE(noHeader.ReadExcelTable(path.c_str(), -1, 2), 0);
    EXPECT_EQ(noHeader.GetMaxLn(), 2);
    EXPECT_EQ(noHeader.GetMaxCol(), 2);  // third column dropped
    EXPECT_EQ(noHeader.GetColName(0), nullptr);
    int v = 0;
    noHeader.Get(1, 0, v, 0);
    EXPECT_EQ(v, 4);

    CExcelTextTable keepBlank(0, 0);
    ASSERT_NE(keepBlank.ReadExcelTable(path.c_str(), 0, -1), 0);
    EXPECT_EQ(keepBlank.GetMaxLn(), 3);
    EXPECT_EQ(keepBlank.GetColCount(1), 1);

    keepBlank.Reset();
    EXPECT_EQ(keepBlank.GetMaxLn(), 0);
    EXPECT_EQ(keepBlank.ReadExcelTable(dir.File("missing.txt").c_str(), 1, -1), 0);
    EXPECT_EQ(keepBlank.ReadExcelTable(nullptr, 1, -1), 0);
    EXPECT_NE(keepBlank.ReadExcelTable(dir.WriteFile("empty.txt", "").c_str(), 1, -1), 0);
    EXPECT_EQ(keepBlank.GetMaxLn(), 0);
    EXPECT_NE(keepBlank.ReadExcelTableFromBuffer("\"open quote\tno end", 18, -1, -1), 0);
    EXPECT_EQ(keepBlank.GetMaxLn(), 1);
    EXPECT_STREQ(keepBlank.GetCell(0, 0), "open quote\tno end");
}

TEST(ExcelTextTable, EncipheredFileIsReadThroughCharEncrypt)
{
    kvtest::TempDir dir;
    std::string plain = "ID\tName\n7\tabc\n";
    std::string bytes(1, static_cast<char>(BX_ENCRYPTED_FILE_MARK));
    for (char c : plain)
    {
        CharEncrypt(c);
        bytes += c;
    }
    CExcelTextTable table(1, 1);
    ASSERT_NE(table.ReadExcelTable(dir.WriteFile("enc.txt", bytes).c_str(), 1, -1), 0);
    ASSERT_EQ(table.GetMaxLn(), 1);
    DWORD id = 0;
    table.Get(0, 0, id, 0u);
    EXPECT_EQ(id, 7u);
    EXPECT_STREQ(table.GetCell(0, 1), "abc");
}

TEST(ExcelTextTable, FileAndBufferGiveTheSameCells)
{
    // A zero byte inside an unquoted cell, bare carriage returns, a quoted cell over a line
    // end and a last line without its end.
    const std::string text("H1\tH2\ra\0b\tc\r\"q\nq\"\t  d \r\n\t\nlast\tx", 32);
    kvtest::TempDir dir;
    CExcelTextTable fromFile(1, 1), fromBuffer(1, 1);
    ASSERT_NE(fromFile.ReadExcelTable(dir.WriteFile("t.txt", text).c_str(), 1, -1), 0);
    ASSERT_NE(fromBuffer.ReadExcelTableFromBuffer(text.data(), text.size(), 1, -1), 0);
    const std::vector<std::vector<std::string>> rows = {{"a", "c"}, {"q\nq", "d"}, {"last", "x"}};
    for (const CExcelTextTable* table : {&fromFile, &fromBuffer})
    {
        EXPECT_STREQ(table->GetColName(1), "H2");
        ASSERT_EQ(table->GetMaxLn(), static_cast<int>(rows.size()));
        for (size_t r = 0; r < rows.size(); ++r)
        {
            ASSERT_EQ(table->GetColCount(static_cast<int>(r)), 2) << r;
            for (size_t c = 0; c < 2; ++c)
                EXPECT_EQ(table->GetCell(static_cast<int>(r), static_cast<int>(c)), rows[r][c]) << r << "," << c;
        }
    }
}
