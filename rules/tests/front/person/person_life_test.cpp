// A rules person's life: its defaults, creation from an NPC row, Destroy, its save block,
// its state and hidden flag, its summon master and nation, its effect switches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/scene/SceneAttrib.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/front/KVCore.h"
#include "rules/front/person/PersonAttribs.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/functions/StructCreatePara.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
using kvtest::Bytes;
using kvtest::RecordingHost;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class PersonLifeTest : public testing::Test
{
protected:
    PersonLifeTest() { CORE_Init(); }

    std::vector<std::vector<int>> Sent(const RecordingHost& host, WORD id) { return host.SentWords(id); }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    kvtest::TestWorld m_world;
};

TEST_F(PersonLifeTest, CreatedPersonHasItsDefaults)
{
    CKVPerson person;
    person.Create();
    EXPECT_EQ(person.GetType(), KV_TYPE_PERSON);
    EXPECT_EQ(person.GetPersonType(), 2);
    const std::map<int, float> attrs = {
        {PA_LEVEL, 1}, {PA_CHASE_RANGE, 10.0f}, {PA_SCALE, 1.0f},         {PA_NATION, -1}, {PA_CAMP, -1},
        {127, 1},      {PA_SPEED_RATE, 1},      {PA_FIGHT_SPEED_RATE, 1}, {109, 20.0f},    {102, -1},
        {126, -1.0f},  {PA_STAMINA, 100},       {PA_STAMINA_MAX, 100},    {122, -1},       {124, -1},
        {PA_STATE, 0}, {PA_AI_INTERVAL, 2.5f}};
    for (const auto& [attr, value] : attrs) EXPECT_FLOAT_EQ(person.GetFloat(attr), value) << attr;
    const CPointerArray& bar = person.GetShortcutDataList();
    EXPECT_TRUE(bar.IsBuilt());
    EXPECT_EQ(bar.GetInitLength(), 50u);
    EXPECT_EQ(bar.GetPacked(), 0);
    EXPECT_EQ(bar.GetGrowStep(), 128u);
    EXPECT_EQ(bar.GetShrinkFloor(), 128u);
    EXPECT_EQ(bar.GetReserved(), 0);
    EXPECT_EQ(person.GetSummonMaster(0, 1), nullptr);
    EXPECT_EQ(person.GetHPScaleValue(), 10000);
    EXPECT_EQ(person.GetMonsterAttackPersonCRID(), 0xFFFFFFFFu);
}

TEST_F(PersonLifeTest, ThinkIntervalIsHeldToTheFormulaLimits)
{
    const struct
    {
        float min, max, expected;
    } cases[] = {{1.6f, 600.0f, 2.5f}, {3.0f, 600.0f, 3.0f}, {1.0f, 2.0f, 2.0f}};
    for (const auto& c : cases)
    {
        gFormulaParaSet.NpcAIThinkInterval_Min = c.min;
        gFormulaParaSet.NpcAIThinkInterval_Max = c.max;
        CKVPerson person;
        person.Create();
        EXPECT_FLOAT_EQ(person.GetAIInterval(), c.expected) << c.min << ".." << c.max;
    }
}

TEST_F(PersonLifeTest, DestroyRunsTwiceAndResetsWhatItTouches)
{
    CKVPlayer* master = m_world.Player(3, 900);
    CKVPerson* person = m_world.Person();
    person->Create();
    person->SetPersonType(8);
    ASSERT_EQ(person->SetSummonMaster(master), 1);
    person->GetMember()->AddChild(41);
    person->GetPersonSubEffectList().emplace_back();
    person->TeamExpListAddNum(5, 2);
    SShortcutData entry{};
    ASSERT_EQ(person->AddShortcutData(&entry), 1);

    for (int round = 0; round < 2; ++round)
    {
        person->Destroy();
        EXPECT_EQ(person->GetPersonType(), 2);
        EXPECT_EQ(person->GetSummonMasterCRID(), 0xFFFFFFFFu);
        EXPECT_EQ(person->GetSummonMasterGlobalID(), 0xFFFFFFFFu);
        EXPECT_EQ(person->GetMember()->ChildCount(), 0);
        EXPECT_TRUE(person->GetPersonSubEffectList().empty());
        EXPECT_TRUE(person->GetTeamExpList().empty());
        EXPECT_EQ(person->GetShortcutDataList().GetNumber(), 0u);
        EXPECT_EQ(person->GetParent(), -1);
    }
}

TEST_F(PersonLifeTest, DeadDelayKeepsOnlyPositiveTimes)
{
    CKVPerson person;
    const struct
    {
        int set, kept;
    } steps[] = {{5, 5}, {0, 5}, {-3, 5}, {7, 7}};
    for (const auto& s : steps)
    {
        EXPECT_EQ(person.SetDeadDelayTime(s.set), &person);
        EXPECT_EQ(person.GetDeadDelayTime(), s.kept) << s.set;
    }
}

// One NPC row: column 0 the Excel ID, 1 the set's name, 9 the level.
class PersonCreateTest : public PersonLifeTest
{
protected:
    kvtest::ScopedTableLoad<CNpcTable> m_npcs{g_NpcTable, kvtest::TableRow(99, {{0, "1001"}, {1, "wolf"}, {9, "33"}})};
};

TEST_F(PersonCreateTest, KindsOneToThreeTakeTheRowsSetAfterTheDefaults)
{
    const struct
    {
        int kind;
        const char* alias;
        int attr134;
    } cases[] = {{1, "boss_yuanling", 1}, {2, "", 0}, {3, "guyongbing", 0}};
    for (const auto& c : cases)
    {
        CKVPerson person;
        person.SetIndex("N");
        const StructCreatePara para{c.kind, 1001};
        person.Create(&para);
        EXPECT_STREQ(person.GetAlias(), c.alias) << c.kind;
        EXPECT_EQ(person.GetInt(PA_RESENTFUL_SPIRIT), c.attr134) << c.kind;
        EXPECT_EQ(person.GetInt(PA_TEMPLATE_ID), 1001) << c.kind;
        EXPECT_EQ(person.GetInt(PA_LEVEL), 33) << c.kind;  // the defaults did not overwrite the row
        EXPECT_FLOAT_EQ(person.GetAIInterval(), 2.5f) << c.kind;
    }
    EXPECT_THAT(m_log.Texts(), IsEmpty());
}

TEST_F(PersonCreateTest, AnUnknownExcelIDIsReportedAndTheDefaultsStillCome)
{
    const struct
    {
        int kind;
        const char* text;
        int attr134;
    } cases[] = {{1, "Error： 通过ExcelID(5) 查找数据表失败, 冤灵产生失败", 1},
                 {2, "Error： 通过ExcelID(5) 查找数据表失败, 手工创建怪物失败", 0},
                 {3, "Error： 通过ExcelID(5) 查找数据表失败, 雇佣兵产生失败", 0},
                 {7, nullptr, 0}};
    for (const auto& c : cases)
    {
        kvtest::ErrorLogCapture capture;
        CKVPerson person;
        person.SetInt(PA_RESENTFUL_SPIRIT, 9);
        const StructCreatePara para{c.kind, 5};
        person.Create(&para);
        EXPECT_EQ(person.GetInt(PA_RESENTFUL_SPIRIT), c.kind == 3 ? 9 : c.attr134) << c.kind;
        EXPECT_EQ(person.GetInt(PA_LEVEL), 1) << c.kind;
        EXPECT_FLOAT_EQ(person.GetFloat(PA_CHASE_RANGE), 10.0f) << c.kind;
        if (c.text)
            EXPECT_THAT(kvtest::ReportEntries(capture),
                        ElementsAre(StartsWith(std::string(c.text) + "|0x0|4|KVPerson|")))
                << c.kind;
        else
            EXPECT_THAT(capture.Texts(), IsEmpty());
    }
    CKVPerson plain;
    plain.Create(nullptr);
    EXPECT_EQ(plain.GetInt(PA_LEVEL), 1);
}

TEST_F(PersonLifeTest, SaveBlockIsTheCountTheRecordsAndTheLength)
{
    CKVPerson person;
    std::vector<uint8_t> buffer(64, 0xCC);
    EXPECT_EQ(person.GetSaveSize(), 8);
    ASSERT_EQ(person.Save(reinterpret_cast<char*>(buffer.data()), 64), 8);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 8), Bytes().i32(0).i32(8).vec());

    for (int value : {5, -1, 70000})
    {
        CKVAttributeInt record;
        record.SetValue(value);
        person.GetAttribIntList().push_back(record);
    }
    const Bytes expected = Bytes().i32(3).i32(5).i32(-1).i32(70000).i32(20);
    EXPECT_EQ(person.GetSaveSize(), 20);
    ASSERT_EQ(person.Save(reinterpret_cast<char*>(buffer.data()), 64), 20);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 20), expected.vec());
    EXPECT_EQ(person.Save(reinterpret_cast<char*>(buffer.data()), 19), -1);  // no room for the length

    std::vector<uint8_t> bytes = expected.vec();
    CKVPerson loaded;
    ASSERT_EQ(loaded.Load(reinterpret_cast<char*>(bytes.data()), 20), 20);
    std::vector<uint8_t> again(20);
    ASSERT_EQ(loaded.Save(reinterpret_cast<char*>(again.data()), 20), 20);
    EXPECT_EQ(again, expected.vec());
}

TEST_F(PersonLifeTest, LoadStopsAtTheFirstShortReadKeepingWhatItRead)
{
    const std::vector<uint8_t> whole = Bytes().i32(2).i32(11).i32(12).i32(16).vec();
    for (int cut = 0; cut < 16; ++cut)
    {
        std::vector<uint8_t> bytes(whole.begin(), whole.begin() + cut);
        CKVPerson person;
        CKVAttributeInt stale;
        person.GetAttribIntList().push_back(stale);
        EXPECT_EQ(person.Load(reinterpret_cast<char*>(bytes.data()), cut), -1) << cut;
        const size_t kept = cut < 4 ? 0 : static_cast<size_t>(std::min(2, (cut - 4) / 4));
        EXPECT_EQ(person.GetAttribIntList().size(), kept) << cut;
    }
    // A length of 0 or less, and a count that promises more than the bytes hold.
    for (const Bytes& bad : {Bytes().i32(0).i32(0), Bytes().i32(0).i32(-8), Bytes().i32(0x7FFFFFFF).i32(1).i32(2)})
    {
        std::vector<uint8_t> bytes = bad.vec();
        CKVPerson person;
        EXPECT_EQ(person.Load(reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size())), -1)
            << kvtest::Hex(bytes);
    }
}

TEST_F(PersonLifeTest, StateAndHiddenFlagAreAnnouncedToTheHost)
{
    CKVPerson person;
    person.SetActorCRID(77);
    person.SetState(PERSON_STATE_DEPOT);  // no host: nothing to send, nothing fails
    RecordingHost host;
    EXPECT_EQ(person.SetState(PERSON_STATE_NPC_TRADE), 1);
    EXPECT_EQ(person.GetInt(PA_STATE), 2);
    EXPECT_EQ(person.GetInt(PA_BUSY), 1);
    person.SetState(PERSON_STATE_IDLE);
    EXPECT_EQ(person.GetInt(PA_BUSY), 0);
    ASSERT_EQ(host.Sent(1012).size(), 2u);
    EXPECT_EQ(host.Sent(1012)[0].words, (std::vector<int>{0, 77}));
    EXPECT_EQ(host.Sent(1012)[0].target, -1);
    EXPECT_EQ(host.Sent(1012)[0].scope, MSG_SCOPE_HOST);

    person.SetPersonHide(1);
    person.SetPersonHide(1);
    person.SetPersonHide(0);
    EXPECT_EQ(person.IsPersonHide(), 0);
    EXPECT_THAT(Sent(host, 1011), ElementsAre(std::vector<int>{39, 77}, std::vector<int>{39, 77},
                                              std::vector<int>{160, 77}, std::vector<int>{160, 77}));
}

TEST_F(PersonLifeTest, SummonMasterIsAPlayerInTheSameSceneWhileItLives)
{
    CKVRoom* room = m_world.Room(5);
    CKVPlayer* master = m_world.Player(3, 900, room);
    master->SetActorCRID(master->ID());
    CKVPerson* summon = m_world.Person(room);
    summon->SetInt(PA_SCENE_ID, 5);
    CKVPerson* monster = m_world.Person(room);

    EXPECT_EQ(summon->GetSummonMaster(0, 0), summon);
    EXPECT_EQ(summon->GetSummonMaster(0, 1), nullptr);
    ASSERT_EQ(summon->SetSummonMaster(master), 1);
    EXPECT_EQ(summon->SetSummonMaster(monster), 0);  // keeps the player
    EXPECT_EQ(summon->SetSummonMaster(nullptr), 0);
    EXPECT_EQ(summon->GetSummonMasterGlobalID(), 900u);
    EXPECT_EQ(summon->GetSummonMaster(1, 1), master);

    // In another scene the master is forgotten, also for a later lookup without the test.
    master->SetInt(PA_SCENE_ID, 6);
    EXPECT_EQ(summon->GetSummonMaster(0, 1), master);
    EXPECT_EQ(summon->GetSummonMaster(1, 0), summon);
    EXPECT_EQ(summon->GetSummonMaster(0, 1), nullptr);

    // A killed master, and a slot whose player is no longer the one remembered.
    master->SetInt(PA_SCENE_ID, 5);
    summon->SetSummonMaster(master);
    master->SetHaveKill(1);
    EXPECT_EQ(summon->GetSummonMaster(1, 1), nullptr);
    summon->SetSummonMaster(master);
    master->SetIDGlobal(901);
    EXPECT_EQ(summon->GetSummonMaster(0, 1), nullptr);
    EXPECT_EQ(summon->GetSummonMasterCRID(), 0xFFFFFFFFu);
}

TEST_F(PersonLifeTest, NationComesFromTheSceneOfTheRoomOnce)
{
    CKVRoom* room = m_world.Room(44);
    CKVPerson* npc = m_world.Person(room);
    CKVPlayer* player = m_world.Player(3, 900, room);
    player->SetIDUser(12);
    npc->SetInt(PA_NATION, -1);
    player->SetInt(PA_NATION, -1);
    EXPECT_EQ(npc->GetNpcNationID(), -1);  // no host: no scene record

    RecordingHost host;
    SSceneAttrib scene;
    scene.m_nDefaultCountry = 2;
    int asked = 0;
    host.answers[KV_MSG_GET_SCENE_ATTRIB] = [&](const std::vector<int>& words)
    {
        ++asked;
        EXPECT_EQ(words[0], 44);
        *RecordingHost::Address<SSceneAttrib*>(words, 1) = &scene;
    };
    EXPECT_EQ(npc->GetNpcNationID(), 2);
    EXPECT_EQ(npc->GetInt(PA_NATION), 2);
    EXPECT_EQ(npc->GetNpcNationID(), 2);
    EXPECT_EQ(asked, 1);

    scene.m_nDefaultCountry = -1;
    npc->SetInt(PA_NATION, -1);
    EXPECT_EQ(npc->GetNpcNationID(), -1);
    EXPECT_EQ(npc->GetInt(PA_NATION), -1);
    EXPECT_THAT(m_log.Texts(), IsEmpty());
    EXPECT_EQ(player->GetNpcNationID(), -1);
    EXPECT_EQ(player->GetInt(PA_NATION), -2);
    EXPECT_THAT(kvtest::ReportEntries(m_log),
                ElementsAre(StartsWith("BadlyError： 角色UserID: <12> 或 GlobleID: <900> 国家ID: <-1> "
                                       "(GetNpcNationID())此角色存档有误!|0x15|4|KVPerson|")));
}

TEST_F(PersonLifeTest, EffectSwitchesCountAndANegativeCountIsReported)
{
    CKVPerson person;
    person.SetEffectSwitchStatus(3, 1, 1);
    person.SetEffectSwitchStatus(3, 1, 1);
    person.SetEffectSwitchStatus(3, 0, 1);
    EXPECT_EQ(person.GetEffectSwitchStatus(3), 1);
    person.SetEffectSwitchStatus(3, 0, 0);
    EXPECT_EQ(person.GetEffectSwitchStatus(3), 0);
    person.SetEffectSwitchStatus(3, 0, 1);
    EXPECT_EQ(person.GetEffectSwitchStatus(3), 0);
    person.SetEffectSwitchStatus(11, 5, 0);  // no such switch
    EXPECT_EQ(person.GetEffectSwitchStatus(11), 0);
    EXPECT_THAT(m_log.Texts(), ElementsAre("Error： 开关型附加效果出现错误，值为负数！<-1>，<3>"));
}
TEST(PersonAttribCatalogue, PropertyTypesAndNoticesNameTheirAttributes)
{
    const struct
    {
        int type, add, base;
    } pairs[] = {{40, 60, 157}, {43, 63, 158}, {44, 64, 12}, {50, 70, 5}, {60, 79, 11}, {78, 81, 47}, {116, 120, 117}};
    for (const auto& p : pairs)
    {
        const SEffectPropAttrib* found = FindEffectPropAttrib(p.type);
        ASSERT_NE(found, nullptr) << p.type;
        EXPECT_EQ(found->nAddAttr, p.add) << p.type;
        EXPECT_EQ(found->nBaseAttr, p.base) << p.type;
    }
    for (int none : {0, 54, 67, 117, 500}) EXPECT_EQ(FindEffectPropAttrib(none), nullptr) << none;

    const std::pair<int, int> singles[] = {{0, 4},     {1, 6},     {2, 48},    {75, 51},  {110, 96}, {111, 95},
                                           {500, 138}, {515, 153}, {522, 154}, {516, -1}, {44, -1}};
    for (const auto& [type, attr] : singles) EXPECT_EQ(GetEffectPropSingleAttrib(type), attr) << type;

    const std::pair<int, int> notices[] = {{3, 3},     {5, 13},   {70, 14},   {47, 28},   {81, 28},   {98, 39},
                                           {157, 119}, {63, 126}, {128, 164}, {129, 164}, {215, 173}, {113, -1}};
    for (const auto& [attr, notice] : notices) EXPECT_EQ(GetAttribNotice(attr), notice) << attr;
}
}  // namespace
