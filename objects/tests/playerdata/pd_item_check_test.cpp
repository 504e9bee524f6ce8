#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../core/game_obj_test_env.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/records/SkillRows.h"
#include "system/tests/input/test_checker.h"
#include "testing/base/table_load.h"
#include "testing/temp_dir.h"

namespace
{
constexpr int kCheckCols = 40;

// 410171 and 410040: drugs of level 1 with no other need; 410041 worn out when its wear is 0.
std::string CheckMedicRows()
{
    return kvtest::TableRow(kCheckCols, {{1, "410171"}, {5, "1"}, {10, "0"}, {12, "-1"}}) +
           kvtest::TableRow(kCheckCols, {{1, "410040"}, {5, "1"}, {10, "0"}, {12, "-1"}}) +
           kvtest::TableRow(kCheckCols, {{1, "410041"}, {5, "1"}, {10, "0"}, {12, "-1"}, {36, "5"}});
}

// Equipment rows with no profession or sex need.
std::string CheckEquipRows()
{
    return kvtest::TableRow(kCheckCols, {{1, "150001"}, {10, "0"}, {12, "-1"}}) +
           kvtest::TableRow(kCheckCols, {{1, "180001"}, {10, "0"}, {12, "-1"}}) +
           kvtest::TableRow(kCheckCols, {{1, "170001"}, {10, "0"}, {12, "-1"}});
}

class CheckSoldier : public CSoldier
{
public:
    void Petrify(int on) { m_bInOssification = on; }
    using CSoldier::m_nUseWeaponState;
};

// Skill 1300: study ability 7, crime behaviour -1, kind 5, kept on horseback; level L (entry
// L - 1) is unit 2000 + L - 1 with the value L + 0.9. Units 2000 to 2002 and 2019: the seven
// columns 10 * unit + 1 to 7, attacks 9999 (missing), 3001, 3002. Attack 3001: weapon need
// 28, distance 2.5, costs 10.9, 20 and 30, use counts 2 and 1 with wear 1.5 and 3.
void LoadInitSkillTables(CKVSkillNewMng& skills, kvtest::TempDir& dir)
{
    std::map<int, std::string> skill = {{0, "1300"}, {1, "7"}, {2, "-1"}, {3, "5"}, {16, "1"}};
    for (int l = 0; l < SKVSkillData::LEVEL_COUNT; ++l)
    {
        skill[17 + 2 * l] = std::to_string(2000 + l);
        skill[18 + 2 * l] = std::to_string(l + 1) + ".9";
    }
    kvtest::ReadRowsThroughBinary(skills.GetSkillTable(), dir, kvtest::TableRow(67, skill));
    std::string units;
    for (int id : {2000, 2001, 2002, 2019})
    {
        std::map<int, std::string> unit = {{0, std::to_string(id)}, {9, "9999"}, {10, "3001"}, {11, "3002"}};
        for (int c = 1; c <= 7; ++c) unit[c] = std::to_string(10 * id + c);
        units += kvtest::TableRow(20, unit);
    }
    kvtest::ReadRowsThroughBinary(skills.GetSkillUnitTable(), dir, units);
    kvtest::ReadRowsThroughBinary(skills.GetSkillAttackTable(), dir,
                                  kvtest::TableRow(97, {{0, "3001"},
                                                        {4, "2.5"},
                                                        {10, "28"},
                                                        {11, "2"},
                                                        {12, "1.5"},
                                                        {13, "1"},
                                                        {14, "3"},
                                                        {16, "10.9"},
                                                        {17, "20"},
                                                        {18, "30"}}) +
                                      kvtest::TableRow(97, {{0, "3002"}, {4, "9"}, {10, "1"}}));
}

class PDItemCheckTest : public ::testing::Test
{
protected:
    PDItemCheckTest() : m_savedDebug(CKVSkillNewMng::m_DebugFlag)
    {
        m_world.Place(&m_me, 5.5f, 5.5f);
        m_me.OnNewObjAttrib();
        m_me.SetLevel(30);
        m_checker.SetCurrentPlayerCRID(m_me.GetCRID());
        CKVSkillNewMng::m_DebugFlag.byCost = 0;
    }
    ~PDItemCheckTest() override { CKVSkillNewMng::m_DebugFlag = m_savedDebug; }

    static SPDItem Item(int type, DWORD excelID)
    {
        SPDItem item;
        item.m_nType = type;
        item.m_nTrueItemType = type;
        item.m_dwExcelID = excelID;
        item.m_nWear = 10;
        for (int32_t& need : item.m_nNeed) need = 0;
        return item;
    }

    SSkillDebugFlag m_savedDebug;
    kvtest::ScopedTableLoad<CItemAttribTable> m_medic{g_MedicTable, CheckMedicRows()};
    kvtest::ScopedTableLoad<CItemAttribTable> m_equip{g_EquipTable, CheckEquipRows()};
    objtest::World m_world{4, CODE_WORKMODE_CLIENT};
    CheckSoldier m_me;
    systest::TestChecker m_checker;
    CPlayerData m_data;
};
}  // namespace

TEST_F(PDItemCheckTest, DrugsWhilePetrifiedWornOutOrFull)
{
    SPDItem stoneDrug = Item(1, 410171);
    SPDItem drug = Item(1, 410040);
    int code = -5;
    EXPECT_EQ(drug.IsCanUse(code), 1);
    EXPECT_EQ(code, 0);
    m_me.Petrify(1);
    EXPECT_EQ(drug.IsCanUse(code), 0);
    EXPECT_EQ(code, 41478);
    EXPECT_EQ(stoneDrug.IsCanUse(code), 1);
    m_me.Petrify(0);

    SPDItem worn = Item(1, 410041);
    worn.m_nWear = 0;
    EXPECT_EQ(worn.IsCanUse(code), 0);
    EXPECT_EQ(code, 41476);
    worn.m_nWear = 1;
    EXPECT_EQ(worn.IsCanUse(code), 1);

    // Without a local player nothing is usable.
    m_checker.SetCurrentPlayerCRID(0xFFFFFFFFu);
    EXPECT_EQ(drug.IsCanUse(code), 0);
}

TEST_F(PDItemCheckTest, SkillsReportTheLevelCheckOfTheCurrentLevel)
{
    SPDItem skill = Item(41, 1300);
    skill.m_nSkillLevel = 0;  // level - 1 is outside 0 .. 24
    int code = 0;
    EXPECT_EQ(skill.IsCanUse(code), 0);
    EXPECT_EQ(code, 1);  // the code of level 0, which passes
    skill.m_nSkillLevel = 26;
    EXPECT_EQ(skill.IsCanUse(code), 0);
    EXPECT_EQ(code, 41245);
    skill.m_nSkillLevel = 3;
    skill.m_nSkillAttackNeed[0] = 1000000;  // costs are not read without the cost switch
    EXPECT_EQ(skill.IsCanUse(code), 1);
    m_me.Petrify(1);
    EXPECT_EQ(skill.IsCanUse(code), 0);
    EXPECT_EQ(code, 41255);
    m_me.Petrify(0);
    // Souls are always usable; kinds 4, 5, 8, 19, 24 and 32 never.
    EXPECT_EQ(Item(35, 600001).IsCanUse(), 1);
    EXPECT_EQ(Item(19, 431000).IsCanUse(), 0);

    // Switchable skills.
    skill.m_nSkillCoolDownTime = 0;
    skill.m_nSkillType = 3;
    EXPECT_EQ(skill.IsCanActiveSkill(), 0);
    skill.m_nSkillCoolDownTime = 5;
    EXPECT_EQ(skill.IsCanActiveSkill(), 1);
    skill.m_nSkillType = 2;  // needs its skill row, which is missing here
    EXPECT_EQ(skill.IsCanActiveSkill(), 0);
    skill.m_nSkillType = 7;
    EXPECT_EQ(skill.IsCanActiveSkill(), 0);
    EXPECT_EQ(skill.IsHale(), 1);
    EXPECT_EQ(skill.IsHaleOrStateSkill(), 1);
}

TEST_F(PDItemCheckTest, EquipmentPassesThreeOrSixSocketNeeds)
{
    SPDItem necklace = Item(18, 180001);
    SPDItem armour = Item(15, 150001);
    SPDItem stone;
    stone.m_dwExcelID = 430001;
    stone.m_nNeed[0] = 50;  // above the player's level 30
    necklace.m_pInlaid[3] = new SPDItem(stone);
    armour.m_pInlaid[3] = new SPDItem(stone);
    EXPECT_EQ(necklace.IsCanUse(), 0);
    EXPECT_EQ(armour.IsCanUse(), 1);
    armour.m_nNeed[0] = 31;
    EXPECT_EQ(armour.IsCanUse(), 0);
    armour.m_nNeed[0] = 30;
    EXPECT_EQ(armour.IsCanUse(), 1);

    // A mount of wear 0 counts as worn 1.
    SPDItem mount = Item(17, 170001);
    mount.m_nWear = 0;
    EXPECT_EQ(mount.IsCanUse(), 1);
    armour.m_nWear = 0;
    EXPECT_EQ(armour.IsCanUse(), 0);
}

TEST_F(PDItemCheckTest, SkillLevelChangesNeedPointsOrTheWashFlag)
{
    SPDItem skill = Item(41, 1300);
    skill.m_nSkillLevel = 3;
    skill.m_CurPos.byX = 2;
    EXPECT_EQ(skill.IsSkillCanLevelDown(), 0);  // neither wash points nor the flag
    m_data.SetCanWashSkillPoint(1);
    EXPECT_EQ(skill.IsSkillCanLevelDown(), 1);
    skill.m_nSkillLevel = 21;
    EXPECT_EQ(skill.IsSkillCanLevelDown(), 0);
    skill.m_nSkillLevel = 0;
    EXPECT_EQ(skill.IsSkillCanLevelDown(), 0);
    skill.m_nSkillLevel = 3;
    skill.m_CurPos.byX = 20;
    EXPECT_EQ(skill.IsSkillCanLevelDown(), 0);

    // Raising: no points, level 20, a column above 15 at profession level 0, or a skill row
    // that is missing all refuse.
    skill.m_CurPos.byX = 2;
    EXPECT_EQ(skill.IsSkillCanLevelUp(), 0);
    m_data.SetSkillPoint(5);
    skill.m_nSkillLevel = 20;
    EXPECT_EQ(skill.IsSkillCanLevelUp(), 0);
    skill.m_nSkillLevel = 3;
    skill.m_CurPos.byX = 16;
    EXPECT_EQ(skill.IsSkillCanLevelUp(), 0);
    skill.m_CurPos.byX = 2;
    EXPECT_EQ(skill.IsSkillCanLevelUp(), 0);  // no skill row here
    EXPECT_EQ(Item(2, 1300).IsSkillCanLevelUp(), 0);
    EXPECT_EQ(skill.GetSkillIntAttribByID(5), -1);
}

// A skill record takes its side from the skill row, the unit of its level (level 0 the first
// unit), the next level's unit and the unit's first attack that exists; the costs come from
// the attack of the player's weapon state.
TEST_F(PDItemCheckTest, SkillsTakeTheirSideFromTheSkillTables)
{
    kvtest::TempDir dir;
    CKVSkillNewMng skills;
    CKVSkillNewMng* saved = CKVSkillNewMng::m_pKVSkillNewMng;
    CKVSkillNewMng::m_pKVSkillNewMng = &skills;
    LoadInitSkillTables(skills, dir);
    m_me.m_nUseWeaponState = 1;  // the unit's second attack, 3001

    SPDItem skill = Item(41, 1300);
    skill.m_nSkillType = -1;
    skill.m_nSkillLevel = 2;
    EXPECT_EQ(skill.InitSkill(), 1);
    EXPECT_EQ(skill.GetSkillID(), 1300u);
    EXPECT_EQ(skill.GetNeedStudy(), 7u);
    EXPECT_EQ(skill.GetSkillType(), 5);
    EXPECT_EQ(skill.GetCrimeBeHavior(), -1);
    EXPECT_EQ(skill.GetSkillIsCanOnHorse(), 1u);
    EXPECT_EQ(skill.GetSkillCoolDownTime(), 2);  // 2.9 of entry 1, truncated
    EXPECT_EQ(skill.GetSkillIconID(), 20011u);
    EXPECT_EQ(skill.GetSkillGrayIconID(), 20012u);
    EXPECT_EQ(skill.GetSkillDownIconID(), 20013u);
    EXPECT_EQ(skill.GetSkillNameID(), 20014u);
    EXPECT_EQ(skill.GetSkillInfoID(), 20015u);
    EXPECT_EQ(skill.GetSkillEffectID(), 20016u);
    EXPECT_EQ(skill.GetSkillTypeIconID(), 20017u);
    EXPECT_EQ(skill.GetSkillNextLevelEffectID(), 20026u);  // unit 2002's effect
    EXPECT_EQ(skill.m_nSkillAttackFlags, 28);              // 9999 is missing: 3001
    EXPECT_FLOAT_EQ(skill.GetSkillAttackDist(), 2.5f);
    EXPECT_EQ(skill.m_nSkillAttackNeed[0], 10);
    EXPECT_EQ(skill.m_nSkillAttackNeed[1], 20);
    EXPECT_EQ(skill.m_nSkillAttackNeed[2], 30);
    const int32_t values[4] = {2, 1, 1, 3};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(skill.m_nSkillAttackValue[i], values[i]) << i;

    // A weapon state whose attack is missing leaves the costs; one outside 0 to 9 reads attack 0.
    SPDItem fresh = Item(41, 1300);
    fresh.m_dwSkillID = 1300;
    for (int weapon : {0, 12})
    {
        m_me.m_nUseWeaponState = weapon;
        fresh.m_nSkillLevel = 1;
        EXPECT_EQ(fresh.SkillNeedAnalzy(), 0) << weapon;
        EXPECT_EQ(fresh.m_nSkillAttackNeed[1], 0) << weapon;
    }
    m_me.m_nUseWeaponState = 2;
    EXPECT_EQ(fresh.SkillNeedAnalzy(), 1);
    EXPECT_EQ(fresh.m_nSkillAttackNeed[0], 0);  // attack 3002 costs nothing

    // By level: 0 reads the first unit and no cooldown or next level; level 3's next unit
    // (2003) is missing, which ends before the attack; 22 and 26 have no unit here; 20 has
    // unit 2019 and a cooldown, and no next level.
    struct Case
    {
        int level, done;
        DWORD icon, next;
        int coolDown, flags;
    } const cases[] = {
        {0, 1, 20001, 0xFFFFFFFFu, 0, 28},       {3, 0, 20021, 0xFFFFFFFFu, 3, 0},
        {20, 1, 20191, 0xFFFFFFFFu, 20, 28},     {22, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0},
        {26, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0},
    };
    for (const Case& c : cases)
    {
        SPDItem item = Item(41, 1300);
        item.m_nSkillLevel = c.level;
        EXPECT_EQ(item.InitSkill(), c.done) << c.level;
        EXPECT_EQ(item.GetSkillIconID(), c.icon) << c.level;
        EXPECT_EQ(item.GetSkillNextLevelEffectID(), c.next) << c.level;
        EXPECT_EQ(item.GetSkillCoolDownTime(), c.coolDown) << c.level;
        EXPECT_EQ(item.m_nSkillAttackFlags, c.flags) << c.level;
    }

    // An item carrying the skill reads it by its skill id; one without does nothing.
    SPDItem drug = Item(1, 410040);
    drug.m_nSkillLevel = 1;
    drug.m_dwSkillID = 1300;
    EXPECT_EQ(drug.InitSkill(), 0);
    EXPECT_EQ(drug.GetSkillIconID(), 0xFFFFFFFFu);
    drug.m_nItemSkill = 1;
    EXPECT_EQ(drug.InitSkill(), 1);
    EXPECT_EQ(drug.GetSkillIconID(), 20001u);
    EXPECT_EQ(drug.GetSkillID(), 1300u);
    CKVSkillNewMng::m_pKVSkillNewMng = saved;
}
