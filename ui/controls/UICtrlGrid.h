#pragma once
// CUICtrlGrid: the item grid of bags, depots, stalls and trade windows: square cells on which items of one or more
// cells lie, each with its icon, a count, a background band, a gfx behind and one in front, an effect colour, a
// tooltip and inlaid gems. Rows scroll with an attached scroll bar or the wheel; while an item is carried, a
// translucent shadow shows where it would land. ctrlGridEvent hears clicks, presses, hover and scrolling.

#include <cstdint>
#include <vector>

#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndBase.h"
#include "ui/render/PicTileInfo.h"
#include "ui/render/UIGfxMng.h"
#include "ui/text/UICtrlItemTootips.h"

class CTexture;

#pragma pack(push, 1)
// Init record of a grid: the cell picture.
struct SCTRLCLASS_INITGRID
{
    DWORD dwCellPic;
};
static_assert(sizeof(SCTRLCLASS_INITGRID) == 4);
#pragma pack(pop)

// One item record of a grid.
struct GridPropDesc
{
    GridPropDesc();
    int IsUsed() const { return Icon.pTexture != nullptr; }

    __PICTILE_INFO Icon;
    int nWidth = 0;  // pixels; the item covers width / 24 x height / 24 cells
    int nHeight = 0;
    int nColumn = 0;
    int nRow = 0;
    DWORD dwItemID = static_cast<DWORD>(-1);
    DWORD dwState = 0;
    DWORD dwBkColor = 0;
    DWORD dwEffectColor = 0;
    int nGemCount = 0;
    int nGemDesc = 0;
    int nCount = 0;
    char16_t szCount[4] = {};
    int nCountWidth = 0;
    int nCountLength = 0;
    int nType = 0;
    UIGfxInstance FrontGfx;
    UIGfxInstance BackGfx;
};

// The gems of one item: a picture and a tooltip per slot.
struct SGridGemDesc
{
    DWORD hPic[6] = {};
    UI_ITEM_TOOTIPS_DESC Tips[6];
    int nReserved[2] = {};
    int bUsed = 0;
};

class ctrlGridEvent
{
public:
    virtual ~ctrlGridEvent() = default;
    virtual void ClickGrid(DWORD, DWORD, DWORD) {}
    virtual void MouseDown(DWORD, DWORD, DWORD) {}
    virtual void MouseOnGrid(DWORD, DWORD) {}
    virtual void ScrollGrid(long) {}
    virtual void MosueOut() {}
    virtual void UpdateGrid() {}
};

class CUICtrlGrid : public CUIWndBase, public ctrlScrollBarEvent
{
public:
    static constexpr int kPitch = 25;  // pixels per cell when drawing
    static constexpr int kIconCell = 24;

    CUICtrlGrid();
    // Records hold texture references: a grid is not copied (CopyDataTo copies the items).
    CUICtrlGrid(const CUICtrlGrid&) = delete;
    CUICtrlGrid& operator=(const CUICtrlGrid&) = delete;
    ~CUICtrlGrid() override = default;

    int InitCtrl(void* record, DWORD width, DWORD height) override;
    void Render(LONG x, LONG y) override;
    void DestroyWindow() override {}
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    using ctrlScrollBarEvent::MouseOn;  // the bar's notice keeps its own name
    void MouseOut() override;
    void Click(DWORD flags, LONG x, LONG y) override;
    void MouseDown(DWORD flags, LONG x, LONG y) override;
    void MouseUp(DWORD, LONG, LONG) override {}
    void QueryPic() override;
    void ReleasePic() override;
    void ChanageScrollBar() override;

    // Size.
    void SetGridTotal(int columns, int rows);
    void SetGridSize(int columns, int rows);
    void SetGridDistance(int dx, int dy);
    void SetGridPic(DWORD pic);
    void SetGridWidth(int w);
    void SetGridHeight(int h);
    void AttachGirdEvent(ctrlGridEvent* event) { m_pEvent = event; }
    void AttachScrollBar(CUICtrlScrollBar* bar);
    void SetFirstShowGrid(int, int row);
    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }
    int GetFirstRow() const { return m_nFirstRow; }
    int GetRecordCount() const { return static_cast<int>(m_Items.size()); }

    // Items.
    void SetItem(DWORD texID, int skip, int u, int v, int width, int height, DWORD itemID, int column, int row,
                 DWORD state, int type);
    void SetItem(CTexture* texture, int u, int v, int width, int height, int column, int row, DWORD itemID, DWORD state,
                 const char16_t* ignored, int type);
    void DelItem(int column, int row);
    void DelAll();
    void SetItemNumb(int column, int row, int n);
    void SetInlayGamNumb(int column, int row, int n);
    void SetItemType(int column, int row, int type);
    int GetItemType(int column, int row) const;
    void SetItemEffectColor(int column, int row, DWORD color);
    DWORD GetItemEffectColor(int column, int row) const;
    void SetColorAt(int column, int row, int w, int h, DWORD color);
    void SetItemGfxType(int column, int row, int type);
    void SetItemGfx(int column, int row, DWORD front, DWORD back);
    void SetItemTootips(int column, int row, const UI_ITEM_TOOTIPS_DESC& desc);
    void SetCamData(int column, int row, int slot, DWORD pic, const UI_ITEM_TOOTIPS_DESC* desc);
    void SetItemBkPic(...) {}
    void QueryIconID(...) {}

    // Queries.
    int IsHaveItem(int column, int row) const;
    DWORD GetItemID(int column, int row) const;
    const GridPropDesc* GetGridInfo(int column, int row) const;
    int FindItem(DWORD id, int& column, int& row, int& width, int& height) const;
    int FindEmptyGrid(int& column, int& row, int w, int h) const;
    int FindEmptyGrid(int& column, int& row, int w, int h, DWORD id, int max) const;
    int IsCanPutDownItem(int& column, int& row, int w, int h) const;
    int IsCanPutDown(int& x, int& y, int width, int height) const;
    void WindowToGrid(int& x, int& y) const;
    void GridToWindow(int& x, int) const;
    void WindowToGrid(int& x, int& y, int width, int height) const;
    void FastWindowToGrid(int& x, int& y, int width, int height) const;
    void GetKeenItemPos(int& column, int& row) const
    {
        column = m_nKeenColumn;
        row = m_nKeenRow;
    }
    void CancelSelect();
    // Drops the shadow of the carried item, drawn at the cell under the mouse.
    void ClearShadow();
    void CopyDataTo(CUICtrlGrid* other) const;
    void DrawItemPic(int x, int y);
    void DrawBkColor(int x, int y);

    // Settings.
    void SetMouseShawdowColor(DWORD color) { m_dwShadowColor = color; }
    DWORD GetMouseShawdowColor() const { return m_dwShadowColor; }
    int GetDropState() const { return m_nDropState; }
    void GetShadowCell(int& column, int& row) const
    {
        column = m_nShadowColumn;
        row = m_nShadowRow;
    }
    void SetPanel(int panel) { m_nPanel = panel; }
    int GetPanel() const { return m_nPanel; }
    void SetSpecialGrid(int on) { m_bSpecialGrid = on; }
    int IsSpecialGrid() const { return m_bSpecialGrid; }
    void EnbleMouseShawdow(int on) { m_bMouseShadow = on; }
    int IsEnbleMouseShawdow() const { return m_bMouseShadow; }
    const UI_ITEM_TOOTIPS_DESC* GetRecordTootips(int record) const;

    // The item frame gfx for an item of columns x rows cells and a frame type (1 or 2); 0 for other sizes and types.
    static DWORD GetBkGfxIDByItemType(DWORD columns, DWORD rows, int type);
    static DWORD GetFontGfxIDByItemType(DWORD columns, DWORD rows, int type);

protected:
    int InField(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < m_nColumns && row < m_nRows && !m_CellMap.empty();
    }
    GridPropDesc* RecordAt(int column, int row);
    const GridPropDesc* RecordAt(int column, int row) const;
    int FindGridIndex(int from) const;
    void CoverCells(const GridPropDesc& rec, int index);
    void ClearRecord(GridPropDesc& rec);
    void FitWindow();
    void SetScrollbarRange();
    void SetItemTootipsPos(int column, int row);
    void PlaceGemWindow(const GridPropDesc& rec);
    void Select(int x, int y);
    int CountItemChanges(int column, int row, int w, int h, int* firstIndex) const;
    void StartGfx(GridPropDesc& rec, DWORD front, DWORD back);
    int CellW() const { return m_nCellWidth - m_nDistanceX; }
    int CellH() const { return m_nCellHeight - m_nDistanceY; }

    DWORD m_hCellPic = 0;
    int m_nCellWidth = 25;
    int m_nCellHeight = 25;
    int m_nShowRows = 1;
    int m_nShowColumns = 1;
    int m_nColumns = 1;
    int m_nRows = 1;
    int m_nFirstColumn = 0;
    int m_nFirstRow = 0;
    int m_nShadowColumn = -1;
    int m_nShadowRow = -1;
    int m_nDropState = -1;
    int m_nShadowWidth = 0;
    int m_nShadowHeight = 0;
    DWORD m_dwShadowColor = 0;
    int m_nLastRow = 0;
    int m_nDistanceX = 0;
    int m_nDistanceY = 0;
    std::vector<int> m_CellMap;
    std::vector<GridPropDesc> m_Items;
    std::vector<UI_ITEM_TOOTIPS_DESC> m_Tips;
    int m_nNextRecord = 0;
    ctrlGridEvent* m_pEvent = nullptr;
    CUICtrlScrollBar* m_pScrollBar = nullptr;
    int m_nPanel = -1;
    std::vector<SGridGemDesc> m_Gems;  // index 0 unused
    int m_bSpecialGrid = 0;
    int m_bMouseShadow = 1;
    int m_nKeenColumn = -1;
    int m_nKeenRow = -1;
};
