#include "netclient/UIMsgProcess.h"

#include <gtest/gtest.h>

#include "base/records/ItemWholeInfo.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "netclient/tests/net_test_util.h"
#include "objects/battle/BattleUnit.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/command/CRIDTable.h"
#include "system/core/ConsoleCore.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/tests/core/console_capture.h"
#include "system/tests/input/test_checker.h"
#include "testing/bytes.h"
#include "testing/loopback_peer.h"
#include "win32/clock.h"

namespace
{
struct ClientSwap
{
    explicit ClientSwap(CNewNetClient* client) : saved(CNewNetClient::m_pNewNetClient)
    {
        CNewNetClient::m_pNewNetClient = client;
    }
    ~ClientSwap() { CNewNetClient::m_pNewNetClient = saved; }
    ClientSwap(const ClientSwap&) = delete;
    ClientSwap& operator=(const ClientSwap&) = delete;
    CNewNetClient* saved;
};

int Explain(CUIMsgProcess& process, std::vector<uint8_t> pack)
{
    return process.UI_Explain(pack.data(), static_cast<int>(pack.size()));
}
}  // namespace

TEST(UIMsgProcess, EnterGameAndTheTimingRows)
{
    plat::TestClock clock;
    clock.SetTickCount(50000);
    CNewNetClient client;
    ClientSwap swap(&client);
    CUIMsgProcess process;
    client.SetStatus(NET_STATUS_LOGGED_IN);
    // Before any enter-game command an answer changes nothing.
    Explain(process, kvtest::GamePack(NET_MSG_ENTER_GAME, 1, 3, 0, {}));
    EXPECT_EQ(client.GetStatus(), NET_STATUS_LOGGED_IN);
    client.SetEnterGameAsked(1);
    EXPECT_EQ(Explain(process, kvtest::GamePack(NET_MSG_ENTER_GAME, 0, 3, 0, {})), -1);
    EXPECT_EQ(client.GetStatus(), NET_STATUS_LOGGED_IN);  // refused: stays out of the game
    EXPECT_EQ(client.IsEnterGameAsked(), 0);
    client.SetEnterGameAsked(1);
    Explain(process, kvtest::GamePack(NET_MSG_ENTER_GAME, 1, 3, 0, {}));
    EXPECT_EQ(client.GetStatus(), NET_STATUS_IN_GAME);

    client.m_bWaitPing = 1;
    client.m_bWaitServerTime = 1;
    Explain(process, kvtest::GamePack(NET_MSG_PING_ECHO, 0, 0, 0, {}));  // no tick: nothing
    EXPECT_EQ(client.m_bWaitPing, 1u);
    Explain(process, kvtest::GamePack(NET_MSG_PING_ECHO, 0, 0, 0, kvtest::Bytes().u32(35).vec()));
    EXPECT_EQ(client.m_dwPingTime, 35u);
    EXPECT_EQ(client.m_bWaitPing, 0u);
    Explain(process, kvtest::GamePack(NET_MSG_SERVER_TIME, 0, 0, 0, kvtest::Bytes().u32(60000).vec()));
    EXPECT_EQ(client.m_dwServerTimeDiff, static_cast<uint32_t>(50000 - 60000));  // wraps as the tick does
    EXPECT_EQ(client.m_bWaitServerTime, 0u);
    EXPECT_EQ(process.UI_Explain(nullptr, 10), -1);
}

TEST(UIMsgProcess, ServerVersionAndConsoleTextReachTheConsole)
{
    CConsoleCore core;
    systest::ConsoleCapture console;
    CNewNetClient client;
    ClientSwap swap(&client);
    CUIMsgProcess process;
    const SFileVersion saved = gFormulaParaSet.m_ServerVersion;
    Explain(process, kvtest::GamePack(13323, 0, 0, 0, kvtest::Bytes().u32(0x00020001).u32(0x00040003).vec()));
    EXPECT_EQ(+gFormulaParaSet.m_ServerVersion.dwFileVersionMS, 0x00020001u);
    EXPECT_EQ(+gFormulaParaSet.m_ServerVersion.dwFileVersionLS, 0x00040003u);
    Explain(process, kvtest::GamePack(13323, 0, 0, 0, {1, 2, 3}));  // too short: kept
    EXPECT_EQ(+gFormulaParaSet.m_ServerVersion.dwFileVersionLS, 0x00040003u);
    gFormulaParaSet.m_ServerVersion = saved;

    std::vector<uint8_t> text = kvtest::Bytes().u16(u'h').u16(u'i').vec();
    Explain(process, kvtest::GamePack(13172, 0, 0, 0, text));
    std::vector<uint8_t> longText;  // 460 bytes, the most one pack holds
    for (int i = 0; i < 230; ++i) longText.insert(longText.end(), {'x', 0});
    Explain(process, kvtest::GamePack(13172, 0, 0, 0, longText));
    std::vector<uint8_t> joined(4000, 'y');  // as a joined message brings it
    std::vector<uint8_t> big = kvtest::GamePack(13172, 0, 0, 0, {});
    big.insert(big.end(), joined.begin(), joined.end());
    process.UI_Explain(big.data(), static_cast<int>(big.size()));
    const auto lines = console.Take();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], u"GameServer's Version is 2.1.4.3");
    EXPECT_EQ(lines[1], u"hi");
    EXPECT_EQ(lines[2], std::u16string(230, u'x'));
    ASSERT_FALSE(lines[3].empty());  // as much as a console line holds, read within the buffer
    EXPECT_EQ(lines[3], std::u16string(lines[3].size(), u'\x7979'));
}

TEST(UIMsgProcess, PacksWithoutAStepOfTheirOwnGoToThePlayerData)
{
    CNewNetClient client;
    ClientSwap swap(&client);
    CUIMsgProcess process;
    // Without player data nothing is passed on.
    EXPECT_EQ(Explain(process, kvtest::GamePack(13999, 1, 2, 3, {'x'})), -1);
    nettest::PlayerDataMessages player;
    Explain(process, kvtest::GamePack(13999, 1, 2, 3, {'x', 'y', 'z'}));
    Explain(process, kvtest::GamePack(13579, 4, 0, 0, {}));
    Explain(process, kvtest::GamePack(NET_MSG_ENTER_GAME, 1, 0, 0, {}));  // a step of its own
    EXPECT_EQ(nettest::PlayerDataMessages::Lines(),
              (std::vector<std::string>{"13999 1 2 3 3 xyz pack", "13579 4 0 0 0  pack"}));
}

// The world's notices (a row of its own, the general handler, a scene's relations) are taken
// while loading and in the game, and at character select once the client asked to enter; the
// network's own rows are taken in every state.
TEST(UIMsgProcess, TheWorldsNoticesWaitForTheEntry)
{
    nettest::CRecordingModules modules;
    CNewNetClient client;
    ClientSwap swap(&client);
    CUIMsgProcess process;
    nettest::PlayerDataMessages player;
    CSceneMng scenes;
    CScene scene;
    scenes.AddScene(7, &scene);
    kvtest::Bytes relation;
    relation.u32(1);
    for (int i = 0; i < 9; ++i) relation.u32(1);
    for (const nettest::SWorldState& c : nettest::kWorldStates)
    {
        SCOPED_TRACE(std::to_string(c.state) + (c.asked ? " asked" : ""));
        modules.SetModuleState(c.state);
        modules.Run();
        client.SetEnterGameAsked(c.asked ? 1 : 0);
        player.data.SetEquip(0);
        nettest::PlayerDataMessages::Lines().clear();
        scene.SetRoomCountryRelation(SRoomCountryRelation{});
        client.m_bWaitPing = 1;
        Explain(process, kvtest::GamePack(13365, 2, 0, 0, {}));
        Explain(process, kvtest::GamePack(13395, 1, 3, 0, {}));
        Explain(process, kvtest::GamePack(13567, 7, 0, 0, relation.vec()));
        Explain(process, kvtest::GamePack(NET_MSG_PING_ECHO, 0, 0, 0, kvtest::Bytes().u32(35).vec()));
        EXPECT_EQ(player.data.GetEquip(), c.taken ? 2u : 0u);
        EXPECT_EQ(nettest::PlayerDataMessages::Lines(),
                  c.taken ? std::vector<std::string>{"13395 1 3 0 0  pack"} : std::vector<std::string>{});
        EXPECT_EQ(scene.GetRoomCountryRelation().IsCountryRelationActive(), c.taken ? 1 : 0);
        EXPECT_EQ(client.m_bWaitPing, 0u);
    }
    scenes.RemoveScene(7);
}

namespace
{
std::vector<std::string> g_uiExplainNotices;

void RecordUIExplainNotice(int kind, int a, int b, int c, const char*, const char16_t*, int)
{
    g_uiExplainNotices.push_back(std::to_string(kind) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                                 std::to_string(c));
}

// Every item of the player data as "kvid@panel,x,y".
std::vector<std::string> ExplainedItems(CPlayerData& data)
{
    std::vector<std::string> out;
    CPointerArray& list = data.GetPDItemList();
    for (DWORD i = 0; i < list.GetLength(); ++i)
    {
        const auto* item = static_cast<const SPDItem*>(list.GetPointer(i));
        if (!item) continue;
        const SPDItemPos& pos = item->GetConstCurPos();
        out.push_back(std::to_string(item->GetKVID()) + "@" + std::to_string(pos.nPanel) + "," +
                      std::to_string(pos.byX) + "," + std::to_string(pos.byY));
    }
    return out;
}
}  // namespace

TEST(UIMsgProcess, PlayerDataRowsReachTheirHandlers)
{
    CUIMsgProcess process;  // no network client: the player-data rows still work
    nettest::PlayerDataMessages player;
    g_uiExplainNotices.clear();
    player.data.SetUICallBackFunc(RecordUIExplainNotice);
    SSvrItem svr;
    svr.dwExcelID = 410001;
    for (int x = 0; x < 3; ++x)
    {
        svr.dwKVID = static_cast<DWORD>(20 + x);
        svr.nPanel = 1;
        svr.byX = static_cast<uint8_t>(x);
        SPDItem item;
        item.Init(svr);
        player.data.InsertItem(&item);
    }

    // 13325: the count is p1 and p2 together, the entries begin at p3.
    std::vector<uint8_t> move =
        kvtest::GamePack(13325, 1, 0, 1, kvtest::Bytes().u16(0).u32(0).u32(0).u32(16).u32(4).u32(2).vec());
    EXPECT_EQ(Explain(process, move), -1);
    // 13327: the count is p1, the quiet flag p2; the entries start in p3's word with the count.
    Explain(process, kvtest::GamePack(13327, 1, 1, 0, kvtest::Bytes().u32(1).u32(1).u32(0).vec()));
    EXPECT_EQ(ExplainedItems(player.data), (std::vector<std::string>{"20@16,4,2", "22@1,2,0"}));
    // Counts beyond the pack change nothing.
    Explain(process, kvtest::GamePack(13327, 2, 1, 0, kvtest::Bytes().u32(1).u32(2).u32(0).vec()));
    Explain(process,
            kvtest::GamePack(13325, 2, 0, 1, kvtest::Bytes().u16(0).u32(2).u32(0).u32(16).u32(4).u32(2).vec()));
    EXPECT_EQ(ExplainedItems(player.data), (std::vector<std::string>{"20@16,4,2", "22@1,2,0"}));
    EXPECT_TRUE(nettest::PlayerDataMessages::Lines().empty());

    // A header total above the bytes received, a null pack or a short length: nothing.
    std::vector<uint8_t> over = kvtest::GamePack(13327, 1, 1, 0, kvtest::Bytes().u32(1).u32(2).u32(0).vec());
    EXPECT_EQ(process.UI_Explain(over.data(), static_cast<int>(over.size()) - 1), -1);
    EXPECT_EQ(process.UI_Explain(over.data(), 0), -1);
    EXPECT_EQ(process.UI_Explain(nullptr, 30), -1);
    std::vector<uint8_t> other = kvtest::GamePack(13999, 0, 0, 0, {1, 2, 3});
    process.UI_Explain(other.data(), static_cast<int>(other.size()) - 1);
    EXPECT_EQ(ExplainedItems(player.data), (std::vector<std::string>{"20@16,4,2", "22@1,2,0"}));
    EXPECT_TRUE(nettest::PlayerDataMessages::Lines().empty());

    // 13124 is passed on first, then opens the depot; 13372's own sub-cases go on without the pack.
    g_uiExplainNotices.clear();
    Explain(process, kvtest::GamePack(13124, 1, 0, 0, {}));
    Explain(process, kvtest::GamePack(13124, 0, 0, 0, {}));
    Explain(process, kvtest::GamePack(13372, 0, 5, 6, {'a', 'b', 'c', 'd'}));
    Explain(process, kvtest::GamePack(13343, 41218, 0, 0, {}));
    EXPECT_EQ(nettest::PlayerDataMessages::Lines(),
              (std::vector<std::string>{"13124 1 0 0 0  pack", "13124 0 0 0 0  pack", "13372 0 5 6 4 abcd no-pack"}));
    EXPECT_EQ(g_uiExplainNotices,
              (std::vector<std::string>{"0 9 0 0", "0 19 0 0", "0 20 0 0", "0 21 0 0", "0 33 0 0", "4 41218 0 -1"}));
    EXPECT_EQ(player.data.GetLastRollCode(), 41218);

    // 13324 replaces the items of a panel with the records it carries; an item the server moved
    // out of the panel before is no longer counted in it.
    SSTOCUpdateItemWholeInfo record;
    record.sItemInfo.dwKVID = 30;
    record.sItemInfo.dwExcelID = 410002;
    record.sItemInfo.byPos[0] = 1;
    record.sItemInfo.byPos[1] = 5;
    // The record as the server saves it: its body and the trailing word of its size.
    std::vector<uint8_t> bytes(2048);
    const int size = record.SaveToBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
    ASSERT_GT(size, 2);
    bytes.resize(static_cast<size_t>(size));
    Explain(process, kvtest::GamePack(13324, 1, 1, 1, bytes));
    EXPECT_EQ(ExplainedItems(player.data), (std::vector<std::string>{"20@16,4,2", "30@1,5,0"}));
}

TEST(UIMsgProcess, AttributeRowsSetThePlayerData)
{
    CUIMsgProcess process;
    nettest::PlayerDataMessages player;
    CPlayerData& data = player.data;

    // Short bodies change nothing; 13547 is passed on either way.
    Explain(process, kvtest::GamePack(13012, 0, 0, 0, kvtest::Bytes().u32(5).vec()));
    Explain(process, kvtest::GamePack(13547, 0, 0, 0, kvtest::Bytes().u32(1).vec()));
    EXPECT_EQ(data.GetMoney(), 0u);
    EXPECT_EQ(data.GetEquipNeedAttChange()->fFactor, 1.0f);

    Explain(process, kvtest::GamePack(13012, 0, 0, 0, kvtest::Bytes().u32(5).u32(9).vec()));
    Explain(process, kvtest::GamePack(13365, 2, 0, 0, {}));
    Explain(process, kvtest::GamePack(13253, 6, 0, 0, {}));
    Explain(process, kvtest::GamePack(13547, 0, 0, 0,
                                      kvtest::Bytes().u32(1).u32(2).u32(3).u32(4).u32(5).f32(0.5f).f32(2.0f).vec()));
    EXPECT_EQ(data.GetDepotMoney(), 5u);
    EXPECT_EQ(data.GetMoney(), 9u);
    EXPECT_EQ(data.GetEquip(), 2u);
    EXPECT_EQ(data.GetUnBindFlag(), 6);
    EXPECT_EQ(data.GetEquipNeedAttChange()->nValue[4], 5);
    EXPECT_EQ(data.GetEquipNeedAttChange()->fFactor, 2.0f);

    // 13730: bags in hand for the bag panels, the safe depot's bags for the depot panels.
    data.SetAutoSortState(1);
    Explain(process, kvtest::GamePack(13730, 9, 0x102, 0, {}));
    Explain(process, kvtest::GamePack(13730, 5, 3, 0, {}));
    Explain(process, kvtest::GamePack(13803, 0, 0, 0, {}));
    EXPECT_EQ(data.GetNumSafeDepotBag(), 2);
    EXPECT_EQ(data.GetNumBagInHand(), 1);
    EXPECT_EQ(data.IsAutoSortState(), 0);

    // The handlers behind the other rows, through whole packs.
    Explain(process, kvtest::GamePack(13367, 1, 1, 0, kvtest::Bytes().u32(4).f32(1.5f).f32(2.5f).vec()));
    EXPECT_EQ(data.GetReliveSceneID(), 4u);
    // 13368: the attacker list, a player (p2 0) added and removed by p1.
    Explain(process, kvtest::GamePack(13368, 1, 0, 0, kvtest::Bytes().u32(41).vec()));
    EXPECT_EQ(data.GetBeAttackList().IsPlayerBeAttackMe(41, 1), 1);
    Explain(process, kvtest::GamePack(13368, 0, 0, 0, kvtest::Bytes().u32(41).vec()));
    EXPECT_EQ(data.GetBeAttackList().GetCount(), 0);
    Explain(process, kvtest::GamePack(13360, 25, 0, 0, {}));
    Explain(process, kvtest::GamePack(13013, 4, 1, 8, kvtest::Bytes().u32(0).u32(0).u32(0).vec()));
    EXPECT_EQ(data.GetSkillPoint(), 0u);  // no skill in slot 0
    Explain(process, kvtest::GamePack(13526, 0, 0, 0, {}));
    const auto& lines = nettest::PlayerDataMessages::Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("13547 0 0 0 4 ", 0), 0u);
    EXPECT_EQ(lines[1].rfind("13547 0 0 0 28 ", 0), 0u);
    EXPECT_EQ(lines[2], "13526 0 0 0 0  pack");
}

TEST(UIMsgProcess, SilentRowsAndRowsThatAlsoPassThePackOn)
{
    CUIMsgProcess process;
    nettest::PlayerDataMessages player;
    for (const WORD id : {13010, 13721, 13725}) Explain(process, kvtest::GamePack(id, 1, 2, 3, {}));
    EXPECT_TRUE(nettest::PlayerDataMessages::Lines().empty());
    for (const WORD id : {13364, 13549, 13810, 13175}) Explain(process, kvtest::GamePack(id, 0, 0, 5, {}));
    EXPECT_EQ(nettest::PlayerDataMessages::Lines(),
              (std::vector<std::string>{"13364 0 0 5 0  pack", "13549 0 0 5 0  pack", "13810 0 0 5 0  pack",
                                        "13175 0 0 5 0  pack"}));
}

TEST(UIMsgProcess, FriendListRowsUpdateAndDeleteByList)
{
    CUIMsgProcess process;
    nettest::PlayerDataMessages player;
    CPlayerData& data = player.data;
    // 13347: one 55-byte friend record (CRID, global id, value, online, two bytes, name).
    kvtest::Bytes record;
    record.u32(0xFFFFFFFFu).u32(77).u32(0).u8(1).u16(0).u16(u'a');
    for (int i = 1; i < 20; ++i) record.u16(0);
    Explain(process, kvtest::GamePack(13347, 1, 0, 0, record.vec()));
    data.AddEnemy(u"b", 0xFFFFFFFFu, 78);
    data.AddLayfolk(u"c", 0xFFFFFFFFu, 79);
    ASSERT_EQ(data.IsFriend(77), 1);
    ASSERT_EQ(data.IsEnemy(78), 1);
    ASSERT_EQ(data.IsNormal(79), 1);

    // 13348 deletes from the list its third word names; a body without the id changes nothing.
    Explain(process, kvtest::GamePack(13348, 0, 0, 1, {1, 2}));
    EXPECT_EQ(data.IsEnemy(78), 1);
    Explain(process, kvtest::GamePack(13348, 0, 0, 1, kvtest::Bytes().u32(78).vec()));
    Explain(process, kvtest::GamePack(13348, 0, 0, 2, kvtest::Bytes().u32(79).vec()));
    EXPECT_EQ(data.IsEnemy(78), 0);
    EXPECT_EQ(data.IsNormal(79), 0);
    EXPECT_EQ(data.IsFriend(77), 1);
    Explain(process, kvtest::GamePack(13348, 0, 0, 9, kvtest::Bytes().u32(77).vec()));
    EXPECT_EQ(data.IsFriend(77), 0);
}

TEST(UIMsgProcess, EnterGameResultReachesTheSelectModuleAndRoomRelationsTheirScene)
{
    nettest::CRecordingModules modules;
    CNewNetClient client;
    ClientSwap swap(&client);
    CUIMsgProcess process;
    Explain(process, kvtest::GamePack(NET_MSG_ENTER_GAME, 1, 4, 0, {}));  // nobody asked: not passed on
    client.SetEnterGameAsked(1);
    Explain(process, kvtest::GamePack(NET_MSG_ENTER_GAME, 0, 5, 0, {}));
    client.SetEnterGameAsked(1);
    Explain(process, kvtest::GamePack(NET_MSG_ENTER_GAME, 1, 3, 0, {}));
    EXPECT_EQ(modules.ui[MODULE_SHELL].calls, (std::vector<std::string>{"cmd 0 5 0 0", "cmd 1 3 0 0"}));

    modules.SetModuleState(MODULE_LOADING);
    modules.Run();
    CSceneMng scenes;
    CScene scene;
    scenes.AddScene(7, &scene);
    kvtest::Bytes relation;
    relation.u32(1);
    for (int i = 0; i < 9; ++i) relation.u32(i == 1 ? 2 : 1);
    Explain(process, kvtest::GamePack(13567, 7, 0, 0,
                                      std::vector<uint8_t>(relation.vec().begin(),
                                                           relation.vec().end() - 1)));  // short
    Explain(process, kvtest::GamePack(13567, 8, 0, 0, relation.vec()));                  // no scene
    EXPECT_EQ(scene.GetRoomCountryRelation().IsCountryRelationActive(), 0);
    Explain(process, kvtest::GamePack(13567, 7, 0, 0, relation.vec()));
    EXPECT_EQ(scene.GetRoomCountryRelation().IsCountryRelationActive(), 1);
    EXPECT_EQ(scene.GetRoomCountryRelation().GetCountryRelation(0, 1), RELATION_ENEMY);
    EXPECT_EQ(scene.GetRoomCountryRelation().GetCountryRelation(1, 0), RELATION_FRIEND);
    scenes.RemoveScene(7);
}

namespace
{
// The local player's unit, counting the skill states switched off.
class SkillStateUnit : public CBattleUnit
{
public:
    SkillStateUnit()
    {
        m_nObjType = 1153;
        crid = CRTable_RegisterClientType(this);
    }
    ~SkillStateUnit() override { CRTable_Unregister(this); }
    HRESULT EnableSkillState(DWORD state, int inner, int outer) override
    {
        if (inner == 0 && outer == 0) off.push_back(state);
        return S_OK;
    }
    DWORD crid = 0;
    std::vector<DWORD> off;
};
}  // namespace

TEST(UIMsgProcess, SkillStateResetSwitchesOffEveryStateOfTheLocalPlayer)
{
    const bool built = !g_CRTable.IsBuilt();
    if (built) g_CRTable.BuildInClient(4);
    {
        systest::TestChecker checker;
        SkillStateUnit unit;
        CUIMsgProcess process;
        nettest::PlayerDataMessages player;
        Explain(process, kvtest::GamePack(13739, 0, 0, 0, {}));
        EXPECT_TRUE(unit.off.empty());  // not the local player
        checker.SetCurrentPlayerCRID(unit.crid);
        Explain(process, kvtest::GamePack(13739, 0, 0, 0, {}));
        ASSERT_EQ(unit.off.size(), 256u);
        EXPECT_EQ(unit.off.front(), 0u);
        EXPECT_EQ(unit.off.back(), 255u);
        EXPECT_TRUE(nettest::PlayerDataMessages::Lines().empty());
    }
    if (built) g_CRTable.Release();
}
