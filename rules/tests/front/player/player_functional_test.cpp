// Functional items and their message, binding, the scroll timers, wear protection, the
// stimulation-item guard and the instance strength of a player.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/front/KVCore.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int64_t kNow = 1700000000;
constexpr int64_t kDay = 86400;

CKVPlayer::SFunctionalItem Right(int excelID, int64_t start, int64_t end)
{
    CKVPlayer::SFunctionalItem item;
    item.nExcelID = excelID;
    item.tStart = start;
    item.tEnd = end;
    return item;
}

class PlayerFunctionalTest : public testing::Test
{
protected:
    PlayerFunctionalTest()
    {
        CORE_Init();
        m_clock.SetTime(kNow);
        m_clock.SetTickCount(1000000);
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
        m_player = m_world.Player(3, 900);
        m_player->SetIDUser(21);
    }
    ~PlayerFunctionalTest() override { CKVOperatorMng::m_pKVOperatorMng = nullptr; }

    std::vector<int64_t> Ends() const
    {
        std::vector<CKVPlayer::SFunctionalItem> items;
        m_player->GetFunctionalItemArray(items);
        std::vector<int64_t> ends;
        for (const auto& f : items) ends.push_back(int64_t{f.tEnd});
        return ends;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    plat::TestClock m_clock;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVOperatorMng m_mng;
    CKVPlayer* m_player = nullptr;
};

TEST_F(PlayerFunctionalTest, AddingExtendsByTheDurationAndSendsTheRecord)
{
    m_player->AddFunctionalItem(Right(440013, kNow - 20 * kDay, kNow + 10 * kDay));
    ASSERT_EQ(m_host.clientPacks.size(), 1u);
    m_player->AddFunctionalItem(Right(440013, kNow, kNow + 30 * kDay));
    EXPECT_THAT(Ends(), ElementsAre(kNow + 40 * kDay));
    ASSERT_EQ(m_host.clientPacks.size(), 2u);
    EXPECT_EQ(m_host.clientPacks[1].netID, 3);
    const kvtest::Bytes want = kvtest::Bytes()
                                   .u16(38)
                                   .u16(13754)
                                   .u16(0)
                                   .u16(1)
                                   .u16(0xFFFF)
                                   .i32(440013)
                                   .u32(1)
                                   .i64(kNow - 20 * kDay)
                                   .i64(kNow + 40 * kDay)
                                   .i32(0);
    EXPECT_EQ(m_host.clientPacks[1].bytes, want.vec());

    // A right for good stays so, and makes a timed one so.
    m_player->AddFunctionalItem(Right(440014, kNow, 0));
    m_player->AddFunctionalItem(Right(440014, kNow, kNow + 30 * kDay));
    m_player->AddFunctionalItem(Right(440015, kNow, kNow + kDay));
    m_player->AddFunctionalItem(Right(440015, kNow, 0));
    EXPECT_THAT(Ends(), ElementsAre(kNow + 40 * kDay, 0, 0));

    EXPECT_TRUE(m_player->IfHaveFunctionalItem(440014));
    m_player->RemoveFunctionalItem(440014);
    EXPECT_FALSE(m_player->IfHaveFunctionalItem(440014));
    EXPECT_EQ(m_player->GetFunctionalItem(440014), nullptr);
}

TEST_F(PlayerFunctionalTest, ClearingDropsEndedRightsAndKeepsPermanentOnes)
{
    const int64_t ends[] = {0, kNow, kNow + 1, kNow - 5, 0};
    int id = 440010;
    for (int64_t end : ends) m_player->AddFunctionalItem(Right(id++, kNow - kDay, end));
    m_player->LogicClearFunctionalItem();
    EXPECT_THAT(Ends(), ElementsAre(0, kNow + 1, 0));
    EXPECT_NE(m_player->GetFunctionalItem(440014), nullptr);
}

TEST_F(PlayerFunctionalTest, BindingSetsTheValueAndVisitsEachPanelOnce)
{
    CKVItem* bag = m_world.ItemAt(m_player, 440670, 1, 0, 0);
    CKVItem* soul = m_world.ItemAt(m_player, 440500, 37, 0, 0);
    CKVItem* other = m_world.ItemAt(m_player, 440501, 1, 1, 0);
    soul->SetInt(98, 5);

    m_player->SetItemBind(440670, 2);
    m_player->SetItemBind(440500, 2);
    EXPECT_EQ(bag->GetInt(98), 10);
    EXPECT_EQ(bag->GetCollEquid(), 10);
    EXPECT_EQ(soul->GetInt(98), 2);
    EXPECT_EQ(soul->GetCollEquid(), 2);
    EXPECT_EQ(other->GetInt(98), 0);
    // The remembered flag word is the one before the bind.
    soul->SetHaveDealEx(0);
    EXPECT_EQ(soul->GetInt(98), 5);

    m_player->SetItemBind(440670, 0);
    EXPECT_EQ(bag->GetInt(98), 0);
    EXPECT_EQ(bag->GetCollEquid(), 0);
}

TEST_F(PlayerFunctionalTest, ScrollTimersCountDownAndSkipEntriesNamingNoItem)
{
    CKVItem* scroll = m_world.ItemAt(m_player, 490001, 1, 0, 0);
    scroll->SetConsolValue(100);
    scroll->SetConsolValue(60);
    ASSERT_EQ(scroll->GetConsolFull(), 1);
    CKVItem* plain = m_world.ItemAt(m_player, 440501, 1, 1, 0);
    plain->SetConsolValue(10);
    m_player->GetItemPanel(1)->AddChild(77777);  // names no item

    m_player->CheckHaveCoolTimeItems(1);
    EXPECT_EQ(scroll->GetConsolValue(), 59);
    EXPECT_EQ(scroll->GetConsolFull(), 0);
    EXPECT_EQ(scroll->GetConsolCoolTime(), 4u * 59u - 1u);
    EXPECT_EQ(plain->GetConsolValue(), 10);
    m_player->CheckHaveCoolTimeItems(3);
    EXPECT_EQ(scroll->GetConsolValue(), 59);
    EXPECT_EQ(scroll->GetConsolCoolTime(), 4u * 59u - 2u);

    // Once a walk, with the index of the panel in the walk.
    EXPECT_THAT(m_log.Texts(), ElementsAre(HasSubstr("为什么崩溃啊````` GlobleID = 900  IDUser = 21  nP = 1"),
                                           HasSubstr("为什么崩溃啊````` GlobleID = 900  IDUser = 21  nP = 1")));
}

TEST_F(PlayerFunctionalTest, WearProtectionCountsDownByTheMinute)
{
    m_player->SetForbReduceWearValue(150, 1);
    std::vector<int> left;
    for (int minute = 0; minute < 4; ++minute)
    {
        m_player->LogicReduceWearValue();
        left.push_back(m_player->GetForbReduceWearValue());
    }
    EXPECT_THAT(left, ElementsAre(90, 30, -30, 0));
    m_player->SetForbReduceWearValue(60, 1);
    m_player->LogicReduceWearValue();
    EXPECT_EQ(m_player->GetForbReduceWearValue(), 0);

    m_host.clientPacks.clear();
    m_player->CallBackForbReduceWear();  // inactive: nothing
    m_player->SetForbReduceWearValue(0x12345, 1);
    m_player->CallBackForbReduceWear();
    ASSERT_EQ(m_host.clientPacks.size(), 1u);
    EXPECT_EQ(m_host.clientPacks[0].bytes, kvtest::Bytes().u16(10).u16(13391).u16(128).u16(0x2345).u16(0x1).vec());

    // Catching up: whole minutes only, then the end is announced.
    m_player->SetForbReduceWearValue(300, 1);
    m_clock.Advance(150000);
    m_player->LogicForbReduceWear();
    EXPECT_EQ(m_player->GetForbReduceWearValue(), 180);
    m_clock.Advance(600000);
    m_player->LogicForbReduceWear();
    EXPECT_EQ(m_player->GetForbReduceWearValue(), 0);
    EXPECT_EQ(m_host.clientPacks.back().bytes, kvtest::Bytes().u16(10).u16(13391).u16(128).u16(0).u16(0).vec());
}

TEST_F(PlayerFunctionalTest, StimulationItemsAndStrengthFollowTheirLimits)
{
    struct Case
    {
        DWORD id;
        bool allowed;
    };
    for (const Case& c : {Case{440571, false}, Case{440820, false}, Case{440600, false}, Case{440572, true},
                          Case{440580, true}, Case{440582, true}, Case{440819, false}, Case{440572, true}})
        EXPECT_EQ(m_player->IsCanUseStimulateItem(c.id), c.allowed) << c.id;
    m_clock.SetTime(kNow + sFormulaParamenter_ASZLimitByTime);
    EXPECT_TRUE(m_player->IsCanUseStimulateItem(440819));

    gFormulaParaSet.Strength.MaxStrength = 100;
    m_player->SetCopyScenenStrength(95);
    m_player->SetCopyScenenStrength(10);
    EXPECT_EQ(m_player->GetCopyScenenStrength(), 100);
    m_player->SetCopyScenenStrength(-200);
    EXPECT_EQ(m_player->GetCopyScenenStrength(), 0);
}
}  // namespace
