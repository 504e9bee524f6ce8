#include "system/core/PlayerCmd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

#include "../sceneobj/test_scene_obj.h"
#include "rules/front/player/KVPlayer.h"
#include "system/command/GameCommand.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapLink.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"

namespace
{
using systest::SceneRunModeScope;

// One word of a message: an integer or a float's bits.
struct Word
{
    Word(uint32_t v) : bits(v) {}                    // NOLINT(google-explicit-constructor)
    Word(int v) : bits(static_cast<uint32_t>(v)) {}  // NOLINT(google-explicit-constructor)
    Word(float f) { std::memcpy(&bits, &f, 4); }     // NOLINT(google-explicit-constructor)
    uint32_t bits = 0;
};

std::vector<uint8_t> Msg(std::initializer_list<Word> words)
{
    std::vector<uint8_t> bytes(words.size() * 4);
    size_t at = 0;
    for (const Word& w : words)
    {
        std::memcpy(bytes.data() + at, &w.bits, 4);
        at += 4;
    }
    return bytes;
}

float FloatAt(const std::vector<uint8_t>& msg, size_t word)
{
    float f = 0.0f;
    std::memcpy(&f, msg.data() + word * 4, 4);
    return f;
}

HRESULT Send(DWORD player, std::vector<uint8_t>& msg, int check)
{
    return ReceivePlayerCmd(player, msg.data(), static_cast<DWORD>(msg.size()), check);
}

struct ReceivedCmd
{
    SGameCommand cmd;
    bool isDefault = false;
    DWORD executor = 0;
    int fillKind = -1;
    int fillKindEx = -1;

    float Param(uint32_t i) const { return cmd.GetParamFloat(i); }
};

class CmdPlayer : public systest::TestSceneObj
{
public:
    CmdPlayer() : TestSceneObj(1150) {}
    HRESULT ReceiveCmd(SGameCommand& cmd) override
    {
        ReceivedCmd r;
        r.cmd = cmd;
        if (const auto* d = dynamic_cast<const SDefaultCommand*>(&cmd))
        {
            r.isDefault = true;
            r.executor = d->m_dwExecutorCRID;
            r.fillKind = d->m_nFillKind;
            r.fillKindEx = d->m_nFillKindEx;
        }
        received.push_back(r);
        return S_OK;
    }
    int GetMoveMode() const override { return moveMode; }

    std::vector<ReceivedCmd> received;
    int moveMode = 1;
};

class PlayerCmd : public testing::Test
{
protected:
    PlayerCmd()
    {
        EXPECT_EQ(map.BuildBlank(4, &scene), S_OK);  // 16 x 16 units, (0, 16, 16, 0)
        scene.SetIdentity(12, &map);
        scenes.AddScene(12, &scene);
        rules = world.Player(30, 30);
        EXPECT_NE(g_CRTable.AddCmdReceiver_TypeKv_GenID(&player, rules->ID()), 0xFFFFFFFFu);
        player.SetKVObject(rules);
        player.MarkPlayer();
        crid = player.GetCRID();
    }
    ~PlayerCmd() override
    {
        if (player.GetScene()) scene.DetachObj(crid);
        g_CRTable.RemoveCmdReceiver(crid);
    }
    void EnterScene(float x, float z)
    {
        player.SetPos(x, 0.0f, z, 0);
        ASSERT_EQ(scene.AttachObj(crid, static_cast<ECurrentState>(2)), S_OK);
    }

    SceneRunModeScope mode{CODE_WORKMODE_SERVER};
    kvtest::ErrorLogCapture capture;
    kvtest::TestWorld world;
    CSceneMng scenes;
    CGameMap map;
    CScene scene;
    CmdPlayer player;
    CKVPlayer* rules = nullptr;
    DWORD crid = 0;
};

TEST_F(PlayerCmd, TakesOnlyListedIdsWithTheirParameterSizes)
{
    const DWORD other = crid + 1;
    struct Case
    {
        std::vector<uint8_t> msg;
        HRESULT result;
    };
    const std::vector<Case> cases = {
        {Msg({34, crid}), E_FAIL},  // 34 needs its parameter
        {Msg({34, crid, 5}), 0},
        {Msg({34, crid, 5, 6}), E_FAIL},
        {Msg({34, other, 5}), E_FAIL},  // acting for another object
        {Msg({32, crid, 1, 2, 3}), 0},
        {Msg({32, crid, 1, 2}), E_FAIL},
        {Msg({132, crid, 7}), 0},
        {Msg({177, crid, 8}), 0},
        {Msg({203, crid}), 0},
        {Msg({203, crid, 0}), E_FAIL},
        {Msg({212, crid, 1, 2, 3, 4, 5}), 0},
        {Msg({212, crid, 1, 2, 3, 4}), E_FAIL},
        {Msg({112, crid, 1.0f, 2.0f}), E_FAIL},  // a move needs x, z and facing
        {Msg({112, crid, 1.0f, 2.0f, 3, 99}), 0},
        {Msg({31, crid}), E_FAIL},
        {Msg({33, crid, 1}), E_FAIL},
        {Msg({213, crid, 1, 2, 3, 4, 5}), E_FAIL},
        {Msg({0x10000020u, crid, 1, 2, 3}), E_FAIL},
    };
    int accepted = 0;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        std::vector<uint8_t> msg = cases[i].msg;
        EXPECT_EQ(Send(crid, msg, 1), cases[i].result) << i;
        if (cases[i].result == 0) ++accepted;
    }
    ASSERT_EQ(player.received.size(), static_cast<size_t>(accepted));

    // Each command carries its own parameters only, and the acting CRID.
    std::vector<uint8_t> seven = Msg({34, crid});
    seven.resize(7);
    EXPECT_EQ(Send(crid, seven, 1), E_FAIL);
    EXPECT_EQ(ReceivePlayerCmd(crid, nullptr, 12, 1), E_FAIL);
    player.received.clear();
    std::vector<uint8_t> wide = Msg({212, crid, 1, 2, 3, 4, 5});
    std::vector<uint8_t> one = Msg({34, crid, 9});
    ASSERT_EQ(Send(crid, wide, 1), 0);
    ASSERT_EQ(Send(crid, one, 1), 0);
    ASSERT_EQ(player.received.size(), 2u);
    const ReceivedCmd& last = player.received[1];
    EXPECT_TRUE(last.isDefault);
    EXPECT_EQ(last.executor, crid);
    EXPECT_EQ(last.cmd.m_dwCmdID, 34u);
    EXPECT_EQ(last.cmd.m_dwParam[0], 9u);
    for (uint32_t i = 1; i < SGameCommand::kNumParams; ++i) EXPECT_EQ(last.cmd.m_dwParam[i], 0u) << i;
    EXPECT_EQ(player.received[0].cmd.m_dwParam[4], 5u);
}

TEST_F(PlayerCmd, StoreBoxRequestAndMissingReceiver)
{
    std::vector<uint8_t> store = Msg({167, crid, 2});
    rules->SetStoreBoxRequest(4561);
    EXPECT_EQ(Send(crid, store, 1), E_FAIL);
    rules->SetStoreBoxRequest(4560);
    EXPECT_EQ(Send(crid, store, 1), 0);
    ASSERT_EQ(player.received.size(), 1u);
    EXPECT_EQ(player.received[0].cmd.m_dwCmdID, 167u);

    // Without a receiver 212 answers 1 only when checking; nothing else is told.
    const DWORD nobody = 0x00ABCDEFu;
    std::vector<uint8_t> answer = Msg({212, nobody, 1, 2, 3, 4, 5});
    std::vector<uint8_t> plain = Msg({34, nobody, 1});
    EXPECT_EQ(Send(nobody, answer, 1), 1);
    EXPECT_EQ(Send(nobody, answer, 0), 0);
    EXPECT_EQ(Send(nobody, plain, 1), 0);
    std::vector<uint8_t> move = Msg({112, nobody, 1.0e30f, 2.0f, 0});
    EXPECT_EQ(Send(nobody, move, 1), 0);  // no object, no scene: passed on as sent
    EXPECT_EQ(FloatAt(move, 2), 1.0e30f);
    EXPECT_EQ(player.received.size(), 1u);
}

TEST_F(PlayerCmd, CheckedMovesAreClampedIntoTheMapAndWrittenBack)
{
    // Outside a scene a move passes unchecked.
    std::vector<uint8_t> away = Msg({112, crid, 40.0f, 5.5f, 7});
    EXPECT_EQ(Send(crid, away, 1), 0);
    EXPECT_EQ(FloatAt(away, 2), 40.0f);

    EnterScene(8.0f, 8.0f);
    // Beyond the right edge: clamped onto it, and the unit looked up is the last column of
    // that row, not the first of the next.
    map.GetMU(0, 6)->SetPassFiat(0);
    std::vector<uint8_t> right = Msg({112, crid, 40.0f, 5.5f, 7});
    EXPECT_EQ(Send(crid, right, 1), 0);
    EXPECT_EQ(FloatAt(right, 2), 16.0f);
    EXPECT_EQ(FloatAt(right, 3), 5.5f);
    ASSERT_FALSE(player.received.empty());
    EXPECT_EQ(player.received.back().Param(0), 16.0f);
    EXPECT_EQ(player.received.back().Param(1), 5.5f);
    EXPECT_EQ(player.received.back().cmd.m_dwParam[2], 7u);
    map.GetMU(15, 5)->SetPassFiat(0);
    EXPECT_EQ(Send(crid, right, 1), E_FAIL);

    // Past the top and below the left: the last row, the first column.
    map.GetMU(0, 15)->SetPassFiat(2);  // mover kind 2 only
    std::vector<uint8_t> corner = Msg({112, crid, -3.0f, 99.0f, 0});
    EXPECT_EQ(Send(crid, corner, 1), E_FAIL);
    EXPECT_EQ(FloatAt(corner, 2), 0.0f);
    EXPECT_EQ(FloatAt(corner, 3), 16.0f);
    player.moveMode = 2;
    EXPECT_EQ(Send(crid, corner, 1), 0);

    // Not a number is refused; unchecked, the destination is passed on as sent.
    const size_t before = player.received.size();
    std::vector<uint8_t> nan = Msg({112, crid, std::numeric_limits<float>::quiet_NaN(), 1.0f, 0});
    EXPECT_EQ(Send(crid, nan, 1), E_FAIL);
    EXPECT_EQ(player.received.size(), before);
    std::vector<uint8_t> unchecked = Msg({112, crid, 40.0f, 5.5f, 7});
    EXPECT_EQ(Send(crid, unchecked, 0), 0);
    EXPECT_EQ(FloatAt(unchecked, 2), 40.0f);
    EXPECT_EQ(player.received.back().Param(0), 40.0f);
}

// A valid link of pin `pin` into scene 77 of `type` (0-3 direct, -1 a portal) at block (x, z),
// its far pin at block (rx, rz) of a far map 16 units a side.
SMapLinkInfoEx* AddLink(CMapLinkMng& links, SceneLink& record, int type, int x, int z, int rx, int rz)
{
    auto* link = static_cast<SMapLinkInfoEx*>(links.CreateLinkInfo());
    record.m_dwRemoteSceneID = 77;
    record.m_dwLocalPinID = link->m_dwLocalPinID;
    record.m_nLinkType = type;
    link->m_nX = x;
    link->m_nZ = z;
    link->m_nRemoteX = rx;
    link->m_nRemoteZ = rz;
    link->m_pCurSceneLink = link->m_pBaseSceneLink = &record;
    link->CalcRelativePos(16.0f, 16.0f);
    link->m_bValid = 1;
    return link;
}

TEST_F(PlayerCmd, MovesOntoOpenMapLinksAddTheMapLinkCommand)
{
    auto owned = std::make_unique<CMapLinkMng>();
    CMapLinkMng& links = *owned;
    scene.SetMapLinkMng(std::move(owned));
    SceneLink westRecord, portalRecord;
    // West: the far map covers x from -12 to 4 here.
    SMapLinkInfoEx* west = AddLink(links, westRecord, 3, 0, 1, 2, 1);
    ASSERT_EQ(west->GetContextRect().left, -12.0f);
    ASSERT_EQ(west->GetContextRect().right, 4.0f);
    // A portal around block (2, 2): the square from 6 to 14, arriving at (30, 42) there.
    SMapLinkInfoEx* portal = AddLink(links, portalRecord, -1, 2, 2, 7, 10);
    ASSERT_EQ(portal->GetContextRect().left, 6.0f);
    ASSERT_EQ(portal->m_fArriveX, 30.0f);
    EnterScene(8.0f, 2.0f);

    auto moveThenLink = [&](std::vector<uint8_t> msg, int check)
    {
        player.received.clear();
        EXPECT_EQ(Send(crid, msg, check), 0);
        EXPECT_EQ(player.received.size(), 2u);
        if (player.received.size() == 2u)
        {
            EXPECT_EQ(player.received[0].cmd.m_dwCmdID, 112u);
            EXPECT_EQ(player.received[0].cmd.m_dwParam[2], 1u);
            EXPECT_EQ(player.received[0].fillKind, 0);
            EXPECT_EQ(player.received[0].fillKindEx, 0);
            EXPECT_EQ(player.received[1].cmd.m_dwCmdID, 130u);
            EXPECT_FALSE(player.received[1].isDefault);
            EXPECT_EQ(player.received[1].cmd.m_dwParam[0], 77u);
        }
    };

    // Unchecked, outside the map, on the west link: to the left edge on the line from the
    // player (8, 2) to the point (-4, 10).
    moveThenLink(Msg({112, crid, -4.0f, 10.0f, 5}), 0);
    if (player.received.size() == 2u)
    {
        const ReceivedCmd& move = player.received[0];
        const ReceivedCmd& link = player.received[1];
        EXPECT_EQ(move.Param(0), 0.0f);
        EXPECT_NEAR(move.Param(1), 2.0f + 8.0f * 8.0f / 12.0f, 1e-4);
        EXPECT_EQ(link.Param(1), -12.0f);  // the far map's origin
        EXPECT_EQ(link.Param(2), 0.0f);
        EXPECT_EQ(link.cmd.m_dwParam[3], 1u);
        EXPECT_EQ(link.Param(4), 8.0f);  // the point on the far map
        EXPECT_EQ(link.Param(5), 10.0f);
        EXPECT_EQ(link.cmd.m_dwParam[6], 0u);  // the player is not in the link yet
    }

    // Checked, inside the map on a block marked as a link block, from inside the link.
    map.GetSafeBlock(2.0f, 6.0f)->ModifyFlag(CMapBlock::kJumpLinkFlag, 0);
    player.SetPos(1.0f, 0.0f, 5.0f, 0);
    moveThenLink(Msg({112, crid, 2.0f, 6.0f, 5}), 1);
    if (player.received.size() == 2u)
    {
        EXPECT_EQ(player.received[0].Param(0), 0.0f);
        EXPECT_NEAR(player.received[0].Param(1), 4.0f, 1e-5);
        EXPECT_EQ(player.received[1].cmd.m_dwParam[6], 1u);
    }

    // A line along the west edge never meets it: the destination stays.
    map.GetSafeBlock(2.0f, 10.0f)->ModifyFlag(CMapBlock::kJumpLinkFlag, 0);
    player.SetPos(2.0f, 0.0f, 3.0f, 0);
    moveThenLink(Msg({112, crid, 2.0f, 10.0f, 5}), 1);
    if (player.received.size() == 2u)
    {
        EXPECT_EQ(player.received[0].Param(0), 2.0f);
        EXPECT_EQ(player.received[0].Param(1), 10.0f);
    }

    // A portal keeps the destination and sends the arrival point.
    map.GetSafeBlock(9.0f, 11.0f)->ModifyFlag(CMapBlock::kJumpLinkFlag, 0);
    moveThenLink(Msg({112, crid, 9.0f, 11.0f, 5}), 1);
    if (player.received.size() == 2u)
    {
        EXPECT_EQ(player.received[0].Param(0), 9.0f);
        EXPECT_EQ(player.received[0].Param(1), 11.0f);
        const ReceivedCmd& link = player.received[1];
        EXPECT_EQ(link.Param(1), 30.0f);
        EXPECT_EQ(link.Param(2), 42.0f);
        EXPECT_EQ(link.cmd.m_dwParam[3], 0u);
        EXPECT_EQ(link.Param(4), 3.0f);
        EXPECT_EQ(link.Param(5), 5.0f);
    }

    // No link command: a closed link, an invalid one, a block not marked.
    auto moveOnly = [&](std::vector<uint8_t> msg, const char* what)
    {
        player.received.clear();
        EXPECT_EQ(Send(crid, msg, 1), 0) << what;
        ASSERT_EQ(player.received.size(), 1u) << what;
        EXPECT_EQ(player.received[0].cmd.m_dwParam[2], 5u) << what;  // the facing as sent
    };
    ASSERT_EQ(portal->SetRemoteSceneLinkEnable(0), 1);
    moveOnly(Msg({112, crid, 9.0f, 11.0f, 5}), "closed");
    portal->SetRemoteSceneLinkEnable(1);
    portal->m_bValid = 0;
    moveOnly(Msg({112, crid, 9.0f, 11.0f, 5}), "invalid");
    portal->m_bValid = 1;
    moveOnly(Msg({112, crid, 10.0f, 7.0f, 5}), "unmarked block");
    EXPECT_EQ(portalRecord.m_nFlag, 0);  // the library's record is never changed
}
}  // namespace
