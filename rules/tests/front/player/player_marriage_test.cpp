// Marriage of players: proposals and their refusals, answers, the wedding and parting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/chat/KVChatCtrl.h"
#include "rules/front/KVCore.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
struct MarriageNote
{
    WORD p1, p2, p3;
    bool operator==(const MarriageNote&) const = default;
};

class RecordingChat : public CKVChatCtrl
{
public:
    void ChatSystemMsg(SBroadcastMessage* message, const char16_t* text, int allPlayers, DWORD passThrough) override
    {
        types.push_back(message->byType);
        texts.emplace_back(text);
        EXPECT_EQ(allPlayers, 0);
        EXPECT_EQ(passThrough, 0u);
    }
    std::vector<int> types;
    std::vector<std::u16string> texts;
};

// The spouse record on the wire: name length, name, global ID, packed word.
std::vector<uint8_t> SpouseBytes(const std::u16string& name, int globalID, uint32_t packed)
{
    kvtest::Bytes b;
    b.u32(static_cast<uint32_t>(name.size()));
    for (char16_t c : name) b.u16(c);
    return b.i32(globalID).u32(packed).vec();
}

class PlayerMarriageTest : public testing::Test
{
protected:
    PlayerMarriageTest()
    {
        CORE_Init();
        m_adam = Person(1, 100, u"Adam", 0, 20);
        m_beth = Person(2, 200, u"Beth", 1, 18);
        m_cleo = Person(3, 300, u"Cleo", 1, 30);
    }

    CKVPlayer* Person(int netID, int globalID, const char16_t* name, int sex, int age)
    {
        CKVPlayer* player = m_world.Player(netID, globalID);
        player->SetName(name);
        player->SetInt(173, sex);
        player->SetInt(163, age);
        player->SetInt(3, 12);
        player->SetInt(156, 20000);
        for (int attr : {30, 135, 137, 211}) player->SetInt(attr, 0);
        return player;
    }
    std::vector<MarriageNote> Notes(const CKVPlayer* player) const
    {
        std::vector<MarriageNote> out;
        for (const auto& p : m_host.PacksOf(13766))
            if (p.netID == player->IDNet()) out.push_back({p.p1, p.p2, p.p3});
        return out;
    }
    MarriageNote Last(const CKVPlayer* player) const { return Notes(player).back(); }
    std::vector<uint8_t> LastBody(const CKVPlayer* player) const
    {
        std::vector<uint8_t> body;
        for (const auto& p : m_host.PacksOf(13766))
            if (p.netID == player->IDNet()) body = p.body;
        return body;
    }
    // Adam proposes to Beth with money and Beth accepts.
    void Engage()
    {
        m_adam->Propose(1, u"Beth");
        m_beth->ReplyPropose(100, 1);
        ASSERT_EQ(m_adam->GetMarriageState(), 1);
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVOperatorMng m_mng;
    RecordingChat m_chat;
    CKVPlayer* m_adam = nullptr;
    CKVPlayer* m_beth = nullptr;
    CKVPlayer* m_cleo = nullptr;
};

TEST_F(PlayerMarriageTest, AProposalWithMoneyReachesTheOtherPlayer)
{
    m_adam->SetInt(30, 7);
    m_adam->SetInt(135, 2);
    m_adam->SetInt(137, 4);
    m_adam->Propose(1, u"Beth");
    EXPECT_EQ(m_adam->GetInt(156), 20000 - 9999);
    ASSERT_EQ(m_beth->GetProposeList().size(), 1u);
    EXPECT_EQ(m_beth->GetProposeList()[0].strName, u"Adam");
    const uint32_t packed = 20 | 2u << 8 | 4u << 11 | 12u << 14 | 7u << 22;
    EXPECT_EQ(m_beth->GetProposeList()[0].dwPacked, packed);
    EXPECT_EQ(Last(m_beth), (MarriageNote{4, 1, 0xFFFF}));
    EXPECT_EQ(LastBody(m_beth), SpouseBytes(u"Adam", 100, packed));
    ASSERT_EQ(m_adam->GetBeProposeList().size(), 1u);
    EXPECT_EQ(m_adam->GetBeProposeList()[0].nGlobleID, 200);
    EXPECT_EQ(m_adam->GetProposeGlobalID(), -1);
    EXPECT_EQ(m_adam->GetProposeKind(), 0);
    EXPECT_TRUE(m_chat.texts.empty());

    m_adam->Propose(1, u"Beth");
    EXPECT_EQ(Last(m_adam), (MarriageNote{0, 4, 0xFFFF}));
}

TEST_F(PlayerMarriageTest, RefusalsComeInOrder)
{
    struct Case
    {
        const char* what;
        void (*arrange)(CKVPlayer* self, CKVPlayer* other);
        const char16_t* name;
        int kind;
        MarriageNote note;
    };
    const Case cases[] = {
        {"self too young", [](CKVPlayer* s, CKVPlayer*) { s->SetInt(163, 17); }, u"Beth", 1, {0, 5, 0}},
        {"unknown name", [](CKVPlayer*, CKVPlayer*) {}, u"Nobody", 1, {0, 2, 0xFFFF}},
        {"other too young", [](CKVPlayer*, CKVPlayer* o) { o->SetInt(163, 15); }, u"Beth", 1, {0, 5, 1}},
        {"same sex",
         [](CKVPlayer*, CKVPlayer* o)
         {
             o->SetInt(173, 0);
             o->SetInt(163, 20);
         },
         u"Beth",
         1,
         {0, 3, 1}},
        {"self engaged",
         [](CKVPlayer* s, CKVPlayer*) { s->GetSpouseInfo().dwPacked = 1u << 30; },
         u"Beth",
         1,
         {0, 7, 0}},
        {"self married",
         [](CKVPlayer* s, CKVPlayer*) { s->GetSpouseInfo().dwPacked = 2u << 30; },
         u"Beth",
         1,
         {0, 8, 0}},
        {"other engaged",
         [](CKVPlayer*, CKVPlayer* o) { o->GetSpouseInfo().dwPacked = 1u << 30; },
         u"Beth",
         1,
         {0, 7, 1}},
        {"other married",
         [](CKVPlayer*, CKVPlayer* o) { o->GetSpouseInfo().dwPacked = 2u << 30; },
         u"Beth",
         1,
         {0, 8, 1}},
        {"no money", [](CKVPlayer* s, CKVPlayer*) { s->SetInt(156, 9998); }, u"Beth", 1, {0, 6, 1}},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        ++n;
        CKVPlayer* self = Person(10 + n, 1000 + n, u"Dan", 0, 18);
        m_beth->SetInt(163, 16);
        c.arrange(self, m_beth);
        self->Propose(c.kind, c.name);
        EXPECT_EQ(Last(self), c.note) << c.what;
        EXPECT_EQ(self->GetProposeGlobalID(), -1) << c.what;
        EXPECT_TRUE(m_beth->GetProposeList().empty()) << c.what;
        m_beth->SetInt(173, 1);
        m_beth->SetInt(163, 18);
        m_beth->GetSpouseInfo().dwPacked = 0;
    }
}

TEST_F(PlayerMarriageTest, APendingProposalAndABadKind)
{
    m_adam->Propose(4, u"Beth");
    EXPECT_EQ(m_adam->GetProposeGlobalID(), -1);
    EXPECT_TRUE(Notes(m_adam).empty());

    m_adam->Propose(2, u"Beth");  // waits for the shop
    EXPECT_EQ(m_adam->GetProposeGlobalID(), 200);
    EXPECT_EQ(m_adam->GetProposeKind(), 2);
    m_adam->Propose(1, u"Cleo");
    EXPECT_EQ(Last(m_adam), (MarriageNote{0, 9, 0}));

    m_adam->OnPropose(0);
    EXPECT_EQ(Last(m_beth), (MarriageNote{4, 2, 0xFFFF}));
    EXPECT_EQ(m_chat.types, (std::vector<int>{5}));
    EXPECT_EQ(m_chat.texts, (std::vector<std::u16string>{u"最新消息：Adam 正在向 Beth 求婚"}));
    EXPECT_EQ(m_adam->GetInt(156), 20000);

    m_adam->OnPropose(0);
    EXPECT_EQ(Last(m_adam), (MarriageNote{0, 1, 0}));

    m_adam->Propose(3, u"Cleo");
    m_adam->OnPropose(0);
    // Neither the wedding skill nor a room is there.
    EXPECT_EQ(Notes(m_cleo), (std::vector<MarriageNote>{{4, 3, 0xFFFF}, {0, 10, 0xFFFF}}));
    EXPECT_EQ(m_chat.texts.size(), 2u);
}

TEST_F(PlayerMarriageTest, AcceptingEngagesBoth)
{
    m_adam->Propose(1, u"Beth");
    m_beth->ReplyPropose(999, 1);
    EXPECT_EQ(Last(m_beth), (MarriageNote{0, 1, 0xFFFF}));
    m_beth->ReplyPropose(100, 1);
    EXPECT_EQ(m_adam->GetMarriageState(), 1);
    EXPECT_EQ(m_beth->GetMarriageState(), 1);
    EXPECT_EQ(m_adam->GetSpouseInfo().nGlobleID, 200);
    EXPECT_EQ(m_beth->GetSpouseInfo().strName, u"Adam");
    EXPECT_EQ(Notes(m_beth).back(), (MarriageNote{9, 1, 0}));
    EXPECT_EQ(Notes(m_adam), (std::vector<MarriageNote>{{9, 1, 0}, {7, 1, 0xFFFF}}));
    EXPECT_EQ(LastBody(m_adam), SpouseBytes(u"Beth", 200, 18 | 12u << 14));
    EXPECT_TRUE(m_beth->GetProposeList().empty());
    EXPECT_TRUE(m_adam->GetBeProposeList().empty());
}

TEST_F(PlayerMarriageTest, RefusingOrBeingTakenKeepsOrDropsTheProposal)
{
    m_adam->Propose(1, u"Beth");
    m_cleo->SetInt(173, 0);
    m_cleo->Propose(1, u"Beth");
    m_beth->ReplyPropose(300, 0);
    EXPECT_EQ(Last(m_cleo), (MarriageNote{7, 0, 0xFFFF}));
    EXPECT_TRUE(m_cleo->GetBeProposeList().empty());
    ASSERT_EQ(m_beth->GetProposeList().size(), 1u);

    m_beth->GetSpouseInfo().dwPacked = 1u << 30;  // engaged to someone else
    m_beth->ReplyPropose(100, 1);
    EXPECT_EQ(Last(m_beth), (MarriageNote{0, 7, 0}));
    EXPECT_EQ(m_beth->GetProposeList().size(), 1u);
    EXPECT_EQ(m_adam->GetBeProposeList().size(), 1u);
}

TEST_F(PlayerMarriageTest, AnswersToAnOfflineProposer)
{
    SSpouseInfo gone;
    gone.strName = u"Gone";
    gone.nGlobleID = 999;
    m_beth->GetProposeList().push_back(gone);
    m_beth->ReplyPropose(999, 0);
    EXPECT_EQ(Notes(m_beth), (std::vector<MarriageNote>{{4, 0, 0xFFFF}, {0, 2, 0xFFFF}}));
    EXPECT_EQ(m_beth->GetProposeList().size(), 1u);
    m_beth->ReplyPropose(999, 2);
    EXPECT_TRUE(m_beth->GetProposeList().empty());
    EXPECT_EQ(Notes(m_beth).size(), 2u);
}

TEST_F(PlayerMarriageTest, WeddingAndParting)
{
    m_adam->Wedding();
    EXPECT_EQ(Last(m_adam), (MarriageNote{0, 2, 0}));
    Engage();
    m_cleo->GetSpouseInfo().nGlobleID = 100;
    m_cleo->Wedding();
    EXPECT_EQ(Last(m_cleo), (MarriageNote{0, 1, 0}));

    m_adam->Wedding();
    EXPECT_EQ(m_adam->GetMarriageState(), 2);
    EXPECT_EQ(m_beth->GetMarriageState(), 2);
    EXPECT_EQ(m_chat.texts.back(), u"恭喜 Adam 与 Beth 喜结良缘");
    const std::vector<MarriageNote> beth = Notes(m_beth);
    EXPECT_EQ(std::vector<MarriageNote>(beth.end() - 2, beth.end()),
              (std::vector<MarriageNote>{{0, 10, 0xFFFF}, {9, 2, 0xFFFF}}));
    EXPECT_EQ(Last(m_adam), (MarriageNote{9, 2, 0xFFFF}));

    m_beth->SetInt(3, 40);
    m_adam->UpdateSpouseInfo(1);
    EXPECT_EQ(m_adam->GetSpouseInfo().dwPacked, 18 | 40u << 14 | 2u << 30);
    EXPECT_EQ(Last(m_adam), (MarriageNote{8, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(Last(m_beth), (MarriageNote{8, 0xFFFF, 0xFFFF}));

    m_adam->Unmarry();
    EXPECT_EQ(m_adam->GetMarriageState(), 0);
    EXPECT_EQ(m_beth->GetMarriageState(), 0);
    EXPECT_EQ(Last(m_beth), (MarriageNote{9, 0, 0xFFFF}));
    EXPECT_EQ(m_adam->GetSpouseInfo().nGlobleID, 200);
}

TEST_F(PlayerMarriageTest, PartingWithAnOfflinePartnerLeavesThePartner)
{
    Engage();
    m_cleo->GetSpouseInfo() = m_beth->GetSpouseInfo();
    m_cleo->GetSpouseInfo().nGlobleID = 999;
    m_cleo->Unmarry();
    EXPECT_EQ(m_cleo->GetMarriageState(), 0);
    EXPECT_EQ(m_beth->GetMarriageState(), 1);
}
}  // namespace
