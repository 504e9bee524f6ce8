#include "objects/net/NetUpdateMng.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "base/packs/SwitchPackPool.h"
#include "objects/battle/Soldier.h"
#include "rules/front/player/KVPlayer.h"
#include "system/command/CRIDTable.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/SceneObj.h"
#include "testing/allocation_counter.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/recording_central.h"
#include "testing/rules/test_world.h"

namespace
{
using ::testing::HasSubstr;

// A scene object with a notify list the test fills.
class NetTestObj : public CSceneObj
{
public:
    explicit NetTestObj(int16_t type) { m_nObjType = type; }
    CNotifyPlayerList* GetNotifyPlayerList() override { return &notify; }
    int IsHavePlayerToNotify() const override { return notify.empty() ? 0 : 1; }
    void MarkPlayer() { SetPlayerObj(1); }

    CNotifyPlayerList notify;
};

class NetUpdateMngTest : public ::testing::Test
{
protected:
    NetUpdateMngTest() : m_savedMode(g_SysGobals.nRunMode)
    {
        SetMode(CODE_WORKMODE_SERVER);
        scene.SetIdentity(12, &map);
        sceneMng.AddScene(12, &scene);
        EXPECT_EQ(map.BuildBlank(4, nullptr), S_OK);
    }
    ~NetUpdateMngTest() override
    {
        mng.CleanUp();
        for (auto& obj : objects)
            if (obj->GetScene()) obj->GetScene()->DetachObj(obj->GetCRID());
        objects.clear();
        g_CRTable.Release();
        g_SysGobals.nRunMode = m_savedMode;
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

    // An object registered with its CRID, standing in the scene when `attach` is set.
    NetTestObj& Obj(int16_t type, DWORD crid, bool attach = true)
    {
        auto obj = std::make_unique<NetTestObj>(type);
        EXPECT_EQ(g_CRTable.AddCmdReceiverWithSpecifiedID(obj.get(), crid), S_OK);
        obj->Build();
        obj->SetPos(3.0f, 0.0f, 3.0f, 0);
        obj->SetActived(1);
        objects.push_back(std::move(obj));
        if (attach)
        {
            EXPECT_EQ(scene.AttachObj(crid, static_cast<ECurrentState>(2)), S_OK);
        }
        return *objects.back();
    }
    // A player's soldier with a ready rules player.
    NetTestObj& Soldier(DWORD crid, int netID)
    {
        NetTestObj& obj = Obj(1150, crid, false);
        obj.MarkPlayer();
        CKVPlayer* player = world.Player(netID, netID + 1000);
        player->SetClientReady(1);
        obj.SetKVObject(player);
        EXPECT_EQ(scene.AttachObj(crid, static_cast<ECurrentState>(2)), S_OK);
        return obj;
    }
    std::vector<int> NetOrder() const
    {
        std::vector<int> ids;
        for (int i = 0; i < mng.GetPlayerNumber(); ++i)
            ids.push_back(static_cast<int>(mng.GetPlayerInfoByIndex(i)->m_dwID0));
        return ids;
    }

    int32_t m_savedMode;
    kvtest::TestWorld world;
    kvtest::RecordingCentral central;
    CSceneMng sceneMng;
    CGameMap map;
    CScene scene;
    CNetUpdateMng mng;
    std::vector<std::unique_ptr<NetTestObj>> objects;
};

TEST_F(NetUpdateMngTest, AddPlayerRefusesAndReplacesDuplicates)
{
    kvtest::ErrorLogCapture capture;
    NetTestObj& dead = Soldier(101, 1);
    dead.SetLiving(0);
    NetTestObj& monster = Obj(1100, 102);
    monster.SetKVObject(world.Person());
    NetTestObj& noRules = Obj(1150, 103);
    noRules.MarkPlayer();
    EXPECT_EQ(mng.AddPlayer(1, 999, 12), 0);  // no receiver
    EXPECT_EQ(mng.AddPlayer(1, 101, 12), 0);
    EXPECT_EQ(mng.AddPlayer(1, 102, 12), 0);
    EXPECT_EQ(capture.Lines().size(), 0u);
    EXPECT_EQ(mng.AddPlayer(1, 103, 12), 0);
    EXPECT_EQ(mng.GetPlayerNumber(), 0);
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("NetPropUpdate"));
    EXPECT_THAT(lines[0], HasSubstr("183"));
    EXPECT_THAT(lines[0], HasSubstr("IDNet=1"));

    NetTestObj& first = Soldier(104, 7);
    Soldier(105, 9);
    ASSERT_EQ(mng.AddPlayer(7, 104, 12), 1);
    ASSERT_EQ(mng.AddPlayer(7, 105, 12), 1);
    EXPECT_EQ(mng.GetPlayerNumber(), 1);
    int index = 5;
    EXPECT_EQ(mng.GetCharacterIDByCRID(104, &index), -1);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(mng.GetCharacterIDByCRID(105, &index), 7);
    EXPECT_EQ(index, 0);
    lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[1], HasSubstr("已经有一个IDNet=7的PlayerInfo存在"));
    EXPECT_THAT(lines[1], HasSubstr("158"));
    // The replaced entry's receiver, its pointer at full width.
    char full[32];
    std::snprintf(full, sizeof full, "0x%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&first)));
    EXPECT_THAT(lines[1], HasSubstr(full));
    EXPECT_EQ(mng.RefreshOnePlayersRange(3), E_FAIL);
}

TEST_F(NetUpdateMngTest, BothOrdersStaySortedThroughAddsAndRemovals)
{
    const struct
    {
        DWORD crid;
        int net;
        DWORD scene;
    } players[] = {{140, 3, 12}, {110, 8, 13}, {130, 1, 12}, {120, 5, 13}, {150, 2, 12}};
    const CKVObject* rulesOf5 = nullptr;
    for (const auto& p : players)
    {
        NetTestObj& soldier = Soldier(p.crid, p.net);
        if (p.net == 5) rulesOf5 = soldier.GetKVObject();
        ASSERT_EQ(mng.AddPlayer(p.net, p.crid, p.scene), 1);
    }
    EXPECT_EQ(NetOrder(), (std::vector<int>{1, 2, 3, 5, 8}));
    const DWORD crids[] = {110, 120, 130, 140, 150};
    for (int i = 0; i < 5; ++i)
    {
        int index = -1;
        ASSERT_NE(mng.GetPlayerInfoByCRID(crids[i], &index), nullptr);
        EXPECT_EQ(index, i);
    }
    // The rules library's player answers first.
    ASSERT_NE(rulesOf5, nullptr);
    EXPECT_EQ(mng.GetCRIDByCharacterID(5), static_cast<DWORD>(rulesOf5->GetActorCRID()));
    EXPECT_EQ(mng.GetCRIDByCharacterID(4), 0xFFFFFFFFu);

    mng.RemovePlayerByNetID(3);
    mng.RemovePlayerByCRID(110);
    EXPECT_EQ(NetOrder(), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(mng.GetCharacterIDByCRID(120), 5);
    mng.RemovePlayerBySceneID(12);
    EXPECT_EQ(NetOrder(), (std::vector<int>{5}));
    int index = -1;
    EXPECT_EQ(mng.GetCharacterIDByCRID(120, &index), 5);
    EXPECT_EQ(index, 0);
    mng.RemovePlayerByCharacterIndex(3);  // out of range: nothing
    mng.RemovePlayerByCRIndex(0);
    EXPECT_EQ(mng.GetPlayerNumber(), 0);
}

TEST_F(NetUpdateMngTest, TheSoldierHoldsItsEntryWhileListed)
{
    struct TestSoldier : CSoldier
    {
        TestSoldier() { SetPlayerObj(1); }
    } soldier;
    ASSERT_EQ(g_CRTable.AddCmdReceiverWithSpecifiedID(&soldier, 120), S_OK);
    soldier.SetKVObject(world.Player(3, 1003));
    ASSERT_EQ(mng.AddPlayer(3, 120, 12), 1);
    EXPECT_EQ(soldier.GetPlayerInfo(), mng.GetPlayerInfoByCRID(120));
    mng.RemovePlayerByNetID(3);
    EXPECT_EQ(soldier.GetPlayerInfo(), nullptr);
    g_CRTable.RemoveCmdReceiver(120);
}

TEST_F(NetUpdateMngTest, TheClientKeepsNoEntries)
{
    SetMode(CODE_WORKMODE_CLIENT);
    auto obj = std::make_unique<NetTestObj>(1150);
    ASSERT_EQ(g_CRTable.AddCmdReceiverWithSpecifiedID(obj.get(), CCRIDTable::kClientBase + 5), S_OK);
    obj->MarkPlayer();
    obj->SetKVObject(world.Player(4, 1004));
    EXPECT_EQ(mng.AddPlayer(4, CCRIDTable::kClientBase + 5, 12), 0);
    int index = 3;
    EXPECT_EQ(mng.GetCharacterIDByCRID(CCRIDTable::kClientBase + 5, &index), -1);
    EXPECT_EQ(index, -1);
    g_CRTable.RemoveCmdReceiver(CCRIDTable::kClientBase + 5);
}

TEST_F(NetUpdateMngTest, APassPacksBlocksForReadyPlayersThatNeedUpdates)
{
    NetTestObj& soldier = Soldier(101, 6);
    ASSERT_EQ(mng.AddPlayer(6, 101, 12), 1);
    NetTestObj& unit = Obj(1100, 110);
    unit.SetKVObject(world.Person());
    unit.notify.push_back(SNotifyPlayer(101, 0.0f));
    unit.SetNeedUpdate(1);

    // The player's flag is 0: nothing is gathered or sent.
    unit.ChangeProp(1);
    mng.RefreshAllUnitProp();
    EXPECT_TRUE(central.sent.empty());

    mng.SetPlayerNeedUpdate(6, 1);
    EXPECT_TRUE(soldier.IsNeedUpdate());
    unit.ChangeProp(1);
    mng.RefreshAllUnitProp();
    ASSERT_EQ(central.sent.size(), 1u);
    const auto& pack = central.sent[0];
    EXPECT_EQ(pack.Id(), 12109);
    EXPECT_EQ(pack.Param(1), 1);
    EXPECT_EQ(pack.netID, 6);
    EXPECT_EQ(pack.flag, 1);
    EXPECT_EQ(pack.Body(),
              std::string(reinterpret_cast<const char*>(unit.GetChangedPropData()), unit.GetChangedPropSize()));

    // Nothing changed: the next pass sends nothing.
    central.sent.clear();
    unit.ChangeProp(1);
    unit.SetNeedUpdate(0);
    mng.RefreshAllUnitProp();
    EXPECT_TRUE(central.sent.empty());

    // Removing the player gives its pack back to the pool.
    const DWORD freePacks = g_SwitchHPackPool.GetFreeCount(1);
    mng.RemovePlayerByNetID(6);
    EXPECT_EQ(g_SwitchHPackPool.GetFreeCount(1), freePacks + 1);
}

TEST_F(NetUpdateMngTest, AWarmedUpPassAllocatesNothing)
{
    struct DropCentral : kvtest::RecordingCentral
    {
        int SendPackToClient(const void*, int, int, int) override { return ++sends; }
        int sends = 0;
    } drop;
    Soldier(101, 6);
    ASSERT_EQ(mng.AddPlayer(6, 101, 12), 1);
    mng.SetPlayerNeedUpdate(6, 1);
    std::vector<NetTestObj*> units;
    for (DWORD i = 0; i < 20; ++i)
    {
        NetTestObj& unit = Obj(1100, 200 + i);
        unit.SetKVObject(world.Person());
        unit.notify.push_back(SNotifyPlayer(101, 0.0f));
        units.push_back(&unit);
    }
    for (int pass = 0; pass < 2; ++pass)
    {
        for (NetTestObj* unit : units)
        {
            unit->SetNeedUpdate(1);
            unit->ChangeProp(1);
        }
        const uint64_t before = kvtest::AllocationCount();
        mng.RefreshAllUnitProp();
        if (pass == 1)
        {
            EXPECT_EQ(kvtest::AllocationCount() - before, 0u);
        }
    }
    EXPECT_EQ(drop.sends, 4);  // two packs a pass
}

TEST_F(NetUpdateMngTest, AFullPackGoesOutBeforeTheBlockThatDidNotFit)
{
    Soldier(101, 6);
    ASSERT_EQ(mng.AddPlayer(6, 101, 12), 1);
    mng.SetPlayerNeedUpdate(6, 1);
    std::vector<NetTestObj*> units;
    for (DWORD i = 0; i < 16; ++i)
    {
        NetTestObj& unit = Obj(1100, 200 + i);
        unit.SetKVObject(world.Person());
        unit.notify.push_back(SNotifyPlayer(101, 0.0f));
        unit.SetNeedUpdate(1);
        unit.ChangeProp(1);  // a 30-byte block: fifteen fill a pack
        units.push_back(&unit);
    }
    mng.RefreshAllUnitProp();
    ASSERT_EQ(central.sent.size(), 2u);
    EXPECT_EQ(central.sent[0].Param(1), 15);
    EXPECT_EQ(central.sent[0].bytes.size(), 10u + 15 * 30);
    EXPECT_EQ(central.sent[1].Param(1), 1);
    EXPECT_EQ(central.sent[1].bytes.size(), 40u);
}

TEST_F(NetUpdateMngTest, UnwatchedObjectsGoToSleepByTheirRules)
{
    Soldier(101, 6);
    NetTestObj& free = Obj(1100, 110);  // no rules object
    NetTestObj& awake = Obj(1100, 111);
    CKVPerson* keeps = world.Person();
    awake.SetKVObject(keeps);  // attribute 127 is 0
    NetTestObj& sleepy = Obj(1100, 112);
    CKVPerson* lets = world.Person();
    lets->SetInt(127, 1);
    sleepy.SetKVObject(lets);
    NetTestObj& item = Obj(2012, 113);  // a surface object without a rules object
    mng.RefreshAllUnitProp();
    EXPECT_FALSE(free.IsActived());
    EXPECT_TRUE(awake.IsActived());
    EXPECT_FALSE(sleepy.IsActived());
    EXPECT_FALSE(item.IsActived());
    const auto& inactive = scene.GetInactivedObjMng().GetMap();
    EXPECT_EQ(inactive.count(110), 1u);
    EXPECT_EQ(inactive.count(113), 1u);
    EXPECT_EQ(inactive.count(101), 0u);  // the player object stays
}

TEST_F(NetUpdateMngTest, QuickSendReachesThePlayersOfTheObjectsScene)
{
    struct QuickCentral : kvtest::RecordingCentral
    {
        void QuickSendCmd(const void*, DWORD length, int netID) override { quick.push_back({length, netID}); }
        std::vector<std::pair<DWORD, int>> quick;
    } quick;
    Soldier(101, 6);
    Soldier(102, 2);
    ASSERT_EQ(mng.AddPlayer(6, 101, 12), 1);
    ASSERT_EQ(mng.AddPlayer(2, 102, 13), 1);
    NetTestObj& unit = Obj(1100, 110);
    const char data[4] = {1, 2, 3, 4};
    EXPECT_EQ(mng.QuickSendCmdMessage(nullptr, 4, &unit), E_FAIL);
    EXPECT_EQ(mng.QuickSendCmdMessage(data, 0, &unit), E_FAIL);
    EXPECT_EQ(mng.QuickSendCmdMessage(data, 4, nullptr), E_FAIL);
    EXPECT_EQ(mng.QuickSendCmdMessage(data, 4, &unit), S_OK);
    EXPECT_EQ(quick.quick, (std::vector<std::pair<DWORD, int>>{{4, 6}}));
}
}  // namespace
