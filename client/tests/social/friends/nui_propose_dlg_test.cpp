#include "client/social/friends/NUIProposeDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/notices/MsgBallClick.h"
#include "client/social/character/NUIAttribute.h"
#include "client/social/friends/NUIBirthdayInput.h"
#include "client/social/friends/NUIProposeReply.h"
#include "client/tests/support/hud_player_world.h"
#include "client/tests/support/other_player_layouts.h"
#include "client/tests/support/quick_bar_layouts.h"
#include "client/tests/support/sent_requests.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"

namespace proposetest
{
using bodyguardtest::SSent;
using bodyguardtest::TakeSent;

class Proposals : public hudtest::HudPlayerWorld
{
protected:
    Proposals()
    {
        kvtest::LayoutWriter w;
        attrtest::AddProposeLayouts(w);
        m_layouts = hudtest::ParseLayouts(w, m_dir.File("UIResource.dat"));
        EXPECT_EQ(1, m_core.Build(nullptr));
    }
    ~Proposals() override { TakeSent(); }
    void SetUp() override
    {
        ASSERT_EQ(m_form.Create(), 1);
        ASSERT_EQ(m_reply.Create(), 1);
        ASSERT_EQ(m_birthday.Create(), 1);
        m_form.GetEditBox(CNUIProposeDlg::kName).SetInputRange(0, 32, 0);  // the layout's range
        TakeSent();
        TakeBalls();
    }
    static SProposeInfo Info(DWORD id, const std::u16string& name)
    {
        SProposeInfo info;
        info.dwID = id;
        info.strName = name;
        info.dwValue = 22u | (30u << 14);
        return info;
    }
    static DWORD Word(const SSent& s)
    {
        DWORD v = 0;
        if (s.body.size() >= 4) std::memcpy(&v, s.body.data(), 4);
        return v;
    }

    std::unique_ptr<CUIResourceFile> m_layouts;
    CUICore m_core;
    CNUIProposeDlg m_form;
    CNUIProposeReply m_reply;
    CNUIBirthdayInput m_birthday;
};

TEST_F(Proposals, TheFormSendsTheTrimmedNameWithTheOption)
{
    m_form.ShowWindow(1);
    m_form.GetEditBox(CNUIProposeDlg::kName).SetText(u"   ", -1);
    m_form.OnChildClick(CNUIProposeDlg::kSend);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"还没有输入您意中人的名字呢！"});
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(m_form.IsShown(), 1);

    const struct
    {
        int tab;
        WORD option;
    } options[] = {{0, 3}, {1, 2}, {2, 1}};
    for (const auto& o : options)
    {
        m_form.ShowWindow(1);
        m_form.GetEditBox(CNUIProposeDlg::kName).SetText(u"  Lin ", -1);
        m_form.GetRadioButton(11).ActiveTab(o.tab);
        m_form.OnChildClick(CNUIProposeDlg::kSend);
        auto sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, 18140);
        EXPECT_EQ(sent[0].p1, 3);
        EXPECT_EQ(sent[0].p2, o.option) << o.tab;
        EXPECT_EQ(sent[0].p3, 0);
        EXPECT_EQ(sent[0].body, (std::vector<uint8_t>{'L', 0, 'i', 0, 'n', 0}));  // no terminator
        EXPECT_EQ(m_form.IsShown(), 0);
    }
    m_form.ShowWindow(1);
    EXPECT_EQ(std::u16string(m_form.GetEditBox(CNUIProposeDlg::kName).GetText().GetString()), u"");
}

TEST_F(Proposals, ProposalsAreAnnouncedShownAndAnswered)
{
    m_reply.AddProposal(Info(7, u"Ann"));
    m_reply.AddProposal(Info(9, u"Bo"));
    m_reply.AddProposal(Info(9, u"Bo2"));  // the same id twice: both kept
    EXPECT_EQ(m_reply.GetProposals().size(), 3u);
    EXPECT_EQ(TakeBalls(), (std::vector<std::u16string>{u"Ann向您求婚!", u"Bo向您求婚!", u"Bo向您求婚!"}));

    const DWORD id = 9;
    const char16_t* link = reinterpret_cast<const char16_t*>(&id);
    OnMsgBallClick(2, 22, link, 2);
    EXPECT_EQ(m_reply.IsShown(), 1);
    EXPECT_EQ(m_reply.GetShownID(), 9u);
    EXPECT_EQ(std::u16string(m_reply.GetChild(17)->GetCaption()), u"Bo");  // the first of the id
    EXPECT_EQ(std::u16string(m_reply.GetChild(18)->GetCaption()), u"22");
    EXPECT_EQ(std::u16string(m_reply.GetChild(23)->GetCaption()), u"30");
    m_reply.ShowProposal(7);  // another: the shown one is announced again
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"Bo向您求婚!"});
    EXPECT_EQ(m_reply.GetShownID(), 7u);

    m_reply.OnChildClick(CNUIProposeReply::kRefuse);
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p1, 2);
    EXPECT_EQ(Word(sent[0]), 7u);
    EXPECT_EQ(m_reply.GetShownID(), 0xFFFFFFFFu);
    EXPECT_EQ(m_reply.GetProposals().size(), 3u);  // refusing keeps them

    CSpouseTab spouse;
    m_reply.ShowProposal(9);
    m_reply.OnChildClick(CNUIProposeReply::kAccept);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 18140);
    EXPECT_EQ(sent[0].p1, 1);
    EXPECT_EQ(sent[0].p2, 0xFFFF);
    EXPECT_EQ(sent[0].body.size(), 4u);
    EXPECT_EQ(Word(sent[0]), 9u);
    EXPECT_EQ(spouse.GetInfo().strName, u"Bo");
    EXPECT_TRUE(m_reply.GetProposals().empty());
    EXPECT_EQ(m_birthday.IsShown(), 0);  // never shown
    m_reply.ShowProposal(7);             // cleared: the old balls open nothing
    EXPECT_EQ(m_reply.IsShown(), 0);
}

TEST_F(Proposals, AnswersReachTheProposer)
{
    CSpouseTab spouse;
    ShowProposeAnswer(Info(3, u"Cy"), 2);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"Cy拒绝了您的求婚!"});
    EXPECT_EQ(spouse.GetMarriageState(), 0);
    ShowProposeAnswer(Info(3, u"Cy"), 5);
    EXPECT_TRUE(TakeBalls().empty());
    ShowProposeAnswer(Info(3, u"Cy"), 1);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"Cy接受了您的求婚!"});
    EXPECT_EQ(spouse.GetMarriageState(), 1);
    EXPECT_EQ(spouse.GetInfo().dwID, 3u);
}
}  // namespace proposetest
