#include "client/items/shops/PackItemTipsDlg.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/common/ClientAccessors.h"
#include "client/items/shops/NUIGameshop.h"
#include "objects/playerdata/PDItem.h"
#include "rules/data/schemas/NpcTables.h"
#include "system/actor/libs/IconLib.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "ui/controls/UICtrlFrame.h"
#include "ui/controls/UICtrlGrid.h"
#include "ui/core/UICore.h"

namespace
{
constexpr int kTipsFrame = 0;
constexpr int kTipsGrid = 1;
constexpr int kTipsFramePad = 6;

// The occupancy map of one layout: rows made as they are first touched.
class CPackMap
{
public:
    bool Free(int x, int y, int w, int h)
    {
        if (x < 0 || y < 0 || x + w > CPackItemTipsDlg::kMapSize || y + h > CPackItemTipsDlg::kMapSize) return false;
        for (int r = y; r < y + h; ++r)
            for (int c = x; c < x + w; ++c)
                if (Row(r)[c]) return false;
        return true;
    }
    void Take(int x, int y, int w, int h)
    {
        for (int r = y; r < y + h; ++r)
            for (int c = x; c < x + w; ++c) Row(r)[c] = 1;
    }

private:
    std::vector<uint8_t>& Row(int r)
    {
        if (m_Rows[r].empty()) m_Rows[r].assign(CPackItemTipsDlg::kMapSize, 0);
        return m_Rows[r];
    }
    std::vector<std::vector<uint8_t>> m_Rows{CPackItemTipsDlg::kMapSize};
};
}  // namespace

CPackItemTipsDlg::~CPackItemTipsDlg()
{
    if (m_bAdded)
        if (CUICore* core = CUICore::GetUICore()) core->DelTask(this);
}

void CPackItemTipsDlg::InsertPlacement(std::vector<SPlacement>& list, const SPlacement& p)
{
    const auto key = [](const SPlacement& q) { return static_cast<int64_t>(q.w) * (q.h + 1); };
    auto at = std::find_if(list.begin(), list.end(), [&](const SPlacement& q) { return key(q) < key(p); });
    list.insert(at, p);
}

void CPackItemTipsDlg::PackPlacements(std::vector<SPlacement>& list, int& width, int& height)
{
    CPackMap map;
    width = 0;
    height = 0;
    for (SPlacement& p : list)
    {
        double best = std::numeric_limits<double>::infinity();
        int bx = -1, by = -1, bw = width, bh = height;
        for (int y = 0; y <= height; ++y)
            for (int x = 0; x <= width; ++x)
            {
                if (!map.Free(x, y, std::max(p.w, 0), std::max(p.h, 0))) continue;
                const int w2 = std::max(width, x + p.w);
                const int h2 = std::max(height, y + p.h);
                // A layout of no height yet has no ratio: it counts as far from square.
                const double ratio = h2 > 0 ? static_cast<double>(w2) / h2 : (w2 > 0 ? 1e9 : 0.0);
                double score = std::fabs(1.0 - ratio);
                const bool growW = w2 - width >= 1, growH = h2 - height >= 1;
                if (growW && growH) score += 1.0;
                if (!growW && !growH) score -= 1.0;
                if (score < best)
                {
                    best = score;
                    bx = x;
                    by = y;
                    bw = w2;
                    bh = h2;
                }
            }
        p.x = bx;
        p.y = by;
        if (bx < 0) continue;
        map.Take(bx, by, std::max(p.w, 0), std::max(p.h, 0));
        width = bw;
        height = bh;
    }
}

int CPackItemTipsDlg::Create()
{
    if (m_bCreatedDlg) return 1;
    if (!CNUIGameshop::HasLayout("PackTipsDlg") || !InitUIWindow("PackTipsDlg")) return 0;
    m_bCreatedDlg = 1;
    CUIWndBase* grid = GetChild(kTipsGrid);
    m_pGrid = grid && grid->IsGrid() ? static_cast<CUICtrlGrid*>(grid) : nullptr;
    if (m_pGrid) m_pGrid->SetGridTotal(2, 2);
    if (m_pGrid) m_pGrid->SetGridSize(2, 2);
    CUIWndDialog::ShowWindow(0);
    return 1;
}

void CPackItemTipsDlg::SetPreviewRect(CUIWndBase* target, int x, int y, int width, int height)
{
    m_pTarget = target;
    m_Rect[0] = x;
    m_Rect[1] = y;
    m_Rect[2] = x + width;
    m_Rect[3] = y + height;
}

void CPackItemTipsDlg::GetItemCell(int index, int& x, int& y) const
{
    x = y = -1;
    for (const SPlacement& p : m_Placed)
        if (p.index == index)
        {
            x = p.x;
            y = p.y;
            return;
        }
}

void CPackItemTipsDlg::SetPackItems(int count, const uint32_t* ids)
{
    count = std::clamp(count, 0, kMaxItems);
    if (count > 0 && !ids) return;
    if (static_cast<int>(m_Items.size()) == count && (count == 0 || std::equal(m_Items.begin(), m_Items.end(), ids)))
        return;
    m_Items.assign(ids, ids + count);
    ++m_nRebuilds;

    CItemShapeLib* shapes = CItemShapeLib::GetItemShapeLib();
    CIconLib* icons = CIconLib::GetIconLib();
    std::vector<SPlacement> list;
    for (int i = 0; i < count; ++i)
    {
        const DWORD shapeID = GetItemExcelDataDWORD(static_cast<int32_t>(m_Items[i]), 19, 0xFFFFFFFFu);
        const SItemShape* shape = shapes ? shapes->GetSafeItemShape(shapeID) : nullptr;
        const SIcon* icon = shape && icons ? icons->GetSafeIcon(shape->GetIconID()) : nullptr;
        if (!icon) continue;
        SPlacement p;
        p.w = static_cast<int>(icon->GetW()) / kCellPixels;
        p.h = static_cast<int>(icon->GetH()) / kCellPixels;
        p.index = i;
        p.itemID = m_Items[i];
        InsertPlacement(list, p);
    }
    int width = 0, height = 0;
    PackPlacements(list, width, height);
    m_Placed = std::move(list);

    if (!m_pGrid) return;
    m_pGrid->DelAll();
    m_pGrid->SetGridTotal(std::max(width, 2), std::max(height, 2));
    m_pGrid->SetGridSize(std::max(width, 2), std::max(height, 2));
    CUIWndBase* frame = GetChild(kTipsFrame);
    if (frame && frame->IsFrame())
    {
        frame->ReSetWindowSize(m_pGrid->GetWindowWidth() + kTipsFramePad, m_pGrid->GetWindowHeight() + kTipsFramePad);
        SetWindowSize(frame->GetWindowWidth(), frame->GetWindowHeight());
    }
    for (int i = 0; i < count; ++i)
    {
        int x = -1, y = -1;
        GetItemCell(i, x, y);
        SPDItem item;
        const int row = g_PropSaleSysData.FindLn(1, static_cast<int>(m_Items[i]));
        DWORD goods = 0;
        if (row >= 0) g_PropSaleSysData.Get(row, 0, goods, 0u);
        const bool fromShop = row >= 0 && item.CreateGameshopItem(goods);
        if (!fromShop) item.CreateItemByExcelID(m_Items[i], 0);
        CNUIGameshop::ShowItemInGrid(m_pGrid, &item, x, y);
    }
}

void CPackItemTipsDlg::Hide()
{
    if (m_bAdded)
        if (CUICore* core = CUICore::GetUICore()) core->DelTask(this);
    CUIWndDialog::ShowWindow(0);
}

void CPackItemTipsDlg::ShowWindow(int show)
{
    if (!show) return;
    if (CUICore* core = CUICore::GetUICore()) core->AddTask(this);
    CUIWndDialog::ShowWindow(1);
}

void CPackItemTipsDlg::task_after_render_window()
{
    CUICore* core = CUICore::GetUICore();
    if (!core) return;
    const SMOUSEINFO m = core->GetMouseInfo();
    LONG tx = 0, ty = 0;
    if (m_pTarget) m_pTarget->GetWindowPosition(tx, ty);
    const bool inRect =
        m.x >= tx + m_Rect[0] && m.x <= tx + m_Rect[2] && m.y >= ty + m_Rect[1] && m.y <= ty + m_Rect[3];
    if (IsOnWindow(m.x, m.y) || inRect) return;
    Hide();
}

void CPackItemTipsDlg::KeyDown(int a, int b, int c, int d)
{
    if (!m_pTarget) return;
    m_pTarget->KeyDown(a, b, c, d);
    Hide();
}
