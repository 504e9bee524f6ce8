#include "rules/services/CheckGuid.h"

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "win32/clock.h"

namespace
{
// The library's checker.
CCheckGuid g_CheckGuid;

CKVItem* ListedItem(int id)
{
    if (!gpKVObjList) return nullptr;
    CKVObject* object = gpKVObjList->GetByID(id);
    return object && object->GetType() == KV_TYPE_ITEM ? static_cast<CKVItem*>(object) : nullptr;
}
}  // namespace

CCheckGuid* CCheckGuid::m_sCheckGuid = nullptr;
SCheckGuidHooks CCheckGuid::m_Hooks;

const int CCheckGuid::m_LeavePanels[CCheckGuid::PANEL_COUNT] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
    26, 27, 28, 29, 30, 32, 33, 34, 35, 36, 31, 37, 38, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51};

void CCheckGuid::SOwnerHistory::Record(DWORD owner, int itemID)
{
    nPosition = (nPosition + 1) % OWNER_COUNT;
    dwOwner[nPosition] = owner;
    nItemID[nPosition] = itemID;
}

CCheckGuid::CCheckGuid()
{
    if (!m_sCheckGuid) m_sCheckGuid = this;
}

CCheckGuid::~CCheckGuid()
{
    if (m_sCheckGuid == this) m_sCheckGuid = nullptr;
}

bool CCheckGuid::ChangeItemGlobalID(CKVPlayer* player, CKVItem* item, int logFlag)
{
    if (!player || player->GetType() != KV_TYPE_PLAYER) return false;
    if (!item || item->GetType() != KV_TYPE_ITEM) return false;
    GUID guid{};
    if (!m_Hooks.pfnGetItemGUID || !m_Hooks.pfnGetItemGUID(item, guid)) return false;
    const DWORD owner = static_cast<DWORD>(player->IDGlobal());

    auto found = m_Owners.find(guid);
    if (found == m_Owners.end())
    {
        m_Owners[guid].Record(owner, item->ID());
        return true;
    }
    if (found->second.Latest() != owner)
    {
        found->second.Record(owner, item->ID());
        if (m_Hooks.pfnOutputOperaLog) m_Hooks.pfnOutputOperaLog(OPERA_LOG_OWNER_CHANGE, player, item, logFlag);
    }
    return true;
}

void CCheckGuid::ForgetItem(CKVItem* item)
{
    GUID guid{};
    if (m_Hooks.pfnGetItemGUID && m_Hooks.pfnGetItemGUID(item, guid)) m_Owners.erase(guid);
}

bool CCheckGuid::ClearItem(CKVItem* item)
{
    if (item && item->GetType() == KV_TYPE_ITEM) ForgetItem(item);
    return true;
}

bool CCheckGuid::LevelGameClearMap(CKVPlayer* player)
{
    if (gFormulaParaSet.CopyItemKick == 0 || !player) return false;
    const DWORD start = GetTickCount();
    if (m_Owners.size() > MAX_ENTRIES) m_Owners.clear();

    for (int panelNumber : m_LeavePanels)
    {
        const CAutoPanel handle = player->GetItemPanel(panelNumber);
        const CKVChildren* panel = handle.get();
        if (!panel) continue;
        for (POSITION pos = panel->GetHeadPosChild(); pos;)
        {
            CKVItem* item = ListedItem(panel->GetNextChild(pos));
            if (!item) continue;
            // Inlaid gems are the item's children.
            for (POSITION gemPos = item->GetHeadPosChild(); gemPos;)
            {
                if (CKVItem* gem = ListedItem(item->GetNextChild(gemPos))) ForgetItem(gem);
            }
            ForgetItem(item);
        }
    }

    OutputInformation(0x60010004, "CCheckGuid", __LINE__, "LevelGameClearMap took %u ms",
                      static_cast<unsigned>(GetTickCount() - start));
    return false;
}

bool CCheckGuid::CheckAndPushPlayerData(CKVPlayer*, int)
{
    return false;
}

const CCheckGuid::SOwnerHistory* CCheckGuid::FindOwners(const GUID& guid) const
{
    auto found = m_Owners.find(guid);
    return found == m_Owners.end() ? nullptr : &found->second;
}

CCheckGuid* GetCheckGuid()
{
    return CCheckGuid::m_sCheckGuid;
}
