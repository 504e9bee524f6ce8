#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/records/ChatRoomRecords.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "client/hud/team/NUITeammate.h"
#include "client/items/boards/PublicMessageDlg.h"
#include "client/items/boards/UIAdvertisement.h"
#include "client/notices/NoticeRecords.h"
#include "client/social/character/NUIAttribute.h"
#include "client/social/chat/ChatRoomDlg.h"
#include "client/social/corps/NUICorps.h"
#include "client/social/corps/NUIListFaction.h"
#include "client/social/friends/NUIProposeReply.h"
#include "client/social/hirelings/NUIHireling.h"
#include "client/tests/support/hud_layouts.h"
#include "client/tests/support/notices_fixture.h"
#include "client/tests/support/player_world.h"
#include "rules/data/schemas/ItemTables.h"
#include "testing/base/table_load.h"
#include "ui/text/UIHyperlinkMng.h"

namespace
{
using noticetest::AppendWide;
using noticetest::CallsOf;
using noticetest::TextOf;
using noticetest::Words;

class SocialNotices : public noticetest::NoticeFixture
{
};

TEST_F(SocialNotices, BroadcastTextStartsAtByteNine)
{
    CNUIChatDlgMng chat;
    std::vector<uint8_t> data(9, 0xEE);
    AppendWide(data, u"Hello");
    Send(7, 0, 0, 0, data);
    std::vector<uint8_t> unterminated(9, 0xEE);
    unterminated.push_back('x');
    unterminated.push_back(0);
    Send(7, 0, 0, 0, unterminated);
    const auto& lines = chat.GetChatData().GetLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, u"Hello");
    EXPECT_EQ(lines[0].channel, 8);
}

TEST_F(SocialNotices, AnnouncementsBySourceAndTarget)
{
    LoadTexts({77});
    std::vector<uint8_t> own;
    AppendWide(own, u"Own");
    auto layouts = hudtest::LoadLabelLayouts(m_dir.File("UIResource.dat"), {{"publicMessageWnd", 0}});
    CPublicMessageDlg board;
    ASSERT_TRUE(board.Create());
    Send(13256, 10, 0, 5, Words({77}));
    Send(13256, 0, 2, 6, own);
    Send(13256, 10, 1, 5, Words({77}));  // target 1: nothing
    Send(13256, 3, 0, 5, Words({77}));   // other source: nothing
    Send(13256, 10, 0, 5, {1, 2, 3});    // short
    const auto& shown = board.GetMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.front().text, TextOf(77));
    EXPECT_EQ(shown.front().nColour, 5);
    EXPECT_EQ(shown.front().nDuration, 1);  // 5 seconds
    EXPECT_EQ(shown.back().text, u"Own");
    EXPECT_EQ(shown.back().nColour, 6);
}

TEST_F(SocialNotices, AdvertisementTextsAreCheckedAgainstTheData)
{
    CUIAdvertisement strip;
    std::vector<uint8_t> data = {7, 9};
    AppendWide(data, u"Ad");  // 2 + 6 bytes
    Send(13703, 0x101, 4, 6, data);
    Send(13703, 2, 4, 1, data);                                  // p3 below 2
    Send(13703, 2, 4, static_cast<int>(data.size() + 1), data);  // p3 past the data
    Send(13703, 9, 4, 6, data);                                  // no such sub-kind
    // Only the first reaches the bar: a rotation entry for levels 9 to 7 (maximum first in
    // the data) waiting 4 seconds.
    ASSERT_EQ(strip.GetEntries().size(), 1u);
    const SAdEntry& add = *strip.GetEntries()[0];
    EXPECT_EQ(*add.text, u"Ad");
    EXPECT_EQ(add.wait, 4);
    EXPECT_EQ(add.minLevel, 9);
    EXPECT_EQ(add.maxLevel, 7);
    EXPECT_EQ(add.kind, 0);
    // 3 cleared the list and asked again; 4 and 0 advance (0 also ends the list).
    Send(13703, 0x101, 4, 6, data);
    Send(13703, 3, 0, 0, {});
    EXPECT_TRUE(strip.GetEntries().empty());
    EXPECT_EQ(strip.GetState(), CUIAdvertisement::kRequested);
    Send(13703, 1, 0, 6, data);
    Send(13703, 1, 0, 6, data);
    Send(13703, 4, 0, 0, {});
    EXPECT_EQ(strip.GetIndex(), 0);
    EXPECT_EQ(strip.GetState(), CUIAdvertisement::kScrolling);
    Send(13703, 0, 0, 0, {});
    EXPECT_EQ(strip.GetIndex(), 1);
    EXPECT_EQ(strip.IsListComplete(), 1);
}

std::vector<uint8_t> Proposal(uint32_t id, const std::u16string& name, uint32_t value)
{
    SProposeInfo info;
    info.dwID = id;
    info.strName = name;
    info.dwValue = value;
    CBXMemoryFile file;
    EXPECT_EQ(file.Create(64, 64), S_OK);
    {
        CBXArchive ar(&file, CBXArchive::store);
        info.Serialize(ar);
        ar.Close();
    }
    std::vector<uint8_t> out(static_cast<size_t>(file.GetLength()));
    file.Seek(0, 0);
    if (!out.empty()) file.Read(out.data(), static_cast<uint32_t>(out.size()));
    return out;
}

class SexedSoldier : public playertest::TestSoldier
{
public:
    ENUM_SEX GetSex() const override { return static_cast<ENUM_SEX>(sex); }
    int sex = 0;
};

TEST_F(SocialNotices, MarriageTextsBySexAndSide)
{
    const struct
    {
        int code, side, sex;
        std::u16string text;
    } rows[] = {
        {1, 0, 0, u"结婚系统：未知错误"},
        {5, 0, 0, u"您的年龄不足18岁，不能求婚！"},
        {5, 0, 1, u"您的年龄不足16岁，不能求婚！"},
        {5, 1, 1, u"对方的年龄不足18岁，不能求婚！"},
        {5, 1, 0, u"对方的年龄不足16岁，不能求婚！"},
        {7, 1, 0, u"不能完成请求，因为对方已经订婚！"},
        {8, 0, 0, u"不能完成请求，因为您已经结婚！"},
        {11, 0, 0, u"系统错误：场景不正确！"},
        {12, 0, 0, u""},
    };
    objtest::World world{2};
    SexedSoldier me;
    world.Place(&me, 1.5f, 1.5f);
    playertest::TestCheckerEx checker;
    checker.SetCurrentPlayerCRID(me.GetCRID());
    for (const auto& r : rows)
    {
        me.sex = r.sex;
        m_balls = std::make_unique<CUIMessageBallMng>();
        PlayerDataMsgCallBack(13766, 0, r.code, r.side, nullptr, 0, nullptr);
        const auto texts = BallTexts();
        if (r.text.empty())
            EXPECT_TRUE(texts.empty()) << r.code;
        else
            EXPECT_EQ(texts, std::vector<std::u16string>{r.text}) << r.code << " " << r.side << " " << r.sex;
    }
}

TEST_F(SocialNotices, MarriageRecordsAndState)
{
    CNUIProposeReply reply;
    CSpouseTab spouse;
    const std::vector<uint8_t> info = Proposal(42, u"Lin", 9);
    Send(13766, 4, 0, 0, info);
    Send(13766, 7, 1, 0, info);
    EXPECT_EQ(BallTexts(), (std::vector<std::u16string>{u"Lin向您求婚!", u"Lin接受了您的求婚!"}));
    EXPECT_EQ(spouse.GetMarriageState(), 1);  // accepted: engaged
    m_balls->Empty();
    Send(13766, 8, 0, 0, info);
    Send(13766, 4, 0, 0, std::vector<uint8_t>(info.begin(), info.begin() + 5));  // cut: nothing
    Send(13766, 9, 2, 0, {});
    ASSERT_EQ(reply.GetProposals().size(), 1u);
    EXPECT_EQ(reply.GetProposals()[0].strName, u"Lin");
    EXPECT_EQ(reply.GetProposals()[0].dwID, 42u);
    EXPECT_EQ(spouse.GetInfo().dwID, 42u);
    EXPECT_EQ(spouse.GetInfo().strName, u"Lin");
    EXPECT_EQ(spouse.GetMarriageState(), 2);
    EXPECT_TRUE(Balls().empty());
    Send(13766, 9, 1, 0, {});
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{u"也许我该去找媒婆询问一下结婚相关事宜"});
}

TEST_F(SocialNotices, ForwardedToTheirDialogs)
{
    CNUICorps corps;
    CNUIListFaction factions;
    CStateTab titles;
    CChatRoomDlg rooms;
    CNUIHireling hireling;
    CHousecarlDlg bodyguard;
    const std::vector<uint8_t> data = Words({1, 2});
    Send(13384, 2, 0, 3, data);  // sub-code 2: the list key
    Send(13388, 0, 0, 0, {});
    Send(13708, 4, 5, 6, Words({7}));  // p1 other than 0: ignored
    EXPECT_EQ(titles.GetGradeOrder(), -1);
    Send(13708, 0, 5, 6, data);
    SSimpleChatRoomInfo room;
    room.nValue = 12;
    std::vector<uint8_t> roomBytes(256, 0);
    roomBytes.resize(static_cast<size_t>(room.SaveToBuffer(roomBytes.data(), 256)));
    Send(13756, 1, 1, 0, roomBytes);
    Send(13764, 1, 0, 0, {});
    Send(13790, 0, 0, 3, data);
    EXPECT_EQ(corps.GetListKey(), 1);
    EXPECT_EQ(factions.IsShown(), 1);
    EXPECT_EQ(titles.GetGradeOrder(), 1);
    ASSERT_EQ(rooms.GetRooms().size(), 1u);
    EXPECT_EQ(rooms.GetRooms()[0].id, 12u);
    EXPECT_EQ(hireling.HasHireling(), 1);
    EXPECT_EQ(bodyguard.IsCreated(), 1);
    EXPECT_EQ(BallTexts().back(), u"召唤失败：重复召唤！");
}

class ItemObtained : public SocialNotices
{
protected:
    void SetUp() override
    {
        SocialNotices::SetUp();
        LoadTexts({900, 20275, 20276});
        m_world.Place(&m_me, 1.5f, 1.5f);
        m_checker = std::make_unique<playertest::TestCheckerEx>();
        m_checker->SetCurrentPlayerCRID(m_me.GetCRID());
        m_team.SetMemberName(55, u"Mate");
    }
    void TearDown() override
    {
        m_checker.reset();
        SocialNotices::TearDown();
    }
    // A medicine (UI type 1) named by text 900, obtained by `who`, with `linkBytes` claimed.
    std::vector<uint8_t> Obtained(uint32_t who, uint32_t linkBytes, size_t present)
    {
        std::vector<uint8_t> out = Words({410171, who, 3, 2, linkBytes});
        out.resize(out.size() + present, 0x41);
        return out;
    }
    kvtest::ScopedTableLoad<CItemAttribTable> m_medic{g_MedicTable,
                                                      kvtest::TableRow(40, {{1, "410171"}, {2, "900"}, {34, "0"}})};
    objtest::World m_world{2};
    playertest::TestSoldier m_me;
    std::unique_ptr<playertest::TestCheckerEx> m_checker;
    CNUITeammate m_team;
    CUIHyperlinkMng m_links;
    CNUIChatDlgMng m_chat;
};

TEST_F(ItemObtained, LinesForThePlayerAndTeammatesOnly)
{
    Send(13525, 0, 0, 0, Obtained(m_me.GetCRID(), 4, 4));
    Send(13525, 0, 0, 0, Obtained(55, 0, 0));
    Send(13525, 0, 0, 0, Obtained(56, 0, 0));  // a stranger: silent
    const auto& lines = m_chat.GetChatData().GetLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].channel, 7);
    EXPECT_EQ(lines[0].text.substr(0, 7), TextOf(20276) + u"3");
    EXPECT_NE(lines[0].text.find(TextOf(900)), std::u16string::npos);
    EXPECT_EQ(lines[1].text.substr(0, 6), TextOf(20275));
    EXPECT_NE(lines[1].text.find(u"Mate&199"), std::u16string::npos);
}

TEST_F(ItemObtained, LinkBytesOnlyUpTo512AndWithinTheData)
{
    // 513 claimed: the line, a link without extra data.
    Send(13525, 0, 0, 0, Obtained(m_me.GetCRID(), 513, 0));
    ASSERT_EQ(m_chat.GetChatData().GetLines().size(), 1u);
    UIHyperlinkDesc desc;
    m_links.SafeGetHyperlinkDesc(1, desc);
    EXPECT_EQ(desc.nType, 2);
    EXPECT_EQ(desc.dwData, 1u);
    EXPECT_EQ(desc.GetPlusData(), nullptr);
    // 512 claimed, all present: the extra data, and nothing read past the notice.
    Send(13525, 0, 0, 0, Obtained(m_me.GetCRID(), 512, 512));
    m_links.SafeGetHyperlinkDesc(2, desc);
    ASSERT_NE(desc.GetPlusData(), nullptr);
    EXPECT_EQ(static_cast<const uint8_t*>(desc.GetPlusData())[511], 0x41);
    EXPECT_EQ(static_cast<const uint8_t*>(desc.GetPlusData())[512], 0);
    // Claimed bytes missing: the notice is dropped whole.
    Send(13525, 0, 0, 0, Obtained(m_me.GetCRID(), 8, 7));
    EXPECT_EQ(m_chat.GetChatData().GetLines().size(), 2u);
}
}  // namespace
