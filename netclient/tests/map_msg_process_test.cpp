#include "netclient/MapMsgProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/packs/ConnectPack.h"
#include "base/packs/PackHeader.h"
#include "base/records/CommandInfo.h"
#include "base/scene/SceneLib.h"
#include "brelix/BXMemoryFile.h"
#include "brelix/MsgPool.h"
#include "netclient/NewNetClient.h"
#include "netclient/tests/net_test_util.h"
#include "objects/battle/BattleUnit.h"
#include "objects/net/SendObjInitData.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/ResBuilder.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/NpcTables.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/ActorLib.h"
#include "system/actor/AttackPlayer.h"
#include "system/command/ActorMessageBuffer.h"
#include "system/command/CRIDTable.h"
#include "system/command/ClientActorLoadMng.h"
#include "system/config/SystemConfig.h"
#include "system/core/ScriptObjectMng.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/loading/SceneLoadingWorker.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapPools.h"
#include "system/sceneobj/SceneObj.h"
#include "system/tests/actor/actor_files.h"
#include "system/tests/core/console_capture.h"
#include "system/tests/input/test_checker.h"
#include "system/tests/scene/map/map_file_bytes.h"
#include "system/tests/scene/scene_lib_bytes.h"
#include "system/tests/sceneobj/test_scene_obj.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/base/table_load.h"
#include "testing/temp_dir.h"

namespace
{
struct SSentSysMsg
{
    WORD id, p1, p2, p3;
    std::string body;
};

std::vector<SSentSysMsg> TakeSysMessages()
{
    std::vector<SSentSysMsg> sent;
    while (BYTE* raw = g_SysMsgQueue.GetPointer())
    {
        HPACK_CLIENT_HEADER header;
        std::memcpy(&header, raw, sizeof(header));
        sent.push_back({header.wPara[0], header.wPara[1], header.wPara[2], header.wPara[3],
                        std::string(reinterpret_cast<const char*>(raw) + HPACK_HEADER_SIZE,
                                    header.wPackSize - HPACK_HEADER_SIZE)});
        DestroyHPack(reinterpret_cast<char*>(raw), 1);
    }
    return sent;
}

// A map message: the 10-byte header, then the bytes put at their pack offsets.
class MapPack
{
public:
    MapPack(WORD id, WORD p1, WORD p2, WORD p3, int length) : m_Bytes(static_cast<size_t>(length), 0)
    {
        Put16(0, static_cast<WORD>(length));
        Put16(2, id);
        Put16(4, p1);
        Put16(6, p2);
        Put16(8, p3);
    }
    MapPack& Put16(int at, WORD v) { return Put(at, &v, 2); }
    MapPack& Put32(int at, uint32_t v) { return Put(at, &v, 4); }
    MapPack& PutF(int at, float v) { return Put(at, &v, 4); }
    MapPack& Put(int at, const void* v, size_t n)
    {
        if (at + n <= m_Bytes.size()) std::memcpy(m_Bytes.data() + at, v, n);
        return *this;
    }
    int Explain(CMapMsgProcess& process)
    {
        return process.Map_Explain(m_Bytes.data(), static_cast<int>(m_Bytes.size()));
    }
    std::vector<uint8_t> m_Bytes;
};

class CountingCallback : public CMapMsgCallback
{
public:
    explicit CountingCallback(int* calls) : m_pCalls(calls) {}
    bool Call() override { return ++*m_pCalls > 0; }

private:
    int* m_pCalls;
};

// The client's run mode, the game state, the formula parameters and the configuration kept
// and given back; the system queue drained on both sides.
class MapMsgProcess : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedGlobals = g_SysGobals;
        m_SavedPara = gFormulaParaSet;
        m_SavedCfg = g_CfgMirvane;
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_Modules.SetModuleState(MODULE_GAME);
        m_Modules.Run();
        ASSERT_EQ(m_Modules.GetModuleState(), MODULE_GAME);
        Defaults();
    }
    void TearDown() override
    {
        TakeSysMessages();
        g_SysGobals = m_SavedGlobals;
        gFormulaParaSet = m_SavedPara;
        g_CfgMirvane = m_SavedCfg;
    }
    void Defaults()
    {
        g_CfgMirvane.m_UI.ui_VisibleRange = 120.0f;
        g_CfgMirvane.m_UI.ui_VisibleRangeMin = 50.0f;
        g_CfgMirvane.m_UI.ui_VisibleRangeMax = 200.0f;
        gFormulaParaSet.UpdateChaRange = 300.0f;
        gFormulaParaSet.UpdateChaRangeMin = 100.0f;
        gFormulaParaSet.UpdateChaRangeVisibleRange = 100.0f;
        gFormulaParaSet.ClientReportInterval = 5.0f;
        TakeSysMessages();
    }
    void SetServerVersion(DWORD word) { gFormulaParaSet.m_ServerVersion.dwFileVersionLS = word; }

    // An enter-scene message for scene 7, mode `mode`, CRID 0x1000005 at (10, 20) with the
    // optional fields: view limit, update range, visible range and report interval.
    static MapPack EnterRoom(WORD mode, float viewLimit, float updateRange, WORD visible, WORD report, int length = 44)
    {
        MapPack pack(CMapMsgProcess::kEnterRoom, 7, mode, 0, length);
        pack.Put32(10, 0x1000005u).PutF(14, 10.0f).PutF(18, 20.0f).PutF(30, viewLimit).PutF(34, updateRange);
        pack.Put16(38, visible).Put16(42, report);
        return pack;
    }

    nettest::CRecordingModules m_Modules;
    kvtest::ErrorLogCapture m_Capture;
    CMapMsgProcess m_Process;
    SMirvaneSysGobals m_SavedGlobals;
    SFormulaParameter m_SavedPara;
    SSystemConfig m_SavedCfg;
};

TEST_F(MapMsgProcess, EnterRoomTakesTheFieldsTheServerVersionAllows)
{
    struct Case
    {
        DWORD version;
        int length;
        float viewLimit, updateRange;
        WORD visible, report;
        float wantViewLimit, wantUpdateRange, wantVisible, wantReport;
    };
    const Case cases[] = {
        // 1242: nothing optional is read.
        {1242, 44, 64.0f, 30.0f, 150, 9, 300.0f, 100.0f, 100.0f, 5.0f},
        // 1243: the view limit only, and only from 8 to 1024.
        {1243, 44, 8.0f, 30.0f, 150, 9, 8.0f, 8.0f, 100.0f, 5.0f},
        {1243, 44, 2000.0f, 30.0f, 150, 9, 300.0f, 100.0f, 100.0f, 5.0f},
        // 1331: update range and visible range; 1352: the report interval too.
        {1331, 44, 64.0f, 30.0f, 150, 9, 64.0f, 30.0f, 150.0f, 5.0f},
        {1352, 44, 64.0f, 30.0f, 150, 9, 64.0f, 30.0f, 150.0f, 9.0f},
        // Fields past the message's end stay as they were.
        {1352, 40, 64.0f, 30.0f, 150, 9, 64.0f, 30.0f, 150.0f, 5.0f},
        {1352, 33, 64.0f, 30.0f, 150, 9, 300.0f, 100.0f, 100.0f, 5.0f},
        // Clamps: range above the view limit, range under 0.001, visible range outside 50-200.
        {1352, 44, 64.0f, 500.0f, 150, 9, 64.0f, 64.0f, 150.0f, 9.0f},
        {1352, 44, 64.0f, 0.0f, 250, 9, 64.0f, -1.0f, 125.0f, 9.0f},
        {1352, 44, 64.0f, 30.0f, 10, 9, 64.0f, 30.0f, 125.0f, 9.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.version) + " / " + std::to_string(c.length));
        Defaults();
        SetServerVersion(c.version);
        MapPack pack = EnterRoom(0, c.viewLimit, c.updateRange, c.visible, c.report, c.length);
        EXPECT_EQ(pack.Explain(m_Process), 1);
        EXPECT_EQ(gFormulaParaSet.UpdateChaRange, c.wantViewLimit);
        EXPECT_EQ(gFormulaParaSet.UpdateChaRangeMin, c.wantUpdateRange);
        EXPECT_EQ(gFormulaParaSet.UpdateChaRangeVisibleRange, c.wantVisible);
        EXPECT_EQ(gFormulaParaSet.ClientReportInterval, c.wantReport);
    }
}

TEST_F(MapMsgProcess, EnterRoomAsksForTheVisibleRangeAndReportsAFailedEntry)
{
    int calls = 0;
    m_Process.SetVoidFuncCallback(new CountingCallback(&calls));
    SetServerVersion(1352);
    // No scene manager: the entry fails and is reported with first word 0.
    EXPECT_EQ(EnterRoom(1, 64.0f, 30.0f, 150, 9).Explain(m_Process), 1);
    EXPECT_EQ(calls, 1);
    std::vector<SSentSysMsg> sent = TakeSysMessages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, CMapMsgProcess::kSysMsgVisibleRange);
    EXPECT_EQ(sent[0].p1, 120);
    EXPECT_EQ(sent[0].p2, 0xFFFF);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
    EXPECT_TRUE(sent[0].body.empty());
    EXPECT_EQ(sent[1].id, CMapMsgProcess::kSysMsgSceneEntered);
    EXPECT_EQ(sent[1].p1, 0);
    EXPECT_EQ(sent[1].p2, 1);
    EXPECT_EQ(sent[1].p3, 7);
    bool logged = false;
    for (const std::string& text : m_Capture.Texts())
        logged = logged || text.find("failed to call CClientSceneMng::PlayerEnterScene()") != std::string::npos;
    EXPECT_TRUE(logged);

    // Mode 0 (scene change) and an update range switched off ask for nothing.
    EXPECT_EQ(EnterRoom(0, 64.0f, 30.0f, 150, 9).Explain(m_Process), 1);
    EXPECT_EQ(EnterRoom(2, 64.0f, 0.0f, 150, 9).Explain(m_Process), 1);
    sent = TakeSysMessages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, CMapMsgProcess::kSysMsgSceneEntered);
    EXPECT_EQ(sent[1].id, CMapMsgProcess::kSysMsgSceneEntered);
    EXPECT_EQ(calls, 3);
}

TEST_F(MapMsgProcess, ShortUnknownOrEmptyMessagesAreRefusedWithNoEffect)
{
    SetServerVersion(1352);
    g_CfgMirvane.m_Game.g_LoadCharacterFromServer = 1;
    const struct
    {
        WORD id;
        int length;
    } cases[] = {
        {CMapMsgProcess::kEnterRoom, 29},
        {CMapMsgProcess::kObjUpdateCmd, 13},
        {CMapMsgProcess::kObjDie, 13},
        {CMapMsgProcess::kObjLeaveView, 13},
        {CMapMsgProcess::kPropUpdates, 9},
        {CMapMsgProcess::kDayTime, 21},
        {CMapMsgProcess::kChangeSceneFailed, 9},
        {CMapMsgProcess::kObjEnterView, 17},
        {CMapMsgProcess::kObjEnterViewRefresh, 17},
        {CMapMsgProcess::kNationFire, 16},
        {12001, 40},
        {13323, 40},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        MapPack pack = EnterRoom(1, 64.0f, 30.0f, 150, 9, 44);
        pack.Put16(2, c.id);
        pack.m_Bytes.resize(static_cast<size_t>(c.length));
        EXPECT_EQ(pack.Explain(m_Process), -1);
    }
    EXPECT_EQ(m_Process.Map_Explain(nullptr, 40), -1);
    uint8_t one = 0;
    EXPECT_EQ(m_Process.Map_Explain(&one, 0), -1);
    EXPECT_TRUE(TakeSysMessages().empty());
    EXPECT_EQ(gFormulaParaSet.UpdateChaRange, 300.0f);
    EXPECT_EQ(gFormulaParaSet.ClientReportInterval, 5.0f);
}

// A property record for an object the client does not have: CRID, scene, one header of
// property 6 (no value bytes).
void PutPropRecord(MapPack& pack, int at, WORD length, DWORD crid, DWORD scene, WORD headers = 1)
{
    pack.Put16(at, length).Put16(at + 2, headers).Put32(at + 8, crid).Put32(at + 12, scene);
    pack.Put16(at + 16, 6);
}

TEST_F(MapMsgProcess, PropertyRecordsAreCheckedWholeBeforeAnyIsApplied)
{
    g_CfgMirvane.m_Game.g_LoadCharacterFromServer = 1;
    CSceneMng scenes;
    CScene scene;
    scenes.AddScene(7, &scene);

    // Two good records for unknown objects: each asks the server for its object.
    MapPack good(CMapMsgProcess::kPropUpdates, 2, 0, 0, 10 + 18 + 18);
    PutPropRecord(good, 10, 18, 0x2000011u, 7);
    PutPropRecord(good, 28, 18, 0x2000012u, 7);
    EXPECT_EQ(good.Explain(m_Process), 1);
    std::vector<SSentSysMsg> sent = TakeSysMessages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, CMapMsgProcess::kSysMsgCharacterRequest);
    EXPECT_EQ(sent[0].body, std::string("\x11\x00\x00\x02", 4));
    EXPECT_EQ(sent[1].body, std::string("\x12\x00\x00\x02", 4));

    // A good first record and a bad second one: refused, the first not applied either.
    struct Bad
    {
        const char* what;
        WORD length;
        DWORD scene;
        WORD headers;
        int packLength;
    };
    const Bad bads[] = {
        {"length 0", 0, 7, 1, 46},       {"under the record header", 15, 7, 0, 46}, {"past the pack", 19, 7, 1, 46},
        {"unknown scene", 18, 8, 1, 46}, {"headers past the record", 18, 7, 2, 46},
    };
    for (const Bad& bad : bads)
    {
        SCOPED_TRACE(bad.what);
        MapPack pack(CMapMsgProcess::kPropUpdates, 2, 0, 0, bad.packLength);
        PutPropRecord(pack, 10, 18, 0x2000011u, 7);
        PutPropRecord(pack, 28, bad.length, 0x2000012u, bad.scene, bad.headers);
        EXPECT_EQ(pack.Explain(m_Process), -1);
        EXPECT_TRUE(TakeSysMessages().empty());
    }
    scenes.RemoveScene(7);
}

TEST_F(MapMsgProcess, UpdateCommandsForUnknownObjectsAskTheServerOnlyWhenLoadingFromIt)
{
    for (const BOOL fromServer : {1, 0})
    {
        SCOPED_TRACE(fromServer);
        g_CfgMirvane.m_Game.g_LoadCharacterFromServer = fromServer;
        MapPack pack(CMapMsgProcess::kObjUpdateCmd, 3, 0, 0, 20);
        pack.Put32(10, 0x2000099u);
        EXPECT_EQ(pack.Explain(m_Process), 1);
        const std::vector<SSentSysMsg> sent = TakeSysMessages();
        ASSERT_EQ(sent.size(), fromServer ? 1u : 0u);
        if (fromServer)
        {
            EXPECT_EQ(sent[0].id, CMapMsgProcess::kSysMsgCharacterRequest);
            EXPECT_EQ(sent[0].p1, 0xFFFF);
            EXPECT_EQ(sent[0].body, std::string("\x99\x00\x00\x02", 4));
        }
    }
}
// A registered scene object that writes down the update commands and deaths it is handed.
class RecordingMapObj : public CSceneObj
{
public:
    RecordingMapObj(int16_t type, bool active)
    {
        m_nObjType = type;
        SetActivedFlag(active ? 1 : 0);
        crid = CRTable_RegisterClientType(this);
    }
    ~RecordingMapObj() override { CRTable_Unregister(this); }
    HRESULT ClientReceiveUpdateCmd(WORD cmd, const void* data, WORD size) override
    {
        calls.push_back("cmd " + std::to_string(cmd) + " " + std::string(static_cast<const char*>(data), size));
        return S_OK;
    }
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t frames) override
    {
        calls.push_back("die " + std::to_string(mode) + " " + std::to_string(frames));
        return S_OK;
    }
    int SetInitData(const void* data, DWORD size) override
    {
        calls.push_back("init " + std::string(static_cast<const char*>(data), size));
        return 0;
    }
    DWORD crid = 0;
    std::vector<std::string> calls;
};

// The client's CRID table for one test, released after it when the test built it.
struct ClientCRTable
{
    ClientCRTable() : built(!g_CRTable.IsBuilt())
    {
        if (built) g_CRTable.BuildInClient(4);
    }
    ~ClientCRTable()
    {
        if (built) g_CRTable.Release();
    }
    ClientCRTable(const ClientCRTable&) = delete;
    ClientCRTable& operator=(const ClientCRTable&) = delete;
    bool built;
};

TEST_F(MapMsgProcess, UpdateCommandsAndDeathsReachTheirObjects)
{
    ClientCRTable table;
    systest::TestChecker checker;
    RecordingMapObj active(1150, true), inactive(1150, false), local(1150, true), monster(1100, true);
    ASSERT_NE(active.crid, 0xFFFFFFFFu);
    checker.SetCurrentPlayerCRID(local.crid);

    const auto command = [&](DWORD crid)
    {
        MapPack pack(CMapMsgProcess::kObjUpdateCmd, 21, 0, 0, 17);
        pack.Put32(10, crid).Put(14, "abc", 3);
        return pack.Explain(m_Process);
    };
    EXPECT_EQ(command(active.crid), 1);
    EXPECT_EQ(command(inactive.crid), 1);
    EXPECT_EQ(active.calls, std::vector<std::string>{"cmd 21 abc"});
    EXPECT_TRUE(inactive.calls.empty());
    active.calls.clear();

    const auto die = [&](DWORD crid, WORD mode)
    {
        MapPack pack(CMapMsgProcess::kObjDie, mode, 0, 0, 14);
        pack.Put32(10, crid);
        return pack.Explain(m_Process);
    };
    for (RecordingMapObj* obj : {&active, &local, &monster})
    {
        EXPECT_EQ(die(obj->crid, 2), 1);
        EXPECT_EQ(die(obj->crid, 3), 1);
    }
    EXPECT_EQ(active.calls, (std::vector<std::string>{"die 2 3", "die 3 3"}));
    EXPECT_TRUE(local.calls.empty());                               // the local player does not die here
    EXPECT_EQ(monster.calls, std::vector<std::string>{"die 3 3"});  // no death animation without a battle unit
    EXPECT_TRUE(TakeSysMessages().empty());
}

// A monster that writes down how it is made to die.
class DyingMonster : public CBattleUnit
{
public:
    DyingMonster()
    {
        m_nObjType = 1100;
        SetActivedFlag(1);
        crid = CRTable_RegisterClientType(this);
    }
    ~DyingMonster() override { CRTable_Unregister(this); }
    HRESULT StartDeath(float delay, DWORD reliveKind) override
    {
        calls.push_back("death " + std::to_string(delay) + " " + std::to_string(reliveKind));
        return S_OK;
    }
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t frames) override
    {
        calls.push_back("die " + std::to_string(mode) + " " + std::to_string(frames));
        return S_OK;
    }
    DWORD crid = 0;
    std::vector<std::string> calls;
};

// A monster removed as dead (mode 3) goes at once; any other mode starts its death animation.
TEST_F(MapMsgProcess, AMonsterDiesAtOnceOnlyWithMode3)
{
    ClientCRTable table;
    systest::TestChecker checker;
    const struct
    {
        WORD mode;
        const char* want;
    } cases[] = {{3, "die 3 3"}, {0, "death 0.000000 0"}, {2, "death 0.000000 0"}};
    for (const auto& c : cases)
    {
        DyingMonster monster;
        ASSERT_TRUE(monster.IsMonster());
        MapPack pack(CMapMsgProcess::kObjDie, c.mode, 0, 0, 14);
        pack.Put32(10, monster.crid);
        EXPECT_EQ(pack.Explain(m_Process), 1);
        EXPECT_EQ(monster.calls, std::vector<std::string>{c.want}) << c.mode;
    }
}

TEST_F(MapMsgProcess, LeavingViewDropsBothPendingLoadsOfTheCRIDOnly)
{
    CActorLoadMng& actors = GetClientActorLoadMng();
    CRideLoadMng& rides = GetClientRideLoadMng();
    ASSERT_NE(actors.AddLoadInfo(0x2000031u, CActorLoadInfo()), nullptr);
    ASSERT_NE(actors.AddLoadInfo(0x2000032u, CActorLoadInfo()), nullptr);
    ASSERT_NE(rides.AddLoadInfo(0x2000031u, CRideLoadInfo()), nullptr);
    MapPack pack(CMapMsgProcess::kObjLeaveView, 0, 0, 0, 14);
    pack.Put32(10, 0x2000031u);
    EXPECT_EQ(pack.Explain(m_Process), 1);
    EXPECT_EQ(actors.FindLoadInfo(0x2000031u), nullptr);
    EXPECT_EQ(rides.FindLoadInfo(0x2000031u), nullptr);
    EXPECT_NE(actors.FindLoadInfo(0x2000032u), nullptr);
    actors.RemoveLoadInfo(0x2000032u);
}

TEST_F(MapMsgProcess, AFailedSceneChangeIsShownOnTheConsole)
{
    systest::ConsoleCapture console;
    MapPack pack(CMapMsgProcess::kChangeSceneFailed, 12, 108, 0, 10);
    EXPECT_EQ(pack.Explain(m_Process), 1);
    EXPECT_EQ(console.Take(), (std::vector<std::u16string>{u"Waring: Failed to change scene! (ErrorID=108)",
                                                           u"    Maybe the target scene is not loaded in server!"}));

    // With player data and a scene the library knows, a roll message names the scene.
    kvtest::TempDir dir;
    std::string error;
    ASSERT_TRUE(quillet::WriteRes(dir.File("texts.bin").c_str(),
                                  {{35548, u"far &001"}, {34217, u"full &001"}, {34218, u"gone &001"}, {900, u"Town"}},
                                  error))
        << error;
    ASSERT_GT(Quillet_LoadRes(dir.File("texts.bin").c_str()), 0);
    const auto record = []
    {
        kvtest::Bytes b;
        b.u32(5).i32(5).str("a.map").u32(0).i32(0).u32(900).i32(-1).i32(0).u32(0xFFFFFFFFu);
        return std::string(b.vec().begin(), b.vec().end());
    }();
    const std::string idx = dir.WriteFile(
        "Scene.idx", maptest::SceneIndex({{12, "twelve", record}, {193, "war", record}, {14, "fourteen", record}}));
    CSceneLib lib;
    ASSERT_EQ(lib.Load(idx.c_str(), 1, 0, 1, 1), S_OK);
    g_SysGobals.pSceneLib = &lib;
    nettest::PlayerDataMessages player;
    const struct
    {
        WORD scene, error;
        const char16_t* text;
    } cases[] = {{193, 5, u"far Town"}, {12, 108, u"full Town"}, {14, 3, u"gone Town"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scene);
        MapPack failed(CMapMsgProcess::kChangeSceneFailed, c.scene, c.error, 0, 10);
        EXPECT_EQ(failed.Explain(m_Process), 1);
        ASSERT_NE(player.data.GetLastRollText(), nullptr);
        EXPECT_EQ(std::u16string(player.data.GetLastRollText()), c.text);
    }
    console.Take();
    Quillet_UnloadRes();
}

TEST_F(MapMsgProcess, HostileMessagesStayInsideTheirBytes)
{
    // Every map id with random bytes of every length up to 96, each in a buffer of exactly
    // its length (the sanitizers see any read past it); property records name scene 7.
    ClientCRTable table;
    RecordingMapObj obj(1150, true);
    CSceneMng scenes;
    CScene scene;
    scenes.AddScene(7, &scene);
    g_CfgMirvane.m_Game.g_LoadCharacterFromServer = 1;
    uint32_t seed = 12345;
    const auto next = [&seed]
    {
        seed = seed * 1103515245u + 12345u;
        return static_cast<uint8_t>(seed >> 16);
    };
    const WORD ids[] = {12009, 12102, 12103, 12104, 12107, 12109, 12121, 12124, 12125, 12126, 12127};
    for (const WORD id : ids)
        for (int length = 1; length <= 96; ++length)
            for (int round = 0; round < 4; ++round)
            {
                std::vector<uint8_t> bytes(static_cast<size_t>(length));
                for (uint8_t& b : bytes) b = next();
                if (length >= 4) std::memcpy(bytes.data() + 2, &id, 2);
                if (id == CMapMsgProcess::kPropUpdates && length >= 26)
                {
                    const DWORD sceneID = 7;
                    std::memcpy(bytes.data() + 22, &sceneID, 4);
                    std::memcpy(bytes.data() + 18, &obj.crid, 4);
                }
                const int result = m_Process.Map_Explain(bytes.data(), length);
                EXPECT_TRUE(result == 1 || result == -1);
            }
    scenes.RemoveScene(7);
}

TEST_F(MapMsgProcess, DayTimeReachesTheClientSceneManager)
{
    MapPack pack(CMapMsgProcess::kDayTime, 0, 0, 0, 22);
    pack.PutF(10, 3600.0f).PutF(14, 2.0f).PutF(18, 0.0f);
    EXPECT_EQ(pack.Explain(m_Process), 1);  // no scene manager: nothing to set
    g_CfgMirvane.m_Graphic.r_ShadowLevel = 2;
    CClientSceneMng mng;
    ASSERT_EQ(CSceneMng::GetSceneMng(), &mng);
    // The word p1 is the weather switch, the float at 14 the speed.
    for (const WORD weather : {WORD{0}, WORD{1}})
    {
        pack.Put16(4, weather).PutF(14, 2.0f + weather);
        EXPECT_EQ(pack.Explain(m_Process), 1);
        EXPECT_EQ(mng.GetWeatherOn(), weather);
        EXPECT_FLOAT_EQ(mng.GetDayTimer().GetSpeed(), 2.0f + weather);
    }
}

}  // namespace

TEST_F(MapMsgProcess, EnterRoomGivesThePlayerTheCRIDOfTheServer)
{
    ClientCRTable table;
    systest::TestChecker checker;
    // Client-class receivers: the table keeps them under client CRIDs.
    RecordingMapObj player(1153, true), other(1153, true);
    checker.SetCurrentPlayerCRID(player.crid);
    MapPack pack = EnterRoom(1, 100.0f, 50.0f, 100, 5);
    pack.Put32(10, other.crid);
    EXPECT_EQ(pack.Explain(m_Process), 1);
    // The two receivers trade their CRIDs.
    EXPECT_EQ(checker.GetCurrentPlayerCRID(), other.crid);
    EXPECT_EQ(g_CRTable.GetCmdReceiver(other.crid), &player);
    EXPECT_EQ(g_CRTable.GetCmdReceiver(player.crid), &other);

    // The same CRID again changes nothing.
    MapPack again = EnterRoom(1, 100.0f, 50.0f, 100, 5);
    again.Put32(10, other.crid);
    again.Explain(m_Process);
    EXPECT_EQ(g_CRTable.GetCmdReceiver(other.crid), &player);

    // Entering the game, before the player's unit exists: the checker takes the CRID alone and
    // the table keeps its receivers.
    checker.SetCurrentPlayerCRID(0xFFFFFFFFu);
    MapPack entry = EnterRoom(1, 100.0f, 50.0f, 100, 1);
    entry.Put32(10, 0x5000u);
    entry.Explain(m_Process);
    EXPECT_EQ(checker.GetCurrentPlayerCRID(), 0x5000u);
    EXPECT_EQ(g_CRTable.GetCmdReceiver(other.crid), &player);
    EXPECT_EQ(g_CRTable.GetCmdReceiver(player.crid), &other);
}

TEST_F(MapMsgProcess, PendingLoadsKeepCommandsAndPropertyRecordsForTheirActor)
{
    g_CfgMirvane.m_Game.g_LoadCharacterFromServer = 1;
    CSceneMng scenes;
    CScene scene;
    scenes.AddScene(7, &scene);
    CActorLoadMng& actors = GetClientActorLoadMng();
    CActorLoadInfo* record = actors.AddLoadInfo(0x2000041u, CActorLoadInfo());
    ASSERT_NE(record, nullptr);
    record->SetActorMsgBuffer(QueryActorMessageBuffer());

    MapPack command(CMapMsgProcess::kObjUpdateCmd, 21, 0, 0, 17);
    command.Put32(10, 0x2000041u).Put(14, "abc", 3);
    EXPECT_EQ(command.Explain(m_Process), 1);
    MapPack props(CMapMsgProcess::kPropUpdates, 1, 0, 0, 10 + 18);
    PutPropRecord(props, 10, 18, 0x2000041u, 7);
    EXPECT_EQ(props.Explain(m_Process), 1);
    EXPECT_EQ(record->GetActorMsgBuffer()->GetNumMessages(), 2u);
    EXPECT_TRUE(TakeSysMessages().empty());  // nothing asked of the server

    // Command 4 drops what the load kept.
    MapPack drop(CMapMsgProcess::kObjUpdateCmd, 4, 0, 0, 14);
    drop.Put32(10, 0x2000041u);
    EXPECT_EQ(drop.Explain(m_Process), 1);
    EXPECT_EQ(record->GetActorMsgBuffer(), nullptr);
    EXPECT_TRUE(TakeSysMessages().empty());
    actors.RemoveLoadInfo(0x2000041u);
    scenes.RemoveScene(7);
}

TEST_F(MapMsgProcess, ObjectsEnteringViewAreCheckedAndGivenTheirRecord)
{
    ClientCRTable table;
    systest::TestChecker checker;
    nettest::PlayerDataMessages player;
    RecordingMapObj known(1150, false), local(1150, true);
    known.SetExcelID(30001, 0);
    local.SetExcelID(30002, 0);
    checker.SetCurrentPlayerCRID(local.crid);
    const auto enter = [&](WORD id, DWORD crid, DWORD excel, WORD born)
    {
        MapPack pack(id, 1, born, 0, 21);
        pack.Put32(10, crid).Put32(14, excel).Put(18, "xyz", 3);
        return pack.Explain(m_Process);
    };

    g_CfgMirvane.m_Game.g_LoadCharacterFromServer = 0;
    EXPECT_EQ(enter(CMapMsgProcess::kObjEnterView, known.crid, 30001, 0), 1);
    EXPECT_TRUE(known.calls.empty());  // not loading characters from the server
    g_CfgMirvane.m_Game.g_LoadCharacterFromServer = 1;

    // Another Excel id under the CRID: the object dies.
    EXPECT_EQ(enter(CMapMsgProcess::kObjEnterView, known.crid, 30009, 0), -1);
    EXPECT_EQ(known.calls, std::vector<std::string>{"die 3 3"});
    known.calls.clear();
    // Its own: activated and given the record.
    EXPECT_EQ(enter(CMapMsgProcess::kObjEnterViewRefresh, known.crid, 30001, 0), 1);
    EXPECT_EQ(known.calls, std::vector<std::string>{"init xyz"});
    EXPECT_EQ(known.IsActived(), 1);
    EXPECT_TRUE(TakeSysMessages().empty());

    // The local player's entry is announced to the system and to the player data.
    EXPECT_EQ(enter(CMapMsgProcess::kObjEnterView, local.crid, 30002, 1), 1);
    const std::vector<SSentSysMsg> sent = TakeSysMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, CMapMsgProcess::kSysMsgPlayerEntered);
    EXPECT_EQ(sent[0].body, std::string(reinterpret_cast<const char*>(&local.crid), 4));
    EXPECT_EQ(nettest::PlayerDataMessages::Lines(), std::vector<std::string>{"40104 0 0 0 0  no-pack"});

    // A refresh that cancels drops both pending loads of the CRID and touches no object.
    CActorLoadMng& actors = GetClientActorLoadMng();
    CRideLoadMng& rides = GetClientRideLoadMng();
    ASSERT_NE(actors.AddLoadInfo(known.crid, CActorLoadInfo()), nullptr);
    ASSERT_NE(rides.AddLoadInfo(known.crid, CRideLoadInfo()), nullptr);
    known.calls.clear();
    EXPECT_EQ(enter(CMapMsgProcess::kObjEnterViewRefresh, known.crid, 30001, 1), 1);
    EXPECT_EQ(actors.FindLoadInfo(known.crid), nullptr);
    EXPECT_EQ(rides.FindLoadInfo(known.crid), nullptr);
    EXPECT_TRUE(known.calls.empty());
}

namespace
{
std::vector<std::string> g_mapNotices;

void RecordMapNotice(int kind, int a, int b, int c, const char*, const char16_t*, int)
{
    g_mapNotices.push_back(std::to_string(kind) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                           std::to_string(c));
}
}  // namespace

TEST_F(MapMsgProcess, EnteringThePlayersOwnSceneOnlyMovesItWithTheShortLoadingScreenForLongJumps)
{
    ClientCRTable table;
    systest::TestChecker checker;
    nettest::PlayerDataMessages player;
    g_mapNotices.clear();
    player.data.SetUICallBackFunc(RecordMapNotice);
    CScene scene;
    scene.SetIdentity(7, nullptr);
    RecordingMapObj me(1153, true);
    me.SetScene(&scene);
    checker.SetCurrentPlayerCRID(me.crid);

    // (mode, x): a jump of 60 from (10, 20) asks for the loading screen outside game entry.
    const struct
    {
        WORD mode;
        float x;
        bool loading;
    } cases[] = {{0, 70.0f, true}, {1, 70.0f, false}, {0, 50.0f, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        me.SetPos(c.x, 20.0f, 0);
        g_mapNotices.clear();
        MapPack pack = EnterRoom(c.mode, 100.0f, 50.0f, 100, 5);
        pack.Put32(10, me.crid);
        EXPECT_EQ(pack.Explain(m_Process), 1);
        EXPECT_EQ(std::count(g_mapNotices.begin(), g_mapNotices.end(), "0 72 3 0"), c.loading ? 1 : 0);
        const std::vector<SSentSysMsg> sent = TakeSysMessages();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().id, CMapMsgProcess::kSysMsgSceneEntered);
        EXPECT_EQ(sent.back().p1, 1);
        EXPECT_EQ(sent.back().p2, c.mode);
        EXPECT_EQ(sent.back().p3, 7);
    }
    me.SetScene(nullptr);
}

// At character select the world's messages are the answer to the enter-game command: before
// it one changes nothing (the entering-map message of a server that was asked nothing sends
// nothing and takes no CRID); after it they are taken. Outside select, loading and the game
// they are never taken.
TEST_F(MapMsgProcess, TheWorldsMessagesWaitForTheEnterGameCommand)
{
    systest::TestChecker checker;
    checker.SetCurrentPlayerCRID(0xFFFFFFFFu);
    nettest::PlayerDataMessages player;
    g_mapNotices.clear();
    player.data.SetUICallBackFunc(RecordMapNotice);
    CNewNetClient net;
    CNewNetClient* const savedNet = CNewNetClient::m_pNewNetClient;
    CNewNetClient::m_pNewNetClient = &net;
    int calls = 0;
    m_Process.SetVoidFuncCallback(new CountingCallback(&calls));
    const auto entry = []
    {
        MapPack pack = EnterRoom(1, 100.0f, 50.0f, 100, 5);
        pack.Put32(26, 1);
        return pack;
    };
    for (const nettest::SWorldState& c : nettest::kWorldStates)
    {
        SCOPED_TRACE(std::to_string(c.state) + (c.asked ? " asked" : ""));
        m_Modules.SetModuleState(c.state);
        m_Modules.Run();
        net.SetEnterGameAsked(c.asked ? 1 : 0);
        checker.SetCurrentPlayerCRID(0xFFFFFFFFu);
        g_mapNotices.clear();
        calls = 0;
        MapPack pack = entry();
        EXPECT_EQ(pack.Explain(m_Process), c.taken ? 1 : -1);
        EXPECT_EQ(calls, c.taken ? 1 : 0);
        EXPECT_EQ(checker.GetCurrentPlayerCRID(), c.taken ? 0x1000005u : 0xFFFFFFFFu);
        EXPECT_EQ(TakeSysMessages().empty(), !c.taken);
        if (!c.taken)
        {
            EXPECT_TRUE(g_mapNotices.empty());
        }
        // The other world messages wait the same way.
        MapPack dayTime(CMapMsgProcess::kDayTime, 0, 0, 0, 22);
        EXPECT_EQ(dayTime.Explain(m_Process), c.taken ? 1 : -1);
    }
    CNewNetClient::m_pNewNetClient = savedNet;
}

// An entering-map message the client cannot follow (no CRID, a CRID the player's unit cannot
// take: of another class or past the table's slots, a place that is not a number or lies off the map the player stands
// on, a scene the scene library does not hold) changes nothing: the failure is logged and reported to the server (18102
// with 0), the callback does not run, the player keeps its CRID and place and no loading screen starts.
TEST_F(MapMsgProcess, AnEnteringMapMessageTheClientCannotFollowChangesNothing)
{
    ClientCRTable table;
    systest::TestChecker checker;
    nettest::PlayerDataMessages player;
    player.data.SetUICallBackFunc(RecordMapNotice);
    CGameMap map;
    ASSERT_EQ(map.BuildBlank(4, nullptr), S_OK);  // 16 units a side
    CScene scene;
    scene.SetIdentity(7, &map);
    RecordingMapObj me(1153, true);
    me.SetScene(&scene);
    me.SetPos(8.0f, 8.0f, 0);
    checker.SetCurrentPlayerCRID(me.crid);
    kvtest::TempDir dir;
    const auto record = []
    {
        kvtest::Bytes b;
        b.u32(5).i32(5).str("a.map").u32(0).i32(0).u32(900).i32(-1).i32(0).u32(0xFFFFFFFFu);
        return std::string(b.vec().begin(), b.vec().end());
    }();
    CSceneLib lib;
    ASSERT_EQ(lib.Load(dir.WriteFile("Scene.idx", maptest::SceneIndex({{7, "seven", record}})).c_str(), 1, 0, 1, 1),
              S_OK);
    g_SysGobals.pSceneLib = &lib;
    int calls = 0;
    m_Process.SetVoidFuncCallback(new CountingCallback(&calls));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* name;
        WORD scene;
        uint32_t crid;
        float x, z;
        const char* logged;
    } cases[] = {
        {"no CRID", 7, 0xFFFFFFFFu, 9.0f, 9.0f, "no CRID"},
        {"x not a number", 7, 0, nan, 9.0f, "not a number"},
        {"z infinite", 7, 0, 9.0f, -inf, "not a number"},
        {"off the map", 7, 0, 9.0f, 1e30f, "off the map"},
        {"below the map", 7, 0, -0.5f, 9.0f, "off the map"},
        {"unknown scene", 8, 0, 9.0f, 9.0f, "scene library"},
        {"a CRID of another class", 7, 0xA10100F0u, 9.0f, 9.0f, "cannot take"},
        {"a CRID past the slots of its class", 7, 0x1FFFFFFu, 9.0f, 9.0f, "cannot take"},
        {"unknown scene, no CRID and no place", 0, 0xFFFFFFFFu, nan, nan, "no CRID"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_mapNotices.clear();
        calls = 0;
        const size_t logs = m_Capture.Texts().size();
        MapPack pack = EnterRoom(0, 100.0f, 50.0f, 100, 5);
        pack.Put16(4, c.scene).Put32(10, c.crid ? c.crid : me.crid).PutF(14, c.x).PutF(18, c.z).Put32(26, 1);
        EXPECT_EQ(pack.Explain(m_Process), -1);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(checker.GetCurrentPlayerCRID(), me.crid);
        EXPECT_FLOAT_EQ(me.GetPos()->x, 8.0f);
        EXPECT_FLOAT_EQ(me.GetPos()->z, 8.0f);
        EXPECT_TRUE(g_mapNotices.empty());
        const std::vector<SSentSysMsg> sent = TakeSysMessages();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, CMapMsgProcess::kSysMsgSceneEntered);
        EXPECT_EQ(sent[0].p1, 0);
        EXPECT_EQ(sent[0].p2, 0);
        EXPECT_EQ(sent[0].p3, c.scene);
        const std::vector<std::string> texts = m_Capture.Texts();
        ASSERT_GT(texts.size(), logs);
        bool logged = false;
        for (size_t i = logs; i < texts.size(); ++i) logged = logged || texts[i].find(c.logged) != std::string::npos;
        EXPECT_TRUE(logged);
    }
    // A place on the map of the player's scene is followed.
    MapPack inside = EnterRoom(0, 100.0f, 50.0f, 100, 5);
    inside.Put32(10, me.crid).PutF(14, 12.0f).PutF(18, 3.0f);
    EXPECT_EQ(inside.Explain(m_Process), 1);
    EXPECT_EQ(calls, 1);
    const std::vector<SSentSysMsg> sent = TakeSysMessages();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().id, CMapMsgProcess::kSysMsgSceneEntered);
    EXPECT_EQ(sent.back().p1, 1);
    me.SetScene(nullptr);
    g_SysGobals.pSceneLib = nullptr;
}

namespace
{
constexpr DWORD kLoadFigureID = 4;
constexpr DWORD kRideRow = 900;

// The actors 1 (a monster) and 2 (a player character), both of figure 4, whose default skin
// set of body part 2 is 33.
struct LoadLibs
{
    LoadLibs()
    {
        std::filesystem::create_directories(dir.File("in"));
        std::filesystem::create_directories(dir.File("Data"));
        const std::string figureIdx = dir.File("Data/ActorFigure.idx");
        {
            CActorFigureLib writer;
            EXPECT_EQ(writer.Create(figureIdx.c_str(), "ActorFigure", 0), S_OK);
            CActorFigure figure;
            figure.SetDefaultSkinSetID(2, 33);
            const std::vector<uint8_t> bytes = kvtest::Store([&](CBXArchive& ar) { return figure.Serialize(ar, 1); });
            DWORD id = 0;
            EXPECT_EQ(writer.Import(dir.WriteFile("in/beast.fig", std::string(bytes.begin(), bytes.end())).c_str(), &id,
                                    kLoadFigureID),
                      S_OK);
        }
        figures = std::make_unique<CActorFigureLib>();
        EXPECT_EQ(figures->Load(figureIdx.c_str(), 0, 1, 1), S_OK);
        const std::string actorIdx =
            systest::WriteActorLib(dir, {{"beast.ini", 1100}, {"hero.ini", 1150}}, 1, kLoadFigureID);
        actors = std::make_unique<CActorLib>();
        EXPECT_EQ(actors->Load(actorIdx.c_str(), 0, 1, 1, 0), S_OK);
    }

    kvtest::TempDir dir;
    std::unique_ptr<CActorFigureLib> figures;
    std::unique_ptr<CActorLib> actors;
};

std::vector<uint8_t> SoldierInit(int profession, uint8_t rideState)
{
    CSlodierInitData rec;
    rec.m_nProfession = profession;
    rec.m_byRideState = rideState;
    rec.m_dwRideExcelID = kRideRow;
    std::vector<uint8_t> bytes(4096);
    const int length = rec.SaveToBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
    EXPECT_GT(length, 0);
    bytes.resize(static_cast<size_t>(std::max(length, 0)));
    return bytes;
}

template <class Task>
Task* AsTask(const CSceneLoadingWorker::TaskPtr& task, ENUM_SCENE_WORKER_TASK kind)
{
    return task && task->GetTaskType() == kind ? static_cast<Task*>(task.get()) : nullptr;
}

void ReleaseQueued(CSceneLoadingWorker& worker)
{
    while (CSceneLoadingWorker::TaskPtr task = worker.PopTask()) CSceneLoadingWorker::ReleaseTask(task.get());
}
}  // namespace

TEST_F(MapMsgProcess, BackgroundLoadsAreStartedFinishedAndAdopted)
{
    ClientCRTable table;
    LoadLibs libs;
    ASSERT_EQ(CActorLib::GetActorLib(), libs.actors.get());
    kvtest::ScopedTableLoad<CNpcTable> npc(g_NpcTable,
                                           kvtest::TableRow(g_NpcTable.GetMaxCol(), {{0, "10001"}, {8, "1"}}));
    g_CfgMirvane.m_Game.g_LoadCharacterFromServer = 1;
    g_CfgMirvane.m_Game.MultiThreadLoadAttackPlayer = 1;
    CClientSceneMng mng;
    CSceneLoadingWorker& worker = *mng.GetLoadingWorker();
    systest::TestObjBuilder builder;
    CActorLoadMng& actors = GetClientActorLoadMng();
    const DWORD crid = 0x61;
    MapPack enter(CMapMsgProcess::kObjEnterView, 1, 0, 0, 21);
    enter.Put32(10, crid).Put32(14, 10001).Put(18, "xyz", 3);

    // Started: a load of actor 1 on the worker, the message kept with its record.
    EXPECT_EQ(enter.Explain(m_Process), -1);
    CActorLoadInfo* record = actors.FindLoadInfo(crid);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->GetActorMsgBuffer(), nullptr);
    EXPECT_EQ(record->GetActorMsgBuffer()->GetNumMessages(), 1u);
    CSceneLoadingWorker::TaskPtr task = worker.PopTask();
    auto* load = AsTask<SLoadAttackPlayerDataTask>(task, SCENE_WORKER_TASK_LOAD_ATTACK_PLAYER);
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->m_Key, crid);
    EXPECT_EQ(load->m_dwActorID, 1u);
    EXPECT_EQ(load->m_dwValue, 1u);

    // While it runs the object waits and nothing new is started.
    EXPECT_EQ(enter.Explain(m_Process), -1);
    EXPECT_EQ(worker.PopTask(), nullptr);
    EXPECT_EQ(g_CRTable.GetCmdReceiver(crid), nullptr);
    EXPECT_EQ(record->GetActorMsgBuffer()->GetNumMessages(), 1u);

    // Finished: the record takes the player and the kept message makes the object from it.
    load->m_pAttackPlayer = new CAttackPlayer;
    mng.DealWithLoadResult(task.get());
    auto* obj = dynamic_cast<CSceneObj*>(g_CRTable.GetCmdReceiver(crid));
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetAttrib(), libs.actors->GetActorAttrib(1));
    EXPECT_EQ(obj->IsActived(), 1);
    EXPECT_EQ(actors.FindLoadInfo(crid), nullptr);
    EXPECT_EQ(actors.m_dwLastCRID, 0xFFFFFFFFu);
    EXPECT_TRUE(TakeSysMessages().empty());  // nothing asked of the server
    // The stand-in took no player: it goes back to the worker rather than being lost.
    CSceneLoadingWorker::TaskPtr back = worker.PopTask();
    ASSERT_NE(AsTask<SUnloadAttackPlayerDataTask>(back, SCENE_WORKER_TASK_RELEASE_ATTACK_PLAYER), nullptr);
    CSceneLoadingWorker::ReleaseTask(back.get());
    builder.DeleteObj(obj);

    // A death drops a finished load the same way.
    record = actors.AddLoadInfo(0x62, CActorLoadInfo());
    ASSERT_NE(record, nullptr);
    record->m_nLoadState = 1;
    record->m_pAttackPlayer = new CAttackPlayer;
    MapPack die(CMapMsgProcess::kObjDie, 2, 0, 0, 14);
    die.Put32(10, 0x62);
    EXPECT_EQ(die.Explain(m_Process), 1);
    EXPECT_EQ(actors.FindLoadInfo(0x62), nullptr);
    back = worker.PopTask();
    ASSERT_NE(AsTask<SUnloadAttackPlayerDataTask>(back, SCENE_WORKER_TASK_RELEASE_ATTACK_PLAYER), nullptr);
    CSceneLoadingWorker::ReleaseTask(back.get());
}

TEST_F(MapMsgProcess, UnitsMadeWithNoSceneAreFreedWhenTheSceneManagerReleases)
{
    ClientCRTable table;
    LoadLibs libs;
    kvtest::ScopedTableLoad<CNpcTable> npc(g_NpcTable,
                                           kvtest::TableRow(g_NpcTable.GetMaxCol(), {{0, "10001"}, {8, "1"}}));
    g_CfgMirvane.m_Game.g_LoadCharacterFromServer = 1;
    g_CfgMirvane.m_Game.MultiThreadLoadAttackPlayer = 0;
    systest::TestObjBuilder builder;
    const auto enter = [&](DWORD crid)
    {
        MapPack pack(CMapMsgProcess::kObjEnterView, 1, 0, 0, 21);
        pack.Put32(10, crid).Put32(14, 10001).Put(18, "xyz", 3);
        return pack.Explain(m_Process);
    };
    const auto unit = [](DWORD crid) { return dynamic_cast<CSceneObj*>(g_CRTable.GetCmdReceiver(crid)); };

    CSceneMng scenes;
    ASSERT_EQ(CSceneMng::GetSceneMng(), &scenes);
    ASSERT_EQ(scenes.GetCurrentScene(), nullptr);
    // No scene is current (its map never loads): the units are made and wait without one.
    EXPECT_EQ(enter(0x61), 1);
    EXPECT_EQ(enter(0x62), 1);
    ASSERT_NE(unit(0x61), nullptr);
    ASSERT_NE(unit(0x62), nullptr);
    EXPECT_EQ(unit(0x61)->GetScene(), nullptr);
    EXPECT_EQ(scenes.GetUnplacedObjs(), (std::set<DWORD>{0x61, 0x62}));
    // One is freed by its owner meanwhile: the release leaves it alone.
    builder.DeleteObj(unit(0x62));
    ASSERT_EQ(unit(0x62), nullptr);

    // Releasing frees the one still waiting (the leak check sees the rest) and forgets both.
    scenes.Release();
    EXPECT_EQ(unit(0x61), nullptr);
    EXPECT_TRUE(scenes.GetUnplacedObjs().empty());
    EXPECT_EQ(g_CRTable.GetNumTotalCRs(), 0u);
}

TEST_F(MapMsgProcess, PlayerCharacterLoadsTakeTheirLooksAndAreCheckedBeforeUse)
{
    LoadLibs libs;
    std::map<int, std::string> cells = {{0, std::to_string(kRideRow)}, {2, "7"}, {8, "4"}};
    for (int i = 0; i < 7; ++i) cells[13 + i] = std::to_string(130 + i);
    kvtest::ScopedTableLoad<CRideItemExtraAttribTable> ride(
        g_RideItemExtraAttribTable, kvtest::TableRow(g_RideItemExtraAttribTable.GetMaxCol(), cells));
    CActorLoadMng& actors = GetClientActorLoadMng();
    CRideLoadMng& rides = GetClientRideLoadMng();
    const DWORD crid = 0x2000061u;
    const std::vector<uint8_t> foot = SoldierInit(1, 0), mounted = SoldierInit(1, 1);
    const auto load = [](DWORD key, DWORD actor, const std::vector<uint8_t>& init)
    { return CMapMsgProcess::LoadActor(key, actor, init.data(), static_cast<DWORD>(init.size())); };
    // Without a worker to run it no load is registered.
    EXPECT_FALSE(load(crid, 2, foot));
    EXPECT_EQ(actors.FindLoadInfo(crid), nullptr);
    CSceneMng scenes;
    CSceneLoadingWorker& worker = *scenes.GetLoadingWorker();
    const auto check = [](DWORD key, DWORD actor, const std::vector<uint8_t>& init)
    { return CMapMsgProcess::CheckPreload(key, actor, init.data(), static_cast<DWORD>(init.size())); };

    // On foot: the character's own actor, the worn looks or else the figure's defaults.
    ASSERT_TRUE(load(crid, 2, foot));
    CSceneLoadingWorker::TaskPtr task = worker.PopTask();
    auto* body = AsTask<SLoadAttackPlayerDataTask>(task, SCENE_WORKER_TASK_LOAD_ATTACK_PLAYER);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->m_dwActorID, 2u);
    EXPECT_EQ(body->m_dwSkinSetID[2], 33u);
    EXPECT_EQ(body->m_dwSkinSetID[0], 0xFFFFFFFFu);
    CActorLoadInfo* record = actors.FindLoadInfo(crid);
    ASSERT_NE(record, nullptr);

    // Finished with those looks it fits; once the character has mounted it no longer does.
    record->m_nLoadState = 1;
    record->m_dwLoadID0 = body->m_dwActorID;
    std::copy(std::begin(body->m_dwSkinSetID), std::end(body->m_dwSkinSetID), std::begin(record->m_dwSkinSetID));
    EXPECT_TRUE(check(crid, 2, foot));
    EXPECT_FALSE(check(crid, 2, mounted));
    EXPECT_EQ(actors.FindLoadInfo(crid), nullptr);  // cancelled

    // Mounted: the mount's actor and figure of the table for the profession, its seven skins.
    ASSERT_TRUE(load(crid, 2, mounted));
    task = worker.PopTask();
    auto* mount = AsTask<SLoadRideAttackPlayerTask>(task, SCENE_WORKER_TASK_LOAD_RIDE_PLAYER);
    ASSERT_NE(mount, nullptr);
    EXPECT_EQ(mount->m_Key, crid);
    EXPECT_EQ(mount->m_dwActorID, 7u);
    EXPECT_EQ(mount->m_dwValue, 2u);
    EXPECT_EQ(mount->m_dwRideFigureID, 4u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(mount->m_dwRideSkinSetID[i], static_cast<DWORD>(130 + i)) << i;
    EXPECT_EQ(mount->m_dwRideSkinSetID[8], 0xFFFFFFFFu);
    EXPECT_EQ(mount->m_dwSkinSetID[2], 33u);
    EXPECT_EQ(actors.FindLoadInfo(crid), nullptr);
    // Finished as the ride result keeps it, it fits the mounted looks only.
    CRideLoadInfo* riding = rides.FindLoadInfo(crid);
    ASSERT_NE(riding, nullptr);
    riding->m_nLoadState = 1;
    riding->m_dwLoadID0 = mount->m_dwActorID;
    riding->m_dwLoadID1 = mount->m_dwValue;
    std::copy(std::begin(mount->m_dwSkinSetID), std::end(mount->m_dwSkinSetID), std::begin(riding->m_dwSkinSetID));
    std::copy(std::begin(mount->m_dwRideSkinSetID), std::end(mount->m_dwRideSkinSetID),
              std::begin(riding->m_dwRideSkinSetID));
    EXPECT_TRUE(check(crid, 2, mounted));
    EXPECT_FALSE(check(crid, 2, foot));
    EXPECT_EQ(rides.FindLoadInfo(crid), nullptr);

    // A record that does not read is refused with a bad error and registers nothing.
    const std::vector<uint8_t> junk = {1, 2, 3};
    EXPECT_FALSE(load(crid + 1, 2, junk));
    EXPECT_EQ(actors.FindLoadInfo(crid + 1), nullptr);
    EXPECT_EQ(worker.PopTask(), nullptr);
    bool logged = false;
    for (const std::string& text : m_Capture.Texts()) logged = logged || text.find("LoadActor()") != std::string::npos;
    EXPECT_TRUE(logged);
    // Other units always fit.
    EXPECT_TRUE(check(crid + 1, 1, junk));
    ReleaseQueued(worker);
}

namespace
{
// A scene built far enough to have its script objects.
class ScriptScene : public CScene
{
public:
    using CScene::BaseBuild;
};

// A unit of a nation, counting the skill states switched on and off.
class NationUnit : public CBattleUnit
{
public:
    explicit NationUnit(int nation, bool active = true) : nation(nation)
    {
        m_nObjType = 1153;
        SetActivedFlag(active ? 1 : 0);
        crid = CRTable_RegisterClientType(this);
    }
    ~NationUnit() override { CRTable_Unregister(this); }
    int GetCountry() const override { return nation; }
    HRESULT EnableSkillState(DWORD state, int inner, int) override
    {
        if (inner)
            on.push_back(state);
        else
            ++offs;
        return S_OK;
    }
    int nation;
    DWORD crid = 0;
    std::vector<DWORD> on;
    int offs = 0;
};
}  // namespace

TEST_F(MapMsgProcess, ScriptObjectUpdatesGoToTheScriptObjectsOfThePlayersScene)
{
    ClientCRTable table;
    systest::TestChecker checker;
    kvtest::TempDir dir;
    CSceneLib lib;
    ASSERT_EQ(
        lib.Load(dir.WriteFile("Scene.idx", maptest::SceneIndex({{1, "here", maptest::SceneRecord("here.map", {})}}))
                     .c_str(),
                 1, 0, 1, 1),
        S_OK);
    g_SysGobals.pSceneLib = &lib;
    CMBChainPool chains;
    CBoundTreeNodePool nodes;
    CBoundTreeLeafPool leaves;
    SMapPoolPointer pools;
    pools.pMBChainPool = &chains;
    pools.pBTNodePool = &nodes;
    pools.pBTLeafPool = &leaves;
    std::string map = maptest::MapFileBytes(maptest::HeaderOfSide(8), {});
    CBXMemoryFile file;
    ASSERT_EQ(file.CreateOnExternBuffer(map.data(), static_cast<uint32_t>(map.size())), S_OK);
    ScriptScene scene;
    ASSERT_EQ(scene.BaseBuild(&pools, 1, 0, 3, &file), S_OK);
    CScriptObjectMng* scripts = scene.GetScriptObjMng();
    ASSERT_NE(scripts, nullptr);
    RecordingMapObj me(1153, true);
    checker.SetCurrentPlayerCRID(me.crid);

    // Kind 0: the script id, then the object's state record.
    CBuildingStateInfo state;
    state.nID = 9;
    state.nState = 2;
    std::vector<uint8_t> record(64);
    const int length = state.SaveToBuffer(record.data(), static_cast<unsigned>(record.size()));
    ASSERT_GT(length, 0);
    const auto update = [&](DWORD scriptID)
    {
        MapPack pack(CMapMsgProcess::kScriptObjUpdate, 0, 0, 0, 14 + length);
        pack.Put32(10, scriptID).Put(14, record.data(), static_cast<size_t>(length));
        return pack.Explain(m_Process);
    };
    EXPECT_EQ(update(5), 1);
    EXPECT_EQ(scripts->GetObjectScriptInfo(5), nullptr);  // the player is in no scene
    me.SetScene(&scene);
    EXPECT_EQ(update(5), 1);
    const CObjectScriptInfo* info = scripts->GetObjectScriptInfo(5);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->dwState, 9u);
    EXPECT_EQ(info->dwMode, 2u);
    me.SetScene(nullptr);
}

TEST_F(MapMsgProcess, NationFireReachesTheUnitsOfItsNationsInTheCurrentScene)
{
    ClientCRTable table;
    systest::TestChecker checker;
    CSceneMng scenes;
    ASSERT_EQ(scenes.Build(3), S_OK);
    CScene scene;
    scene.SetIdentity(7, nullptr);
    ASSERT_EQ(scenes.SetScene(0, &scene), S_OK);
    scenes.SetCurrentSceneIndex(0);
    NationUnit first(1), second(2), stranger(5), local(3), asleep(1, false);
    for (NationUnit* unit : {&first, &second, &stranger, &asleep}) scene.GetDynamicObjMng().Insert(unit->crid, unit);
    checker.SetCurrentPlayerCRID(local.crid);  // outside the scene's managers

    // Scene 7; nations 1, 2 and 3 with fires 2, 0 and 4.
    MapPack fire(CMapMsgProcess::kNationFire, 0, 0, 0, 17);
    const uint8_t body[] = {7, 1, 2, 3, 2, 0, 4};
    fire.Put(10, body, sizeof(body));
    fire.m_Bytes[10] = 8;  // another scene: nothing
    EXPECT_EQ(fire.Explain(m_Process), 1);
    EXPECT_EQ(first.offs + second.offs + local.offs, 0);
    fire.m_Bytes[10] = 7;
    EXPECT_EQ(fire.Explain(m_Process), 1);
    // Each fire clears the four fire states and sets the one of its value.
    EXPECT_EQ(first.on, std::vector<DWORD>{66});
    EXPECT_EQ(first.offs, 4);
    EXPECT_TRUE(second.on.empty());
    EXPECT_EQ(second.offs, 4);
    EXPECT_EQ(local.on, std::vector<DWORD>{68});
    EXPECT_EQ(stranger.offs + asleep.offs, 0);
    for (NationUnit* unit : {&first, &second, &stranger, &asleep}) scene.GetDynamicObjMng().Remove(unit->crid);
    scenes.SetScene(0, nullptr);
}
