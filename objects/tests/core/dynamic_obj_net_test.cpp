// The dynamic object on the wire: properties, the set-direction command, the server's notify
// lists, NPC waking and scene zones.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/time/GameClock.h"
#include "objects/battle/Soldier.h"
#include "objects/core/DynamicObj.h"
#include "objects/net/SendInfoCmd.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "system/command/CRIDTable.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneZone.h"
#include "system/scene/map/GameMap.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/rules/recording_central.h"
#include "testing/rules/test_world.h"
#include "testing/temp_dir.h"
#include "win32/clock.h"

namespace
{
class NetDynObj : public CDynamicObj
{
public:
    explicit NetDynObj(int16_t type = 1100) { m_nObjType = type; }
    using CSceneObj::AddProp;
};

class NetSoldier : public CSoldier
{
public:
    explicit NetSoldier(int netID) : m_nNetID(netID) { SetPlayerObj(1); }
    int GetCharacterID() const override { return m_nNetID; }

private:
    int m_nNetID;
};

class ZoneScene : public CScene
{
public:
    CSceneZoneMng* MakeZones()
    {
        SetZoneMng(std::make_unique<CSceneZoneMng>());
        return GetZoneMng();
    }
};

class DynamicObjNetTest : public ::testing::Test
{
protected:
    DynamicObjNetTest() : m_savedMode(g_SysGobals.nRunMode), m_savedParams(gFormulaParaSet)
    {
        SetMode(CODE_WORKMODE_SERVER);
        EXPECT_EQ(map.BuildBlank(16, nullptr), S_OK);  // 64 units a side
        scene.SetIdentity(12, &map);
        gFormulaParaSet.MaxClientBeNotifiedCount = 0;
        gFormulaParaSet.MaxNPCNotifyListLength = 0;
        gFormulaParaSet.MaxPlayerNotifyListLength = 0;
        gFormulaParaSet.MaxUpdateChaCenterDist = 0.0f;
        gFormulaParaSet.UpdateChaRange = 48.0f;  // a player's own range is kept
        gFormulaParaSet.UpdateChaRangeMin = 1.0f;
    }
    ~DynamicObjNetTest() override
    {
        for (auto& obj : objects)
        {
            if (obj->GetScene()) obj->GetScene()->DetachObj(obj->GetCRID());
            g_CRTable.RemoveCmdReceiver(obj->GetCRID());
        }
        objects.clear();
        g_CRTable.Release();
        g_SysGobals.nRunMode = m_savedMode;
        gFormulaParaSet = m_savedParams;
    }
    static void SetMode(int mode)
    {
        g_SysGobals.nRunMode = mode;
        g_CRTable.Release();
        if (mode == CODE_WORKMODE_SERVER)
            g_CRTable.BuildInServer();
        else
            g_CRTable.BuildInClient(4);
    }

    template <class T>
    T& Add(std::unique_ptr<T> obj, DWORD crid, float x, float z, bool attach, int active = 1)
    {
        T& ref = *obj;
        EXPECT_EQ(g_CRTable.AddCmdReceiverWithSpecifiedID(obj.get(), crid), S_OK);
        obj->Build();
        obj->SetPos(x, 0.0f, z, 0);
        obj->SetActived(active);
        objects.push_back(std::move(obj));
        if (attach)
        {
            EXPECT_TRUE(SUCCEEDED(scene.AttachObj(crid, static_cast<ECurrentState>(2))));
        }
        return ref;
    }
    NetDynObj& Unit(DWORD crid, float x, float z, bool attach = false, int active = 1)
    {
        return Add(std::make_unique<NetDynObj>(), crid, x, z, attach, active);
    }
    // A player at (x, z) seeing 10 units around it (near range 5), its client ready.
    NetSoldier& Player(DWORD crid, int netID, float x, float z, bool attach = false)
    {
        NetSoldier& p = Add(std::make_unique<NetSoldier>(netID), crid, x, z, false);
        p.SetUpdateChaRange(10.0f);
        CKVPlayer* rules = world.Player(netID, netID + 1000);
        rules->SetClientReady(1);
        p.SetKVObject(rules);
        if (attach)
        {
            EXPECT_TRUE(SUCCEEDED(scene.AttachObj(crid, static_cast<ECurrentState>(2))));
        }
        return p;
    }
    // The clients told to drop an object (message 12124), with the object's CRID.
    std::vector<std::pair<int, DWORD>> Drops() const
    {
        std::vector<std::pair<int, DWORD>> drops;
        for (const auto& s : central.sent)
            if (s.Id() == 12124)
            {
                DWORD crid = 0;
                std::memcpy(&crid, s.Body().data(), 4);
                drops.push_back({s.netID, crid});
            }
        return drops;
    }
    std::vector<DWORD> Listed(CDynamicObj& obj) const
    {
        std::vector<DWORD> ids;
        for (const SNotifyPlayer& e : *obj.GetNotifyPlayerList()) ids.push_back(e.m_dwPlayerID);
        return ids;
    }

    int32_t m_savedMode;
    SFormulaParameter m_savedParams;
    kvtest::TestWorld world;
    kvtest::RecordingCentral central;
    CGameMap map;
    ZoneScene scene;
    std::vector<std::unique_ptr<CSceneObj>> objects;
};

// --- properties

TEST_F(DynamicObjNetTest, ServerFillsSpeedsModesAndFlagsFromTheRulesObject)
{
    NetDynObj& unit = Unit(100, 3.0f, 3.0f);
    for (int id : {23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 37, 38, 39, 160})
        EXPECT_NE(unit.GetPropInfo(id), nullptr) << id;
    EXPECT_EQ(GetPropValueSize(27), 1u);
    EXPECT_EQ(GetPropValueSize(160), 1u);
    EXPECT_EQ(GetPropValueSize(23), 4u);

    const auto fill = [&](int id)
    {
        SNetUpdatePropInfo info;
        info.m_wPropID = static_cast<uint16_t>(id);
        EXPECT_EQ(unit.FillPropValue(&info), 1);
        return info;
    };
    const auto asFloat = [](const SNetUpdatePropInfo& info)
    {
        float v = 0.0f;
        std::memcpy(&v, info.m_Value, 4);
        return v;
    };
    // Without a rules object: the floats and bytes are 0, the speeds are left alone.
    EXPECT_EQ(asFloat(fill(30)), 0.0f);
    EXPECT_EQ(fill(34).m_Value[0], 0);

    CKVPerson* person = world.Person();
    unit.SetKVObject(person);
    struct SSpeedCase
    {
        int a, b;
        float scale;
        int level;
    };
    const SSpeedCase speeds[] = {{3, 4, 2.0f, 14}, {1, 0, 0.0f, 1}, {-5, 2, 1.0f, 1}, {0, 0, 1.0f, 1}};
    for (const SSpeedCase& c : speeds)
    {
        person->SetInt(79, c.a);
        person->SetInt(11, c.b);
        person->SetInt(80, c.a);
        person->SetInt(46, c.b);
        person->SetFloat(106, c.scale);
        EXPECT_FLOAT_EQ(asFloat(fill(23)), KVF_Attrib_Calc_MoveSpeed(c.level)) << c.a;
        EXPECT_FLOAT_EQ(unit.Pedestal().m_fSpeed1, KVF_Attrib_Calc_MoveSpeed(c.level));
        EXPECT_FLOAT_EQ(asFloat(fill(26)), KVF_Attrib_Calc_MoveSpeed(c.level));
        EXPECT_FLOAT_EQ(unit.Pedestal().m_fSpeed0, KVF_Attrib_Calc_MoveSpeed(c.level));
    }
    person->SetEffectSwitchStatus(0, 1, 0);
    EXPECT_FLOAT_EQ(asFloat(fill(24)), 3.0f);
    EXPECT_FLOAT_EQ(asFloat(fill(25)), 3.0f);

    for (int mode : {0, 2, 3, 4, -1})
    {
        person->SetInt(45, mode);
        EXPECT_EQ(fill(27).m_Value[0], mode >= 0 && mode <= 3 ? 1 << mode : 0) << mode;
    }
    person->SetInt(81, 2);
    person->SetInt(47, 3);
    person->SetFloat(106, 2.0f);
    EXPECT_FLOAT_EQ(asFloat(fill(28)), KVF_Attrib_Calc_TurnSpeed(10));
    person->SetFloat(89, 7.0f);
    EXPECT_FLOAT_EQ(asFloat(fill(32)), 7.0f);

    // The server applies the flags to itself too.
    person->SetInt(50, 1);
    person->SetInt(55, 1);
    EXPECT_EQ(fill(34).m_Value[0], 1);
    EXPECT_EQ(fill(37).m_Value[0], 1);
    EXPECT_TRUE(unit.IsTired());
    EXPECT_TRUE(unit.IsWalking());  // tired players cannot run
    person->SetInt(112, 0x101);     // truncated to its byte
    EXPECT_EQ(fill(160).m_Value[0], 1);
}

TEST_F(DynamicObjNetTest, TheClientAppliesItsPropertiesAndHungerMessages)
{
    kvtest::TempDir dir;
    {
        kvtest::Bytes b;
        b.str("QTXR").u32(1).u32(3);
        for (uint32_t id : {10315u, 10316u, 10317u}) b.u32(id).u32(1).u16(static_cast<uint16_t>(u'a' + id - 10315));
        std::ofstream(dir.File("txt.bin"), std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
    }
    ASSERT_EQ(Quillet_LoadRes((dir.Path() + "\\txt.bin").c_str()), 3);
    SetMode(CODE_WORKMODE_CLIENT);
    NetDynObj& unit = Unit(CCRIDTable::kClientBase + 1, 3.0f, 3.0f);
    CPlayerData data;
    const auto receive = [&](uint16_t id, const kvtest::Bytes& value)
    {
        kvtest::Bytes b;
        b.u16(id).raw(value.data(), value.size());
        EXPECT_EQ(unit.ReceivePropValue(reinterpret_cast<const SNetUpdatePropHeader*>(b.data())), 1);
    };
    receive(24, kvtest::Bytes().f32(6.5f));
    receive(25, kvtest::Bytes().f32(1.5f));
    receive(28, kvtest::Bytes().f32(2.0f));
    receive(27, kvtest::Bytes().u8(4));
    EXPECT_FLOAT_EQ(unit.Pedestal().m_fSpeed1, 6.5f);
    EXPECT_FLOAT_EQ(unit.Pedestal().m_fSpeed0, 1.5f);
    EXPECT_FLOAT_EQ(unit.GetTurnSpeed(), 2.0f);
    EXPECT_EQ(unit.GetMoveMode(), 4);
    // Speeds and positions that are not finite are dropped.
    receive(23, kvtest::Bytes().f32(std::numeric_limits<float>::infinity()));
    EXPECT_FLOAT_EQ(unit.Pedestal().m_fSpeed1, 6.5f);
    const D3DXVECTOR3 before = unit.GetLastServerPos();
    receive(1, kvtest::Bytes().f32(1.0f).f32(std::numeric_limits<float>::quiet_NaN()).f32(2.0f));
    EXPECT_EQ(unit.GetLastServerPos(), before);

    receive(30, kvtest::Bytes().f32(40.0f));
    receive(31, kvtest::Bytes().f32(50.0f));
    receive(32, kvtest::Bytes().f32(60.0f));
    EXPECT_FLOAT_EQ(data.GetStamina(), 40.0f);
    EXPECT_FLOAT_EQ(data.GetStaminaMax(), 50.0f);
    EXPECT_FLOAT_EQ(data.GetStaminaMax0(), 60.0f);

    // A running player that turns tired walks at once.
    receive(34, kvtest::Bytes().u8(1));
    EXPECT_TRUE(unit.IsRunning());
    receive(37, kvtest::Bytes().u8(1));
    EXPECT_TRUE(unit.IsWalking());
    receive(39, kvtest::Bytes().u8(1));
    EXPECT_TRUE(unit.IsTalking());
    receive(160, kvtest::Bytes().u8(1));
    EXPECT_TRUE(unit.IsHide());

    struct SHunger
    {
        float from, to;
        const char16_t* text;  // null: no message
    };
    const SHunger hunger[] = {
        {4.9f, 4.9f, u"a"},      {8.0f, 9.0f, u"c"},  {6.0f, 7.0f, u"c"},      {5.5f, 6.9f, nullptr},
        {12.0f, 11.0f, nullptr}, {9.0f, 10.0f, u"b"}, {10.0f, 10.5f, nullptr},
    };
    for (const SHunger& h : hunger)
    {
        data.SetHunger(h.from);
        const int before = data.GetRollMessageCount();
        receive(33, kvtest::Bytes().f32(h.to));
        EXPECT_FLOAT_EQ(data.GetHunger(), h.to);
        if (!h.text)
        {
            EXPECT_EQ(data.GetRollMessageCount(), before) << h.from << " " << h.to;
            continue;
        }
        ASSERT_EQ(data.GetRollMessageCount(), before + 1) << h.from << " " << h.to;
        EXPECT_EQ(data.GetLastRollCode(), -1);
        EXPECT_EQ(std::u16string(data.GetLastRollText()), h.text);
    }
    Quillet_UnloadRes();
}

TEST_F(DynamicObjNetTest, TheSetDirectionCommandCarriesThePlaceButTurnsOnly)
{
    NetDynObj& unit = Unit(100, 3.0f, 5.0f);
    unit.SetDir(1.25f, 0);
    uint8_t data[64] = {};
    WORD size = sizeof(data);
    ASSERT_EQ(unit.ServerFillUpdateCmd(1, data, &size), 0);
    CSetDirInfo expected;
    expected.m_fX = 3.0f;
    expected.m_fZ = 5.0f;
    expected.m_fDir = 1.25f;
    EXPECT_EQ(std::vector<uint8_t>(data, data + size), kvtest::SaveRecord(expected));

    SetMode(CODE_WORKMODE_CLIENT);
    NetDynObj& remote = Unit(CCRIDTable::kClientBase + 2, 7.0f, 7.0f);
    ASSERT_EQ(remote.ClientReceiveUpdateCmd(1, data, size), 0);
    EXPECT_FLOAT_EQ(remote.GetDir(), 1.25f);
    EXPECT_FLOAT_EQ(remote.GetPos()->x, 7.0f);
    EXPECT_FLOAT_EQ(remote.GetPos()->z, 7.0f);
    // A heading that is not a number changes nothing.
    const std::vector<uint8_t> bad =
        kvtest::Saved(kvtest::Bytes().u32(1000).f32(0).f32(0).f32(std::numeric_limits<float>::quiet_NaN())).vec();
    EXPECT_EQ(remote.ClientReceiveUpdateCmd(1, bad.data(), static_cast<WORD>(bad.size())), 0);
    EXPECT_FLOAT_EQ(remote.GetDir(), 1.25f);
}

// --- notify lists

TEST_F(DynamicObjNetTest, AddNotifyPlayerAnswersAddedPresentOrRefused)
{
    NetDynObj& npc = Unit(100, 10.0f, 10.0f);
    NetSoldier& near = Player(200, 7, 14.0f, 10.0f);
    NetSoldier& far = Player(201, 8, 30.0f, 10.0f);
    NetDynObj& other = Unit(101, 11.0f, 10.0f);
    NetSoldier& unready = Player(202, 9, 12.0f, 10.0f);
    static_cast<CKVPlayer*>(unready.GetKVObject())->SetClientReady(0);

    EXPECT_EQ(npc.AddNotifyPlayer(101), E_FAIL);  // not a player
    EXPECT_EQ(npc.AddNotifyPlayer(999), E_FAIL);
    EXPECT_EQ(npc.AddNotifyPlayer(201), E_FAIL);  // beyond its update range
    EXPECT_EQ(npc.AddNotifyPlayer(202), E_FAIL);  // client not ready
    EXPECT_EQ(npc.AddNotifyPlayer(200), 0);
    EXPECT_EQ(near.GetInNotifyListCount(), 1);
    EXPECT_EQ(npc.AddNotifyPlayer(200), 1);
    EXPECT_EQ(Listed(npc), (std::vector<DWORD>{200}));
    (void)far;
    (void)other;

    // A scene change after the entry was made: removed now, added by a later call.
    near.SetChangeSceneTime(5.0f);
    EXPECT_EQ(npc.AddNotifyPlayer(200), 1);
    EXPECT_TRUE(Listed(npc).empty());
    EXPECT_EQ(near.GetInNotifyListCount(), 0);

    SetMode(CODE_WORKMODE_CLIENT);
    EXPECT_EQ(npc.AddNotifyPlayer(200), E_FAIL);
}

TEST_F(DynamicObjNetTest, AFullListTakesANearerPlayerInPlaceOfTheFarthest)
{
    gFormulaParaSet.MaxNPCNotifyListLength = 2;
    NetDynObj& npc = Unit(100, 10.0f, 10.0f);
    Player(200, 1, 12.0f, 10.0f);
    Player(201, 2, 17.0f, 10.0f);
    Player(202, 3, 13.0f, 10.0f);
    Player(203, 4, 19.0f, 10.0f);
    Player(204, 5, 11.0f, 10.0f);
    ASSERT_EQ(npc.AddNotifyPlayer(200), 0);
    ASSERT_EQ(npc.AddNotifyPlayer(201), 0);
    EXPECT_EQ(npc.AddNotifyPlayer(202), 0);       // two entries are not above the limit
    EXPECT_EQ(npc.AddNotifyPlayer(203), E_FAIL);  // three are, and nobody is farther
    EXPECT_EQ(Listed(npc), (std::vector<DWORD>{200, 201, 202}));
    EXPECT_TRUE(Drops().empty());
    EXPECT_EQ(npc.AddNotifyPlayer(204), 0);  // the farthest (201, 7 away) makes room
    EXPECT_EQ(Listed(npc), (std::vector<DWORD>{200, 202, 204}));
    EXPECT_EQ(Drops(), (std::vector<std::pair<int, DWORD>>{{2, 100}}));
}

TEST_F(DynamicObjNetTest, TheNotifiedCountLimitsAPlayerFartherThanItsNearRange)
{
    gFormulaParaSet.MaxClientBeNotifiedCount = 3;  // full above 3, or above 2 beyond 5 units
    NetSoldier& player = Player(200, 1, 10.0f, 10.0f);
    Player(201, 2, 16.0f, 11.0f);
    std::vector<NetDynObj*> units;
    const float xs[] = {11.0f, 12.0f, 13.0f, 17.0f, 14.0f, 14.5f};
    for (int i = 0; i < 6; ++i) units.push_back(&Unit(100 + static_cast<DWORD>(i), xs[i], 10.0f));
    for (int i = 0; i < 3; ++i) ASSERT_EQ(units[static_cast<size_t>(i)]->AddNotifyPlayer(200), 0);
    // A full list refuses only when it holds nobody farther away than the new player.
    ASSERT_EQ(units[3]->AddNotifyPlayer(201), 0);
    ASSERT_EQ(units[5]->AddNotifyPlayer(201), 0);
    EXPECT_EQ(units[3]->AddNotifyPlayer(200), E_FAIL);  // 7 away with 3 counted
    EXPECT_EQ(units[4]->AddNotifyPlayer(200), 0);       // 4 away
    EXPECT_EQ(units[5]->AddNotifyPlayer(200), E_FAIL);  // 4 counted
    EXPECT_EQ(player.GetInNotifyListCount(), 4);
}

TEST_F(DynamicObjNetTest, PruningAndClearingTellThePlayersToDropTheObject)
{
    NetDynObj& npc = Unit(100, 10.0f, 10.0f);
    NetSoldier& stays = Player(200, 1, 12.0f, 10.0f);
    NetSoldier& leaves = Player(201, 2, 13.0f, 10.0f);
    ASSERT_EQ(npc.AddNotifyPlayer(200), 0);
    ASSERT_EQ(npc.AddNotifyPlayer(201), 0);
    npc.GetNotifyPlayerList()->push_back(SNotifyPlayer(999, 0.0f));  // its receiver is gone
    leaves.SetPos(40.0f, 0.0f, 10.0f, 0);
    npc.UpdateNotifyPlayerList();
    EXPECT_EQ(Listed(npc), (std::vector<DWORD>{200}));
    EXPECT_EQ(Drops(), (std::vector<std::pair<int, DWORD>>{{2, 100}}));
    EXPECT_EQ(leaves.GetInNotifyListCount(), 0);

    central.sent.clear();
    npc.CleanUpNotifyPlayerList();
    EXPECT_TRUE(Listed(npc).empty());
    EXPECT_EQ(Drops(), (std::vector<std::pair<int, DWORD>>{{1, 100}}));
    EXPECT_EQ(stays.GetInNotifyListCount(), 0);

    // A dead object sends nothing, but its players count it no more.
    ASSERT_EQ(npc.AddNotifyPlayer(200), 0);
    central.sent.clear();
    npc.SetLiving(0);
    npc.CleanUpNotifyPlayerList();
    EXPECT_TRUE(Drops().empty());
    EXPECT_EQ(stays.GetInNotifyListCount(), 0);
}

TEST_F(DynamicObjNetTest, TheWatchReportsTheListedPlayersEveryTwoSeconds)
{
    struct WatchPerson : CKVPerson
    {
        int OnWatch(CKVObject* watcher, float value) override
        {
            watched.push_back({watcher, value});
            return 0;
        }
        std::vector<std::pair<CKVObject*, float>> watched;
    };
    plat::TestClock frozen;
    CGameClock clock;
    clock.StartAppClock(1);
    clock.PassLogicFrame();
    NetDynObj& npc = Unit(100, 10.0f, 10.0f);
    auto* rules = world.List(new WatchPerson);
    rules->SetInt(103, 1);
    rules->SetInt(127, 1);  // wakes no NPCs
    npc.SetKVObject(rules);
    NetSoldier& player = Player(200, 1, 13.0f, 10.0f);
    ASSERT_EQ(npc.AddNotifyPlayer(200), 0);
    // Frames of 1.5 s: the timer of 2 s runs out on every second frame.
    std::vector<int> reportedAt;
    for (int frame = 1; frame <= 6; ++frame)
    {
        frozen.Advance(1500);
        clock.PassLogicFrame();
        const size_t before = rules->watched.size();
        npc.ServerLogic();
        if (rules->watched.size() != before) reportedAt.push_back(frame);
    }
    EXPECT_EQ(reportedAt, (std::vector<int>{2, 4, 6}));
    ASSERT_FALSE(rules->watched.empty());
    EXPECT_EQ(rules->watched[0].first, player.GetKVObject());
    EXPECT_FLOAT_EQ(rules->watched[0].second, 9.0f);  // the squared ground distance
}

TEST_F(DynamicObjNetTest, PlayersWakeTheNPCsAroundThemAndJoinTheirLists)
{
    NetDynObj& sleeping = Unit(100, 20.0f, 20.0f, true, 0);
    NetDynObj& awake = Unit(101, 22.0f, 20.0f, true, 1);
    NetDynObj& farAway = Unit(102, 60.0f, 60.0f, true, 0);
    ASSERT_FALSE(sleeping.IsActived());
    NetSoldier& player = Player(200, 1, 21.0f, 21.0f, true);  // attaching wakes what is near
    EXPECT_TRUE(sleeping.IsActived());
    EXPECT_FALSE(farAway.IsActived());
    EXPECT_EQ(Listed(sleeping), (std::vector<DWORD>{200}));
    EXPECT_EQ(Listed(awake), (std::vector<DWORD>{200}));
    EXPECT_EQ(Listed(player), (std::vector<DWORD>{200}));  // a player hears about itself
    EXPECT_EQ(player.GetInNotifyListCount(), 3);

    // A rules person whose attribute 127 is 0 wakes NPCs within the activation range.
    NetDynObj& walker = Unit(103, 50.0f, 50.0f, false);
    walker.SetKVObject(world.Person());
    ASSERT_TRUE(SUCCEEDED(scene.AttachObj(103, static_cast<ECurrentState>(2))));
    EXPECT_TRUE(farAway.IsActived());
}

TEST_F(DynamicObjNetTest, ZonesMergeTheirFlagsAndValues)
{
    SetMode(CODE_WORKMODE_CLIENT);
    CSceneZoneMng* zones = scene.MakeZones();
    const auto zone = [&](DWORD attrib, DWORD a, DWORD c, int v16, int left, int right)
    {
        SSceneZoneEx* z = zones->CreateZone(1);
        z->m_dwAttrib = attrib;
        z->m_dwValueA = a;
        z->m_dwValueB = a + 1;
        z->m_dwValueC = c;
        z->m_nValues[0] = v16;
        z->m_nLeft = left;
        z->m_nRight = right;
        z->m_nBottom = 0;
        z->m_nTop = 15;
        return z;
    };
    // Block rectangles: the unit stands in block 1, then in block 2.
    zone(0x10201u, 5, 0, 3, 0, 1);
    zone(0x10600u, 7, 9, 4, 0, 1);
    zone(0x00400u, 0, 11, 100, 2, 3);
    zone(0x10000u, 0, 0, 50, 8, 9);  // elsewhere
    NetDynObj& unit = Unit(300, 5.0f, 5.0f, true);
    const scene::SSceneZone* record = unit.GetSceneZoneRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_dwAttrib, 0x10601u);
    EXPECT_EQ(record->m_dwValueA, 5u);  // the first bit-9 zone
    EXPECT_EQ(record->m_dwValueB, 6u);
    EXPECT_EQ(record->m_dwValueC, 9u);  // the last bit-10 zone
    EXPECT_EQ(record->m_nValues[0], 7);
    EXPECT_EQ(unit.GetSceneZoneList().size(), 2u);

    unit.SetPos(9.0f, 0.0f, 5.0f, 0);
    unit.UpdateSceneZone();
    EXPECT_EQ(record->m_dwAttrib, 0x400u);
    EXPECT_EQ(record->m_dwValueC, 11u);
    EXPECT_EQ(record->m_nValues[0], 0);
    EXPECT_EQ(unit.GetSceneZoneList().size(), 1u);
}
TEST_F(DynamicObjNetTest, TheServerReportsAtMost32ZonesEnteredAndLeft)
{
    struct SReceiver : ISceneZoneEventReceiver
    {
        void OnEnterSceneZone(DWORD sceneID, CKVObject* obj, const DWORD* ids) override
        {
            enters.push_back(std::vector<DWORD>(ids, ids + kMaxZoneIDs));
            scene = sceneID;
            object = obj;
        }
        void OnLeaveSceneZone(DWORD, CKVObject*, const DWORD* ids) override
        {
            leaves.push_back(std::vector<DWORD>(ids, ids + kMaxZoneIDs));
        }
        std::vector<std::vector<DWORD>> enters, leaves;
        DWORD scene = 0;
        CKVObject* object = nullptr;
    } receiver;
    scene.SetZoneEventReceiver(&receiver);
    CSceneZoneMng* zones = scene.MakeZones();
    for (int i = 0; i < 33; ++i)
    {
        SSceneZoneEx* z = zones->CreateZone(1);
        z->m_nLeft = z->m_nBottom = 0;
        z->m_nRight = z->m_nTop = 1;
    }
    NetDynObj& unit = Unit(100, 5.0f, 5.0f);
    CKVPerson* person = world.Person();
    person->SetInt(127, 1);  // wakes no NPCs
    unit.SetKVObject(person);
    ASSERT_EQ(scene.AttachObj(100, static_cast<ECurrentState>(2)), S_OK);
    ASSERT_EQ(receiver.enters.size(), 1u);
    EXPECT_EQ(receiver.scene, 12u);
    EXPECT_EQ(receiver.object, person);
    EXPECT_EQ(receiver.enters[0][0], zones->FindZoneByID(receiver.enters[0][0])->m_dwID);
    EXPECT_NE(receiver.enters[0][31], 0xFFFFFFFFu);
    EXPECT_EQ(unit.GetSceneZoneList().size(), 33u);
    EXPECT_EQ(person->GetSceneZone().dwZoneFlags, 0u);

    unit.SetPos(20.0f, 0.0f, 20.0f, 0);
    unit.UpdateSceneZone();
    ASSERT_EQ(receiver.leaves.size(), 1u);
    EXPECT_EQ(std::count(receiver.leaves[0].begin(), receiver.leaves[0].end(), 0xFFFFFFFFu), 0);

    // Two zones: the rest of the ids are -1.
    zones->DestoryAllZone();
    for (int i = 0; i < 2; ++i)
    {
        SSceneZoneEx* z = zones->CreateZone(1);
        z->m_dwAttrib = 0x100;
        z->m_nLeft = z->m_nBottom = 4;
        z->m_nRight = z->m_nTop = 5;
    }
    unit.UpdateSceneZone();
    ASSERT_EQ(receiver.enters.size(), 2u);
    EXPECT_EQ(std::count(receiver.enters[1].begin(), receiver.enters[1].end(), 0xFFFFFFFFu), 30);
    EXPECT_EQ(person->GetSceneZone().dwZoneFlags, 0x100u);  // the rules person's record
    scene.DetachObj(100);
    scene.SetZoneEventReceiver(nullptr);
}
}  // namespace
