#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/records/TeamRecords.h"
#include "rules/front/EvenMsgSender.h"
#include "rules/front/social/KVFriend.h"
#include "rules/records/CommandToGSInfoBody.h"
#include "trade_world.h"

namespace
{
class FriendTest : public testing::Test
{
protected:
    FriendTest()
    {
        const char16_t* names[] = {u"Ann", u"Bo", u"Cy"};
        CKVPlayer* players[] = {w.a, w.b, w.c};
        for (int i = 0; i < 3; ++i)
        {
            players[i]->SetName(names[i]);
            players[i]->GetFriendGroup().SetBelongPlayer(players[i]);
        }
        m_savedSender = g_pEvenMsgSender;
        g_pEvenMsgSender = &m_sender;
        w.host.answers[1058] = [this](const std::vector<int>& words)
        {
            SOnlineUserInfo** out = kvtest::RecordingHost::Address<SOnlineUserInfo*>(words, 1);
            auto remote = m_remote.find(words[0]);
            if (remote != m_remote.end())
            {
                *out = &remote->second;
                return;
            }
            CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(words[0]);
            if (!player) return;
            SOnlineUserInfo& info = m_online[words[0]];
            info.nGlobleID = player->IDGlobal();
            info.nNetID = player->IDNet();
            info.nSceneID = 77;
            info.strName = player->GetName();
            *out = &info;
        };
        w.host.answers[1031] = [this](const std::vector<int>& words)
        {
            const auto* record = kvtest::RecordingHost::Address<SCommandToGSInfo>(words, 0);
            const int command = record->Body.nCommandID;  // a packed field: copied first
            m_forwarded.push_back({command, static_cast<int>(record->Body.GetUserBufLen())});
        };
    }
    ~FriendTest() override { g_pEvenMsgSender = m_savedSender; }

    int Send(CKVPlayer* from, WORD id, WORD p1, WORD p2, WORD p3, std::vector<uint32_t> body)
    {
        std::vector<uint8_t> pack(10 + 4 * body.size());
        const WORD header[5] = {static_cast<WORD>(pack.size()), id, p1, p2, p3};
        std::memcpy(pack.data(), header, sizeof(header));
        if (!body.empty()) std::memcpy(pack.data() + 10, body.data(), 4 * body.size());
        return w.mng.ExplainClientMsg(pack.data(), static_cast<int>(pack.size()), from);
    }
    static SSToCFriendInfo Record(const std::vector<uint8_t>& body, size_t i = 0)
    {
        SSToCFriendInfo record;
        std::memcpy(&record, body.data() + i * sizeof(record), sizeof(record));
        return record;
    }
    static uint32_t U32(const std::vector<uint8_t>& body, size_t at)
    {
        uint32_t value = 0;
        std::memcpy(&value, body.data() + at, 4);
        return value;
    }
    void AddEntry(CKVPlayer* owner, DWORD globalID, FRIEND_LIST_TYPE type)
    {
        SKVFriendInfo info(0, globalID, 1, 0, 0, 0.0f);
        ASSERT_EQ(owner->GetFriendGroup().AddFriend(info, type, 0, 0), 1);
    }
    bool Friends(CKVPlayer* owner, const CKVPlayer* other)
    {
        return owner->GetFriendGroup().IsHaveFriend(static_cast<DWORD>(other->IDGlobal()), FRIEND_LIST_FRIEND) != 0;
    }

    kvtest::TradeWorld w;
    CEvenMsgSender m_sender;
    CEvenMsgSender* m_savedSender = nullptr;
    std::map<int, SOnlineUserInfo> m_online;
    std::map<int, SOnlineUserInfo> m_remote;
    std::vector<std::pair<int, int>> m_forwarded;  // command and data length
};

TEST_F(FriendTest, ListsGoOutInBatchesOfEightWithTenNameRequests)
{
    for (DWORD id = 5000; id < 5009; ++id) AddEntry(w.a, id, FRIEND_LIST_GENERAL);
    for (DWORD id = 6000; id < 6011; ++id) AddEntry(w.a, id, FRIEND_LIST_BLACK);
    AddEntry(w.a, static_cast<DWORD>(w.b->IDGlobal()), FRIEND_LIST_FRIEND);
    EXPECT_EQ(Send(w.a, 4398, 0, 0, 0, {}), 1);
    const auto packs = w.Packs(13347, w.a);
    // Friends (1 record), then the general list (8 + 1), then the black list (8 + 3); the
    // enemy list is empty and sends nothing.
    ASSERT_EQ(packs.size(), 5u);
    const int expected[5][3] = {{1, 1, 0}, {8, 1, 2}, {1, 2, 2}, {8, 1, 3}, {3, 2, 3}};
    for (size_t i = 0; i < packs.size(); ++i)
    {
        EXPECT_EQ(packs[i].p1, expected[i][0]) << i;
        EXPECT_EQ(packs[i].p2, expected[i][1]) << i;
        EXPECT_EQ(packs[i].p3, expected[i][2]) << i;
        EXPECT_EQ(packs[i].body.size(), packs[i].p1 * sizeof(SSToCFriendInfo)) << i;
    }
    const SSToCFriendInfo online = Record(packs[0].body);
    EXPECT_EQ(online.byOnline, 1);
    EXPECT_EQ(online.nCRID, w.b->GetActorCRID());
    char16_t name[sizeof(online.szName) / sizeof(char16_t)];  // the packed field copied out first
    std::memcpy(name, online.szName, sizeof(name));
    std::u16string onlineName;
    for (char16_t c : name)
    {
        if (!c) break;
        onlineName += c;
    }
    EXPECT_EQ(onlineName, u"Bo");
    const SSToCFriendInfo offline = Record(packs[4].body, 2);
    EXPECT_EQ(offline.nGlobleID, 6010);
    EXPECT_EQ(offline.byOnline, 0);
    EXPECT_EQ(offline.nCRID, -1);
    EXPECT_EQ(static_cast<char16_t>(offline.szName[0]), u'\0');
    // Each list asks the host for at most ten names: nine for the general list, ten of the
    // black list's eleven.
    EXPECT_EQ(m_sender.GetWaitingCount(), 19);
    EXPECT_EQ(w.mng.SendUpdateFriendListMsg(-1, 0), 0);
    EXPECT_EQ(w.mng.SendUpdateFriendListMsg(4242, 0), 0);
}

TEST_F(FriendTest, OnlyAnAskedPlayerMayAcceptAFriendRequest)
{
    const uint32_t a = static_cast<uint32_t>(w.a->IDGlobal());
    // A forged acceptance: nobody asked c.
    EXPECT_EQ(Send(w.c, 4256, 1, 0, 0, {a}), 1);
    EXPECT_FALSE(Friends(w.a, w.c));
    EXPECT_TRUE(w.Packs(13349, w.a).empty());
    // a asks b; b is told with a's record.
    EXPECT_EQ(Send(w.a, 4251, 0, 0, 0, {static_cast<uint32_t>(w.b->IDGlobal())}), 1);
    const auto asked = w.Packs(13356, w.b);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].p1, 0);
    EXPECT_EQ(Record(asked[0].body).nGlobleID, w.a->IDGlobal());
    // c still may not answer for b.
    EXPECT_EQ(Send(w.c, 4256, 1, 0, 0, {a}), 1);
    EXPECT_FALSE(Friends(w.a, w.c));
    EXPECT_EQ(Send(w.b, 4256, 1, 0, 0, {a}), 1);
    EXPECT_TRUE(Friends(w.a, w.b));
    auto answers = w.Packs(13349, w.a);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].p1, 1);
    EXPECT_EQ(Record(answers[0].body).nGlobleID, w.b->IDGlobal());
    // The request is spent: a second answer changes nothing.
    w.a->GetFriendGroup().DelFriend(static_cast<DWORD>(w.b->IDGlobal()), FRIEND_LIST_FRIEND, 0);
    EXPECT_EQ(Send(w.b, 4256, 1, 0, 0, {a}), 1);
    EXPECT_FALSE(Friends(w.a, w.b));
    // A refusal of an open request tells the asker (code 5).
    EXPECT_EQ(Send(w.a, 4251, 0, 0, 0, {static_cast<uint32_t>(w.c->IDGlobal())}), 1);
    EXPECT_EQ(Send(w.c, 4256, 0, 0, 0, {a}), 1);
    answers = w.Packs(13349, w.a);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].p1, 0);
    EXPECT_EQ(answers[1].p2, 5);
    // An offline asker: code 3 to the answerer.
    EXPECT_EQ(Send(w.b, 4256, 1, 0, 0, {4242}), 1);
    const auto offline = w.Packs(13349, w.b);
    ASSERT_EQ(offline.size(), 1u);
    EXPECT_EQ(offline[0].p2, 3);
}

TEST_F(FriendTest, ListKindsAndRemoval)
{
    const uint32_t b = static_cast<uint32_t>(w.b->IDGlobal());
    EXPECT_EQ(Send(w.a, 4251, 1, 0, 3, {b}), 1);
    EXPECT_TRUE(w.a->GetFriendGroup().IsHaveFriend(b, FRIEND_LIST_BLACK));
    EXPECT_EQ(w.Packs(13349, w.a).back().p1, 1);
    // Offline targets cannot be listed (code 3).
    EXPECT_EQ(Send(w.a, 4251, 1, 0, 1, {4242}), 1);
    EXPECT_EQ(w.Packs(13349, w.a).back().p2, 3);
    // A target who takes no requests: code 6.
    m_remote[4343].nGlobleID = 4343;
    m_remote[4343].byValue26 = 0;
    EXPECT_EQ(Send(w.a, 4251, 0, 0, 0, {4343}), 1);
    EXPECT_EQ(w.Packs(13349, w.a).back().p2, 6);
    // Removing a friend moves him to the general list at a prestige cost.
    gFormulaParaSet.DelFriendReducePrestige = 5.0f;
    AddEntry(w.a, static_cast<DWORD>(w.c->IDGlobal()), FRIEND_LIST_FRIEND);
    w.a->SetPrestige(20.0);
    EXPECT_EQ(Send(w.a, 4396, 0, 0, 0, {static_cast<uint32_t>(w.c->IDGlobal())}), 1);
    EXPECT_TRUE(w.a->GetFriendGroup().IsHaveFriend(static_cast<DWORD>(w.c->IDGlobal()), FRIEND_LIST_GENERAL));
    EXPECT_DOUBLE_EQ(w.a->GetPrestige(), 15.0);
    EXPECT_EQ(Send(w.a, 4396, 0, 0, 3, {b}), 1);
    EXPECT_FALSE(w.a->GetFriendGroup().IsHaveFriend(b, FRIEND_LIST_BLACK));
}

TEST_F(FriendTest, OtherPlayersStateByMask)
{
    w.b->SetInt(3, 42);
    w.b->SetInt(137, 2);
    // Mask 0: the 12-byte head only.
    EXPECT_EQ(Send(w.a, 4395, 7, 1, 9, {0, static_cast<uint32_t>(w.b->IDGlobal()), 0}), 1);
    auto answers = w.Packs(13313, w.a);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].p1, 7);
    EXPECT_EQ(answers[0].p2, 1);
    EXPECT_EQ(answers[0].p3, 9);
    EXPECT_EQ(answers[0].body.size(), 12u);
    // Name, profession, level, global and account IDs of a player.
    const uint32_t mask = 1u << 0 | 1u << 1 | 1u << 24 | 1u << 25 | 1u << 26;
    EXPECT_EQ(Send(w.a, 4395, 0, 1, 0, {mask, static_cast<uint32_t>(w.b->IDGlobal()), 0}), 1);
    answers = w.Packs(13313, w.a);
    ASSERT_EQ(answers.size(), 2u);
    const std::vector<uint8_t>& body = answers[1].body;
    ASSERT_EQ(body.size(), 12u + 4 + 4 + 4 + 4 + 4 + 4);
    EXPECT_EQ(U32(body, 12), 4u);
    EXPECT_EQ(body[16], 'B');
    EXPECT_EQ(U32(body, 20), 2u);
    EXPECT_EQ(U32(body, 24), 42u);
    EXPECT_EQ(U32(body, 28), static_cast<uint32_t>(w.b->IDGlobal()));
    EXPECT_EQ(U32(body, 32), w.b->IDUser());
    // A person by object ID answers 0xFFFFFFFF for the global ID.
    CKVPerson* person = w.world.Person(w.room, 321);
    EXPECT_EQ(Send(w.a, 4395, 0, 0, 0, {1u << 25, static_cast<uint32_t>(person->ID()), 0}), 1);
    answers = w.Packs(13313, w.a);
    ASSERT_EQ(answers.size(), 3u);
    ASSERT_EQ(answers[2].body.size(), 16u);
    EXPECT_EQ(U32(answers[2].body, 12), 0xFFFFFFFFu);
    // A player on another server: forwarded as 4901 with 24 bytes (no second mask).
    m_remote[7777].nGlobleID = 7777;
    m_remote[7777].nSceneID = 300;
    EXPECT_EQ(Send(w.a, 4395, 0, 1, 0, {1, 7777, 5}), 1);
    EXPECT_EQ(w.Packs(13313, w.a).size(), 3u);
    ASSERT_EQ(m_forwarded.size(), 1u);
    EXPECT_EQ(m_forwarded[0], (std::pair<int, int>{4901, 24}));
    EXPECT_EQ(w.mng.DoGet_OtherPlayer_State(7777, 1, 0, 1, 0, w.a->IDNet(), 0, 0), 0);
    EXPECT_EQ(m_forwarded.size(), 1u);
}
}  // namespace
