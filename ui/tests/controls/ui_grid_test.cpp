#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

#include "system/core/SysGlobals.h"
#include "ui/controls/UICtrlGrid.h"
#include "ui/core/UICore.h"
#include "ui/tests/controls/ui_controls_fixture.h"

namespace
{
// Records hold texture references and arrays of their own: a grid is never copied member by member.
static_assert(!std::is_copy_constructible_v<CUICtrlGrid> && !std::is_copy_assignable_v<CUICtrlGrid>);

class CGridLog : public ctrlGridEvent
{
public:
    void ClickGrid(DWORD, DWORD c, DWORD r) override { log += "click" + Cell(c, r); }
    void MouseDown(DWORD, DWORD c, DWORD r) override { log += "down" + Cell(c, r); }
    void MouseOnGrid(DWORD c, DWORD r) override { log += "on" + Cell(c, r); }
    void ScrollGrid(long wheel) override { log += "scroll" + std::to_string(wheel) + " "; }
    static std::string Cell(DWORD c, DWORD r) { return std::to_string(c) + "," + std::to_string(r) + " "; }
    std::string log;
};

// A grid of 6 x 5 cells, 6 x 3 of them visible, icons from texture 19 through the system's UI texture manager.
class UIGrid : public uitest::UIControls
{
protected:
    void SetUp() override
    {
        UIControls::SetUp();
        savedMng = g_SysGobals.pUITexMng;
        g_SysGobals.pUITexMng = &mng;
        ASSERT_EQ(grid.InitCtrl(nullptr, 150, 75), 1);
        grid.SetGridTotal(6, 5);
        grid.SetGridSize(6, 3);
        grid.AttachGirdEvent(&ev);
    }
    void TearDown() override
    {
        grid.DelAll();
        if (CUICore* core = CUICore::GetUICore()) core->SetMousePic(0, nullptr, 0, 0, 0, 0, 256, 256);
        g_SysGobals.pUITexMng = savedMng;
        UIControls::TearDown();
    }
    void Put(int column, int row, int cols = 1, int rows = 1, DWORD id = 1)
    {
        grid.SetItem(uitest::kTex256A, 0, 0, 0, 24 * cols, 24 * rows, id, column, row, 0, 0);
    }
    CTextureMng* savedMng = nullptr;
    CUICtrlGrid grid;
    CGridLog ev;
};

TEST_F(UIGrid, EveryCellTakesARecordButRecordZero)
{
    EXPECT_EQ(grid.GetRecordCount(), 31);
    std::set<int> records;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 6; ++c)
        {
            Put(c, r, 1, 1, DWORD(c + 10 * r));
            records.insert(grid.IsHaveItem(c, r));
        }
    EXPECT_EQ(records.size(), 30u);
    EXPECT_EQ(*records.begin(), 1);
    EXPECT_EQ(*records.rbegin(), 30);
    int c = 0, r = 0, w = 0, h = 0;
    EXPECT_EQ(grid.FindItem(43, c, r, w, h), 1);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(r, 4);
    EXPECT_EQ(w, 24);
    grid.DelItem(3, 4);
    EXPECT_EQ(grid.IsHaveItem(3, 4), 0);
    EXPECT_EQ(grid.FindItem(43, c, r, w, h), 0);
    Put(3, 4, 1, 1, 77);  // the freed record serves again
    EXPECT_EQ(grid.GetItemID(3, 4), 77u);
}

TEST_F(UIGrid, CallersPositionsAndSizesAreCheckedBeforeAnyCellIsWritten)
{
    struct Case
    {
        int column, row, width, height;
        int cells;  // cells the item covers afterwards
    };
    const Case cases[] = {
        {-1, 0, 24, 24, 0},    {6, 0, 24, 24, 0}, {0, 5, 24, 24, 0}, {0, 0, -48, 24, 1},  // bad sizes: one cell
        {0, 0, 24 * 9, 24, 1}, {5, 4, 48, 48, 1}, {4, 3, 48, 48, 4}, {0, 0, 1 << 30, 48, 1},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(testing::Message() << k.column << "," << k.row << " " << k.width << "x" << k.height);
        grid.DelAll();
        grid.SetItem(uitest::kTex256A, 0, 0, 0, k.width, k.height, 5, k.column, k.row, 0, 0);
        int covered = 0;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 6; ++c) covered += grid.IsHaveItem(c, r) != 0;
        EXPECT_EQ(covered, k.cells);
    }
    grid.SetGridTotal(-3, 2);  // ignored
    EXPECT_EQ(grid.GetColumns(), 6);
}

TEST_F(UIGrid, PutDownTestsAndEmptyBlocks)
{
    Put(1, 1, 2, 2, 7);
    for (int c : {1, 2})
        for (int r : {1, 2}) EXPECT_EQ(grid.IsHaveItem(c, r), grid.IsHaveItem(1, 1));
    Put(4, 1, 1, 1, 8);

    struct Case
    {
        int column, row, w, h, result, outColumn, outRow;
    };
    const Case cases[] = {
        {2, 2, 2, 1, 1, 1, 1},    // the 2 x 2 item and an empty cell: swap with it
        {3, 0, 1, 1, 1, -1, -1},  // empty
        {2, 1, 3, 1, 0, 2, 1},    // two items
        {5, 4, 2, 1, 0, 5, 4},    // leaves the field
        {-1, 0, 1, 1, 0, -1, 0},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(testing::Message() << k.column << "," << k.row);
        int c = k.column, r = k.row;
        EXPECT_EQ(grid.IsCanPutDownItem(c, r, k.w, k.h), k.result);
        EXPECT_EQ(c, k.outColumn);
        EXPECT_EQ(r, k.outRow);
    }

    int c = 0, r = 0;
    EXPECT_EQ(grid.FindEmptyGrid(c, r, 6, 1), 0);  // as wide as the grid: never
    c = r = 0;
    EXPECT_EQ(grid.FindEmptyGrid(c, r, 2, 2), 1);
    EXPECT_EQ(c, 3);  // rows 0 and 1 are blocked by the two items, as are columns 0-2 of row 2
    EXPECT_EQ(r, 2);
    c = r = -4;
    EXPECT_EQ(grid.FindEmptyGrid(c, r, 1, 1), 1);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(r, 0);

    // A stack of the same item with room left qualifies.
    grid.DelAll();
    for (int k = 0; k < 5; ++k) Put(k, 0, 1, 1, 50 + DWORD(k));
    for (int k = 0; k < 5; ++k) Put(k, 1, 1, 1, 60 + DWORD(k));
    grid.SetItemNumb(1, 0, 3);
    c = r = 0;
    EXPECT_EQ(grid.FindEmptyGrid(c, r, 1, 1, 51, 5), 1);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(r, 0);
    c = r = 0;
    EXPECT_EQ(grid.FindEmptyGrid(c, r, 1, 1, 51, 3), 1);  // full stack: the next empty cell
    EXPECT_EQ(c, 5);
    EXPECT_EQ(r, 0);
}

TEST_F(UIGrid, MouseReportsTheFieldCellOnceAndTheWheelScrollsRows)
{
    Put(0, 0);
    grid.MouseOn(30, 30, 0);
    EXPECT_EQ(ev.log, "on1,1 ");
    ev.log.clear();
    grid.MouseOn(30, 30, -2);  // one row down
    EXPECT_EQ(grid.GetFirstRow(), 1);
    EXPECT_EQ(ev.log, "on1,1 scroll-2 ");
    ev.log.clear();
    grid.MouseOn(30, 30, 0);
    grid.Click(1, 30, 30);
    grid.MouseDown(1, 55, 5);
    EXPECT_EQ(ev.log, "on1,2 click1,2 down2,1 ");
    for (int i = 0; i < 5; ++i) grid.MouseOn(30, 30, -2);
    EXPECT_EQ(grid.GetFirstRow(), 2);  // rows - visible rows
    for (int i = 0; i < 5; ++i) grid.MouseOn(30, 30, 2);
    EXPECT_EQ(grid.GetFirstRow(), 0);
}

TEST_F(UIGrid, GfxBySizeAndTooltipsOfTheHoveredItem)
{
    Put(0, 0);
    Put(2, 0, 2, 2);
    grid.SetItemGfxType(0, 0, 1);
    EXPECT_EQ(grid.GetGridInfo(0, 0)->BackGfx.dwGfxID, 77u);
    EXPECT_EQ(grid.GetGridInfo(0, 0)->FrontGfx.dwGfxID, 78u);
    grid.SetItemGfxType(3, 1, 2);
    EXPECT_EQ(grid.GetGridInfo(2, 0)->BackGfx.dwGfxID, 83u);
    grid.SetItemGfxType(0, 0, 5);
    EXPECT_EQ(grid.GetGridInfo(0, 0)->BackGfx.dwGfxID, 0u);

    UI_ITEM_TOOTIPS_DESC tips;
    tips.AddString(u"Sword", 0xFFFFFFFF, 0, 0, 0, 0);
    grid.SetItemTootips(3, 1, tips);
    grid.MouseOn(80, 30, 0);  // cell (3, 1) of the 2 x 2 item
    int c = 0, r = 0;
    grid.GetKeenItemPos(c, r);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(r, 0);
    ASSERT_NE(grid.GetItemTips(), nullptr);
    EXPECT_EQ(grid.GetItemTips()->m_nLineNumb, 1u);
    grid.MouseOn(130, 60, 0);  // an empty cell
    EXPECT_EQ(grid.GetItemTips(), nullptr);
}

TEST_F(UIGrid, DragShadowColourFollowsTheItemsUnderIt)
{
    CUICore* core = CUICore::GetUICore();
    ASSERT_NE(core, nullptr);
    Put(0, 0, 1, 1, 1);
    Put(1, 0, 1, 1, 2);
    core->SetMousePic(uitest::kTex256A, &mng, 0, 0, 48, 24, 256, 256);  // a 2 x 1 item carried
    core->SetMouseIconType(1);
    grid.MouseOn(0, 0, 0);  // over both items
    EXPECT_EQ(grid.GetDropState(), 2);
    EXPECT_EQ(grid.GetMouseShawdowColor(), 0x28C90606u);
    grid.MouseOn(30, 0, 0);  // over the second item and an empty cell
    EXPECT_EQ(grid.GetDropState(), 1);
    EXPECT_EQ(grid.GetMouseShawdowColor(), 0x284AA8A9u);
    core->SetMouseIconType(40);  // a kind this grid does not take
    grid.MouseOn(60, 30, 0);
    EXPECT_EQ(grid.GetMouseShawdowColor(), 0x28C90606u);
    grid.MouseOut();
    EXPECT_EQ(grid.GetDropState(), -1);
}

// A drop and the move away handled in one pass: no empty-handed mouse-on, no mouse-out; the next
// frame draws no shadow of the item put down.
TEST_F(UIGrid, TheShadowGoesWithTheCarriedItem)
{
    CUICore* core = CUICore::GetUICore();
    ASSERT_NE(core, nullptr);
    core->SetMousePic(uitest::kTex256A, &mng, 0, 0, 24, 24, 256, 256);
    core->SetMouseIconType(1);
    grid.MouseOn(30, 0, 0);
    EXPECT_EQ(grid.GetDropState(), 0);
    grid.Render(0, 0);
    EXPECT_EQ(grid.GetDropState(), 0) << "the carried item keeps its shadow";
    core->SetMousePic(0, nullptr, 0, 0, 0, 0, 256, 256);
    grid.Render(0, 0);
    EXPECT_EQ(grid.GetDropState(), -1);
}

TEST_F(UIGrid, CountsAreDrawnByTypeAndSize)
{
    Put(0, 0);
    Put(2, 0);
    Put(4, 0);
    grid.SetItemNumb(0, 0, 1);   // not drawn
    grid.SetItemNumb(2, 0, 12);  // white, right-aligned
    grid.SetItemNumb(4, 0, 1);
    grid.SetItemType(4, 0, 7);  // green at the left, even for 1
    grid.Render(0, 0);
    const auto px = Pixels();
    // Text pixels are smoothed: count the strongly white and the strongly green ones.
    auto count = [&](int x0, int w, bool green)
    {
        int n = 0;
        for (int y = 0; y < 28; ++y)
            for (int x = x0; x < x0 + w; ++x)
            {
                const uint32_t c = At(px, x, y);
                const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
                n += green ? (g > 0xC0 && r < 0x20 && b < 0x20) : (r > 0xC0 && g > 0xC0 && b > 0xC0);
            }
        return n;
    };
    EXPECT_EQ(count(0, 25, false), 0);
    EXPECT_EQ(count(0, 25, true), 0);
    EXPECT_GT(count(50 + 12, 14, false), 0);
    EXPECT_EQ(count(50, 8, false), 0);
    EXPECT_GT(count(100, 12, true), 0);
    // The band under an item: 0x40FF0000 over black, one pixel in from the cell's corner.
    EXPECT_EQ(At(px, 101, 1), 0xFF400000u);
    EXPECT_EQ(At(px, 100, 0), 0xFF000000u);
}
}  // namespace
