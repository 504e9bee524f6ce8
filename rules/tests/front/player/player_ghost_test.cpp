// Ghosts on the player: kill lists by kind, the ghost they bring, its minute count-down and
// its removal.
#include <gtest/gtest.h>

#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/front/person/PersonStack.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
using Words = std::vector<int>;
constexpr int64_t kGhostNow = 1700000000;

class GhostProbe : public CKVPlayer
{
public:
    void OnGhostOnMe(int time, DWORD npc, ENUM_GHOST_ON_ME_TYPE type) override
    {
        calls.push_back({time, static_cast<int>(npc), type});
        current.push_back(CPersonStack::CurrentPlayer());
    }
    std::vector<Words> calls;
    std::vector<CKVPlayer*> current;
};

class PlayerGhostTest : public testing::Test
{
protected:
    PlayerGhostTest()
    {
        CORE_Init();
        m_clock.SetTime(kGhostNow);
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
        gFormulaParaSet.g_CustomVersion = 3;
        gFormulaParaSet.GhostKillNPCTime = 3600;
        gFormulaParaSet.GhostKillNPCNumber = 100;
        gFormulaParaSet.GhostFreeTime = 3600;
        m_player = m_world.List(new GhostProbe);
        m_player->SetIDNet(6);
    }
    ~PlayerGhostTest() override { CKVOperatorMng::m_pKVOperatorMng = nullptr; }

    std::vector<Words> UndoPacks() const
    {
        std::vector<Words> out;
        for (const auto& pack : m_host.PacksOf(13514)) out.push_back({pack.p1, pack.p2, pack.p3});
        return out;
    }
    size_t Kills(DWORD npc)
    {
        auto& map = m_player->GetGhostKillNPCInfoMap();
        auto it = map.find(npc);
        return it == map.end() ? 0 : it->second.size();
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    plat::TestClock m_clock;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVOperatorMng m_mng;
    GhostProbe* m_player = nullptr;
};

TEST_F(PlayerGhostTest, TheHundredthKillOfAKindBringsTheGhostAndClearsTheList)
{
    CKVPerson* kin = m_world.Person(nullptr, 3001);
    kin->SetInt(28, 77);
    for (int i = 0; i < 99; ++i) EXPECT_EQ(m_player->DoGhostKillNPC(3001), 1);
    EXPECT_EQ(m_player->DoGhostKillNPC(3002), 1);
    EXPECT_EQ(m_player->IsHaveGhostOnMe(), 0);
    EXPECT_EQ(Kills(3001), 99u);
    m_player->DoGhostKillNPC(3001);
    EXPECT_EQ(m_player->IsHaveGhostOnMe(), 1);
    EXPECT_EQ(m_player->GetGhostOnMeType(), GHOST_ON_ME_GHOST);
    EXPECT_EQ(m_player->GetGhostOnMeTime(), 3600);
    EXPECT_EQ(m_player->GetGhostOnMeNPCExcelID(), 3001u);
    EXPECT_EQ(Kills(3001), 0u);
    EXPECT_EQ(Kills(3002), 1u);
    ASSERT_EQ(m_player->calls.size(), 1u);
    EXPECT_EQ(m_player->calls[0], (Words{3600, 3001, 1}));
    EXPECT_EQ(m_player->current[0], m_player);
    const auto packs = m_host.PacksOf(13510);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ((Words{packs[0].p1, packs[0].p2, packs[0].p3}), (Words{1, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(packs[0].body, (std::vector<uint8_t>{0x10, 0x0E, 0, 0, 77, 0, 0, 0}));
}

TEST_F(PlayerGhostTest, KillsCountOnlyFromVersionThreeAndNeverForTheReservedIDs)
{
    gFormulaParaSet.GhostKillNPCNumber = 1;
    gFormulaParaSet.g_CustomVersion = 2;
    EXPECT_EQ(m_player->DoGhostKillNPC(3001), 0);
    EXPECT_EQ(Kills(3001), 0u);
    gFormulaParaSet.g_CustomVersion = -1;  // unsigned: far above 3
    EXPECT_EQ(m_player->DoGhostKillNPC(3001), 1);
    EXPECT_EQ(m_player->IsHaveGhostOnMe(), 0);  // the first kill never brings it
    EXPECT_EQ(m_player->DoGhostKillNPC(3001), 1);
    EXPECT_EQ(m_player->IsHaveGhostOnMe(), 1);
    int reached = 1;
    for (DWORD id : {0xFFFFFFFEu, 0xFFFFFFFFu})
    {
        EXPECT_EQ(m_player->AddGhostKillNPC(id, reached, 0), 0);
        EXPECT_EQ(reached, 0);
        EXPECT_EQ(m_player->DelGhostNPC(id), 0);
        EXPECT_EQ(m_player->IsHaveGhostTheList(id), 0);
    }
    EXPECT_EQ(m_player->DoGhostKillNPC(0xFFFFFFFFu), 0);
    EXPECT_EQ(m_player->DelGhostNPC(4444), 0);
}

TEST_F(PlayerGhostTest, APunishedGhostStaysPunished)
{
    m_player->SetGhostOnMe(100, 3001, GHOST_ON_ME_PUNISHED);
    m_player->DoGhostOnMe(3005);
    EXPECT_EQ(m_player->GetGhostOnMeType(), GHOST_ON_ME_PUNISHED);
    EXPECT_EQ(m_player->GetGhostOnMeNPCExcelID(), 3005u);
    EXPECT_EQ(m_host.PacksOf(13510)[0].body, (std::vector<uint8_t>{0x10, 0x0E, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST_F(PlayerGhostTest, MinuteStepsTakeSixtySecondsUntilTheGhostLeaves)
{
    m_player->SetGhostOnMe(90, 3001, GHOST_ON_ME_GHOST);
    m_player->SetGhostQuKey(5);
    m_player->LogicGhost();
    EXPECT_EQ(m_player->GetGhostOnMeTime(), 30);
    EXPECT_TRUE(UndoPacks().empty());
    m_player->LogicGhost();
    EXPECT_EQ(m_player->IsHaveGhostOnMe(), 0);
    EXPECT_EQ(m_player->GetGhostOnMeTime(), 0);
    EXPECT_EQ(m_player->GetGhostOnMeNPCExcelID(), 0xFFFFFFFFu);
    EXPECT_EQ(m_player->GetGhostQuKey(), -1);
    EXPECT_EQ(UndoPacks(), (std::vector<Words>{{1, 0, 0xFFFF}}));
    m_player->LogicGhost();
    EXPECT_EQ(UndoPacks().size(), 1u);
}

TEST_F(PlayerGhostTest, UndoWithoutRemovalKeepsTheGhostButClearsTheKey)
{
    m_player->SetGhostOnMe(600, 3001, GHOST_ON_ME_GHOST);
    m_player->SetGhostQuKey(9);
    EXPECT_EQ(m_player->UndoGhostOnMe(UNDO_GHOST_POT, 0), 1);
    EXPECT_EQ(m_player->IsHaveGhostOnMe(), 1);
    EXPECT_EQ(m_player->GetGhostQuKey(), -1);
    EXPECT_EQ(m_player->UndoGhostOnMe(UNDO_GHOST_NPC, 1), 1);
    EXPECT_EQ(m_player->IsHaveGhostOnMe(), 0);
    EXPECT_EQ(UndoPacks(), (std::vector<Words>{{0, 2, 0xFFFF}, {1, 1, 0xFFFF}}));
}

TEST_F(PlayerGhostTest, ExpiredKillsLeaveTheirListsInOrder)
{
    int reached = 0;
    m_player->AddGhostKillNPC(3001, reached, kGhostNow - 10);
    m_player->AddGhostKillNPC(3001, reached, kGhostNow);
    m_player->AddGhostKillNPC(3001, reached, kGhostNow + 10);
    m_player->AddGhostKillNPC(3001, reached, kGhostNow - 5);  // behind a later one: stays
    m_player->AddGhostKillNPC(3002, reached, kGhostNow);
    m_player->DelOutdatedNode();
    EXPECT_EQ(Kills(3001), 2u);
    EXPECT_EQ(m_player->GetGhostKillNPCInfoMap().count(3002), 0u);
    gFormulaParaSet.GhostKillNPCNumber = 2;
    EXPECT_EQ(m_player->IsHaveGhostTheList(3001), 1);
    EXPECT_EQ(m_player->IsHaveGhostAllList(), 1);
    gFormulaParaSet.GhostKillNPCNumber = 3;
    EXPECT_EQ(m_player->IsHaveGhostAllList(), 0);
}
}  // namespace
