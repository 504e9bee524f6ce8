#include "rules/data/FSDExcelTable.h"

#include <gtest/gtest.h>

#include <string>

#include "base/tables/ShareTableHelper.h"
#include "base/tables/TableFileBytes.h"
#include "brelix/BXFile.h"
#include "brelix/BXMemoryFile.h"
#include "brelix/KVString.h"
#include "rules/data/FSDExcelTableItem.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
using kvtest::ReadTableBytes;

constexpr DWORD kNone = 0xFFFFFFFF;
constexpr uint16_t kFsdExcelTableDef = 0xFFFF;

// Columns: 0 DWORD -1 (ID), 1 int 0, 2 float -1, 3 int64 0, 4 int 7.
class CTypedTable : public CFSDExcelTable
{
public:
    CTypedTable() : CFSDExcelTable(5, 0)
    {
        SetDWORDField(0, kNone);
        SetIntField(1, 0);
        SetFloatField(2, -1.0f);
        SetInt64Field(3, 0);
        SetIntField(4, 7);
        UpdateRowDataSize();
    }
};

struct FsdExcelTableTextMode
{
    FsdExcelTableTextMode() { CExcelTableMng::EnableReadBinFile(0); }
    ~FsdExcelTableTextMode() { CExcelTableMng::EnableReadBinFile(1); }
};

const char* kText =
    "ID\tInt\tFloat\tI64\tSeven\n"
    "1\t\t\t\t\n"
    "\t0\t-1.00005\t0\t7\n"
    "2\t-5\t-1.0002\t-9000000000\t7\n"
    "3\t2\t2.9\t\t8\n";

// The binary file of kText, as Save writes it.
kvtest::Bytes TextImage()
{
    kvtest::Bytes b;
    b.u32(2).i32(0);                                               // version, ID column
    b.i32(0).i32(5);                                               // table header
    b.u32(1).u32(1).u32(1).u32(4096).u32(3).u32(0).u32(2).u32(3);  // one index table, IDs 1..3
    b.u32(4);
    b.i32(4).u32(1).u16(0).u16(kFsdExcelTableDef).u16(kFsdExcelTableDef).u16(kFsdExcelTableDef).u16(kFsdExcelTableDef);
    b.i32(0)
        .u16(kFsdExcelTableDef)
        .u16(kFsdExcelTableDef)
        .u16(kFsdExcelTableDef)
        .u16(kFsdExcelTableDef)
        .u16(kFsdExcelTableDef);
    b.i32(20).u32(2).i32(-5).f32(-1.0002f).i64(-9000000000).u16(0).u16(4).u16(8).u16(12).u16(kFsdExcelTableDef);
    b.i32(16).u32(3).i32(2).f32(2.9f).i32(8).u16(0).u16(4).u16(8).u16(kFsdExcelTableDef).u16(12);
    return b;
}

std::string RowBytes(const CFSDExcelTableItem& row)
{
    kvtest::Bytes b;
    b.raw(row.GetData(), static_cast<size_t>(row.GetDataSize()));
    for (int c = 0; c < row.GetOffsetCount(); ++c) b.u16(row.GetOffsets()[c]);
    return kvtest::Hex(b.vec());
}
}  // namespace

TEST(FSDExcelTable, TextRowsStoreOnlyCellsOffTheirDefaults)
{
    FsdExcelTableTextMode mode;
    kvtest::TempDir dir;
    CTypedTable t;
    ASSERT_EQ(t.ReadFromExcelTextFile(dir.WriteFile("t.txt", kText).c_str(), 99, 1, -1), S_OK);
    ASSERT_EQ(t.GetMaxLn(), 4u);

    // A row of defaults has no data; -1.00005 is within 0.0001 of the float default.
    const CFSDExcelTableItem* blank = t.GetRow(1);
    EXPECT_EQ(blank->GetData(), nullptr);
    EXPECT_EQ(blank->GetDataSize(), 0);
    EXPECT_EQ(RowBytes(*blank), kvtest::Hex(kvtest::Bytes()
                                                .u16(kFsdExcelTableDef)
                                                .u16(kFsdExcelTableDef)
                                                .u16(kFsdExcelTableDef)
                                                .u16(kFsdExcelTableDef)
                                                .u16(kFsdExcelTableDef)
                                                .vec()));
    float f = 0;
    EXPECT_EQ(t.GetFloatValue(1, 2, f, 5.0f), 1);
    EXPECT_EQ(f, -1.0f);

    EXPECT_EQ(RowBytes(*t.GetRow(2)), kvtest::Hex(kvtest::Bytes()
                                                      .u32(2)
                                                      .i32(-5)
                                                      .f32(-1.0002f)
                                                      .i64(-9000000000)
                                                      .u16(0)
                                                      .u16(4)
                                                      .u16(8)
                                                      .u16(12)
                                                      .u16(kFsdExcelTableDef)
                                                      .vec()));

    const std::string bin = dir.File("t.bin");
    ASSERT_EQ(t.Save(bin.c_str()), S_OK);
    const std::string got = dir.ReadFile("t.bin");
    EXPECT_EQ(kvtest::Hex(got.data(), got.size()), kvtest::Hex(TextImage().vec()));
}

TEST(FSDExcelTable, CellReadersConvertAndGuard)
{
    CTypedTable t;
    ASSERT_EQ(ReadTableBytes(t, TextImage()), S_OK);

    int i = 123;
    EXPECT_EQ(t.GetIntValue(-1, 1, i, 9), 0);
    EXPECT_EQ(i, 123);  // outside the rows: untouched
    EXPECT_EQ(t.GetIntValue(4, 1, i, 9), 0);
    EXPECT_EQ(i, 123);
    EXPECT_EQ(t.GetIntValue(0, 5, i, 9), 0);
    EXPECT_EQ(i, 9);  // outside the columns: the default
    EXPECT_EQ(t.GetIntValue(0, -1, i, 8), 0);
    EXPECT_EQ(i, 8);

    struct
    {
        int row, col;
        int64_t asInt64;
        int asInt;
        float asFloat;
        DWORD asDWORD;
        uint64_t asUInt64;
    } cases[] = {
        {1, 0, 4294967295, -1, 4294967296.0f, kNone, 4294967295u},  // DWORD default
        {2, 1, -5, -5, -5.0f, 0xFFFFFFFBu, 0xFFFFFFFFFFFFFFFBu},    // int keeps its sign
        {3, 2, 2, 2, 2.9f, 2, 2},                                   // float truncates
        {2, 2, -1, -1, -1.0002f, 0xFFFFFFFFu, 0xFFFFFFFFFFFFFFFFu},
        {2, 3, -9000000000, -410065408, -9.0e9f, 0xE78EE600u, 0xFFFFFFFDE78EE600u},  // low 32 bits
        {0, 4, 7, 7, 7.0f, 7, 7},                                                    // int default
    };
    for (const auto& c : cases)
    {
        int64_t l = 0;
        int n = 0;
        float fl = 0;
        DWORD d = 0;
        uint64_t u = 0;
        EXPECT_EQ(t.GetInt64Value(c.row, c.col, l, 0), 1);
        EXPECT_EQ(t.GetIntValue(c.row, c.col, n, 0), 1);
        EXPECT_EQ(t.GetFloatValue(c.row, c.col, fl, 0), 1);
        EXPECT_EQ(t.GetDWORDValue(c.row, c.col, d, 0), 1);
        EXPECT_EQ(t.GetUInt64Value(c.row, c.col, u, 0), 1);
        EXPECT_EQ(l, c.asInt64) << c.row << "," << c.col;
        EXPECT_EQ(n, c.asInt) << c.row << "," << c.col;
        EXPECT_EQ(fl, c.asFloat) << c.row << "," << c.col;
        EXPECT_EQ(d, c.asDWORD) << c.row << "," << c.col;
        EXPECT_EQ(u, c.asUInt64) << c.row << "," << c.col;
    }

    EXPECT_EQ(t.GetIntCell(1, 1, i), 1);
    EXPECT_EQ(i, 0);
    i = 55;
    EXPECT_EQ(t.GetIntCell(9, 1, i), 0);
    EXPECT_EQ(t.GetIntCell(0, 9, i), 0);
    EXPECT_EQ(i, 55);

    const struct
    {
        int row, col;
        const char* text;
    } edits[] = {{1, 0, "-1"}, {2, 1, "-5"}, {2, 2, "-1.000200"}, {2, 3, "-9000000000"}, {0, 9, "unchanged"}};
    for (const auto& e : edits)
    {
        CKVString s = "unchanged";
        t.GetEditString(e.row, e.col, s);
        EXPECT_STREQ(s.c_str(), e.text) << e.row << "," << e.col;
    }
}

TEST(FSDExcelTable, FindLnAndGetDupLns)
{
    CTypedTable t;
    ASSERT_EQ(ReadTableBytes(t, TextImage()), S_OK);
    EXPECT_EQ(t.FindLn(0, 3), 3);  // the ID column: through the index
    EXPECT_EQ(t.FindLn(0, 4), -1);
    EXPECT_EQ(t.FindLn(0, -1), -1);
    EXPECT_EQ(t.FindLn(1, 2), 3);   // a scan
    EXPECT_EQ(t.FindLn(4, 7), 0);   // the first of several
    EXPECT_EQ(t.FindLn(5, 7), -1);  // the column count
    EXPECT_EQ(t.FindLn(-1, 7), -1);

    int rows[4] = {9, 9, 9, 9};
    EXPECT_EQ(t.GetDupLns(4, 7, rows, 2), 2);
    EXPECT_EQ(rows[0], 0);
    EXPECT_EQ(rows[1], 1);
    EXPECT_EQ(rows[2], 9);
    EXPECT_EQ(t.GetDupLns(4, 7, rows, 4), 3);
    EXPECT_EQ(rows[3], 0);
    EXPECT_EQ(t.GetDupLns(4, 7, nullptr, 4), 0);
    EXPECT_EQ(t.GetDupLns(4, 7, rows, 0), 0);
}

TEST(FSDExcelTable, FileColumnCountDecidesTheOffsets)
{
    // Two columns in the file: the others answer their defaults. Seven: the extra two are
    // read and never looked at.
    kvtest::Bytes narrow;
    narrow.u32(2).i32(0).i32(0).i32(2).u32(0).u32(1).i32(8).u32(4).i32(6).u16(0).u16(4);
    kvtest::Bytes wide;
    wide.u32(2).i32(0).i32(0).i32(7).u32(0).u32(1).i32(8).u32(4).i32(6).u16(0).u16(4);
    wide.u16(kFsdExcelTableDef).u16(kFsdExcelTableDef).u16(kFsdExcelTableDef).u16(kFsdExcelTableDef).u16(7);

    for (const auto* bytes : {&narrow, &wide})
    {
        CTypedTable t;
        ASSERT_EQ(ReadTableBytes(t, *bytes), S_OK);
        int i = 0;
        float f = 0;
        int64_t l = 1;
        EXPECT_EQ(t.GetIntValue(0, 1, i, 0), 1);
        EXPECT_EQ(i, 6);
        EXPECT_EQ(t.GetFloatValue(0, 2, f, 0), 1);
        EXPECT_EQ(f, -1.0f);
        EXPECT_EQ(t.GetInt64Value(0, 3, l, 5), 1);
        EXPECT_EQ(l, 0);
        EXPECT_EQ(t.GetIntValue(0, 4, i, 0), 1);
        EXPECT_EQ(i, 7);
    }
    CTypedTable t;
    ASSERT_EQ(ReadTableBytes(t, wide), S_OK);
    EXPECT_EQ(t.GetFileColCount(), 7);
    EXPECT_EQ(t.GetRow(0)->GetOffsetCount(), 7);
}

TEST(FSDExcelTable, DamagedFilesAreRefused)
{
    auto head = [](int cols) { return kvtest::Bytes().u32(2).i32(0).i32(0).i32(cols).u32(0); };
    const struct
    {
        const char* name;
        kvtest::Bytes bytes;
    } cases[] = {
        {"version 3", kvtest::Bytes().u32(3).i32(0).i32(0).i32(5).u32(0).u32(0)},
        {"negative column count", head(-1).u32(0)},
        {"row count past the end", head(5).u32(0x7FFFFFFF).i32(0)},
        {"column count past the end", head(0x40000000).u32(1).i32(0)},
        {"data size past the end", head(1).u32(1).i32(0x7FFFFFF0).u32(1).u16(0)},
        {"offset past the data", head(2).u32(1).i32(4).u32(1).u16(kFsdExcelTableDef).u16(4)},
        {"value running off the data",
         head(4).u32(1).i32(4).u32(1).u16(kFsdExcelTableDef).u16(kFsdExcelTableDef).u16(kFsdExcelTableDef).u16(0)},
        {"offset without data", head(1).u32(1).i32(-3).u16(0)},
        {"file column past the data", head(6)
                                          .u32(1)
                                          .i32(0)
                                          .u16(kFsdExcelTableDef)
                                          .u16(kFsdExcelTableDef)
                                          .u16(kFsdExcelTableDef)
                                          .u16(kFsdExcelTableDef)
                                          .u16(kFsdExcelTableDef)
                                          .u16(0)},
        {"offset past the data among eight", head(9)
                                                 .u32(1)
                                                 .i32(4)
                                                 .u32(1)
                                                 .u16(0)
                                                 .u16(kFsdExcelTableDef)
                                                 .u16(kFsdExcelTableDef)
                                                 .u16(2)
                                                 .u16(kFsdExcelTableDef)
                                                 .u16(kFsdExcelTableDef)
                                                 .u16(kFsdExcelTableDef)
                                                 .u16(kFsdExcelTableDef)
                                                 .u16(kFsdExcelTableDef)},
        {"offset past the data in the last of nine", head(9)
                                                         .u32(1)
                                                         .i32(4)
                                                         .u32(1)
                                                         .u16(kFsdExcelTableDef)
                                                         .u16(kFsdExcelTableDef)
                                                         .u16(kFsdExcelTableDef)
                                                         .u16(kFsdExcelTableDef)
                                                         .u16(kFsdExcelTableDef)
                                                         .u16(kFsdExcelTableDef)
                                                         .u16(kFsdExcelTableDef)
                                                         .u16(kFsdExcelTableDef)
                                                         .u16(4)},
        {"index entries past the end",
         kvtest::Bytes().u32(2).i32(0).i32(0).i32(5).u32(1).u32(1).u32(0).u32(0).u32(0x10000000)},
    };
    const kvtest::Bytes good = TextImage();
    for (size_t n = 0; n <= good.size() + std::size(cases); ++n)
    {
        const bool prefix = n < good.size();
        const kvtest::Bytes bytes = prefix             ? kvtest::Bytes().raw(good.data(), n)
                                    : n == good.size() ? good
                                                       : cases[n - good.size() - 1].bytes;
        const std::string name = prefix             ? "prefix " + std::to_string(n)
                                 : n == good.size() ? "good"
                                                    : cases[n - good.size() - 1].name;
        CTypedTable t;
        CShareTableHelper::m_pShareTable = nullptr;
        const HRESULT hr = ReadTableBytes(t, bytes);
        EXPECT_EQ(CShareTableHelper::m_pShareTable, nullptr) << name;
        if (n == good.size())
        {
            EXPECT_EQ(hr, S_OK);
            continue;
        }
        EXPECT_EQ(hr, E_FAIL) << name;
        EXPECT_FALSE(t.IsLoaded()) << name;
        EXPECT_EQ(t.GetMaxLn(), 0u) << name;
        EXPECT_EQ(t.GetIDCol(), 0) << name;
        EXPECT_EQ(t.FindLn(0, 1), -1) << name;
        // The table can still be read.
        EXPECT_EQ(ReadTableBytes(t, good), S_OK) << name;
    }
}

TEST(FSDExcelTable, OffsetsNearTheEndOfLargeData)
{
    // 0x10000 bytes of data: a DWORD at 0xFFFC ends inside, one at 0xFFFE does not.
    for (const uint16_t off : {uint16_t(0xFFFC), uint16_t(0xFFFE)})
    {
        kvtest::Bytes b;
        b.u32(2).i32(-1).i32(0).i32(1).u32(0).u32(1).i32(0x10000).fill(0, 0xFFFC).u32(0xABCD).u16(off);
        CTypedTable t;
        DWORD id = 0;
        if (off == 0xFFFC)
        {
            ASSERT_EQ(ReadTableBytes(t, b), S_OK);
            EXPECT_EQ(t.GetDWORDValue(0, 0, id, 0), 1);
            EXPECT_EQ(id, 0xABCDu);
        }
        else
        {
            EXPECT_EQ(ReadTableBytes(t, b), E_FAIL);
        }
    }
}

TEST(FSDExcelTable, EveryRowWidthChecksEveryOffset)
{
    // One stored value per file, in column `at` of `cols`: it ends at the end of the data, or
    // one byte past it. The table's five columns take 4, 4, 4, 8 and 4 bytes; the file's
    // columns past them 1. Each width and place goes through the check's lanes and tails.
    const uint16_t tableSizes[] = {4, 4, 4, 8, 4};
    for (int cols = 1; cols <= 70; ++cols)
    {
        for (int at = 0; at < cols; ++at)
        {
            const uint16_t size = at < 5 ? tableSizes[at] : 1;
            for (const bool past : {false, true})
            {
                kvtest::Bytes b;
                b.u32(2).i32(-1).i32(0).i32(cols).u32(0).u32(1).i32(12).fill(0x11, 12);
                for (int c = 0; c < cols; ++c)
                    b.u16(c == at ? static_cast<uint16_t>(12 - size + (past ? 1 : 0)) : kFsdExcelTableDef);
                CTypedTable t;
                EXPECT_EQ(ReadTableBytes(t, b), past ? E_FAIL : S_OK) << cols << " columns, value in " << at;
            }
        }
    }
}

TEST(FSDExcelTable, RowsOfOddDataSizesKeepTheirValues)
{
    // Data of 5 and 9 bytes put the records after them at odd places in the file.
    kvtest::Bytes b;
    b.u32(2).i32(-1).i32(0).i32(5).u32(0).u32(3);
    b.i32(5)
        .u8(0xEE)
        .i32(-42)
        .u16(kFsdExcelTableDef)
        .u16(1)
        .u16(kFsdExcelTableDef)
        .u16(kFsdExcelTableDef)
        .u16(kFsdExcelTableDef);
    b.i32(9)
        .u8(0xEE)
        .i64(77)
        .u16(kFsdExcelTableDef)
        .u16(kFsdExcelTableDef)
        .u16(kFsdExcelTableDef)
        .u16(1)
        .u16(kFsdExcelTableDef);
    b.i32(4).i32(9).u16(kFsdExcelTableDef).u16(kFsdExcelTableDef).u16(kFsdExcelTableDef).u16(kFsdExcelTableDef).u16(0);
    CTypedTable t;
    ASSERT_EQ(ReadTableBytes(t, b), S_OK);
    // Row, column, value; column 1 of row 2 answers its default.
    const int cells[][3] = {{0, 1, -42}, {2, 4, 9}, {2, 1, 0}};
    for (const auto& c : cells)
    {
        int v = 5;
        EXPECT_EQ(t.GetIntValue(c[0], c[1], v, 5), 1);
        EXPECT_EQ(v, c[2]) << "row " << c[0] << ", column " << c[1];
    }
    int64_t wide = 0;
    EXPECT_EQ(t.GetInt64Value(1, 3, wide, 0), 1);
    EXPECT_EQ(wide, 77);
    EXPECT_EQ(RowBytes(*t.GetRow(1)), "ee 4d 00 00 00 00 00 00 00 ff ff ff ff ff ff 01 00 ff ff");
}

TEST(FSDExcelTable, ReadResultsAndTheShareTable)
{
    kvtest::TempDir dir;
    const std::string bin =
        dir.WriteFile("t.bin", std::string(reinterpret_cast<const char*>(TextImage().data()), TextImage().size()));
    const std::string txt = dir.WriteFile("t.txt", kText);
    const std::string missing = dir.File("missing.bin");
    CTypedTable other;
    CTypedTable t;
    CShareTableHelper::m_pShareTable = &other;

    EXPECT_EQ(t.Read(missing.c_str()), static_cast<HRESULT>(0x80070002));
    EXPECT_EQ(t.ReadFromExcelTextFile(missing.c_str(), 0, 1, -1), static_cast<HRESULT>(0x80070002));  // binary mode
    EXPECT_EQ(t.ReadExcelTable(missing.c_str(), 1, -1), 0);
    ASSERT_EQ(t.ReadFromExcelTextFile(bin.c_str(), 0, 1, -1), S_OK);
    EXPECT_EQ(t.Read(bin.c_str()), E_FAIL);  // already loaded
    EXPECT_EQ(t.GetMaxLn(), 4u);
    EXPECT_EQ(t.Save(dir.File("again.bin").c_str()), S_OK);
    int v = 0;
    t.GetIntValue(2, 1, v, 0);
    t.GetIntCell(2, 1, v);
    t.FindLn(1, 2);
    EXPECT_EQ(CShareTableHelper::m_pShareTable, &other);

    {
        FsdExcelTableTextMode mode;
        t.Reset();
        EXPECT_EQ(t.ReadFromExcelTextFile(missing.c_str(), 0, 1, -1), E_FAIL);  // unreadable text file
        EXPECT_FALSE(t.IsLoaded());
        EXPECT_EQ(t.ReadFromExcelTextFile(dir.WriteFile("e.txt", "ID\n").c_str(), 0, 1, -1), S_FALSE);
        EXPECT_EQ(t.ReadFromExcelTextFile(txt.c_str(), 0, 1, -1), S_OK);
        EXPECT_EQ(t.ReadFromExcelTextFile(txt.c_str(), 0, 1, -1), S_OK);  // rows appended
        EXPECT_EQ(t.GetMaxLn(), 8u);
        EXPECT_EQ(t.GetIntValue(6, 1, v, 0), 1);
        EXPECT_EQ(v, -5);
        EXPECT_EQ(CShareTableHelper::m_pShareTable, &other);
        t.CleanUp();
        EXPECT_EQ(t.GetMaxCol(), 0);
        EXPECT_EQ(t.ReadFromExcelTextFile(txt.c_str(), 0, 1, -1), E_FAIL);  // no columns left
    }
    CShareTableHelper::m_pShareTable = nullptr;
}

// A table file of `rows` rows (ID r + 1 in column 0, r * 3 - 7 in column 1), each row's
// data led by r % 3 padding bytes so records fall at odd and even places (`even`: 0 or 2
// bytes, so every record starts at an even place, but for row `odd`, led by 1 byte), behind
// one index table of `span` IDs.
kvtest::Bytes LargeFsdImage(uint32_t rows, uint32_t span, bool even = false, uint32_t odd = kNone)
{
    kvtest::Bytes b;
    b.u32(2).i32(0).i32(0).i32(5);
    b.u32(1).u32(1).u32(1).u32(4096).u32(span);
    for (uint32_t id = 1; id <= span; ++id) b.u32(id <= rows ? id - 1 : kNone);
    b.u32(rows);
    for (uint32_t r = 0; r < rows; ++r)
    {
        const uint16_t pad = static_cast<uint16_t>(r == odd ? 1 : even ? 2 * (r % 2) : r % 3);
        b.i32(pad + 8);
        for (uint16_t p = 0; p < pad; ++p) b.u8(0xEE);
        b.u32(r + 1).i32(static_cast<int32_t>(r * 3) - 7);
        b.u16(pad).u16(pad + 4).u16(kFsdExcelTableDef).u16(kFsdExcelTableDef).u16(kFsdExcelTableDef);
    }
    return b;
}

TEST(FSDExcelTable, FilesReadInALoadGiveWhatTheirBytesGive)
{
    // Files larger than the reader's first buffer, with a small and a large index; whole and
    // cut short in the rows or in the index.
    const kvtest::Bytes rowsPast = LargeFsdImage(6000, 6000);
    const kvtest::Bytes headPast = LargeFsdImage(6000, 20000);
    const kvtest::Bytes evenRows = LargeFsdImage(6000, 6000, true);
    const kvtest::Bytes lastOdd = LargeFsdImage(6000, 6000, true, 5999);
    const kvtest::Bytes middleOdd = LargeFsdImage(6000, 6000, true, 3000);
    const struct
    {
        const char* name;
        const kvtest::Bytes& image;
        size_t cut;
    } cases[] = {
        {"large rows", rowsPast, 0},
        {"rows cut short", rowsPast, 7},
        {"large index", headPast, 0},
        {"index cut short", headPast, headPast.size() - 70000},
        {"even rows", evenRows, 0},
        {"even rows cut short", evenRows, 7},
        {"even rows cut in the first rows", evenRows, evenRows.size() - 24100},
        {"even rows but the last", lastOdd, 0},
        {"even rows but one in the middle", middleOdd, 0},
        {"even rows but one in the middle, cut short", middleOdd, 7},
    };
    kvtest::TempDir dir;
    for (const auto& c : cases)
    {
        const kvtest::Bytes bytes = kvtest::Bytes().raw(c.image.data(), c.image.size() - c.cut);
        const std::string path =
            dir.WriteFile("large.bin", std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        CTypedTable fromMemory;
        const HRESULT expected = ReadTableBytes(fromMemory, bytes);
        EXPECT_EQ(expected, c.cut ? E_FAIL : S_OK) << c.name;
        CTableLoadScope load;
        CTypedTable t;
        ASSERT_EQ(t.Read(path.c_str()), expected) << c.name;
        ASSERT_EQ(t.GetMaxLn(), fromMemory.GetMaxLn()) << c.name;
        EXPECT_EQ(t.IsLoaded(), fromMemory.IsLoaded()) << c.name;
        for (int r = 0; r < static_cast<int>(t.GetMaxLn()); ++r)
        {
            int v = 0;
            ASSERT_EQ(t.GetIntValue(r, 1, v, 5), 1) << c.name << " row " << r;
            ASSERT_EQ(v, r * 3 - 7) << c.name << " row " << r;
            ASSERT_EQ(RowBytes(*t.GetRow(r)), RowBytes(*fromMemory.GetRow(r))) << c.name << " row " << r;
        }
        if (expected == S_OK)
        {
            EXPECT_EQ(t.FindLn(0, 4321), 4320) << c.name;
        }
    }
}

namespace
{
// How FaultyImage spoils one row.
enum class ERowFault
{
    None,
    OffsetPastData,     // column 1's value starts past the data
    ValueRunsOff,       // column 4's value starts inside the data and ends past it
    OffsetWithoutData,  // a negative data size, column 0 stored
    NoDataAllDefaults,  // no data, every column its default: a sound row
    SizePastEnd,        // a data size the file cannot hold
    CutInOffsets,       // the file ends inside the row's offsets
};

// Rows laid out as LargeFsdImage's (no index table), row `bad` spoilt by `fault`.
kvtest::Bytes FaultyImage(uint32_t rows, uint32_t bad, ERowFault fault)
{
    kvtest::Bytes b;
    b.u32(2).i32(0).i32(0).i32(5).u32(0).u32(rows);
    for (uint32_t r = 0; r < rows; ++r)
    {
        const uint16_t pad = static_cast<uint16_t>(r % 3);
        const ERowFault f = r == bad ? fault : ERowFault::None;
        if (f == ERowFault::OffsetWithoutData || f == ERowFault::NoDataAllDefaults)
        {
            b.i32(f == ERowFault::OffsetWithoutData ? -3 : 0);
            b.u16(f == ERowFault::OffsetWithoutData ? 0 : kFsdExcelTableDef);
            b.u16(kFsdExcelTableDef).u16(kFsdExcelTableDef).u16(kFsdExcelTableDef).u16(kFsdExcelTableDef);
            continue;
        }
        b.i32(f == ERowFault::SizePastEnd ? 0x7FFFFFF0 : pad + 8);
        for (uint16_t p = 0; p < pad; ++p) b.u8(0xEE);
        b.u32(r + 1).i32(static_cast<int32_t>(r * 3) - 7);
        b.u16(pad).u16(f == ERowFault::OffsetPastData ? pad + 9 : pad + 4).u16(kFsdExcelTableDef);
        b.u16(kFsdExcelTableDef).u16(f == ERowFault::ValueRunsOff ? pad + 6 : kFsdExcelTableDef);
    }
    if (fault == ERowFault::CutInOffsets) return kvtest::Bytes().raw(b.data(), b.size() - 3);
    return b;
}
}  // namespace

TEST(FSDExcelTable, RowsInMemoryAndRowsReadByRecordAgree)
{
    // A file read from memory takes its rows in one pass over their bytes; one read through a
    // disk file's small buffer takes them record by record once they no longer fit in it.
    // Both give the same rows, and refuse the same damaged rows, first, in the middle or last.
    const ERowFault faults[] = {ERowFault::None,
                                ERowFault::OffsetPastData,
                                ERowFault::ValueRunsOff,
                                ERowFault::OffsetWithoutData,
                                ERowFault::NoDataAllDefaults,
                                ERowFault::SizePastEnd,
                                ERowFault::CutInOffsets};
    kvtest::TempDir dir;
    for (const uint32_t rows : {3u, 3000u})
    {
        for (const uint32_t bad : {0u, rows / 2, rows - 1})
        {
            for (const ERowFault fault : faults)
            {
                const kvtest::Bytes image = FaultyImage(rows, fault == ERowFault::CutInOffsets ? rows - 1 : bad, fault);
                const std::string name = std::to_string(rows) + " rows, row " + std::to_string(bad) + ", fault " +
                                         std::to_string(static_cast<int>(fault));
                const bool sound = fault == ERowFault::None || fault == ERowFault::NoDataAllDefaults;
                CTypedTable inMemory;
                EXPECT_EQ(ReadTableBytes(inMemory, image), sound ? S_OK : E_FAIL) << name;

                const std::string path =
                    dir.WriteFile("rows.bin", std::string(reinterpret_cast<const char*>(image.data()), image.size()));
                CBXFile file;
                ASSERT_EQ(file.Open(path.c_str(), CBXFile::modeRead), S_OK);
                CTypedTable byRecord;
                EXPECT_EQ(byRecord.ReadFromVirtualFile(file, "disk"), sound ? S_OK : E_FAIL) << name;
                file.Close();

                ASSERT_EQ(inMemory.GetMaxLn(), byRecord.GetMaxLn()) << name;
                EXPECT_EQ(inMemory.GetMaxLn(), sound ? rows : 0u) << name;
                for (int r = 0; r < static_cast<int>(inMemory.GetMaxLn()); ++r)
                    ASSERT_EQ(RowBytes(*inMemory.GetRow(r)), RowBytes(*byRecord.GetRow(r))) << name << " row " << r;
                if (sound)
                {
                    int v = 0;
                    EXPECT_EQ(inMemory.GetIntValue(static_cast<int>(rows - 1), 1, v, 5), 1) << name;
                    EXPECT_EQ(v, bad == rows - 1 && fault == ERowFault::NoDataAllDefaults
                                     ? 0
                                     : static_cast<int>(rows - 1) * 3 - 7)
                        << name;
                }
            }
        }
    }
}

TEST(FSDExcelTable, RowsKeptInTheirFileBytesOutliveTheLoad)
{
    // Tables read in one load, some of whose rows keep the bytes the load read them into (even
    // records), some a copy (odd ones, a small file, even ones but the last), all read again
    // from memory after the load has ended and compared.
    const kvtest::Bytes images[] = {LargeFsdImage(6000, 6000, true),   LargeFsdImage(4000, 100, true),
                                    LargeFsdImage(6000, 6000),         LargeFsdImage(30, 30, true),
                                    LargeFsdImage(5000, 5000, true),   LargeFsdImage(6000, 6000, true, 5999),
                                    LargeFsdImage(6000, 6000, true, 2)};
    constexpr size_t kCount = std::size(images);
    kvtest::TempDir dir;
    std::string paths[kCount];
    for (size_t i = 0; i < kCount; ++i)
        paths[i] = dir.WriteFile("t" + std::to_string(i) + ".bin",
                                 std::string(reinterpret_cast<const char*>(images[i].data()), images[i].size()));
    CTypedTable tables[kCount];
    {
        CTableLoadScope load;
        for (size_t i = 0; i < kCount; ++i) ASSERT_EQ(tables[i].Read(paths[i].c_str()), S_OK) << i;
    }
    for (size_t i = 0; i < kCount; ++i)
    {
        CTypedTable fromMemory;
        ASSERT_EQ(ReadTableBytes(fromMemory, images[i]), S_OK) << i;
        ASSERT_EQ(tables[i].GetMaxLn(), fromMemory.GetMaxLn()) << i;
        for (int r = 0; r < static_cast<int>(fromMemory.GetMaxLn()); ++r)
        {
            int v = 0;
            ASSERT_EQ(tables[i].GetIntValue(r, 1, v, 5), 1) << i << " row " << r;
            ASSERT_EQ(v, r * 3 - 7) << i << " row " << r;
            ASSERT_EQ(RowBytes(*tables[i].GetRow(r)), RowBytes(*fromMemory.GetRow(r))) << i << " row " << r;
        }
        EXPECT_EQ(tables[i].FindLn(0, 17), 16) << i;
    }
    // A table emptied and read again, outside any load, keeps its new rows the same way.
    tables[0].Reset();
    ASSERT_EQ(tables[0].Read(paths[4].c_str()), S_OK);
    EXPECT_EQ(tables[0].GetMaxLn(), 5000u);
}

TEST(FSDExcelTable, ColumnRegistration)
{
    CFSDExcelTable t(5, -2);
    EXPECT_EQ(t.GetIDCol(), -1);
    EXPECT_EQ(t.GetMaxCol(), 5);
    EXPECT_EQ(t.GetColValueType(0), TIVT_NONE);
    EXPECT_EQ(t.SetIntField(5, 0), 0);
    EXPECT_EQ(t.SetIntField(-1, 0), 0);
    EXPECT_EQ(t.SetIntFields(4, 3, 0), 1);  // nothing to do
    EXPECT_EQ(t.SetFloatFields(0, 1, 0.5f), 1);
    EXPECT_EQ(t.SetDWORDFields(3, 6, 1), 0);  // stops at column 5
    EXPECT_EQ(t.SetInt64Field(2, 1), 1);
    const TABLE_ITEM_VALUE_TYPE want[] = {TIVT_FLOAT, TIVT_FLOAT, TIVT_INT64, TIVT_DWORD, TIVT_DWORD};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(t.GetColValueType(c), want[c]) << c;
    EXPECT_EQ(t.GetColValueType(5), TIVT_NONE);
    t.UpdateRowDataSize();
    EXPECT_EQ(t.GetRowDataSize(), 4 + 4 + 8 + 4 + 4);
    EXPECT_EQ(t.SetStringField(1, "x"), 1);
    EXPECT_EQ(t.GetColValueType(1), TIVT_STRING);

    CFSDExcelTable none(0, 3);
    EXPECT_EQ(none.GetMaxCol(), 0);
    EXPECT_EQ(none.GetIDCol(), 3);
    EXPECT_EQ(none.SetIntField(0, 1), 0);
}
