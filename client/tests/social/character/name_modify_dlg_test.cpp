#include "client/social/character/NameModifyDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelix/WordFilter.h"
#include "client/social/character/NUIAttribute.h"
#include "client/tests/support/attribute_layouts.h"
#include "client/tests/support/hud_player_world.h"
#include "client/tests/support/quick_bar_layouts.h"
#include "client/tests/support/sent_requests.h"
#include "system/core/SysGlobals.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/core/MainMenuData.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"

namespace namemodifytest
{
using bodyguardtest::SSent;
using bodyguardtest::TakeSent;

class NameModify : public hudtest::HudPlayerWorld
{
protected:
    NameModify()
    {
        kvtest::LayoutWriter w;
        attrtest::AddAttributeLayouts(w);
        m_layouts = hudtest::ParseLayouts(w, m_dir.File("UIResource.dat"));
        EXPECT_EQ(1, m_core.Build(nullptr));
        m_player.SetIDCard(777);
        m_player.SetNameText(u"AbcDef");
        SetSummary(3, 777, 1);
    }
    ~NameModify() override
    {
        Dlg().ShowWindow(0);                 // a modal dialog left shown would hold the keys of later tests
        CUIWndBase::SetCurEditBox(nullptr);  // the boxes go with the dialog
        TakeSent();
    }
    void SetUp() override
    {
        ASSERT_EQ(CMainMenuData::GetMenuData(), &m_menu);
        ASSERT_EQ(m_window.Create(), 1);
        TakeSent();
    }
    void SetSummary(int slot, uint32_t id, uint8_t state)
    {
        m_menu.m_Characters[slot].bUsed = 1;
        std::memcpy(m_menu.m_Characters[slot].Record + CNameModifyDlg::kSummaryID, &id, 4);
        m_menu.m_Characters[slot].Record[CNameModifyDlg::kSummaryState] = state;
    }
    CNameModifyDlg& Dlg() { return m_window.GetStateTab().GetNameModify(); }
    std::u16string Label(int child) { return Dlg().GetChild(child)->GetCaption(); }
    // Types a split position into box 9 as the player would.
    void Split(int n)
    {
        CUIWndBase::SetCurEditBox(&Dlg().GetEditBox(CNameModifyDlg::kSplit));
        Dlg().GetEditBox(CNameModifyDlg::kSplit).SetNumb(n);
        Dlg().ChangeData();
    }

    CMainMenuData m_menu;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CUICore m_core;
    CNUIAttribute m_window;
};

TEST_F(NameModify, ShownWithTheStateTabOnlyWhileAllowed)
{
    m_window.Show(1);
    EXPECT_EQ(Dlg().IsShown(), 1);
    EXPECT_EQ(Label(CNameModifyDlg::kName), u"AbcDef");
    m_window.Show(0);
    EXPECT_EQ(Dlg().IsShown(), 0);
    SetSummary(3, 777, 2);  // sent already
    m_window.Show(1);
    EXPECT_EQ(Dlg().IsShown(), 0);
    SetSummary(3, 778, 0);  // not this character
    Dlg().ShowWindow(1);
    EXPECT_EQ(Dlg().IsShown(), 0);
}

// A slot without a character is no summary: a deleted one (cleared to zeros, its id 0 and its
// state 0) or one the select screen no longer lists allows nothing, whatever the player's ID card.
TEST_F(NameModify, SlotsWithoutACharacterAllowNothing)
{
    m_player.SetIDCard(0);
    SetSummary(3, 777, 2);
    std::memset(static_cast<void*>(&m_menu.m_Characters[1]), 0, sizeof(m_menu.m_Characters[1]));
    m_window.Show(1);
    EXPECT_EQ(Dlg().IsShown(), 0);
    EXPECT_EQ(CNameModifyDlg::GetSummaryState(), -1);
    m_window.Show(0);
    SetSummary(1, 0, 0);  // listed again
    m_menu.m_Characters[1].bUsed = 0;
    m_window.Show(1);
    EXPECT_EQ(Dlg().IsShown(), 0);
    m_window.Show(0);
    m_menu.m_Characters[1].bUsed = 1;
    m_window.Show(1);
    EXPECT_EQ(Dlg().IsShown(), 1);
}

TEST_F(NameModify, SplitPositionClampsToTheName)
{
    Dlg().ShowWindow(1);
    Split(2);
    EXPECT_EQ(Label(CNameModifyDlg::kFirst), u"Ab");
    EXPECT_EQ(Label(CNameModifyDlg::kRest), u"cDef");
    Split(15);
    EXPECT_EQ(Dlg().GetEditBox(CNameModifyDlg::kSplit).GetNumb(), 6);
    EXPECT_EQ(Label(CNameModifyDlg::kFirst), u"AbcDef");
    Split(0);
    EXPECT_EQ(Label(CNameModifyDlg::kFirst), u"");
    EXPECT_EQ(Label(CNameModifyDlg::kRest), u"AbcDef");
}

// Refuses any text holding "bad".
class SecondNameFilter : public IWordFilter
{
public:
    int CheckText(const char16_t* text, int*, char16_t* out) override
    {
        if (std::u16string(text).find(u"bad") == std::u16string::npos) return 0;
        if (out) std::char_traits<char16_t>::copy(out, u"bad", 4);
        return 2;
    }
    int CheckName(const char16_t*) override { return 1; }
};

TEST_F(NameModify, AForbiddenSecondNameIsEmptied)
{
    SecondNameFilter filter;
    IWordFilter* saved = g_SysGobals.pWordFilter;
    g_SysGobals.pWordFilter = &filter;
    Dlg().ShowWindow(1);
    CUICtrlEditBox& box = Dlg().GetEditBox(CNameModifyDlg::kSecondName);
    CUIWndBase::SetCurEditBox(&box);
    box.SetText(u"xbad", -1);
    Dlg().ChangeData();
    EXPECT_EQ(std::u16string(box.GetText().GetString()), u"");
    box.SetText(u"good", -1);
    Dlg().ChangeData();
    EXPECT_EQ(std::u16string(box.GetText().GetString()), u"good");
    g_SysGobals.pWordFilter = saved;
}

TEST_F(NameModify, OkSendsThePositionAndTheCutSecondName)
{
    Dlg().ShowWindow(1);
    Split(3);
    Dlg().GetEditBox(CNameModifyDlg::kSecondName).SetInputRange(0, 32, 0);
    Dlg().GetEditBox(CNameModifyDlg::kSecondName).SetText(u"LongSecondName", -1);
    Dlg().OnChildClick(CNameModifyDlg::kOK);
    EXPECT_EQ(Dlg().IsShown(), 0);      // the confirmation asks
    Dlg().OnMessageBoxCancel(nullptr);  // back, reset
    EXPECT_EQ(Dlg().IsShown(), 1);
    EXPECT_EQ(Dlg().GetEditBox(CNameModifyDlg::kSplit).GetNumb(), 0);
    Split(3);
    Dlg().GetEditBox(CNameModifyDlg::kSecondName).SetText(u"LongSecondName", -1);
    Dlg().OnMessageBoxOK(nullptr);
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4509);
    EXPECT_EQ(sent[0].p1, 3);
    EXPECT_EQ(sent[0].p2, 0xFFFF);
    std::vector<uint8_t> body;
    for (char16_t c : std::u16string(u"LongSeco"))
    {
        body.push_back(static_cast<uint8_t>(c));
        body.push_back(0);
    }
    body.resize(18, 0);
    EXPECT_EQ(sent[0].body, body);
    EXPECT_EQ(CNameModifyDlg::GetSummaryState(), -1);  // marked 2: no longer allowed
    EXPECT_EQ(m_menu.m_Characters[3].Record[CNameModifyDlg::kSummaryState], 2);
}
}  // namespace namemodifytest
