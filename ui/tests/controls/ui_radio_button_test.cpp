#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ui/controls/UICtrlRadioButton.h"
#include "ui/tests/controls/ui_controls_fixture.h"
#include "ui/tests/core/ui_test_windows.h"

namespace
{
// A dialog that notes which radio button it draws last.
class CSelDialog : public CUIWndDialog
{
public:
    void SetSelRadioButton(CUIWndBase* wnd) override
    {
        sel = wnd;
        CUIWndDialog::SetSelRadioButton(wnd);
    }
    CUIWndBase* sel = nullptr;
};

// A group of radio buttons laid out left to right (tab i at x = 10 + 30 i) in a dialog.
class UIRadioButton : public uitest::UIControls
{
protected:
    void SetUp() override
    {
        UIControls::SetUp();
        normal = Pic(0, 0, 20, 10);
        pressed = Pic(0, 20, 20, 10);
    }
    std::vector<std::unique_ptr<CUICtrlRadioButton>> Group(int count)
    {
        std::vector<std::unique_ptr<CUICtrlRadioButton>> g;
        SCTRLCLASS_INITBUTTON rec{{normal, pressed, normal, pressed}};
        for (int i = 0; i < count; ++i)
        {
            g.push_back(std::make_unique<CUICtrlRadioButton>());
            g[i]->InitCtrl(&rec, 20, 10);
            g[i]->SetWndStyle(4);
            g[i]->SetTab(i);
            g[i]->SetWindowPosition(10 + 30 * i, 5);
            g[i]->SetFatherWnd(&dlg);
            if (i > 0) g[i - 1]->AddChild(g[i].get());
        }
        return g;
    }
    DWORD normal = 0, pressed = 0;
    CSelDialog dlg;
};

TEST_F(UIRadioButton, SelectingOneDeselectsTheRestAndIsDrawnLast)
{
    auto g = Group(3);
    EXPECT_EQ(g[0]->GetHead(), g[0].get());
    EXPECT_EQ(g[1]->GetEnd(), g[2].get());
    g[1]->SetCurState(1);
    EXPECT_EQ(g[0]->IsSelect(), 0);
    EXPECT_EQ(g[1]->IsSelect(), 1);
    EXPECT_EQ(g[2]->IsSelect(), 0);
    EXPECT_EQ(g[1]->GetCurPic(), normal);  // selected: normal, deselected: pressed
    EXPECT_EQ(g[0]->GetCurPic(), pressed);
    EXPECT_EQ(dlg.sel, g[1].get());
    EXPECT_EQ(g[2]->GetActiveButton(), g[1].get());
    g[1]->SetCurState(0);  // only this one changes
    EXPECT_EQ(g[0]->IsSelect(), 0);
    EXPECT_EQ(g[2]->IsSelect(), 0);
    EXPECT_EQ(g[0]->GetActiveButton(), nullptr);

    g[2]->Click(3, 0, 0);  // right button: nothing
    EXPECT_EQ(g[2]->IsSelect(), 0);
    g[2]->DbClick(1, 0, 0);
    EXPECT_EQ(g[2]->IsSelect(), 1);
    EXPECT_EQ(g[0]->ActiveTab(0), 1);
    EXPECT_EQ(g[0]->IsSelect(), 1);
    EXPECT_EQ(g[2]->IsSelect(), 0);
    EXPECT_EQ(g[0]->ActiveTab(7), 0);
    EXPECT_EQ(g[2]->FindRadioButtonByTab(0), g[0].get());
    EXPECT_EQ(g[2]->FindRadioButtonByTab(-1), nullptr);
    EXPECT_EQ(g[0]->GetClickVoiceID(), 606);

    // Another kind is not linked; UnAttach dissolves the group.
    CUICtrlRadioButton odd;
    odd.SetWndStyle(3);
    g[2]->AddChild(&odd);
    EXPECT_EQ(g[2]->GetNext(), nullptr);
    EXPECT_EQ(odd.GetPrevious(), nullptr);
    g[1]->UnAttach();
    for (auto& b : g)
    {
        EXPECT_EQ(b->GetPrevious(), nullptr);
        EXPECT_EQ(b->GetNext(), nullptr);
    }
    g[0]->SetGroup(20);
    EXPECT_EQ(g[0]->GetGroup(), 15);
    g[0]->SetGroup(-3);
    EXPECT_EQ(g[0]->GetGroup(), -3);
}

TEST_F(UIRadioButton, NextAndLastActiveTabWrapPastUnusableTabs)
{
    auto g = Group(4);
    struct Case
    {
        int disabled, inactive;  // tab numbers, -1: none
        int from;
        int next, last;
    };
    const Case cases[] = {
        {-1, -1, 1, 2, 0}, {2, -1, 1, 3, 0}, {-1, -1, 3, 0, 2}, {-1, 0, 3, 1, 2}, {3, 0, 2, 1, 1},
    };
    for (const Case& c : cases)
    {
        for (auto& b : g)
        {
            b->DisableWindow(0);
            b->SetWindowActive(1);
        }
        if (c.disabled >= 0) g[c.disabled]->DisableWindow(1);
        if (c.inactive >= 0) g[c.inactive]->SetWindowActive(0);
        EXPECT_EQ(g[0]->GetNextActiveTab(c.from), c.next) << c.disabled << c.inactive << c.from;
        EXPECT_EQ(g[3]->GetLastActiveTab(c.from), c.last) << c.disabled << c.inactive << c.from;
    }
    // Three tabs where tab 2 is disabled: from tab 1 the next usable one is 0.
    auto three = Group(3);
    three[2]->DisableWindow(1);
    EXPECT_EQ(three[1]->GetNextActiveTab(1), 0);
}

TEST_F(UIRadioButton, ShowTabMovesTheVisibleButtonsIntoTheFirstPlaces)
{
    auto g = Group(3);
    g[0]->ShowTab(1, 0);
    EXPECT_EQ(g[1]->IsRender(), 0);
    EXPECT_EQ(g[2]->GetX(), 40);  // tab 2 takes tab 1's place
    EXPECT_EQ(g[1]->GetX(), 70);  // tab 1 goes last
    EXPECT_EQ(g[0]->GetX(), 10);
    EXPECT_EQ(g[0]->GetNext(), g[2].get());
    EXPECT_EQ(g[2]->GetNext(), g[1].get());
    g[0]->ShowTab(1, 1);
    EXPECT_EQ(g[1]->GetX(), 40);
    EXPECT_EQ(g[2]->GetX(), 70);

    // Negative coordinates and groups are keyed without shifting negative values.
    auto n = Group(2);
    n[0]->SetWindowPosition(-4, 5);
    n[1]->SetGroup(-1);
    n[0]->ShowTab(0, 0);
    EXPECT_GE(n[0]->GetX(), 0);
    EXPECT_LT(n[0]->GetX(), 0x4000);
}

TEST_F(UIRadioButton, SwapToBottomExchangesRowsAndChildNumbers)
{
    auto g = Group(4);
    // Two rows: tabs 0, 1 on y 5; tabs 2, 3 on y 20.
    g[2]->SetWindowPosition(10, 20);
    g[3]->SetWindowPosition(40, 20);
    g[1]->SetWindowPosition(40, 5);
    g[0]->SwapToBottom();  // father is not a built dialog kind yet
    dlg.SetWndStyle(17);
    g[2]->SwapToBottom();  // already at the bottom
    EXPECT_EQ(g[2]->GetY(), 20);
    g[0]->SwapToBottom();
    EXPECT_EQ(g[0]->GetY(), 20);
    EXPECT_EQ(g[1]->GetY(), 20);
    EXPECT_EQ(g[2]->GetY(), 5);
    EXPECT_EQ(g[3]->GetY(), 5);
    EXPECT_EQ(g[0]->GetX(), 10);
    EXPECT_EQ(g[3]->GetX(), 40);
}

TEST_F(UIRadioButton, ExPageIsDrawnAndHitOnlyWhileSelected)
{
    uitest::EventLog log;
    CUICtrlRadioButtonEx ex;
    SCTRLCLASS_INITBUTTON rec{{normal, pressed, normal, pressed}};
    ex.InitCtrl(&rec, 20, 10);
    ex.SetWndStyle(4);
    ex.SetWindowPosition(10, 10);
    uitest::CTestWnd page(&log, "page", 0, 0, 50, 40);
    ex.AttachWindow(&page, 0, 20);
    EXPECT_EQ(page.GetFatherWnd(), &ex);
    EXPECT_EQ(page.GetY(), 20);
    ex.SetCurState(0);
    log.clear();
    ex.Render(0, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ex.IsOnWindow(30, 50), 0);
    EXPECT_EQ(ex.IsOnWindow(15, 15), 1);
    ex.Click(1, 0, 0);  // selected only by the program
    EXPECT_EQ(ex.IsSelect(), 0);
    ex.SetCurState(1);
    ex.Render(0, 0);
    EXPECT_EQ(log, (uitest::EventLog{"page:Render(10,10)"}));
    EXPECT_EQ(ex.IsOnWindow(30, 50), 1);
    ex.AttachWindow(nullptr, 0, 0);
    EXPECT_EQ(ex.GetAttachWnd(), nullptr);
}
}  // namespace
