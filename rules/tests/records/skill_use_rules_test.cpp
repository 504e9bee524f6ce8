// The skill manager's use rules: the skill and attack checks in their order, costs, the
// ammunition and wear of attacks, the attack-skill picks and the static-skill set.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/log/LogKinds.h"
#include "base/log/ProcessFlags.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/front/KVCore.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/items/checks/KVCheckFunc_SkillCheck.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SkillRows.h"
#include "rules/records/SkillSideTables.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/rules/rand_seed.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "testing/temp_dir.h"
#include "win32/clock.h"

namespace
{
// The message ID and three parameters of a client pack.
std::vector<int> SkillPackHead(const std::vector<uint8_t>& b)
{
    if (b.size() < 10) return {};
    return {b[2] | b[3] << 8, b[4] | b[5] << 8, b[6] | b[7] << 8, b[8] | b[9] << 8};
}

class SkillUseRulesTest : public testing::Test
{
protected:
    SkillUseRulesTest()
    {
        CORE_Init();
        gFormulaParaSet.KVF_Fight_Calc_MAttackIntervalEx = {1.0f, 0.0f, 1.0f};
        gFormulaParaSet.Optimize.SkillCoolingLimit = 0.0f;
        m_clock.SetTickCount(1000000);
        m_room = m_world.Room(1001);
    }

    // A skill object of the Excel ID, in the person's slot at the level (slot -1: in none).
    CKVNewSkill* Skill(CKVPerson* person, int slot, int excelID, int level, float coolDown = 0.0f)
    {
        auto* skill = m_world.List(new CKVNewSkill);
        skill->GetData().nID = excelID;
        skill->GetData().Levels[0].fLevelValue = coolDown;
        if (person && slot >= 0)
        {
            person->GetSkillData().SetSkillID(static_cast<DWORD>(slot), skill->ID());
            person->GetSkillData().SetSkillLv(static_cast<DWORD>(slot), level);
        }
        return skill;
    }
    CKVPerson* Fighter(float hp, float mp, float third)
    {
        CKVPerson* person = m_world.Person(m_room);
        person->SetActorCRID(7700 + person->ID());
        Pool(person, hp, mp, third);
        return person;
    }
    CKVPlayer* Player(float hp = 100.0f, float mp = 50.0f, float third = 50.0f)
    {
        CKVPlayer* player = m_world.Player(3, 900, m_room);
        player->SetIDUser(41);
        Pool(player, hp, mp, third);
        return player;
    }
    static void Pool(CKVPerson* person, float hp, float mp, float third)
    {
        person->SetFloat(5, 1000.0f);
        person->SetFloat(4, hp);
        person->SetFloat(6, mp);
        person->SetFloat(48, third);
    }
    // A stack of `count` pieces at equipment position x.
    CKVItem* Worn(CKVPlayer* player, int excelID, int x, int count)
    {
        CKVItem* item = m_world.ItemAt(player, excelID, 3, x, 0);
        item->SetInt(73, -1);
        item->SetInt(97, count);
        return item;
    }
    // Reads the rows (keyed by column 0) into the table through its binary file, which
    // brings the ID index.
    void SkillRowsFromText(CExcelTableMng& table, const std::string& rows)
    {
        kvtest::ReadRowsThroughBinary(table, m_dir, rows);
    }
    bool Listed(int id) { return m_world.Objects().GetByID(id) != nullptr; }
    // The {code, CRID} words of the property messages (1011).
    std::vector<std::vector<int>> PropChanges() const { return m_host.SentWords(1011); }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    kvtest::FormulaParaGuard m_para;
    plat::TestClock m_clock;
    kvtest::TempDir m_dir;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVSkillNewMng m_mng;  // a second manager: the library's stays registered
    CKVRoom* m_room = nullptr;
};

TEST_F(SkillUseRulesTest, SkillChecksRunInOrder)
{
    CKVPerson* person = Fighter(100.0f, 0.0f, 0.0f);
    CKVPerson* dead = Fighter(100.0f, 0.0f, 0.0f);
    dead->SetHaveKill(1);
    CKVNewSkill* ready = Skill(person, 2, 7002, 3);
    CKVNewSkill* cooling = Skill(person, 3, 7003, 3, 10.0f);
    CKVNewSkill* badLevel = Skill(person, 4, 7004, 30);
    CKVNewSkill* unlearnt = Skill(nullptr, -1, 7005, 0);
    person->OnUseSkill(cooling);

    const struct
    {
        CKVObject* user;
        CKVNewSkill* skill;
        int skip;
        int result;
    } cases[] = {
        {person, nullptr, 0, -1},  {nullptr, ready, 0, -1}, {m_room, ready, 0, -2},   {dead, ready, 0, -3},
        {dead, ready, 1, -3},      {person, cooling, 1, 1}, {person, cooling, 0, -4}, {person, unlearnt, 0, -4},
        {person, badLevel, 0, -6}, {person, ready, 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.result << " skip " << c.skip);
        EXPECT_EQ(m_mng.IsCanUseSkill(c.user, nullptr, c.skill, 0, 0, c.skip), c.result);
    }

    // A player's open-all switch passes the level check, not the ones before it.
    CKVPlayer* player = Player();
    CKVNewSkill* high = Skill(player, 0, 7010, 30);
    CKVNewSkill* hot = Skill(player, 1, 7011, 0, 10.0f);
    player->OnUseSkill(hot);
    EXPECT_EQ(m_mng.IsCanUseSkill(player, nullptr, high, 0, 0, 0), -6);
    player->SetTestSwitch(4, 1);
    EXPECT_EQ(m_mng.IsCanUseSkill(player, nullptr, high, 0, 0, 0), 1);
    EXPECT_EQ(m_mng.IsCanUseSkill(player, nullptr, hot, 0, 0, 0), -4);

    // Using a skill starts its cool-down unless the last argument says not to.
    EXPECT_EQ(m_mng.UseSkill(person, nullptr, ready, 0, 0, 1), 1);
    EXPECT_EQ(person->IsCoolDown(ready), 1);
    ready->GetData().Levels[0].fLevelValue = 10.0f;
    EXPECT_EQ(m_mng.UseSkill(person, nullptr, ready, 0, 0, 0), 1);
    EXPECT_EQ(person->IsCoolDown(ready), 0);
    EXPECT_EQ(m_mng.UseSkill(nullptr, nullptr, nullptr, 0, 0, 0), 1);
}

TEST_F(SkillUseRulesTest, StaticSkillsAreCheckedByHolding)
{
    kvtest::ScopedTableLoad<CStaticSkillTable> table(g_StaticSkillTable, "7100\n-1\n0\n7101\n",
                                                     kvtest::ScopedTableLoad<CStaticSkillTable>::TEXT);
    CKVPlayer* holder = Player();
    CKVPlayer* other = Player();
    CKVNewSkill* stance = Skill(holder, 0, 7100, 0);
    CKVNewSkill* plain = Skill(holder, 1, 7102, 0);
    ASSERT_EQ(holder->AddStaticSkill(SStaticSkillState(7100, 3), static_cast<CKVObject*>(stance)), 1);

    EXPECT_EQ(m_mng.IsStaticSkillExcelID(7100), 1);
    EXPECT_EQ(m_mng.IsStaticSkillExcelID(7101), 1);
    EXPECT_EQ(m_mng.IsStaticSkillExcelID(0), 0);
    EXPECT_EQ(m_mng.IsStaticSkillExcelID(-1), 0);
    EXPECT_EQ(m_mng.IsStaticSkillKVID(stance->ID()), 1);
    EXPECT_EQ(m_mng.IsStaticSkillKVID(plain->ID()), 0);
    EXPECT_EQ(m_mng.IsStaticSkillKVID(holder->ID()), 0);  // not a skill object

    // The static check skips cool-down and slots: holding the skill decides.
    EXPECT_EQ(m_mng.IsCanUseSkill(holder, nullptr, stance, 0, 0, 0), 1);
    EXPECT_EQ(m_mng.IsCanUseSkill(other, nullptr, stance, 0, 0, 0), 0);
    EXPECT_EQ(m_mng.IsCanUseSkill(nullptr, nullptr, stance, 0, 0, 0), -1);
    EXPECT_EQ(m_mng.IsCanUseSkill(m_room, nullptr, stance, 0, 0, 0), -2);
    holder->SetHaveKill(1);
    EXPECT_EQ(m_mng.IsCanUseStaticSkill(holder, nullptr, stance, 0, 0), -3);
    EXPECT_EQ(m_mng.IsCanUseStaticSkill(holder, nullptr, nullptr, 0, 0), -4);

    // The set is made once: a later table changes nothing.
    kvtest::ScopedTableLoad<CStaticSkillTable> later(g_StaticSkillTable, "7200\n",
                                                     kvtest::ScopedTableLoad<CStaticSkillTable>::TEXT);
    EXPECT_EQ(m_mng.IsStaticSkillExcelID(7200), 0);
    EXPECT_EQ(m_mng.IsStaticSkillExcelID(7100), 1);
}

TEST_F(SkillUseRulesTest, AttackCostsAreTruncatedCheckedAndPaid)
{
    const struct
    {
        float cost1, cost2, cost3;
        float hp, mp, third;
        int skip;
        int check;  // 0: the refusal code of the weapon and cost check
        float hpAfter, mpAfter, thirdAfter;
    } cases[] = {
        {10.0f, 20.0f, 5.0f, 100.0f, 50.0f, 50.0f, 0, 1, 90.0f, 30.0f, 45.0f},
        {0.0f, 50.0f, 0.0f, 100.0f, 50.0f, 50.0f, 0, 1, 100.0f, 0.0f, 50.0f},  // all of it
        {0.0f, 30.5f, 0.0f, 100.0f, 30.9f, 50.0f, 0, 1, 100.0f, 0.4f, 50.0f},  // 30 against 30
        {0.0f, 30.9f, 0.0f, 100.0f, 30.5f, 50.0f, 0, 1, 100.0f, 0.0f, 50.0f},  // 30 against 30
        {0.0f, 31.0f, 0.0f, 100.0f, 30.9f, 50.0f, 0, 41220, 100.0f, 30.9f, 50.0f},
        {100.0f, 0.0f, 0.0f, 100.0f, 50.0f, 50.0f, 0, 41219, 100.0f, 50.0f, 50.0f},
        {100.0f, 80.0f, 5.0f, 100.0f, 50.0f, 50.0f, 1, 1, 100.0f, 50.0f, 45.0f},  // skip: only cost 3
        {0.0f, 0.0f, 60.0f, 100.0f, 50.0f, 50.0f, 1, 41221, 100.0f, 50.0f, 50.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.cost1 << " " << c.cost2 << " " << c.cost3 << " skip " << c.skip);
        m_host.messages.clear();
        CKVPerson* person = Fighter(c.hp, c.mp, c.third);
        CKVNewSkillAttack attack;
        attack.GetData().fCost1 = c.cost1;
        attack.GetData().fCost2 = c.cost2;
        attack.GetData().fCost3 = c.cost3;
        EXPECT_EQ(m_mng.IsCanUseSkillAttack(person, nullptr, &attack, 0, c.skip), c.check);
        EXPECT_EQ(m_mng.UseSkillAttack(person, nullptr, &attack, 0, c.skip), c.check == 1 ? 1 : -1);
        EXPECT_FLOAT_EQ(person->GetFloat(4), c.hpAfter);
        EXPECT_NEAR(person->GetFloat(6), c.mpAfter, 1e-4);
        EXPECT_FLOAT_EQ(person->GetFloat(48), c.thirdAfter);
        std::vector<std::vector<int>> changes;
        // Hit points go through the value rules, whose notice carries the actor CRID.
        if (c.check == 1 && !c.skip && c.cost1 > 0.0f) changes.push_back({15, person->GetActorCRID()});
        if (c.check == 1 && !c.skip && c.cost2 > 0.0f) changes.push_back({18, person->ID()});
        if (c.check == 1 && c.cost3 > 0.0f) changes.push_back({30, person->ID()});
        EXPECT_EQ(PropChanges(), changes);  // mana and the third pool: the object ID, not the actor CRID
    }
}

TEST_F(SkillUseRulesTest, WeaponStateAndSwitches)
{
    CKVNewSkillAttack bow;
    bow.GetData().nNeedWeapon = 4;
    const int refused = EX_IsCanUseSkillAttack(4, 0, 0, 0, 0, 100, 50, 50, 0);
    ASSERT_NE(refused, 1);

    CKVPlayer* archer = Player();
    archer->SetInt(174, 4 | 1);
    EXPECT_EQ(m_mng.IsCanUseSkillAttack(archer, nullptr, &bow, 0, 0), 1);
    archer->SetInt(174, 1);
    EXPECT_EQ(m_mng.IsCanUseSkillAttack(archer, nullptr, &bow, 0, 0), refused);
    CKVPerson* monster = Fighter(100.0f, 50.0f, 50.0f);
    monster->SetInt(174, 4);  // only a player's weapon state counts
    EXPECT_EQ(m_mng.IsCanUseSkillAttack(monster, nullptr, &bow, 0, 0), refused);

    // Cost switch 0: no weapon and no HP left still pass, and nothing is paid or worn.
    CKVPlayer* tester = Player(0.0f, 0.0f, 0.0f);
    tester->SetTestSwitch(0, 0);
    CKVItem* arrows = Worn(tester, 300001, 4, 10);
    CKVNewSkillAttack costly;
    costly.GetData() = bow.GetData();
    costly.GetData().fCost1 = 10.0f;
    costly.GetData().fCost3 = 10.0f;
    costly.GetData().byUseCount1 = 1;
    EXPECT_EQ(m_mng.IsCanUseSkillAttack(tester, nullptr, &costly, 0, 0), 1);
    EXPECT_EQ(m_mng.UseSkillAttack(tester, nullptr, &costly, 0, 0), 1);
    EXPECT_EQ(arrows->GetInt(97), 10);
    EXPECT_TRUE(m_host.Sent(1011).empty());

    CKVPerson* dead = Fighter(100.0f, 50.0f, 50.0f);
    dead->SetHaveKill(1);
    CKVNewSkillAttack free;
    for (CKVObject* user : {static_cast<CKVObject*>(dead), static_cast<CKVObject*>(m_room), (CKVObject*)nullptr})
    {
        EXPECT_EQ(m_mng.IsCanUseSkillAttack(user, nullptr, &free, 0, 0), -1);
        EXPECT_EQ(m_mng.UseSkillAttack(user, nullptr, &free, 0, 0), -1);
    }
    EXPECT_EQ(m_mng.IsCanUseSkillAttack(archer, nullptr, nullptr, 0, 0), -1);
}

TEST_F(SkillUseRulesTest, AmmunitionIsTakenAtTheAttacksTiming)
{
    CKVPlayer* player = Player();
    CKVPerson* monster = Fighter(100.0f, 0.0f, 0.0f);
    CKVItem* arrows = Worn(player, 300001, 4, 10);
    CKVItem* bolts = Worn(player, 300002, 5, 10);

    CKVNewSkillAttack onHit;
    onHit.GetData().byUseCount1 = 2;
    onHit.GetData().byUseCount2 = 3;
    onHit.GetData().nWearTiming = 1;
    ASSERT_EQ(m_mng.UseSkillAttack(player, monster, &onHit, 0, 0), 1);
    EXPECT_EQ(arrows->GetInt(97), 10);  // nothing at use
    EXPECT_EQ(bolts->GetInt(97), 10);

    // The hit takes from the items remembered at use, even after they left the slots for
    // the bag.
    player->GetItemPanel(3)->RemoveChild(arrows->ID());
    player->GetItemPanel(3)->RemoveChild(bolts->ID());
    player->GetItemPanel(1)->AddChild(arrows->ID());
    player->GetItemPanel(1)->AddChild(bolts->ID());
    Worn(player, 300003, 4, 10);
    m_mng.CalcSkillWear(player, monster, &onHit, 1);
    EXPECT_EQ(arrows->GetInt(97), 8);
    EXPECT_EQ(bolts->GetInt(97), 7);

    // Each stack still there is told to the client (pack 13329 with the count).
    ASSERT_EQ(m_host.clientPacks.size(), 2u);
    EXPECT_EQ(SkillPackHead(m_host.clientPacks[0].bytes)[0], 13329);
    EXPECT_EQ(m_host.clientPacks[0].netID, 3);

    // A remembered item that has left the player (here to another player) is not taken.
    player->GetItemPanel(1)->RemoveChild(bolts->ID());
    Player()->GetItemPanel(1)->AddChild(bolts->ID());
    m_mng.CalcSkillWear(player, monster, &onHit, 1);
    EXPECT_EQ(arrows->GetInt(97), 6);
    EXPECT_EQ(bolts->GetInt(97), 7);

    // Timing 0 consumes at use; the burst stage scales by its factor, the count truncated
    // first (1.6 takes one piece per count).
    CKVPlayer* burst = Player();
    CKVItem* quiver = Worn(burst, 300001, 4, 10);
    CKVNewSkillAttack onUse;
    onUse.GetData().byUseCount1 = 2;
    gFormulaParaSet.KVF_Item_GetStimulatorAttackMonster = {0.0f, 1.6f, 0.0f, 0.0f};
    gFormulaParaSet.KVF_Item_GetStimulatorAttackPlayer = {0.0f, 3.0f, 0.0f, 0.0f};
    burst->SetStimulationState(2);
    ASSERT_EQ(m_mng.UseSkillAttack(burst, monster, &onUse, 0, 0), 1);
    EXPECT_EQ(quiver->GetInt(97), 8);
    ASSERT_EQ(m_mng.UseSkillAttack(burst, player, &onUse, 0, 0), 1);  // a player target: 3.0
    EXPECT_EQ(quiver->GetInt(97), 2);
    burst->SetStimulationState(0);
    const int quiverID = quiver->ID();
    ASSERT_EQ(m_mng.UseSkillAttack(burst, player, &onUse, 0, 0), 1);  // spent: deleted
    EXPECT_FALSE(Listed(quiverID));
}

TEST_F(SkillUseRulesTest, ASpentStackIsDeletedWithItsLossLogged)
{
    ASSERT_EQ(InitLoseItemLogSystem("k"), 1);
    g_bVovedLoseItemLog = 1;
    gFormulaParaSet.ItemInvalidExcelID = 999999;
    CKVPlayer* player = Player();
    CKVItem* arrows = Worn(player, 300001, 4, 1);
    CKVItem* stand = Worn(player, 999999, 5, 2);
    stand->SetInt(100, 300009);
    char guid[2][37];
    ItemGuidText(arrows->GetItemGUID(), guid[0]);
    ItemGuidText(stand->GetItemGUID(), guid[1]);

    CKVNewSkillAttack attack;
    attack.GetData().byUseCount1 = 1;
    attack.GetData().byUseCount2 = 3;
    const int ids[] = {arrows->ID(), stand->ID()};
    ASSERT_EQ(m_mng.UseSkillAttack(player, nullptr, &attack, 0, 0), 1);
    EXPECT_FALSE(Listed(ids[0]));
    EXPECT_FALSE(Listed(ids[1]));
    EXPECT_EQ(player->GetItemPanel(3)->ChildCount(), 0);

    ReleaseLoseItemLogSystem();
    g_bVovedLoseItemLog = 0;
    const auto lines = m_log.LinesOf("LoseItemLog");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(
        kvtest::SplitColumns(lines[0])[0],
        std::string("LoseItem： 读取角色<41>文件疑似丢失道具面板号 = 12, 道具ID:<300001>, 道具GUID:<") + guid[0] + ">");
    EXPECT_EQ(kvtest::SplitColumns(lines[1])[0],
              std::string("LoseItem： 读取角色< 41 >文件疑似丢失道具  面板号 = 12, 道具ID:<300009>, 道具GUID:<") +
                  guid[1] + ">");
}

TEST_F(SkillUseRulesTest, ItemSkillAttackRefusalsAndNotice)
{
    SkillRowsFromText(m_mng.GetSkillUnitTable(), kvtest::TableRow(20, {{0, "700"}, {9, "800"}}) +
                                                     kvtest::TableRow(20, {{0, "701"}, {9, "801"}}) +
                                                     kvtest::TableRow(20, {{0, "702"}, {9, "899"}}));
    SkillRowsFromText(m_mng.GetSkillAttackTable(),
                      kvtest::TableRow(97, {{0, "800"}}) + kvtest::TableRow(97, {{0, "801"}, {17, "40"}}));
    CKVPlayer* player = Player(100.0f, 5.0f, 50.0f);
    CKVItem* wand = m_world.Item(400001, player);
    CKVNewSkill* skill = Skill(nullptr, -1, 7300, 0);
    const DWORD unitOfLevel[] = {700, 701, 702, 703};
    for (int level = 0; level < 4; ++level) skill->GetData().Levels[level].dwUnitID = unitOfLevel[level];

    const struct
    {
        int level;
        int result;
    } cases[] = {{25, -2}, {-1, -2}, {3, -3}, {2, -5}, {0, 1}, {1, -6}};
    for (const auto& c : cases)
    {
        wand->SetInt(79, c.level);
        EXPECT_EQ(m_mng.IsCanUseItemSkillAttack(player, nullptr, wand, skill, 0), c.result) << c.level;
    }
    EXPECT_TRUE(m_host.clientPacks.empty());  // no notice without the flag

    wand->SetInt(79, 1);
    EXPECT_EQ(m_mng.IsCanUseItemSkillAttack(player, nullptr, wand, skill, 1), -6);
    ASSERT_EQ(m_host.clientPacks.size(), 1u);
    EXPECT_EQ(m_host.clientPacks[0].netID, 3);
    EXPECT_EQ(SkillPackHead(m_host.clientPacks[0].bytes), (std::vector<int>{13372, 21, 0, 0xFFFF}));
    EXPECT_EQ(m_host.clientPacks[0].bytes.size(), 10u);  // no data

    EXPECT_EQ(m_mng.IsCanUseItemSkillAttack(Fighter(1.0f, 1.0f, 1.0f), nullptr, wand, skill, 1), -1);
    EXPECT_EQ(m_mng.IsCanUseItemSkillAttack(player, nullptr, nullptr, skill, 1), -1);
    EXPECT_EQ(m_mng.IsCanUseItemSkillAttack(player, nullptr, wand, nullptr, 1), -1);
    EXPECT_EQ(m_host.clientPacks.size(), 1u);
}

TEST_F(SkillUseRulesTest, StateSkillsLayOneRecordPerDamageEffect)
{
    CSubEffectTable effectRows;
    kvtest::ScopedTableLoad<CSubEffectTable> effectLoad(effectRows,
                                                        "901\t-1\t0\t5\t0\t999\n"
                                                        "902\t-1\t0\t5\t0\t999\n");
    CKVSubEffectNewMng* effects = CKVSubEffectNewMng::m_pSubEffectNewMng;
    ASSERT_NE(effects, nullptr);
    ASSERT_EQ(effects->Build(&effectRows), 1);
    SkillRowsFromText(m_mng.GetSkillUnitTable(), kvtest::TableRow(20, {{0, "700"}, {9, "800"}}) +
                                                     kvtest::TableRow(20, {{0, "701"}, {9, "899"}}) +
                                                     kvtest::TableRow(20, {{0, "702"}, {9, "801"}}));
    SkillRowsFromText(m_mng.GetSkillAttackTable(),
                      kvtest::TableRow(97, {{0, "800"}, {33, "600"}, {35, "601"}, {37, "602"}}) +
                          kvtest::TableRow(97, {{0, "801"}, {33, "699"}}));
    // Effect slot j: ID, value and self flag in columns 23 + 3j to 25 + 3j.
    SkillRowsFromText(
        m_mng.GetSkillDamageTable(),
        kvtest::TableRow(
            47, {{0, "600"}, {17, "4"}, {23, "901"}, {24, "50"}, {26, "903"}, {29, "902"}, {30, "7"}, {31, "1"}}) +
            kvtest::TableRow(47, {{0, "602"}, {17, "9"}, {23, "902"}, {24, "3"}}));

    CKVPerson* person = Fighter(100.0f, 0.0f, 0.0f);
    CKVNewSkill* state = Skill(person, 4, 7400, 2);
    state->GetData().byKind = 5;
    state->GetData().Levels[2].dwUnitID = 700;
    SKVPersonSubEffect old;
    old.nSource = 4;
    old.nCasterID = person->ID();
    old.nID[0] = state->ID();
    old.nID[1] = 650;
    old.nMode = 1;
    old.sEffect.nEffectID = 901;
    old.sEffect.nEffectType = 999;
    ASSERT_EQ(person->AddPersonSubEffect(&old), 1);

    ASSERT_EQ(m_mng.AddStateSkillToPerson(person, 4), 1);
    struct Laid
    {
        int damage, effect, param, status;
        bool operator==(const Laid&) const = default;
    };
    std::vector<Laid> laid;
    for (const SKVPersonSubEffect& r : person->GetPersonSubEffectList())
    {
        if (!r.IsActive()) continue;
        // Packed fields are copied out before they are compared.
        EXPECT_EQ(+r.nSource, 4);
        EXPECT_EQ(+r.nCasterID, person->ID());
        EXPECT_EQ(+r.nID[0], state->ID());
        EXPECT_FLOAT_EQ(+r.fRemainTime, -1.0f);
        EXPECT_FLOAT_EQ(+r.fDuration, -1.0f);
        EXPECT_EQ(+r.nMode, 1);
        EXPECT_EQ(+r.sEffect.nCompare[0], 1);
        EXPECT_EQ(+r.sEffect.nCompare[1], 0);
        laid.push_back({r.nID[1], r.sEffect.nEffectID, r.sEffect.nParam, r.nStatusFlag});
    }
    // The old record of the skill is gone; missing damages and effects lay nothing.
    EXPECT_EQ(laid, (std::vector<Laid>{{600, 901, 50, 4}, {600, 902, 7, 4}, {602, 902, 3, 9}}));

    // A mounted skill for a player on foot: the old effects are still taken away.
    CKVPlayer* rider = Player();
    CKVNewSkill* mounted = Skill(rider, 0, 7401, 2);
    mounted->GetData().byKind = 5;
    mounted->GetData().byOnHorse = 1;
    mounted->GetData().Levels[2].dwUnitID = 700;
    old.nCasterID = rider->ID();
    old.nID[0] = mounted->ID();
    ASSERT_EQ(rider->AddPersonSubEffect(&old), 1);
    EXPECT_EQ(m_mng.AddStateSkillToPerson(rider, 0), -10);
    for (const SKVPersonSubEffect& r : rider->GetPersonSubEffectList()) EXPECT_FALSE(r.IsActive());

    // An attack without existing damages lays nothing and succeeds.
    CKVNewSkill* empty = Skill(person, 5, 7402, 0);
    empty->GetData().byKind = 5;
    empty->GetData().Levels[0].dwUnitID = 702;
    EXPECT_EQ(m_mng.AddStateSkillToPerson(person, 5), 1);

    // Refusals.
    CKVNewSkill* plain = Skill(person, 6, 7403, 2);
    plain->GetData().byKind = 4;
    CKVNewSkill* broken = Skill(person, 7, 7404, 2);
    broken->GetData().byKind = 5;
    broken->GetData().Levels[1].dwUnitID = 799;
    broken->GetData().Levels[2].dwUnitID = 701;
    Skill(person, 8, 7405, 25);
    person->GetSkillData().SetSkillID(9, -1);
    const struct
    {
        CKVObject* user;
        int slot;
        int result;
    } cases[] = {{person, -1, -1}, {person, 24, -1}, {nullptr, 4, -2}, {m_room, 4, -2},
                 {person, 9, -3},  {person, 8, -3},  {person, 6, -5},  {person, 7, -8}};
    for (const auto& c : cases) EXPECT_EQ(m_mng.AddStateSkillToPerson(c.user, c.slot), c.result) << c.slot;
    person->GetSkillData().SetSkillLv(7, 1);
    EXPECT_EQ(m_mng.AddStateSkillToPerson(person, 7), -6);
    CKVSubEffectNewMng::m_pSubEffectNewMng = nullptr;
    EXPECT_EQ(m_mng.AddStateSkillToPerson(person, 4), -9);
    CKVSubEffectNewMng::m_pSubEffectNewMng = effects;
    effects->Release();
}

TEST_F(SkillUseRulesTest, AttackSkillPicksFollowTheLuckChance)
{
    CKVPlayer* player = Player();
    player->SetInt(93, 1000002);
    player->SetInt(165, 1000001);
    player->SetInt(94, 1000004);
    player->SetInt(166, 1000003);
    const int crid = player->ID();

    const struct
    {
        int chance82, chance24;
        int draw;  // -1: no draw is made
        DWORD shortRange, longRange;
    } cases[] = {
        {0, 0, -1, 1000001, 1000003},    {-5, 3, -1, 1000001, 1000003},   {60, 40, -1, 1000002, 1000004},
        {1, 0, 1, 1000002, 1000004},     {1, 0, 2, 1000001, 1000003},     {0, 1, 0, 1000002, 1000004},
        {50, -10, 40, 1000002, 1000004}, {50, -10, 41, 1000001, 1000003},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.chance82 << " + " << c.chance24 << " draw " << c.draw);
        player->SetInt(82, c.chance82);
        player->SetInt(24, c.chance24);
        const int r = c.draw < 0 ? 0 : kvtest::DrawFor(0, 99, c.draw);
        kvtest::SeedNextRand(r);
        EXPECT_EQ(m_mng.GetAttackSkillIDShortRange(crid), c.shortRange);
        kvtest::SeedNextRand(r);
        EXPECT_EQ(m_mng.GetAttackSkillIDLongRange(crid), c.longRange);
    }
    EXPECT_EQ(m_mng.GetAttackSkillIDShortRange(m_room->ID()), 0xFFFFFFFFu);
    EXPECT_EQ(m_mng.GetAttackSkillIDLongRange(-1), 0xFFFFFFFFu);

    // Luck attacks: a plain attack that is the player's attribute 93 or 94.
    EXPECT_EQ(m_mng.IsLuckAttackShortRange(player, 1000002), 1);
    EXPECT_EQ(m_mng.IsLuckAttackLongRange(player, 1000002), 0);
    EXPECT_EQ(m_mng.IsLuckAttack(player, 1000004), 1);
    EXPECT_EQ(m_mng.IsLuckAttack(player, 1000001), 0);
    player->SetInt(93, 1000006);
    EXPECT_EQ(m_mng.IsLuckAttackShortRange(player, 1000006), 0);
    CKVPerson* monster = Fighter(1.0f, 0.0f, 0.0f);
    monster->SetInt(94, 1000004);
    EXPECT_EQ(m_mng.IsLuckAttack(monster, 1000004), 0);
}

TEST_F(SkillUseRulesTest, ClassesStatusesAndLimitLists)
{
    const struct
    {
        int id;
        int generally, onHorse, hidden;
    } ids[] = {{1000000, 0, 0, 0}, {1000001, 1, 0, 0}, {1000005, 1, 0, 0},
               {1000006, 0, 1, 0}, {1080035, 0, 0, 1}, {-1, 0, 0, 0}};
    for (const auto& c : ids)
    {
        EXPECT_EQ(IsSkillGenerally(c.id), c.generally) << c.id;
        EXPECT_EQ(IsOnHorseSkill(c.id), c.onHorse) << c.id;
        EXPECT_EQ(IsDunJiaTianShuSkill(c.id), c.hidden) << c.id;
    }

    gFormulaParaSet.KVF_Attrib_Stimulation.StimulationSkill_1 = 4412;
    for (int status : {4411, 4412, -1})
    {
        EXPECT_EQ(m_mng.IsCanStatusImmune(status), status == 4412 ? 0 : 1) << status;
        EXPECT_EQ(m_mng.IsCanStatusClear(status), status == 4412 ? 0 : 1) << status;
    }

    kvtest::ScopedTableLoad<CEffectLimitSkillTable> limits(g_EffectLimitSkillTable, "7001\t7002\n-1\t7003\n7004\t-1\n",
                                                           kvtest::ScopedTableLoad<CEffectLimitSkillTable>::TEXT);
    ASSERT_EQ(m_mng.BuildEffectLimitSkillArray(&g_EffectLimitSkillTable), 1);
    const struct
    {
        DWORD id;
        int suckBlood, rebound;
    } lists[] = {{7001, 1, 0}, {7002, 0, 1}, {7003, 0, 1}, {7004, 1, 0}, {0xFFFFFFFFu, 0, 0}, {7005, 0, 0}};
    for (const auto& c : lists)
    {
        EXPECT_EQ(m_mng.IsSkillLimitSuckBlood(c.id), c.suckBlood) << c.id;
        EXPECT_EQ(m_mng.IsSkillLimitReboundHarm(c.id), c.rebound) << c.id;
    }
}

TEST(SkillUseRulesClient, AClientGetsTheFallbacks)
{
    kvtest::TypeTablesGuard types;
    kvtest::TypeTablesGuard::ZeroAll();
    ASSERT_EQ(gpKVCmdCentral, nullptr);
    ASSERT_EQ(CKVOperatorMng::m_pKVOperatorMng, nullptr);
    CKVSkillNewMng mng;
    CKVNewSkill skill;
    CKVNewSkillAttack attack;
    EXPECT_EQ(mng.IsStaticSkillKVID(skill.ID()), 0);
    EXPECT_EQ(mng.IsStaticSkillKVID(0), 0);
    EXPECT_EQ(mng.GetAttackSkillIDShortRange(0), 0xFFFFFFFFu);
    EXPECT_EQ(mng.GetAttackSkillIDLongRange(5), 0xFFFFFFFFu);
    EXPECT_EQ(mng.IsCanUseSkillAttack(nullptr, nullptr, &attack, 0, 0), -1);
    EXPECT_EQ(mng.UseSkillAttack(nullptr, nullptr, &attack, 0, 0), -1);
    EXPECT_EQ(IsSkillGenerally(1000003), 1);
}
}  // namespace
