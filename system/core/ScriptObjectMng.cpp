#include "system/core/ScriptObjectMng.h"

#include <cstring>

#include "base/records/CommandInfo.h"
#include "system/command/CRIDTable.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/MapLink.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
constexpr WORD kScriptObjKindState = 0;
constexpr WORD kScriptObjKindLink = 1;
constexpr WORD kScriptObjKindQuery = 2;
constexpr WORD kScriptObjKindLastCmd = 10;

bool ScriptObjOnServer()
{
    return g_SysGobals.nRunMode == CODE_WORKMODE_SERVER;
}

CSceneObj* ScriptObjOfCRID(DWORD crid)
{
    return dynamic_cast<CSceneObj*>(g_CRTable.GetSafeCmdReceiver(crid));
}
}  // namespace

CSceneObj* CObjectScriptInfo::GetObjectPtr() const
{
    return dwCRID == 0xFFFFFFFFu ? nullptr : ScriptObjOfCRID(dwCRID);
}

CScriptObjectMng::CScriptObjectMng(DWORD sceneID) : m_dwSceneID(sceneID), m_mapInfo(10)
{
    m_mapInfo.InitHashTable(17);
}

CScriptObjectMng::~CScriptObjectMng()
{
    RemoveAllObject();
}

int CScriptObjectMng::AddObject(CSceneObj* obj)
{
    if (obj == nullptr) return 0;
    const DWORD scriptID = obj->GetScriptID();
    if (scriptID == 0xFFFFFFFFu) return 0;
    CObjectScriptInfo* info = GetObjectScriptInfo(scriptID);
    if (info == nullptr)
    {
        info = new CObjectScriptInfo();
        m_mapInfo.SetAt(scriptID, info);
    }
    info->dwCRID = obj->GetCRID();
    return 1;
}

int CScriptObjectMng::RemoveObject(CSceneObj* obj)
{
    if (obj == nullptr) return 0;
    const DWORD scriptID = obj->GetScriptID();
    CObjectScriptInfo* info = GetObjectScriptInfo(scriptID);
    if (info == nullptr) return 0;
    delete info;
    m_mapInfo.RemoveKey(scriptID);
    return 1;
}

void CScriptObjectMng::RemoveAllObject()
{
    POSITION pos = m_mapInfo.GetStartPosition();
    while (pos != nullptr)
    {
        DWORD key = 0;
        CObjectScriptInfo* info = nullptr;
        m_mapInfo.GetNextAssoc(pos, key, info);
        delete info;
    }
    m_mapInfo.RemoveAll();
}

CObjectScriptInfo* CScriptObjectMng::GetObjectScriptInfo(DWORD scriptID) const
{
    CObjectScriptInfo* info = nullptr;
    return m_mapInfo.Lookup(scriptID, info) ? info : nullptr;
}

CSceneObj* CScriptObjectMng::GetObjectA(DWORD scriptID) const
{
    const CObjectScriptInfo* info = GetObjectScriptInfo(scriptID);
    return info != nullptr ? info->GetObjectPtr() : nullptr;
}

void CScriptObjectMng::Forward(WORD kind, const void* data, WORD size) const
{
    SendMessageToClientByScene(m_dwSceneID, kScriptObjUpdateCmd, kind, 65535, 65535, data, size);
}

int CScriptObjectMng::SendUpdateCmdToClient(WORD kind, const void* data, WORD size)
{
    return SendMessageToClientByScene(m_dwSceneID, kScriptObjUpdateCmd, kind, 65535, 65535, data, size) >= 0 ? 1 : 0;
}

int CScriptObjectMng::ReceiveUpdateCmd(WORD kind, void* data, WORD size)
{
    if (kind > kScriptObjKindLastCmd) return 1;
    if (data == nullptr || size < 4) return 0;
    DWORD first = 0;
    std::memcpy(&first, data, 4);
    auto* body = static_cast<uint8_t*>(data) + 4;
    const WORD bodySize = static_cast<WORD>(size - 4);
    switch (kind)
    {
        case kScriptObjKindState:
        {
            CBuildingStateInfo state;
            if (state.LoadFromBuffer(body, bodySize) < 0) return 0;
            CObjectScriptInfo* info = GetObjectScriptInfo(first);
            if (info == nullptr)
            {
                if (ScriptObjOnServer()) return 0;
                info = new CObjectScriptInfo();
                m_mapInfo.SetAt(first, info);
            }
            info->dwState = static_cast<DWORD>(state.nID);
            info->dwMode = static_cast<DWORD>(state.nState);
            if (CSceneObj* obj = info->GetObjectPtr()) obj->DealScriptCmd(kind, body, bodySize);
            break;
        }
        case kScriptObjKindLink:
        {
            CModiSceneLinkState link;
            if (link.LoadFromBuffer(body, bodySize) < 0) return 0;
            CScene* scene = CSceneMng::m_pSceneMng ? CSceneMng::m_pSceneMng->FindSceneByID(link.dwSceneID) : nullptr;
            CMapLinkMng* links = scene ? scene->GetMapLinkMng() : nullptr;
            if (links == nullptr) return 0;
            if (SMapLinkInfoEx* found = links->FindContextLinkByLocalPin(static_cast<DWORD>(link.nLinkID)))
                found->SetRemoteSceneLinkEnable(link.nState);
            break;
        }
        case kScriptObjKindQuery:
        {
            if (!ScriptObjOnServer()) return 0;
            const CObjectScriptInfo* info = GetObjectScriptInfo(first);
            if (info == nullptr || info->GetObjectPtr() == nullptr) return 0;
            CBuildingStateInfo state;
            state.nID = static_cast<int32_t>(info->dwState);
            state.nState = static_cast<int32_t>(info->dwMode);
            return state.SaveToBuffer(body, bodySize) < 0 ? 0 : 1;
        }
        default:
        {
            CSceneObj* obj = ScriptObjOfCRID(first);
            if (obj == nullptr) return 0;
            obj->DealScriptCmd(kind, body, bodySize);
            break;
        }
    }
    if (ScriptObjOnServer() && (kind == kScriptObjKindState || kind == kScriptObjKindLink || kind == 10))
        Forward(kind, data, size);
    return 1;
}

int CScriptObjectMng::SendAllUpdateCmdToClient(DWORD, DWORD)
{
    POSITION pos = m_mapInfo.GetStartPosition();
    while (pos != nullptr)
    {
        DWORD scriptID = 0;
        CObjectScriptInfo* info = nullptr;
        m_mapInfo.GetNextAssoc(pos, scriptID, info);
        uint8_t body[64] = {};
        std::memcpy(body, &scriptID, 4);
        CBuildingStateInfo state;
        state.nID = static_cast<int32_t>(info->dwState);
        state.nState = static_cast<int32_t>(info->dwMode);
        const int length = state.SaveToBuffer(body + 4, sizeof(body) - 4);
        if (length < 0) continue;
        Forward(kScriptObjKindState, body, static_cast<WORD>(4 + length));
    }
    return 1;
}

int CScriptObjectMng::SendAllSeenePingToClient(DWORD sceneID, DWORD value, DWORD)
{
    CScene* scene = CSceneMng::m_pSceneMng ? CSceneMng::m_pSceneMng->FindSceneByID(sceneID) : nullptr;
    if (scene == nullptr) return 0;
    CMapLinkMng* links = scene->GetMapLinkMng();
    if (links == nullptr) return 1;
    for (SMapLinkInfo* next = links->FirstLink(); next != nullptr; next = links->NextLink())
    {
        // Only links whose state was changed here carry their own record.
        auto* link = static_cast<SMapLinkInfoEx*>(next);
        if (link->m_pCurSceneLink != &link->m_LocalSceneLink) continue;
        uint8_t body[504] = {};
        std::memcpy(body, &value, 4);
        CModiSceneLinkState state;
        state.dwSceneID = sceneID;
        state.nLinkID = static_cast<int32_t>(link->m_dwLocalPinID);
        state.nState = link->m_LocalSceneLink.m_nFlag == 0 ? 1 : 0;
        const int length = state.SaveToBuffer(body + 4, sizeof(body) - 4);
        if (length < 0) continue;
        Forward(kScriptObjKindLink, body, static_cast<WORD>(4 + length));
    }
    return 1;
}

void CScriptObjectMng::OnAfterEnterRoom(DWORD sceneID, DWORD a, DWORD b)
{
    if (CSceneMng::m_pSceneMng == nullptr || CSceneMng::m_pSceneMng->FindSceneByID(sceneID) == nullptr) return;
    SendAllUpdateCmdToClient(a, b);
    SendAllSeenePingToClient(sceneID, a, b);
}
