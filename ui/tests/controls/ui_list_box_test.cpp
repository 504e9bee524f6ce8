#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/time/GameClock.h"
#include "ui/controls/UICtrlListBox.h"
#include "ui/tests/controls/ui_controls_fixture.h"
#include "win32/clock.h"

namespace
{
class CListLog : public ctrlListBoxEvent
{
public:
    void ClickListBox() override { log += "click "; }
    void ChangeSelect(DWORD, int from, int to) override
    {
        log += "change" + std::to_string(from) + ">" + std::to_string(to) + " ";
    }
    void MouseOn() override { log += "on "; }
    void MouseOut() override { log += "out "; }
    std::string log;
};

// A list 200 x 100 with a scroll bar 16 wide; line gap 2, so a one-line row is font height + 2 high.
class UIListBox : public uitest::UIControls
{
protected:
    void SetUp() override
    {
        UIControls::SetUp();
        rec = SCTRLCLASS_INITLISTBOX{{Pic(0, 0, 16, 16), 0}, {Pic(0, 20, 16, 16), 0}, Pic(100, 0, 16, 24), 0};
        Make(list, 200, 100);
        fh = Drv().GetFontHeight();
    }
    void Make(CUICtrlListBox& l, DWORD w, DWORD h)
    {
        ASSERT_EQ(l.InitCtrl(&rec, w, h), 1);
        l.SetLineGap(2);
        l.AttachListBoxEvent(&ev);
    }
    void Fill(int rows)
    {
        for (int i = 0; i < rows; ++i) list.AddString((u"row " + std::u16string(1, char16_t(u'a' + i % 26))).c_str());
        list.SetFirstShowLine(0);  // a list shown to its end follows its rows: back to the top
    }
    // A point inside row i, relative to the list.
    LONG RowY(int i) const { return list.ItemToWindow(i) + 2; }
    // Shown to its end, the last row's letters (which reach below the row) end at the bottom.
    int EndHide()
    {
        return list.GetRow(list.GetCount() - 1)->bottom + Drv().GetTextRowsBelow() + 2 * list.GetTxtOffsetY() -
               list.GetLineGap() - static_cast<int>(list.GetWindowHeight());
    }
    SCTRLCLASS_INITLISTBOX rec{};
    CUICtrlListBox list;
    CListLog ev;
    int fh = 0;
};

TEST_F(UIListBox, RowsStackAndTheScrollBarShowsWhenTheContentFillsTheTextArea)
{
    CUICtrlListBox flat;
    ASSERT_EQ(flat.InitCtrl(&rec, 0, 100), 1);
    EXPECT_EQ(flat.AddString(u"x"), -1);
    EXPECT_EQ(flat.GetCount(), 0);

    list.OpenWholeKeen(1);
    EXPECT_FALSE(list.IsScrollBarShown());
    // The content ends where the last row's letters do, below its line.
    const int below = Drv().GetTextRowsBelow();
    int added = 0;
    while (!list.IsScrollBarShown() && added < 50)
    {
        const int content = added ? list.GetRow(added - 1)->bottom - 2 + below : 0;
        EXPECT_LT(content, list.GetTextHeight());
        EXPECT_EQ(list.AddString(u"row"), added);
        ++added;
    }
    ASSERT_TRUE(list.IsScrollBarShown());
    // Shown exactly when the content height reaches the text height.
    EXPECT_GE(list.GetRow(added - 1)->bottom - 2 + below, list.GetTextHeight());
    EXPECT_EQ(list.GetRow(0)->top, 1);
    EXPECT_EQ(list.GetRow(1)->top, list.GetRow(0)->bottom + 1);
    // Every row was laid out again for the narrower text.
    for (int i = 0; i < added; ++i) EXPECT_EQ(list.GetRow(i)->Width(), 200 - 1 - 16);
}

TEST_F(UIListBox, WheelScrollsByLineGapPlus16WithinTheContentAndTheEndFollowsNewRows)
{
    Fill(20);
    const int top = list.GetHideHeight();  // the first row's top
    EXPECT_EQ(top, list.GetRow(0)->top);
    list.MouseOn(10, 10, -2);
    EXPECT_EQ(list.GetHideHeight(), top + 18);
    list.MouseOn(10, 10, 2);
    list.MouseOn(10, 10, 2);
    EXPECT_EQ(list.GetHideHeight(), 0);
    for (int i = 0; i < 100; ++i) list.MouseOn(10, 10, -2);
    EXPECT_EQ(list.GetHideHeight(), EndHide());
    EXPECT_EQ(list.GetScrollBar()->GetShowNumb(), EndHide());

    list.AddString(u"new");
    EXPECT_EQ(list.GetHideHeight(), EndHide());  // at the end: follows
    list.MouseOn(10, 10, 2);
    const int kept = list.GetHideHeight();
    list.AddString(u"newer");
    EXPECT_EQ(list.GetHideHeight(), kept);  // elsewhere: stays
    EXPECT_GT(list.GetFirstShowLine(), 0);
}

TEST_F(UIListBox, ClicksSelectAndReportChangesOnly)
{
    list.AddString(u"ab");
    list.AddString(u"cd");
    list.AddString(u"ef");
    struct Case
    {
        LONG x, y;
        int sel;
        const char* log;
    };
    const Case cases[] = {
        {3, RowY(1), 1, "click change-1>1 "},
        {3, RowY(1), 1, "click "},  // the same row again
        {3, RowY(2), 2, "click change1>2 "},
        {150, RowY(2), -1, "change2>-1 "},  // right of a one-line row's text
        {3, 95, -1, ""},                    // below every row
        {3, RowY(0), 0, "click change-1>0 "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        ev.log.clear();
        list.MouseOn(c.x, c.y, 0);
        ev.log.clear();
        list.Click(1, c.x, c.y);
        EXPECT_EQ(list.GetCurSel(), c.sel);
        EXPECT_EQ(ev.log, c.log);
    }
    ev.log.clear();
    list.SetCurSel(2);
    list.SetCurSel(7);
    EXPECT_EQ(list.GetCurSel(), -1);
    list.DbClick(1, 3, RowY(1));
    EXPECT_EQ(ev.log, "click change-1>1 ");
    list.MouseOut();
    EXPECT_EQ(list.GetKeenIndex(), -1);
}

TEST_F(UIListBox, KeenCutRowsSelectWithoutEvents)
{
    Fill(20);
    list.SetKeenCutGfxState(1);
    // The row that the bottom of the text area cuts.
    int cut = -1;
    for (int i = 0; i < list.GetCount(); ++i)
        if (!list.IsShowComplete(i) && list.ItemToWindow(i) < 99)
        {
            cut = i;
            break;
        }
    ASSERT_GE(cut, 0);
    list.MouseOn(3, RowY(cut), 0);
    EXPECT_EQ(ev.log, "");
    list.Click(1, 3, RowY(cut));
    EXPECT_EQ(list.GetCurSel(), cut);
    EXPECT_EQ(ev.log, "");
    list.Click(1, 3, RowY(0));
    EXPECT_EQ(ev.log, "click change" + std::to_string(cut) + ">0 ");
}

TEST_F(UIListBox, DeletingAndEmptying)
{
    Fill(5);
    list.SetItemData(3, 33);
    list.SetCurSel(3);
    list.SetFlickerItem(4);
    list.DelString(1);  // above the selection: the index now names the next row
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetCurSel(), 3);
    EXPECT_EQ(list.GetItemData(2), 33u);
    EXPECT_EQ(list.FindItemData(33, 0), 2);
    EXPECT_EQ(list.FindString(u"row c", 0), 1);
    EXPECT_EQ(list.FindString(u"row c", 2), -1);
    EXPECT_EQ(list.GetRow(0)->top, 0);  // re-stacked from content y 0
    EXPECT_EQ(list.GetRow(1)->top, list.GetRow(0)->bottom + 1);
    list.DelString(3);
    EXPECT_EQ(list.GetCurSel(), -1);
    EXPECT_EQ(list.GetFlickerItem(), 4);  // larger indexes are left alone
    list.DelString(9);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetString(3), nullptr);
    EXPECT_EQ(list.GetItemData(-1), 0u);

    char16_t buf[4];
    int n = 4;
    list.GetItemHyperlinkString(0, 0, buf, n);  // no runs
    EXPECT_EQ(n, 0);
    EXPECT_EQ(buf[0], 0);

    list.Empty();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetFlickerItem(), -1);
    EXPECT_FALSE(list.IsScrollBarShown());
    EXPECT_EQ(list.AddString(u"again"), 0);
    EXPECT_EQ(list.GetRow(0)->top, 1);
}

TEST_F(UIListBox, AutoZoomShrinksToTheContent)
{
    CUICtrlListBox z;
    ASSERT_EQ(z.InitCtrl(nullptr, 200, 100), 1);
    z.SetAutoZoomFlag(1, 100);
    z.AddString(u"one");
    EXPECT_EQ(z.GetWindowHeight(), 21u + 2u);
    z.AddString(u"two");
    EXPECT_EQ(static_cast<int>(z.GetWindowHeight()), z.GetRow(1)->bottom + 2);
}

TEST_F(UIListBox, FlickerItemBlinksEvery100MsAndFlashesRunDown)
{
    plat::TestClock clock;
    ASSERT_EQ(CGameClock::GetClock(), nullptr);  // without a game clock each frame ends a half flash
    Fill(3);
    list.SetFlickerItem(1);
    list.SetItemFlash(0, 2);
    clock.SetTickCount(10000);
    server->svrLogicUI();
    list.Render(0, 0);
    const int phase = list.IsFlickerHidden();
    clock.Advance(100);
    server->svrLogicUI();
    list.Render(0, 0);
    EXPECT_EQ(list.IsFlickerHidden(), phase);  // not past 100 ms yet
    clock.Advance(1);
    server->svrLogicUI();
    list.Render(0, 0);
    EXPECT_NE(list.IsFlickerHidden(), phase);

    // Three frames so far: up to 255, down to 96, up again (one count gone).
    SUIListNode row;
    list.GetItemNode(0, row);
    EXPECT_EQ(row.nFlashCount, 1);
    EXPECT_EQ(list.GetFlashLevel(), 255.0f);
    list.Render(0, 0);
    EXPECT_EQ(list.GetFlashLevel(), 96.0f);
    list.Render(0, 0);
    list.GetItemNode(0, row);
    EXPECT_EQ(row.nFlashCount, 0);
    list.GetItemNode(2, row);
    EXPECT_EQ(row.nFlashCount, 0);
}

TEST_F(UIListBox, RowsAreClippedToTheTextArea)
{
    list.SetBkTxtColor(0xFF0000FFu);
    list.SetTxtColor(0xFFFFFFFFu);
    Fill(20);
    for (int i = 0; i < 4; ++i) list.MouseOn(3, 3, -2);  // 72 pixels scrolled
    const int hide = list.GetHideHeight();
    int cut = -1;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        const SUIListNode& r = *list.GetRow(i);
        if (r.top < hide && r.bottom - 2 > hide) cut = i;
    }
    ASSERT_GE(cut, 0);
    list.MouseOut();  // no hovered row: every row keeps its own colours
    list.SetWindowPosition(10, 10);
    list.Render(0, 0);
    const auto px = Pixels();
    const int textW = list.GetTextWidth();
    // Nothing above or below the text area (11 .. 109) within its columns.
    EXPECT_EQ(CountColor(px, 11, 0, textW, 11, 0xFF000000u), textW * 11);
    EXPECT_EQ(CountColor(px, 11, 109, textW, 20, 0xFF000000u), textW * 20);
    // The row the top cuts is filled from the area's top (its measured width is a little
    // narrower than its drawn text: the fill shows between and beside the characters).
    EXPECT_GT(CountColor(px, 11, 11, list.GetRow(cut)->Width(), 1, 0xFF0000FFu), 0);
    EXPECT_GT(textW * 98 - CountColor(px, 11, 11, textW, 98, 0xFF000000u), 0);
}

// Shown to its end, and with no more rows than fill it, the list shows its last row whole: the
// lowest of its letters (descenders too) lies above the text area's last row, where the area
// would cut them.
TEST_F(UIListBox, TheLastRowsLettersShowWhole)
{
    list.SetTxtColor(0xFFFFFFFFu);
    list.SetWindowPosition(10, 10);
    const int area = list.GetTextHeight(), row = fh + list.GetLineGap();
    // As many short rows as fill it, more than fill it, and rows wrapped over several lines.
    const std::u16string wrapped = u"gjpqy [row] gjpqy [row] gjpqy [row] gjpqy [row] gjpqy [row] gjpqy [row]";
    for (const int rows : {area / row, 12, -3})
    {
        list.Empty();
        for (int i = 0; i < std::abs(rows); ++i) list.AddString(rows > 0 ? u"gjpqy [row]" : wrapped.c_str());
        list.SetShowLastLine();
        list.AddString(rows > 0 ? u"gjpqy [row]" : wrapped.c_str());  // at the end: follows
        list.MouseOut();
        Clear();
        list.Render(0, 0);
        const auto px = Pixels();
        const int top = 10 + list.GetTxtOffsetY();
        int lowest = -1;
        for (int y = top; y < top + area; ++y)
            for (int x = 11; x < 11 + list.GetTextWidth(); ++x)
                if (At(px, x, y) != 0xFF000000u) lowest = y;
        EXPECT_GT(lowest, top + area - row) << rows << " rows: the last row is not at the bottom";
        EXPECT_LT(lowest, top + area - 1) << rows << " rows: the last row's letters reach the edge";
    }
}

TEST_F(UIListBox, CopiesKeepTheirOwnScrollBar)
{
    Fill(20);
    CUICtrlListBox copy(list);
    EXPECT_EQ(copy.GetScrollBar(), &copy.GetEmbeddedScrollBar());
    EXPECT_EQ(copy.GetEmbeddedScrollBar().GetFatherWnd(), &copy);
    EXPECT_EQ(copy.GetCount(), 20);
    const int top = list.GetHideHeight();
    copy.MouseOn(3, 3, -2);
    EXPECT_EQ(copy.GetHideHeight(), top + 18);
    EXPECT_EQ(list.GetHideHeight(), top);
    EXPECT_EQ(list.GetScrollBar()->GetShowNumb(), top);
}
}  // namespace

namespace
{
TEST_F(UIListBox, RowTooltipsEndSixPixelsBeforeTheScreenEdge)
{
    list.AddString(u"first");
    list.SetItemTootips(0, u"a tooltip of the first row");
    const int tw = list.GetRow(0)->nTootipsWidth;
    ASSERT_GT(tw, 60);
    struct Case
    {
        LONG x;
        int left;
    };
    // The screen is 640 wide.
    for (const Case c : {Case{20, 20 + 1}, Case{500, 640 - 6 - tw}})
    {
        SCOPED_TRACE(c.x);
        list.SetWindowPosition(c.x, 100);
        list.MouseOn(3, RowY(0), 0);
        ASSERT_EQ(list.GetKeenIndex(), 0);
        vantor.Device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0);
        list.Render(0, 0);
        const auto px = Pixels();
        const int row = 100 + list.ItemToWindow(0) - 32 + 3;  // inside the tooltip box
        int first = -1;
        for (int x = 0; x < 640 && first < 0; ++x)
            if (At(px, x, row) != 0xFFFFFFFFu) first = x;
        EXPECT_EQ(first, c.left);
    }
}
}  // namespace
