// Death and resurrection of players: the base scene of copies, the relive values, the
// missing scene, resurrection points and the capital of the nation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <map>
#include <string>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/UserLogon.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"

namespace
{
using kvtest::RecordingHost;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::map<DWORD, std::string> g_ResurrectRooms;

const char* ResurrectTestRoomOfScene(DWORD scene)
{
    auto it = g_ResurrectRooms.find(scene);
    return it == g_ResurrectRooms.end() ? nullptr : it->second.c_str();
}

DWORD ResurrectTestSceneOfRoom(const char* room)
{
    for (const auto& [scene, name] : g_ResurrectRooms)
        if (name == room) return scene;
    return 0xFFFFFFFFu;
}

class OperatorMngResurrectTest : public testing::Test
{
protected:
    OperatorMngResurrectTest()
    {
        m_saved = USER_Steps();
        USER_Steps() = SUserLogonSteps();
        USER_Steps().pfnRoomOfScene = ResurrectTestRoomOfScene;
        USER_Steps().pfnSceneOfRoom = ResurrectTestSceneOfRoom;
        gFormulaParaSet.KVF_Attrib_Calc_ReliveHP.C1 = 0.5;
        gFormulaParaSet.KVF_Attrib_Calc_ReliveMP.C1 = 0.25;
        gFormulaParaSet.KVF_Attrib_Calc_ReliveStamina.C1 = 1.0;
    }
    ~OperatorMngResurrectTest() override
    {
        USER_Steps() = m_saved;
        g_ResurrectRooms.clear();
    }

    CKVRoom* Room(int scene)
    {
        CKVRoom* room = m_world.Room(scene);
        const std::string name = "s" + std::to_string(scene);
        room->SetIndex(name.c_str());
        g_ResurrectRooms[static_cast<DWORD>(scene)] = name;
        return room;
    }
    CKVPlayer* DeadPlayer()
    {
        ++m_nPlayers;
        CKVPlayer* player = m_world.Player(m_nPlayers, 700 + m_nPlayers, m_here);
        player->SetHaveKill(1);
        player->SetFloat(5, 100.0f);
        player->SetFloat(70, 20.0f);
        player->SetFloat(7, 40.0f);
        player->SetFloat(71, 0.0f);
        player->SetFloat(49, 30.0f);
        player->SetFloat(89, 5.0f);
        return player;
    }

    SUserLogonSteps m_saved;
    kvtest::FormulaParaGuard m_para;
    kvtest::TestWorld m_world;
    RecordingHost m_host;
    CKVOperatorMng* m_mng = m_host.GetKVOperatorMng();
    CKVRoom* m_here = Room(20);
    int m_nPlayers = 0;
};

// The room index comes from the base scene; the copy's own room (by its scene ID) is entered.
TEST_F(OperatorMngResurrectTest, CopiesResolveToTheirBaseScene)
{
    struct Case
    {
        DWORD request;
        int base;
    };
    const Case cases[] = {{21345, 345}, {11000, 1000}, {345, 345}, {1345, 345}};
    Room(345);
    Room(1000);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.request);
        CKVRoom* target = c.request == static_cast<DWORD>(c.base) ? FindRoomBySceneID(c.request)
                                                                  : m_world.Room(static_cast<int>(c.request));
        CKVPlayer* player = DeadPlayer();
        m_host.messages.clear();
        EXPECT_EQ(m_mng->DoPlayerResurrect(player, 0, c.request, 3.0f, 4.0f, 0, 1.0f), 1);
        EXPECT_EQ(player->IsHaveKill(), 0);
        const auto local = m_host.Sent(1054);
        ASSERT_EQ(local.size(), 1u);
        EXPECT_EQ(static_cast<DWORD>(local[0].words[0]), c.request);
        EXPECT_EQ(player->GetParent(), target->ID());
    }
}

TEST_F(OperatorMngResurrectTest, ReliveRestoresValuesAndChargesTheDebt)
{
    Room(30);
    CKVPlayer* player = DeadPlayer();
    player->SetDebtExp(0);
    gFormulaParaSet.KVF_Attrib_Calc_ReliveCostExp.C1 = 10.0;
    gFormulaParaSet.KVF_Fight_Calc_PKExpCoeff.C1 = 1.0f;
    gFormulaParaSet.KVF_Fight_Calc_PKExpCoeff.C2 = 0.0f;
    ASSERT_EQ(m_mng->DoPlayerResurrect(player, 0, 30, 3.0f, 4.0f, 0, 2.0f), 1);
    EXPECT_FLOAT_EQ(player->GetFloat(4), 60.0f);
    EXPECT_FLOAT_EQ(player->GetFloat(6), 10.0f);
    EXPECT_FLOAT_EQ(player->GetFloat(48), 35.0f);
    EXPECT_EQ(player->GetDebtExp(), 10);
    std::vector<int> notices;
    for (const auto& m : m_host.Sent(1011)) notices.push_back(m.words[0]);
    EXPECT_THAT(notices, testing::IsSupersetOf({15, 18, 30}));
    // Mode 0 enters in mode 3 at (x, y) without the capacity query.
    const auto entered = m_host.Sent(1005);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].words[2], 3);
    EXPECT_EQ(std::bit_cast<float>(entered[0].words[4]), 3.0f);
    EXPECT_EQ(std::bit_cast<float>(entered[0].words[5]), 4.0f);
    EXPECT_EQ(std::bit_cast<float>(entered[0].words[7]), 2.0f);
    EXPECT_EQ(entered[0].words[11], 1);
    EXPECT_TRUE(m_host.Sent(1061).empty());
}

TEST_F(OperatorMngResurrectTest, AMissingSceneLeavesThePlayerDead)
{
    kvtest::ErrorLogCapture capture;
    CKVPlayer* player = DeadPlayer();
    EXPECT_EQ(m_mng->DoPlayerResurrect(player, 0, 21999, 3.0f, 4.0f, 0, 1.0f), -1);
    EXPECT_EQ(player->IsHaveKill(), 1);
    EXPECT_EQ(player->GetParent(), m_here->ID());
    EXPECT_THAT(capture.Texts(),
                testing::Contains(HasSubstr("Player Resurrect Scene no Find!!  SceneID<21999>    Use current Scene")));
    EXPECT_EQ(m_mng->DoPlayerResurrect(nullptr, 0, 20, 0, 0, 0, 0), -1);
}

TEST_F(OperatorMngResurrectTest, ResurrectionPointsAreShownAndKept)
{
    CKVPlayer* player = m_world.Player(7, 700, m_here);
    player->GetGSSaveInfo().nSceneID = 20;
    EXPECT_EQ(CKVOperatorMng::SetBakResurrectInfo(player, 30, 10.0f, 10.0f, 0, 1), 1);
    auto points = m_host.PacksOf(13367);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].p1, 1);
    EXPECT_EQ(points[0].p2, 1);
    EXPECT_EQ(points[0].p3, 0xFFFF);
    ASSERT_EQ(points[0].body.size(), 12u);
    int32_t scene;
    float x;
    std::memcpy(&scene, points[0].body.data(), 4);
    std::memcpy(&x, points[0].body.data() + 4, 4);
    EXPECT_EQ(scene, 30);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(m_host.Sent(1029).size(), 1u);

    // Within 2.0 of the stored point: only the coordinates move, nothing is sent.
    EXPECT_EQ(CKVOperatorMng::SetBakResurrectInfo(player, 30, 11.9f, 8.1f, 0, 1), 1);
    EXPECT_EQ(m_host.PacksOf(13367).size(), 1u);
    EXPECT_EQ(player->GetGSSaveInfo().fBackX, 11.9f);
    EXPECT_EQ(CKVOperatorMng::SetBakResurrectInfo(player, 30, 14.0f, 8.1f, 0, 1), 1);
    EXPECT_EQ(m_host.PacksOf(13367).size(), 2u);

    // The backup point, show 0 and the refusals.
    EXPECT_EQ(CKVOperatorMng::SetBakResurrectInfo(player, 40, 1.0f, 2.0f, 1, 1), 1);
    EXPECT_EQ(player->GetTempBakScene(), 40u);
    EXPECT_EQ(m_host.PacksOf(13367).back().p1, 0);
    EXPECT_EQ(CKVOperatorMng::SetBakResurrectInfo(player, 50, 1.0f, 2.0f, 0, 0), 1);
    EXPECT_TRUE(m_host.PacksOf(13367).back().body.empty());
    EXPECT_EQ(player->GetGSSaveInfo().nBackSceneID, 30);
    EXPECT_EQ(CKVOperatorMng::SetBakResurrectInfo(player, 0xFFFFFFFFu, 1.0f, 2.0f, 0, 1), -2);
    EXPECT_EQ(CKVOperatorMng::SetBakResurrectInfo(nullptr, 30, 1.0f, 2.0f, 0, 1), -1);

    DWORD where = 0;
    float px = 0, py = 0;
    EXPECT_EQ(CKVOperatorMng::GetBakResurrectInfo(player, where, px, py, 1), 1);
    EXPECT_EQ(where, 30u);
    gFormulaParaSet.CenterCitySceneID_Shu = 102;
    player->SetInt(135, 1);
    EXPECT_EQ(CKVOperatorMng::GetBakResurrectInfo(player, where, px, py, 2), 1);
    EXPECT_EQ(where, 102u);
    EXPECT_EQ(px, -100.0f);
    player->SetInt(135, 3);
    EXPECT_EQ(CKVOperatorMng::GetBakResurrectInfo(player, where, px, py, 2), -1);
    EXPECT_EQ(CKVOperatorMng::GetBakResurrectInfo(player, where, px, py, 3), -1);
}

TEST_F(OperatorMngResurrectTest, DeathIsToldToTheHost)
{
    CKVPlayer* player = m_world.Player(7, 700, m_here);
    EXPECT_EQ(m_mng->DoKillPlayer(player, nullptr), 1);
    const auto died = m_host.Sent(1018);
    ASSERT_EQ(died.size(), 1u);
    EXPECT_THAT(died[0].words, ElementsAre(player->GetActorCRID(), 0x7F7FFFFF, 1));
    EXPECT_EQ(m_mng->DoKillPlayer(nullptr, nullptr), -1);
}
}  // namespace
