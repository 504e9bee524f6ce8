#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "brelix/BXArchive.h"
#include "brelix/BXFile.h"
#include "brelix/BXMemoryFile.h"
#include "brelix/ExcelTextTable.h"
#include "rules/records/SkillData.h"
#include "rules/records/SkillRows.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
using kvtest::Bytes;
using kvtest::Hex;

Bytes EmptyLevels(Bytes b)
{
    for (int l = 0; l < SKVSkillData::LEVEL_COUNT; ++l) b.u32(0xFFFFFFFFu).f32(0.0f);
    return b;
}

Bytes ClearedDamage()
{
    Bytes b;
    b.i32(-1).i32(-1).fill(0, 42);
    for (int i = 0; i < 8; ++i) b.i32(-1);
    return b.fill(0, 64).u32(0);
}

// Writes a row with BinSerialize and returns the bytes.
template <class Row>
std::vector<uint8_t> Store(Row& row)
{
    CBXMemoryFile file;
    file.Create(256, 256);
    {
        CBXArchive ar(&file, CBXArchive::store);
        row.BinSerialize(ar);
        ar.Close();
    }
    return std::vector<uint8_t>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

template <class Row>
void Load(Row& row, const Bytes& bytes)
{
    CBXMemoryFile file;
    file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    CBXArchive ar(&file, CBXArchive::load);
    row.BinSerialize(ar);
}
}  // namespace

TEST(SkillData, ConstructedAndClearedBytes)
{
    SKVSkillData skill;
    EXPECT_EQ(Hex(&skill, sizeof(skill)), Hex(EmptyLevels(Bytes().i32(0).fill(0, 11)).vec()));
    skill.nHostility = -2;
    skill.dwCaps = 0x801;
    skill.Levels[0] = {9001, 1.5f};
    skill.byOnHorse = 1;
    EXPECT_EQ(Hex(&skill, 23), Hex(Bytes().i32(0).u8(0).u8(0).u8(1).i32(-2).u32(0x801).u32(9001).f32(1.5f).vec()));
    skill.Clear();
    EXPECT_EQ(Hex(&skill, sizeof(skill)), Hex(EmptyLevels(Bytes().i32(-1).fill(0, 11)).vec()));

    SKVSkillData copy;
    skill.nID = 77;
    copy = skill;
    EXPECT_EQ(std::memcmp(&copy, &skill, sizeof(skill)), 0);
}

TEST(SkillData, DamageConstructedClearedAndPlaced)
{
    SKVSkillDamageData damage;
    EXPECT_EQ(Hex(&damage, sizeof(damage)), Hex(ClearedDamage().vec()));
    damage.nStatusID = 7;
    damage.byHitKind = 2;
    damage.fStatusTime = 3.0f;
    damage.dwEffectID[7] = 5;
    damage.nEffectOnSelf[0] = 1;
    damage.dwCaps = 0x1FF;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&damage);
    EXPECT_EQ(Hex(p + 29, 4), Hex(Bytes().i32(7).vec()));
    EXPECT_EQ(p[41], 2);
    EXPECT_EQ(Hex(p + 42, 4), Hex(Bytes().f32(3.0f).vec()));
    EXPECT_EQ(Hex(p + 78, 4), Hex(Bytes().u32(5).vec()));
    EXPECT_EQ(Hex(p + 114, 4), Hex(Bytes().i32(1).vec()));
    EXPECT_EQ(Hex(p + 146, 4), Hex(Bytes().u32(0x1FF).vec()));
    damage.Clear();
    EXPECT_EQ(Hex(&damage, sizeof(damage)), Hex(ClearedDamage().vec()));
}

template <class Record>
void CheckCaps()
{
    Record r;
    EXPECT_EQ(r.IsHaveCaps(0), 0);
    r.ModifyCaps(4, 4);
    EXPECT_EQ(+r.dwCaps, 0u);
    r.ModifyCaps(0x13, 0);
    EXPECT_EQ(+r.dwCaps, 0x13u);
    r.ModifyCaps(0, 0);
    EXPECT_EQ(+r.dwCaps, 0x13u);
    r.ModifyCaps(4, 4);  // a bit in both ends up clear
    EXPECT_EQ(+r.dwCaps, 0x13u);
    EXPECT_EQ(r.IsHaveCaps(0x4), 0);
    EXPECT_EQ(r.IsHaveCaps(0x6), 1);
    EXPECT_EQ(r.IsHaveCaps(0), 0);
    r.SetCaps(0x101, 1);
    EXPECT_EQ(+r.dwCaps, 0x113u);
    r.SetCaps(0x3, 0);
    EXPECT_EQ(+r.dwCaps, 0x110u);
}

TEST(SkillData, CapabilityBitsOnTheThreeRecords)
{
    CheckCaps<SKVSkillData>();
    CheckCaps<SKVSkillAttackData>();
    CheckCaps<SKVSkillDamageData>();
}

TEST(SkillRows, UnitIndexParentsAndDefaults)
{
    CKVNewSkillUnit unit;
    unit.m_dwID = 5;
    EXPECT_EQ(unit.GetIndex(), 0xFFFFFFFFu);
    EXPECT_EQ(unit.GetParentID(), -1);
    unit.SetParentID(700);
    EXPECT_EQ(unit.GetParentID(), 700);

    CKVNewSkillDamage damage;
    damage.SetParentID(12);
    damage.GetData().nStatusID = 9;
    damage.m_dwID = 44;
    CKVNewSkillDamage copy(damage);
    EXPECT_EQ(copy.GetParentID(), 12u);
    EXPECT_EQ(+copy.GetData().nStatusID, 9);
    EXPECT_EQ(copy.m_dwID, 44u);

    CKVNewSkill skill;
    EXPECT_EQ(skill.GetType(), KV_TYPE_SKILL);
    EXPECT_EQ(+skill.GetData().nID, -1);
}

TEST(SkillRows, BinaryRecords)
{
    CKVNewSkill skill;
    skill.GetData().nID = 700;
    skill.GetData().byKind = 5;
    EXPECT_EQ(Hex(Store(skill)), Hex(Bytes().u32(0).raw(&skill.GetData(), 215).vec()));
    CKVNewSkill loaded;
    Load(loaded, Bytes().u32(3).raw(&skill.GetData(), 215));
    EXPECT_EQ(loaded.GetData().byKind, 5);
    EXPECT_EQ(loaded.m_dwID, 700u);

    // A unit of version 0 has no trailing nCol19; version 1 has it.
    const Bytes head = Bytes().i32(31).i32(1).i32(2).i32(3).i32(4).i32(5).i32(6).i32(7).i32(8).u32(2).u32(41).u32(42);
    CKVNewSkillUnit v0;
    Load(v0, Bytes().u32(0).raw(head.data(), head.size()));
    EXPECT_EQ(v0.m_dwID, 31u);
    EXPECT_EQ(v0.GetData().nLinkUnitID, 8);
    ASSERT_EQ(v0.GetData().AttackIDs.size(), 2u);
    EXPECT_EQ(v0.GetData().AttackIDs[1].dwAttackID, 42u);
    EXPECT_EQ(v0.GetData().nCol19, 0);
    CKVNewSkillUnit v1;
    const Bytes withCol19 = Bytes().u32(1).raw(head.data(), head.size()).i32(19);
    Load(v1, withCol19);
    EXPECT_EQ(v1.GetData().nCol19, 19);
    EXPECT_EQ(Hex(Store(v1)), Hex(withCol19.vec()));

    // A count beyond the data ends in the archive's short read.
    CKVNewSkillUnit bad;
    EXPECT_THROW(Load(bad, Bytes().u32(1).fill(0, 36).u32(0x7FFFFFFF).u32(1)), CBXArchiveException);

    CKVNewSkillAttack attack;
    attack.GetData().dwID = 500;
    attack.GetData().byCol19 = 9;
    attack.GetData().DamageInfos = {{600, 0.5f}, {601, -2.0f}};
    const std::vector<uint8_t> stored = Store(attack);
    EXPECT_EQ(stored.size(), 4u + 70u + 4u + 16u);
    EXPECT_EQ(Hex(stored.data() + 78, 16), Hex(Bytes().u32(600).f32(0.5f).u32(601).f32(-2.0f).vec()));
    CKVNewSkillAttack back;
    Bytes in;
    in.raw(stored.data(), stored.size());
    Load(back, in);
    EXPECT_EQ(back.m_dwID, 500u);
    EXPECT_EQ(back.GetData().byCol19, 9);
    ASSERT_EQ(back.GetData().DamageInfos.size(), 2u);
    EXPECT_EQ(back.GetData().DamageInfos[0].dwDamageID, 600u);
    EXPECT_EQ(back.GetData().DamageInfos[0].fValue, 0.5f);
    EXPECT_EQ(back.GetData().DamageInfos[1].dwDamageID, 601u);
    EXPECT_EQ(back.GetData().DamageInfos[1].fValue, -2.0f);

    CKVNewSkillDamage damage;
    damage.GetData().dwID = 600;
    EXPECT_EQ(Store(damage).size(), 154u);
}

// A row's list reads the same from bytes in memory and through a small buffer over a file,
// where its bytes come in pieces; a list cut short throws and leaves the list empty.
TEST(SkillRows, ListsReadInPlaceOrInPieces)
{
    CKVNewSkillAttack attack;
    attack.GetData().dwID = 500;
    attack.GetData().DamageInfos = {{600, 0.5f}, {601, -2.0f}, {602, 3.0f}};
    const std::vector<uint8_t> stored = Store(attack);
    const kvtest::TempDir dir;
    for (const size_t cut : {size_t{0}, size_t{4}})
    {
        const std::string bytes(stored.begin(), stored.end() - static_cast<std::ptrdiff_t>(cut));
        CKVNewSkillAttack inPlace;
        CKVNewSkillAttack inPieces;
        inPlace.GetData().DamageInfos = {{1, 1.0f}};
        inPieces.GetData().DamageInfos = {{1, 1.0f}};
        auto readInPlace = [&]
        {
            CBXMemoryFile file;
            file.CreateOnExternBuffer(reinterpret_cast<const uint8_t*>(bytes.data()),
                                      static_cast<uint32_t>(bytes.size()));
            CBXArchive ar(&file, CBXArchive::load);
            inPlace.BinSerialize(ar);
        };
        CBXFile file;
        ASSERT_EQ(file.Open(dir.WriteFile("attack.bin", bytes).c_str(), CBXFile::modeRead), S_OK);
        auto readInPieces = [&]
        {
            CBXArchive ar(&file, CBXArchive::load, 12);
            inPieces.BinSerialize(ar);
        };
        if (cut > 0)
        {
            EXPECT_THROW(readInPlace(), CBXArchiveException);
            EXPECT_THROW(readInPieces(), CBXArchiveException);
            EXPECT_TRUE(inPlace.GetData().DamageInfos.empty());
            EXPECT_TRUE(inPieces.GetData().DamageInfos.empty());
            continue;
        }
        readInPlace();
        readInPieces();
        for (const CKVNewSkillAttack* back : {&inPlace, &inPieces})
        {
            EXPECT_EQ(back->m_dwID, 500u);
            ASSERT_EQ(back->GetData().DamageInfos.size(), 3u);
            EXPECT_EQ(back->GetData().DamageInfos[1].dwDamageID, 601u);
            EXPECT_EQ(back->GetData().DamageInfos[1].fValue, -2.0f);
            EXPECT_EQ(back->GetData().DamageInfos[2].dwDamageID, 602u);
            EXPECT_EQ(back->GetData().DamageInfos[2].fValue, 3.0f);
        }
    }
}

TEST(SkillRows, SkillTextRowFlagCells)
{
    std::vector<std::string> cells(CKVNewSkill::TEXT_COLUMNS);
    cells[0] = "700";
    cells[1] = "259";  // a byte field keeps the low byte
    cells[5] = "0";    // flag bit 1 clear; the other empty flag cells set their bits
    cells[17] = "9001";
    cells[18] = "1.5";
    std::string text;
    for (size_t i = 0; i < cells.size(); ++i) text += (i ? "\t" : "") + cells[i];
    text += "\n";
    CExcelTextTable table(1, 1);
    ASSERT_NE(table.ReadExcelTableFromBuffer(text.data(), text.size(), 0, -1), 0);

    CKVNewSkill skill;
    skill.InitFromExcelTable(&table, 0);
    const SKVSkillData& d = skill.GetData();
    EXPECT_EQ(+d.nID, 700);
    EXPECT_EQ(d.byStudyAbility, 3);
    EXPECT_EQ(+d.nHostility, -1);
    EXPECT_EQ(+d.dwCaps, 0xFFDu);
    EXPECT_EQ(+d.Levels[0].dwUnitID, 9001u);
    EXPECT_EQ(+d.Levels[0].fLevelValue, 1.5f);
    EXPECT_EQ(+d.Levels[1].dwUnitID, 0xFFFFFFFFu);
    EXPECT_EQ(skill.m_dwID, 700u);
}

TEST(SkillRows, UnitRowsKeepEveryColumnThroughTheTableFile)
{
    kvtest::TempDir dir;
    CKVNewSkillUnitMng table;
    kvtest::ReadRowsThroughBinary(
        table, dir,
        kvtest::TableRow(20, {{0, "31"}, {1, "11"}, {7, "17"}, {8, "32"}, {9, "41"}, {19, "19"}}) +
            kvtest::TableRow(20, {{0, "32"}}));
    ASSERT_EQ(table.GetNumItems(), 2u);
    const auto* first = static_cast<const CKVNewSkillUnit*>(table.GetItemByIndex(0));
    ASSERT_NE(first, nullptr);
    const SKVSkillUnitData& d = first->GetData();
    EXPECT_EQ(+d.nID, 31);
    EXPECT_EQ(+d.nCol[0], 11);
    EXPECT_EQ(+d.nCol[6], 17);
    EXPECT_EQ(+d.nLinkUnitID, 32);
    ASSERT_EQ(d.AttackIDs.size(), 10u);
    EXPECT_EQ(d.AttackIDs[0].dwAttackID, 41u);
    EXPECT_EQ(d.AttackIDs[9].dwAttackID, 0xFFFFFFFFu);
    EXPECT_EQ(+d.nCol19, 19);
    EXPECT_EQ(+static_cast<const CKVNewSkillUnit*>(table.GetItemByIndex(1))->GetData().nLinkUnitID, -1);
}

namespace
{
struct GrowableSkillMng : CKVNewSkillMng
{
    using CExcelTableMng::GrowItems;
};
}  // namespace

TEST(SkillRows, SkillTableRowsByIndex)
{
    GrowableSkillMng table;
    EXPECT_EQ(table.GetItemByIndex(0), nullptr);
    DWORD first = 0;
    ASSERT_EQ(table.GrowItems(2, first), S_OK);
    table.GetSkillByIndex(0)->GetData().nID = 11;
    ASSERT_EQ(table.GrowItems(1, first), S_OK);
    EXPECT_EQ(first, 2u);
    ASSERT_EQ(table.GetMaxLn(), 3u);
    for (DWORD i = 0; i < 3; ++i)
    {
        ASSERT_NE(table.GetItemByIndex(i), nullptr) << i;
        EXPECT_EQ(table.GetSkillByIndex(i)->GetType(), KV_TYPE_SKILL);
    }
    EXPECT_EQ(+table.GetSkillByIndex(0)->GetData().nID, 11);  // moved, not remade
    EXPECT_EQ(table.GetItemByIndex(3), nullptr);
    const CExcelTableMng& constTable = table;
    EXPECT_EQ(constTable.GetItemByIndex(2), table.GetItemByIndex(2));
    EXPECT_EQ(constTable.GetItemByIndex(3), nullptr);
}

TEST(SkillData, ListAccessCopiesAndGrows)
{
    SKVSkillUnitData unit;
    SSkillAttackInfo info{77};
    EXPECT_EQ(unit.GetAttackIDByIndex(0, &info), 0);  // empty list
    unit.SetIDGroup({5}, 2);                          // grows with zeros
    ASSERT_EQ(unit.AttackIDs.size(), 3u);
    EXPECT_EQ(unit.AttackIDs[0].dwAttackID, 0u);
    EXPECT_EQ(unit.GetAttackIDByIndex(2, &info), 1);
    EXPECT_EQ(info.dwAttackID, 5u);
    EXPECT_EQ(unit.GetAttackIDByIndex(2, nullptr), 0);
    for (int i : {-1, 3}) EXPECT_EQ(unit.GetAttackIDByIndex(i, &info), 0) << i;
    unit.SetIDGroup({6}, -1);
    EXPECT_EQ(unit.AttackIDs.size(), 3u);

    SKVSkillAttackData attack;
    attack.SetDamageInfo({600, 2.0f}, 1);  // grows with empty pairs
    ASSERT_EQ(attack.DamageInfos.size(), 2u);
    EXPECT_EQ(attack.DamageInfos[0].dwDamageID, 0xFFFFFFFFu);
    EXPECT_EQ(attack.DamageInfos[0].fValue, 0.0f);
    SSkillDamageInfo pair;
    EXPECT_EQ(attack.GetDamageInfoByIndex(1, &pair), 1);
    EXPECT_EQ(pair.dwDamageID, 600u);
    EXPECT_EQ(pair.fValue, 2.0f);
    EXPECT_EQ(attack.GetDamageInfoByIndex(2, &pair), 0);
}

TEST(SkillNewMng, PoisonEntriesSingleInstanceAndDebugFlags)
{
    // The library's own manager is the one instance; another does not replace it.
    EXPECT_EQ(CKVSkillNewMng::m_pKVSkillNewMng, &g_KVSkillNewMng);
    {
        CKVSkillNewMng mng;
        EXPECT_EQ(CKVSkillNewMng::m_pKVSkillNewMng, &g_KVSkillNewMng);
        SPoisonTab* tabs[3] = {};
        for (int t = 0; t < 3; ++t)
        {
            tabs[t] = mng.GetPoisonTab(static_cast<ENUM_POISON_TYPE>(t));
            ASSERT_NE(tabs[t], nullptr);
            EXPECT_EQ(tabs[t]->fCol2, 0.0f);
        }
        EXPECT_NE(tabs[0], tabs[1]);
        EXPECT_NE(tabs[1], tabs[2]);
        for (int t : {-1, 3, 100}) EXPECT_EQ(mng.GetPoisonTab(static_cast<ENUM_POISON_TYPE>(t)), nullptr) << t;

        CKVSkillNewMng::m_DebugFlag = {};
        EXPECT_EQ(mng.Build(), 1);
        const SSkillDebugFlag& f = CKVSkillNewMng::m_DebugFlag;
        EXPECT_EQ(std::vector<int>({f.byCost, f.byCooldown, f.byStudy, f.byPoint, f.byOpenAll, f.bySwitch5}),
                  std::vector<int>({1, 1, 1, 1, 0, 1}));
        EXPECT_FALSE(mng.HasStaticSkillSet());
        mng.GetStaticSkillSet().insert(3);
        EXPECT_TRUE(mng.HasStaticSkillSet());
    }
    EXPECT_EQ(CKVSkillNewMng::m_pKVSkillNewMng, &g_KVSkillNewMng);
}

TEST(SkillData, CopiesKeepTheirOwnLists)
{
    SKVSkillUnitData unit;
    unit.SetIDGroup({5}, 1);
    SKVSkillUnitData unitCopy(unit);
    SKVSkillUnitData unitAssigned;
    unitAssigned = unit;
    unit.SetIDGroup({9}, 3);
    for (const SKVSkillUnitData* copy : {&unitCopy, &unitAssigned})
    {
        ASSERT_EQ(copy->AttackIDs.size(), 2u);
        EXPECT_EQ(copy->AttackIDs[1].dwAttackID, 5u);
    }

    SKVSkillAttackData attack;
    attack.SetDamageInfo({600, 2.0f}, 0);
    SKVSkillAttackData attackCopy(attack);
    SKVSkillAttackData attackAssigned;
    attackAssigned = attack;
    attack.Clear();
    for (const SKVSkillAttackData* copy : {&attackCopy, &attackAssigned})
    {
        ASSERT_EQ(copy->DamageInfos.size(), 1u);
        EXPECT_EQ(copy->DamageInfos[0].dwDamageID, 600u);
    }
}
