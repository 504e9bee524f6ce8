#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rules/data/PersonAttrSetup.h"
#include "rules/data/PlayerAttrib.h"
#include "rules/data/PlayerSkill.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/front/KVCore.h"
#include "rules/front/KVObjList.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Kill.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SkillRows.h"
#include "rules/records/SkillTableLoad.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/type_tables.h"
#include "testing/temp_dir.h"
#include "win32/clock.h"

namespace
{
using Cells = std::map<int, std::string>;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kRoleCols = 79;
constexpr int kNpcCols = 99;

// One tab-separated line of `cols` cells; cells not given are empty.
std::string Line(int cols, const Cells& cells)
{
    std::string line;
    for (int c = 0; c < cols; ++c)
    {
        if (c) line += '\t';
        if (auto it = cells.find(c); it != cells.end()) line += it->second;
    }
    return line + "\n";
}

std::string Table(int cols, const std::vector<Cells>& rows)
{
    std::string text = Line(cols, {{0, "head"}});
    for (const Cells& row : rows) text += Line(cols, row);
    return text;
}

// Cells from..to holding "-1" (the skill columns of a role row read 0 when empty).
void SkipColumns(Cells& cells, int from, int to)
{
    for (int c = from; c <= to; ++c) cells[c] = "-1";
}

// Typed attribute tables, an object list, a skill manager whose skill table holds the
// rows 700 to 705 (read back from its binary file, so the IDs are indexed), the role and
// NPC tables read from text, and the error log.
class PersonSetupTest : public testing::Test
{
protected:
    PersonSetupTest()
    {
        CORE_Init();
        gpKVObjList = &m_list;
        std::string skills = Line(CKVNewSkill::TEXT_COLUMNS, {{0, "ID"}});
        for (int id = 700; id <= 705; ++id) skills += Line(CKVNewSkill::TEXT_COLUMNS, {{0, std::to_string(id)}});
        CKVNewSkillMng& table = m_skills->GetSkillTable();
        const std::string bin = m_dir.File("skill.bin");
        EXPECT_EQ(table.ReadFromExcelTextFile(m_dir.WriteFile("skill.txt", skills).c_str(), 0, 1, -1), S_OK);
        EXPECT_EQ(table.Save(bin.c_str()), S_OK);
        EXPECT_EQ(table.Read(bin.c_str()), S_OK);
        CExcelTableMng::EnableReadBinFile(0);
    }

    ~PersonSetupTest() override
    {
        g_PlayerTable.Reset();
        g_NpcTable.Reset();
        CExcelTableMng::EnableReadBinFile(1);
        // The tables forget their rows first, then the rows they listed are deleted.
        ReleaseSkillTables();
        for (int slot = 0; slot <= m_list.GetUpperBound(); ++slot)
        {
            auto* skill = dynamic_cast<CKVNewSkill*>(m_list.GetByIndex(slot));
            if (!skill) continue;
            m_list.Remove(skill->ID());
            delete skill;
        }
        gpKVObjList = nullptr;
    }

    void ReadRoles(const std::vector<Cells>& rows)
    {
        const std::string path = m_dir.WriteFile("role.txt", Table(kRoleCols, rows));
        ASSERT_TRUE(SUCCEEDED(g_PlayerTable.ReadFromExcelTextFile(path.c_str(), -1, 1, -1)));
    }
    void ReadNpcs(const std::vector<Cells>& rows)
    {
        const std::string path = m_dir.WriteFile("npc.txt", Table(kNpcCols, rows));
        ASSERT_TRUE(SUCCEEDED(g_NpcTable.ReadFromExcelTextFile(path.c_str(), 0, 1, -1)));
    }

    int SkillObject(DWORD excelID)
    {
        CKVNewSkillMng& table = m_skills->GetSkillTable();
        CKVNewSkill* skill = table.GetSkillByIndex(table.GetIndexByID(excelID));
        return skill ? skill->ID() : -1000;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    kvtest::TempDir m_dir;
    CKVObjList m_list{64};
    CKVSkillNewMng* m_skills = &g_KVSkillNewMng;
};

// Column c of a row holds 1000 + c in an integer column and c.25 in a float column.
std::string IntCell(int c)
{
    return std::to_string(1000 + c);
}
std::string FloatCell(int c)
{
    return std::to_string(c) + ".25";
}

struct SAttrCase
{
    int attr;
    double value;
};

void ExpectAttrs(const CKVPerson& p, const std::vector<SAttrCase>& cases)
{
    for (const SAttrCase& c : cases) EXPECT_EQ(p.GetFloat(c.attr), c.value) << "attribute " << c.attr;
}
}  // namespace

TEST_F(PersonSetupTest, RoleRowFillsAttributesAndAbilityWords)
{
    // The table's float columns among 1-69 (64 is an int column, read as a float).
    const std::vector<int> floatCols = {7, 14, 16, 18, 19, 20, 21, 23, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 68, 69};
    Cells role{{0, "HanZu_Test_001"}};
    for (int c = 1; c <= 69; ++c) role[c] = IntCell(c);
    for (int c : floatCols) role[c] = FloatCell(c);
    role[29] = "29.75";
    role[30] = "-30.75";
    SkipColumns(role, 39, 61);
    ReadRoles({role});

    const std::vector<SAttrCase> shared = {
        {28, 1001},  {29, 1002},  {59, 1004},  {26, 1005},  {137, 1006},  {23, 7.25},  {31, 1009},  {5, 14.25},
        {4, 14.25},  {8, 1015},   {7, 16.25},  {6, 16.25},  {9, 1017},    {12, 18.25}, {13, 19.25}, {14, 20.25},
        {15, 21.25}, {10, 1022},  {25, 23.25}, {11, 1024},  {45, 1025},   {47, 1026},  {24, 1028},  {20, 32.25},
        {21, 33.25}, {22, 34.25}, {16, 35.25}, {17, 36.25}, {18, 37.25},  {19, 38.25}, {93, 1062},  {94, 1063},
        {51, 1064},  {99, 1065},  {0, 1066},   {46, 1067},  {100, 68.25}, {101, 69.25}};
    // Attributes past the person's 155 exist only on players; -1 is written as it stands.
    const std::vector<SAttrCase> playerOnly = {{173, 1003}, {163, 1008}, {158, 1010}, {157, 1011}, {160, 1012},
                                               {159, 1013}, {164, 1027}, {165, -1},   {166, -1}};

    CKVPlayer player;
    SetPlayerAttrEx(&player, "HanZu_Test_001");
    ExpectAttrs(player, shared);
    ExpectAttrs(player, playerOnly);
    const SSubeffectAbilityData& ability = player.GetSubEffectAbilityData();
    EXPECT_EQ(ability.nAdd1[0], 29);
    EXPECT_EQ(ability.nAdd1[1], -30);
    EXPECT_EQ(ability.nAdd1[2], 31);
    EXPECT_EQ(ability.nAdd1[3], 0);
    EXPECT_EQ(player.GetSkillData().GetSlotCount(), 0);

    CKVPerson person;
    SetPlayerAttrEx(&person, "HanZu_Test_001");
    ExpectAttrs(person, shared);
    EXPECT_EQ(person.GetInt(173), -1);
    EXPECT_THAT(m_log.Texts(), IsEmpty());
}

TEST_F(PersonSetupTest, RoleRowFillsSkillSlotsAndCurrentSkills)
{
    Cells hero{{0, "hero"}};
    SkipColumns(hero, 39, 61);
    hero[39] = "700";
    hero[41] = "701";
    hero[42] = "";  // reads 0: looked up, not found, the counter still rises
    hero[43] = "702";
    hero[58] = "703";
    hero[59] = "704";
    hero[60] = "705";
    hero[61] = "999";  // not found: slot 21 still gets level 0
    Cells plain{{0, "plain"}};
    SkipColumns(plain, 39, 61);
    plain[40] = "701";
    ReadRoles({hero, plain});

    CKVPlayer p;
    p.SetIndex("P1");
    SetPlayerAttrEx(&p, "hero");
    const SSkillData& s = p.GetSkillData();
    const struct
    {
        int slot;
        int id;
        int level;
    } slots[] = {{0, SkillObject(700), -1},
                 {1, SkillObject(701), -1},
                 {2, -1, -1},
                 {3, SkillObject(702), -1},
                 {4, SkillObject(703), -1},
                 {5, -1, -1},
                 {19, -1, -1},
                 {20, SkillObject(705), 0},
                 {21, -1, 0},
                 {22, SkillObject(704), 0}};
    for (const auto& c : slots)
    {
        EXPECT_EQ(s.GetSkillID(static_cast<DWORD>(c.slot)), c.id) << "slot " << c.slot;
        EXPECT_EQ(s.GetSkillLv(static_cast<DWORD>(c.slot)), c.level) << "slot " << c.slot;
    }
    EXPECT_EQ(s.m_nValue2, SkillObject(700));  // current skill 0
    EXPECT_EQ(s.m_nValue1, SkillObject(705));  // current skill 1
    EXPECT_EQ(p.GetInt(165), 705);
    EXPECT_EQ(p.GetInt(166), 999);
    EXPECT_THAT(m_log.Texts(), ElementsAre("Error： KVRandom.cpp  SetPlayerSkill() for 'P1', Skill没有找到 <0>!",
                                           "Error： KVRandom.cpp  SetPlayerSkill() for 'P1', Skill没有找到 <999>!"));

    CKVPlayer q;
    SetPlayerAttrEx(&q, "plain");
    EXPECT_EQ(q.GetSkillData().GetSkillID(0), SkillObject(701));
    EXPECT_EQ(q.GetSkillData().m_nValue2, -1);
    EXPECT_EQ(q.GetSkillData().m_nValue1, -1);
}

TEST_F(PersonSetupTest, RoleNotFoundOrNotAPerson)
{
    Cells hero{{0, "hero"}, {1, "5"}};
    ReadRoles({hero});
    CKVPlayer p;
    SetPlayerAttrEx(&p, "Hero");
    SetPlayerAttrEx(&p, nullptr);
    EXPECT_EQ(p.GetInt(28), 0);
    CKVObject object;
    SetPlayerAttrEx(&object, "hero");
    SetPlayerAttrEx(nullptr, "hero");
    EXPECT_EQ(object.GetInt(28), -1);
    EXPECT_THAT(m_log.Texts(),
                ElementsAre("Error： Person 的属性没有找到 <Hero>!", "Error： Person 的属性没有找到 <>!"));
}

TEST_F(PersonSetupTest, SkillSetterSlotsAndMessages)
{
    CKVPerson p;
    p.SetIndex("mob");
    EXPECT_EQ(SetPlayerSkill(&p, 702, 23), m_skills->GetSkillTable().GetSkillByIndex(2));
    EXPECT_EQ(p.GetSkillData().GetSkillID(23), SkillObject(702));
    EXPECT_EQ(p.GetSkillData().GetSkillLv(23), -1);
    SetPlayerSkillLevel(&p, 7, 23);
    EXPECT_EQ(p.GetSkillData().GetSkillLv(23), 7);

    EXPECT_EQ(SetPlayerSkill(&p, 702, 24), nullptr);
    EXPECT_EQ(SetPlayerSkill(&p, 702, -1), nullptr);
    EXPECT_EQ(SetPlayerSkill(&p, 888, 0), nullptr);
    EXPECT_EQ(SetPlayerSkill(&p, 0xFFFFFFFFu, 0), nullptr);
    EXPECT_EQ(SetPlayerSkill(nullptr, 702, 0), nullptr);
    SetPlayerSkillLevel(&p, 3, 24);
    SetPlayerSkillLevel(nullptr, 3, 0);
    EXPECT_EQ(p.GetSkillData().GetSlotCount(), 24);
    EXPECT_EQ(p.GetSkillData().GetSkillID(0), -1);
    EXPECT_THAT(m_log.Texts(),
                ElementsAre("Error： KVRandom.cpp  SetPlayerSkill() for 'mob' , Skill Index Invaild <24>!",
                            "Error： KVRandom.cpp  SetPlayerSkill() for 'mob' , Skill Index Invaild <-1>!",
                            "Error： KVRandom.cpp  SetPlayerSkill() for 'mob', Skill没有找到 <888>!",
                            "Error： KVRandom.cpp  SetPlayerSkill()  for 'mob', Skill Index Invaild <24>!"));
}

TEST_F(PersonSetupTest, NpcRowFillsAttributesSkillsAndScales)
{
    const std::vector<int> floatCols = {7,  10, 11, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                                        27, 28, 29, 30, 31, 32, 35, 81, 82, 85, 86, 87, 89, 90};
    Cells npc{{1, "wolf"}};
    for (int c = 0; c <= 98; ++c)
        if (c != 1) npc[c] = IntCell(c);
    for (int c : floatCols) npc[c] = FloatCell(c);
    npc[26] = "26.9";
    for (int c = 46; c <= 77; ++c) npc[c] = "-1";
    npc[46] = "700";
    npc[47] = "3";
    npc[48] = "-1";  // skipped pair: no slot taken
    npc[49] = "9";
    npc[50] = "999";  // missing skill: its level is still set, the counter rises
    npc[51] = "4";
    npc[52] = "701";
    npc[53] = "5";
    npc[98] = "0";
    ReadNpcs({npc});

    const std::vector<SAttrCase> attrs = {
        {0, 1000},    {28, 1002},   {137, 1004},  {59, 1004},   {26, 1005},  {29, 1006},   {23, 7.25},   {31, 1008},
        {3, 1009},    {12, 10.25},  {14, 11.25},  {10, 1012},   {8, 1013},   {9, 1014},    {5, 15.25},   {4, 15.25},
        {16, 16.25},  {17, 17.25},  {13, 18.25},  {15, 19.25},  {32, 20.25}, {113, 21.25}, {114, 22.25}, {115, 23.25},
        {116, 24.25}, {117, 25.25}, {20, 29.25},  {21, 30.25},  {22, 31.25}, {33, 32.25},  {46, 1033},   {11, 1034},
        {34, 35.25},  {35, 1036},   {36, 1037},   {37, 1038},   {38, 1039},  {39, 1040},   {40, 1041},   {45, 1042},
        {47, 1043},   {91, 1044},   {90, 1045},   {121, 1093},  {122, 1094}, {92, 1078},   {97, 81.25},  {2, 82.25},
        {7, 85.25},   {6, 85.25},   {100, 86.25}, {101, 87.25}, {105, 1088}, {126, 89.25}, {109, 90.25}, {110, 1091},
        {108, 1097},  {132, 0}};

    CKVPerson person;
    person.SetIndex("N");
    SetPersonAttrEx(&person, "wolf");
    ExpectAttrs(person, attrs);
    EXPECT_EQ(person.GetSubEffectAbilityData().nAdd1[0], 26);
    EXPECT_EQ(person.GetSubEffectAbilityData().nAdd1[1], 27);
    EXPECT_EQ(person.GetSubEffectAbilityData().nAdd1[2], 28);
    EXPECT_EQ(person.CanBurstResentfulSpirit(), 1095);
    EXPECT_EQ(person.ResentfulSpiritGraphicModelID(), 1096);
    // The scales take max HP 15 and max MP 85 through "HPChangeScale" and "MPChangeScale"
    // (10 each): 1.4999... is reported and held to 1; 8.4999... gives 8.
    EXPECT_EQ(person.GetHPScaleValue(), 1);
    EXPECT_EQ(person.GetMPScaleValue(), 8);
    const SSkillData& s = person.GetSkillData();
    const int ids[] = {SkillObject(700), -1, SkillObject(701), -1};
    const int levels[] = {3, 4, 5, -1};
    for (DWORD slot = 0; slot < 4; ++slot)
    {
        EXPECT_EQ(s.GetSkillID(slot), ids[slot]) << slot;
        EXPECT_EQ(s.GetSkillLv(slot), levels[slot]) << slot;
    }
    // Only a player keeps current skills.
    EXPECT_EQ(s.m_nValue1, -1);
    EXPECT_EQ(s.m_nValue2, -1);
    CKVPlayer player;
    SetPersonAttrEx(&player, "wolf");
    EXPECT_EQ(player.GetSkillData().m_nValue1, SkillObject(700));
    EXPECT_EQ(player.GetSkillData().m_nValue2, SkillObject(700));
    EXPECT_EQ(player.CanBurstResentfulSpirit(), 0);
    EXPECT_EQ(player.ResentfulSpiritGraphicModelID(), -1);
    EXPECT_THAT(m_log.Texts(), ElementsAre("Error： KVRandom.cpp  SetPlayerSkill() for 'N', Skill没有找到 <999>!",
                                           "Warning： 设置HP刻度错误<1>",
                                           "Error： KVRandom.cpp  SetPlayerSkill() for '', Skill没有找到 <999>!",
                                           "Warning： 设置HP刻度错误<1>"));
}

TEST_F(PersonSetupTest, NpcAttribute105RuleAndDeclaredDefaults)
{
    const struct
    {
        const char* col94;
        const char* col88;
        int attr105;
    } cases[] = {{"5", "10", 14}, {"0", "", 14}, {"-1", "14", 0}, {"5", "14", 14}, {"", "10", 10}, {"", "", 0}};
    std::vector<Cells> rows;
    for (size_t k = 0; k < std::size(cases); ++k)
        rows.push_back(
            {{0, std::to_string(k + 1)}, {1, "n" + std::to_string(k)}, {94, cases[k].col94}, {88, cases[k].col88}});
    ReadNpcs(rows);
    for (size_t k = 0; k < std::size(cases); ++k)
    {
        CKVPerson p;
        SetPersonAttrEx(&p, ("n" + std::to_string(k)).c_str());
        EXPECT_EQ(p.GetInt(105), cases[k].attr105) << k;
    }
    // Empty cells read the declared defaults, not the readers' ones.
    CKVPerson p;
    SetPersonAttrEx(&p, "n5");
    ExpectAttrs(p, {{23, 5.0},
                    {26, -1},
                    {97, 24.0},
                    {2, 1.0},
                    {109, 20.0},
                    {126, -1.0},
                    {47, -1},
                    {108, 0},
                    {132, -1},
                    {92, 200},
                    {0, 6}});
    EXPECT_EQ(p.GetHPScaleValue(), 10000);  // a max HP of 0 leaves the scale
    EXPECT_THAT(m_log.Texts(), IsEmpty());
}

TEST_F(PersonSetupTest, NpcColumn98QueuesItsOwnDeath)
{
    ReadNpcs({{{0, "1"}, {1, "ghost"}, {98, "30"}},
              {{0, "2"}, {1, "ancient"}, {98, "3000000"}},
              {{0, "3"}, {1, "alive"}, {98, "0"}}});
    plat::TestClock clock;
    clock.SetTickCount(5000);
    CKVOperatorMng mng;
    CKVOperatorMng::m_pKVOperatorMng = &mng;
    CKVPerson ghost, ancient, alive;
    const int id = m_list.Add(&ghost, -1);
    SetPersonAttrEx(&ghost, "ghost");
    SetPersonAttrEx(&ancient, "ancient");
    SetPersonAttrEx(&alive, "alive");
    CKVOperatorMng::m_pKVOperatorMng = nullptr;
    m_list.Remove(id);

    const auto& kills = mng.GetNeedKillPersonList();
    ASSERT_EQ(kills.size(), 2u);
    EXPECT_EQ(kills.front().nVictim, id);
    EXPECT_EQ(kills.front().nKiller, -1);
    EXPECT_EQ(kills.front().dwDue, 35000u);
    EXPECT_EQ(kills.front().nKillType, 0);
    EXPECT_EQ(ghost.GetDeadDelayTime(), 30000);
    EXPECT_EQ(ghost.GetInt(132), 30);
    // Seconds past the int range of milliseconds are held at its top.
    EXPECT_EQ(ancient.GetDeadDelayTime(), INT_MAX);
    EXPECT_EQ(alive.GetDeadDelayTime(), 0);
}

TEST_F(PersonSetupTest, NpcNotFoundOrNotAPerson)
{
    ReadNpcs({{{0, "1"}, {1, "wolf"}, {2, "9"}}});
    CKVObject object;
    object.SetType(KV_TYPE_PERSON);  // a person's type on an object that is not one
    SetPersonAttrEx(nullptr, "wolf");
    SetPersonAttrEx(&object, "wolf");
    CKVPerson p;
    SetPersonAttrEx(&p, "Wolf");
    EXPECT_EQ(p.GetInt(28), 0);
    EXPECT_THAT(m_log.Texts(),
                ElementsAre("Error： 怪物没有刷出来<7>！pObj没有找到！", "Error： 怪物没有刷出来<7>！pObj没有找到！",
                            "Error： 怪物没有刷出来<8>！Person 的属性没有找到 <Wolf>!"));
}

TEST_F(PersonSetupTest, KillQueueReportsLength)
{
    CKVOperatorMng mng;
    CKVOperatorMng::m_pKVOperatorMng = nullptr;
    CKVPerson p;
    p.SetDeadDelayTime(0);
    p.SetDeadDelayTime(-5);
    EXPECT_EQ(p.GetDeadDelayTime(), 0);
    NeedPersonKill(&p, 2, nullptr, 10);  // no operator manager: nothing
    CKVOperatorMng::m_pKVOperatorMng = &mng;
    NeedPersonKill(nullptr, 0, nullptr, 10);
    for (int k = 0; k < 1001; ++k) NeedPersonKill(&p, 1, &p, -1);
    CKVOperatorMng::m_pKVOperatorMng = nullptr;
    EXPECT_EQ(mng.GetNeedKillPersonList().size(), 1001u);
    EXPECT_EQ(mng.GetNeedKillPersonList().back().nKillType, 1);
    EXPECT_EQ(p.GetDeadDelayTime(), 0);
    EXPECT_THAT(m_log.Texts(), ElementsAre("Error： m_pNeedKillPersonList 太长了！<1001>"));
}

TEST_F(PersonSetupTest, PlayerAttribOfProfession)
{
    Cells archer{{0, "HanZu_ZhuJue_GongJianShou_Nv_001"}};
    const int cols[] = {10, 11, 12, 13, 27, 35, 36, 71, 72, 73, 74};
    for (int c : cols) archer[c] = IntCell(c);
    archer[14] = "14.9";
    archer[16] = "-16.9";
    for (int c = 18; c <= 21; ++c) archer[c] = FloatCell(c);
    archer[37] = "37.5";
    archer[38] = "38.99";
    archer[75] = "0.5";
    archer[76] = "0.25";
    archer[78] = "2";
    ReadRoles({{{0, "Other"}}, archer});

    CPlayerAttrib a;
    EXPECT_EQ(GetPlayerAttrib(static_cast<ENUM_PROFESSION>(2), a), 1);
    const int ints[20] = {1011, 1010, 1012, 1013, 1027, 18, 19,   20,   21,   14,
                          38,   1035, 1036, -16,  37,   0,  1071, 1072, 1073, 1074};
    for (int k = 0; k < 20; ++k) EXPECT_EQ(a.m_nValue[k], ints[k]) << k;
    EXPECT_EQ(a.m_fValue[0], 0.5f);
    EXPECT_EQ(a.m_fValue[1], 0.25f);
    EXPECT_EQ(a.m_fValue[2], 1.0f);  // empty: the declared default
    EXPECT_EQ(a.m_fValue[3], 2.0f);

    // Outside 0-5 or without a row: 0 and the record as constructed.
    for (int profession : {-1, 0, 6})
    {
        CPlayerAttrib b;
        EXPECT_EQ(GetPlayerAttrib(static_cast<ENUM_PROFESSION>(profession), b), 0) << profession;
        const int constructed[20] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 6};
        for (int k = 0; k < 20; ++k) EXPECT_EQ(b.m_nValue[k], constructed[k]);
        for (float f : b.m_fValue) EXPECT_EQ(f, 1.0f);
    }
}
