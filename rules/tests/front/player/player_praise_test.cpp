// Praises of a player: adding and renewing, the main praise with its notices, host messages
// and table effects, expiry, removal, experience bonuses and the prestige from friends.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/records/TeamRecords.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/front/EvenMsgSender.h"
#include "rules/front/KVCore.h"
#include "rules/front/WordFilter.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/items/checks/KVCheckFunc_Relation.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
using WordLists = std::vector<std::vector<int>>;

std::string PlayerPraiseEffectRows()
{
    std::string rows;
    for (int id : {901, 902}) rows += std::to_string(id) + "\t-1\t0\t0\t0\t999\n";
    return rows;
}

// Praise 7 of the prestige table with the effects 901 (level 2) and 902 (level 3).
std::string PlayerPraiseRows()
{
    std::map<int, std::string> cells = {{0, "7"}, {1, "70"}, {2, "71"}, {7, "901"}, {8, "2"}, {9, "902"}, {10, "3"}};
    for (int col = 11; col <= 15; col += 2) cells[col] = "-1";
    return kvtest::TableRow(25, cells);
}

class RefusingFilter : public IWordFilter
{
public:
    int CheckText(const char16_t* text, int*, char16_t*) override { return std::u16string(text) == u"bad" ? 2 : 0; }
};

class PlayerPraiseTest : public testing::Test
{
protected:
    PlayerPraiseTest()
    {
        CORE_Init();
        m_mng = CKVSubEffectNewMng::m_pSubEffectNewMng;
        m_mng->Build(&m_effects);
        m_player = m_world.Player(6, 600);
    }
    ~PlayerPraiseTest() override { m_mng->Release(); }

    std::vector<kvtest::RecordingHost::ClientPack> Notices() const { return m_host.PacksOf(13543); }
    std::vector<std::vector<int>> Live() const
    {
        std::vector<std::vector<int>> live;
        for (const SKVPersonSubEffect& r : m_player->GetPersonSubEffectList())
            if (r.nMode != -1) live.push_back({r.sEffect.nEffectID, r.sEffect.nParam});
        return live;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::RecordingHost m_host;
    kvtest::TestWorld m_world;
    CSubEffectTable m_effects;
    kvtest::ScopedTableLoad<CSubEffectTable> m_effectRows{m_effects, PlayerPraiseEffectRows()};
    kvtest::ScopedTableLoad<CPrestigeEffectTable> m_praises{g_PrestigeEffectTable, PlayerPraiseRows()};
    CKVSubEffectNewMng* m_mng = nullptr;
    CKVPlayer* m_player = nullptr;
};

TEST_F(PlayerPraiseTest, FirstPraiseBecomesMainAndRenewalKeepsTheRowFields)
{
    EXPECT_EQ(m_player->AddPraise(0, 1, 1, 1, -1, 0, 0.0f), 0);
    EXPECT_EQ(m_player->AddPraise(3001, 1, 1, 1, -1, 0, 0.0f), 0);
    EXPECT_EQ(m_player->AddPraise(5, 50, 51, 10, -1, 0, 0.0f), 1);
    EXPECT_EQ(m_player->GetMainPraiseIndex(), 5);
    EXPECT_EQ(m_host.SentWords(1074), (WordLists{{0, m_player->ID(), 50, 51}}));
    ASSERT_EQ(Notices().size(), 2u);
    EXPECT_EQ(Notices()[0].p1, 3);
    EXPECT_EQ(Notices()[0].body, kvtest::Bytes().i32(5).i32(50).i32(51).i32(10).i32(0).vec());
    EXPECT_EQ(Notices()[1].p1, 0);
    EXPECT_EQ(Notices()[1].body, kvtest::Bytes().i32(50).vec());

    SPraiseInfo granted;
    granted.dwPraiseID = 6;
    granted.nReserved5 = 55;
    granted.nState = 1;
    granted.nReserved24 = 24;
    EXPECT_EQ(m_player->AddPraise(granted), 1);
    EXPECT_EQ(m_player->AddPraise(6, 60, 61, 30, -1, 0, 0.0f), 1);
    EXPECT_EQ(m_player->GetMainPraiseIndex(), 5);
    ASSERT_EQ(m_player->GetPraiseList().size(), 2u);
    const SPraiseInfo& held = m_player->GetPraiseList().back();
    EXPECT_EQ(held.dwTextID, 60u);
    EXPECT_EQ(held.nMinutes, 30);
    EXPECT_EQ(held.nReserved5, 55);
    EXPECT_EQ(held.nState, 1);
    EXPECT_EQ(held.nReserved24, 24);
    EXPECT_EQ(Notices().back().p1, 8);  // the kept state chooses the notice
    EXPECT_EQ(m_player->GetPraiseTime(6), 30);
    EXPECT_EQ(m_player->GetPraiseTime(9), -1);

    SPraiseInfo invalid;
    EXPECT_EQ(m_player->AddPraise(invalid), 0);
}

TEST_F(PlayerPraiseTest, NoticesDescribeBonusesAndStates)
{
    m_player->AddUserPraise(10000, u"own");  // keeps the first system praise from becoming main
    m_player->AddPraise(9, 90, 91, 5, 1234, 0, 1.5f);
    EXPECT_EQ(Notices().back().body,
              kvtest::Bytes().i32(9).i32(90).i32(91).i32(5).i32(1).i32(1234).f32(1.5f).u8(0).vec());
    m_player->AddPraise(10, 100, 101, -1, 1234, 7, 0.0f);
    EXPECT_EQ(Notices().back().body,
              kvtest::Bytes().i32(10).i32(100).i32(101).i32(-1).i32(1).i32(1234).f32(7.0f).u8(1).vec());
    EXPECT_EQ(m_player->GetMainPraiseIndex(), -1);

    struct Case
    {
        int state;
        WORD p2;
    };
    DWORD id = 20;
    for (const Case c : {Case{1, 0}, Case{4, 0}, Case{2, 1}, Case{5, 1}, Case{3, 0xFFFF}, Case{-1, 0xFFFF}})
    {
        SPraiseInfo praise;
        praise.dwPraiseID = id;
        praise.dwTextID = 7;
        praise.dwInfoID = 8;
        praise.nMinutes = 3;
        praise.nState = c.state;
        m_player->AddPraise(praise);
        const auto notice = Notices().back();
        EXPECT_EQ(notice.p1, 8) << c.state;
        EXPECT_EQ(notice.p2, c.p2) << c.state;
        EXPECT_EQ(notice.body, kvtest::Bytes().i32(static_cast<int>(id)).i32(7).i32(8).i32(3).i32(0).vec());
        ++id;
    }
}

TEST_F(PlayerPraiseTest, MainPraiseTakesTheTableEffectsOnAndOff)
{
    m_player->AddUserPraise(10000, u"own");
    m_player->AddPraise(7, 70, 71, -1, -1, 0, 0.0f);
    m_host.messages.clear();
    EXPECT_EQ(m_player->SetMainPraiseIndex(7), 1);
    // Both effects of the row were put on (each posts property 117).
    EXPECT_EQ(m_host.SentWords(1011), (WordLists(2, std::vector<int>{117, m_player->ID()})));
    EXPECT_EQ(Live(), (std::vector<std::vector<int>>{{901, 2}, {902, 3}}));

    EXPECT_EQ(m_player->SetMainPraiseIndex(8), 0);  // not held: the old one is already off
    EXPECT_EQ(m_player->GetMainPraiseIndex(), -1);
    EXPECT_TRUE(Live().empty());

    m_player->SetMainPraiseIndex(7);
    m_host.messages.clear();
    EXPECT_EQ(m_player->SetMainPraiseIndex(-1), 1);
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(Notices().back().p1, 7);
    EXPECT_EQ(m_host.SentWords(1074), (WordLists{{0, m_player->ID(), -1, -1}}));
    EXPECT_EQ(m_player->SetMainPraiseIndex(5000), 0);
    EXPECT_EQ(m_player->SetMainPraiseIndex(0), 0);
}

TEST_F(PlayerPraiseTest, UserMainPraiseSendsItsTextPadded)
{
    m_player->AddUserPraise(10001, u"abc");
    m_player->AddUserPraise(10010, u"guild");
    EXPECT_EQ(m_player->SetMainPraiseIndex(10002), 0);
    EXPECT_EQ(m_player->SetMainPraiseIndex(10001), 1);
    EXPECT_EQ(Notices().back().p1, 1);
    // (2 x 4 + 15) / 4 = 5 words: the text, its terminator and padding.
    EXPECT_EQ(m_host.SentWords(1074), (WordLists{{1, m_player->ID(), 'a' | 'b' << 16, 'c', 0}}));
    EXPECT_EQ(m_player->SetMainPraiseIndex(10010), 1);
    EXPECT_EQ(Notices().back().p1, 6);
    EXPECT_EQ(m_host.SentWords(1074).back().size(), 6u);  // (2 x 6 + 15) / 4
}

TEST_F(PlayerPraiseTest, OnlyTheMainPraiseAgesAndExpires)
{
    m_player->AddPraise(5, 50, 51, 2, -1, 0, 0.0f);
    m_player->AddPraise(6, 60, 61, 2, -1, 0, 0.0f);
    m_host.messages.clear();
    m_player->LogicPraise();
    m_player->LogicPraise();
    EXPECT_EQ(m_player->GetPraiseTime(5), 0);
    EXPECT_EQ(m_player->GetPraiseTime(6), 2);
    m_player->LogicPraise();
    EXPECT_EQ(m_player->IsHavePraise(5), 0);
    EXPECT_EQ(m_player->GetMainPraiseIndex(), -1);
    EXPECT_EQ(Notices().back().p1, 4);
    EXPECT_EQ(Notices().back().body, kvtest::Bytes().i32(50).i32(51).vec());
    EXPECT_EQ(m_host.SentWords(1074), (WordLists{{4, m_player->ID(), 50, 51}}));

    m_player->AddPraise(8, 80, 81, -5, -1, 0, 0.0f);
    m_player->SetMainPraiseIndex(8);
    for (int i = 0; i < 3; ++i) m_player->LogicPraise();
    EXPECT_EQ(m_player->GetPraiseTime(8), -5);
}

TEST_F(PlayerPraiseTest, RemovingPraisesAndTheFactionPraise)
{
    m_player->AddUserPraise(10010, u"guild");
    m_player->AddUserPraise(10001, u"mine");
    EXPECT_EQ(m_player->IsHavePraise(10010), 1);
    EXPECT_EQ(m_player->DelPraise(10010), 0);
    EXPECT_EQ(m_player->DelPraise(5000), 0);
    EXPECT_EQ(m_player->DelPraise(4), 0);

    m_player->SetMainPraiseIndex(10001);
    m_host.messages.clear();
    EXPECT_EQ(m_player->DelPraise(10001), 1);
    EXPECT_EQ(Notices().back().p1, 5);
    EXPECT_EQ(Notices().back().p2, 0xFFFF);
    EXPECT_EQ(m_host.SentWords(1074), (WordLists{{5, m_player->ID(), -1, -1}}));
    EXPECT_EQ(m_player->GetMainPraiseIndex(), -1);

    m_player->SetMainPraiseIndex(10010);
    m_host.messages.clear();
    EXPECT_EQ(m_player->DelFactionPraise(), 1);
    EXPECT_EQ(m_player->IsHavePraise(10010), 0);
    EXPECT_EQ(Notices().back().p2, 1);
    EXPECT_EQ(m_host.SentWords(1074), (WordLists{{2, m_player->ID(), -1, -1}}));
    EXPECT_EQ(m_player->GetMainPraiseIndex(), 10010);
}

TEST_F(PlayerPraiseTest, UserPraisesAreFilteredAndCut)
{
    RefusingFilter filter;
    InitWordFilter(&filter);
    EXPECT_EQ(m_player->AddUserPraise(10000, u"bad"), 0);
    EXPECT_EQ(m_player->AddUserPraise(10000, u"abcdefghijklmnopqrstuvwxyz"), 1);
    InitWordFilter(nullptr);
    EXPECT_EQ(m_player->AddUserPraise(10000, u"bad"), 1);
    EXPECT_EQ(m_player->GetUserPraiseList().size(), 1u);

    char16_t buffer[32] = {};
    int length = 32;
    EXPECT_EQ(m_player->GetOwnDefinePraise(buffer, length), 1);
    EXPECT_EQ(std::u16string(buffer), u"bad");
    EXPECT_EQ(length, 3);
    m_player->AddUserPraise(10000, u"abcdefghijklmnopqrstuvwxyz");
    length = 4;
    buffer[4] = u'!';
    EXPECT_EQ(m_player->GetOwnDefinePraise(buffer, length), 1);
    EXPECT_EQ(std::u16string(buffer, 5), u"abcd!");
    EXPECT_EQ(m_player->GetUserPraiseList().front().strText.size(), 20u);
    EXPECT_EQ(m_player->IsHavePraise(5000), 0);
}

TEST_F(PlayerPraiseTest, ExperienceBonusOfTheMainPraise)
{
    CKVOperatorMng mng;
    CKVPlayer* victim = m_world.Player(7, 700);
    m_player->SetInt(135, 1);
    SPraiseInfo praise;
    praise.dwPraiseID = 12;
    praise.nBonusKind = 4;
    praise.nBonusTarget = 2;
    const float half = 1.5f;
    std::memcpy(&praise.nBonusValue, &half, sizeof(half));
    m_player->AddPraise(praise);
    ASSERT_EQ(m_player->GetMainPraiseIndex(), 12);

    struct Case
    {
        int nation;
        float exp;
        float result;
    };
    for (const Case c : {Case{2, 100.0f, 150.0f}, Case{1, 100.0f, 100.0f}})
    {
        victim->SetInt(135, c.nation);
        float exp = c.exp;
        EXPECT_EQ(m_player->AddPraiseExp(-victim->ID(), exp), 1);
        EXPECT_FLOAT_EQ(exp, c.result) << c.nation;
    }
    float exp = 100.0f;
    EXPECT_EQ(m_player->AddPraiseExp(0, exp), 0);
    exp = -1.0f;
    EXPECT_EQ(m_player->AddPraiseExp(5, exp), 0);

    m_player->AddPraise(13, 1, 1, -1, 321, 25, 0.0f);
    m_player->SetMainPraiseIndex(13);
    exp = 100.0f;
    m_player->AddPraiseExp(321, exp);
    EXPECT_FLOAT_EQ(exp, 125.0f);
    exp = 100.0f;
    m_player->AddPraiseExp(322, exp);
    EXPECT_FLOAT_EQ(exp, 100.0f);
}

TEST_F(PlayerPraiseTest, PrestigeFromFriendsFollowsFiveCallsAfterTheQuestions)
{
    CKVOperatorMng mng;
    CEvenMsgSender sender;
    g_pEvenMsgSender = &sender;
    CKVPlayer* online = m_world.Player(8, 800);
    online->SetPrestige(5.0);
    SOnlineUserInfo elsewhere;
    m_host.answers[1058] = [&elsewhere](const std::vector<int>& w)
    {
        if (w[0] == 801) *kvtest::RecordingHost::Address<SOnlineUserInfo*>(w, 1) = &elsewhere;
    };
    for (DWORD id : {800u, 801u, 802u})
    {
        SKVFriendInfo info;
        info.dwGlobleID = id;
        info.fPrestige = 0.0f;
        m_player->GetFriendGroup().GetFriendList().push_back(info);
    }
    gFormulaParaSet.CalcPrestigeByFriendTime = 10;
    gFormulaParaSet.KVF_Attrib_Calc_PrestigeByFriend = {2.0f, 10.0f, 0.0f};
    m_player->SetInt(175, 10);
    m_player->LogicPrestige();
    EXPECT_EQ(m_player->GetPrestigeCountdown(), -1);  // not yet past the time

    m_player->SetInt(175, 11);
    m_player->LogicPrestige();
    EXPECT_FLOAT_EQ(m_player->GetFriendGroup().GetFriendPrestige(800), 5.0f);
    EXPECT_EQ(m_host.Sent(1031).size(), 1u);
    EXPECT_EQ(sender.GetWaitingCount(), 1);
    for (int i = 0; i < 4; ++i) m_player->LogicPrestige();
    EXPECT_EQ(m_player->GetPrestige(), 0.0);
    m_player->LogicPrestige();
    EXPECT_DOUBLE_EQ(m_player->GetPrestige(), 4.0);  // 10 / (0 + 5) + 2
    EXPECT_EQ(m_player->GetLastPrestigeOnlineTime(), 11);
    EXPECT_EQ(m_player->GetPrestigeCountdown(), -1);
    EXPECT_EQ(m_player->GetPrestigeLevel(), EX_GetPrestigeLevel(4));
    g_pEvenMsgSender = nullptr;
}
}  // namespace
