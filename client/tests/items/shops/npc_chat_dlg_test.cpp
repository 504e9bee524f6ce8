#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "client/items/shops/NpcChatDlg.h"
#include "client/items/shops/PlayerChatDlg.h"
#include "client/notices/PlayerDataMsgCallBack.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/notices_fixture.h"
#include "client/tests/support/player_world.h"
#include "system/config/SystemConfig.h"
#include "ui/controls/UICtrlListBox.h"

namespace
{
using itemtest::TextOf;
using noticetest::AppendWide;
using noticetest::Words;

// "NpcChatDlg": list boxes 9 and 16, pictures 14 and 15, button 1; "PlayerChatDlg": list
// boxes 6 and 12, picture 11, button 4; the other controls labels.
void AddChatLayouts(kvtest::LayoutWriter& writer)
{
    const uint32_t label = writer.AddClass(11);
    const uint32_t button = writer.AddClass(1);
    const uint32_t list = writer.AddClass(6);
    const uint32_t pic = writer.AddClass(12);
    auto add = [&](const char* name, int count, std::vector<int> lists, std::vector<int> pics, int end)
    {
        kvtest::LayoutDialog d;
        d.name = name;
        d.width = 300;
        d.height = 300;
        for (int i = 0; i < count; ++i)
        {
            uint32_t kind = label;
            for (int l : lists) kind = l == i ? list : kind;
            for (int p : pics) kind = p == i ? pic : kind;
            if (i == end) kind = button;
            d.ctrls.push_back({kind, 40, 16, 0, 0, (i % 6) * 45, 20 + (i / 6) * 40, "c" + std::to_string(i)});
        }
        writer.AddDialog(d);
    };
    add("NpcChatDlg", 17, {9, 16}, {14, 15}, 1);
    add("PlayerChatDlg", 13, {6, 12}, {11}, 4);
}

// Units with their name and portrait ids.
class TalkSoldier : public playertest::TestSoldier
{
public:
    DWORD GetPortraitID() const override { return 31; }
};
class TalkNpc : public playertest::TestUnit
{
public:
    DWORD GetPortraitID() const override { return 32; }
    DWORD GetNameID() const override { return 700; }
};

class NpcChatTest : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        kvtest::LayoutWriter writer;
        AddChatLayouts(writer);
        BuildUI(writer);
        m_savedHeader = g_CfgMirvane.m_UI.bHeaderSpaceNPCTalk;
        LoadTexts({5000, 12288, 12289, 700});
        ASSERT_EQ(m_npc.InitDialog(), 1);
        ASSERT_EQ(m_player.InitDialog(), 1);
    }
    void TearDown() override
    {
        g_pTalkDialog = nullptr;
        g_CfgMirvane.m_UI.bHeaderSpaceNPCTalk = m_savedHeader;
        ItemsFixture::TearDown();
    }
    std::vector<std::u16string> Lines(CNpcChatDlg& dlg, int list)
    {
        std::vector<std::u16string> out;
        CUICtrlListBox& box = dlg.GetListBox(list);
        for (int i = 0; i < box.GetCount(); ++i) out.push_back(box.GetString(i));
        return out;
    }
    static std::vector<uint8_t> Option(uint32_t id, const std::u16string& text)
    {
        std::vector<uint8_t> out = Words({77, id});
        AppendWide(out, text);
        return out;
    }

    BOOL m_savedHeader = 1;
    CNpcChatDlg m_npc;
    CPlayerChatDlg m_player;
};
}  // namespace

// The inquiry: text with or without the four leading spaces, options by text id or by the
// server-given option of that id, each with its value as data.
TEST_F(NpcChatTest, InquiryShowsTextAndOptions)
{
    EXPECT_EQ(CNpcChatDlg::GetNpcChatDlg(), &m_npc);
    EXPECT_EQ(CPlayerChatDlg::GetInstance(), &m_player);
    EXPECT_EQ(m_npc.GetX(), 200);
    EXPECT_EQ(m_npc.GetY(), 180);
    const std::vector<uint8_t> option = Option(0xFFFFFFFEu, u"ja");
    m_npc.AddOption(option.data(), static_cast<int>(option.size()));

    g_CfgMirvane.m_UI.bHeaderSpaceNPCTalk = 1;
    const std::vector<uint8_t> data = Words({0, 0xFFFFFFFFu, 5000, 12288, 0xFFFFFFFEu, 0xFFFFFFFDu});
    m_npc.ShowInquiry(3, data.data(), static_cast<int>(data.size()));
    EXPECT_EQ(m_npc.IsShown(), 1);
    EXPECT_EQ(std::u16string(m_npc.GetCaption()), u"");
    EXPECT_EQ(Lines(m_npc, 9), std::vector<std::u16string>{u"    " + TextOf(5000)});
    EXPECT_EQ(Lines(m_npc, 16), (std::vector<std::u16string>{TextOf(12288), u"ja", u""}));
    EXPECT_EQ(m_npc.GetListBox(16).GetItemData(0), 12288u);
    EXPECT_EQ(m_npc.GetListBox(16).GetItemData(1), 0xFFFFFFFEu);
    EXPECT_EQ(m_npc.GetNpcPortrait(), -1);
    EXPECT_EQ(m_npc.GetPlayerPortrait(), -1);  // no local player

    // Without the configuration key no spaces; an option count beyond the data reads only
    // the options the data holds.
    g_CfgMirvane.m_UI.bHeaderSpaceNPCTalk = 0;
    const std::vector<uint8_t> short_ = Words({0, 5, 5000, 12289});
    m_npc.ShowInquiry(40, short_.data(), static_cast<int>(short_.size()));
    EXPECT_EQ(Lines(m_npc, 9), std::vector<std::u16string>{TextOf(5000)});
    EXPECT_EQ(Lines(m_npc, 16), std::vector<std::u16string>{TextOf(12289)});
    EXPECT_EQ(m_npc.GetNpcPortrait(), 5);
    m_npc.ShowInquiry(1, short_.data(), 8);  // not even the text value: nothing
    EXPECT_EQ(Lines(m_npc, 16), std::vector<std::u16string>{TextOf(12289)});
}

// Server options: the id at byte 4, the text cut to the 234-unit field and ended by the data;
// records shorter than the id give nothing.
TEST_F(NpcChatTest, ServerOptionsAreCutToFit)
{
    const std::vector<uint8_t> longText = Option(0xFFFFFFFFu, std::u16string(300, u'x'));
    m_npc.AddOption(longText.data(), static_cast<int>(longText.size()));
    std::vector<uint8_t> open = Words({77, 0xFFFFFFFEu});
    open.insert(open.end(), {'a', 0, 'b', 0, 'c'});  // no terminator, an odd byte at the end
    m_npc.AddOption(open.data(), static_cast<int>(open.size()));
    m_npc.AddOption(open.data(), 7);
    ASSERT_EQ(m_npc.GetOptions().size(), 2u);
    EXPECT_EQ(std::u16string(m_npc.GetOptionText(0xFFFFFFFFu)), std::u16string(233, u'x'));
    EXPECT_EQ(std::u16string(m_npc.GetOptionText(0xFFFFFFFEu)), u"ab");
    EXPECT_EQ(m_npc.GetOptionText(0xFFFFFFF0u), nullptr);
    m_npc.ShowWindow(1);
    m_npc.ClearAndHide();
    EXPECT_TRUE(m_npc.GetOptions().empty());
    EXPECT_EQ(m_npc.IsShown(), 0);
}

// A selected option with data answers with 4277; data 0 or no selection sends nothing; the
// end control hides the window and ends the talk with 4273.
TEST_F(NpcChatTest, AnswersAndEnd)
{
    const std::vector<uint8_t> data = Words({0, 0xFFFFFFFFu, 5000, 12288, 0});
    m_npc.ShowInquiry(2, data.data(), static_cast<int>(data.size()));
    CUICtrlListBox& options = m_npc.GetListBox(16);
    m_npc.GetListEvent().ClickListBox();
    options.SetCurSel(1);
    m_npc.GetListEvent().ClickListBox();
    EXPECT_TRUE(Sent().empty());
    options.SetCurSel(0);
    m_npc.GetListEvent().ClickListBox();
    std::vector<itemtest::SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4277);
    EXPECT_EQ(sent[0].p1, 0xFFFF);
    EXPECT_EQ(sent[0].body, std::string("\x00\x30\x00\x00", 4));
    EXPECT_EQ(m_npc.IsShown(), 1);

    bagtest::ClickControl(m_npc, 1);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4273);
    EXPECT_EQ(sent[0].p1, 0xFFFF);
    EXPECT_TRUE(sent[0].body.empty());
    EXPECT_EQ(m_npc.IsShown(), 0);

    // The player window's end control is 4.
    const std::vector<uint8_t> own = Words({9, 5000, 12288});
    m_player.ShowInquiry(1, own.data(), static_cast<int>(own.size()));
    EXPECT_EQ(Lines(m_player, 6), std::vector<std::u16string>{u"    " + TextOf(5000)});
    EXPECT_EQ(Lines(m_player, 12), std::vector<std::u16string>{TextOf(12288)});
    bagtest::ClickControl(m_player, 4);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(m_player.IsShown(), 0);
}

TEST_F(NpcChatTest, FacingAngles)
{
    constexpr float kPi = std::numbers::pi_v<float>;
    const struct
    {
        float x, z, angle;
    } rows[] = {{0, 1, 0},
                {0, 0, 0},
                {0, -1, kPi},
                {1, 0, kPi / 2},
                {-1, 0, 3 * kPi / 2},
                {1, 1, kPi / 4},
                {-1, -1, 5 * kPi / 4}};
    for (const auto& r : rows) EXPECT_NEAR(CNpcChatDlg::FacingAngle(r.x, r.z), r.angle, 1e-5f) << r.x << "," << r.z;
}

// Notice 13019 from the NPC: caption, portraits and both units turned to face each other;
// from the local player: the player window. Option notices (p2 1) reach the speaker's window.
TEST_F(NpcChatTest, NoticesRouteBySpeaker)
{
    objtest::World world{2};
    TalkSoldier self;
    TalkNpc npc;
    world.Place(&self, 1.5f, 3.5f);
    world.Place(&npc, 1.5f, 1.5f);
    playertest::TestCheckerEx checker;
    checker.SetCurrentPlayerCRID(self.GetCRID());

    const std::vector<uint8_t> option = Option(0xFFFFFFFDu, u"go");
    std::vector<uint8_t> record = option;
    const uint32_t npcId = npc.GetCRID();
    std::memcpy(record.data(), &npcId, 4);
    PlayerDataMsgCallBack(13019, 0, 1, 0, record.data(), static_cast<int>(record.size()), nullptr);
    EXPECT_EQ(g_pTalkDialog, &m_npc);
    ASSERT_EQ(m_npc.GetOptions().size(), 1u);

    const std::vector<uint8_t> talk = Words({npcId, 0xFFFFFFFFu, 5000, 0xFFFFFFFDu});
    PlayerDataMsgCallBack(13019, 1, 0, 0, talk.data(), static_cast<int>(talk.size()), nullptr);
    EXPECT_EQ(m_npc.IsShown(), 1);
    EXPECT_EQ(std::u16string(m_npc.GetCaption()), TextOf(700));
    EXPECT_EQ(m_npc.GetNpcPortrait(), 32);
    EXPECT_EQ(m_npc.GetPlayerPortrait(), 31);
    EXPECT_EQ(Lines(m_npc, 16), std::vector<std::u16string>{u"go"});
    EXPECT_NEAR(npc.GetDir(), 0.0f, 1e-5f);                        // towards +z
    EXPECT_NEAR(self.GetDir(), std::numbers::pi_v<float>, 1e-5f);  // back towards -z

    const std::vector<uint8_t> own = Words({self.GetCRID(), 5000});
    PlayerDataMsgCallBack(13019, 0, 0, 0, own.data(), static_cast<int>(own.size()), nullptr);
    EXPECT_EQ(g_pTalkDialog, &m_player);
    EXPECT_EQ(m_player.IsShown(), 1);
    EXPECT_EQ(m_player.GetPlayerPortrait(), 31);

    PlayerDataMsgCallBack(13017, 0, 0, 0, nullptr, 0, nullptr);
    EXPECT_EQ(m_player.IsShown(), 0);
    EXPECT_EQ(g_pTalkDialog, nullptr);
    EXPECT_EQ(m_npc.IsShown(), 1);
}
