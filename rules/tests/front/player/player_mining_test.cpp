// Mining: who may mine, the start on a mine, the cycles in three-second steps and the end
// with its reason.
#include <gtest/gtest.h>

#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
using Words = std::vector<int>;

class PlayerMiningTest : public testing::Test
{
protected:
    PlayerMiningTest()
    {
        CORE_Init();
        m_clock.SetTime(1700000000);
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
        gFormulaParaSet.MiningCycleTime = 12;
        m_player = m_world.Player(3, 900);
        m_player->SetActorCRID(4321);
        m_mine = m_world.Person(nullptr, 66);
    }
    ~PlayerMiningTest() override { CKVOperatorMng::m_pKVOperatorMng = nullptr; }

    CKVItem* Pickaxe(int excelID = 580001, int wear = 10)
    {
        CKVItem* pickaxe = m_world.ItemAt(m_player, excelID, 3, 5, 0);
        pickaxe->SetInt(25, wear);
        pickaxe->SetInt(99, 1);  // worn, its effect on
        return pickaxe;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    plat::TestClock m_clock;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVOperatorMng m_mng;
    CKVPlayer* m_player = nullptr;
    CKVPerson* m_mine = nullptr;
};

TEST_F(PlayerMiningTest, OnlyALiveIdlePlayerWithAWornPickaxeMayMine)
{
    EXPECT_EQ(m_player->IfCanMining(m_mine), 0);  // nothing in the weapon cell
    CKVItem* sword = m_world.ItemAt(m_player, 410001, 3, 5, 0);
    EXPECT_EQ(m_player->IfCanMining(m_mine), 0);
    m_player->GetItemPanel(3)->RemoveChild(sword->ID());
    CKVItem* pickaxe = Pickaxe(580001, 0);
    EXPECT_EQ(m_player->IfCanMining(m_mine), 0);  // worn out
    pickaxe->SetInt(25, 1);
    EXPECT_EQ(m_player->IfCanMining(m_mine), 1);
    m_player->SetInt(98, 2);
    EXPECT_EQ(m_player->IfCanMining(m_mine), 0);
    m_player->SetInt(98, 0);
    m_player->SetHaveKill(1);
    EXPECT_EQ(m_player->IfCanMining(m_mine), 0);
}

TEST_F(PlayerMiningTest, CyclesCountDownInStepsAndEndWithTheReason)
{
    Pickaxe();
    m_player->ReduceMiningTime(3);  // idle: nothing
    EXPECT_EQ(m_player->GetMiningTimeLeft(), -1);
    m_player->BeginMining(m_mine);
    EXPECT_TRUE(m_player->IsMining());
    EXPECT_EQ(m_player->GetMiningWhat(), static_cast<DWORD>(m_mine->ID()));
    EXPECT_EQ(m_player->GetMiningTimeLeft(), 12);
    EXPECT_EQ(m_host.SentWords(1011), (std::vector<Words>{{158, 4321}}));
    m_player->ReduceMiningTime(3);
    m_player->BeginMining(m_mine);  // the same mine: no reset, no notice
    EXPECT_EQ(m_player->GetMiningTimeLeft(), 9);
    EXPECT_EQ(m_host.SentWords(1011).size(), 1u);
    m_player->ReduceMiningTime(3);
    m_player->ReduceMiningTime(3);
    EXPECT_TRUE(m_log.Texts().empty());
    m_player->ReduceMiningTime(3);  // the cycle ends: the mine has no table row
    EXPECT_EQ(m_player->GetMiningTimeLeft(), 12);
    ASSERT_EQ(m_log.Texts().size(), 1u);
    EXPECT_TRUE(m_player->IsMining());

    m_player->EndMining(2);
    EXPECT_FALSE(m_player->IsMining());
    EXPECT_EQ(m_player->GetMiningTimeLeft(), -1);
    EXPECT_EQ(m_player->GetMiningWhat(), 0xFFFFFFFFu);
    EXPECT_EQ(m_host.SentWords(1086), (std::vector<Words>{{4321, 0, 2}}));
    m_player->EndMining(2);  // idle: nothing more
    EXPECT_EQ(m_host.SentWords(1086).size(), 1u);
}

TEST_F(PlayerMiningTest, ACycleEndsTheMiningWithoutMineOrPickaxe)
{
    struct Case
    {
        bool mine, pickaxe;
        int reason;
    };
    for (const Case& c : {Case{false, true, 6}, Case{true, false, 0}})
    {
        m_host.messages.clear();
        CKVPerson* mine = m_world.Person(nullptr, 66);
        CKVItem* pickaxe = Pickaxe();
        m_player->BeginMining(mine);
        if (!c.pickaxe) pickaxe->SetInt(3, 410001);
        if (!c.mine) m_world.Objects().Remove(mine->ID());
        for (int i = 0; i < 4; ++i) m_player->ReduceMiningTime(3);
        EXPECT_FALSE(m_player->IsMining());
        EXPECT_EQ(m_host.SentWords(1086), (std::vector<Words>{{4321, 0, c.reason}})) << c.reason;
        m_player->GetItemPanel(3)->RemoveChild(pickaxe->ID());
        if (!c.mine) delete mine;
    }
}
}  // namespace
