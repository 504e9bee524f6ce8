#include "objects/playerdata/PlayerData.h"

#include <cstring>

#include "base/packs/PackHeader.h"
#include "rules/data/formula/FormulaParameter.h"

CPlayerData* CPlayerData::s_pPlayerData = nullptr;

namespace
{
constexpr DWORD kPDShortcutListSize = 128;
constexpr DWORD kPDItemListSize = 512;
constexpr DWORD kPDPosChangeListSize = 128;
constexpr DWORD kPDScratchListSize = 256;
constexpr DWORD kPDOtherListSize = 128;

constexpr int kPDKindAction = 40;
constexpr int kPDKindSkill = 41;
constexpr int kPDKindShortcut = 42;

bool IsPDBagPanel(int panel)
{
    return panel == 1 || panel == 2 || panel == 16 || panel == 17 || panel == 18 || panel == 32;
}

bool IsPDShortcutBar(int panel)
{
    return panel >= 5 && panel <= 8;
}

bool IsPDRealItemKind(int kind)
{
    return kind >= 0 && kind <= 39;
}

void BuildPDList(CPointerArray& list, DWORD size)
{
    list.Build(size, 1, size, size, 0);
}

SPDItem* PDItemAt(const CPointerArray& list, DWORD i)
{
    return static_cast<SPDItem*>(list.GetPointer(i));
}
}  // namespace

CPlayerData::CPlayerData()
{
    BuildPDList(m_ShortcutList, kPDShortcutListSize);
    BuildPDList(m_ItemList, kPDItemListSize);
    BuildPDList(m_PosChangeList, kPDPosChangeListSize);
    BuildPDList(m_ScratchList, kPDScratchListSize);
    BuildPDList(m_OtherList, kPDOtherListSize);
    if (!s_pPlayerData) s_pPlayerData = this;
    CPlayerData::Cleanup();
    m_nUnBindFlag = 0;
    m_nAutoKill = 0;
    m_nAutoRelive = 0;
}

CPlayerData::~CPlayerData()
{
    if (s_pPlayerData == this) s_pPlayerData = nullptr;
    CPlayerData::Cleanup();
    m_ShortcutList.Release();
    m_ItemList.Release();
    m_PosChangeList.Release();
    m_ScratchList.Release();
    m_OtherList.Release();
    // Unlinked one by one: a long chain never recurses.
    while (m_pRadarVipChain) m_pRadarVipChain = std::move(m_pRadarVipChain->pNext);
}

void CPlayerData::FreeRecords(CPointerArray& list)
{
    for (DWORD i = 0; i < list.GetLength(); ++i) delete PDItemAt(list, i);
    list.RemoveAllPointer();
}

void CPlayerData::Cleanup()
{
    CPlayerDataBase::Cleanup();
    for (SPDItem& skill : m_SkillItems) skill.Cleanup();
    InitActionPDItem();
    // The lists that only point into the owning ones go first.
    m_PosChangeList.RemoveAllPointer();
    m_ScratchList.RemoveAllPointer();
    FreeRecords(m_ShortcutList);
    FreeRecords(m_ItemList);
    m_MouseOldPos.Cleanup();
    for (int32_t& flag : m_nPanelRequested) flag = 0;
    m_nMember13 = -1;
    m_Inquiry.Cleanup();
    FreeRecords(m_OtherList);
    for (SComradeInArmsInfoEx& comrade : m_Comrades) comrade.Cleanup();
    m_TaskList.clear();
    m_PoisonEat.clear();
    m_BeAttackList.Clear();
    m_FriendList.Clear();
    m_ShieldList.clear();
    m_ShieldList.shrink_to_fit();
    m_ApplyList.clear();
    for (SApplyInfo& sent : m_SentApply) sent.Cleanup();
    m_nWeaponState = 0;
    for (int32_t& count : m_nSpecialCount) count = 0;
    for (int32_t& flag : m_nEquipFlag) flag = 0;
    m_nRefuse[4] = 0;
    m_nLastValue = 0;
    m_nUpdatePosSwitch = 1;
}

// --- panel listing

CPointerArray* CPlayerData::GetPDItemPanel(int panel, CPointerArray* list)
{
    CPointerArray* out = list ? list : &m_ScratchList;
    if (!list) m_ScratchList.RemoveAllPointer();
    if (!out->IsBuilt()) BuildPDList(*out, kPDScratchListSize);
    auto appendPanel = [out, panel](const CPointerArray& from)
    {
        for (DWORD i = 0; i < from.GetLength(); ++i)
        {
            SPDItem* item = PDItemAt(from, i);
            if (item && item->GetConstCurPos().nPanel == panel) out->InsertPointerGrow(item, 1);
        }
    };
    if (panel == 4)
    {
        for (SPDItem& skill : m_SkillItems) out->InsertPointerGrow(&skill, 1);
    }
    else if (panel == 57)
    {
        for (SPDItem& action : m_ActionItems) out->InsertPointerGrow(&action, 1);
    }
    else if (IsPDShortcutBar(panel))
    {
        appendPanel(m_ShortcutList);
    }
    else if (panel == 0)
    {
        const DWORD before = out->GetNumber();
        appendPanel(m_ShortcutList);
        if (out->GetNumber() == before) appendPanel(m_ItemList);
    }
    else
    {
        appendPanel(m_ItemList);
    }
    return out;
}

int CPlayerData::GetItemNum(int panel)
{
    return static_cast<int>(GetPDItemPanel(panel, nullptr)->GetNumber());
}

// --- single lookups

SPDItem* CPlayerData::FindInPanel(int panel, int x, int y)
{
    const CPointerArray* list = GetPDItemPanel(panel, nullptr);
    for (DWORD i = 0; i < list->GetLength(); ++i)
    {
        SPDItem* item = PDItemAt(*list, i);
        if (!item) continue;
        const SPDItemPos& pos = item->GetConstCurPos();
        if (pos.nPanel == panel && pos.byX == x && pos.byY == y) return item;
    }
    return nullptr;
}

SPDItem* CPlayerData::GetPDItem(int panel, int x, int y)
{
    return FindInPanel(panel, x, y);
}

SPDItem* CPlayerData::GetTruePDItem(int panel, int x, int y)
{
    SPDItem* item = GetPDItem(panel, x, y);
    if (!item) return nullptr;
    if (IsPDShortcutBar(panel) || (panel == 0 && item->GetType() == kPDKindShortcut))
        return GetPDItemByExcelID(item->GetConstServerPos().nPanel, item->GetExcelID());
    return item;
}

SPDItem* CPlayerData::GetConstTruePDItem(int panel, int x, int y)
{
    SPDItem* item = GetPDItem(panel, x, y);
    if (!item || !IsPDShortcutBar(panel)) return item;
    const SPDItemPos& server = item->GetConstServerPos();
    return GetPDItem(server.nPanel, server.byX, server.byY);
}

SPDItem* CPlayerData::GetItemByPos(int panel, int x, int y)
{
    if (!IsPDBagPanel(panel)) return nullptr;
    const CPointerArray* list = GetPDItemPanel(panel, nullptr);
    for (DWORD i = 0; i < list->GetLength(); ++i)
    {
        SPDItem* item = PDItemAt(*list, i);
        if (!item || item->GetExcelID() == 0xFFFFFFFFu) continue;
        int height = 0;
        int width = 0;
        item->GetCubage(height, width);
        const int ax = item->GetConstCurPos().byX;
        const int ay = item->GetConstCurPos().byY;
        if (ax <= x && x < ax + width && ay <= y && y < ay + height) return item;
    }
    return nullptr;
}

SPDItem* CPlayerData::GetPDItemByKVID(int32_t kvid)
{
    if (SPDItem* skill = GetSkillPDItemByKVID(kvid)) return skill;
    for (DWORD i = 0; i < m_ItemList.GetLength(); ++i)
    {
        SPDItem* item = PDItemAt(m_ItemList, i);
        if (item && item->GetKVID() == kvid && IsPDRealItemKind(item->GetType())) return item;
    }
    return nullptr;
}

SPDItem* CPlayerData::GetPDItemByKVIDFromBackpack(int32_t kvid)
{
    for (DWORD i = 0; i < m_ItemList.GetLength(); ++i)
    {
        SPDItem* item = PDItemAt(m_ItemList, i);
        if (item && item->GetKVID() == kvid && IsPDRealItemKind(item->GetType()) &&
            IsPDBagPanel(item->GetConstCurPos().nPanel))
            return item;
    }
    return nullptr;
}

SPDItem* CPlayerData::GetPDItemByExcelID(int panel, DWORD excelID)
{
    const CPointerArray* list = GetPDItemPanel(panel, nullptr);
    for (DWORD i = 0; i < list->GetLength(); ++i)
    {
        SPDItem* item = PDItemAt(*list, i);
        if (item && item->GetExcelID() == excelID) return item;
    }
    return nullptr;
}

SPDItem* CPlayerData::GetShortcutPDItem(DWORD excelID)
{
    for (DWORD i = 0; i < m_ShortcutList.GetLength(); ++i)
    {
        SPDItem* item = PDItemAt(m_ShortcutList, i);
        if (item && item->GetExcelID() == excelID) return item;
    }
    return nullptr;
}

SPDItem* CPlayerData::GetSkillPDItemByKVID(int32_t kvid)
{
    for (SPDItem& skill : m_SkillItems)
        if (skill.GetKVID() == kvid) return &skill;
    return nullptr;
}

SPDItem* CPlayerData::GetSkillPDItemByID(DWORD excelID)
{
    for (SPDItem& skill : m_SkillItems)
        if (skill.GetExcelID() == excelID) return &skill;
    return nullptr;
}

SPDItem* CPlayerData::GetRightSkillPDItem()
{
    if (SPDItem* item = GetPDItem(8, 0, 0)) return item;
    return &m_SkillItems[21];
}

int32_t CPlayerData::GetRightSkillKVID()
{
    return GetRightSkillPDItem()->GetKVID();
}

DWORD CPlayerData::GetRightSkillID()
{
    return GetRightSkillPDItem()->GetExcelID();
}

// --- record changes

SPDItem* CPlayerData::AppendCopy(CPointerArray& list, const SPDItem& item)
{
    auto* copy = new SPDItem(item);
    if (list.InsertPointerGrow(copy, 1) == CPointerArray::NONE)
    {
        delete copy;
        return nullptr;
    }
    return copy;
}

HRESULT CPlayerData::InsertItem(const SPDItem* item)
{
    OnCheckSpecialItemNumb(item, 1);
    if (!item) return E_FAIL;
    const int x = item->GetConstCurPos().byX;
    switch (item->GetType())
    {
        case kPDKindSkill:
            if (x >= SKILL_RECORDS) return E_FAIL;
            m_SkillItems[x] = *item;
            OnInsertItem(&m_SkillItems[x]);
            return S_OK;
        case kPDKindAction:
            if (x >= ACTION_RECORDS) return E_FAIL;
            m_ActionItems[x] = *item;
            OnInsertItem(&m_ActionItems[x]);
            return S_OK;
        case kPDKindShortcut:
        {
            const int panel = item->GetConstCurPos().nPanel;
            SPDItem* existing = (panel == 0 || panel == 8) ? GetPDItemByExcelID(panel, item->GetExcelID())
                                                           : GetShortcutPDItem(item->GetExcelID());
            if (existing && existing != item)
            {
                SendShortCutPosToServer(existing, 1);
                *existing = *item;
                SendShortCutPosToServer(existing, 0);
                const SPDItemPos& pos = existing->GetConstCurPos();
                RefreshPanel(pos.nPanel, pos.byX, pos.byY);
                return S_OK;
            }
            SPDItem* copy = AppendCopy(m_ShortcutList, *item);
            if (!copy) return E_FAIL;
            OnInsertItem(copy);
            SendShortCutPosToServer(copy, 0);
            return S_OK;
        }
        default:
        {
            SPDItem* copy = AppendCopy(m_ItemList, *item);
            if (!copy) return E_FAIL;
            OnInsertItem(copy);
            return S_OK;
        }
    }
}

HRESULT CPlayerData::DeleteItem(SPDItem* item)
{
    if (!item) return E_FAIL;
    OnCheckSpecialItemNumb(item, 0);
    const SPDItemPos pos = item->GetConstCurPos();
    switch (item->GetType())
    {
        case kPDKindSkill:
            if (pos.byX >= SKILL_RECORDS) return E_FAIL;
            m_SkillItems[pos.byX].Cleanup();
            OnDeleteItem(pos.nPanel, pos.byX, pos.byY);
            return S_OK;
        case kPDKindAction:
            if (pos.byX >= ACTION_RECORDS) return E_FAIL;
            m_ActionItems[pos.byX].Cleanup();
            OnDeleteItem(pos.nPanel, pos.byX, pos.byY);
            return S_OK;
        default:
            break;
    }
    const bool shortcut = item->GetType() == kPDKindShortcut;
    CPointerArray& list = shortcut ? m_ShortcutList : m_ItemList;
    bool found = false;
    for (DWORD i = 0; i < list.GetLength() && !found; ++i) found = list.GetPointer(i) == item;
    if (!found) return E_FAIL;
    if (shortcut) SendShortCutPosToServer(item, 1);
    if (!list.RemovePointer(static_cast<void*>(item))) return E_FAIL;
    // A queued or listed pointer never outlives its record.
    while (m_PosChangeList.RemovePointer(static_cast<void*>(item)))
    {
    }
    while (m_ScratchList.RemovePointer(static_cast<void*>(item)))
    {
    }
    delete item;
    OnDeleteItem(pos.nPanel, pos.byX, pos.byY);
    return S_OK;
}

HRESULT CPlayerData::ChangePDItemPos(SPDItem* item, const SPDItemPos* pos, int queue, int sendNow)
{
    if (!item || !pos) return E_FAIL;
    const SPDItemPos oldPos = item->GetConstCurPos();
    if (oldPos != *pos)
    {
        const SPDItemPos newPos = *pos;
        if (IsPDShortcutBar(oldPos.nPanel)) SendShortCutPosToServer(item, 1);
        OnCheckSpecialItemNumb(item, 0);
        item->GetCurPos() = newPos;
        OnCheckSpecialItemNumb(item, 1);
        if (IsPDShortcutBar(newPos.nPanel)) SendShortCutPosToServer(item, 0);
        if (item->GetAmuletType() > 0 && newPos.nPanel != 0 && !IsPDBagPanel(newPos.nPanel)) item->SetActiveState(0);
        OnChangePDItemPos(item, &oldPos, &newPos);
    }
    if (queue)
    {
        InsertPosChangeItem(item);
        if (sendNow) SendUpdatePDItemPosMsgToServer();
    }
    return S_OK;
}

HRESULT CPlayerData::InsertPosChangeItem(SPDItem* item)
{
    if (item) m_PosChangeList.InsertPointerGrow(item, 1);
    return S_OK;
}

void CPlayerData::OnCheckSpecialItemNumb(const SPDItem* item, int added)
{
    if (!item) return;
    const SPDItemPos& pos = item->GetConstCurPos();
    if (IsPDBagPanel(pos.nPanel))
    {
        const DWORD id = item->GetExcelID();
        int counter = -1;
        if (id == static_cast<DWORD>(gFormulaParaSet.CHAT_ITEM_GATE_ID))
            counter = 0;
        else if (id == static_cast<DWORD>(gFormulaParaSet.CHAT_ITEM_ZONE_ID))
            counter = 1;
        else if (id == static_cast<DWORD>(gFormulaParaSet.CHAT_ITEM_ENOUNCE_ID))
            counter = 2;
        else if (id == static_cast<DWORD>(gFormulaParaSet.CreateFactionNeedItemID))
            counter = 4;
        else if (id == gFormulaParaSet.ItemForgeExcelID)
            counter = 5;
        else if (id == ACTIVE_SKILL_ITEM_ID)
            counter = 3;
        if (counter >= 0) m_nSpecialCount[counter] += added ? 1 : -1;
    }
    else if (pos.nPanel == 3 && pos.byX < EQUIP_SLOTS)
    {
        m_nEquipFlag[pos.byX] = added;
    }
}

void CPlayerData::InitActionPDItem()
{
    for (int i = 0; i < ACTION_RECORDS; ++i)
    {
        SSvrItem svr;
        svr.dwKVID = static_cast<DWORD>(i + 1);
        svr.dwExcelID = static_cast<DWORD>(i + 1);
        svr.nPanel = 57;
        svr.byX = static_cast<uint8_t>(i);
        svr.byY = 0;
        SPDItem& action = m_ActionItems[i];
        action.Cleanup();
        action.Init(svr);
        action.SetType(kPDKindAction);
        action.SetTrueItemType(kPDKindAction);
    }
}

void CPlayerData::SetNumBagInHand(BYTE count)
{
    m_byNumBagInHand = count;
    static const struct
    {
        int minCount;
        int panel;
    } kBagPages[] = {{5, 32}, {4, 18}, {3, 17}, {2, 16}};
    for (const auto& page : kBagPages)
    {
        if (count < page.minCount) continue;
        TalkUIOpenPanel(page.panel);
        SendGetPDItemInfoMsgToServer(page.panel, 1, 0, 0);
    }
    TalkUIOpenPanel(1);
    SendGetPDItemInfoMsgToServer(1, 1, 0, 0);
}

// --- plain members

int CPlayerData::IsPanelRequested(int panel) const
{
    return panel >= 0 && panel < PANEL_FLAGS ? m_nPanelRequested[panel] : 0;
}

void CPlayerData::SetPanelRequested(int panel, int on)
{
    if (panel >= 0 && panel < PANEL_FLAGS) m_nPanelRequested[panel] = on;
}

int32_t CPlayerData::IsHaveItemInEquip(int slot) const
{
    return slot >= 0 && slot < EQUIP_SLOTS ? m_nEquipFlag[slot] : 0;
}

void CPlayerData::SetTanencyPanelState(int index, int32_t value)
{
    if (index >= 0 && index < 2) m_nTanencyPanelState[index] = value;
}

int32_t CPlayerData::GetTanencyPanelState(int index) const
{
    return index >= 0 && index < 2 ? m_nTanencyPanelState[index] : 0;
}

void CPlayerData::ReceiveUnBind(const HPACK_CLIENT_HEADER* pack)
{
    if (pack) m_nUnBindFlag = pack->wPara[1];
}
