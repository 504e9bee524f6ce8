#include "client/social/character/NUIOtherPlayerMng.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelix/MsgPool.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/social/chat/NUIChatList.h"
#include "client/social/chat/NUIChatSerchWords.h"
#include "client/tests/support/chat_layouts.h"
#include "client/tests/support/hud_player_world.h"
#include "client/tests/support/other_player_layouts.h"
#include "client/tests/support/quick_bar_layouts.h"
#include "client/tests/support/sent_requests.h"
#include "objects/playerdata/PlayerDataStruct.h"
#include "rules/data/formula/FormulaParameter.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "win32/clock.h"
#include "win32ui/messages.h"

namespace otherplayertest
{
using bodyguardtest::SSent;
using bodyguardtest::TakeSent;
using hudtest::TextOf;

class OtherPlayerView : public hudtest::HudPlayerWorld
{
protected:
    OtherPlayerView()
    {
        kvtest::LayoutWriter w;
        attrtest::AddOtherPlayerLayouts(w);
        m_layouts = hudtest::ParseLayouts(w, m_dir.File("UIResource.dat"));
        EXPECT_EQ(1, m_core.Build(nullptr));
        m_savedPara = std::make_unique<SFormulaParameter>(gFormulaParaSet);
        gFormulaParaSet.g_CustomVersion = 5;
        gFormulaParaSet.ZhanHun.ZhanHunSwitch = 1;
        m_clock.SetTickCount(100000);
    }
    ~OtherPlayerView() override
    {
        gFormulaParaSet = *m_savedPara;
        TakeSent();
    }
    void SetUp() override
    {
        ASSERT_EQ(m_view.Create(), 1);
        TakeSent();
    }
    // The ids of the requests queued, with p1 for the look queries and titles.
    static std::vector<std::string> Requests()
    {
        std::vector<std::string> out;
        for (const SSent& s : TakeSent()) out.push_back(std::to_string(s.id) + ":" + std::to_string(s.p1));
        return out;
    }
    std::u16string Caption(CUIWndDialog& dlg, int child) { return dlg.GetChild(child)->GetCaption(); }

    plat::TestClock m_clock;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CUICore m_core;
    std::unique_ptr<SFormulaParameter> m_savedPara;
    CNUIOtherPlayerMng m_view;
};

TEST_F(OtherPlayerView, EachKindIsQueriedAtMostOncePer4000ms)
{
    m_view.SetTargetID(0xFFFFFFFFu, 55);
    m_view.Show(1);
    EXPECT_EQ(m_view.IsShown(), 1);
    EXPECT_EQ(m_view.GetBasic().IsShown(), 1);
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, 4395);  // the look, by player id
    EXPECT_EQ(sent[0].p1, 61);
    EXPECT_EQ(sent[0].p2, 1);
    EXPECT_EQ(sent[1].id, 4384);  // the target's titles
    EXPECT_EQ(sent[1].p1, 1);

    m_view.GetBasic().SetChildWndCaption(60, u"old");
    m_clock.Advance(4000);
    m_view.Show(1);
    EXPECT_EQ(Requests(), std::vector<std::string>{"4384:1"});  // no second look
    EXPECT_EQ(Caption(m_view.GetBasic(), 60), u"");             // cleared until the answer
    m_view.SwitchTab(1);
    EXPECT_EQ(m_view.GetEquip().IsShown(), 1);
    EXPECT_EQ(m_view.GetBasic().IsShown(), 0);
    EXPECT_EQ(m_view.IsBasicCurrent(), 0);
    EXPECT_EQ(Requests(), std::vector<std::string>{"4395:61"});  // the equipment look
    m_view.GetEquip().KeyDown(9, 0, 0, 0);
    EXPECT_EQ(m_view.IsBasicCurrent(), 1);
    m_clock.Advance(1);
    m_view.Show(1);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"4395:61", "4384:1"}));

    m_view.Show(0);
    EXPECT_EQ(m_view.GetTargetID(), 0xFFFFFFFFu);
    EXPECT_EQ(m_view.GetBasic().IsShown(), 0);
}

TEST_F(OtherPlayerView, TargetsByObjectKeepTheIdOfAnUnknownObject)
{
    playertest::TestSoldier other;
    m_world.Place(&other, 12.5f, 10.5f);
    m_view.SetTargetID(0xFFFFFFFFu, 55);
    m_view.SetTargetObj(0x7FFFFFF0u);  // not in the scene
    EXPECT_EQ(m_view.GetTargetID(), 55u);
    EXPECT_EQ(m_view.IsByID(), 0);
    m_view.SetTargetObj(other.GetCRID());
    EXPECT_EQ(m_view.GetTargetID(), other.GetGlobalID());
}

TEST_F(OtherPlayerView, F9ShowsTheLocalPlayerAndAddsTheNames)
{
    CNUIChatSerchWords names;
    const size_t before = names.GetNames().size();
    EXPECT_EQ(m_view.ReceiveMsg(WM_KEYDOWN, 0x41, 0), 1);
    EXPECT_EQ(m_view.IsShown(), 0);
    EXPECT_EQ(m_view.ReceiveMsg(WM_KEYDOWN, CNUIOtherPlayerMng::kKeyF9, 0), 1);
    EXPECT_EQ(m_view.IsShown(), 1);
    EXPECT_EQ(m_view.IsByID(), 1);
    EXPECT_EQ(m_view.GetTargetCRID(), m_player.GetCRID());
    EXPECT_EQ(m_view.GetTargetID(), m_player.GetGlobalID());
    EXPECT_GE(names.GetNames().size(), before + 1);
}

// The view exists before the message pool, as the program's does: its creation on entering the
// game joins it to the pool, whose F9 then shows the local player.
TEST_F(OtherPlayerView, F9ComesFromTheMessagePoolOnceCreated)
{
    m_view.Unhook();
    ASSERT_EQ(S_OK, BX_InitGlbMsgPool());
    gpMsgPool->SendGlobalMsg(WM_KEYDOWN, CNUIOtherPlayerMng::kKeyF9, 0);
    EXPECT_EQ(m_view.IsShown(), 0);
    ASSERT_EQ(m_view.Create(), 1);
    EXPECT_EQ(m_view.GetPool(), gpMsgPool);
    gpMsgPool->SendGlobalMsg(WM_KEYDOWN, CNUIOtherPlayerMng::kKeyF9, 0);
    EXPECT_EQ(m_view.IsShown(), 1);
    EXPECT_EQ(m_view.GetTargetCRID(), m_player.GetCRID());
    BX_ReleaseGlbMsgPool();
}

TEST_F(OtherPlayerView, LookAnswerFillsTheBasicTab)
{
    LoadTexts({15574, 15576});
    SOtherPlayerInfo& r = m_checker.GetOtherPlayerInfo();
    r.SetName(u"AbcDef");
    r.dwMonickerIndex = 3;
    r.nSingle[1] = 40;  // prestige
    // The attack, defence and power ratings, floats in the second mask's values.
    const float ratings[3] = {24.5f, 18.0f, 9.25f};
    for (int i = 0; i < 3; ++i) std::memcpy(&r.nSecondBit[i], &ratings[i], sizeof(float));
    m_view.SetTargetID(0xFFFFFFFFu, 55);
    m_view.Show(1);
    m_view.GetSummary().nCountry = 1;
    m_view.GetSummary().nLevel = 30;
    m_view.GetBasic().Refresh();
    CNUIOtherPlayerBasic& tab = m_view.GetBasic();
    EXPECT_EQ(Caption(tab, 60), u"Abc");
    EXPECT_EQ(Caption(tab, 61), u"Def");
    EXPECT_EQ(Caption(tab, 53), u"30");
    EXPECT_EQ(Caption(tab, 54), u"");  // age -1
    EXPECT_EQ(Caption(tab, 55), u"55");
    EXPECT_EQ(Caption(tab, 59), u"40");
    EXPECT_EQ(Caption(tab, 56), TextOf(15574));
    EXPECT_EQ(Caption(tab, 81), u"24.5");
    EXPECT_EQ(Caption(tab, 82), u"18.0");
    EXPECT_EQ(Caption(tab, 83), u"9.2");
    m_view.GetSummary().nCountry = 5;  // 3 to 63: as it was
    tab.Refresh();
    EXPECT_EQ(Caption(tab, 56), TextOf(15574));
    m_view.GetSummary().nCountry = 64;
    tab.Refresh();
    EXPECT_EQ(Caption(tab, 56), TextOf(15576));
}

// A title list: the head, the custom text with its zero and system titles without effects.
std::vector<uint8_t> PraiseRecord(uint32_t owner, const std::u16string& custom, const std::vector<uint32_t>& titles)
{
    std::vector<uint8_t> out(16, 0);
    auto put = [&](size_t at, uint32_t v) { std::memcpy(out.data() + at, &v, 4); };
    put(4, owner);
    put(8, static_cast<uint32_t>(titles.size()));
    put(12, static_cast<uint32_t>(custom.size() + 1));
    for (char16_t c : custom + u'\0')
    {
        out.push_back(static_cast<uint8_t>(c));
        out.push_back(static_cast<uint8_t>(c >> 8));
    }
    for (uint32_t id : titles)
    {
        const size_t at = out.size();
        out.resize(at + 20, 0);
        put(at + 4, id);
    }
    const uint16_t length = static_cast<uint16_t>(out.size());
    std::memcpy(out.data() + 2, &length, 2);
    return out;
}

TEST_F(OtherPlayerView, TitleInUseOfTheViewedPlayer)
{
    LoadTexts({601});
    m_view.SetTargetID(0xFFFFFFFFu, 55);
    m_view.Show(1);
    const std::vector<uint8_t> record = PraiseRecord(55, u"Sir", {600, 601});
    const int n = static_cast<int>(record.size());
    m_view.OnTradePraise(13544, 2, 1, 0, record.data(), n);
    EXPECT_EQ(Caption(m_view.GetBasic(), CNUIOtherPlayerBasic::kTitle), TextOf(601));
    m_view.OnTradePraise(13544, 2, 2, 0, record.data(), n);  // the custom text
    EXPECT_EQ(Caption(m_view.GetBasic(), CNUIOtherPlayerBasic::kTitle), u"Sir");
    m_view.OnTradePraise(13544, 1, 2, 0, record.data(), n);  // p2 above p1: empty
    EXPECT_EQ(Caption(m_view.GetBasic(), CNUIOtherPlayerBasic::kTitle), u"");
    m_view.OnTradePraise(13544, 2, 2, 0, record.data(), n - 1);  // cut: refused, left empty
    EXPECT_EQ(Caption(m_view.GetBasic(), CNUIOtherPlayerBasic::kTitle), u"");
    const std::vector<uint8_t> own = PraiseRecord(m_player.GetGlobalID(), u"Me", {});
    m_view.OnTradePraise(13544, 0, 0, 0, own.data(), static_cast<int>(own.size()));
    EXPECT_EQ(Caption(m_view.GetBasic(), CNUIOtherPlayerBasic::kTitle), u"");  // the local player's: ignored
}

TEST_F(OtherPlayerView, TheChatListMenuOpensTheView)
{
    auto chatLayouts = chattest::LoadChatLayouts(m_dir.File("Chat.dat"));
    CNUIChatDlgMng chat;
    ASSERT_EQ(chat.Create(), 1);
    chat.AddPrivateName(u"Ann", 12, 66);
    chat.GetChatList().PopupPlayerMenu(u"Ann");
    chat.GetChatList().ClickMenu(6);
    EXPECT_EQ(m_view.IsShown(), 1);
    EXPECT_EQ(m_view.IsByID(), 1);
    EXPECT_EQ(m_view.GetTargetID(), 66u);
}

TEST_F(OtherPlayerView, OldEditionsDisableBothTabs)
{
    for (int version : {0, 1})
    {
        gFormulaParaSet.g_CustomVersion = version;
        CNUIOtherPlayerMng view;
        view.Create();
        EXPECT_EQ(view.GetBasic().IsDisableWindow(), 1) << version;
        EXPECT_EQ(view.GetEquip().IsDisableWindow(), 1) << version;
    }
    EXPECT_EQ(m_view.GetBasic().IsDisableWindow(), 0);
}

// Both tabs of both pages write their words in black on the pale tab face.
TEST_F(OtherPlayerView, TabWordsAreReadable)
{
    for (const int tab : {CNUIOtherPlayerBasic::kRadioBasic, CNUIOtherPlayerBasic::kRadioEquip})
        EXPECT_EQ(m_view.GetBasic().GetRadioButton(static_cast<DWORD>(tab)).GetCaptionColor(), 0xFF000000u) << tab;
    for (const int tab : {CNUIOtherPlayerEquip::kRadioBasic, CNUIOtherPlayerEquip::kRadioEquip})
        EXPECT_EQ(m_view.GetEquip().GetRadioButton(static_cast<DWORD>(tab)).GetCaptionColor(), 0xFF000000u) << tab;
}

TEST_F(OtherPlayerView, EquipmentSlotsAreAskedForOnceAShowing)
{
    m_view.SetTargetID(0xFFFFFFFFu, 55);
    m_view.Show(1);
    m_view.SwitchTab(1);
    TakeSent();
    CNUIOtherPlayerEquip& tab = m_view.GetEquip();
    tab.OnHoverChild(27);  // slot 0
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4375);
    EXPECT_EQ(sent[0].p1, 0xFFFF);
    ASSERT_EQ(sent[0].body.size(), 16u);
    uint32_t body[4];
    std::memcpy(body, sent[0].body.data(), 16);
    EXPECT_EQ((std::vector<uint32_t>{body[0], body[1], body[2], body[3]}), (std::vector<uint32_t>{55, 3, 0, 0}));
    tab.OnHoverChild(27);
    EXPECT_TRUE(TakeSent().empty());  // once a showing
    ASSERT_NE(tab.GetPDItem(0), nullptr);
    EXPECT_EQ(tab.GetPDItem(17), nullptr);

    m_view.GetSummary().dwMainHand = m_view.GetSummary().dwOffHand = 0;  // two hands: slots 4 and 5
    tab.OnHoverChild(29);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].body[8], 4);
    EXPECT_EQ(sent[1].body[8], 5);

    tab.ShowWindow(0);
    tab.ShowWindow(1);
    tab.OnHoverChild(27);
    EXPECT_EQ(TakeSent().size(), 1u);  // asked again after a new showing
    m_view.Show(0);
    EXPECT_EQ(tab.GetPDItem(0), nullptr);  // the records freed
}

TEST_F(OtherPlayerView, LayoutFollowsTheProfessionGroupAndTheSoulSwitch)
{
    CNUIOtherPlayerEquip& tab = m_view.GetEquip();
    EXPECT_EQ(tab.GetChild(CNUIOtherPlayerEquip::kFrame16)->IsRender(), 1);
    m_view.PickEquipLayout(1);
    EXPECT_EQ(m_view.IsFemaleLayout(), 0);
    m_view.PickEquipLayout(2);
    EXPECT_EQ(m_view.IsFemaleLayout(), 1);
    m_view.PickEquipLayout(5);
    EXPECT_EQ(m_view.IsFemaleLayout(), 1);

    gFormulaParaSet.ZhanHun.ZhanHunSwitch = 0;
    CNUIOtherPlayerMng view;
    view.Create();
    EXPECT_EQ(view.GetEquip().GetChild(CNUIOtherPlayerEquip::kFrame16)->IsRender(), 0);
    EXPECT_EQ(view.GetEquip().GetChild(48)->IsRender(), 0);
    view.PickEquipLayout(0);  // reloaded: still hidden
    EXPECT_EQ(view.GetEquip().GetChild(48)->IsRender(), 0);
}
}  // namespace otherplayertest
