#include "client/hud/NUIPropPickUp.h"

#include "base/time/GameClock.h"
#include "client/common/ClientAccessors.h"
#include "objects/battle/ItemObj.h"
#include "objects/playerdata/PlayerData.h"

namespace
{
constexpr int kItemFlagColumn = 21;

float PickUpNow()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
}
}  // namespace

int CanPickUpItem(uint32_t itemId, uint32_t word1, uint32_t word2)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return 0;
    const DWORD flags = GetItemExcelDataDWORD(static_cast<int32_t>(itemId), kItemFlagColumn, 0);
    const int mode = (flags & 7u) == 7u ? 1 : 0;
    return data->IsCanPickUpPDItem(itemId, mode, static_cast<int>(word1), static_cast<int>(word2));
}

int GetItemPickFlag(uint32_t itemId)
{
    const DWORD flags = GetItemExcelDataDWORD(static_cast<int32_t>(itemId), kItemFlagColumn, 0);
    return (flags & 3u) == 3u ? static_cast<int>(flags >> 2 & 1u) : 0;
}

CNUIPropPickUp::CNUIPropPickUp()
{
    s_pInstance = this;
}

CNUIPropPickUp::~CNUIPropPickUp()
{
    if (s_pInstance == this) s_pInstance = nullptr;
}

void CNUIPropPickUp::Close()
{
    m_bOpen = 0;
    m_bLeftDown = 0;
    m_bPickFlag = 0;
    m_dwHoveredCRID = 0xFFFFFFFFu;
}

int CNUIPropPickUp::CanPickUp(CSceneObj* obj)
{
    auto* item = dynamic_cast<CItemObj*>(obj);
    if (!item || !item->IsItemObj()) return 0;
    if (item->IsMoney()) return 1;
    return CanPickUpItem(item->GetItemID(), item->GetGridWCount(), item->GetGridHCount()) == 1 ? 1 : 0;
}

int CNUIPropPickUp::IsPickUpReady() const
{
    return PickUpNow() - m_fLastPickUp > kPickUpPacing ? 1 : 0;
}

void CNUIPropPickUp::StampPickUp()
{
    m_fLastPickUp = PickUpNow();
}

void CNUIPropPickUp::ReceiveMouseMsg(uint32_t msg, uintptr_t wParam)
{
    if (msg == 512) m_bLeftDown = static_cast<int>(wParam & 1u);
    if (msg == 513) m_bLeftDown = 1;
    if (msg == 514) m_bLeftDown = 0;
}

SGroundItemLabel* CNUIPropPickUp::AddLabel()
{
    if (m_nLabelCount >= kMaxLabels) return nullptr;
    SGroundItemLabel& label = m_Labels[m_nLabelCount++];
    label = SGroundItemLabel{};
    return &label;
}

void CNUIPropPickUp::ArrangeLabels(int screenWidth, int screenHeight)
{
    for (int r = 0; r < kRows; ++r) m_bRowUsed[r] = 0;
    for (int i = 0; i < m_nLabelCount; ++i)
    {
        SGroundItemLabel& label = m_Labels[i];
        const int rowHeight = label.height + 2;
        if (rowHeight <= 0) return;
        const int startY = label.y;
        const bool upwards = startY * 2 < screenHeight;
        int y = startY - 8;
        for (;;)
        {
            const int row = y / rowHeight;
            if (row >= kRows) return;  // this and all later labels keep their places
            if (row >= 0 && !m_bRowUsed[row])
            {
                m_nRowStart[row] = label.x - 3;
                m_nRowEnd[row] = label.x + label.width;
                m_bRowUsed[row] = 1;
                label.y = row * rowHeight;
                break;
            }
            if (row >= 0)
            {
                const int s = m_nRowStart[row];
                const int e = m_nRowEnd[row];
                if (s < screenWidth - e)
                {
                    if (e + label.width < screenWidth)
                    {
                        label.x = e + 3;
                        m_nRowEnd[row] = label.x + label.width;
                        label.y = row * rowHeight;
                        break;
                    }
                }
                else if (s > label.width)
                {
                    label.x = s - label.width;
                    m_nRowStart[row] = label.x - 3;
                    label.y = row * rowHeight;
                    break;
                }
            }
            y += upwards ? -rowHeight : rowHeight;
            if (y < 0 || y > screenHeight) break;  // no room: the label keeps its place
        }
    }
}
