#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "brelix/ExcelTextTable.h"
#include "rules/front/KVObjList.h"
#include "rules/records/SkillRows.h"
#include "rules/records/SkillSideTables.h"
#include "rules/records/SkillTableLoad.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
using kvtest::Bytes;
using kvtest::Hex;
using SkillTableLoadCells = std::map<int, std::string>;

// One text row of `columns` tab-separated cells, empty where `cells` gives nothing.
std::string SkillTableLoadRow(int columns, const SkillTableLoadCells& cells)
{
    std::string line;
    for (int c = 0; c < columns; ++c)
    {
        if (c) line += '\t';
        auto it = cells.find(c);
        if (it != cells.end()) line += it->second;
    }
    return line + "\n";
}

std::string SkillTableLoadTable(int columns, const std::vector<SkillTableLoadCells>& rows)
{
    std::string text = "header\n";
    for (const SkillTableLoadCells& r : rows) text += SkillTableLoadRow(columns, r);
    return text;
}

const SkillTableLoadCells kSkill300 = {{0, "300"}, {1, "5"},  {2, "-1"},   {3, "12"},  {4, "1"},
                                       {5, "0"},   {16, "1"}, {23, "400"}, {24, "2.5"}};
const SkillTableLoadCells kUnit400 = {{0, "400"}, {1, "11"}, {2, "12"},  {3, "13"},  {4, "14"}, {5, "15"},
                                      {6, "16"},  {7, "17"}, {8, "401"}, {9, "500"}, {19, "19"}};
const SkillTableLoadCells kAttack500 = {{0, "500"},   {1, "77"},   {2, "1.5"},  {3, "3"},    {4, "4.5"}, {5, "5.5"},
                                        {6, "6"},     {7, "7.5"},  {9, "9"},    {10, "3"},   {11, "2"},  {12, "0.25"},
                                        {13, "4"},    {14, "0.5"}, {16, "10"},  {17, "20"},  {18, "30"}, {19, "300"},
                                        {20, "20.5"}, {21, "0"},   {33, "600"}, {34, "1.25"}};
const SkillTableLoadCells kAttack501 = {{0, "501"}, {1, "78"}};
const SkillTableLoadCells kDamage600 = {{0, "600"},  {2, "1"},     {3, "-1"},  {4, "4"},  {5, "5"},   {6, "6"},
                                        {7, "7.5"},  {8, "0"},     {17, "4"},  {18, "2"}, {19, "19"}, {20, "1"},
                                        {21, "3.5"}, {23, "1001"}, {24, "50"}, {25, "1"}};
const SkillTableLoadCells kDamage601 = {{0, "601"}};

// The binary records of the rows above, written from the tables of the record layouts.
Bytes SkillRecord300()
{
    Bytes b;
    b.u32(0).i32(300).u8(5).u8(12).u8(1).i32(-1).u32(0xFFD);
    for (int l = 0; l < 25; ++l)
        if (l == 3)
            b.u32(400).f32(2.5f);
        else
            b.u32(0xFFFFFFFFu).f32(0.0f);
    return b;
}

Bytes UnitRecord400()
{
    Bytes b;
    b.u32(1).i32(400);
    for (int v = 11; v <= 17; ++v) b.i32(v);
    b.i32(401).u32(10).u32(500);
    for (int i = 0; i < 9; ++i) b.u32(0xFFFFFFFFu);
    return b.i32(19);
}

Bytes AttackRecord500()
{
    Bytes b;
    b.u32(0).u32(500).i32(77).f32(1.5f).u8(3).f32(4.5f).f32(5.5f).u8(6).f32(7.5f).f32(-1.0f).u8(9).i32(3);
    b.u8(2).f32(0.25f).u8(4).f32(0.5f).i32(0).f32(10).f32(20).f32(30).u8(300 & 0xFF).f32(20.5f).u32(0xFFE);
    b.u32(32).u32(600).f32(1.25f);
    for (int k = 1; k < 32; ++k) b.u32(0xFFFFFFFFu).f32(0.0f);
    return b;
}

Bytes DamageRecord600()
{
    Bytes b;
    b.u32(0).u32(600).u32(0xFFFFFFFFu).u8(1).i32(-1).u32(4).u32(5).u32(6).f32(7.5f);
    b.i32(4).i32(2).i32(19).u8(1).f32(3.5f).f32(0.0f);
    b.u32(1001);
    for (int i = 1; i < 8; ++i) b.u32(0xFFFFFFFFu);
    b.i32(50);
    for (int i = 1; i < 8; ++i) b.i32(-1);
    b.i32(1);
    for (int i = 1; i < 8; ++i) b.i32(-1);
    return b.u32(0x1FE);
}

template <class SkillTableLoadRow>
std::vector<uint8_t> SkillTableLoadStore(SkillTableLoadRow& row)
{
    CBXMemoryFile file;
    file.Create(1024, 1024);
    {
        CBXArchive ar(&file, CBXArchive::store);
        row.BinSerialize(ar);
        ar.Close();
    }
    return std::vector<uint8_t>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

template <class SkillTableLoadRow>
std::vector<uint8_t> TextRowBytes(int columns, const SkillTableLoadCells& cells)
{
    const std::string text = SkillTableLoadTable(columns, {cells});
    CExcelTextTable table(1, 1);
    EXPECT_NE(table.ReadExcelTableFromBuffer(text.data(), text.size(), 1, -1), 0);
    SkillTableLoadRow row;
    row.InitFromExcelTable(&table, 0);
    return SkillTableLoadStore(row);
}

CKVSkillNewMng& Mng()
{
    return *CKVSkillNewMng::m_pKVSkillNewMng;
}

// Every rules object of the list deleted, as shutdown does.
void DeleteListedObjects(CKVObjList& list, int capacity)
{
    for (int id = 0; id < capacity; ++id)
        if (CKVObject* object = list.GetByID(id))
        {
            list.Remove(id);
            delete object;
        }
}

int CountReadFailures(const std::vector<std::string>& texts, const std::string& path)
{
    int n = 0;
    for (const std::string& t : texts)
        if (t == "Error： Read Excel table failed <" + path + ">!") ++n;
    return n;
}

class SkillTableLoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_nSavedBin = CExcelTableMng::m_bReadBinFile;
        m_strRoot = m_dir.Path() + "\\";
        WriteTextTables();
    }
    void TearDown() override
    {
        ReleaseSkillTables();
        CExcelTableMng::m_bReadBinFile = m_nSavedBin;
    }

    std::string PathOf(const char* name, const char* ext) const { return m_strRoot + "data\\" + name + ext; }

    void WriteTextTables() const
    {
        m_dir.WriteFile("data/newskilldamage_001.txt", SkillTableLoadTable(47, {kDamage600, kDamage601}));
        m_dir.WriteFile("data/newskillattack_001.txt", SkillTableLoadTable(97, {kAttack500, kAttack501}));
        m_dir.WriteFile("data/newskillunit_001.txt", SkillTableLoadTable(20, {kUnit400}));
        m_dir.WriteFile("data/newskill_001.txt", SkillTableLoadTable(67, {kSkill300}));
        m_dir.WriteFile("data/poison.txt",
                        SkillTableLoadTable(6, {{{0, "1"}, {1, "0.5"}, {2, "2.5"}, {3, "3.5"}, {5, "6"}},
                                                {{0, "2"}, {2, "12"}, {3, "13"}},
                                                {{0, "3"}, {2, "22"}, {3, "23"}}}));
        m_dir.WriteFile("data/Skill_Limit.txt", SkillTableLoadTable(2, {{{0, "-1"}, {1, "300001"}}, {{0, "300002"}}}));
    }

    // The text tables read and saved as binary files (".Bin"), the text files left in place.
    void SaveBinaryTables()
    {
        CExcelTableMng::m_bReadBinFile = 0;
        ASSERT_EQ(ReadClientNewSkillExcelTable(m_strRoot.c_str()), 0);
        ASSERT_EQ(Mng().GetSkillDamageTable().Save(PathOf("newskilldamage_001", ".Bin").c_str()), S_OK);
        ASSERT_EQ(Mng().GetSkillAttackTable().Save(PathOf("newskillattack_001", ".Bin").c_str()), S_OK);
        ASSERT_EQ(Mng().GetSkillUnitTable().Save(PathOf("newskillunit_001", ".Bin").c_str()), S_OK);
        ASSERT_EQ(Mng().GetSkillTable().Save(PathOf("newskill_001", ".Bin").c_str()), S_OK);
        for (auto [table, name] : {std::pair<CFSDExcelTable*, const char*>{&g_PoisonTable, "poison"},
                                   {&g_EffectLimitSkillTable, "Skill_Limit"}})
        {
            table->Reset();
            ASSERT_GE(table->ReadFromExcelTextFile(PathOf(name, ".txt").c_str(), table->GetIDCol(), 1, -1), 0);
            ASSERT_EQ(table->Save(PathOf(name, ".Bin").c_str()), S_OK);
            table->Reset();
        }
        ReleaseSkillTables();
        CExcelTableMng::m_bReadBinFile = 1;
    }

    kvtest::TempDir m_dir;
    std::string m_strRoot;
    int m_nSavedBin = 1;
};
}  // namespace

TEST(SkillRecords, TextRowsGiveTheRecordBytes)
{
    EXPECT_EQ(Hex(TextRowBytes<CKVNewSkill>(67, kSkill300)), Hex(SkillRecord300().vec()));
    EXPECT_EQ(Hex(TextRowBytes<CKVNewSkillUnit>(20, kUnit400)), Hex(UnitRecord400().vec()));
    EXPECT_EQ(Hex(TextRowBytes<CKVNewSkillAttack>(97, kAttack500)), Hex(AttackRecord500().vec()));
    EXPECT_EQ(Hex(TextRowBytes<CKVNewSkillDamage>(47, kDamage600)), Hex(DamageRecord600().vec()));
}

TEST(SkillRecords, SkillTableIsAnArrayOfPointers)
{
    CKVNewSkillMng table;
    DWORD stride = 0;
    SExcelTableItem* rows = table.NewItemArray(3, stride);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(stride, sizeof(void*));
    EXPECT_EQ(reinterpret_cast<CKVNewSkill**>(rows)[2]->GetType(), KV_TYPE_SKILL);
    table.DeleteItemArray(rows, 3);
    EXPECT_EQ(table.NewItemArray(0, stride), nullptr);
}

TEST_F(SkillTableLoad, TextTablesSavedAsBinaryReadBackWithTheirLinks)
{
    kvtest::ErrorLogCapture capture;
    CExcelTableMng::m_bReadBinFile = 0;
    ASSERT_EQ(ReadNewSkillExcelTable(m_strRoot.c_str()), 0);

    // Text rows: ten attacks per unit, empty ones as 0xFFFFFFFF.
    auto* unit = static_cast<CKVNewSkillUnit*>(Mng().GetSkillUnitTable().GetItemByIndex(0));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetData().AttackIDs.size(), 10u);
    SSkillAttackInfo info;
    EXPECT_EQ(unit->GetData().GetAttackIDByIndex(3, &info), 1);
    EXPECT_EQ(info.dwAttackID, 0xFFFFFFFFu);
    EXPECT_EQ(+Mng().GetSkillTable().GetSkillByIndex(0)->GetData().dwCaps, 0xFFDu);

    // The server's side arrays.
    const SPoisonTab* poison = Mng().GetPoisonTab(POISON_TYPE_0);
    EXPECT_EQ(poison->nCol0, 1);
    EXPECT_EQ(poison->fCol1, 0.5f);
    EXPECT_EQ(poison->fCol4, 0.0f);
    EXPECT_EQ(poison->nCol5, 6);
    EXPECT_EQ(Mng().GetPoisonTab(POISON_TYPE_2)->fCol3, 23.0f);
    EXPECT_EQ(Mng().GetPoisonTab(POISON_TYPE_1)->nCol5, -1);
    EXPECT_THAT(Mng().GetSuckBloodLimitList(), ::testing::ElementsAre(300002u));
    EXPECT_THAT(Mng().GetReboundLimitList(), ::testing::ElementsAre(300001u));
    EXPECT_EQ(g_PoisonTable.GetMaxLn(), 0u);  // emptied once used
    EXPECT_EQ(g_EffectLimitSkillTable.GetMaxLn(), 0u);
    ReleaseSkillTables();
    EXPECT_EQ(Mng().GetPoisonTab(POISON_TYPE_2)->fCol3, 0.0f);
    EXPECT_TRUE(Mng().GetReboundLimitList().empty());

    SaveBinaryTables();
    ASSERT_EQ(ReadNewSkillExcelTable(m_strRoot.c_str()), 0);
    EXPECT_THAT(capture.Texts(), ::testing::IsEmpty());

    CKVNewSkill* skill = Mng().GetSkillByExcelID(300);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(Hex(SkillTableLoadStore(*skill)), Hex(SkillRecord300().vec()));
    ASSERT_NE(Mng().GetSkillUnitByExcelID(400), nullptr);
    EXPECT_EQ(Hex(SkillTableLoadStore(*Mng().GetSkillUnitByExcelID(400))), Hex(UnitRecord400().vec()));
    ASSERT_NE(Mng().GetSkillAttackByExcelID(500), nullptr);
    EXPECT_EQ(Hex(SkillTableLoadStore(*Mng().GetSkillAttackByExcelID(500))), Hex(AttackRecord500().vec()));
    ASSERT_NE(Mng().GetSkillDamageByExcelID(600), nullptr);
    EXPECT_EQ(Hex(SkillTableLoadStore(*Mng().GetSkillDamageByExcelID(600))), Hex(DamageRecord600().vec()));

    // Back-links: damage 600 -> attack 500 -> unit 400 (level 3 of skill 300).
    EXPECT_EQ(Mng().GetSkillIDBySkillDamageID(600), 300u);
    EXPECT_EQ(Mng().GetSkillIDBySkillDamageID(601), 0xFFFFFFFFu);  // no attack lists it
    EXPECT_EQ(Mng().GetSkillIDBySkillDamageID(0xFFFFFFFFu), 0xFFFFFFFFu);
    EXPECT_EQ(Mng().GetSkillIDBySkillDamageID(999), 0xFFFFFFFFu);
    for (DWORD missing : {0xFFFFFFFFu, 301u}) EXPECT_EQ(Mng().GetSkillByExcelID(missing), nullptr) << missing;

    EXPECT_EQ(Mng().GetSkillAttackByGraphID(-1), nullptr);
    EXPECT_EQ(Mng().GetSkillAttackByGraphID(78), Mng().GetSkillAttackByExcelID(501));
    EXPECT_EQ(Mng().GetSkillAttackByGraphID(79), nullptr);
    EXPECT_THAT(Mng().GetReboundLimitList(), ::testing::ElementsAre(300001u));
    EXPECT_EQ(Mng().GetPoisonTab(POISON_TYPE_1)->fCol2, 12.0f);
}

TEST_F(SkillTableLoad, EachBadFileGivesOneMessageAndAnEmptyTable)
{
    SaveBinaryTables();
    const std::string good[] = {m_dir.ReadFile("data/newskilldamage_001.Bin"),
                                m_dir.ReadFile("data/newskillattack_001.Bin"),
                                m_dir.ReadFile("data/newskillunit_001.Bin"), m_dir.ReadFile("data/newskill_001.Bin")};
    CExcelTableMng* tables[] = {&Mng().GetSkillDamageTable(), &Mng().GetSkillAttackTable(), &Mng().GetSkillUnitTable(),
                                &Mng().GetSkillTable()};
    const char* names[] = {"newskilldamage_001", "newskillattack_001", "newskillunit_001", "newskill_001"};

    auto setU32 = [](std::string bytes, size_t offset, uint32_t v)
    {
        std::memcpy(&bytes[offset], &v, 4);
        return bytes;
    };
    const std::string& unit = good[2];
    const std::string& attack = good[1];
    struct Case
    {
        const char* what;
        int table;
        bool missing;
        std::string bytes;
    };
    const Case cases[] = {
        {"missing", 0, true, ""},
        {"empty", 1, false, ""},
        {"truncated", 3, false, good[3].substr(0, good[3].size() / 2)},
        {"row count beyond the file", 2, false, setU32(unit, unit.size() - 88 - 4, 1000)},
        {"unit count beyond the bytes left", 2, false, setU32(unit, unit.size() - 4 - 40 - 4, 1000)},
        {"attack count beyond the bytes left", 1, false, setU32(attack, attack.size() - 256 - 4, 0x10000000)},
        {"garbage", 0, false, std::string(40, '\xFF')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string rel = std::string("data/") + names[c.table] + ".Bin";
        if (c.missing)
            std::remove(m_dir.File(rel).c_str());
        else
            m_dir.WriteFile(rel, c.bytes);
        {
            kvtest::ErrorLogCapture capture;
            EXPECT_EQ(ReadClientNewSkillExcelTable(m_strRoot.c_str()), 1);
            const auto texts = capture.Texts();
            EXPECT_EQ(CountReadFailures(texts, PathOf(names[c.table], ".Bin")), 1);
            int all = 0;
            for (const std::string& t : texts) all += t.find("Read Excel table failed") != std::string::npos;
            EXPECT_EQ(all, 1);
        }
        for (int t = 0; t < 4; ++t)
        {
            EXPECT_EQ(tables[t]->IsLoaded(), t == c.table ? 0 : 1) << t;
            EXPECT_EQ(tables[t]->GetMaxLn() == 0, t == c.table) << t;
        }
        m_dir.WriteFile(rel, good[c.table]);
        ReleaseSkillTables();
    }
}

TEST_F(SkillTableLoad, TextFailuresAndSideTablesAreCounted)
{
    CExcelTableMng::m_bReadBinFile = 0;
    m_dir.WriteFile("data/newskillunit_001.txt", "header\n");  // no rows
    std::remove(m_dir.File("data/poison.txt").c_str());
    m_dir.WriteFile("data/Skill_Limit.txt", "");
    kvtest::ErrorLogCapture capture;
    EXPECT_EQ(ReadNewSkillExcelTable(m_strRoot.c_str()), 3);
    const auto texts = capture.Texts();
    for (const char* name : {"newskillunit_001", "poison", "Skill_Limit"})
        EXPECT_EQ(CountReadFailures(texts, PathOf(name, ".txt")), 1) << name;
    EXPECT_EQ(Mng().GetSkillUnitTable().IsLoaded(), 0);
    EXPECT_EQ(Mng().GetSkillTable().GetMaxLn(), 1u);
    EXPECT_EQ(Mng().GetPoisonTab(POISON_TYPE_0)->nCol0, 0);  // a failed poison read keeps the entries
    EXPECT_TRUE(Mng().GetSuckBloodLimitList().empty());
}

namespace
{
const char* MapNewSkill(const char* name)
{
    return std::strcmp(name, "newskill_001") == 0 ? "newskill_new" : name;
}
}  // namespace

TEST_F(SkillTableLoad, NamesPassThroughTheMap)
{
    CExcelTableMng::m_bReadBinFile = 0;
    m_dir.WriteFile("data/newskill_new.txt", SkillTableLoadTable(67, {kSkill300, {{0, "302"}}}));
    EXPECT_EQ(ReadClientNewSkillExcelTable(m_strRoot.c_str(), MapNewSkill), 0);
    EXPECT_EQ(Mng().GetSkillTable().GetMaxLn(), 2u);
}

TEST_F(SkillTableLoad, SkillRowsAreListedObjectsThatShutdownDeletesSafely)
{
    SaveBinaryTables();
    constexpr int kCapacity = 64;
    CKVObjList list(kCapacity);
    gpKVObjList = &list;

    // Shutdown with the tables released first: the rows stay with the object list, which
    // deletes them; the tables no longer reach them.
    ASSERT_EQ(ReadClientNewSkillExcelTable(m_strRoot.c_str()), 0);
    CKVNewSkill* skill = Mng().GetSkillByExcelID(300);
    ASSERT_NE(skill, nullptr);
    ASSERT_GE(skill->ID(), 0);
    EXPECT_EQ(list.GetByID(skill->ID()), static_cast<CKVObject*>(skill));
    EXPECT_EQ(skill->GetType(), KV_TYPE_SKILL);
    ReleaseSkillTables();
    EXPECT_EQ(Mng().GetSkillByExcelID(300), nullptr);
    EXPECT_EQ(list.Count(), 1);
    DeleteListedObjects(list, kCapacity);

    // Objects deleted while the table still holds them: the table forgets them.
    ASSERT_EQ(ReadClientNewSkillExcelTable(m_strRoot.c_str()), 0);
    ASSERT_NE(Mng().GetSkillByExcelID(300), nullptr);
    DeleteListedObjects(list, kCapacity);
    EXPECT_EQ(Mng().GetSkillByExcelID(300), nullptr);
    EXPECT_EQ(Mng().GetSkillTable().GetSkillByIndex(0), nullptr);
    ReleaseSkillTables();

    // A new start-up reads every table afresh, without a message.
    {
        kvtest::ErrorLogCapture capture;
        ASSERT_EQ(ReadClientNewSkillExcelTable(m_strRoot.c_str()), 0);
        EXPECT_THAT(capture.Texts(), ::testing::IsEmpty());
    }
    EXPECT_EQ(Mng().GetSkillIDBySkillDamageID(600), 300u);
    ReleaseSkillTables();
    DeleteListedObjects(list, kCapacity);
    gpKVObjList = nullptr;
}

TEST_F(SkillTableLoad, RowsTheObjectListRefusesStayWithTheTable)
{
    CExcelTableMng::m_bReadBinFile = 0;
    constexpr int kCapacity = 2;  // room for two objects
    CKVObjList list(kCapacity);
    gpKVObjList = &list;
    m_dir.WriteFile("data/newskill_001.txt", SkillTableLoadTable(67, {{{0, "1"}}, {{0, "2"}}, {{0, "3"}}}));
    ASSERT_EQ(ReadClientNewSkillExcelTable(m_strRoot.c_str()), 0);
    int listed = 0;
    for (DWORD i = 0; i < 3; ++i)
    {
        CKVNewSkill* row = Mng().GetSkillTable().GetSkillByIndex(i);
        ASSERT_NE(row, nullptr);
        listed += row->ID() >= 0 && list.GetByID(row->ID()) == static_cast<CKVObject*>(row);
    }
    EXPECT_EQ(listed, 2);
    ReleaseSkillTables();  // frees the unlisted row
    DeleteListedObjects(list, kCapacity);
    gpKVObjList = nullptr;
}
