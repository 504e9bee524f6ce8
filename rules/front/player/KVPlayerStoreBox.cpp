// A player's store-box counters, the reward ladder and the prize panel.

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "rules/data/items/ItemCreation.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
// The count today at which each step of the ladder pays.
constexpr int kStoreBoxLadder[] = {10, 20, 30, 50, 100, 300, 500};
constexpr int kStoreBoxLadderSteps = static_cast<int>(std::size(kStoreBoxLadder));
constexpr int kStoreBoxRoundCount = 500;

// Places the item; an item that went completely onto a stack is destroyed. False when no
// panel took it.
bool PutRewardItem(CKVPlayer* player, CKVItem* item, int panel)
{
    const int r = player->AutoItemPutEx(item, panel, nullptr, 1);
    if (r == 1) DestroyObject(item);
    return r != 0;
}
}  // namespace

int CKVPlayer::GetTodayStoreBoxNum() const
{
    // Saved counters are outside input: the sum is formed in 64 bits and kept in range.
    const int64_t today = int64_t{m_StoreBox.nCountToday} + int64_t{kStoreBoxRoundCount} * m_StoreBox.nRoundsToday;
    return static_cast<int>(std::clamp<int64_t>(today, INT32_MIN, INT32_MAX));
}

void CKVPlayer::ClearTodayStoreBoxNum(int day)
{
    if (day == m_nStoreBoxDay) return;
    m_nStoreBoxDay = day;
    m_StoreBox.nRoundsToday = 0;
    m_StoreBox.nCountToday = 0;
    m_StoreBox.nDailyValue = 0;
    m_StoreBox.nLadderStep = 0;
    m_StoreBox.nOpeningValue = 0;
    m_StoreBox.nPrizeItem = 0;
}

int CKVPlayer::IsGivePlayerStoreBox() const
{
    const int step = m_StoreBox.nLadderStep;
    return step >= 0 && step < kStoreBoxLadderSteps && m_StoreBox.nCountToday != 0 &&
                   m_StoreBox.nCountToday == kStoreBoxLadder[step]
               ? 1
               : 0;
}

int CKVPlayer::GiveStoreBox(int panel, DWORD& excelID)
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!IsGivePlayerStoreBox() || !mng) return 0;
    DWORD boxID = 0xFFFFFFFFu;
    DWORD keyID = 0xFFFFFFFFu;
    mng->GetStoreBoxAndKeyByLv(static_cast<DWORD>(m_StoreBox.nLadderStep + 1), boxID, keyID);
    CKVItem* box = CreateItemFromTable(static_cast<int>(boxID), CREATE_ITEM_PLAIN, 1, 1, 1);
    CKVItem* key = CreateItemFromTable(static_cast<int>(keyID), CREATE_ITEM_PLAIN, 1, 1, 1);
    bool given = box && key && TestAutoItemPutEx(box, panel, nullptr, nullptr) != 0 &&
                 TestAutoItemPutEx(key, panel, nullptr, nullptr) != 0;
    if (given)
    {
        // Both or neither: a box whose key finds no room goes back.
        const int boxObjectID = box->ID();
        given = PutRewardItem(this, box, panel);
        if (given && !PutRewardItem(this, key, panel))
        {
            if (CKVItem* placed = CKVOperatorMng::GetItemByID(boxObjectID))
            {
                RemoveItem(placed->ID(), placed->GetInt(108));
                DestroyObject(placed);
            }
            given = false;
            box = nullptr;
        }
    }
    if (!given)
    {
        if (box) DestroyObject(box);
        if (key) DestroyObject(key);
        return 0;
    }
    excelID = boxID;
    if (++m_StoreBox.nLadderStep >= kStoreBoxLadderSteps)
    {
        m_StoreBox.nLadderStep = 0;
        m_StoreBox.nCountToday = 0;
        ++m_StoreBox.nRoundsToday;
    }
    return 1;
}

int CKVPlayer::RemoveItemAtStoreBox()
{
    CAutoPanel prizes = GetItemPanel(UI_PANEL_STOREBOX);
    if (!prizes.get()) return 0;
    prizes->RemoveChild(m_StoreBox.nPrizeItem);
    return 1;
}

int CKVPlayer::SendItemForPlayer(int panel)
{
    CAutoPanel prizes = GetItemPanel(UI_PANEL_STOREBOX);
    if (!prizes.get() || prizes->ChildCount() == 0) return 0;
    const int id = prizes->GetChild(prizes->GetHeadPosChild());
    if (id < 1) return 0;
    const int r = AutoItemPutEx(id, panel, nullptr, 1);
    if (r == 0) return 0;
    prizes->RemoveChild(id);
    if (r == 1) DestroyObject(CKVOperatorMng::GetItemByID(id));
    m_StoreBox.nMayOpenBox = 1;
    return 1;
}
