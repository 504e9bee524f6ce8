// The panel bookkeeping and notices the request and receive code call, in their least form:
// items kept in insertion order, looked up by place or KV id, notices through the UI callback.

#include <algorithm>

#include "objects/playerdata/PlayerData.h"
#include "system/core/SysMessage.h"

CPlayerData::SOwnedItemList::~SOwnedItemList()
{
    for (SPDItem* item : items) delete item;
}

void CPlayerData::NotifyUI(int kind, int a, int b, int c, const char* text, const char16_t* text2, int d)
{
    if (m_pUICallBack) m_pUICallBack(kind, a, b, c, text, text2, d);
}

void CPlayerData::RefreshPanel(int panel, int x, int y)
{
    NotifyUI(2, panel, static_cast<uint8_t>(x), static_cast<uint8_t>(y));
}

void CPlayerData::OpenPanel(int id)
{
    NotifyUI(0, id, 0, 0);
    if (id >= 0 && id <= 51)
        SendGetPDItemInfoMsgToServer(id, 1, 0, 0);
    else if (id == 66)
        SYS_Message(4301, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
}

namespace
{
bool PDItemAt(const SPDItem* item, int panel, int x, int y)
{
    const SPDItemPos& pos = item->GetConstCurPos();
    return pos.nPanel == panel && pos.byX == x && pos.byY == y;
}
}  // namespace

SPDItem* CPlayerData::GetPDItem(int panel, int x, int y)
{
    if (panel == 4)
    {
        for (SPDItem& item : m_SkillItem)
            if (PDItemAt(&item, panel, x, y)) return &item;
        return nullptr;
    }
    if (panel == 0 || (panel >= 5 && panel <= 8))
    {
        for (SPDItem* item : m_ShortcutList.items)
            if (PDItemAt(item, panel, x, y)) return item;
        if (panel != 0) return nullptr;
    }
    for (SPDItem* item : m_ItemList.items)
        if (PDItemAt(item, panel, x, y)) return item;
    return nullptr;
}

SPDItem* CPlayerData::GetPDItemByKVID(int kvid)
{
    for (SPDItem& item : m_SkillItem)
        if (item.GetKVID() == kvid) return &item;
    for (SPDItem* item : m_ItemList.items)
        if (item->GetKVID() == kvid && item->GetType() >= 0 && item->GetType() <= 39) return item;
    return nullptr;
}

long CPlayerData::InsertItem(const SPDItem* item)
{
    if (!item) return E_FAIL;
    const SPDItemPos& pos = item->GetConstCurPos();
    if (item->GetType() == 41)
    {
        if (pos.byX >= 24) return E_FAIL;
        m_SkillItem[pos.byX] = *item;
    }
    else
    {
        (item->GetType() == 42 ? m_ShortcutList : m_ItemList).items.push_back(new SPDItem(*item));
    }
    RefreshPanel(pos.nPanel, pos.byX, pos.byY);
    if (pos.nPanel == 0) NotifyUI(0, 0, 0, 0);
    return S_OK;
}

long CPlayerData::DeleteItem(SPDItem* item)
{
    if (!item) return E_FAIL;
    const SPDItemPos pos = item->GetConstCurPos();
    if (item->GetType() == 41)
    {
        if (pos.byX >= 24) return E_FAIL;
        m_SkillItem[pos.byX].Cleanup();
    }
    else
    {
        std::vector<SPDItem*>& list = (item->GetType() == 42 ? m_ShortcutList : m_ItemList).items;
        auto found = std::find(list.begin(), list.end(), item);
        if (found == list.end()) return E_FAIL;
        list.erase(found);
        std::erase(m_PosChangeList, item);
        delete item;
    }
    RefreshPanel(pos.nPanel, pos.byX, pos.byY);
    if (pos.nPanel == 0) NotifyUI(1, 0, 0, 0);
    return S_OK;
}

long CPlayerData::InsertPosChangeItem(SPDItem* item)
{
    if (item) m_PosChangeList.push_back(item);
    return S_OK;
}

long CPlayerData::ChangePDItemPos(SPDItem* item, const SPDItemPos& pos, int queue, int sendNow)
{
    if (!item) return E_FAIL;
    const SPDItemPos old = item->GetConstCurPos();
    if (old != pos)
    {
        item->GetCurPos() = pos;
        if (!GetPDItem(old.nPanel, old.byX, old.byY))
        {
            RefreshPanel(old.nPanel, old.byX, old.byY);
            if (old.nPanel == 0) NotifyUI(1, 0, 0, 0);
        }
        RefreshPanel(pos.nPanel, pos.byX, pos.byY);
        if (pos.nPanel == 0) NotifyUI(0, 0, 0, 0);
    }
    if (queue)
    {
        InsertPosChangeItem(item);
        if (sendNow) SendUpdatePDItemPosMsgToServer();
    }
    return S_OK;
}

// Item use, sounds, counts and drug effects belong to the item-use code; here they do nothing.
long CPlayerData::UsePDItem(SPDItem*)
{
    return 0;
}
void CPlayerData::PlayItemSound(const SPDItem*) {}
int CPlayerData::CountItemNum(DWORD)
{
    return 0;
}
void CPlayerData::EatPoison(const SPDItem*) {}
void CPlayerData::RefreshPoisonColor() {}
void CPlayerData::RefreshShortCutDrugPos(DWORD) {}
void CPlayerData::SetSkillStateByKVID(int, int, float) {}
int CPlayerData::IsCanActiveSkill(const SPDItem* item)
{
    return item ? 1 : 0;
}
void CPlayerData::ActivePDItem(SPDItem* item, int active)
{
    if (item) item->SetActiveState(active);
}
void CPlayerData::OpenShortCutPanel()
{
    SYS_Message(4313, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
}
