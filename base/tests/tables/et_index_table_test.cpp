#include "base/tables/ETIndexTable.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "base/log/ProcessFlags.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "testing/bytes.h"
#include "win32/system.h"

namespace
{
constexpr DWORD kNone = ET_INVALID_INDEX;

// An index table over [base, base + rows.size()) with the given entries.
CETIndexTable EtIndexTableMake(DWORD base, const std::vector<DWORD>& rows, DWORD growStep = 1024)
{
    CETIndexTable t;
    t.Init(base, static_cast<DWORD>(rows.size()), growStep);
    for (size_t i = 0; i < rows.size(); ++i) t.SetIndex(base + static_cast<DWORD>(i), rows[i]);
    return t;
}

std::vector<DWORD> EtIndexTableEntries(const CETIndexTable& t)
{
    std::vector<DWORD> v;
    for (DWORD i = 0; i < t.GetNumber(); ++i) v.push_back(t.FindIndex(t.GetBaseID() + i));
    return v;
}

std::vector<uint8_t> EtIndexTableStore(CETIndexTable& t)
{
    CBXMemoryFile file;
    file.Create(64, 64);
    {
        CBXArchive ar(&file, CBXArchive::store);
        t.Serialize(ar);
    }
    return {file.GetBuffer(), file.GetBuffer() + file.GetLength()};
}

void EtIndexTableLoad(CETIndexTable& t, const kvtest::Bytes& bytes)
{
    CBXMemoryFile file;
    file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    CBXArchive ar(&file, CBXArchive::load);
    t.Serialize(ar);
}

struct DupBoxes
{
    DupBoxes()
    {
        plat::ResetMessageBoxes();
        g_bIgnoreDupID = 0;
        g_strSaveFileName = "data\\Item.bin";
        SetServiceMode(0);
    }
    ~DupBoxes()
    {
        plat::ResetMessageBoxes();
        g_bIgnoreDupID = 0;
        SetServiceMode(0);
    }
};
}  // namespace

TEST(ETIndexTable, FreshTableIsEmpty)
{
    CETIndexTable t;
    EXPECT_FALSE(t.IsInit());
    EXPECT_EQ(t.GetMaxID(), 0u);
    EXPECT_EQ(t.SetIndex(5, 1), E_FAIL);
    EXPECT_EQ(t.FindIndex(0), kNone);
    ASSERT_EQ(t.Init(40, 0, 16), S_OK);
    EXPECT_FALSE(t.IsInit());
    EXPECT_EQ(t.GetMaxID(), 40u);  // number 0: the base ID
    EXPECT_EQ(t.GetGrowStep(), 16u);
}

TEST(ETIndexTable, SetIndexGrowsByTheGrowStep)
{
    CETIndexTable t;
    ASSERT_EQ(t.Init(100, 10, 1024), S_OK);
    EXPECT_EQ(t.SetIndex(kNone, 3), S_FALSE);
    EXPECT_EQ(t.SetIndex(99, 3), E_FAIL);
    EXPECT_EQ(t.SetIndex(5000, kNone), S_FALSE);  // past the buffer, nothing to record
    EXPECT_EQ(t.GetBuffLength(), 10u);

    ASSERT_EQ(t.SetIndex(115, 7), S_OK);
    EXPECT_EQ(t.GetBuffLength(), 1040u);
    EXPECT_EQ(t.GetNumber(), 16u);
    for (DWORD id = 110; id <= 114; ++id) EXPECT_EQ(t.FindIndex(id), kNone) << id;
    EXPECT_EQ(t.FindIndex(115), 7u);
    EXPECT_EQ(t.FindIndex(116), kNone);  // inside the buffer, past the number
    EXPECT_EQ(t.FindIndex(99), kNone);

    // A row of none inside the buffer does not raise the number.
    EXPECT_EQ(t.SetIndex(120, kNone), S_OK);
    EXPECT_EQ(t.GetNumber(), 16u);
}

TEST(ETIndexTable, RefusesMoreEntriesThanTheLimit)
{
    CETIndexTable t;
    EXPECT_EQ(t.Init(0, ET_MAX_INDEX_ENTRIES + 1, 1024), E_OUTOFMEMORY);
    EXPECT_FALSE(t.IsInit());
    EXPECT_EQ(t.Init(0, 0xFFFFFFFFu, 1024), E_OUTOFMEMORY);

    ASSERT_EQ(t.Init(0, 1, 1024), S_OK);
    ASSERT_EQ(t.SetIndex(0, 1), S_OK);
    EXPECT_EQ(t.SetIndex(ET_MAX_INDEX_ENTRIES, 2), E_OUTOFMEMORY);  // past the limit: the table is kept
    EXPECT_EQ(t.GetBuffLength(), 1u);
    EXPECT_EQ(t.FindIndex(0), 1u);
}

TEST(ETIndexTable, ClipLeft)
{
    CETIndexTable empty;
    EXPECT_EQ(empty.ClipLeft(1), E_FAIL);

    CETIndexTable t = EtIndexTableMake(10, {1, 2, 3, 4, 5});
    EXPECT_EQ(t.ClipLeft(10), S_FALSE);
    EXPECT_EQ(t.ClipLeft(15), E_FAIL);
    ASSERT_EQ(t.ClipLeft(12), S_OK);
    EXPECT_EQ(t.GetBaseID(), 12u);
    EXPECT_EQ(t.GetBuffLength(), 3u);
    EXPECT_EQ(EtIndexTableEntries(t), (std::vector<DWORD>{3, 4, 5}));
}

TEST(ETIndexTable, AssignmentIsDeep)
{
    CETIndexTable src = EtIndexTableMake(5, {9, kNone, 8}, 77);
    src.SetIndex(100, kNone);
    src.SetIndex(6, 1);  // keeps the buffer larger than the number
    CETIndexTable copy;
    copy = src;
    EXPECT_EQ(copy.GetBaseID(), 5u);
    EXPECT_EQ(copy.GetGrowStep(), 77u);
    EXPECT_EQ(copy.GetBuffLength(), copy.GetNumber());
    EXPECT_EQ(EtIndexTableEntries(copy), (std::vector<DWORD>{9, 1, 8}));
    src.SetIndex(5, 0);
    EXPECT_EQ(copy.FindIndex(5), 9u);

    copy = CETIndexTable();
    EXPECT_FALSE(copy.IsInit());
    EXPECT_EQ(copy.GetNumber(), 0u);
}

TEST(ETIndexTable, MergeKeepsTheLowRowAndReportsDuplicates)
{
    DupBoxes boxes;
    std::vector<DWORD> a(10, kNone), b(18, kNone);
    a[0] = 100;       // ID 10
    a[5] = 105;       // ID 15
    b[15 - 12] = 7;   // ID 15, a duplicate
    b[25 - 12] = 25;  // ID 25
    CETIndexTable high = EtIndexTableMake(12, b), low = EtIndexTableMake(10, a);

    plat::PushMessageBoxAnswer(IDNO);
    ASSERT_EQ(high.Merge(&low), S_OK);  // the merged-in table is the low one here
    EXPECT_EQ(high.GetBaseID(), 10u);
    EXPECT_EQ(high.GetNumber(), 20u);
    EXPECT_EQ(high.GetBuffLength(), 20u);
    for (DWORD id = 10; id < 30; ++id)
    {
        const DWORD want = id == 10 ? 100 : id == 15 ? 105 : id == 25 ? 25 : kNone;
        EXPECT_EQ(high.FindIndex(id), want) << id;
    }
    auto calls = plat::MessageBoxCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "操作data\\Item.bin时发现表中有重复的 ID=15 !\r\n\r\n忽略本文件中类似问题？");
    EXPECT_EQ(calls[0].caption, "Error!");
    EXPECT_EQ(calls[0].type, MB_YESNO | MB_ICONERROR);
    EXPECT_EQ(g_bIgnoreDupID, 0);

    // Yes silences every later duplicate.
    CETIndexTable c = EtIndexTableMake(10, {1, 2}), d = EtIndexTableMake(10, {3, 4});
    plat::PushMessageBoxAnswer(IDYES);
    ASSERT_EQ(c.Merge(&d), S_OK);
    EXPECT_EQ(g_bIgnoreDupID, 1);
    EXPECT_EQ(plat::MessageBoxCalls().size(), 2u);
    EXPECT_EQ(EtIndexTableEntries(c), (std::vector<DWORD>{1, 2}));
}

TEST(ETIndexTable, MergeInServiceModeShowsNoBox)
{
    DupBoxes boxes;
    SetServiceMode(1);
    CETIndexTable c = EtIndexTableMake(10, {1}), d = EtIndexTableMake(10, {3});
    ASSERT_EQ(c.Merge(&d), S_OK);
    EXPECT_TRUE(plat::MessageBoxCalls().empty());
    EXPECT_EQ(c.FindIndex(10), 1u);
}

TEST(ETIndexTable, MergeEdgeCases)
{
    CETIndexTable t = EtIndexTableMake(3, {1});
    EXPECT_EQ(t.Merge(nullptr), E_FAIL);
    CETIndexTable noArray;
    EXPECT_EQ(t.Merge(&noArray), S_FALSE);

    CETIndexTable empty;
    ASSERT_EQ(empty.Merge(&t), S_OK);  // becomes a copy
    EXPECT_EQ(EtIndexTableEntries(empty), (std::vector<DWORD>{1}));

    // A high table lying inside the low one keeps the low number.
    CETIndexTable wide = EtIndexTableMake(0, {0, 1, 2, 3, 4, 5}), inner = EtIndexTableMake(2, {kNone, 9});
    ASSERT_EQ(wide.Merge(&inner), S_OK);
    EXPECT_EQ(wide.GetNumber(), 6u);
    EXPECT_EQ(wide.GetGrowStep(), 1024u);
}

TEST(ETIndexTable, RecordLayout)
{
    CETIndexTable t = EtIndexTableMake(0x100, {2, kNone, 0}, 4096);
    const auto expected = kvtest::Bytes().u32(1).u32(0x100).u32(4096).u32(3).u32(2).u32(kNone).u32(0).vec();
    EXPECT_EQ(kvtest::Hex(EtIndexTableStore(t)), kvtest::Hex(expected));

    CETIndexTable back;
    EtIndexTableLoad(back, kvtest::Bytes().raw(expected.data(), expected.size()));
    EXPECT_EQ(back.GetBaseID(), 0x100u);
    EXPECT_EQ(back.GetGrowStep(), 4096u);
    EXPECT_EQ(back.GetBuffLength(), 3u);
    EXPECT_EQ(EtIndexTableEntries(back), (std::vector<DWORD>{2, kNone, 0}));

    // Version 0: no grow step, which becomes 1024; number 0 leaves no array.
    CETIndexTable old;
    EtIndexTableLoad(old, kvtest::Bytes().u32(0).u32(7).u32(1).u32(5));
    EXPECT_EQ(old.GetGrowStep(), 1024u);
    EXPECT_EQ(EtIndexTableEntries(old), (std::vector<DWORD>{5}));
    EtIndexTableLoad(old, kvtest::Bytes().u32(1).u32(7).u32(9).u32(0));
    EXPECT_FALSE(old.IsInit());
    EXPECT_EQ(old.GetGrowStep(), 9u);
}

TEST(ETIndexTable, DamagedRecordThrowsBeforeAllocating)
{
    const kvtest::Bytes cases[] = {
        kvtest::Bytes().u32(1).u32(7),                         // cut in the header
        kvtest::Bytes().u32(1).u32(7).u32(0).u32(2).u32(5),    // one entry of two
        kvtest::Bytes().u32(1).u32(7).u32(0).u32(0x40000000),  // a gigabyte of entries
    };
    for (const auto& bytes : cases)
    {
        CETIndexTable t;
        EXPECT_THROW(EtIndexTableLoad(t, bytes), CBXArchiveException) << kvtest::Hex(bytes.vec());
        EXPECT_FALSE(t.IsInit());
    }
}

namespace
{
struct CompactCase
{
    const char* name;
    std::vector<std::pair<DWORD, DWORD>> runs;  // inclusive ID ranges with rows, one source table each
    bool oneSource;                             // all runs in one source table instead
    std::vector<DWORD> bases;                   // base IDs of the output tables
};

CETIndexTableList Sources(const CompactCase& c)
{
    CETIndexTableList list;
    DWORD row = 0;
    for (const auto& [from, to] : c.runs)
    {
        if (c.oneSource && !list.empty())
        {
            for (DWORD id = from; id <= to; ++id) list.back()->SetIndex(id, row++);
            continue;
        }
        auto t = std::make_unique<CETIndexTable>();
        t->Init(from, to - from + 1, 1024);
        for (DWORD id = from; id <= to; ++id) t->SetIndex(id, row++);
        list.push_back(std::move(t));
    }
    return list;
}
}  // namespace

TEST(CompactIdxTabs, SplitsOnlyAtGapsLongerThanTheLimit)
{
    DupBoxes boxes;
    const CompactCase cases[] = {
        {"gap of 3989 kept", {{1, 10}, {4000, 4010}}, true, {1}},
        {"gap of 5189 split", {{1, 10}, {5200, 5210}}, true, {1, 5200}},
        {"gap of exactly 4096 kept", {{1, 10}, {4107, 4107}}, true, {1}},
        {"gap of 4097 split", {{1, 10}, {4108, 4108}}, true, {1, 4108}},
        {"separate tables joined", {{50, 60}, {1, 10}, {100000, 100001}}, false, {1}},
        {"overlapping tables merged", {{1, 10}, {5, 20}, {9000, 9001}}, false, {1}},
        {"wide gap in one table", {{1, 3}, {8000000, 8000002}, {8004000, 8004001}}, true, {1, 8000000}},
    };
    for (const auto& c : cases)
    {
        CETIndexTableList list = Sources(c);
        // Where sources overlap, the first (lower) table's row stays.
        std::map<DWORD, DWORD> rowsByID;
        for (const auto& t : list)
            for (DWORD i = 0; i < t->GetNumber(); ++i)
                if (t->FindIndex(t->GetBaseID() + i) != kNone)
                    rowsByID.try_emplace(t->GetBaseID() + i, t->FindIndex(t->GetBaseID() + i));

        CompactIdxTabs(list, 4096);
        std::vector<DWORD> bases;
        for (const auto& t : list) bases.push_back(t->GetBaseID());
        EXPECT_EQ(bases, c.bases) << c.name;
        for (const auto& [id, row] : rowsByID)
        {
            DWORD found = kNone;
            for (const auto& t : list)
                if (t->FindIndex(id) != kNone) found = t->FindIndex(id);
            EXPECT_EQ(found, row) << c.name << " " << id;
        }
        // No output table ends in missing IDs.
        for (const auto& t : list) EXPECT_NE(t->FindIndex(t->GetMaxID()), kNone) << c.name;
    }

    CETIndexTableList empty;
    CompactIdxTabs(empty, 4096);
    EXPECT_TRUE(empty.empty());
}
