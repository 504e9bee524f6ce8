#include <gtest/gtest.h>

#include <memory>

#include "base/scene/SceneLib.h"
#include "client/hud/player/NUIPropPickUp.h"
#include "client/tests/support/player_world.h"
#include "objects/battle/ItemBox.h"
#include "objects/battle/ItemObj.h"
#include "quillet/TextRes.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/scene/ClientScene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/BoundTree.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapBlock.h"
#include "system/scene/map/MapLink.h"
#include "system/tests/scene/scene_lib_bytes.h"
#include "testing/temp_dir.h"
#include "ui/render/2DBillboardMng.h"

namespace
{
// An item lying on the ground.
class GroundItem : public CItemObj
{
public:
    GroundItem() { m_nObjType = 2012; }
};

using playertest::DrainSent;
using playertest::Param;
using playertest::PlayerWorld;
using playertest::TestSoldier;
using playertest::TestUnit;

class CheckerExAnalyze : public PlayerWorld
{
protected:
    // Analyses the click: the result, and the analysed command and produced flag.
    HRESULT Analyze() { return m_checker.AnalyzeCmd(&Cmd(), &m_checker.GetRightCmd(), &m_produced, nullptr); }
    SDefaultCommand& Cmd() { return m_checker.GetAnalysedCmd(); }
    int m_produced = -1;
};

TEST_F(CheckerExAnalyze, GroundClicksMoveCastOrFindTheNearestReachablePoint)
{
    m_checker.SetGround(20.5f, 12.5f);
    EXPECT_EQ(Analyze(), 0);
    EXPECT_EQ(m_produced, 1);
    EXPECT_EQ(Cmd().m_dwCmdID, 112u);
    EXPECT_EQ(Cmd().m_nFillKind, 0);
    EXPECT_FLOAT_EQ(Cmd().GetParamFloat(0), 20.5f);
    EXPECT_FLOAT_EQ(Cmd().GetParamFloat(1), 12.5f);
    EXPECT_EQ(Cmd().m_dwParam[2], 1u);
    EXPECT_EQ(Cmd().m_dwParam[3], 1u);
    EXPECT_EQ(Cmd().m_dwExecutorCRID, m_player.GetCRID());

    // Shift casts the default skill on the ground (3 with Ctrl).
    for (const auto& [ctrl, flags] : {std::pair{0u, 2u}, std::pair{1u, 3u}})
    {
        m_checker.SetModifiers(0x80, ctrl ? 0x80 : 0, 0);
        EXPECT_EQ(Analyze(), 0);
        EXPECT_EQ(Cmd().m_dwCmdID, 212u);
        EXPECT_EQ(Cmd().m_nFillKind, 24);
        EXPECT_EQ(Cmd().m_dwParam[1], flags);
        EXPECT_EQ(Cmd().m_dwParam[2], 0xFFFFFFFFu);
        EXPECT_FLOAT_EQ(Cmd().GetParamFloat(3), 20.5f);
    }

    // An unwalkable unit: cursor 4 on both records, the move goes to a reachable unit.
    m_checker.SetModifiers(0, 0, 0);
    Block(20, 12);
    EXPECT_EQ(Analyze(), 0);
    EXPECT_EQ(Cmd().m_nFillKind, 4);
    EXPECT_EQ(m_checker.GetRightCmd().m_nFillKind, 4);
    EXPECT_EQ(m_checker.GetRightCmd().m_dwCmdID, 0u);
    EXPECT_EQ(Cmd().m_dwCmdID, 112u);
    EXPECT_FALSE(Cmd().GetParamFloat(0) == 20.5f && Cmd().GetParamFloat(1) == 12.5f);

    // Outside the map: nothing.
    m_checker.SetGround(-3.0f, 5.0f);
    EXPECT_EQ(Analyze(), E_FAIL);
    EXPECT_EQ(m_produced, 0);
    EXPECT_EQ(Cmd().m_nFillKind, 0);
}

TEST_F(CheckerExAnalyze, UnitRulesGiveTheirCommandsAndCursors)
{
    TestUnit npc(1152), item(2012), monster(1100);
    m_world.Place(&npc, 12.5f, 10.5f);
    m_world.Place(&item, 13.5f, 10.5f);
    m_world.Place(&monster, 14.5f, 10.5f);
    struct Case
    {
        CSceneObj* target;
        DWORD cmd;
        int cursor;
    };
    // A monster with the player's PK type 0 and a relation other than hostile is talked to.
    const Case cases[] = {{&npc, 177, 8}, {&item, 167, 1}, {&monster, 177, 8}};
    for (const Case& c : cases)
    {
        m_checker.SetBeActiveUnitCRID(c.target->GetCRID());
        EXPECT_EQ(Analyze(), 0) << c.cmd;
        EXPECT_EQ(Cmd().m_dwCmdID, c.cmd);
        EXPECT_EQ(Cmd().m_nFillKind, c.cursor);
        EXPECT_EQ(Cmd().m_dwParam[0], c.target->GetCRID());
        EXPECT_EQ(Cmd().m_dwExecutorCRID, m_player.GetCRID());
    }

    // Alt: the click is a move to the ground point under the unit.
    m_checker.SetGround(14.5f, 10.5f);
    m_checker.SetModifiers(0, 0, 0x80);
    EXPECT_EQ(Analyze(), 0);
    EXPECT_EQ(Cmd().m_dwCmdID, 112u);

    // A dead unit is absent: the ground decides.
    m_checker.SetModifiers(0, 0, 0);
    monster.Kill();
    EXPECT_EQ(Analyze(), 0);
    EXPECT_EQ(Cmd().m_dwCmdID, 112u);
}

TEST_F(CheckerExAnalyze, PickModesTakeTheirTargetsAndCursors)
{
    TestSoldier other;
    TestUnit monster(1100);
    m_world.Place(&other, 12.5f, 10.5f);
    m_world.Place(&monster, 14.5f, 10.5f);
    struct Mode
    {
        HRESULT (CCheckerEx::*set)();
        DWORD mode;
        int valid, invalid;
    };
    const Mode modes[] = {
        {&CCheckerEx::SetAbsCmd_AskTeam, 231, 26, 25},         {&CCheckerEx::SetAbsCmd_Trade, 139, 13, 14},
        {&CCheckerEx::SetAbsCmd_AddEveryman, 410, 10, 11},     {&CCheckerEx::SetAbsCmd_AddEnemy, 141, 13, 14},
        {&CCheckerEx::SetAbsCmd_Association, 147, 13, 14},     {&CCheckerEx::SetAbsCmd_Wrestle, 43, 28, 27},
        {&CCheckerEx::SetAbsCmd_LookOtherPlayer, 342, 17, 32},
    };
    for (const Mode& m : modes)
    {
        EXPECT_EQ((m_checker.*m.set)(), 0);
        EXPECT_EQ(m_checker.IsAbsCmd(), 1);
        EXPECT_EQ(Cmd().m_dwCmdID, m.mode);
        m_checker.SetBeActiveUnitCRID(monster.GetCRID());
        EXPECT_EQ(Analyze(), 1) << m.mode;
        EXPECT_EQ(Cmd().m_nFillKind, m.invalid);
        m_checker.SetBeActiveUnitCRID(other.GetCRID());
        EXPECT_EQ(Analyze(), 0) << m.mode;
        EXPECT_EQ(Cmd().m_nFillKind, m.valid);
        if (m.mode == 342)
            EXPECT_EQ(Cmd().m_dwExecutorCRID, other.GetCRID());
        else
            EXPECT_EQ(Cmd().m_dwParam[0], other.GetCRID());
        m_checker.CancelABSCommand();
        EXPECT_EQ(m_checker.IsAbsCmd(), 0);
        EXPECT_EQ(Cmd().m_dwCmdID, 0u);
    }

    // Action 204 needs the other sex; the target goes to the second parameter.
    m_checker.SetAbsCmd_DoAction(204);
    EXPECT_EQ(Analyze(), 1);
    EXPECT_EQ(Cmd().m_nFillKind, 14);
    other.male = 0;
    EXPECT_EQ(Analyze(), 0);
    EXPECT_EQ(Cmd().m_dwParam[0], 204u);
    EXPECT_EQ(Cmd().m_dwParam[1], other.GetCRID());

    // Item-cell modes only show their cursor.
    const std::pair<HRESULT (CCheckerEx::*)(), int> itemModes[] = {
        {&CCheckerEx::SetAbsCmd_Buy, 6},      {&CCheckerEx::SetAbsCmd_Sell, 6},
        {&CCheckerEx::SetAbsCmd_Repair, 18},  {&CCheckerEx::SetAbsCmd_SoulAndGem, 6},
        {&CCheckerEx::SetAbsCmd_Cooking, 30}, {&CCheckerEx::SetAbsCmd_Pushpin, 33},
    };
    for (const auto& [set, cursor] : itemModes)
    {
        (m_checker.*set)();
        EXPECT_EQ(Analyze(), E_FAIL);
        EXPECT_EQ(Cmd().m_nFillKind, cursor);
        EXPECT_EQ(m_checker.IsAbsCmd(), 1);
    }
    // A mode outside the table is cleared.
    Cmd().m_dwCmdID = 999;
    EXPECT_EQ(Analyze(), E_FAIL);
    EXPECT_EQ(m_checker.IsAbsCmd(), 0);
    EXPECT_EQ(Cmd().m_dwCmdID, 0u);
}

TEST_F(CheckerExAnalyze, SendingRefusesDeadSidesAndChecksThePickUp)
{
    TestSoldier other;
    m_world.Place(&other, 12.5f, 10.5f);
    SDefaultCommand cmd;
    cmd.m_dwCmdID = 231;
    cmd.m_dwExecutorCRID = m_player.GetCRID();
    cmd.m_dwParam[0] = other.GetCRID();
    EXPECT_EQ(m_checker.SendPlayerCmdToServer(&cmd), 0);  // an application: no message
    other.Kill();
    EXPECT_EQ(m_checker.SendPlayerCmdToServer(&cmd), 1);
    m_player.Kill();
    EXPECT_EQ(m_checker.SendPlayerCmdToServer(&cmd), 1);
    EXPECT_TRUE(DrainSent().empty());

    // The pick-up goes out as 18107 only for an item the bag takes or money.
    CNUIPropPickUp pick;
    GroundItem sword;
    GroundItem gold;
    gold.SetMoney(5);
    m_world.Place(&sword, 11.5f, 11.5f);
    m_world.Place(&gold, 12.5f, 12.5f);
    SDefaultCommand up;
    up.m_dwCmdID = 167;
    up.m_dwExecutorCRID = m_player.GetCRID();
    up.m_dwParam[0] = sword.GetCRID();  // no bag page in hand: refused
    EXPECT_EQ(m_checker.SendPlayerCmdToServer(&up), 0);
    EXPECT_TRUE(DrainSent().empty());
    up.m_dwParam[0] = gold.GetCRID();
    EXPECT_EQ(m_checker.SendPlayerCmdToServer(&up), 0);
    const auto sent = DrainSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 18107);
    EXPECT_EQ(sent[0].words, (std::vector<uint32_t>{167, m_player.GetCRID(), gold.GetCRID()}));
}
}  // namespace

namespace
{
// A loaded neighbour scene east of the player's map, with room or full.
class NeighbourScene : public CClientScene
{
public:
    using CScene::SetBuilt;
    int IsCanAddPlayer() const override { return room; }
    int room = 1;
};

// The player's world with the neighbour scene 77 loaded east of it, linked at (32..48, 0..16).
class CheckerExNeighbour : public CheckerExAnalyze
{
protected:
    void SetUp() override
    {
        CheckerExAnalyze::SetUp();
        // The scene manager shares the world's bound-tree pools.
        CBoundTreeNodePool* nodes = GetGlb_BoundTreeNodePool();
        CBoundTreeLeafPool* leaves = GetGlb_BoundTreeLeafPool();
        m_scenes = std::make_unique<CSceneMng>();
        InitGlb_BoundTreePool(nodes, leaves);
        ASSERT_EQ(eastMap.BuildBlank(4, &east), S_OK);  // 16 x 16 units
        east.SetIdentity(77, &eastMap);
        east.SetBuilt(1, 1);
        east.SetRemoteOffset(32.0f, 0.0f);
        m_scenes->AddScene(77, &east);
        auto links = std::make_unique<CMapLinkMng>();
        m_links = links.get();
        AddLink(32.0f, 16.0f, 48.0f, 0.0f);
        m_world.Scene().SetMapLinkMng(std::move(links));
    }
    void TearDown() override
    {
        m_world.Scene().SetMapLinkMng(nullptr);
        m_scenes->AddScene(77, nullptr);
        eastMap.Release();
        m_scenes.reset();
        CheckerExAnalyze::TearDown();
    }
    void AddLink(float left, float top, float right, float bottom)
    {
        auto* link = static_cast<SMapLinkInfoEx*>(m_links->CreateLinkInfo());
        link->m_LocalSceneLink.m_dwRemoteSceneID = 77;
        link->m_pCurSceneLink = &link->m_LocalSceneLink;
        link->m_bValid = 1;
        link->m_rcContext.Set(left, top, right, bottom);
    }

    std::unique_ptr<CSceneMng> m_scenes;
    NeighbourScene east;
    CGameMap eastMap;
    CMapLinkMng* m_links = nullptr;
};

TEST_F(CheckerExNeighbour, AClickIntoALinkedNeighbourSceneMovesThereAndAsksItsPlayerCountOnce)
{
    const float savedRange = g_CfgMirvane.m_UI.ui_VisibleRange;

    struct Case
    {
        float range;
        int room;
        DWORD alt;
        int cursor;
        int count;
    } cases[] = {
        {100.0f, 1, 0, 22, -2},     // near: cursor 22; the count is asked once (marker -2)
        {100.0f, 0, 0, 2, -2},      // a full scene
        {100.0f, 0, 0x80, 22, -1},  // Alt asks nothing and ignores the room
        {10.0f, 1, 0, 0, -2},       // beyond 0.6 of the visible range
    };
    for (const Case& c : cases)
    {
        g_CfgMirvane.m_UI.ui_VisibleRange = c.range;
        east.room = c.room;
        east.SetSvrPlayerCount(-1);
        m_checker.SetModifiers(0, 0, c.alt);
        m_checker.SetGround(40.5f, 5.5f);
        EXPECT_EQ(Analyze(), 0) << c.range << ' ' << c.room;
        EXPECT_EQ(Cmd().m_dwCmdID, 112u);
        EXPECT_FLOAT_EQ(Cmd().GetParamFloat(0), 40.5f);
        EXPECT_EQ(Cmd().m_nFillKind, c.cursor) << c.range << ' ' << c.room << ' ' << c.alt;
        EXPECT_EQ(east.GetSvrPlayerCount(), c.count);
    }
    // A blocked unit over there counts as unwalkable; a point past the link gives nothing.
    m_checker.SetModifiers(0, 0, 0);
    eastMap.GetMU(8, 5)->SetPassFiat(0);
    Analyze();
    EXPECT_EQ(Cmd().m_nFillKind, 4);
    m_checker.SetGround(60.5f, 5.5f);
    EXPECT_EQ(Analyze(), E_FAIL);

    g_CfgMirvane.m_UI.ui_VisibleRange = savedRange;
}

// The hover text names the scene a link leads to, marking a full neighbour scene.
TEST_F(CheckerExNeighbour, HoverTextsNameTheLinkedScene)
{
    kvtest::TempDir dir;
    kvtest::Bytes texts;
    const std::u16string name = u"Fen";
    texts.str("QTXR").u32(1).u32(1).u32(4321).u32(static_cast<uint32_t>(name.size()));
    for (char16_t c : name) texts.u16(c);
    dir.WriteFile("txt.bin", std::string(texts.vec().begin(), texts.vec().end()));
    ASSERT_EQ(Quillet_LoadRes((dir.Path() + "\\txt.bin").c_str()), 1);
    const std::string idx =
        dir.WriteFile("Scene.idx", maptest::SceneIndex({{77, "e", maptest::SceneRecord("e.map", {}, 4321)}}));
    CSceneLib lib;
    ASSERT_EQ(lib.Load(idx.c_str(), 1, 0, 1, 1), S_OK);
    // The library, the texts and the visible range go back whatever the outcome.
    struct Restore
    {
        CSceneLib* lib = g_SysGobals.pSceneLib;
        float range = g_CfgMirvane.m_UI.ui_VisibleRange;
        ~Restore()
        {
            g_SysGobals.pSceneLib = lib;
            g_CfgMirvane.m_UI.ui_VisibleRange = range;
            Quillet_UnloadRes();
        }
    } restore;
    g_SysGobals.pSceneLib = &lib;
    g_CfgMirvane.m_UI.ui_VisibleRange = 100.0f;
    C2DBillboardMng plates;
    plates.Build();

    // A link inside the own map, on a block that carries the link flag.
    AddLink(24.0f, 32.0f, 32.0f, 24.0f);
    m_checker.SetGround(28.5f, 28.5f);
    EXPECT_EQ(Analyze(), 0);
    EXPECT_EQ(Cmd().m_nFillKind, 0);
    EXPECT_EQ(plates.GetPlacename(), nullptr);  // no link flag on the block: no text
    m_world.Map().GetSafeBlock(28.5f, 28.5f)->ModifyFlag(CMapBlock::kJumpLinkFlag, 0);
    EXPECT_EQ(Analyze(), 0);
    EXPECT_EQ(Cmd().m_nFillKind, 2);
    ASSERT_NE(plates.GetPlacename(), nullptr);
    EXPECT_EQ(std::u16string(plates.GetPlacename()), u"Fen");

    // A full neighbour scene.
    plates.SetPlacename(nullptr, nullptr);
    east.room = 1;
    m_checker.SetGround(40.5f, 5.5f);
    EXPECT_EQ(Analyze(), 0);
    EXPECT_EQ(plates.GetPlacename(), nullptr);
    east.room = 0;
    EXPECT_EQ(Analyze(), 0);
    EXPECT_EQ(Cmd().m_nFillKind, 2);
    ASSERT_NE(plates.GetPlacename(), nullptr);
    EXPECT_EQ(std::u16string(plates.GetPlacename()), u"Fen( Overflow!)");

    m_world.Map().GetSafeBlock(28.5f, 28.5f)->ModifyFlag(0, CMapBlock::kJumpLinkFlag);
}
}  // namespace
