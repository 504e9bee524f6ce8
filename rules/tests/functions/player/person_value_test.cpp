// Value changes of persons: hit points with their damage display and death queue, task
// rewards, prestige, nation and the nation price factors, and removing items by count.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/functions/items/KVFunc_ItemDelete.h"
#include "rules/functions/items/KVFunc_ItemGive.h"
#include "rules/functions/player/KVFunc_PersonValue.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/CommandToGSInfoBody.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
int PersonValueFloatWord(float f)
{
    return std::bit_cast<int>(f);
}

class PersonValueTest : public testing::Test
{
protected:
    PersonValueTest() { CORE_Init(); }
    CKVPerson* Wounded(float hp, float max)
    {
        CKVPerson* person = m_world.Person(m_room);
        person->SetActorCRID(700 + person->ID());
        person->SetFloat(5, max);
        person->SetFloat(4, hp);
        return person;
    }
    CKVOperatorMng& Mng() { return *CKVOperatorMng::m_pKVOperatorMng; }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVItemMng m_itemMng;
    CKVRoom* m_room = m_world.Room(12);
};

TEST_F(PersonValueTest, HitPointsAreHeldToTheMaximumAndShowTheirDamage)
{
    CKVPerson* attacker = Wounded(100, 100);
    CKVPerson* victim = Wounded(300, 250);
    victim->SetFloat(70, 50);  // bonus maximum: 300 in all

    EXPECT_EQ(ChangeHPLgc(victim, -1000, attacker, 1), 1);
    EXPECT_EQ(victim->GetFloat(4), 0.0f);
    const auto shown = m_host.SentWords(KV_MSG_SHOW_DAMAGE);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (std::vector<int>{victim->GetActorCRID(), 3, PersonValueFloatWord(300.0f),
                                          attacker->GetActorCRID(), 0, 1, 3, 0, 1}));
    EXPECT_EQ(m_host.SentWords(1011), (std::vector<std::vector<int>>{{15, victim->GetActorCRID()}}));
    ASSERT_EQ(Mng().GetNeedKillPersonList().size(), 1u);
    EXPECT_EQ(Mng().GetNeedKillPersonList().front().nVictim, victim->ID());
    EXPECT_EQ(Mng().GetNeedKillPersonList().front().nKiller, attacker->ID());
    EXPECT_EQ(Mng().GetNeedKillPersonList().front().nKillType, 1);

    // Healing at full health: the notice only, no damage and no death.
    CKVPerson* healthy = Wounded(300, 300);
    m_host.messages.clear();
    EXPECT_EQ(ChangeHPLgc(healthy, 50, attacker, 1), 1);
    EXPECT_EQ(healthy->GetFloat(4), 300.0f);
    EXPECT_TRUE(m_host.Sent(KV_MSG_SHOW_DAMAGE).empty());
    EXPECT_EQ(m_host.Sent(1011).size(), 1u);
    EXPECT_EQ(Mng().GetNeedKillPersonList().size(), 1u);
}

TEST_F(PersonValueTest, DeathIsQueuedBelowOnePointZeroOne)
{
    CKVPerson* victim = Wounded(50, 100);
    CKVItem* trap = m_world.Item(5);  // an attacker that is no person: no killer, no display
    EXPECT_EQ(SetHPLgc(victim, 1.0f, trap, 1), 1);
    EXPECT_EQ(victim->GetFloat(4), 1.0f);
    ASSERT_EQ(Mng().GetNeedKillPersonList().size(), 1u);
    EXPECT_EQ(Mng().GetNeedKillPersonList().front().nKiller, -1);
    EXPECT_EQ(m_host.Sent(KV_MSG_SHOW_DAMAGE).size(), 1u);  // 49 shown: the attacker may be any object

    CKVPerson* quiet = Wounded(50, 100);
    EXPECT_EQ(SetHPLgc(quiet, 1.02f, nullptr, 1), 1);  // no attacker: nothing shown, alive
    EXPECT_EQ(m_host.Sent(KV_MSG_SHOW_DAMAGE).size(), 1u);
    EXPECT_EQ(Mng().GetNeedKillPersonList().size(), 1u);

    quiet->SetHaveKill(1);
    EXPECT_EQ(SetHPLgc(quiet, 0.0f, nullptr, 0), 0);
    EXPECT_EQ(ChangeHPLgc(quiet, -5, nullptr, 0), 0);
    EXPECT_EQ(ChangeHPLgc(nullptr, -5, nullptr, 0), 0);
    EXPECT_EQ(quiet->GetFloat(4), 1.02f);
}

TEST_F(PersonValueTest, PrestigeDeltasAreBoundedAndNotified)
{
    CKVPlayer* player = m_world.Player(31, 9001, m_room);
    gFormulaParaSet.EditPraisePrestigeLevel = -1000;
    const struct
    {
        double delta;
        double added;
        int shown;
        const char* log;
    } cases[] = {
        {50000.0, 50000.0, 50000, nullptr},
        {150000.0, 10000.0, 150000, "Error： 玩家得到的声望异常150000.000000, 强制重置为 10000.f"},
        {-20000.0, -10000.0, -20000, "Error： 玩家得到的声望异常-20000.000000, 强制重置为-10000.f"},
        {-2.5, -2.5, -3, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.delta);
        player->SetPrestige(100.0);
        m_host.clientPacks.clear();
        const size_t logged = m_log.Texts().size();
        ChangePlayerPrestige(player, c.delta, 1);
        EXPECT_DOUBLE_EQ(player->GetPrestige(), 100.0 + c.added);
        const auto packs = m_host.PacksOf(13372);
        ASSERT_EQ(packs.size(), 1u);
        EXPECT_EQ(packs[0].p1, 18);
        EXPECT_EQ(packs[0].p2, 0);
        EXPECT_EQ(packs[0].p3, 5);
        EXPECT_EQ(kvtest::Hex(packs[0].body), kvtest::Hex(kvtest::Bytes().i32(2).i32(c.shown).vec()));
        const auto texts = m_log.Texts();
        ASSERT_EQ(texts.size(), logged + (c.log ? 1 : 0));
        if (c.log)
        {
            EXPECT_EQ(texts.back(), c.log);
        }
    }
    SetPlayerPrestige(player, 7.5, 0);
    EXPECT_DOUBLE_EQ(GetPlayerPrestige(player), 7.5);
    EXPECT_EQ(GetPlayerPrestige(m_world.Person()), 0.0);
    EXPECT_EQ(m_host.SentWords(1011).back(), (std::vector<int>{41, player->GetActorCRID()}));
}

TEST_F(PersonValueTest, PraisesOfOthersAreWithdrawnBelowTheEditingLevel)
{
    CKVPlayer* player = m_world.Player(31, 9001, m_room);
    ASSERT_EQ(player->AddUserPraise(10001, u"brave"), 1);
    gFormulaParaSet.EditPraisePrestigeLevel = -1000;
    ChangePlayerPrestige(player, 1.0, 0);
    EXPECT_EQ(player->GetUserPraiseList().size(), 1u);
    gFormulaParaSet.EditPraisePrestigeLevel = 1000;
    ChangePlayerPrestige(player, 1.0, 0);
    EXPECT_TRUE(player->GetUserPraiseList().empty());
}

TEST_F(PersonValueTest, NationChangesAndPriceFactors)
{
    CKVPlayer* player = m_world.Player(31, 9001, m_room);
    player->SetIDUser(77);
    player->SetInt(135, 1);
    EXPECT_EQ(ChangePersonNationID(player, 1), 1);
    EXPECT_TRUE(m_host.Sent(1011).empty());
    EXPECT_EQ(ChangePersonNationID(player, -5), 1);
    EXPECT_EQ(player->GetInt(135), -2);
    EXPECT_EQ(m_host.SentWords(1011), (std::vector<std::vector<int>>{{20, player->GetActorCRID()}}));
    EXPECT_THAT(
        m_log.Texts(),
        testing::ElementsAre(
            "BadlyError： 角色UserID: <77> 或 GlobleID: <9001> 国家ID: <-5> (ChangePersonNationID())此角色存档有误!"));
    EXPECT_EQ(ChangePersonNationID(m_world.Item(3), 1), -1);

    std::vector<uint8_t> record;
    m_host.answers[KV_MSG_TO_OTHER_SERVER] = [&](const std::vector<int>& w)
    {
        const auto* p = kvtest::RecordingHost::Address<const uint8_t>(w, 0);
        record.assign(p, p + sizeof(SCommandToGSInfo));
    };
    EXPECT_EQ(SetNationPricePara(3, 2.0f), 0);
    EXPECT_EQ(SetNationPricePara(-1, 2.0f), 0);
    EXPECT_TRUE(record.empty());
    EXPECT_EQ(SetNationPricePara(2, 0.05f), 1);
    EXPECT_EQ(gFormulaParaSet.m_fNationPricePara[2], 0.1f);
    ASSERT_EQ(record.size(), sizeof(SCommandToGSInfo));
    kvtest::Bytes expected;
    expected.u16(5).u16(0xFFFF).u16(12).i32(-1).u32(16).u32(4906).i32(2).f32(0.1f);
    EXPECT_EQ(kvtest::Hex({record.begin(), record.begin() + 26}), kvtest::Hex(expected.vec()));
}

TEST_F(PersonValueTest, TaskMoneyIsPaidInFullAndShownByDropMode)
{
    CKVPlayer* player = m_world.Player(31, 9001, m_room);
    gFormulaParaSet.TaskGuerdonMultiple_Money = 30;
    const struct
    {
        int dropMode;
        int credited;  // the money rules halve a mission's gain in drop mode 1, drop it in 2
        int shown;     // -1: nothing shown
    } cases[] = {{0, 90, 90}, {1, 45, 45}, {2, 0, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dropMode);
        player->SetInt(156, 0);
        player->SetInt(210, c.dropMode);
        m_host.clientPacks.clear();
        ChangeMoney(999, player, 3, 1);
        EXPECT_EQ(player->GetInt(156), c.credited);
        const auto rolls = m_host.PacksOf(13372);
        if (c.shown < 0)
        {
            EXPECT_TRUE(rolls.empty());
            continue;
        }
        ASSERT_EQ(rolls.size(), 1u);
        EXPECT_EQ(rolls[0].p1, 6);
        EXPECT_EQ(rolls[0].p2, 0);
        EXPECT_EQ(rolls[0].p3, 0xFFFF);
        EXPECT_EQ(kvtest::Hex(rolls[0].body), kvtest::Hex(kvtest::Bytes().i32(c.shown).vec()));
    }
    player->SetInt(210, 0);
    player->SetInt(156, 90);
    ChangeMoney(player, 25, 3, 1, 4, 0, 0);  // cause 1 only stores the change
    EXPECT_EQ(player->GetInt(156), 90);
    EXPECT_TRUE(player->GetPendingMoneyChange().bPending);
    EXPECT_EQ(player->GetPendingMoneyChange().nAmount, 25);
    ChangeMoney(player, 25, 0, 0, 0, 0, 0);
    EXPECT_EQ(player->GetInt(156), 115);
}

TEST_F(PersonValueTest, ItemsOfAnExcelIDAreRemovedStackByStack)
{
    CKVPlayer* player = m_world.Player(31, 9001, m_room);
    CKVItem* first = m_world.ItemAt(player, 440001, 2, 0, 0);
    first->SetInt(97, 2);
    CKVItem* second = m_world.ItemAt(player, 440001, 2, 1, 0);
    second->SetInt(97, 4);
    const int firstID = first->ID();
    EXPECT_EQ(DeleteItemFromPerson(440001, 5, player, 1), 5);
    EXPECT_EQ(CKVOperatorMng::GetItemByID(firstID), nullptr);
    EXPECT_EQ(second->GetInt(97), 1);
    const auto notice = m_host.PacksOf(13372);
    ASSERT_EQ(notice.size(), 1u);
    EXPECT_EQ(notice[0].p1, 22);
    EXPECT_EQ(notice[0].p3, 0xFFFF);
    EXPECT_EQ(kvtest::Hex(notice[0].body), kvtest::Hex(kvtest::Bytes().i32(440001).i32(5).vec()));
    // More than is held: what there is.
    EXPECT_EQ(DeleteItemFromPerson(440001, 9, player, 0), 1);
    EXPECT_EQ(DeleteItemFromPerson(440001, 9, nullptr, 0), -1);

    int count = 0;
    CKVItem* third = m_world.ItemAt(player, 440001, 2, 2, 0);
    third->SetInt(97, 3);
    DeleteItemFromPerson(third, player, count);
    EXPECT_EQ(third->GetInt(97), 3);
    count = -2;
    DeleteItemFromPerson(third, player, count);
    EXPECT_EQ(count, 0);
}

TEST_F(PersonValueTest, GhostsFillTheStacksFreeRoomInOrder)
{
    CKVPlayer* player = m_world.Player(31, 9001, m_room);
    CKVItem* a = m_world.ItemAt(player, 460001, 2, 0, 0);
    a->SetInt(38, 5);
    a->SetInt(97, 4);
    CKVItem* b = m_world.ItemAt(player, 460001, 2, 1, 0);
    b->SetInt(38, 5);
    b->SetInt(97, 0);
    EXPECT_EQ(GetCanPutGhostNum(player, 460001), 6);
    int count = 3;
    EXPECT_EQ(PutGhostItemOn(player, 460001, count, -1), 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(a->GetInt(97), 5);
    EXPECT_EQ(b->GetInt(97), 2);
    count = 9;
    EXPECT_EQ(PutGhostItemOn(player, 460001, count, a->ID()), 1);  // only the named item, full
    EXPECT_EQ(count, 9);
    EXPECT_EQ(PutGhostItemOn(player, -1, count, -1), 0);
    EXPECT_EQ(GetLevel(player), player->GetInt(3));
    EXPECT_EQ(GetLevel(a), -1);
}
}  // namespace
