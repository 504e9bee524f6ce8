// A rules player's life: its starting state, creation and first attributes, release of
// its items and state, and the relive follow-up.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "formula_para_guard.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/front/KVCore.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
class PlayerLifeTest : public testing::Test
{
protected:
    PlayerLifeTest() { CORE_Init(); }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    plat::TestClock m_clock;
    kvtest::TestWorld m_world;
};

TEST_F(PlayerLifeTest, ConstructedPlayerHasItsStartingState)
{
    m_clock.SetTickCount(500000);
    struct Endure
    {
        int32_t endure;
        float attr187;
    };
    for (const Endure& e : {Endure{20, -1.0f}, Endure{-1, -1.0f}, Endure{-7, -7.0f}})
    {
        gFormulaParaSet.KVF_Attrib_Stimulation.StimulationMaxEndureTime = e.endure;
        gFormulaParaSet.KVF_Attrib_GetNextStimulationTime = {10, 20, 1};
        msvc_srand(77);
        CKVPlayer player;
        msvc_srand(77);
        msvc_rand();                                                  // the person's mine cycle
        const int burst = KVF_Attrib_GetNextStimulationTime(100.0f);  // (10 + 20 / 101) x 0.7 .. 1.3
        EXPECT_GE(burst, 7);
        EXPECT_LE(burst, 13);
        EXPECT_EQ(player.GetInt(186), burst);
        EXPECT_EQ(player.GetFloat(187), e.attr187) << e.endure;
        EXPECT_EQ(player.GetType(), KV_TYPE_PLAYER);
        EXPECT_EQ(player.GetAttrCount(), 217);
        EXPECT_EQ(player.IDNet(), -1);
        EXPECT_EQ(player.IDUser(), 0xFFFFFFFFu);
        EXPECT_EQ(player.IDGlobal(), -1);
        EXPECT_EQ(player.IDGloble(), -1);
        EXPECT_EQ(player.GetSinValue(), INT_MAX);
        EXPECT_EQ(player.GetTime(), 0xFFFFFFFFu);
        EXPECT_EQ(player.GetInt(188), 0);
        EXPECT_EQ(player.GetInt(184), 0);
        EXPECT_EQ(player.GetLastClientMsgTime(), 500000u + 180000u);
        EXPECT_EQ(player.GetPKState() + player.GetTradeState() + player.GetFriendState() + player.GetTeamState() +
                      player.GetReliveState(),
                  5);
        EXPECT_EQ(player.IsOpenLogic(), 0);
        EXPECT_TRUE(player.TrueName().empty());
        ASSERT_NE(player.GetActivityInfoMng(), nullptr);
        EXPECT_EQ(player.GetActivityInfoMng()->Count(), 0);
        EXPECT_EQ(player.IsCanUseOfflineItem(), 1);
        EXPECT_EQ(player.GetActiveTalismanItemCount(), 0);
        ASSERT_NE(player.GetReadyChangeRoom(), nullptr);
        EXPECT_EQ(player.GetReadyChangeRoom()->dwSceneID, 0xFFFFFFFFu);
    }

    sFormulaParamenter_TradeMoney_SysSpeed = 300.0f;
    CKVPlayer player;
    sFormulaParamenter_TradeMoney_SysSpeed = 2000.0f;
    SPlayerExtension* ext = player.GetExtension();
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(ext->TradeMoneyToken.TokenCreateSpeed(), 45.0f);
    EXPECT_EQ(ext->TradeMoneyToken.MaxToken(), 150.0f);
    EXPECT_EQ(ext->TradeMoneyToken(), 0.0f);
    EXPECT_EQ(ext->SysTradeMoneyToken.TokenCreateSpeed(), 300.0f);
    EXPECT_EQ(ext->ManTradeMoneyToken.TokenCreateSpeed(), sFormulaParamenter_TradeMoney_ManSpeed);
    EXPECT_EQ(ext->MoneyRefreshToken.TokenCreateSpeed(), 10000.0f);
    EXPECT_EQ(ext->MoneyRefreshToken.MaxToken(), 1.0f);
    EXPECT_EQ(ext->MoneyRefreshToken(), 1.0f);  // one refresh at once
    EXPECT_EQ(ext->MoneyRefreshToken(1.0f), 0.0f);
    m_clock.Advance(9999);
    EXPECT_LT(ext->MoneyRefreshToken(1.0f), 0.0f);
    m_clock.Advance(1);
    EXPECT_EQ(ext->MoneyRefreshToken(1.0f), 0.0f);
    EXPECT_EQ(ext->nItemCopyCheckCountdown, 5);
}

TEST_F(PlayerLifeTest, CreateAndInitPlayerAttrSetTheFirstValues)
{
    CKVPlayer& player = *m_world.Player(4, 901);
    player.GetMissionList(0).AddTail(CKVAttributeMission());
    player.GetMissionList(1).AddTail(CKVAttributeMission());
    player.GetRewardMissionList().emplace_back();
    player.GetSortMissionList().emplace_back();
    player.OnEnter(1);
    for (int n : {44, 58, 168, 189, 200, 202, 203, 205, 216, 136, 135}) player.SetInt(n, 77);
    player.Create();
    EXPECT_EQ(player.GetMissionList(0).GetCount(), 0);
    EXPECT_EQ(player.GetMissionList(1).GetCount(), 0);
    EXPECT_TRUE(player.GetRewardMissionList().empty());
    EXPECT_TRUE(player.GetSortMissionList().empty());
    EXPECT_EQ(player.GetInt(203), 0);
    EXPECT_EQ(player.GetInt(168), -1);
    EXPECT_EQ(player.IsOnEnter(), 0);

    m_clock.SetTickCount(0x1234567);
    player.GetPlayerTimerList().emplace_back();
    player.GetGiftMap()[3] = 4;
    player.GetPriseInfoList().emplace_back();
    player.InitPlayerAttr();
    const int tick = 0x1234567;
    struct Attr
    {
        int number, value;
    };
    for (const Attr& a :
         {Attr{44, 1},     Attr{58, 0},     Attr{189, -1},   Attr{191, tick}, Attr{195, tick}, Attr{194, tick},
          Attr{193, tick}, Attr{192, tick}, Attr{196, tick}, Attr{190, tick}, Attr{206, tick}, Attr{207, tick},
          Attr{208, tick}, Attr{200, 0},    Attr{202, -1},   Attr{198, -1},   Attr{199, -1},   Attr{201, 0},
          Attr{205, 1},    Attr{203, 0},    Attr{175, 0},    Attr{216, 0},    Attr{136, -1},   Attr{176, 0},
          Attr{135, -1},   Attr{177, 0},    Attr{110, 0}})
        EXPECT_EQ(player.GetInt(a.number), a.value) << a.number;
    EXPECT_EQ(player.GetFloat(2), 1.0f);
    EXPECT_EQ(player.GetLevelOrderTime(), timeGetTime());
    EXPECT_TRUE(player.GetPlayerTimerList().empty());
    EXPECT_TRUE(player.GetGiftMap().empty());
    EXPECT_TRUE(player.GetPriseInfoList().empty());
}

// Items lying in panels 1, 9 and 16; which of them Destroy releases.
TEST_F(PlayerLifeTest, DestroyReleasesListedPanelsOnlyWithAnOperatorManager)
{
    struct Case
    {
        bool manager, editor;
        bool gone1, gone9, gone16;
    };
    for (const Case& c : {Case{false, false, false, false, false}, Case{true, false, true, true, false},
                          Case{true, true, true, true, true}})
    {
        CKVOperatorMng mng;
        CKVOperatorMng::m_pKVOperatorMng = c.manager ? &mng : nullptr;
        CKVItemMng::SetInEditor(c.editor);
        CKVPlayer* player = m_world.Player(5, 902);
        player->SetIDUser(8);
        player->SetLogic(1);
        player->GetMissionList(0).AddTail(CKVAttributeMission());
        player->GetMissionList(1).AddTail(CKVAttributeMission());
        player->GetRewardMissionList().emplace_back();
        player->GetSortMissionList().emplace_back();
        // The first item has no sockets, yet holds a gem with a gem inlaid in it: they go with it.
        CKVItem* first = m_world.Item(400001);
        CKVItem* gem = m_world.Item(300001, first);
        const int gems[] = {gem->ID(), m_world.Item(300002, gem)->ID()};
        const int ids[] = {first->ID(), m_world.Item(400002)->ID(), m_world.Item(400003)->ID()};
        player->GetItemPanel(1)->AddChild(ids[0]);
        player->GetItemPanel(9)->AddChild(ids[1]);
        player->GetItemPanel(16)->AddChild(ids[2]);
        player->GetRideInfo()->GetItems().AddChild(77);
        player->GetRideInfo()->SetValue(3);

        player->Destroy();
        player->Destroy();  // a second run finds nothing more to release
        const bool gone[] = {c.gone1, c.gone9, c.gone16};
        const int panels[] = {1, 9, 16};
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(gpKVObjList->GetByID(ids[i]) == nullptr, gone[i]) << c.manager << c.editor << " " << i;
            EXPECT_EQ(player->GetItemPanel(panels[i])->ChildCount(), gone[i] ? 0 : 1) << i;
        }
        for (const int id : gems) EXPECT_EQ(gpKVObjList->GetByID(id) == nullptr, c.gone1) << c.manager << c.editor;
        EXPECT_EQ(player->ChildCount(), 0) << "no gem is left to the player";
        EXPECT_EQ(player->IDNet(), -1);
        EXPECT_EQ(player->IDUser(), 0xFFFFFFFFu);
        EXPECT_EQ(player->IDGlobal(), -1);
        EXPECT_EQ(player->IsOpenLogic(), 0);
        EXPECT_EQ(player->GetExtension(), nullptr);
        EXPECT_EQ(player->IsCanUseOfflineItem(), 1);
        EXPECT_EQ(player->GetMissionList(0).GetCount(), 0);
        EXPECT_EQ(player->GetMissionList(1).GetCount(), 0);
        EXPECT_TRUE(player->GetRewardMissionList().empty());
        EXPECT_TRUE(player->GetSortMissionList().empty());
        EXPECT_EQ(player->GetRideInfo()->GetItems().ChildCount(), 0);
        EXPECT_EQ(player->GetRideInfo()->GetValue(), -1);
        EXPECT_EQ(player->GetPKState() + player->GetReliveState(), 2);
        player->OnAfterPlayerRelive();  // without its extension: nothing
        CKVItemMng::SetInEditor(false);
        CKVOperatorMng::m_pKVOperatorMng = nullptr;
    }
}

class ReliveProbe : public CKVPlayer
{
public:
    int AddPersonEquipBesetEffect(CKVItem* equip) override
    {
        calls.push_back(equip);
        return 1;
    }
    std::vector<CKVItem*> calls;
};

TEST_F(PlayerLifeTest, ReliveRecountsWhenAskedAndAppliesDeferredSockets)
{
    struct Case
    {
        DWORD flags;
        bool deferred;
        DWORD flagsAfter;
        size_t calls;
    };
    for (const Case& c :
         {Case{0, false, 0, 0}, Case{6, false, 6, 0}, Case{1, false, 0, 0}, Case{7, true, 6, 1}, Case{0, true, 0, 1}})
    {
        ReliveProbe player;
        player.GetExtension()->dwFlags = c.flags;
        if (c.deferred) player.GetExtension()->DeferredBesetItems.push_back(12);
        player.OnAfterPlayerRelive();
        EXPECT_EQ(player.GetExtension()->dwFlags, c.flagsAfter) << c.flags;
        ASSERT_EQ(player.calls.size(), c.calls) << c.flags;
        if (c.calls)
        {
            EXPECT_EQ(player.calls[0], nullptr);
        }
        EXPECT_EQ(player.IsCanUseOfflineItem(), (c.flagsAfter & 2) ? 0 : 1);
    }
}
}  // namespace
