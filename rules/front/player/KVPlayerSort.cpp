// Tidying one item panel of a player: large items first, packed column by column.

#include <algorithm>
#include <cstdint>

#include "base/log/ErrorReport.h"
#include "base/time/TimeMonitor.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr const char* kSortSource = "KVPlayerSort.cpp";
constexpr DWORD kSortSizeErr = 0xE0010000u;
constexpr DWORD kSortFailWarn = 0x50010000u;
constexpr WORD kMsgSortDone = 13803;
constexpr DWORD kSortTimeLimit = 17;
constexpr int kSortCellRoom = 144;

struct SSortEntry
{
    CKVItem* pItem;
    uint16_t wWidth;
    uint16_t wHeight;
};

struct SSortPlacement
{
    uint16_t wColumn;
    uint16_t wRow;
    CKVItem* pItem;
};

// The packer of a W x H panel: per cell (column x H + row) the covering item and what is
// left of its width and height from that cell on. Everything lives in fixed arrays.
class CSortPacker
{
public:
    CSortPacker(int width, int height) : m_nWidth(width), m_nHeight(height) {}

    // Places what it can of the entries (at most the cell count) into `placed` in placement
    // order; the number placed.
    int Pack(SSortEntry* entries, int count, SSortPlacement* placed)
    {
        // A stable insertion sort: no more than 144 entries, and no heap.
        const auto before = [](const SSortEntry& a, const SSortEntry& b)
        {
            const int sumA = a.wWidth + a.wHeight;
            const int sumB = b.wWidth + b.wHeight;
            return sumA != sumB ? sumA > sumB : a.wWidth > b.wWidth;
        };
        for (int i = 1; i < count; ++i)
        {
            const SSortEntry e = entries[i];
            int j = i;
            for (; j > 0 && before(e, entries[j - 1]); --j) entries[j] = entries[j - 1];
            entries[j] = e;
        }
        int left = count;
        int done = 0;
        for (int x = 0; x < m_nWidth; ++x)
        {
            int y = 0;
            while (y < m_nHeight)
            {
                const int cell = Cell(x, y);
                if (m_wRestHeight[cell] > 0)
                {
                    y += m_wRestHeight[cell];
                    continue;
                }
                const int fit = FirstFit(entries, left, x, y);
                if (fit < 0)
                {
                    ++y;
                    continue;
                }
                Cover(x, y, entries[fit]);
                placed[done++] = {static_cast<uint16_t>(x), static_cast<uint16_t>(y), entries[fit].pItem};
                std::copy(entries + fit + 1, entries + left, entries + fit);
                --left;
            }
        }
        return done;
    }

private:
    int Cell(int x, int y) const { return x * m_nHeight + y; }

    // The first entry in order that fits at (x, y), or -1. Entries of one footprint stand
    // together in the order, so a footprint that does not fit is passed over whole.
    int FirstFit(const SSortEntry* entries, int count, int x, int y) const
    {
        int i = 0;
        while (i < count)
        {
            if (Fits(x, y, entries[i].wWidth, entries[i].wHeight)) return i;
            const uint16_t w = entries[i].wWidth;
            const uint16_t h = entries[i].wHeight;
            while (i < count && entries[i].wWidth == w && entries[i].wHeight == h) ++i;
        }
        return -1;
    }

    // The top row and the left column of the rectangle are enough: every earlier item starts
    // at or left of column x.
    bool Fits(int x, int y, int w, int h) const
    {
        if (x + w > m_nWidth || y + h > m_nHeight) return false;
        for (int i = 0; i < w; ++i)
            if (m_wRestHeight[Cell(x + i, y)] > 0) return false;
        for (int j = 0; j < h; ++j)
            if (m_wRestHeight[Cell(x, y + j)] > 0) return false;
        return true;
    }

    void Cover(int x, int y, const SSortEntry& e)
    {
        for (int i = 0; i < e.wWidth; ++i)
            for (int j = 0; j < e.wHeight; ++j)
            {
                const int cell = Cell(x + i, y + j);
                m_pItem[cell] = e.pItem;
                m_wRestWidth[cell] = static_cast<uint16_t>(e.wWidth - i);
                m_wRestHeight[cell] = static_cast<uint16_t>(e.wHeight - j);
            }
    }

    int m_nWidth;
    int m_nHeight;
    CKVItem* m_pItem[kSortCellRoom] = {};
    uint16_t m_wRestWidth[kSortCellRoom] = {};
    uint16_t m_wRestHeight[kSortCellRoom] = {};
};
}  // namespace

void CKVPlayer::SortItemPanel(int panel, int width, int height)
{
    const int realWidth = GetUIPanelWidth(panel);
    const int realHeight = GetUIPanelHeight(panel);
    if (realWidth != width || realHeight != height || width * height > kSortCellRoom)
    {
        OutputError(kSortSizeErr, kSortSource, __LINE__, "面板(%d)的长宽不对, 实际是(%d, %d), 我以为是 (%d,%d)", panel,
                    realWidth, realHeight, width, height);
        return;
    }
    const CAutoPanel handle = GetItemPanel(panel);
    const CKVChildren* list = handle.get();
    if (!list) return;
    // More items than cells never all fit: they are counted, not packed.
    SSortEntry entries[kSortCellRoom];
    int count = 0;
    int total = 0;
    for (POSITION pos = list->GetHeadPosChild(); pos;)
    {
        CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(pos));
        if (!item) continue;
        ++total;
        if (count == kSortCellRoom) continue;
        const auto [w, h] = GetItemCellSize(item->GetInt(27));
        entries[count++] = {item, static_cast<uint16_t>(w), static_cast<uint16_t>(h)};
    }
    SSortPlacement placed[kSortCellRoom];
    CSortPacker packer(width, height);
    const int done = packer.Pack(entries, count, placed);
    if (done != total)
    {
        OutputWarning(kSortFailWarn, kSortSource, __LINE__,
                      "自动排列道具失败了...进入的更新面板的道具数量为%d, 成功的只有%d", total, done);
        return;
    }
    for (int i = 0; i < done; ++i)
    {
        placed[i].pItem->SetInt(39, placed[i].wColumn);
        placed[i].pItem->SetInt(40, placed[i].wRow);
    }
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->SendUpdateItemInfoMsg(this, panel, -1, -1, 1);
}

void CKVPlayer::AutoSortItemPanel(ENUM_UI_PANEL panel)
{
    CTimeMonitor monitor(TMT_AUTO_SORT_ITEMS, panel, kSortTimeLimit);
    const auto take = [this](float cost) { return m_pExtension && m_pExtension->TradeMoneyToken(cost) >= 0.0f; };
    static constexpr int kBagPagesInOrder[] = {1, 16, 17, 18, 32};
    const auto* bagPage = std::find(std::begin(kBagPagesInOrder), std::end(kBagPagesInOrder), static_cast<int>(panel));
    bool bagReady = bagPage != std::end(kBagPagesInOrder) &&
                    GetItemPanelNumber(panel, 0) > static_cast<unsigned>(bagPage - std::begin(kBagPagesInOrder));
    switch (static_cast<int>(panel))
    {
        case 1:
        case 16:
        case 17:
        case 18:
        case 32:
            if (!bagReady) break;
            [[fallthrough]];
        case 2:
        case 10:
            if (take(60.0f)) SortItemPanel(panel, 10, 6);
            break;
        case 9:
        case 19:
        case 20:
        case 21:
        case 33:
            if (IsOpeningDepot() && take(144.0f)) SortItemPanel(panel, 12, 12);
            break;
        case 12:
        case 15:
            if (take(20.0f)) SortItemPanel(panel, 5, 4);
            break;
        case 14:
            if (take(64.0f)) SortItemPanel(panel, 8, 8);
            break;
        default:
            break;
    }
    if (gpKVCmdCentral)
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgSortDone, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
}
