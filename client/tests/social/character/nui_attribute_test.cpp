#include "client/social/character/NUIAttribute.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/notices/MsgBallClick.h"
#include "client/tests/support/attribute_layouts.h"
#include "client/tests/support/hud_player_world.h"
#include "client/tests/support/quick_bar_layouts.h"
#include "client/tests/support/sent_requests.h"
#include "rules/data/formula/FormulaParameter.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"

namespace attrtest
{
using bodyguardtest::SSent;
using bodyguardtest::TakeSent;

class AttributeWindow : public hudtest::HudPlayerWorld
{
protected:
    AttributeWindow()
    {
        kvtest::LayoutWriter w;
        AddAttributeLayouts(w);
        m_layouts = hudtest::ParseLayouts(w, m_dir.File("UIResource.dat"));
        EXPECT_EQ(1, m_core.Build(nullptr));
        m_savedPara = std::make_unique<SFormulaParameter>(gFormulaParaSet);
        gFormulaParaSet.g_CustomVersion = 5;
        gFormulaParaSet.PlayerLevelLimit_ProLevel1 = 100;
        m_player.OnNewObjAttrib();
        m_player.SetIDCard(777);
        m_player.SetLevel(20);
        m_player.SetNameText(u"AbcDef");
        m_player.SetNameSpacePos(3);
    }
    ~AttributeWindow() override
    {
        gFormulaParaSet = *m_savedPara;
        TakeSent();
    }
    void SetUp() override
    {
        ASSERT_EQ(m_window.Create(), 1);
        TakePanels();
        TakeSent();
    }
    std::u16string Caption(CUIWndDialog& dlg, int child) { return dlg.GetChild(child)->GetCaption(); }
    static int Shown(const CUIWndBase& w) { return w.GetWindowLayer() != 0 ? 1 : 0; }
    // A child control or an embedded box: drawn or not.
    static int Drawn(const CUIWndBase& w) { return w.IsRender(); }
    // Which tabs are shown: "S", "A", "P" (spouse) in that order.
    std::string ShownTabs()
    {
        std::string out;
        if (Shown(m_window.GetStateTab())) out += "S";
        if (Shown(m_window.GetAttributeTab())) out += "A";
        if (Shown(m_window.GetSpouseTab())) out += "P";
        return out;
    }
    static std::vector<int32_t> Ints(const SSent& s)
    {
        std::vector<int32_t> out(s.body.size() / 4);
        if (!out.empty()) std::memcpy(out.data(), s.body.data(), out.size() * 4);
        return out;
    }

    std::unique_ptr<CUIResourceFile> m_layouts;
    CUICore m_core;
    std::unique_ptr<SFormulaParameter> m_savedPara;
    CHousecarlDlg m_bodyguard;
    CNUIAttribute m_window;
};

TEST(AttributeFormat, ThousandsAreGroupedByThree)
{
    const struct
    {
        int64_t value;
        std::u16string text;
    } cases[] = {{0, u"0"},          {100, u"100"},       {1000, u"1,000"}, {1234567, u"1,234,567"},
                 {-1234, u"-1,234"}, {999999, u"999,999"}};
    for (const auto& c : cases) EXPECT_EQ(FormatThousands(c.value), c.text) << c.value;
}

TEST(AttributeFormat, AutoAssignFollowsTheWeights)
{
    float equal[4] = {1, 1, 1, 1};
    int a = 10, b = 10, c = 10, d = 10;
    EXPECT_EQ(AutoAssignAttribPoints(10, a, b, c, d, equal), 1);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{3, 3, 2, 2}));  // ties to the earlier
    float zero[4] = {2, 0, 1, 1};                                               // a weight below 0.001: all equal
    a = b = c = d = 0;
    EXPECT_EQ(AutoAssignAttribPoints(8, a, b, c, d, zero), 1);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(zero[0], 1.0f);
    float heavy[4] = {3, 1, 0, 0};
    heavy[2] = heavy[3] = 1;
    a = b = c = d = 0;
    EXPECT_EQ(AutoAssignAttribPoints(6, a, b, c, d, heavy), 1);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{3, 1, 1, 1}));
    a = b = c = d = 0;  // more points than steps: an even split, no result
    EXPECT_EQ(AutoAssignAttribPoints(5003, a, b, c, d, equal), 0);
    EXPECT_EQ(a + b + c + d, 3);
    a = b = c = d = 0;
    EXPECT_EQ(AutoAssignAttribPoints(9, a, b, c, d, nullptr), 0);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{3, 2, 2, 2}));
}

TEST_F(AttributeWindow, TabsReplaceEachOtherAtOnePlace)
{
    {
        CNUIAttribute fresh;  // before Create nothing changes
        fresh.Show(1);
        EXPECT_EQ(fresh.IsShown(), 0);
    }
    CNUIAttribute& w = m_window;
    w.SelectTab(0);  // the current tab: nothing
    w.Show(1);
    EXPECT_EQ(ShownTabs(), "S");
    EXPECT_EQ(TakePanels(), "+52");
    EXPECT_EQ(m_window.GetStateTab().GetX(), 240);  // a tab first at x 0 goes to (240, 55)
    EXPECT_EQ(m_window.GetStateTab().GetY(), 55);
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);  // the own titles, once a stay
    EXPECT_EQ(sent[0].id, 4384);
    EXPECT_EQ(sent[0].p1, 1);
    EXPECT_EQ(Ints(sent[0]), std::vector<int32_t>{777});

    hudtest::ClickOn(w.GetStateTab(), CStateTab::kRadioAttribute, 1);
    EXPECT_EQ(w.GetCurrentTab(), 1);
    EXPECT_EQ(ShownTabs(), "A");
    EXPECT_EQ(TakePanels(), "+53");
    w.GetAttributeTab().SetWindowPosition(300, 200);  // dragged
    hudtest::ClickOn(w.GetAttributeTab(), CAttributeTab::kClose, 1);
    EXPECT_EQ(w.IsShown(), 0);
    EXPECT_EQ(ShownTabs(), "");
    EXPECT_EQ(TakePanels(), "-53");
    w.SelectTab(0);  // hidden: only the next tab
    EXPECT_EQ(ShownTabs(), "");
    w.Show(1);
    EXPECT_EQ(ShownTabs(), "S");
    EXPECT_EQ(w.GetStateTab().GetX(), 300);
    EXPECT_EQ(w.GetStateTab().GetY(), 200);
    EXPECT_TRUE(TakeSent().empty());  // titles asked once
    w.Show(0);
    w.ClearData();
    w.Show(1);
    EXPECT_EQ(TakeSent().size(), 1u);  // the next stay asks again
}

TEST_F(AttributeWindow, TabKeyCyclesAndSkipsTheSpouseTabWithoutAPartner)
{
    CNUIAttribute& w = m_window;
    w.Show(1);
    w.GetStateTab().KeyDown(9, 0, 0, 0);
    EXPECT_EQ(w.GetCurrentTab(), 1);
    w.GetAttributeTab().KeyDown(9, 0, 0, 0);
    EXPECT_EQ(w.GetCurrentTab(), 0);

    w.GetSpouseTab().SetSpouseInfo(nullptr);  // no partner: the spouse radios inactive
    EXPECT_EQ(w.GetStateTab().GetRadioButton(CStateTab::kRadioSpouse).IsActive(), 0);
    EXPECT_EQ(w.GetAttributeTab().GetRadioButton(CAttributeTab::kRadioSpouse).IsActive(), 0);

    SProposeInfo info;
    info.strName = u"Lin";
    info.dwID = 42;
    info.dwValue = 25u | (1u << 8) | (2u << 11) | (33u << 14) | (7u << 22) | (2u << 30);
    w.GetSpouseTab().SetSpouseInfo(&info);
    EXPECT_EQ(w.GetStateTab().GetRadioButton(CStateTab::kRadioSpouse).IsActive(), 1);
    w.GetStateTab().KeyDown(9, 0, 0, 0);
    w.GetAttributeTab().KeyDown(9, 0, 0, 0);
    EXPECT_EQ(w.GetCurrentTab(), 2);
    EXPECT_EQ(ShownTabs(), "P");
    CSpouseTab& spouse = w.GetSpouseTab();
    EXPECT_EQ(Caption(spouse, 30), u"Lin");
    EXPECT_EQ(Caption(spouse, 31), u"25");
    EXPECT_EQ(Caption(spouse, 37), u"33");
    EXPECT_EQ(Caption(spouse, 41), u"已结婚");
    spouse.SetMarriageState(1);
    EXPECT_EQ(Caption(spouse, 41), u"已订婚");

    spouse.SetMarriageState(0);  // a divorce while the spouse tab is open
    EXPECT_EQ(w.GetCurrentTab(), 0);
    EXPECT_EQ(ShownTabs(), "S");
    EXPECT_EQ(Caption(spouse, 30), u"");
    EXPECT_EQ(Caption(spouse, 31), u"0");
}

TEST_F(AttributeWindow, MessageBallsOpenTheirTabs)
{
    OnMsgBallClick(2, 6, nullptr, -1);
    EXPECT_EQ(m_window.IsShown(), 1);
    EXPECT_EQ(ShownTabs(), "A");
    OnMsgBallClick(2, 5, nullptr, -1);
    EXPECT_EQ(ShownTabs(), "S");
    m_window.Show(0);
    OnMsgBallClick(2, 10, nullptr, -1);
    EXPECT_EQ(m_window.GetCurrentTab(), 0);
    EXPECT_EQ(ShownTabs(), "S");
}

TEST_F(AttributeWindow, StateTabShowsTheCharacter)
{
    CStateTab& tab = m_window.GetStateTab();
    m_checker.SetExp(1234567);
    m_checker.SetPrestigeValue(12);
    tab.RefreshValues();
    EXPECT_EQ(Caption(tab, 69), u"Abc");
    EXPECT_EQ(Caption(tab, 70), u"Def");
    EXPECT_EQ(Caption(tab, 73), u"777");
    EXPECT_EQ(Caption(tab, 76), u"20");
    EXPECT_EQ(Caption(tab, 77), u"12");
    EXPECT_EQ(Caption(tab, 84), u"1,234,567");
    EXPECT_NE(Caption(tab, 86), u"----");

    gFormulaParaSet.PlayerLevelLimit_ProLevel1 = 20;  // the last level
    m_checker.SetExp(1000);
    tab.RefreshValues();
    EXPECT_EQ(Caption(tab, 84), u"1,000");
    EXPECT_EQ(Caption(tab, 86), u"----");
    EXPECT_EQ(Caption(tab, 88), u"----");

    const int32_t order = 9;
    tab.OnNotice(13708, 1, 0, 0, &order);  // p1 other than 0: ignored
    EXPECT_EQ(tab.GetGradeOrder(), -1);
    tab.OnNotice(13708, 0, 0, 0, &order);
    tab.RefreshValues();
    EXPECT_EQ(Caption(tab, 82), u"9");
    tab.SetGradeOrder(-1);
    EXPECT_EQ(tab.GetGradeOrder(), -1);
}

TEST_F(AttributeWindow, PlusAndResetButtonsSendTheirRequests)
{
    CAttributeTab& tab = m_window.GetAttributeTab();
    m_window.SelectTab(1);
    m_window.Show(1);
    TakeSent();
    m_checker.SetAttribPoint(0);
    tab.RefreshValues();
    EXPECT_EQ(Drawn(tab.GetButton(105)), 0);  // no points: no plus buttons
    EXPECT_EQ(Caption(tab, CAttributeTab::kFreePoints), u"&22552552550");
    EXPECT_TRUE(tab.GetButton(CAttributeTab::kAutoAssign).IsLockPicState(3));
    m_checker.SetAttribPoint(static_cast<uint32_t>(-4));
    tab.RefreshValues();
    EXPECT_EQ(Caption(tab, CAttributeTab::kFreePoints), u"&22552552550");
    EXPECT_EQ(Drawn(tab.GetButton(105)), 0);

    m_checker.SetAttribPoint(3);
    tab.RefreshValues();
    EXPECT_EQ(Caption(tab, CAttributeTab::kFreePoints), u"&21402230003");
    EXPECT_FALSE(tab.GetButton(CAttributeTab::kAutoAssign).IsLockPicState(3));
    const struct
    {
        int button;
        std::vector<int32_t> body;
    } plus[] = {{105, {1, 0, 0, 0}}, {112, {0, 1, 0, 0}}, {111, {0, 0, 1, 0}}, {110, {0, 0, 0, 1}}};
    for (const auto& p : plus)
    {
        ASSERT_EQ(Drawn(tab.GetButton(static_cast<DWORD>(p.button))), 1);
        hudtest::ClickOn(tab, p.button, 1);
        auto sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u) << p.button;
        EXPECT_EQ(sent[0].id, 4232);
        EXPECT_EQ(sent[0].p1, 0xFFFF);
        EXPECT_EQ(Ints(sent[0]), p.body) << p.button;
    }
    hudtest::ClickOn(tab, 105, 1, true);
    EXPECT_EQ(TakeSent().size(), 2u);  // a double click spends two

    const int32_t flags[5] = {1, 1, 1, 1, 1};
    tab.OnSwitchNotice(flags, sizeof flags);
    EXPECT_EQ(m_checker.IsCanWashSkillPoint(), 1);
    const struct
    {
        int button, code;
    } resets[] = {{106, 1}, {108, 2}, {107, 3}, {109, 4}};
    for (const auto& r : resets)
    {
        ASSERT_EQ(Drawn(tab.GetButton(static_cast<DWORD>(r.button))), 1);
        hudtest::ClickOn(tab, r.button, 1);
        auto sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, 4352);
        EXPECT_EQ(sent[0].p1, r.code);
        EXPECT_EQ(sent[0].p2, 0xFFFF);
        EXPECT_EQ(sent[0].p3, 1);
        EXPECT_TRUE(sent[0].body.empty());
    }
    m_window.ClearData();
    EXPECT_EQ(Drawn(tab.GetButton(106)), 0);

    hudtest::ClickOn(tab, CAttributeTab::kBodyguard, 1);
    EXPECT_EQ(m_bodyguard.IsShown(), 1);
    {
        CAttributeTab unbuilt;  // a notice before the dialog exists is ignored
        unbuilt.OnSwitchNotice(flags, sizeof flags);
        EXPECT_EQ(unbuilt.GetResetFlag(1), 0);
    }
}

TEST_F(AttributeWindow, AutoAssignAsksAndSendsOnce)
{
    CAttributeTab& tab = m_window.GetAttributeTab();
    m_window.SelectTab(1);
    m_window.Show(1);
    m_checker.SetStr(10);
    m_checker.SetCon(10);
    m_checker.SetDex(10);
    m_checker.SetWisdom(10);
    m_checker.SetAttribPoint(10);
    tab.RefreshValues();
    TakeSent();
    hudtest::ClickOn(tab, CAttributeTab::kAutoAssign, 1);
    EXPECT_EQ(Drawn(tab.GetMessageBox()), 1);
    EXPECT_TRUE(TakeSent().empty());
    tab.OnMessageBoxOK(&tab.GetMessageBox());
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4232);
    // Increments strength 3, constitution 3, dexterity 2, wisdom 2, sent as str, wis, dex, con.
    EXPECT_EQ(Ints(sent[0]), (std::vector<int32_t>{3, 2, 2, 3}));

    tab.GetMessageBox().ShowWindow(0);
    m_checker.SetAttribPoint(5001);  // too many: no question, nothing sent
    hudtest::ClickOn(tab, CAttributeTab::kAutoAssign, 1);
    EXPECT_EQ(Drawn(tab.GetMessageBox()), 0);
    tab.OnMessageBoxOK(&tab.GetMessageBox());
    EXPECT_TRUE(TakeSent().empty());
}
}  // namespace attrtest
