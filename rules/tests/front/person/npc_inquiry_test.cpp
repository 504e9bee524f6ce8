// NPC dialogues: the record's options, texts and packs, and a player starting, answering
// and ending a dialogue with an NPC.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "recording_host.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/front/KVCore.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
constexpr WORD kInquiryDialoguePack = 13019;
constexpr WORD kInquiryEndPack = 13017;

uint32_t InquiryWord(const std::vector<uint8_t>& body, size_t index)
{
    uint32_t w = 0;
    std::memcpy(&w, body.data() + 4 * index, 4);
    return w;
}

// An NPC whose dialogue has a reply, an option by text ID and one with its own text.
class TalkingNpc : public CKVPerson
{
public:
    static NpcInquiryHandler H(int (TalkingNpc::*handler)()) { return static_cast<NpcInquiryHandler>(handler); }

    int OnInquiry(int param) override
    {
        lastParam = param;
        if (!talks) return 0;
        ReplyInquiry(700, 5);
        AddInquiry(H(&TalkingNpc::Again), 701);
        AddInquiry(H(&TalkingNpc::Bye), u"bye");
        return 1;
    }
    void AftEndNpcInquiry(int result, int value) override { ended.emplace_back(result, value); }
    int Again()
    {
        RemoveInquiryAll();
        ReplyInquiry(702, 6);
        AddInquiry(H(&TalkingNpc::Bye), 703);
        return 42;
    }
    int Bye()
    {
        RemoveInquiryAll();
        return 9;
    }

    int talks = 1;
    int lastParam = -1;
    std::vector<std::pair<int, int>> ended;
};

class NpcInquiryTest : public testing::Test
{
protected:
    NpcInquiryTest()
    {
        CORE_Init();
        m_player = m_world.Player(3, 30);
        m_npc = m_world.List(new TalkingNpc);
    }
    // The log entries whose text holds `part`, counted.
    auto Logged(const std::string& part) { return testing::Contains(testing::HasSubstr(part)); }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    kvtest::RecordingHost m_host;
    kvtest::TestWorld m_world;
    CKVPlayer* m_player = nullptr;
    TalkingNpc* m_npc = nullptr;
};

TEST_F(NpcInquiryTest, RecordNumbersItsTextsAndRefusesOverflow)
{
    SNpcInquiry* inquiry = OpenNpcInquiry();
    inquiry->Begin(static_cast<DWORD>(m_npc->ID()));
    EXPECT_EQ(inquiry->AddText(nullptr, u"a"), 0);
    EXPECT_EQ(inquiry->AddText(nullptr, u""), -1);
    EXPECT_EQ(inquiry->AddText(nullptr, u"b"), 1);
    EXPECT_EQ(inquiry->dwOptionItemID[0], static_cast<uint32_t>(-22));
    EXPECT_EQ(inquiry->dwOptionItemID[1], static_cast<uint32_t>(-21));
    EXPECT_THAT(m_log.Texts(), Logged("NPC的对话内容为空").Times(1));

    const std::u16string longText(240, u'x');
    EXPECT_EQ(inquiry->ReplyText(longText.c_str(), 3), 1);
    EXPECT_EQ(std::u16string(inquiry->pTexts[2]->szText).size(), 233u);
    EXPECT_THAT(m_log.Texts(), Logged("NPC对话长度超出最大长度234，自动被截断").Times(1));

    inquiry->Reset();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(inquiry->AddOption(nullptr, 100 + i), i);
    EXPECT_EQ(inquiry->AddOption(nullptr, 200), -1);
    EXPECT_THAT(m_log.Texts(), Logged("NPC的对话项数超过了最大允许数:20").Times(1));

    // Two texts and three options: three packs, the last with 24 bytes.
    inquiry->Reset();
    inquiry->AddText(nullptr, u"one");
    inquiry->AddText(nullptr, u"two");
    inquiry->AddOption(nullptr, 77);
    m_host.clientPacks.clear();
    EXPECT_EQ(inquiry->Send(3), 1);
    const auto packs = m_host.PacksOf(kInquiryDialoguePack);
    ASSERT_EQ(packs.size(), 3u);
    EXPECT_EQ(packs[0].body.size(), 476u);
    EXPECT_EQ(InquiryWord(packs[1].body, 1), static_cast<uint32_t>(-21));
    EXPECT_EQ(packs[1].body[8], 't');
    EXPECT_EQ(packs[2].body.size(), 24u);
    EXPECT_EQ(packs[2].p1, 3);
    EXPECT_EQ(InquiryWord(packs[2].body, 5), 77u);
    // The texts went with the first send and left no count behind; a later text takes the
    // first slot and the next ID.
    EXPECT_EQ(inquiry->nTextCount, 0);
    EXPECT_EQ(inquiry->Send(3), 1);
    EXPECT_EQ(m_host.PacksOf(kInquiryDialoguePack).size(), 4u);
    EXPECT_EQ(inquiry->AddText(nullptr, u"three"), 3);
    ASSERT_NE(inquiry->pTexts[0], nullptr);
    EXPECT_EQ(inquiry->pTexts[0]->dwItemID, static_cast<uint32_t>(-20));
    EXPECT_EQ(inquiry->Send(3), 1);
    const auto later = m_host.PacksOf(kInquiryDialoguePack);
    ASSERT_EQ(later.size(), 6u);
    EXPECT_EQ(InquiryWord(later[4].body, 1), static_cast<uint32_t>(-20));
    EXPECT_EQ(later[5].body.size(), 28u);

    inquiry->Reset();
    EXPECT_EQ(inquiry->Send(3), 0);
    CloseNpcInquiry(inquiry);
}

TEST_F(NpcInquiryTest, TwentyTextsAtMostEvenWithTheOptionsFull)
{
    SNpcInquiry* inquiry = OpenNpcInquiry();
    for (int i = 0; i < 20; ++i) inquiry->AddOption(nullptr, 100 + i);
    // Options full: the text is still kept (and the option refused).
    EXPECT_EQ(inquiry->AddText(nullptr, u"kept"), -1);
    EXPECT_EQ(inquiry->nTextCount, 1);
    EXPECT_EQ(inquiry->nNextItemID, -21);
    inquiry->Reset();
    for (int i = 0; i < 19; ++i) inquiry->AddText(nullptr, u"t");
    EXPECT_EQ(inquiry->ReplyText(u"r", 4), 1);
    EXPECT_EQ(inquiry->dwReplyItemID, static_cast<uint32_t>(-3));
    EXPECT_EQ(inquiry->AddText(nullptr, u"t"), -1);
    inquiry->ReplyText(u"r", 5);
    EXPECT_THAT(m_log.Texts(), Logged("NPC的对话项数超过了最大允许数:20").Times(3));
    EXPECT_EQ(inquiry->nTextCount, 20);
    EXPECT_EQ(inquiry->nOptionCount, 19);
    EXPECT_EQ(inquiry->dwReplyValue, 4u);
    EXPECT_EQ(inquiry->nNextItemID, -2);

    inquiry->Reset();
    inquiry->ReplyText(u"", 5);
    inquiry->ReplyText(nullptr, 5);
    EXPECT_THAT(m_log.Texts(), Logged("NPC的对话内容为空").Times(2));
    EXPECT_EQ(inquiry->dwReplyItemID, 0u);
    EXPECT_EQ(inquiry->nTextCount, 0);
    CloseNpcInquiry(inquiry);
}

TEST_F(NpcInquiryTest, ListKeepsDialoguesInPlaceAndNoticesTheirNpcs)
{
    constexpr WORD kPropChange = 1011;
    m_npc->SetActorCRID(6000);
    SNpcInquiry* first = OpenNpcInquiry();
    SNpcInquiry* second = OpenNpcInquiry();
    SNpcInquiry* third = OpenNpcInquiry();
    EXPECT_EQ(second->dwNpcCRID, 0xFFFFFFFFu);
    EXPECT_EQ(second->dwReplyValue, 0xFFFFFFFFu);
    EXPECT_EQ(second->nNextItemID, -22);

    first->Begin(static_cast<DWORD>(m_npc->ID()));
    second->Begin(99999);  // no such NPC: no notice
    third->Begin(static_cast<DWORD>(m_npc->ID()));
    third->AddOption(nullptr, 5);
    EXPECT_EQ(m_host.SentWords(kPropChange), (std::vector<std::vector<int>>{{39, 6000}, {39, 6000}}));

    CloseNpcInquiry(second);
    CloseNpcInquiry(second);  // no longer listed: nothing
    EXPECT_EQ(m_host.SentWords(kPropChange).size(), 2u);
    // The others stay where they were.
    EXPECT_EQ(first->GetNpc(), m_npc);
    EXPECT_EQ(third->dwOptionItemID[0], 5u);
    CloseNpcInquiry(third);
    CloseNpcInquiry(first);
    EXPECT_EQ(m_host.SentWords(kPropChange).size(), 4u);
}

TEST_F(NpcInquiryTest, SelectCallsTheFirstOptionOfTheIdOnTheNpc)
{
    SNpcInquiry* inquiry = OpenNpcInquiry();
    inquiry->Begin(static_cast<DWORD>(m_npc->ID()));
    inquiry->AddOption(TalkingNpc::H(&TalkingNpc::Bye), 8);
    inquiry->AddOption(TalkingNpc::H(&TalkingNpc::Again), 8);
    inquiry->AddOption(nullptr, 9);
    inquiry->Reply(4, 5);
    // Bye, the first option of ID 8; the record is left to the handler.
    EXPECT_EQ(inquiry->Select(8), 9);
    EXPECT_EQ(inquiry->nOptionCount, 3);
    inquiry->Reset();

    struct Case
    {
        DWORD itemID;
    };
    for (const Case& c : {Case{9}, Case{77}})  // no handler, unknown ID: reset and -1
    {
        inquiry->AddOption(nullptr, 9);
        inquiry->Reply(4, 5);
        EXPECT_EQ(inquiry->Select(c.itemID), -1) << c.itemID;
        EXPECT_EQ(inquiry->nOptionCount, 0) << c.itemID;
        EXPECT_EQ(inquiry->dwReplyItemID, 0u) << c.itemID;
        EXPECT_EQ(inquiry->dwNpcCRID, static_cast<DWORD>(m_npc->ID())) << c.itemID;
    }
    // Without the NPC nothing is reset.
    inquiry->AddOption(TalkingNpc::H(&TalkingNpc::Bye), 8);
    inquiry->dwNpcCRID = 99999;
    EXPECT_EQ(inquiry->Select(8), -1);
    EXPECT_EQ(inquiry->nOptionCount, 1);
    CloseNpcInquiry(inquiry);
}

TEST_F(NpcInquiryTest, RefusedBeginningsChangeNothing)
{
    CKVPlayer* other = m_world.Player(4, 40);
    other->SetName(u"Bob");
    CKVPerson* person = m_world.Person();

    m_player->OnBeginNPCInquiry(99999, 0);
    m_player->OnBeginNPCInquiry(m_player->ID(), 0);
    person->OnBeginNPCInquiry(m_npc->ID(), 0);
    m_player->OnBeginNPCInquiry(other->ID(), 0);
    m_npc->SetInt(1, 7);
    m_player->OnBeginNPCInquiry(m_npc->ID(), 0);
    m_npc->SetInt(1, 0);
    m_player->SetState(PERSON_STATE_PLAYER_TRADE);
    m_player->OnBeginNPCInquiry(m_npc->ID(), 0);

    EXPECT_THAT(m_log.Texts(), Logged("对话的时候找不到NPC").Times(1));
    EXPECT_THAT(m_log.Texts(), Logged("对话的时候错误， 自言自语!").Times(1));
    EXPECT_THAT(m_log.Texts(), Logged("必须是Player才能调用！").Times(1));
    EXPECT_THAT(m_log.Texts(), Logged("竟然想与另一个玩家(Bob - " + std::to_string(other->ID()) + ")对话").Times(1));
    EXPECT_THAT(m_log.Texts(), Logged("对话失败， NPC 场景ID 不等于(Global ID: 30)对话场景ID").Times(1));
    EXPECT_EQ(m_npc->lastParam, -1);
    EXPECT_EQ(m_player->GetInt(98), PERSON_STATE_PLAYER_TRADE);
    EXPECT_EQ(m_player->GetInquiry(), nullptr);
    EXPECT_EQ(m_player->GetInquiryPersonKVID(), 0xFFFFFFFFu);

    // An NPC with nothing to say ends the new dialogue at once, without telling the client.
    m_player->SetState(PERSON_STATE_IDLE);
    m_npc->talks = 0;
    m_player->OnBeginNPCInquiry(m_npc->ID(), 12);
    EXPECT_EQ(m_npc->lastParam, 12);
    EXPECT_EQ(m_npc->ended, (std::vector<std::pair<int, int>>{{2, 0}}));
    EXPECT_EQ(m_player->GetInt(98), PERSON_STATE_IDLE);
    EXPECT_EQ(m_player->GetInquiry(), nullptr);
    EXPECT_TRUE(m_host.PacksOf(kInquiryEndPack).empty());
    EXPECT_TRUE(m_host.PacksOf(kInquiryDialoguePack).empty());
}

TEST_F(NpcInquiryTest, PlayerTalksAnswersAndEnds)
{
    m_player->OnSelectInquiry(701);
    EXPECT_THAT(m_log.Texts(),
                Logged("OnSelectInquiry(): 玩家(30)没有处于对话状态(0)，无法处理对话选项(701)").Times(1));

    m_player->OnBeginNPCInquiry(m_npc->ID(), 1);
    EXPECT_EQ(m_player->GetInt(98), PERSON_STATE_NPC_INQUIRY);
    EXPECT_EQ(m_player->GetInquiryPersonKVID(), static_cast<DWORD>(m_npc->ID()));
    EXPECT_EQ(m_npc->GetInquiry(), nullptr);  // the NPC holds it only while its code runs
    auto packs = m_host.PacksOf(kInquiryDialoguePack);
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].p1, 1);
    EXPECT_EQ(packs[0].p2, 1);
    EXPECT_EQ(packs[1].p1, 2);
    EXPECT_EQ(packs[1].body.size(), 20u);
    EXPECT_EQ(InquiryWord(packs[1].body, 0), static_cast<uint32_t>(m_npc->ID()));
    EXPECT_EQ(InquiryWord(packs[1].body, 1), 5u);
    EXPECT_EQ(InquiryWord(packs[1].body, 2), 700u);
    EXPECT_EQ(InquiryWord(packs[1].body, 4), static_cast<uint32_t>(-22));

    // No second dialogue while one is open.
    SNpcInquiry* open = m_player->GetInquiry();
    m_player->OnBeginNPCInquiry(m_npc->ID(), 2);
    EXPECT_EQ(m_player->GetInquiry(), open);
    EXPECT_EQ(m_npc->lastParam, 1);

    // The dialogue's address is printed as its low 32 bits.
    char address[32];
    snprintf(address, sizeof(address), "对话指针(0x%X)", static_cast<unsigned>(reinterpret_cast<uintptr_t>(open)));
    m_player->OnSelectInquiry(701);
    EXPECT_THAT(m_log.Texts(), Logged("OnSelectInquiry(): 开始处理玩家(30 - ").Times(1));
    EXPECT_THAT(m_log.Texts(), Logged(address).Times(1));
    packs = m_host.PacksOf(kInquiryDialoguePack);
    ASSERT_EQ(packs.size(), 3u);
    EXPECT_EQ(InquiryWord(packs[2].body, 2), 702u);
    EXPECT_EQ(m_player->GetInt(98), PERSON_STATE_NPC_INQUIRY);

    m_player->OnSelectInquiry(703);
    EXPECT_EQ(m_npc->ended, (std::vector<std::pair<int, int>>{{1, 9}}));
    EXPECT_EQ(m_player->GetInt(98), PERSON_STATE_IDLE);
    EXPECT_EQ(m_player->GetInquiry(), nullptr);
    const auto ends = m_host.PacksOf(kInquiryEndPack);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].p1, 0xFFFF);
    EXPECT_EQ(ends[0].p2, 0xFFFF);
    EXPECT_EQ(ends[0].p3, 0xFFFF);
    EXPECT_TRUE(ends[0].body.empty());

    // An unknown option ends the dialogue with -1; a vanished NPC ends it unannounced.
    m_player->OnBeginNPCInquiry(m_npc->ID(), 3);
    m_player->OnSelectInquiry(555);
    EXPECT_EQ(m_npc->ended.back(), (std::pair<int, int>{1, -1}));
    EXPECT_EQ(m_host.PacksOf(kInquiryEndPack).size(), 2u);

    m_player->OnBeginNPCInquiry(m_npc->ID(), 4);
    m_world.Objects().Remove(m_npc->ID());
    m_player->OnSelectInquiry(701);
    EXPECT_EQ(m_player->GetInquiry(), nullptr);
    EXPECT_EQ(m_player->GetInt(98), PERSON_STATE_IDLE);
    EXPECT_EQ(m_host.PacksOf(kInquiryEndPack).size(), 2u);
    delete m_npc;
}

TEST_F(NpcInquiryTest, PlayTimeGuardSilencesAcrossTheTickWrap)
{
    plat::TestClock clock;
    clock.SetTickCount(0xFFFFFFFFull - 60000);
    CKVPlayer* guarded = m_world.Player(5, 50);
    guarded->SetInt(209, 10);
    const int32_t saved = sFormulaParamenter_NOCHAT;
    sFormulaParamenter_NOCHAT = 15;

    clock.Advance(4 * 60000);  // 14 minutes: still talks
    guarded->OnBeginNPCInquiry(m_npc->ID(), 5);
    EXPECT_EQ(m_npc->lastParam, 5);
    guarded->EndNpcInquiry(0, 0, 0);

    clock.Advance(60000);  // 15 minutes: silent, without a report
    guarded->OnBeginNPCInquiry(m_npc->ID(), 6);
    EXPECT_EQ(m_npc->lastParam, 5);
    EXPECT_EQ(guarded->GetInquiry(), nullptr);

    guarded->SetInt(209, -1);  // no guard
    guarded->OnBeginNPCInquiry(m_npc->ID(), 7);
    EXPECT_EQ(m_npc->lastParam, 7);
    guarded->EndNpcInquiry(0, 0, 0);
    sFormulaParamenter_NOCHAT = saved;
}
}  // namespace

namespace
{
TEST_F(NpcInquiryTest, APlayerGoingAwayClosesItsDialogue)
{
    constexpr WORD kPropChange = 1011;
    m_npc->SetActorCRID(6000);
    const size_t listed = NpcInquiryCount();
    CKVPlayer* leaving = m_world.Player(4, 40);
    leaving->OnBeginNPCInquiry(m_npc->ID(), 1);
    ASSERT_NE(leaving->GetInquiry(), nullptr);
    EXPECT_EQ(NpcInquiryCount(), listed + 1);
    const size_t notices = m_host.SentWords(kPropChange).size();

    m_world.Objects().Remove(leaving->ID());
    delete leaving;
    EXPECT_EQ(NpcInquiryCount(), listed);
    EXPECT_EQ(m_host.SentWords(kPropChange).size(), notices + 1);  // the NPC is told
    EXPECT_TRUE(m_npc->ended.empty());                             // no script runs for a player gone

    // An NPC that was lent the dialogue only forgets it.
    m_player->OnBeginNPCInquiry(m_npc->ID(), 1);
    m_npc->DropNpcInquiry();
    EXPECT_EQ(NpcInquiryCount(), listed + 1);
    m_player->EndNpcInquiry(0, 0, 0);
    EXPECT_EQ(NpcInquiryCount(), listed);
}
}  // namespace
