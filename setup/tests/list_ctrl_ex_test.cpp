#include "setup/ListCtrlEx.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "testing/graphics_libraries.h"
#include "win32dlg/DataExchange.h"
#include "win32dlg/Dialog.h"
#include "win32dlg/DialogScript.h"
#include "win32dlg/DialogTemplate.h"

namespace
{
[[maybe_unused]] const bool g_listPinned = (kvtest::PinGraphicsLibraries(), true);

constexpr UINT kListDialog = 929;
constexpr COLORREF kBefore = RGB(0, 200, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class ListHost : public CDialog
{
public:
    ListHost() : CDialog(kListDialog)
    {
        plat::AddDialogTemplate(DialogTemplateDef{kListDialog,
                                                  "系统分析",
                                                  278,
                                                  164,
                                                  "MS Shell Dlg",
                                                  8,
                                                  {{1046, DialogControlKind::ListView, "", 7, 7, 264, 130, 0}}});
    }
    CListCtrlEx m_list;

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 1046, m_list); }
};

class ListCtrlExPaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Create(kListDialog));
        CListCtrlEx& l = host.m_list;
        l.SetExtendedStyle(LVS_EX_FULLROWSELECT);
        l.InsertColumn(0, "配置", LVCFMT_CENTER, 90);
        l.InsertColumn(1, "属性", LVCFMT_CENTER, 90);
        l.InsertColumn(2, "验证", LVCFMT_CENTER, 70);
        const char* rows[][3] = {{"操作系统", "Linux", "有效"}, {"内存", "512", "无效"}, {"显卡", "llvmpipe", "有效"}};
        for (int i = 0; i < 3; ++i)
        {
            l.InsertItem(i, rows[i][0]);
            l.SetItemText(i, 1, rows[i][1]);
            l.SetItemText(i, 2, rows[i][2]);
        }
        plat::FillWindowSurface(l, kBefore);
    }

    // Whether any pixel of the rectangle differs from `colour`, and whether all do not.
    bool AnyOther(const RECT& r, COLORREF colour) const
    {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (plat::WindowPixel(host.m_list, x, y) != colour) return true;
        return false;
    }
    // The box of the pixels in `r` that differ from `colour`.
    RECT InkIn(const RECT& r, COLORREF colour) const
    {
        RECT box{r.right, r.bottom, r.left, r.top};
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (plat::WindowPixel(host.m_list, x, y) != colour)
                {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box;
    }
    RECT Row(int item) const
    {
        RECT r;
        EXPECT_TRUE(host.m_list.GetItemRect(item, &r, LVIR_BOUNDS));
        return r;
    }
    RECT Cell(int item, int column) const
    {
        RECT r;
        EXPECT_TRUE(host.m_list.GetSubItemRect(item, column, LVIR_LABEL, r));
        return r;
    }

    ListHost host;
};

TEST_F(ListCtrlExPaint, AnEmptyRecordListPaintsOnlyTheHeader)
{
    plat::PaintWindow(host.m_list);
    for (int item = 0; item < 3; ++item) EXPECT_FALSE(AnyOther(Row(item), kBefore)) << item;
    EXPECT_TRUE(AnyOther(RECT{0, 0, 250, CListCtrl::kHeaderHeight}, kBefore));  // the header paints itself
    EXPECT_STREQ(host.m_list.GetRuntimeClass()->m_lpszClassName, "CListCtrlEx");
    EXPECT_TRUE(host.m_list.IsKindOf(CListCtrl::GetThisClass()));
}

TEST_F(ListCtrlExPaint, RecordedRowsTakeTheirColourAndTexts)
{
    host.m_list.m_rows = {{0, 0x0000FF, 1}, {2, 0xFFFFFF, 0}, {7, 0x00FF00, 1}};  // row 7 does not exist
    plat::PaintWindow(host.m_list);

    // Row 0 is red under its texts; row 1 has no record and keeps what was there.
    const RECT row0 = Row(0);
    EXPECT_EQ(plat::WindowPixel(host.m_list, row0.left + 1, row0.top + 1), RGB(255, 0, 0));
    EXPECT_EQ(plat::WindowPixel(host.m_list, row0.right - 1, row0.bottom - 1), RGB(255, 0, 0));
    EXPECT_FALSE(AnyOther(Row(1), kBefore));
    EXPECT_EQ(plat::WindowPixel(host.m_list, Row(2).left + 1, Row(2).top + 1), kWhite);
    EXPECT_EQ(plat::WindowPixel(host.m_list, Row(2).right + 2, Row(2).top + 1), kBefore);  // past the columns

    // Column 0 and 1 texts: drawn from the label's left edge, vertically centred; column 2
    // centred across. The text colour is the default black.
    for (int column = 0; column < 3; ++column)
    {
        const RECT cell = Cell(2, column);
        const RECT ink = InkIn(cell, kWhite);
        ASSERT_LT(ink.left, ink.right) << "no text in column " << column;
        EXPECT_GE(ink.top, cell.top);
        EXPECT_LE(ink.bottom, cell.bottom);
        if (column < 2)
        {
            EXPECT_LE(ink.left - cell.left, 2) << column;
            EXPECT_NEAR(ink.top - cell.top, cell.bottom - ink.bottom, 4) << column;
        }
        else
        {
            EXPECT_NEAR(ink.left - cell.left, cell.right - ink.right, 3);
        }
    }
    // Glyph edges blend black into white: the darkest pixel is a dark grey.
    int darkest = 255;
    const RECT cell = Cell(2, 0);
    for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x)
        {
            const COLORREF c = plat::WindowPixel(host.m_list, x, y);
            EXPECT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)) << std::hex << c;
            darkest = std::min<int>(darkest, GetRValue(c));
        }
    EXPECT_LT(darkest, 100);
}
}  // namespace
