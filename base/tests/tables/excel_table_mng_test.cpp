#include "base/tables/ExcelTableMng.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "base/tables/ExcelItemArray.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "brelix/ExcelTextTable.h"
#include "brelix/KVString.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "win32/system.h"

namespace
{
using kvtest::ReadTableBytes;

constexpr DWORD kExcelTableMngNone = 0xFFFFFFFF;

// A row owning heap memory: a byte copy of it would free its text twice.
struct SNameRow : SExcelTableItem
{
    std::string name;

    void InitFromExcelTable(const CExcelTextTable* table, int row) override
    {
        table->Get(row, 0, m_dwID, kExcelTableMngNone);
        CKVString s;
        table->Get(row, 1, s, "");
        name = s.c_str();
    }
    // ID, text length, text.
    void BinSerialize(CBXArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar << m_dwID << static_cast<uint32_t>(name.size());
            ar.WriteString(name.c_str(), static_cast<uint32_t>(name.size()));
            return;
        }
        uint32_t n = 0;
        ar >> m_dwID >> n;
        CKVString s;
        ar.ReadString(s, n);
        name = s.c_str();
    }
};

class CNameTable : public CExcelTableMng
{
public:
    ~CNameTable() override { CleanUp(); }
    SExcelTableItem* NewItemArray(DWORD n, DWORD& stride) const override
    {
        return TExcelItemArray<SNameRow>::New(n, stride);
    }
    void DeleteItemArray(SExcelTableItem* rows, DWORD n) const override { TExcelItemArray<SNameRow>::Delete(rows, n); }
    void MoveItemArray(SExcelTableItem* dst, SExcelTableItem* src, DWORD n) const override
    {
        TExcelItemArray<SNameRow>::Move(dst, src, n);
    }

    std::string Name(DWORD row) const
    {
        auto* r = static_cast<const SNameRow*>(GetItemByIndex(row));
        return r ? r->name : "<none>";
    }
    size_t SaveListSize() const { return m_listIdxTabs.size(); }
    const CETIndexTable& SaveList(size_t i) const { return **std::next(m_listIdxTabs.begin(), i); }
};

const std::string kLong = "a name long enough to live on the heap, not inside the string";

kvtest::Bytes& Row(kvtest::Bytes& b, DWORD id, const std::string& name)
{
    return b.u32(id).u32(static_cast<uint32_t>(name.size())).str(name);
}
}  // namespace

TEST(ExcelTableMng, Defaults)
{
    CNameTable t;
    EXPECT_EQ(CExcelTableMng::IsReadBinFile(), 1);
    EXPECT_EQ(t.GetIDCol(), -1);
    EXPECT_FALSE(t.IsLoaded());
    EXPECT_EQ(t.GetItem(kExcelTableMngNone), nullptr);
    EXPECT_EQ(t.GetItemByIndex(0u), nullptr);
    EXPECT_EQ(t.Save("x.bin"), E_FAIL);  // not loaded
    char buf[8] = "zzzzzzz";
    t.Get(0, 0, buf, 4, "default");
    EXPECT_STREQ(buf, "def");
}

TEST(ExcelTableMng, TextReadIndexesOnlyAfterABinaryRoundTrip)
{
    kvtest::TempDir dir;
    const std::string txt = dir.WriteFile("t.txt", "ID\tName\n7\tseven " + kLong + "\n\tnone\n9\tnine\n");
    CNameTable t;
    ASSERT_EQ(t.ReadFromExcelTextFile(txt.c_str(), 0, 1, -1), S_OK);
    EXPECT_TRUE(t.IsLoaded());
    EXPECT_EQ(t.GetMaxLn(), 3u);
    EXPECT_EQ(t.GetItemByIndex(3u), nullptr);
    EXPECT_EQ(t.Name(1), "none");
    ASSERT_EQ(t.SaveListSize(), 1u);
    EXPECT_EQ(t.SaveList(0).GetBaseID(), 7u);
    EXPECT_EQ(t.SaveList(0).GetNumber(), 3u);
    EXPECT_EQ(t.SaveList(0).FindIndex(8), kExcelTableMngNone);
    EXPECT_EQ(t.GetIndexByID(7), kExcelTableMngNone);  // the lookup map is filled by binary reads only

    const std::string bin = dir.File("t.bin");
    ASSERT_EQ(t.Save(bin.c_str()), S_OK);
    CNameTable back;
    ASSERT_EQ(back.Read(bin.c_str()), S_OK);
    EXPECT_EQ(back.GetIDCol(), 0);
    EXPECT_EQ(back.GetIndexByID(7), 0u);
    EXPECT_EQ(back.GetIndexByID(8), kExcelTableMngNone);
    EXPECT_EQ(back.GetIndexByID(9), 2u);
    EXPECT_EQ(back.GetIndexByID(10), kExcelTableMngNone);
    EXPECT_EQ(static_cast<const SNameRow*>(back.GetItem(9))->name, "nine");
    EXPECT_EQ(back.Name(0), "seven " + kLong);
    EXPECT_EQ(back.SaveListSize(), 0u);  // a table read from binary saves no index tables
}

// The file is made whole before it is written: a table of many times the first room saves and
// reads back, and a write the system refuses fails the save.
TEST(ExcelTableMng, SaveWritesTheWholeFileOrFails)
{
    kvtest::TempDir dir;
    std::string text = "ID\tName\n";
    constexpr int kRows = 3000;  // about 300 KB saved
    for (int i = 1; i <= kRows; ++i) text += std::to_string(i) + "\t" + kLong + std::to_string(i) + "\n";
    CNameTable t;
    ASSERT_EQ(t.ReadFromExcelTextFile(dir.WriteFile("t.txt", text).c_str(), 0, 1, -1), S_OK);
    const std::string bin = dir.File("t.bin");
    ASSERT_EQ(t.Save(bin.c_str()), S_OK);
    CNameTable back;
    ASSERT_EQ(back.Read(bin.c_str()), S_OK);
    ASSERT_EQ(back.GetMaxLn(), static_cast<DWORD>(kRows));
    for (DWORD row : {0u, 1234u, static_cast<DWORD>(kRows - 1)})
        EXPECT_EQ(back.Name(row), kLong + std::to_string(row + 1));

    if (::access("/dev/full", W_OK) == 0)
    {
        EXPECT_EQ(t.Save("/dev/full"), E_FAIL);
    }
}

TEST(ExcelTableMng, TextReadResults)
{
    kvtest::TempDir dir;
    const std::string rows = dir.WriteFile("rows.txt", "ID\tName\n1\tone\n");
    const std::string none = dir.WriteFile("none.txt", "ID\tName\n\tx\n");
    const std::string empty = dir.WriteFile("empty.txt", "");

    CNameTable t;
    EXPECT_EQ(t.ReadFromExcelTextFile(rows.c_str(), -1, 1, -1), E_FAIL);  // no ID column: rows read all the same
    EXPECT_EQ(t.GetMaxLn(), 1u);
    EXPECT_TRUE(t.IsLoaded());
    EXPECT_EQ(t.ReadFromExcelTextFile(none.c_str(), 0, 1, -1), E_FAIL);  // no row has an ID
    EXPECT_EQ(t.GetMaxLn(), 2u);
    EXPECT_EQ(t.ReadFromExcelTextFile(empty.c_str(), 3, 1, -1), S_FALSE);
    EXPECT_EQ(t.GetIDCol(), 0);
    EXPECT_EQ(t.ReadFromExcelTextFile(dir.File("missing.txt").c_str(), 4, 1, -1), E_FAIL);
    EXPECT_EQ(t.GetIDCol(), 4);  // the one thing a failed read changes
    EXPECT_EQ(t.GetMaxLn(), 2u);
}

TEST(ExcelTableMng, TextReadRefusesAnIdRangeTooWideToIndex)
{
    // Two rows four billion IDs apart would need a 16 GB index table: refused as memory that
    // cannot be had, before the rows are read.
    kvtest::TempDir dir;
    const std::string wide = dir.WriteFile("wide.txt", "ID\tName\n1\tlow\n4000000000\thigh\n");
    CNameTable t;
    EXPECT_EQ(t.ReadFromExcelTextFile(wide.c_str(), 0, 1, -1), E_OUTOFMEMORY);
    EXPECT_FALSE(t.IsLoaded());
    EXPECT_EQ(t.GetMaxLn(), 0u);
    EXPECT_EQ(t.SaveListSize(), 0u);
}

TEST(ExcelTableMng, AppendedTextReadsMoveTheRows)
{
    kvtest::TempDir dir;
    CNameTable t;
    for (int i = 0; i < 3; ++i)
    {
        const std::string path =
            dir.WriteFile("f" + std::to_string(i) + ".txt",
                          "ID\tName\n" + std::to_string(i) + "\t" + kLong + std::to_string(i) + "\n");
        ASSERT_EQ(t.ReadFromExcelTextFile(path.c_str(), 0, 1, -1), S_OK);
    }
    ASSERT_EQ(t.GetMaxLn(), 3u);
    for (DWORD r = 0; r < 3; ++r) EXPECT_EQ(t.Name(r), kLong + std::to_string(r));
    EXPECT_EQ(t.SaveListSize(), 3u);
    t.Reset();
    EXPECT_EQ(t.GetIDCol(), 0);
    EXPECT_EQ(t.GetMaxLn(), 0u);
    EXPECT_EQ(t.SaveListSize(), 0u);
    t.CleanUp();
    EXPECT_EQ(t.GetIDCol(), -1);
}

TEST(ExcelTableMng, SaveReportsDuplicateIDsOfAppendedReads)
{
    kvtest::TempDir dir;
    plat::ResetMessageBoxes();
    CNameTable t;
    ASSERT_EQ(t.ReadFromExcelTextFile(dir.WriteFile("a.txt", "ID\tName\n5\tfirst\n6\tx\n").c_str(), 0, 1, -1), S_OK);
    ASSERT_EQ(t.ReadFromExcelTextFile(dir.WriteFile("b.txt", "ID\tName\n5\tsecond\n").c_str(), 0, 1, -1), S_OK);
    const std::string bin = dir.File("dup.bin");
    plat::PushMessageBoxAnswer(IDNO);
    ASSERT_EQ(t.Save(bin.c_str()), S_OK);
    auto calls = plat::MessageBoxCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "操作" + bin + "时发现表中有重复的 ID=5 !\r\n\r\n忽略本文件中类似问题？");
    plat::ResetMessageBoxes();

    CNameTable back;
    ASSERT_EQ(back.Read(bin.c_str()), S_OK);
    EXPECT_EQ(back.Name(back.GetIndexByID(5)), "first");  // the first row keeps the ID
    EXPECT_EQ(back.GetIndexByID(6), 1u);
}

TEST(ExcelTableMng, SaveWritesIndexTablesInBalancedOrder)
{
    kvtest::TempDir dir;
    // IDs more than 4096 apart: compaction gives four index tables A, B, C, D.
    const std::string txt = dir.WriteFile("t.txt", "ID\tName\n1\ta\n10000\tb\n20000\tc\n30000\td\n");
    CNameTable t;
    ASSERT_EQ(t.ReadFromExcelTextFile(txt.c_str(), 0, 1, -1), S_OK);
    const std::string bin = dir.File("t.bin");
    ASSERT_EQ(t.Save(bin.c_str()), S_OK);
    ASSERT_EQ(t.SaveListSize(), 4u);

    auto record = [](kvtest::Bytes& b, DWORD base, DWORD row) { b.u32(1).u32(base).u32(4096).u32(1).u32(row); };
    kvtest::Bytes want;
    want.u32(2).i32(0).u32(4);
    record(want, 20000, 2);  // C
    record(want, 10000, 1);  // B
    record(want, 1, 0);      // A
    record(want, 30000, 3);  // D
    want.u32(4);
    Row(want, 1, "a");
    Row(want, 10000, "b");
    Row(want, 20000, "c");
    Row(want, 30000, "d");
    const std::string got = dir.ReadFile("t.bin");
    EXPECT_EQ(kvtest::Hex(got.data(), got.size()), kvtest::Hex(want.vec()));

    CNameTable back;
    ASSERT_EQ(ReadTableBytes(back, want), S_OK);
    for (DWORD id : {1u, 10000u, 20000u, 30000u}) EXPECT_EQ(back.GetIndexByID(id), id == 1 ? 0 : id / 10000) << id;
    EXPECT_EQ(back.GetIndexByID(2), kExcelTableMngNone);
    EXPECT_EQ(back.GetIndexByID(30001), kExcelTableMngNone);
}

TEST(ExcelTableMng, ReadsOlderVersions)
{
    // Version 0: no ID column, no header; records of version 0 (no grow step).
    kvtest::Bytes v0;
    v0.u32(0).u32(1).u32(0).u32(5).u32(2).u32(1).u32(0).u32(2);
    Row(v0, 6, "first");
    Row(v0, 5, "second");
    // Version 1: ID column, index tables in plain order.
    kvtest::Bytes v1;
    v1.u32(1).i32(3).u32(2).u32(1).u32(10).u32(0).u32(1).u32(0).u32(1).u32(20).u32(0).u32(1).u32(1).u32(2);
    Row(v1, 10, "x");
    Row(v1, 20, "y");

    CNameTable t;
    ASSERT_EQ(ReadTableBytes(t, v0), S_OK);
    EXPECT_EQ(t.GetIDCol(), -1);
    EXPECT_EQ(t.GetIndexByID(5), 1u);
    EXPECT_EQ(t.GetIndexByID(6), 0u);
    EXPECT_EQ(t.Name(1), "second");

    ASSERT_EQ(ReadTableBytes(t, v1), S_OK);  // a loaded table is emptied first
    EXPECT_EQ(t.GetMaxLn(), 2u);
    EXPECT_EQ(t.GetIDCol(), 3);
    EXPECT_EQ(t.GetIndexByID(10), 0u);
    EXPECT_EQ(t.GetIndexByID(20), 1u);
    EXPECT_EQ(t.GetIndexByID(5), kExcelTableMngNone);
}

TEST(ExcelTableMng, SecondIndexTableWithTheSameLastIDIsIgnored)
{
    kvtest::Bytes b;
    b.u32(2).i32(0).u32(2);
    b.u32(1).u32(4).u32(0).u32(1).u32(0);         // ID 4 -> row 0
    b.u32(1).u32(3).u32(0).u32(2).u32(1).u32(1);  // IDs 3, 4 -> row 1: same last ID
    b.u32(2);
    Row(b, 4, "p");
    Row(b, 3, "q");
    CNameTable t;
    ASSERT_EQ(ReadTableBytes(t, b), S_OK);
    EXPECT_EQ(t.GetIndexByID(4), 0u);
    EXPECT_EQ(t.GetIndexByID(3), kExcelTableMngNone);
}

TEST(ExcelTableMng, DamagedFilesLeaveTheTableEmpty)
{
    kvtest::Bytes good;
    good.u32(2).i32(1).u32(1).u32(1).u32(5).u32(0).u32(1).u32(0).u32(1);
    Row(good, 5, "five");
    const struct
    {
        const char* name;
        kvtest::Bytes bytes;
    } cases[] = {
        {"version 3", kvtest::Bytes().u32(3).i32(1).u32(0).u32(0)},
        {"index count past the end", kvtest::Bytes().u32(2).i32(1).u32(0x10000000)},
        {"index entries past the end", kvtest::Bytes().u32(2).i32(1).u32(1).u32(1).u32(5).u32(0).u32(0x3FFFFFFF)},
        {"row count past the end", kvtest::Bytes().u32(2).i32(1).u32(0).u32(0xFFFFFFF0)},
    };
    for (const auto& c : cases)
    {
        CNameTable t;
        t.SetIDCol(6);
        EXPECT_EQ(ReadTableBytes(t, c.bytes), E_FAIL) << c.name;
        EXPECT_FALSE(t.IsLoaded()) << c.name;
        EXPECT_EQ(t.GetMaxLn(), 0u) << c.name;
        EXPECT_EQ(t.GetIndexByID(5), kExcelTableMngNone) << c.name;
        EXPECT_EQ(t.GetIDCol(), 6) << c.name;
    }
    for (size_t n = 0; n < good.size(); ++n)
    {
        CNameTable t;
        EXPECT_EQ(ReadTableBytes(t, kvtest::Bytes().raw(good.data(), n)), E_FAIL) << n;
        EXPECT_FALSE(t.IsLoaded());
        EXPECT_EQ(t.GetMaxLn(), 0u);
    }
    CNameTable t;
    EXPECT_EQ(ReadTableBytes(t, good), S_OK);
    // A file that cannot be opened gives the file layer's error and leaves the table alone.
    EXPECT_EQ(t.Read("no-such-file.bin"), static_cast<HRESULT>(0x80070002));
    EXPECT_TRUE(t.IsLoaded());
    EXPECT_EQ(t.GetMaxLn(), 1u);
}

TEST(ExcelTableMng, GetExcelFileState)
{
    kvtest::TempDir dir;
    auto enciphered = [](std::string s)
    {
        for (char& c : s) c = static_cast<char>(c ^ 0xA5);
        return "\x80" + s;
    };
    const struct
    {
        std::string bytes;
        int state;
    } cases[] = {
        {"false\tx\n", 1},
        {"FaLsE\r\n", 1},
        {"FALSE\n", 1},
        {"FALSE1\t", 0},
        {"no\t", 0},
        {"", 0},
        {"FALSE", 0},
        {"FAL\xFF"
         "E\t",
         0},
        {"TRUE1\t", 0},
        {enciphered("False\t"), 1},
        {enciphered("Falsy\t"), 0},
        {"\x80"
         "FALSE\t",
         0},
    };
    int i = 0;
    for (const auto& c : cases)
    {
        const std::string path = dir.WriteFile("s" + std::to_string(i++) + ".txt", c.bytes);
        EXPECT_EQ(CExcelTableMng::GetExcelFileState(path.c_str()), c.state)
            << kvtest::Hex(c.bytes.data(), c.bytes.size());
    }
    EXPECT_EQ(CExcelTableMng::GetExcelFileState(dir.File("missing.txt").c_str()), 2);
}
