#include "rules/data/FlexiExcelTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "brelix/BXMemoryFile.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
using kvtest::ReadTableBytes;

constexpr uint16_t kDef = 0xFFFF;

// Columns: 0 DWORD -1 (ID), 1 text "-1", 2 text "", 3 int 0.
class CTextTable : public CFlexiExcelTable
{
public:
    CTextTable() : CFlexiExcelTable(4, 0)
    {
        SetDWORDField(0, 0xFFFFFFFF);
        SetStringField(1, "-1");
        SetStringField(2, "");
        SetIntField(3, 0);
        UpdateRowDataSize();
    }
};

struct TextMode
{
    TextMode() { CExcelTableMng::EnableReadBinFile(0); }
    ~TextMode() { CExcelTableMng::EnableReadBinFile(1); }
};

const std::string kLongCell(600, 'x');

std::string Text()
{
    return "ID\tName\tNote\tN\n"
           "1\t-1\thello\t5\n"
           "2\tsword\t\t0\n"
           "3\tsword\t" +
           kLongCell + "\t0\n";
}

// The binary file of Text(): the pool sits in the table header.
kvtest::Bytes Image()
{
    kvtest::Bytes b;
    b.u32(2).i32(0).i32(0).i32(4);
    b.i32(0).i32(4);
    b.i32(5).str("hello").i32(5).str("sword").i32(5).str("sword").i32(519).str(std::string(519, 'x'));
    b.u32(1).u32(1).u32(1).u32(4096).u32(3).u32(0).u32(1).u32(2);
    b.u32(3);
    b.i32(12).u32(1).i32(0).i32(5).u16(0).u16(kDef).u16(4).u16(8);
    b.i32(8).u32(2).i32(1).u16(0).u16(4).u16(kDef).u16(kDef);
    b.i32(12).u32(3).i32(2).i32(3).u16(0).u16(4).u16(8).u16(kDef);
    return b;
}

std::string Cell(CFlexiExcelTable& t, int row, int col)
{
    char buf[1024] = "<unchanged>";
    t.Get(row, col, buf, sizeof(buf), "<caller's default>");
    return buf;
}
}  // namespace

TEST(FlexiExcelTable, TextCellsArePooled)
{
    TextMode mode;
    kvtest::TempDir dir;
    CTextTable t;
    ASSERT_EQ(t.ReadFromExcelTextFile(dir.WriteFile("t.txt", Text()).c_str(), 0, 1, -1), S_OK);

    // A cell holding its default ("-1") pools nothing and is never found.
    EXPECT_EQ(Cell(t, 0, 1), "-1");
    EXPECT_STREQ(t.GetString(0, 1), "-1");
    EXPECT_EQ(t.FindLn(1, "-1"), -1);
    // The same text twice takes two entries; the first row is found.
    ASSERT_EQ(t.GetPoolSize(), 4);
    EXPECT_STREQ(t.GetPoolString(1), "sword");
    EXPECT_STREQ(t.GetPoolString(2), "sword");
    EXPECT_EQ(t.FindLn(1, "sword"), 1);
    EXPECT_EQ(t.FindLn(2, "hello"), 0);
    EXPECT_EQ(t.FindLn(3, "hello"), -1);  // numeric column
    EXPECT_EQ(t.FindLn(1, nullptr), -1);
    // Cells keep 519 characters; the caller's default is not used; numeric columns are left.
    EXPECT_EQ(Cell(t, 2, 2), std::string(519, 'x'));
    EXPECT_EQ(Cell(t, 1, 2), "");
    EXPECT_EQ(Cell(t, 0, 3), "<unchanged>");
    EXPECT_EQ(Cell(t, 0, 9), "<unchanged>");
    EXPECT_EQ(t.GetString(0, 3), nullptr);
    int index = -1;
    EXPECT_EQ(t.GetIntCell(0, 2, index), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(t.GetIntCell(0, 1, index), 0);  // a text default has no index
    CKVString edit;
    t.GetEditString(0, 2, edit);
    EXPECT_STREQ(edit.c_str(), "hello");

    ASSERT_EQ(t.Save(dir.File("t.bin").c_str()), S_OK);
    const std::string got = dir.ReadFile("t.bin");
    EXPECT_EQ(kvtest::Hex(got.data(), got.size()), kvtest::Hex(Image().vec()));

    t.Reset();
    EXPECT_EQ(t.GetPoolSize(), 0);
}

TEST(FlexiExcelTable, BinaryReadKeepsIndexesAndShiftsThemPastEarlierTexts)
{
    CTextTable t;
    ASSERT_EQ(ReadTableBytes(t, Image()), S_OK);
    EXPECT_EQ(t.GetPoolSize(), 4);
    EXPECT_STREQ(t.GetString(0, 2), "hello");
    EXPECT_STREQ(t.GetString(2, 1), "sword");
    EXPECT_EQ(t.FindLn(0, 3), 2);

    // Texts already in the pool: the new rows' indexes move past them.
    CTextTable shifted;
    shifted.AddPoolString("earlier");
    ASSERT_EQ(ReadTableBytes(shifted, Image()), S_OK);
    EXPECT_EQ(shifted.GetPoolSize(), 5);
    int index = -1;
    EXPECT_EQ(shifted.GetIntCell(0, 2, index), 1);
    EXPECT_EQ(index, 1);
    EXPECT_STREQ(shifted.GetString(0, 2), "hello");
    EXPECT_STREQ(shifted.GetString(2, 2), std::string(519, 'x').c_str());
    EXPECT_STREQ(shifted.GetString(1, 2), "");  // default: not shifted
}

TEST(FlexiExcelTable, PoolEdgeCases)
{
    auto file = [](const kvtest::Bytes& pool, int32_t nameIndex)
    {
        kvtest::Bytes b;
        b.u32(2).i32(-1).i32(0).i32(4).raw(pool.data(), pool.size()).u32(0).u32(1);
        b.i32(4).i32(nameIndex).u16(kDef).u16(0).u16(kDef).u16(kDef);
        return b;
    };
    CTextTable t;
    ASSERT_EQ(ReadTableBytes(t, file(kvtest::Bytes().i32(0).i32(2).i32(0).i32(-4), 1)), S_OK);
    EXPECT_EQ(t.GetPoolSize(), 2);
    EXPECT_STREQ(t.GetPoolString(0), "");
    EXPECT_STREQ(t.GetString(0, 1), "");

    // An index past the pool: an empty text for Get and FindLn, null for GetString.
    t.Reset();
    ASSERT_EQ(ReadTableBytes(t, file(kvtest::Bytes().i32(0).i32(0), 7)), S_OK);
    EXPECT_EQ(t.GetString(0, 1), nullptr);
    EXPECT_EQ(Cell(t, 0, 1), "");
    EXPECT_EQ(t.FindLn(1, ""), 0);

    const kvtest::Bytes bad[] = {
        kvtest::Bytes().i32(0).i32(0x7FFFFFFF),                   // count past the end
        kvtest::Bytes().i32(0).i32(1).i32(0x7FFFFFF0).str("ab"),  // text past the end
    };
    for (const auto& pool : bad)
    {
        CTextTable u;
        u.AddPoolString("kept?");
        EXPECT_EQ(ReadTableBytes(u, file(pool, 0)), E_FAIL);
        EXPECT_EQ(u.GetPoolSize(), 0);
        EXPECT_EQ(u.GetMaxLn(), 0u);
        EXPECT_FALSE(u.IsLoaded());
    }
}
