#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "testing/base/error_log_capture.h"
#include "ui/controls/NUICtrlListBoxEx.h"
#include "ui/tests/controls/ui_controls_fixture.h"

namespace
{
// The pooled dialogs belong to one list: two lists never free one dialog.
static_assert(!std::is_copy_constructible_v<CNUICtrlListBoxEx> && !std::is_copy_assignable_v<CNUICtrlListBoxEx>);

class CRowLog : public ctrlListBoxExEvent
{
public:
    void UpdataListBox(DWORD, CUIWndDialog* dialog, int item) override
    {
        log += "U" + std::to_string(Pool(dialog)) + ":" + std::to_string(item) + " ";
    }
    void ClearListItem(DWORD, CUIWndDialog* dialog) override { log += "C" + std::to_string(Pool(dialog)) + " "; }
    void OnChangeSel(int from, int to) override
    {
        log += "sel" + std::to_string(from) + ">" + std::to_string(to) + " ";
    }
    void ChanageListBoxExScrollBar() override { log += "bar "; }
    int Pool(CUIWndDialog* d) const
    {
        for (int i = 0; i < list->GetDefaultDialogNumb(); ++i)
            if (list->GetDefaultDialog(i) == d) return i;
        return -1;
    }
    std::string log;
    CNUICtrlListBoxEx* list = nullptr;
};

// A list 200 x 100; its rows come from a layout that does not exist, so each row dialog is 0 high and counts 30.
class UIListBoxEx : public uitest::UIControls
{
protected:
    void SetUp() override
    {
        UIControls::SetUp();
        ASSERT_EQ(list.InitCtrl(nullptr, 200, 100) >= 0, true);
        ev.list = &list;
        list.AttachListBoxEvent(&ev);
        kvtest::ErrorLogCapture quiet;
        list.AttachDialog("NoSuchRow");
    }
    static SMOUSEINFO At(LONG x, LONG y, LONG type, LONG wheel = 0)
    {
        SMOUSEINFO m;
        m.x = x;
        m.y = y;
        m.eMouseType = type;
        m.nWheel = wheel;
        return m;
    }
    CRowLog ev;  // outlives the list, which gives its row dialogs back through it
    CNUICtrlListBoxEx list;
};

TEST_F(UIListBoxEx, PoolCoversTheHeightAndRowsAreRefilled)
{
    ASSERT_EQ(list.GetDefaultDialogNumb(), 4);  // 3 x 30 < 100 <= 4 x 30
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(list.GetDefaultDialog(i)->GetWindowHeight(), 30u);
        EXPECT_EQ(list.GetDefaultDialog(i)->GetWindowWidth(), 200u);
        EXPECT_EQ(list.GetDefaultDialog(i)->GetFatherWnd(), &list);
    }
    list.ResetListItemNumb(3, 1);
    EXPECT_EQ(ev.log, "U0:0 U1:1 U2:2 C3 ");
    EXPECT_EQ(list.GetItem(2)->top, 60);
    EXPECT_EQ(list.IsValidItem(-1), 1);
    EXPECT_EQ(list.IsValidItem(0), 0);
    ev.log.clear();
    list.ResetListItemNumb(0, 1);
    EXPECT_EQ(ev.log, "C0 C1 C2 C3 ");
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(UIListBoxEx, WheelOverAnItemScrollsAndRefreshesOnlyWhenTheFirstItemChanges)
{
    CUICtrlScrollBar bar;
    list.AttachScrollBar(&bar);
    list.ResetListItemNumb(20, 0);
    EXPECT_EQ(bar.GetMaxVal(), 20 * 30 - 100);
    ev.log.clear();
    list.LogicChild(At(10, 10, UI_MOUSE_MOVE, -2));
    EXPECT_EQ(list.GetHideHeight(), 16);
    EXPECT_EQ(list.GetFirstShowLine(), 0);
    EXPECT_EQ(ev.log, "");
    list.LogicChild(At(10, 10, UI_MOUSE_MOVE, -2));
    EXPECT_EQ(list.GetHideHeight(), 32);
    EXPECT_EQ(list.GetFirstShowLine(), 1);
    EXPECT_EQ(ev.log, "U0:1 U1:2 U2:3 U3:4 ");
    EXPECT_EQ(bar.GetShowNumb(), 32);

    ev.log.clear();
    list.LogicChild(At(500, 10, UI_MOUSE_MOVE, -2));  // not over a row: no wheel
    EXPECT_EQ(list.GetHideHeight(), 32);
    list.SetIfStep(0);
    list.LogicChild(At(10, 10, UI_MOUSE_MOVE, 2));
    EXPECT_EQ(list.GetHideHeight(), 32);

    bar.SetPos(90);  // the bar drives the list
    list.ChanageScrollBar();
    EXPECT_EQ(list.GetFirstShowLine(), 2);  // the first item holding 90: 60 .. 90
    EXPECT_EQ(ev.log, "U0:2 U1:3 U2:4 U3:5 bar ");
}

TEST_F(UIListBoxEx, EveryPressOverAnItemSelectsAndReports)
{
    list.ResetListItemNumb(5, 0);
    ev.log.clear();
    list.LogicChild(At(10, 10, UI_MOUSE_LBUTTON_DOWN));
    list.LogicChild(At(10, 10, UI_MOUSE_RBUTTON_DOWN));
    list.LogicChild(At(10, 10, UI_MOUSE_MOVE));
    list.LogicChild(At(10, 10, UI_MOUSE_LBUTTON_UP));
    EXPECT_EQ(ev.log, "sel-1>0 sel0>0 ");
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(list.GetKeenIndex(), 0);
    list.LogicChild(At(10, 500, UI_MOUSE_MOVE));
    EXPECT_EQ(list.GetKeenIndex(), -1);
}

TEST_F(UIListBoxEx, OwnRowsStackByTheirDialogs)
{
    CNUICtrlListBoxEx own;
    ASSERT_GE(own.InitCtrl(nullptr, 200, 50), 0);
    CUIWndDialog a, b, c;
    a.SetWindowSize(200, 20);
    b.SetWindowSize(200, 40);
    c.SetWindowSize(200, 10);
    EXPECT_EQ(own.AddWindowToList(0, &a), 0);
    EXPECT_EQ(own.AddWindowToList(0, &b), 1);
    EXPECT_EQ(own.AddWindowToList(0, &c), 2);
    EXPECT_EQ(own.GetItem(2)->top, 60);
    EXPECT_EQ(own.WindowToItem(0, 30), 1);
    own.SetItemVisible(1, 0);
    own.RefreshChildrenAndScrollBar(0, 0);
    EXPECT_EQ(own.GetItem(1)->bottom, own.GetItem(1)->top);
    EXPECT_EQ(own.GetItem(2)->top, 20);
    EXPECT_EQ(own.GetItemDialog(2), &c);
    own.SetLineGap(5);
    EXPECT_EQ(own.GetItem(1)->top, 25);
    EXPECT_EQ(own.GetItem(2)->top, 30);
    own.DragToEnd(0);
    EXPECT_EQ(own.GetItemDialog(2), &a);
    EXPECT_EQ(own.GetItem(2)->top, 0);  // moved unchanged
}
}  // namespace
