#include "objects/net/NetUpdateMng.h"

#include <cstdint>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "base/packs/ConnectPack.h"
#include "base/time/ServerBase.h"
#include "base/time/TimeMonitor.h"
#include "objects/battle/Soldier.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObject.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"
#include "system/command/CRIDTable.h"
#include "system/command/SceneObjPtrMng.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
constexpr DWORD kNetUpdateError = 0xE0010000u;
constexpr const char* kNetUpdateSource = "NetPropUpdate";
constexpr int kRulesPlayerType = 103;
constexpr int kRulesPersonType = 102;
constexpr int kSleepAttrib = 127;
constexpr WORD kPropPackWords[4] = {CNetUpdateMng::kPropPackID, 0, 0, 0};
constexpr size_t kPackCountOffset = 4;  // the first parameter word
constexpr size_t kPackHeaderBytes = 10;

CSceneObj* NetUpdateSceneObj(DWORD crid)
{
    return dynamic_cast<CSceneObj*>(g_CRTable.GetSafeCmdReceiver(crid));
}

unsigned long long NetUpdatePointer(const void* p)
{
    return static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p));
}

WORD PackWord(const char* pack, size_t offset)
{
    WORD w = 0;
    std::memcpy(&w, pack + offset, 2);
    return w;
}

void SetPackWord(char* pack, size_t offset, WORD w)
{
    std::memcpy(pack + offset, &w, 2);
}

void GiveSoldierPlayerInfo(CSceneObj* obj, SPlayerInfo* info)
{
    if (auto* soldier = dynamic_cast<CSoldier*>(obj)) soldier->SetPlayerInfo(info);
}

bool IsBattleUnitInactivable(CSceneObj* obj)
{
    auto* unit = dynamic_cast<CBattleUnit*>(obj);
    return !unit || unit->IsCanBeInactivedNow();
}

void RunFastLogic(ENUM_TIME_MONITOR_TYPE type)
{
    CTimeMonitor monitor(type, 0, CTimeMonitor::NO_LIMIT);
    if (IServerBase* server = IServerBase::GetServer()) server->TryFastLogic();
}
}  // namespace

CNetUpdateMng* CNetUpdateMng::m_pNetUpdateMng = nullptr;

// The library's own manager.
static CNetUpdateMng s_LibraryNetUpdateMng;

CNetUpdateMng::CNetUpdateMng()
{
    // Packed: a removal closes the gap and an insertion at an index moves the rest up, so
    // both orders stay contiguous for the binary searches.
    Build(500, 1, 128, 128, 0);
    m_arrByNetID.Build(500, 1, 128, 128, 0);
    if (!m_pNetUpdateMng) m_pNetUpdateMng = this;
}

CNetUpdateMng::~CNetUpdateMng()
{
    if (GetNumber() || m_arrByNetID.GetNumber()) CleanUp();
    Release();
    m_arrByNetID.Release();
    if (m_pNetUpdateMng == this) m_pNetUpdateMng = nullptr;
}

DWORD CNetUpdateMng::LowerCRIndex(DWORD crid) const
{
    DWORD lo = 0;
    DWORD hi = GetNumber();
    while (lo < hi)
    {
        const DWORD mid = lo + (hi - lo) / 2;
        if (ByCRIndex(mid)->GetCRID() < crid)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

DWORD CNetUpdateMng::LowerNetIndex(int netID) const
{
    DWORD lo = 0;
    DWORD hi = m_arrByNetID.GetNumber();
    while (lo < hi)
    {
        const DWORD mid = lo + (hi - lo) / 2;
        if (ByNetIndex(mid)->GetNetID() < netID)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

int CNetUpdateMng::FindCRIndex(DWORD crid) const
{
    const DWORD i = LowerCRIndex(crid);
    return i < GetNumber() && ByCRIndex(i)->GetCRID() == crid ? static_cast<int>(i) : -1;
}

int CNetUpdateMng::FindNetIndex(int netID) const
{
    const DWORD i = LowerNetIndex(netID);
    return i < m_arrByNetID.GetNumber() && ByNetIndex(i)->GetNetID() == netID ? static_cast<int>(i) : -1;
}

int CNetUpdateMng::AddPlayer(int netID, DWORD crid, DWORD sceneID)
{
    if (g_SysGobals.nRunMode != CODE_WORKMODE_SERVER) return 0;
    CSceneObj* soldier = NetUpdateSceneObj(crid);
    if (!soldier || soldier->IsDead() || !soldier->IsPlayerObj()) return 0;

    const int existing = FindNetIndex(netID);
    if (existing >= 0)
    {
        const SPlayerInfoWithData* old = ByNetIndex(static_cast<DWORD>(existing));
        CSceneObj* oldObj = NetUpdateSceneObj(old->GetCRID());
        OutputBadlyError(kNetUpdateError, kNetUpdateSource, 158,
                         "已经有一个IDNet=%d的PlayerInfo存在,GS对象 = 0x%llx、KV对象 = 0x%llx", netID,
                         NetUpdatePointer(oldObj), NetUpdatePointer(oldObj ? oldObj->GetKVObject() : nullptr));
        RemovePlayerByCharacterIndex(existing);
    }

    auto* entry = new SPlayerInfoWithData;
    entry->m_dwID0 = static_cast<uint32_t>(netID);
    entry->m_dwID1 = crid;
    entry->m_dwID2 = sceneID;
    entry->m_dwValue = 0;
    CKVObject* rules = soldier->GetKVObject();
    if (crid != 0xFFFFFFFFu && rules)
    {
        // An equal key goes after the keys already there.
        DWORD crIndex = LowerCRIndex(crid);
        while (crIndex < GetNumber() && ByCRIndex(crIndex)->GetCRID() == crid) ++crIndex;
        DWORD netIndex = LowerNetIndex(netID);
        while (netIndex < m_arrByNetID.GetNumber() && ByNetIndex(netIndex)->GetNetID() == netID) ++netIndex;
        if (InsertPointerAt(entry, crIndex) != NONE)
        {
            if (m_arrByNetID.InsertPointerAt(entry, netIndex) != NONE)
            {
                GiveSoldierPlayerInfo(soldier, entry);
                return 1;
            }
            RemovePointer(crIndex);
        }
    }
    OutputError(kNetUpdateError, kNetUpdateSource, 183,
                "CNetUpdateMng::AddPlayer() : 添加PlayerInfo失败,IDNet=%d,GS对象 = 0x%llx、KV对象 = 0x%llx", netID,
                NetUpdatePointer(soldier), NetUpdatePointer(rules));
    delete entry;
    return 0;
}

void CNetUpdateMng::DropEntry(SPlayerInfoWithData* entry, bool fromCROrder)
{
    if (fromCROrder)
    {
        const int i = FindNetIndex(entry->GetNetID());
        for (DWORD j = i < 0 ? 0 : static_cast<DWORD>(i); j < m_arrByNetID.GetNumber(); ++j)
            if (ByNetIndex(j) == entry)
            {
                m_arrByNetID.RemovePointer(j);
                break;
            }
    }
    else
    {
        const int i = FindCRIndex(entry->GetCRID());
        for (DWORD j = i < 0 ? 0 : static_cast<DWORD>(i); j < GetNumber(); ++j)
            if (ByCRIndex(j) == entry)
            {
                RemovePointer(j);
                break;
            }
    }
    CSceneObj* soldier = NetUpdateSceneObj(entry->GetCRID());
    if (soldier && !soldier->IsDead() && soldier->IsPlayerObj()) GiveSoldierPlayerInfo(soldier, nullptr);
    // The pack goes back to its pool with the entry.
    DestroyHPack(entry->m_pPack, 1);
    delete entry;
}

void CNetUpdateMng::RemovePlayerByCharacterIndex(int index)
{
    if (index < 0 || static_cast<DWORD>(index) >= m_arrByNetID.GetNumber()) return;
    SPlayerInfoWithData* entry = ByNetIndex(static_cast<DWORD>(index));
    m_arrByNetID.RemovePointer(static_cast<DWORD>(index));
    DropEntry(entry, false);
}

void CNetUpdateMng::RemovePlayerByCRIndex(int index)
{
    if (index < 0 || static_cast<DWORD>(index) >= GetNumber()) return;
    SPlayerInfoWithData* entry = ByCRIndex(static_cast<DWORD>(index));
    RemovePointer(static_cast<DWORD>(index));
    DropEntry(entry, true);
}

void CNetUpdateMng::RemovePlayerByNetID(int netID)
{
    RemovePlayerByCharacterIndex(FindNetIndex(netID));
}

void CNetUpdateMng::RemovePlayerByCRID(DWORD crid)
{
    RemovePlayerByCRIndex(FindCRIndex(crid));
}

void CNetUpdateMng::RemovePlayerBySceneID(DWORD sceneID)
{
    for (DWORD i = GetNumber(); i-- > 0;)
        if (ByCRIndex(i)->GetSceneID() == sceneID) RemovePlayerByCRIndex(static_cast<int>(i));
}

int CNetUpdateMng::GetCharacterIDByCRID(DWORD crid, int* index) const
{
    const int i = FindCRIndex(crid);
    if (index) *index = i;
    return i < 0 ? -1 : ByCRIndex(static_cast<DWORD>(i))->GetNetID();
}

SPlayerInfo* CNetUpdateMng::GetPlayerInfoByCRID(DWORD crid, int* index) const
{
    const int i = FindCRIndex(crid);
    if (index) *index = i;
    return i < 0 ? nullptr : ByCRIndex(static_cast<DWORD>(i));
}

SPlayerInfoWithData* CNetUpdateMng::EntryOfCRID(DWORD crid) const
{
    const int i = FindCRIndex(crid);
    return i < 0 ? nullptr : ByCRIndex(static_cast<DWORD>(i));
}

DWORD CNetUpdateMng::GetCRIDByCharacterID(int netID, int* index) const
{
    const int i = FindNetIndex(netID);
    if (index) *index = i;
    return i < 0 ? 0xFFFFFFFFu : ByNetIndex(static_cast<DWORD>(i))->GetCRID();
}

DWORD CNetUpdateMng::GetCRIDByCharacterID(int netID) const
{
    if (const CKVPlayer* player = CKVOperatorMng::GetPlayerByIDNet(netID))
        return static_cast<DWORD>(player->GetActorCRID());
    return GetCRIDByCharacterID(netID, nullptr);
}

SPlayerInfo* CNetUpdateMng::GetPlayerInfoByIndex(int index) const
{
    return index < 0 ? nullptr : ByNetIndex(static_cast<DWORD>(index));
}

void CNetUpdateMng::SetPlayerNeedUpdate(int netID, int flag)
{
    const int i = FindNetIndex(netID);
    if (i < 0) return;
    SPlayerInfoWithData* entry = ByNetIndex(static_cast<DWORD>(i));
    entry->m_dwValue = static_cast<uint32_t>(flag);
    if (CSceneObj* soldier = NetUpdateSceneObj(entry->GetCRID())) soldier->SetNeedUpdate(flag);
}

void CNetUpdateMng::SetPlayerNewEnter(DWORD crid, int flag)
{
    if (CSceneObj* soldier = NetUpdateSceneObj(crid)) soldier->SetNewEnter(flag);
}

HRESULT CNetUpdateMng::QuickSendCmdMessage(const void* data, DWORD length, CSceneObj* obj)
{
    if (!data || !length || !obj) return E_FAIL;
    const DWORD sceneID = obj->GetSceneID();
    for (DWORD i = 0; i < m_arrByNetID.GetNumber(); ++i)
    {
        const SPlayerInfoWithData* entry = ByNetIndex(i);
        if (entry->GetSceneID() == sceneID && gpKVCmdCentral)
            gpKVCmdCentral->QuickSendCmd(data, length, entry->GetNetID());
    }
    return S_OK;
}

void CNetUpdateMng::FillOneChaDataToOnePlayer(CSceneObj* o, CSceneObj* s)
{
    auto* soldier = dynamic_cast<CSoldier*>(s);
    auto* entry = static_cast<SPlayerInfoWithData*>(soldier ? soldier->GetPlayerInfo() : EntryOfCRID(s->GetCRID()));
    if (!entry) return;
    const uint8_t* block = o == s ? o->GetChangedPropDataToMe() : o->GetChangedPropData();
    const WORD size = o == s ? o->GetChangedPropSizeToMe() : o->GetChangedPropSize();
    if (!block || !size || !entry->IsNeedUpdate()) return;
    if (!entry->m_pPack)
    {
        entry->m_pPack = CreateEmptyHPack(kPropPackWords, 1);
        if (!entry->m_pPack) return;
    }
    if (!AddDataToHPack(entry->m_pPack, block, size))
    {
        if (PackWord(entry->m_pPack, kPackCountOffset) == 0) return;
        SendOnePlayerData(entry);
        CleanUpHPack(entry->m_pPack, kPropPackWords);
        if (!AddDataToHPack(entry->m_pPack, block, size)) return;
    }
    SetPackWord(entry->m_pPack, kPackCountOffset, static_cast<WORD>(PackWord(entry->m_pPack, kPackCountOffset) + 1));
}

void CNetUpdateMng::SendOnePlayerData(SPlayerInfoWithData* entry)
{
    if (!entry->IsNeedUpdate() || !entry->m_pPack || PackWord(entry->m_pPack, kPackCountOffset) == 0) return;
    if (gpKVCmdCentral)
        gpKVCmdCentral->SendPackToClient(entry->m_pPack, PackWord(entry->m_pPack, 0), entry->GetNetID(), 1);
    CleanUpHPack(entry->m_pPack, kPropPackWords);
}

void CNetUpdateMng::SendAllPlayerData()
{
    CTimeMonitor monitor(TMT_SEND_ALL_PLAYER_DATA, 0, CTimeMonitor::NO_LIMIT);
    int sent = 0;
    for (DWORD i = 0; i < m_arrByNetID.GetNumber(); ++i)
    {
        SendOnePlayerData(ByNetIndex(i));
        if (++sent >= kSendsPerFastLogic)
        {
            sent = 0;
            if (IServerBase* server = IServerBase::GetServer()) server->TryFastLogic();
        }
    }
}

void CNetUpdateMng::RefreshObjList(CSceneObjPtrMng& mng, int& counted, bool surface)
{
    const bool server = g_SysGobals.nRunMode == CODE_WORKMODE_SERVER;
    mng.EnableImmediate(0);
    for (const auto& [crid, obj] : mng.GetMap())
    {
        if (!obj || obj->GetCRType() != 0) continue;
        if (++counted >= kObjectsPerFastLogic)
        {
            counted = 0;
            RunFastLogic(TMT_REFRESH_ALL_UNIT_PROP_FAST_LOGIC);
        }
        if (obj->IsHavePlayerToNotify())
        {
            if (surface || !obj->IsNeedUpdate()) continue;
            obj->FillAllPropValue(1);
            const CNotifyPlayerList* list = obj->GetNotifyPlayerList();
            if (!list) continue;
            for (const SNotifyPlayer& notify : *list)
            {
                CSceneObj* player = NetUpdateSceneObj(notify.m_dwPlayerID);
                if (!player || player->IsDead() || !player->IsPlayerObj()) continue;
                const CKVObject* rules = player->GetKVObject();
                if (!rules || rules->GetType() != kRulesPlayerType) continue;
                if (!static_cast<const CKVPlayer*>(rules)->IsClientReady()) continue;
                FillOneChaDataToOnePlayer(obj, player);
            }
            continue;
        }
        if (obj->IsPlayerObj()) continue;
        bool sleep = true;
        if (server)
        {
            const CKVObject* rules = obj->GetKVObject();
            bool rulesLet = !rules;
            if (rules)
            {
                const bool typed =
                    !surface || rules->GetType() == kRulesPersonType || rules->GetType() == kRulesPlayerType;
                rulesLet = typed && rules->GetInt(kSleepAttrib) != 0;
            }
            sleep = rulesLet && (!obj->IsBattleUnit() || IsBattleUnitInactivable(obj));
        }
        if (sleep && obj->GetScene()) obj->GetScene()->ActiveObj(crid, 0);
    }
    mng.EnableImmediate(1);
}

void CNetUpdateMng::RefreshAllUnitProp()
{
    CTimeMonitor monitor(TMT_REFRESH_ALL_UNIT_PROP, 0, CTimeMonitor::NO_LIMIT);
    if (CSceneMng* sceneMng = CSceneMng::GetSceneMng())
    {
        int counted = 0;
        for (const auto& [sceneID, scene] : sceneMng->GetSceneMap())
        {
            if (!scene || scene->GetActivePlayers() <= 0) continue;
            RefreshObjList(scene->GetDynamicObjMng(), counted, false);
            RefreshObjList(scene->GetSurfaceObjMng(), counted, true);
        }
    }
    SendAllPlayerData();
}

void CNetUpdateMng::CleanUp()
{
    for (DWORD i = 0; i < GetNumber(); ++i)
    {
        SPlayerInfoWithData* entry = ByCRIndex(i);
        DestroyHPack(entry->m_pPack, 1);
        delete entry;
    }
    RemoveAllPointer();
    m_arrByNetID.RemoveAllPointer();
}
