// NPCs and function NPCs: the run switch on both sides, the travel area switch, the looks from
// the NPC table, the mesh choice and the init record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/battle/NPC.h"
#include "objects/net/SendObjInitData.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/front/person/KVPerson.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "system/actor/BaseBrain.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/rules/recording_central.h"
#include "testing/rules/test_world.h"
#include "win32/crt.h"

namespace
{
using objtest::World;

// Records the rules messages the units send to their host.
class MessageCentral : public kvtest::RecordingCentral
{
public:
    using kvtest::RecordingCentral::SendMessageA;
    int SendMessageA(MSG_SCOPE scope, WORD id, int* data, int count, const char*, int) override
    {
        messages.push_back({static_cast<int>(scope), id, std::vector<int>(data, data + count)});
        return 0;
    }
    struct Message
    {
        int scope;
        WORD id;
        std::vector<int> data;
    };
    std::vector<Message> messages;
};

// A brain that keeps the events it is sent.
class EventBrain : public CBaseBrain
{
public:
    EventBrain(CCommandReceiver* body, std::vector<SAIEvent>* events) : CBaseBrain(body, 1, 100.0f), m_events(events) {}
    CAIPossibility OnEventProgressing(SAIEvent* event) override
    {
        m_events->push_back(*event);
        return CAIPossibility(2.0f);
    }
    std::vector<SAIEvent>* m_events;
};

class EventBuilder : public CBrainBuilder
{
public:
    HRESULT NewBrain(CBaseBrain*& brain, CCommandReceiver* body, int, float) override
    {
        brain = new EventBrain(body, &events);
        return S_OK;
    }
    void DeleteBrain(CBaseBrain* brain) override { delete brain; }
    std::vector<SAIEvent> events;
};

class TestFuncNPC : public CFuncNPC
{
public:
    using CFuncNPC::CreateBrain;
    void SetAttribForTest(SActorAttrib* a) { m_pAttrib = a; }
    void SetBattleUnitStateForTest(ENUM_BATTLEUNIT_STATE s) { m_nBattleUnitState = s; }
    void SetScriptEffect(int slot, uint16_t kind, uint16_t level, DWORD id)
    {
        m_ScriptEffect[slot] = EffectPropInfo{kind, level, id};
    }
    ~TestFuncNPC() override { m_pAttrib = nullptr; }
};

std::vector<uint8_t> NpcRecordBytes(CFuncNPCInitData record)
{
    std::vector<uint8_t> bytes(512);
    const int n = record.SaveToBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
    EXPECT_GT(n, 0);
    bytes.resize(static_cast<size_t>(n > 0 ? n : 0));
    return bytes;
}

CFuncNPCInitData NpcRecord(DWORD sceneID, float x, float z)
{
    CFuncNPCInitData record;
    record.m_dwSceneID = sceneID;
    record.m_fX = x;
    record.m_fZ = z;
    record.m_fDestX = x;
    record.m_fDestZ = z;
    record.m_fDir = 1.0f;
    record.m_nGameSide = 3;
    record.m_fScaling = 1.0f;
    return record;
}

int Apply(CFuncNPC& npc, const CFuncNPCInitData& record)
{
    const std::vector<uint8_t> bytes = NpcRecordBytes(record);
    return npc.SetInitData(7, bytes.data(), static_cast<DWORD>(bytes.size()));
}
}  // namespace

TEST(NPC, RunStateSwitchesOnTheClientAndAsksTheHostOnTheServer)
{
    {
        World world(4, CODE_WORKMODE_CLIENT);
        TestFuncNPC npc;
        world.Place(&npc, 5.5f, 5.5f);
        npc.SwitchRunState(1);
        EXPECT_TRUE(npc.IsRunning());
        npc.SwitchRunState(0);
        EXPECT_FALSE(npc.IsRunning());
        npc.Release();
    }
    World world(4, CODE_WORKMODE_SERVER);
    TestFuncNPC npc;
    world.Place(&npc, 5.5f, 5.5f);
    npc.SwitchRunState(1);  // no host: nothing happens
    MessageCentral central;
    npc.SwitchRunState(7);
    npc.SwitchRunState(0);
    ASSERT_EQ(central.messages.size(), 2u);
    EXPECT_EQ(central.messages[0].scope, 5);
    EXPECT_EQ(central.messages[0].id, 2031);
    EXPECT_EQ(central.messages[0].data, (std::vector<int>{static_cast<int>(npc.GetCRID()), 1}));
    EXPECT_EQ(central.messages[1].data, (std::vector<int>{static_cast<int>(npc.GetCRID()), 0}));
    npc.Release();
}

TEST(NPC, TravelAreaSwitchAbortsTheMoveAndTellsTheBrain)
{
    World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    TestFuncNPC npc;
    world.Place(&npc, 2.5f, 2.5f);
    EXPECT_EQ(npc.SwitchTravelAreaTo(4, 9), 0);  // no brain: only stored
    EXPECT_EQ(npc.GetTravelAreaID(), 4);

    EventBuilder builder;
    CKVPerson* person = rules.Person();
    person->SetInt(42, 6);
    npc.SetKVObject(person);
    npc.OnKvObjectAttached();
    ASSERT_NE(npc.GetBrain(), nullptr);
    EXPECT_EQ(npc.GetTravelAreaID(), 6);  // from the rules object
    ASSERT_GE(npc.MoveTo(12.5f, 12.5f, 0.0f, nullptr, nullptr, 1), 0);
    ASSERT_TRUE(npc.IsMoving());
    EXPECT_EQ(npc.SwitchTravelAreaTo(2, 5), 0);
    EXPECT_FALSE(npc.IsMoving());
    EXPECT_EQ(npc.GetTravelAreaID(), 2);
    ASSERT_EQ(builder.events.size(), 1u);
    EXPECT_EQ(builder.events[0].m_nKind, 4);
    EXPECT_EQ(builder.events[0].m_dwParam[0], 2u);
    EXPECT_EQ(builder.events[0].m_dwParam[1], 5u);
    npc.SetKVObject(nullptr);
    npc.Release();
}

TEST(NPC, ExcelIdBringsTheNpcTableRow)
{
    World world(4, CODE_WORKMODE_CLIENT);
    std::string rows;
    for (const auto& [id, mode, lawman] : {std::tuple{7, "2", "1"}, std::tuple{8, "260", "0"}})
        rows += kvtest::TableRow(98, {{0, std::to_string(id)},
                                      {2, "555"},
                                      {4, "3"},
                                      {9, "12"},
                                      {15, "300"},
                                      {33, "4"},
                                      {34, "9"},
                                      {42, mode},
                                      {43, "5"},
                                      {85, "40"},
                                      {97, lawman}});
    kvtest::ScopedTableLoad<CNpcTable> load(g_NpcTable, rows);
    TestFuncNPC npc;
    npc.OnNewObjAttrib();
    world.Place(&npc, 5.5f, 5.5f);
    npc.SetExcelID(7, 1);
    EXPECT_EQ(npc.Pedestal().m_fSpeed0, KVF_Attrib_Calc_MoveSpeed(4));
    EXPECT_EQ(npc.Pedestal().m_fSpeed1, KVF_Attrib_Calc_MoveSpeed(9));
    EXPECT_EQ(npc.Pedestal().m_fTurnSpeed, KVF_Attrib_Calc_TurnSpeed(5));
    EXPECT_EQ(npc.GetMoveMode(), 4);
    EXPECT_EQ(npc.GetLevel(), 12u);
    EXPECT_EQ(npc.GetProfession(), 3);
    EXPECT_EQ(npc.GetCountry(), -1);
    EXPECT_EQ(npc.GetNameID(), 555u);
    EXPECT_EQ(npc.GetMaxHP(), 300.0f);
    EXPECT_EQ(npc.GetHP(), 300.0f);
    EXPECT_EQ(npc.GetMaxMana(), 40.0f);
    EXPECT_EQ(npc.GetMana(), 40.0f);
    EXPECT_TRUE(npc.IsLawman());
    npc.SetExcelID(8, 1);  // low byte 4 of 260: no move mode
    EXPECT_EQ(npc.GetMoveMode(), 0);
    EXPECT_FALSE(npc.IsLawman());
    EXPECT_EQ(npc.IsCanBeAttacked(), 0);
    npc.Release();
}

TEST(NPC, MeshByMoveAndIdleVariants)
{
    World world(4, CODE_WORKMODE_CLIENT);
    TestFuncNPC npc;
    world.Place(&npc, 5.5f, 5.5f);
    SActorAttrib attrib{};
    attrib.m_fMinBemusementTime = 4.0f;
    npc.SetAttribForTest(&attrib);
    npc.SetRunning(1);
    EXPECT_EQ(npc.CalcMeshIndex(BUS_MOVE), 1);
    npc.SetRunning(0);
    EXPECT_EQ(npc.CalcMeshIndex(BUS_MOVE), 0);
    npc.SetLogicTimer(2.0f);  // not above half the idle time
    for (int i = 0; i < 50; ++i) EXPECT_EQ(npc.CalcMeshIndex(BUS_IDLE), 2);
    npc.SetLogicTimer(2.5f);
    msvc_srand(3);
    int variants = 0;
    for (int i = 0; i < 1000; ++i)
    {
        const uint8_t mesh = npc.CalcMeshIndex(BUS_IDLE);
        EXPECT_GE(mesh, 2);
        EXPECT_LE(mesh, 7);
        variants += mesh != 2;
    }
    EXPECT_NEAR(variants, 150, 50);  // 15 rolls in 101
    npc.SetBattleUnitStateForTest(BUS_ATTACK);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(npc.CalcMeshIndex(BUS_IDLE), 2);
    npc.Release();
}

TEST(NPC, InitRecordPlacesTheNpcAndAppliesItsValues)
{
    World world(4, CODE_WORKMODE_CLIENT);  // 16 x 16, scene 1
    kvtest::ScopedTableLoad<CNpcTable> load(g_NpcTable, kvtest::TableRow(98, {{0, "7"}, {15, "300"}}));
    TestFuncNPC npc;
    npc.OnNewObjAttrib();
    world.Place(&npc, 5.5f, 5.5f);
    npc.SetMaxHP(80.0f);
    npc.SetHP(70.0f);

    CFuncNPCInitData record = NpcRecord(1, 30.0f, -4.0f);
    record.m_fDestX = 15.6f;  // closer than 0.3 to the clamped place: no move
    record.m_fDestZ = 0.6f;
    record.m_bRadarVip = 1;
    record.m_nRadarIconType = 5;
    for (int i = 0; i < kInitScriptEffectSlots; ++i)
        record.m_ScriptEffects[i] = SInitScriptEffect{static_cast<uint8_t>(0xF0 + i), 2, 100u + i};
    ASSERT_EQ(Apply(npc, record), 0);
    EXPECT_EQ(npc.GetExcelID(), 7u);
    EXPECT_FLOAT_EQ(npc.GetPos()->x, 15.5f);
    EXPECT_FLOAT_EQ(npc.GetPos()->z, 0.5f);
    EXPECT_FALSE(npc.IsMoving());
    EXPECT_EQ(npc.GetGameSide(), 3);
    EXPECT_EQ(npc.IsRadarVip(), 1);
    EXPECT_EQ(npc.GetRadarIconType(), 5);
    EXPECT_EQ(npc.GetScriptEffects()[0].m_dwEffectID, 100u);
    EXPECT_EQ(npc.GetScriptEffects()[0].m_wSingPlace, 0xFFF0u);  // sign-extended
    EXPECT_EQ(npc.GetScriptEffects()[7].m_dwEffectID, 107u);
    EXPECT_EQ(npc.GetHP(), 300.0f);  // no hirer: HP as the NPC table gave it

    // Three effects: the other five slots are cleared; a hirer brings HP and mana; a far
    // destination starts a move.
    record = NpcRecord(1, 5.5f, 5.5f);
    record.m_fDestX = 5.5f;
    record.m_fDestZ = 5.8f;
    for (int i = 0; i < 3; ++i) record.m_ScriptEffects[i] = SInitScriptEffect{1, 1, 200u + i};
    record.m_dwHirerCRID = 77;
    record.m_fMaxHP = 500.0f;
    record.m_fHP = 450.0f;
    record.m_fMaxMana = 60.0f;
    record.m_fMana = 30.0f;
    ASSERT_EQ(Apply(npc, record), 0);
    EXPECT_TRUE(npc.IsMoving());
    EXPECT_EQ(npc.GetScriptEffects()[2].m_dwEffectID, 202u);
    for (int i = 3; i < CBattleUnit::kScriptEffects; ++i)
        EXPECT_EQ(npc.GetScriptEffects()[i].m_dwEffectID, 0xFFFFFFFFu) << i;
    EXPECT_EQ(npc.GetHirerCRID(), 77u);
    EXPECT_EQ(npc.GetMaxHP(), 500.0f);
    EXPECT_EQ(npc.GetHP(), 450.0f);
    EXPECT_EQ(npc.GetMana(), 30.0f);
    npc.Release();
}

TEST(NPC, InitRecordFailuresSayWhyAndARecordThatDoesNotLoadChangesNothing)
{
    World world(4, CODE_WORKMODE_CLIENT);
    kvtest::ErrorLogCapture capture;
    {
        TestFuncNPC npc;
        world.Place(&npc, 5.5f, 5.5f);
        const std::vector<uint8_t> bytes = NpcRecordBytes(NpcRecord(1, 3.0f, 3.0f));
        for (size_t cut : {size_t{0}, size_t{5}, bytes.size() - 1})
        {
            std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
            EXPECT_EQ(npc.SetInitData(7, part.empty() ? nullptr : part.data(), static_cast<DWORD>(part.size())),
                      E_FAIL);
        }
        EXPECT_NE(npc.GetExcelID(), 7u);
        EXPECT_FLOAT_EQ(npc.GetPos()->x, 5.5f);
        EXPECT_FALSE(npc.IsDead());
        // A scene that no loaded scene has: dies without a word.
        EXPECT_EQ(Apply(npc, NpcRecord(42, 3.0f, 3.0f)), E_FAIL);
        EXPECT_TRUE(npc.IsDead());
        npc.Release();
    }
    {
        TestFuncNPC npc;  // no scene, and the record names its own (none)
        EXPECT_EQ(Apply(npc, NpcRecord(0xFFFFFFFFu, 3.0f, 3.0f)), E_FAIL);
        EXPECT_TRUE(npc.IsDead());
        npc.Release();
    }
    std::vector<std::string> lines;
    for (const std::string& line : capture.Lines())
        if (line.find("CFuncNPC") != std::string::npos) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("CFuncNPC::SetInitData GetScene() = NULL, scene id=4294967295"), std::string::npos);
    EXPECT_NE(lines[0].find("349"), std::string::npos);
    EXPECT_NE(lines[0].find("FuncNPC"), std::string::npos);
}

TEST(NPC, GetInitDataPacksEffectsAndHirerValuesAndRefusesASmallBuffer)
{
    World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    TestFuncNPC npc;
    world.Place(&npc, 5.5f, 6.5f);
    npc.SetScriptEffect(2, 3, 4, 31);
    npc.SetScriptEffect(6, 5, 6, 61);
    std::vector<uint8_t> buffer(512);
    DWORD length = static_cast<DWORD>(buffer.size());
    EXPECT_EQ(npc.GetInitData(nullptr, &length), E_FAIL);
    EXPECT_EQ(npc.GetInitData(buffer.data(), nullptr), E_FAIL);

    CKVPerson* person = rules.Person();
    person->SetInt(128, 44);
    person->SetFloat(5, 900.0f);
    person->SetFloat(4, 800.0f);
    npc.SetKVObject(person);
    ASSERT_EQ(npc.GetInitData(buffer.data(), &length), 0);
    CFuncNPCInitData record;
    EXPECT_EQ(record.LoadFromBuffer(buffer.data(), length), static_cast<int>(length));
    EXPECT_EQ(record.m_dwSceneID, 1u);
    EXPECT_FLOAT_EQ(record.m_fX, 5.5f);
    EXPECT_FLOAT_EQ(record.m_fDestZ, 6.5f);
    EXPECT_EQ(record.m_ScriptEffects[0].m_dwEffectID, 31u);
    EXPECT_EQ(record.m_ScriptEffects[0].m_byKind, 3);
    EXPECT_EQ(record.m_ScriptEffects[1].m_dwEffectID, 61u);
    EXPECT_EQ(record.m_ScriptEffects[2].m_dwEffectID, 0xFFFFFFFFu);
    EXPECT_EQ(record.m_dwHirerCRID, 44u);
    EXPECT_EQ(record.m_fMaxHP, 900.0f);
    EXPECT_EQ(record.m_fHP, 800.0f);

    DWORD small = length - 1;
    EXPECT_EQ(npc.GetInitData(buffer.data(), &small), E_FAIL);
    EXPECT_EQ(small, length - 1);
    npc.SetKVObject(nullptr);
    npc.Release();
}
