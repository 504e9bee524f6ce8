#include <gtest/gtest.h>

#include <string>

#include "../core/game_obj_test_env.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/records/SkillRows.h"
#include "system/tests/input/test_checker.h"
#include "testing/base/table_load.h"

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
};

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
