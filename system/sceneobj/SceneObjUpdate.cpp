// The property and command updates of CSceneObj and its binding to the rules object.
#include <algorithm>
#include <cstring>
#include <new>

#include "base/log/ErrorReport.h"
#include "base/timefmt/UpdatePropTable.h"
#include "rules/front/KVObjList.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "system/command/CRIDTable.h"
#include "system/core/SysMessage.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
constexpr DWORD kUpdateCode = 0xE0010000u;
constexpr DWORD kUpdateTooLongCode = 0xE001001Cu;
constexpr const char* kUpdateSource = "SceneObj";
constexpr int kBasePublishedProps[] = {3, 8, 9, 12, 10, 13, 14, 15, 16, 17, 18, 4, 5, 19, 20, 1};
constexpr DWORD kUpdateMsgLimit = 938;

template <class T>
void PutPropValue(SNetUpdatePropInfo* info, T value)
{
    info->SetPropA(&value, sizeof(value));
}

template <class T>
T ReadPropValue(const SNetUpdatePropHeader* header)
{
    T value{};
    header->ReadData(&value, sizeof(value));
    return value;
}

void WriteMsgWord(uint8_t* buffer, size_t offset, uint16_t value)
{
    std::memcpy(buffer + offset, &value, sizeof(value));
}

void WriteMsgDword(uint8_t* buffer, size_t offset, uint32_t value)
{
    std::memcpy(buffer + offset, &value, sizeof(value));
}
}  // namespace

int CSceneObj::CreateChangedPropArray()
{
    ReleaseChangedPropArray();
    m_arrChangedProp.assign(kChangedPropSlots, nullptr);
    return 1;
}

void CSceneObj::ReleaseChangedPropArray()
{
    for (SObjUpdatePropInfo* info : m_arrChangedProp) delete info;
    m_arrChangedProp.clear();
    m_arrChangedProp.shrink_to_fit();
    delete[] m_pChangedPropData;
    delete[] m_pChangedPropDataToMe;
    m_pChangedPropData = nullptr;
    m_pChangedPropDataToMe = nullptr;
    m_wChangedPropSize = 0;
    m_wChangedPropSizeToMe = 0;
}

void CSceneObj::AddProp(int id)
{
    if (id < 0) id = 0;
    const size_t slot = static_cast<size_t>(id);
    if (slot >= m_arrChangedProp.size())
    {
        OutputError(kUpdateCode, kUpdateSource, __LINE__,
                    "AddProp有问题啊,ePropID太大了, ePropID: %d, 当前数组大小：%d, 该角色类型: %d", id,
                    static_cast<int>(m_arrChangedProp.size()), static_cast<int>(m_nObjType));
        m_arrChangedProp.resize(slot + 1, nullptr);
    }
    delete m_arrChangedProp[slot];
    m_arrChangedProp[slot] = new SObjUpdatePropInfo(NET_UPDATE_PROP_UNCHANGED, static_cast<uint16_t>(id));
}

void CSceneObj::InitChangePropArray()
{
    ClearUpdatePropFlag();
    for (int id : kBasePublishedProps) AddProp(id);
}

SObjUpdatePropInfo* CSceneObj::GetPropInfo(int id) const
{
    return id >= 0 && static_cast<size_t>(id) < m_arrChangedProp.size() ? m_arrChangedProp[static_cast<size_t>(id)]
                                                                        : nullptr;
}

void CSceneObj::ChangeProp(int id)
{
    if (SObjUpdatePropInfo* info = GetPropInfo(id)) info->m_nStatus = NET_UPDATE_PROP_CHANGED;
}

void CSceneObj::ClearUpdatePropFlag()
{
    for (SObjUpdatePropInfo* info : m_arrChangedProp)
        if (info) info->m_nStatus = NET_UPDATE_PROP_UNCHANGED;
}

int CSceneObj::FillPropValue(SNetUpdatePropInfo* info)
{
    if (!info) return 1;
    const CKVObject* object = GetKVObject();
    const auto intAttrib = [object](int n) { return object ? object->GetInt(n) : 0; };
    const auto floatAttrib = [object](int n) { return object ? object->GetFloat(n) : 0.0f; };
    const auto* person = dynamic_cast<const CKVPerson*>(object);
    switch (info->m_wPropID)
    {
        case 1:
        {
            const float pos[3] = {m_vPos.x, m_vPos.y, m_vPos.z};
            info->SetPropA(pos, sizeof(pos));
            break;
        }
        case 3:
            PutPropValue(info, intAttrib(3));
            break;
        case 4:
            PutPropValue(info, person ? person->GetExp() : int64_t{0});
            break;
        case 5:
            PutPropValue(info, person ? person->GetDebtExp() : int64_t{0});
            break;
        case 8:
            PutPropValue(info, intAttrib(28));
            break;
        case 9:
            PutPropValue(info, intAttrib(29));
            break;
        case 10:
            PutPropValue(info, intAttrib(163));
            break;
        case 12:
            PutPropValue(info, GetPortraitID());
            break;
        case 13:
            PutPropValue(info, floatAttrib(5));
            break;
        case 14:
            PutPropValue(info, floatAttrib(70));
            break;
        case 15:
            PutPropValue(info, floatAttrib(4));
            break;
        case 16:
            PutPropValue(info, floatAttrib(7));
            break;
        case 17:
            PutPropValue(info, floatAttrib(71));
            break;
        case 18:
            PutPropValue(info, floatAttrib(6));
            break;
        case 19:
            PutPropValue(info, object ? std::clamp(object->GetFloat(2), 0.001f, 1000.0f) : 1.0f);
            break;
        case 20:
            PutPropValue(info, intAttrib(135));
            break;
        case 21:
            PutPropValue(info, floatAttrib(23));
            break;
        default:
            break;
    }
    return 1;
}

int CSceneObj::ReceivePropValue(const SNetUpdatePropHeader* header)
{
    if (IsServer()) return 0;
    if (!header) return 1;
    SSceneObjAttrib* record = m_pObjAttrib;
    switch (header->m_wPropID)
    {
        case 1:
        {
            float pos[3] = {};
            header->ReadData(pos, sizeof(pos));
            SetLastServerPos(pos[0], pos[1], pos[2]);
            break;
        }
        case 3:
        {
            const auto level = ReadPropValue<uint32_t>(header);
            if (record && record->m_dwLevel != level)
            {
                record->m_dwLevel = level;
                OnLevelUp();
            }
            break;
        }
        case 8:
            if (record) record->m_dwNameID = ReadPropValue<uint32_t>(header);
            break;
        case 10:
            if (record) record->m_dwAge = ReadPropValue<uint32_t>(header);
            break;
        case 12:
            if (record) record->m_dwPortraitID = ReadPropValue<uint32_t>(header);
            break;
        case 13:
            if (record) record->m_fMaxHP = ReadPropValue<float>(header);
            break;
        case 14:
            if (record) record->m_fMaxHP0 = ReadPropValue<float>(header);
            break;
        case 15:
            if (record) record->m_fHP = ReadPropValue<float>(header);
            break;
        case 16:
            if (record) record->m_fMaxMana = ReadPropValue<float>(header);
            break;
        case 17:
            if (record) record->m_fMaxMana0 = ReadPropValue<float>(header);
            break;
        case 18:
            if (record) record->m_fMana = ReadPropValue<float>(header);
            break;
        case 19:
            ApplyRealScaling(ReadPropValue<float>(header), 1);
            break;
        case 20:
        {
            const auto country = ReadPropValue<int32_t>(header);
            if (record && record->m_nCountry != country) record->m_nCountry = country;
            break;
        }
        default:
            break;
    }
    return 1;
}

bool CSceneObj::PrepareUpdateMsg(uint8_t*& buffer, DWORD actorID)
{
    if (!buffer)
    {
        buffer = new (std::nothrow) uint8_t[kUpdateMsgSize]();
        if (!buffer) return false;
        WriteMsgDword(buffer, offsetof(SObjUpdatePropMsgHeader, m_dwActorID), actorID);
        WriteMsgDword(buffer, offsetof(SObjUpdatePropMsgHeader, m_dwCRID), m_dwCRID);
    }
    WriteMsgDword(buffer, offsetof(SObjUpdatePropMsgHeader, m_dwSceneID), GetSceneID());
    return true;
}

void CSceneObj::FillAllPropValue(int bIncludeOwner)
{
    const bool owner = bIncludeOwner && IsPlayerObj();
    m_wChangedPropSize = 0;
    m_wChangedPropSizeToMe = 0;
    if (m_pChangedPropData) WriteMsgWord(m_pChangedPropData, 0, 0);
    if (m_pChangedPropDataToMe) WriteMsgWord(m_pChangedPropDataToMe, 0, 0);
    if (m_arrChangedProp.empty()) return;
    if (!PrepareUpdateMsg(m_pChangedPropData, GetSafeAttrib()->m_dwID)) return;
    if (owner && !PrepareUpdateMsg(m_pChangedPropDataToMe, GetActorID())) return;

    uint16_t countOthers = 0;
    uint16_t countOwner = 0;
    SNetUpdatePropInfo value;
    const auto fill = [this, &value](SObjUpdatePropInfo* info)
    {
        value.Clear();
        value.m_wPropID = info->m_wPropID;
        FillPropValue(&value);
        info->m_nStatus = NET_UPDATE_PROP_UNCHANGED;
    };
    for (SObjUpdatePropInfo* info : m_arrChangedProp)
    {
        if (!info || !info->IsPropChange()) continue;
        const int id = info->m_wPropID;
        const DWORD valueSize = GetPropValueSize(id);
        bool filled = false;
        if (NUPL_IsNeedUpdatePropToOther(id))
        {
            fill(info);
            filled = true;
            if (m_wChangedPropSize == 0)
            {
                countOthers = 0;
                m_wChangedPropSize = sizeof(SObjUpdatePropMsgHeader);
            }
            if (valueSize + m_wChangedPropSize < kUpdateMsgLimit)
            {
                m_wChangedPropSize = static_cast<uint16_t>(
                    m_wChangedPropSize + value.FillMsgBuffer(m_pChangedPropData + m_wChangedPropSize));
                ++countOthers;
            }
            else
            {
                OutputError(kUpdateCode, kUpdateSource, __LINE__,
                            "CSceneObj::FillAllPropValue()：角色的属性刷新数据超过最大值 %d", kUpdateMsgSize);
            }
        }
        if (!owner) continue;
        if (!filled && info->IsPropChange()) fill(info);
        if (m_wChangedPropSizeToMe == 0)
        {
            countOwner = 0;
            m_wChangedPropSizeToMe = sizeof(SObjUpdatePropMsgHeader);
        }
        if (valueSize + m_wChangedPropSizeToMe >= kUpdateMsgLimit)
        {
            OutputError(kUpdateCode, kUpdateSource, __LINE__,
                        "CSceneObj::FillAllPropValue()：刷新给自己的角色的属性刷新数据超过最大值 %d", kUpdateMsgSize);
            continue;
        }
        m_wChangedPropSizeToMe = static_cast<uint16_t>(
            m_wChangedPropSizeToMe + value.FillMsgBuffer(m_pChangedPropDataToMe + m_wChangedPropSizeToMe));
        ++countOwner;
    }
    WriteMsgWord(m_pChangedPropData, 0, m_wChangedPropSize);
    WriteMsgWord(m_pChangedPropData, 2, countOthers);
    if (owner)
    {
        WriteMsgWord(m_pChangedPropDataToMe, 0, m_wChangedPropSizeToMe);
        WriteMsgWord(m_pChangedPropDataToMe, 2, countOwner);
    }
}

int CSceneObj::CreateAddCmdArray()
{
    ReleaseAddCmdArray();
    m_arrAddedCmd.assign(kAddedCmdSlots, nullptr);
    return 1;
}

void CSceneObj::ReleaseAddCmdArray()
{
    for (SObjUpdateCmdInfo* info : m_arrAddedCmd) delete info;
    m_arrAddedCmd.clear();
    m_arrAddedCmd.shrink_to_fit();
}

void CSceneObj::AddNetCmd(int id)
{
    if (id < 0) id = 0;
    const size_t slot = static_cast<size_t>(id);
    if (slot >= m_arrAddedCmd.size()) m_arrAddedCmd.resize(slot + 1, nullptr);
    delete m_arrAddedCmd[slot];
    auto* info = new (std::nothrow) SObjUpdateCmdInfo;
    if (info) info->m_dwCmdID = static_cast<uint32_t>(id);
    m_arrAddedCmd[slot] = info;
}

void CSceneObj::InitAddedCommandArray()
{
    ClearAddedCmdFlag();
}

SObjUpdateCmdInfo* CSceneObj::GetCmdInfo(int id) const
{
    return id >= 0 && static_cast<size_t>(id) < m_arrAddedCmd.size() ? m_arrAddedCmd[static_cast<size_t>(id)] : nullptr;
}

void CSceneObj::ChangeCmdStatus(int id, int bPending)
{
    if (SObjUpdateCmdInfo* info = GetCmdInfo(id)) info->m_nStatus = bPending ? 1 : 0;
}

void CSceneObj::ClearAddedCmdFlag()
{
    for (SObjUpdateCmdInfo* info : m_arrAddedCmd)
        if (info) info->m_nStatus = 0;
}

int CSceneObj::FillAddedCmd(SObjUpdateCmdInfo* info)
{
    if (info) info->m_nStatus = 1;
    return 1;
}

HRESULT CSceneObj::ServerFillUpdateCmd(WORD cmdID, void*, WORD* size)
{
    m_dwCurrentUpdateCmdID = cmdID;
    if (size) *size = 0;
    return E_FAIL;
}

HRESULT CSceneObj::SendCurrentUpdateCmdToClient(int bIncludeSelf)
{
    return SendUpdateCmdToClient(GetCurrentUpdateCmdID(), bIncludeSelf);
}

HRESULT CSceneObj::SendUpdateCmdToClient(WORD cmdID, int bIncludeSelf)
{
    constexpr WORD kSendArea = 500;
    uint8_t area[4 + kSendArea] = {};
    WORD size = kSendArea;
    if (ServerFillUpdateCmd(cmdID, area + 4, &size) != S_OK) return E_FAIL;
    if (size >= 496)
    {
        OutputError(kUpdateTooLongCode, kUpdateSource, __LINE__, "指令消息超长：CmdID = %u, Size = %u", cmdID, size);
        return E_FAIL;
    }
    WriteMsgDword(area, 0, m_dwCRID);
    const WORD total = static_cast<WORD>(size + 4);
    CNotifyPlayerList* players = GetNotifyPlayerList();
    if (!players) return E_FAIL;
    HRESULT hr = E_FAIL;
    for (const SNotifyPlayer& entry : *players)
    {
        auto* player = dynamic_cast<CSceneObj*>(g_CRTable.GetCmdReceiver(entry.m_dwPlayerID));
        if (!player || player->IsDead()) continue;
        if (player == this && !bIncludeSelf) continue;
        const auto* rules = dynamic_cast<const CKVPlayer*>(player->GetKVObject());
        if (!rules || rules->GetType() != KV_TYPE_PLAYER || rules->IDNet() == -1) continue;
        hr = SendMessageToClient(player->GetCharacterID(), 12103, cmdID, 0xFFFF, 0xFFFF, area, total);
    }
    return hr;
}

void CSceneObj::SetKVObject(CKVObject* object)
{
    if (object)
    {
        m_nKVObjectID = object->ID();
        OnKvObjectAttached();
        return;
    }
    OnKvObjectDetached();
    m_nKVObjectID = -1;
}

void CSceneObj::OnKvObjectAttached()
{
    const CKVObject* object = GetKVObject();
    SetKvScaling(object ? object->GetFloat(2) : 1.0f);
}
