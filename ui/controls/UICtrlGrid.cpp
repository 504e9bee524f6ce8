#include "ui/controls/UICtrlGrid.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "system/core/SysGlobals.h"
#include "ui/core/UICore.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/TextureMng.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"

namespace
{
// Item frame gfx by size (index 4 x (rows - 1) + (columns - 1)): back and front of types 1 and 2.
struct SItemGfxRow
{
    DWORD back1, front1, back2, front2;
};
constexpr SItemGfxRow kItemGfx[16] = {
    {77, 78, 91, 92}, {0, 0, 0, 0},     {0, 0, 0, 0}, {0, 0, 0, 0},  // 1 row
    {75, 76, 89, 90}, {69, 70, 83, 84}, {0, 0, 0, 0}, {0, 0, 0, 0},  // 2 rows
    {73, 74, 87, 88}, {67, 68, 81, 82}, {0, 0, 0, 0}, {0, 0, 0, 0},  // 3 rows
    {71, 72, 85, 86}, {65, 66, 79, 80}, {0, 0, 0, 0}, {0, 0, 0, 0},  // 4 rows
};

const SItemGfxRow* GfxRowByIndex(int index)
{
    return index >= 0 && index < 16 ? &kItemGfx[index] : nullptr;
}

const SItemGfxRow* ItemGfxRow(DWORD columns, DWORD rows)
{
    if (columns < 1 || rows < 1 || columns > 4 || rows > 4) return nullptr;
    return &kItemGfx[4 * (rows - 1) + (columns - 1)];
}
}  // namespace

DWORD CUICtrlGrid::GetBkGfxIDByItemType(DWORD columns, DWORD rows, int type)
{
    const SItemGfxRow* r = ItemGfxRow(columns, rows);
    if (!r) return 0;
    return type == 1 ? r->back1 : type == 2 ? r->back2 : 0;
}

DWORD CUICtrlGrid::GetFontGfxIDByItemType(DWORD columns, DWORD rows, int type)
{
    const SItemGfxRow* r = ItemGfxRow(columns, rows);
    if (!r) return 0;
    return type == 1 ? r->front1 : type == 2 ? r->front2 : 0;
}

namespace
{
constexpr DWORD kGridBandOn = 0x662D568A;
constexpr DWORD kGridBandOff = 0x40FF0000;
constexpr DWORD kGridShadowFits = 0x284AA8A9;
constexpr DWORD kGridShadowBlocked = 0x28C90606;

int GridPicW(DWORD pic)
{
    const CUIDriver* drv = CUIDriver::s_pDriver;
    return drv && drv->IsValid(pic) ? static_cast<int>(drv->GetPicWidth(pic)) : 0;
}

int GridPicH(DWORD pic)
{
    const CUIDriver* drv = CUIDriver::s_pDriver;
    return drv && drv->IsValid(pic) ? static_cast<int>(drv->GetPicHeight(pic)) : 0;
}

int GridScreenHeight()
{
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    return cfg ? static_cast<int>(Vantor_GetWinCyByRes(cfg->eResolution)) : 0;
}

// The part of an item inside the visible cells: its first visible cell and how many cells show.
struct SGridVisible
{
    int column, row, columns, rows;
};
}  // namespace

GridPropDesc::GridPropDesc()
{
    std::memset(static_cast<void*>(&Icon), 0, sizeof Icon);
    Icon.Clear();
}

CUICtrlGrid::CUICtrlGrid() = default;

int CUICtrlGrid::InitCtrl(void* record, DWORD width, DWORD height)
{
    if (record) m_hCellPic = static_cast<const SCTRLCLASS_INITGRID*>(record)->dwCellPic;
    if (width == 0 || height == 0)
    {
        width = static_cast<DWORD>(GridPicW(m_hCellPic));
        height = static_cast<DWORD>(GridPicH(m_hCellPic));
    }
    SetWindowSize(width, height);
    RegistryWindow();
    return 1;
}

void CUICtrlGrid::SetGridTotal(int columns, int rows)
{
    if (columns < 0 || rows < 0) return;
    if (m_Items.empty() || columns != m_nColumns || rows != m_nRows)
    {
        const int64_t cells = static_cast<int64_t>(columns) * rows;
        m_nColumns = columns;
        m_nRows = rows;
        try
        {
            m_Items.assign(static_cast<size_t>(cells + 1), GridPropDesc());
            m_CellMap.assign(static_cast<size_t>(cells), 0);
            m_Tips.assign(static_cast<size_t>(cells + 1), UI_ITEM_TOOTIPS_DESC());
        }
        catch (const std::exception&)
        {
            m_Items.clear();
            m_CellMap.clear();
            m_Tips.clear();
            m_nShowRows = m_nShowColumns = m_nColumns = m_nRows = 0;
            return;
        }
    }
    std::fill(m_CellMap.begin(), m_CellMap.end(), 0);
    for (GridPropDesc& r : m_Items) r = GridPropDesc();
    m_nNextRecord = 1;
}

void CUICtrlGrid::FitWindow()
{
    SetWindowSize(static_cast<DWORD>(std::max(0, m_nShowColumns * (m_nCellWidth + m_nDistanceX) - m_nDistanceX)),
                  static_cast<DWORD>(std::max(0, m_nShowRows * (m_nCellHeight + m_nDistanceY) - m_nDistanceY)));
}

void CUICtrlGrid::SetGridSize(int columns, int rows)
{
    m_nShowColumns = columns;
    m_nShowRows = rows;
    FitWindow();
}

void CUICtrlGrid::SetGridDistance(int dx, int dy)
{
    m_nDistanceX = dx;
    m_nDistanceY = dy;
    FitWindow();
}

void CUICtrlGrid::SetGridPic(DWORD pic)
{
    m_hCellPic = pic;
    m_nCellWidth = GridPicW(pic);
    m_nCellHeight = GridPicH(pic);
    FitWindow();
}

void CUICtrlGrid::SetGridWidth(int w)
{
    m_nCellWidth = w;
    m_dwWidth = static_cast<DWORD>(std::max(0, w * m_nShowColumns));
}

void CUICtrlGrid::SetGridHeight(int h)
{
    m_nCellHeight = h;
    m_dwHeight = static_cast<DWORD>(std::max(0, h * m_nShowRows));
}

void CUICtrlGrid::AttachScrollBar(CUICtrlScrollBar* bar)
{
    m_pScrollBar = bar;
    if (bar) bar->AttachScrollBarEvent(this);
}

void CUICtrlGrid::SetFirstShowGrid(int, int row)
{
    if (row < 0) row = 0;
    if (row > m_nRows - m_nShowRows) row = std::max(m_nRows - m_nShowRows, 0);
    m_nFirstRow = row;
    m_nFirstColumn = 0;
}

void CUICtrlGrid::ChanageScrollBar()
{
    if (m_pScrollBar) SetFirstShowGrid(0, static_cast<int>(m_pScrollBar->GetShowNumb()));
}

GridPropDesc* CUICtrlGrid::RecordAt(int column, int row)
{
    if (!InField(column, row)) return nullptr;
    const int index = m_CellMap[static_cast<size_t>(column + row * m_nColumns)];
    return index > 0 && index < static_cast<int>(m_Items.size()) ? &m_Items[static_cast<size_t>(index)] : nullptr;
}

const GridPropDesc* CUICtrlGrid::RecordAt(int column, int row) const
{
    return const_cast<CUICtrlGrid*>(this)->RecordAt(column, row);
}

int CUICtrlGrid::FindGridIndex(int from) const
{
    const int n = static_cast<int>(m_Items.size());
    // Record 0 stands for an empty cell; records 1 .. columns x rows hold items.
    for (int i = std::max(from, 1); i < n; ++i)
        if (!m_Items[static_cast<size_t>(i)].IsUsed()) return i;
    for (int i = 1; i < std::min(from, n); ++i)
        if (!m_Items[static_cast<size_t>(i)].IsUsed()) return i;
    return -1;
}

// The cells an item covers, cut at the field's edge.
void CUICtrlGrid::CoverCells(const GridPropDesc& rec, int index)
{
    const int cols = rec.nWidth / kIconCell, rows = rec.nHeight / kIconCell;
    for (int r = rec.nRow; r < rec.nRow + rows && r < m_nRows; ++r)
        for (int c = rec.nColumn; c < rec.nColumn + cols && c < m_nColumns; ++c)
            if (r >= 0 && c >= 0) m_CellMap[static_cast<size_t>(c + r * m_nColumns)] = index;
}

void CUICtrlGrid::SetScrollbarRange()
{
    if (!m_pScrollBar) return;
    if (m_nRows < m_nLastRow + m_nShowRows)
        m_pScrollBar->SetRange(0, m_nRows - m_nShowRows);
    else
        m_pScrollBar->SetRange(0, m_nLastRow);
}

void CUICtrlGrid::SetItem(DWORD texID, int skip, int u, int v, int width, int height, DWORD itemID, int column, int row,
                          DWORD state, int type)
{
    if (m_Items.empty() || !InField(column, row)) return;
    if (width >= static_cast<int>(m_dwWidth) || height >= static_cast<int>(m_dwHeight) || width <= 0 || height <= 0)
        width = height = kIconCell;
    if (texID == static_cast<DWORD>(-1) || skip) return;
    CTextureMng* mng = g_SysGobals.pUITexMng;
    CTexture* texture = mng ? mng->QueryTexture(texID, 1, nullptr, D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0) : nullptr;
    if (!texture) return;
    const int index = FindGridIndex(m_nNextRecord);
    if (index < 0)
    {
        mng->ReleaseTexture(texID, 1);
        return;
    }
    m_nNextRecord = index + 1;
    GridPropDesc& rec = m_Items[static_cast<size_t>(index)];
    ClearRecord(rec);
    CUIDriver::TransformUV(rec.Icon, u, v, width, height, 256, 256);
    rec.Icon.bValid = 1;
    rec.Icon.dwTexID = texID;
    rec.Icon.pTexture = texture;
    rec.Icon.pTextureMng = mng;
    rec.Icon.nQueryCount = 1;
    rec.nWidth = width;
    rec.nHeight = height;
    rec.nColumn = column;
    rec.nRow = row;
    rec.dwState = state;
    rec.dwItemID = itemID;
    rec.nType = type;
    rec.dwBkColor = state ? kGridBandOn : kGridBandOff;
    CoverCells(rec, index);
    if (row > m_nLastRow)
    {
        m_nLastRow = row;
        SetScrollbarRange();
    }
    if (column == m_nKeenColumn && row == m_nKeenRow) SetItemTipsPoint(nullptr);
}

void CUICtrlGrid::SetItem(CTexture* texture, int u, int v, int width, int height, int column, int row, DWORD itemID,
                          DWORD state, const char16_t*, int type)
{
    if (m_Items.empty() || !InField(column, row) || !texture) return;
    if (width >= static_cast<int>(m_dwWidth) || height >= static_cast<int>(m_dwHeight) || width <= 0 || height <= 0)
        return;
    const int index = FindGridIndex(m_nNextRecord);
    if (index < 0) return;
    m_nNextRecord = index + 1;
    GridPropDesc& rec = m_Items[static_cast<size_t>(index)];
    ClearRecord(rec);
    CUIDriver::TransformUV(rec.Icon, u, v, width, height, 256, 256);
    rec.Icon.bValid = 1;
    rec.Icon.pTexture = texture;
    rec.nWidth = width;
    rec.nHeight = height;
    rec.nColumn = column;
    rec.nRow = row;
    rec.dwState = state;
    rec.dwItemID = itemID;
    rec.nType = type;
    rec.dwBkColor = state ? kGridBandOn : kGridBandOff;
    CoverCells(rec, index);
    if (column == m_nKeenColumn && row == m_nKeenRow) SetItemTipsPoint(nullptr);
}

void CUICtrlGrid::ClearRecord(GridPropDesc& rec)
{
    if (m_bQuery && CUIGfxMng::s_pUIGfxMng)
    {
        if (rec.FrontGfx.dwGfxID) CUIGfxMng::s_pUIGfxMng->ReleaseGfx(rec.FrontGfx.dwGfxID);
        if (rec.BackGfx.dwGfxID) CUIGfxMng::s_pUIGfxMng->ReleaseGfx(rec.BackGfx.dwGfxID);
    }
    rec.FrontGfx.ClearUp();
    rec.BackGfx.ClearUp();
    rec.Icon.Clear();
    rec.dwItemID = static_cast<DWORD>(-1);
    rec.dwEffectColor = 0;
    rec.nGemCount = 0;
    rec.nGemDesc = 0;
    rec.nCount = 0;
    rec.szCount[0] = 0;
    rec.nCountLength = rec.nCountWidth = 0;
}

void CUICtrlGrid::DelItem(int column, int row)
{
    GridPropDesc* rec = RecordAt(column, row);
    if (!rec) return;
    const GridPropDesc copy = *rec;
    ClearRecord(*rec);
    CoverCells(copy, 0);
    if (column == m_nKeenColumn && row == m_nKeenRow) SetItemTipsPoint(nullptr);
}

void CUICtrlGrid::DelAll()
{
    if (m_CellMap.empty()) return;
    std::fill(m_CellMap.begin(), m_CellMap.end(), 0);
    for (GridPropDesc& rec : m_Items) ClearRecord(rec);
    m_nNextRecord = 1;
    m_nFirstColumn = m_nFirstRow = 0;
    if (m_pScrollBar) m_pScrollBar->SetPos(0);
}

void CUICtrlGrid::SetItemNumb(int column, int row, int n)
{
    GridPropDesc* rec = RecordAt(column, row);
    if (!rec) return;
    rec->nCount = n;
    const int v = n < 0 ? 0 : n;
    int len = 0;
    // From 1000 on the first character is past '9': such counts are not shown meaningfully.
    if (v >= 100) rec->szCount[len++] = static_cast<char16_t>(static_cast<uint32_t>(u'0' + v / 100));
    if (v >= 10) rec->szCount[len++] = static_cast<char16_t>(u'0' + v / 10 % 10);
    rec->szCount[len++] = static_cast<char16_t>(u'0' + v % 10);
    rec->szCount[len] = 0;
    rec->nCountLength = len;
    rec->nCountWidth = CUIDriver::s_pDriver ? CUIDriver::s_pDriver->GetStringWidth(rec->szCount, len, 1, 0, 0, 0) : 0;
}

void CUICtrlGrid::SetInlayGamNumb(int column, int row, int n)
{
    if (GridPropDesc* rec = RecordAt(column, row)) rec->nGemCount = n >= 0 && n <= 6 ? n : 0;
}

void CUICtrlGrid::SetItemType(int column, int row, int type)
{
    if (GridPropDesc* rec = RecordAt(column, row)) rec->nType = type;
}

int CUICtrlGrid::GetItemType(int column, int row) const
{
    const GridPropDesc* rec = RecordAt(column, row);
    return rec ? rec->nType : -1;
}

void CUICtrlGrid::SetItemEffectColor(int column, int row, DWORD color)
{
    if (GridPropDesc* rec = RecordAt(column, row)) rec->dwEffectColor = color;
}

DWORD CUICtrlGrid::GetItemEffectColor(int column, int row) const
{
    const GridPropDesc* rec = RecordAt(column, row);
    return rec ? rec->dwEffectColor : 0;
}

void CUICtrlGrid::SetColorAt(int column, int row, int w, int h, DWORD color)
{
    for (int r = row; r < row + h; ++r)
        for (int c = column; c < column + w; ++c)
            if (GridPropDesc* rec = RecordAt(c, r)) rec->dwBkColor = color;
}

void CUICtrlGrid::StartGfx(GridPropDesc& rec, DWORD front, DWORD back)
{
    CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    if (m_bQuery && gfx)
    {
        if (rec.FrontGfx.dwGfxID) gfx->ReleaseGfx(rec.FrontGfx.dwGfxID);
        if (rec.BackGfx.dwGfxID) gfx->ReleaseGfx(rec.BackGfx.dwGfxID);
    }
    rec.FrontGfx.ClearUp();
    rec.BackGfx.ClearUp();
    rec.FrontGfx.bLoop = rec.BackGfx.bLoop = 1;
    rec.FrontGfx.dwGfxID = front;
    rec.BackGfx.dwGfxID = back;
    if (gfx)
    {
        gfx->InitGfxInstanceByGfxID(rec.FrontGfx, front);
        gfx->InitGfxInstanceByGfxID(rec.BackGfx, back);
        if (m_bQuery)
        {
            if (front) gfx->QueryGfx(front);
            if (back) gfx->QueryGfx(back);
        }
    }
}

void CUICtrlGrid::SetItemGfxType(int column, int row, int type)
{
    GridPropDesc* rec = RecordAt(column, row);
    if (!rec) return;
    const int c = (rec->nWidth + 12) / kIconCell, r = (rec->nHeight + 12) / kIconCell;
    const SItemGfxRow* gfx = GfxRowByIndex(4 * (r - 1) + (c - 1));
    DWORD back = 0, front = 0;
    if (gfx && type == 1)
    {
        back = gfx->back1;
        front = gfx->front1;
    }
    else if (gfx && type == 2)
    {
        back = gfx->back2;
        front = gfx->front2;
    }
    StartGfx(*rec, front, back);
}

void CUICtrlGrid::SetItemGfx(int column, int row, DWORD front, DWORD back)
{
    if (GridPropDesc* rec = RecordAt(column, row)) StartGfx(*rec, front, back);
}

void CUICtrlGrid::SetItemTootips(int column, int row, const UI_ITEM_TOOTIPS_DESC& desc)
{
    if (!InField(column, row)) return;
    const int index = m_CellMap[static_cast<size_t>(column + row * m_nColumns)];
    if (index <= 0 || index >= static_cast<int>(m_Tips.size())) return;
    UI_ITEM_TOOTIPS_DESC& tips = m_Tips[static_cast<size_t>(index)];
    int anchor[4];
    std::copy(std::begin(tips.m_rcAnchor), std::end(tips.m_rcAnchor), anchor);
    tips = desc;
    std::copy(std::begin(anchor), std::end(anchor), tips.m_rcAnchor);
    tips.m_ePosType = static_cast<ENUM_TOOTIPS_POS_TYPE>(4);
    if (column == m_nKeenColumn && row == m_nKeenRow) SetItemTootipsPos(column, row);
}

const UI_ITEM_TOOTIPS_DESC* CUICtrlGrid::GetRecordTootips(int record) const
{
    return record > 0 && record < static_cast<int>(m_Tips.size()) ? &m_Tips[static_cast<size_t>(record)] : nullptr;
}

void CUICtrlGrid::SetCamData(int column, int row, int slot, DWORD pic, const UI_ITEM_TOOTIPS_DESC* desc)
{
    GridPropDesc* rec = RecordAt(column, row);
    if (!rec || slot < 0 || slot > 5) return;
    if (m_Gems.empty()) m_Gems.resize(1);
    int index = rec->nGemDesc;
    if (index <= 0 || index >= static_cast<int>(m_Gems.size()))
    {
        index = -1;
        for (int i = 1; i < static_cast<int>(m_Gems.size()); ++i)
            if (!m_Gems[static_cast<size_t>(i)].bUsed)
            {
                index = i;
                break;
            }
        if (index < 0)
        {
            index = static_cast<int>(m_Gems.size());
            m_Gems.resize(m_Gems.size() + 16);
        }
    }
    SGridGemDesc& gem = m_Gems[static_cast<size_t>(index)];
    if (gem.hPic[slot] && CUIDriver::s_pDriver) CUIDriver::s_pDriver->DelPic(gem.hPic[slot]);
    if (desc)
    {
        gem.hPic[slot] = pic;
        gem.Tips[slot] = *desc;
        gem.bUsed = 1;
        rec->nGemDesc = index;
    }
    else
    {
        gem.hPic[slot] = 0;
        gem.bUsed = 0;
        rec->nGemDesc = 0;
    }
}

// --- queries ---

int CUICtrlGrid::IsHaveItem(int column, int row) const
{
    return InField(column, row) ? m_CellMap[static_cast<size_t>(column + row * m_nColumns)] : 0;
}

DWORD CUICtrlGrid::GetItemID(int column, int row) const
{
    const GridPropDesc* rec = RecordAt(column, row);
    return rec ? rec->dwItemID : static_cast<DWORD>(-1);
}

const GridPropDesc* CUICtrlGrid::GetGridInfo(int column, int row) const
{
    return RecordAt(column, row);
}

int CUICtrlGrid::FindItem(DWORD id, int& column, int& row, int& width, int& height) const
{
    for (const GridPropDesc& rec : m_Items)
        if (rec.dwItemID == id)
        {
            column = rec.nColumn;
            row = rec.nRow;
            width = rec.nWidth;
            height = rec.nHeight;
            return 1;
        }
    return 0;
}

int CUICtrlGrid::FindEmptyGrid(int& column, int& row, int w, int h) const
{
    return FindEmptyGrid(column, row, w, h, static_cast<DWORD>(-1), 0);
}

int CUICtrlGrid::FindEmptyGrid(int& column, int& row, int w, int h, DWORD id, int max) const
{
    if (m_CellMap.empty() || w <= 0 || h <= 0) return 0;
    const int c0 = std::max(column, 0), r0 = std::max(row, 0);
    if (c0 + w >= m_nColumns || r0 + h >= m_nRows) return 0;
    for (int r = r0; r + h <= m_nRows; ++r)
        for (int c = c0; c + w <= m_nColumns; ++c)
        {
            int first = 0;
            for (int y = r; y < r + h && !first; ++y)
                for (int x = c; x < c + w && !first; ++x) first = m_CellMap[static_cast<size_t>(x + y * m_nColumns)];
            bool fits = first == 0;
            if (!fits && max > 1)
            {
                const GridPropDesc& rec = m_Items[static_cast<size_t>(first)];
                fits = rec.dwItemID == id && rec.nCount < max;
            }
            if (fits)
            {
                column = c;
                row = r;
                return 1;
            }
        }
    return 0;
}

int CUICtrlGrid::CountItemChanges(int column, int row, int w, int h, int* firstIndex) const
{
    int changes = 0, last = 0;
    for (int r = row; r < row + h; ++r)
        for (int c = column; c < column + w; ++c)
        {
            const int index = m_CellMap[static_cast<size_t>(c + r * m_nColumns)];
            if (index && index != last)
            {
                ++changes;
                if (firstIndex && !*firstIndex) *firstIndex = index;
                last = index;
            }
        }
    return changes;
}

int CUICtrlGrid::IsCanPutDownItem(int& column, int& row, int w, int h) const
{
    if (m_CellMap.empty() || column < 0 || row < 0 || w < 0 || h < 0) return 0;
    if (static_cast<int64_t>(column) + w > m_nColumns || static_cast<int64_t>(row) + h > m_nRows) return 0;
    int first = 0;
    const int changes = CountItemChanges(column, row, w, h, &first);
    if (changes > 1) return 0;
    if (changes == 1)
    {
        const GridPropDesc& rec = m_Items[static_cast<size_t>(first)];
        column = rec.nColumn;
        row = rec.nRow;
        return 1;
    }
    column = row = -1;
    return 1;
}

int CUICtrlGrid::IsCanPutDown(int& x, int& y, int width, int height) const
{
    WindowToGrid(x, y, width, height);
    const int w = width / kIconCell, h = height / kIconCell;
    if (m_CellMap.empty() || x < 0 || y < 0 || x + w > m_nColumns || y + h > m_nRows) return 0;
    return CountItemChanges(x, y, w, h, nullptr) == 0;
}

void CUICtrlGrid::WindowToGrid(int& x, int& y) const
{
    x = (CellW() ? x / CellW() : 0) + m_nFirstColumn;
    y = (CellH() ? y / CellH() : 0) + m_nFirstRow;
}

void CUICtrlGrid::GridToWindow(int& x, int) const
{
    x = (x - m_nFirstColumn) * CellW() + 1;
}

void CUICtrlGrid::WindowToGrid(int& x, int& y, int width, int height) const
{
    if (const CUICore* core = CUICore::GetUICore())
    {
        x -= core->GetSpotsHotX();
        y -= core->GetSpotsHotY();
    }
    x = std::max(0, std::min(x, static_cast<int>(m_dwWidth) - width));
    y = std::max(0, std::min(y, static_cast<int>(m_dwHeight) - height));
    WindowToGrid(x, y);
}

void CUICtrlGrid::FastWindowToGrid(int& x, int& y, int width, int height) const
{
    if (width == 0) width = kIconCell;
    if (height == 0) height = kIconCell;
    x -= width / kIconCell + width / 2;
    y -= height / kIconCell + height / 2;
    if (x % 25 > 13) x += 13;
    if (y % 25 > 13) y += 13;
    WindowToGrid(x, y);
}

void CUICtrlGrid::ClearShadow()
{
    m_nShadowColumn = m_nShadowRow = -1;
    m_nShadowWidth = m_nShadowHeight = 0;
    m_nDropState = -1;
}

void CUICtrlGrid::CancelSelect()
{
    ClearShadow();
    SetItemTipsPoint(nullptr);
}

void CUICtrlGrid::CopyDataTo(CUICtrlGrid* other) const
{
    if (!other || other == this) return;
    if (other->m_pScrollBar && m_pScrollBar)
    {
        other->m_pScrollBar->SetRange(m_pScrollBar->GetMinVal(), m_pScrollBar->GetMaxVal());
        other->m_pScrollBar->SetPos(0);
    }
    if (other->m_nColumns != m_nColumns && other->m_nColumns != m_nRows) return;
    if (other->m_Items.size() != m_Items.size()) return;  // the arrays would not line up
    for (GridPropDesc& rec : other->m_Items) other->ClearRecord(rec);
    other->m_Items = m_Items;
    other->m_CellMap = m_CellMap;
    other->m_Tips = m_Tips;
    other->m_nNextRecord = m_nNextRecord;
    // Each copied icon holds a texture reference of its own.
    for (GridPropDesc& rec : other->m_Items)
    {
        if (!rec.IsUsed() || !rec.Icon.pTextureMng) continue;
        CTexture* t =
            rec.Icon.pTextureMng->QueryTexture(rec.Icon.dwTexID, 1, nullptr, D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0);
        if (!t) rec.Icon.Clear();
        rec.Icon.pTexture = t;
    }
    other->m_nFirstColumn = other->m_nFirstRow = 0;
    other->m_Gems = m_Gems;
}

// --- mouse ---

void CUICtrlGrid::Select(int x, int y)
{
    if (!m_bMouseShadow) return;
    const CUICore* core = CUICore::GetUICore();
    if (!core || !core->IsPicOnMouse())
    {
        CancelSelect();
        return;
    }
    const DWORD pic = core->GetMousePic();
    const int width = GridPicW(pic), height = GridPicH(pic);
    int c = x, r = y;
    WindowToGrid(c, r, width, height);
    if (c == m_nShadowColumn && r == m_nShadowRow) return;
    m_nShadowColumn = c;
    m_nShadowRow = r;
    m_nShadowWidth = width / kIconCell;
    m_nShadowHeight = height / kIconCell;
    const int kind = core->GetMouseIconType();
    if (kind < 0 || kind > 39)
    {
        m_nDropState = 2;
        m_dwShadowColor = kGridShadowBlocked;
        return;
    }
    // Only the cells inside the field count.
    const int w = std::max(0, std::min(m_nShadowWidth, m_nColumns - c));
    const int h = std::max(0, std::min(m_nShadowHeight, m_nRows - r));
    m_nDropState = m_CellMap.empty() || c < 0 || r < 0 ? 0 : CountItemChanges(c, r, w, h, nullptr);
    m_dwShadowColor = m_nDropState < 2 ? kGridShadowFits : kGridShadowBlocked;
}

void CUICtrlGrid::MouseOn(LONG x, LONG y, LONG wheel)
{
    if (m_CellMap.empty()) return;
    Select(static_cast<int>(x), static_cast<int>(y));
    int column = static_cast<int>(x), row = static_cast<int>(y);
    WindowToGrid(column, row);
    if (!InField(column, row)) return;
    if (m_pEvent) m_pEvent->MouseOnGrid(static_cast<DWORD>(column), static_cast<DWORD>(row));
    if (wheel > 0)
    {
        SetFirstShowGrid(0, m_nFirstRow - 1);
        if (m_pScrollBar) m_pScrollBar->SetPos(m_nFirstRow);
    }
    else if (wheel < 0)
    {
        SetFirstShowGrid(0, m_nFirstRow + 1);
        if (m_pScrollBar)
        {
            m_pScrollBar->SetPos(m_nFirstRow);
            m_nFirstRow = static_cast<int>(m_pScrollBar->GetShowNumb());
        }
    }
    if (wheel && m_pEvent) m_pEvent->ScrollGrid(wheel);
    SetItemTootipsPos(column, row);
}

void CUICtrlGrid::Click(DWORD flags, LONG x, LONG y)
{
    int column = static_cast<int>(x), row = static_cast<int>(y);
    WindowToGrid(column, row);
    if (m_pEvent) m_pEvent->ClickGrid(flags, static_cast<DWORD>(column), static_cast<DWORD>(row));
    if (s_pInlayWnd) s_pInlayWnd->ShowWindow(0);
}

void CUICtrlGrid::MouseDown(DWORD flags, LONG x, LONG y)
{
    int column = static_cast<int>(x), row = static_cast<int>(y);
    WindowToGrid(column, row);
    if (m_pEvent) m_pEvent->MouseDown(flags, static_cast<DWORD>(column), static_cast<DWORD>(row));
    if (s_pInlayWnd) s_pInlayWnd->ShowWindow(0);
}

void CUICtrlGrid::MouseOut()
{
    if (s_pInlayWnd && s_pInlayWnd != s_pCurMouseWnd) s_pInlayWnd->ShowWindow(0);
    ClearShadow();
    SetItemTipsPoint(nullptr);
    m_nKeenColumn = m_nKeenRow = -1;
}

void CUICtrlGrid::SetItemTootipsPos(int column, int row)
{
    const GridPropDesc* rec = RecordAt(column, row);
    CUIWndBase* inlay = s_pInlayWnd;
    if (!rec)
    {
        if (inlay) inlay->ShowWindow(0);
        SetItemTipsPoint(nullptr);
        return;
    }
    m_nKeenColumn = rec->nColumn;
    m_nKeenRow = rec->nRow;
    const int index = m_CellMap[static_cast<size_t>(column + row * m_nColumns)];
    SetItemTips(&m_Tips[static_cast<size_t>(index)], static_cast<ENUM_TOOTIPS_POS_TYPE>(4));
    const int left = (rec->nColumn - m_nFirstColumn) * kPitch, top = (rec->nRow - m_nFirstRow) * kPitch;
    if (rec->nGemCount > 0 && inlay)
    {
        const int iw = static_cast<int>(inlay->GetWindowWidth()), ih = static_cast<int>(inlay->GetWindowHeight());
        SetItemIipsRect(left + rec->nWidth / 2 - iw / 2, top + rec->nHeight, iw, ih,
                        static_cast<ENUM_TOOTIPS_POS_TYPE>(4));
        const CUICore* core = CUICore::GetUICore();
        if (!core || !core->IsPicOnMouse() || core->GetMouseIconType() == 3) PlaceGemWindow(*rec);
    }
    else
        SetItemIipsRect(left, top, rec->nWidth, rec->nHeight, static_cast<ENUM_TOOTIPS_POS_TYPE>(4));
}

void CUICtrlGrid::PlaceGemWindow(const GridPropDesc& rec)
{
    CUIWndBase* inlay = s_pInlayWnd;
    if (!inlay) return;
    const bool noPanel = m_nPanel == -1;
    inlay->SetWindowData(0, noPanel ? static_cast<uintptr_t>(-1) : static_cast<uintptr_t>(m_nPanel));
    inlay->SetWindowData(1, noPanel ? static_cast<uintptr_t>(-1) : static_cast<uintptr_t>(rec.nGemCount));
    inlay->SetWindowData(2, noPanel ? static_cast<uintptr_t>(-1) : static_cast<uintptr_t>(rec.nColumn));
    inlay->SetWindowData(3, noPanel ? static_cast<uintptr_t>(-1) : static_cast<uintptr_t>(rec.nRow));
    if (inlay != m_pFather) inlay->SetFatherWnd(m_pFather);
    inlay->ChangWindowSize(rec.nGemCount > 3 ? 1 : 0);
    inlay->ShowWindow(1);
    // Centred under the item, or 3 pixels into it from above when it would leave the screen.
    const LONG iw = static_cast<LONG>(inlay->GetWindowWidth()), ih = static_cast<LONG>(inlay->GetWindowHeight());
    const LONG left = m_nX + (rec.nColumn - m_nFirstColumn) * kPitch, top = m_nY + (rec.nRow - m_nFirstRow) * kPitch;
    LONG px = left + rec.nWidth / 2 - iw / 2, py = top + rec.nHeight;
    LONG sx = 0, sy = 0;
    if (m_pFather) m_pFather->GetScreenPosition(sx, sy);
    if (sy + py + ih > GridScreenHeight()) py = top - ih + 3;
    inlay->SetWindowPosition(px, py);
}

// --- drawing ---

void CUICtrlGrid::Render(LONG x, LONG y)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv || !m_bRender) return;
    const int X = static_cast<int>(x + m_nX), Y = static_cast<int>(y + m_nY);
    if (m_hCellPic)
        for (int r = 0; r < m_nShowRows; ++r)
            for (int c = 0; c < m_nShowColumns; ++c)
                drv->DrawPic(m_hCellPic, X + c * (m_nCellWidth + m_nDistanceX), Y + r * (m_nCellHeight + m_nDistanceY));
    if (!m_Items.empty())
    {
        const RECT oldClip = drv->m_rcClip;
        drv->m_rcClip = RECT{X, Y, X + static_cast<LONG>(m_dwWidth), Y + static_cast<LONG>(m_dwHeight)};
        DrawBkColor(X, Y);
        DrawItemPic(X, Y);
        drv->EndBatch();
        drv->m_rcClip = oldClip;
    }
    // The shadow of a carried item goes with the item: a drop and a move away handled in one pass
    // (a loaded machine) reach neither an empty-handed mouse-on nor this grid's mouse-out.
    if (m_nDropState != -1)
        if (const CUICore* core = CUICore::GetUICore(); !core || !core->IsPicOnMouse()) ClearShadow();
    if (m_nDropState != -1)
    {
        const int w = m_nShadowWidth * kPitch, h = m_nShadowHeight * kPitch;
        int sx = (m_nShadowColumn - m_nFirstColumn) * kPitch, sy = (m_nShadowRow - m_nFirstRow) * kPitch;
        if (sx + w > m_nShowColumns * kPitch) sx = m_nShowColumns * kPitch - w;
        if (sy + h > m_nShowRows * kPitch) sy = m_nShowRows * kPitch - h;
        drv->FillScreen(X + sx, Y + sy, w, h, m_dwShadowColor, 0.0f);
    }
}

namespace
{
bool GridVisiblePart(const GridPropDesc& rec, int firstColumn, int firstRow, int showColumns, int showRows,
                     SGridVisible& out)
{
    const int cols = std::max(rec.nWidth / CUICtrlGrid::kIconCell, 1),
              rows = std::max(rec.nHeight / CUICtrlGrid::kIconCell, 1);
    out.column = std::max(rec.nColumn, firstColumn);
    out.row = std::max(rec.nRow, firstRow);
    out.columns = std::min(rec.nColumn + cols, firstColumn + showColumns) - out.column;
    out.rows = std::min(rec.nRow + rows, firstRow + showRows) - out.row;
    return out.columns > 0 && out.rows > 0;
}
}  // namespace

void CUICtrlGrid::DrawBkColor(int x, int y)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv) return;
    for (size_t i = 1; i < m_Items.size(); ++i)
    {
        const GridPropDesc& rec = m_Items[i];
        SGridVisible v;
        if (!rec.IsUsed() || !GridVisiblePart(rec, m_nFirstColumn, m_nFirstRow, m_nShowColumns, m_nShowRows, v))
            continue;
        const int left = x + (v.column - m_nFirstColumn) * kPitch, top = y + (v.row - m_nFirstRow) * kPitch;
        drv->FillScreen(left + 1, top + 1, v.columns * kPitch - 1, v.rows * kPitch - 1, rec.dwBkColor, 0.0f);
    }
}

void CUICtrlGrid::DrawItemPic(int x, int y)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv) return;
    CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    const int fh = drv->GetFontHeight();
    for (size_t i = 1; i < m_Items.size(); ++i)
    {
        GridPropDesc& rec = m_Items[i];
        SGridVisible v;
        if (!rec.IsUsed() || !GridVisiblePart(rec, m_nFirstColumn, m_nFirstRow, m_nShowColumns, m_nShowRows, v))
            continue;
        const int left = x + (v.column - m_nFirstColumn) * kPitch, top = y + (v.row - m_nFirstRow) * kPitch;
        if (gfx && rec.BackGfx.dwGfxID) gfx->DrawGfx(rec.BackGfx, left + 2, top + 1);
        const int cutX = (v.column - rec.nColumn) * kIconCell, cutY = (v.row - rec.nRow) * kIconCell;
        const int cutW = std::min(v.columns * kIconCell, rec.nWidth - cutX);
        const int cutH = std::min(v.rows * kIconCell, rec.nHeight - cutY);
        if (cutX == 0 && cutY == 0 && cutW == rec.nWidth && cutH == rec.nHeight)
            drv->DrawPic(rec.Icon, left + 2, top + 1, rec.dwEffectColor);
        else
            drv->CutPic(rec.Icon, left + 2, top + 1, cutX, cutY, cutW, cutH, rec.dwEffectColor);
        if (gfx && rec.FrontGfx.dwGfxID) gfx->DrawGfx(rec.FrontGfx, left + 2, top + 1);
        const int countY = top + 1 + cutH + 3 - fh;
        if (rec.nType == 7)
            drv->ShowStringAndShadow(rec.szCount, rec.nCountLength, left + 1, countY, 0xFF00FF00u, 0, 1, 0);
        else if (rec.nCount > 1)
            drv->ShowStringAndShadow(rec.szCount, rec.nCountLength, left + 2 + cutW - rec.nCountWidth, countY,
                                     0xFFFFFFFFu, 0, 1, 0);
    }
}

void CUICtrlGrid::QueryPic()
{
    if (m_bQuery) return;
    if (CUIDriver* drv = CUIDriver::s_pDriver) drv->QueryPic(m_hCellPic);
    if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng)
        for (int i = 0; i < m_nNextRecord && i < static_cast<int>(m_Items.size()); ++i)
        {
            const GridPropDesc& rec = m_Items[static_cast<size_t>(i)];
            if (rec.FrontGfx.dwGfxID) gfx->QueryGfx(rec.FrontGfx.dwGfxID);
            if (rec.BackGfx.dwGfxID) gfx->QueryGfx(rec.BackGfx.dwGfxID);
        }
    m_bQuery = 1;
}

void CUICtrlGrid::ReleasePic()
{
    if (!m_bQuery) return;
    if (CUIDriver* drv = CUIDriver::s_pDriver) drv->ReleasePic(m_hCellPic);
    if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng)
        for (int i = 0; i < m_nNextRecord && i < static_cast<int>(m_Items.size()); ++i)
        {
            const GridPropDesc& rec = m_Items[static_cast<size_t>(i)];
            if (rec.FrontGfx.dwGfxID) gfx->ReleaseGfx(rec.FrontGfx.dwGfxID);
            if (rec.BackGfx.dwGfxID) gfx->ReleaseGfx(rec.BackGfx.dwGfxID);
        }
    m_bQuery = 0;
}
