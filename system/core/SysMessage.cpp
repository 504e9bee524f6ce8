#include "system/core/SysMessage.h"

#include <cstring>

#include "base/log/ErrorReport.h"
#include "base/packs/CommonPack.h"
#include "base/packs/ConnectPack.h"
#include "rules/commands/PackSequence.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObject.h"
#include "rules/front/player/KVPlayer.h"
#include "system/command/CRIDTable.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/sceneobj/SceneObj.h"

CFIFOMsgList g_SysMsgQueue;

namespace
{
constexpr DWORD kSysMessageCode = 0xE0010000u;
constexpr DWORD kSysMessageTooLongCode = 0xE001001Cu;
constexpr const char* kSysMessageSource = "NetMessage";

bool PassesInShell(WORD id)
{
    return id == 2107 || id == 2109 || id == 4203 || id == 4278 || id == 4539;
}

// Whether a message of the checked range may leave in the current run mode and state.
bool MaySendSysMessage(WORD id, WORD size)
{
    if (g_SysGobals.nRunMode != CODE_WORKMODE_CLIENT)
    {
        OutputError(kSysMessageCode, kSysMessageSource, __LINE__,
                    "SYS_Message()不能在客户端发送 IsCToSCmd()=FALSE的消息：\n    CmdID = %u, Size = %u\n", id, size);
        return false;
    }
    const CModuleMng* mng = CModuleMng::GetModuleMng();
    const int state = mng ? mng->GetModuleState() : MODULE_NONE;
    switch (state)
    {
        case MODULE_LOADING:
        case MODULE_GAME:
            return true;
        case MODULE_LOGIN:
            OutputError(kSysMessageCode, kSysMessageSource, __LINE__,
                        "SYS_Message()不能在客户端Login模块发送 网络高层消息：\n    CmdID = %u, Size = %u\n", id, size);
            return false;
        case MODULE_SHELL:
        case MODULE_CREATE_CHARACTER:
            if (PassesInShell(id)) return true;
            OutputError(kSysMessageCode, kSysMessageSource, __LINE__,
                        "SYS_Message()客户端不能在游戏外发送这样的消息：\n    CmdID = %u, Size = %u\n", id, size);
            return false;
        default:
            OutputError(
                kSysMessageCode, kSysMessageSource, __LINE__,
                "SYS_Message()不能在客户端当前模块发送 网络高层消息：\n   eModuleID = %u,    CmdID = %u, Size = %u\n",
                static_cast<unsigned>(state), id, size);
            return false;
    }
}
}  // namespace

HRESULT SYS_Message(WORD id, WORD param1, WORD param2, WORD param3, const void* body, WORD size)
{
    if (id >= 2101 && id <= 11998 && !MaySendSysMessage(id, size)) return E_FAIL;
    const WORD header[4] = {id, param1, param2, param3};
    char* pack = CreateHPack(body, size, g_bHPackSequence == 1 ? 1 : 0, header, 1);
    if (!pack) return E_FAIL;
    g_SysMsgQueue.InsertPointer(reinterpret_cast<BYTE*>(pack));
    return S_OK;
}

HRESULT SendMessageToClient(int clientID, WORD id, WORD param1, WORD param2, WORD param3, const void* body, WORD size)
{
    if (!gpKVCmdCentral || clientID == -1) return E_FAIL;
    const WORD header[4] = {id, param1, param2, param3};
    const SPACK_CLIENT_HEADER* pack = GetMainCommonSPack(body, size, header);
    if (pack && gpKVCmdCentral->SendPackToClient(pack, pack->wPackSize, clientID, 1)) return S_OK;
    OutputError(kSysMessageTooLongCode, kSysMessageSource, __LINE__, "指令消息超长：CmdID = %u, Size = %u", id, size);
    return E_FAIL;
}

HRESULT SendMessageToAllClient(WORD id, WORD param1, WORD param2, WORD param3, const void* body, WORD size)
{
    if (!gpKVCmdCentral) return E_FAIL;
    const WORD header[4] = {id, param1, param2, param3};
    const SPACK_CLIENT_HEADER* pack = GetMainCommonSPack(body, size, header);
    if (pack && gpKVCmdCentral->SendPackToAllClient(pack, pack->wPackSize, 1)) return S_OK;
    return E_FAIL;
}

namespace
{
constexpr DWORD kInitDataErrorCode = 0xE001000Eu;
constexpr WORD kMsgCreateObjID = 12102;
constexpr WORD kMsgDestroyObjID = 12104;
constexpr WORD kMsgActiveObjID = 12107;
constexpr DWORD kSmallInitData = 504;
constexpr DWORD kLargeInitData = 4088;

CSceneObj* SendSceneObjOf(DWORD crid)
{
    return dynamic_cast<CSceneObj*>(CRTable_GetSafeCmdReceiver(crid));
}

// Whether the entry names a living player object whose rules player has its client ready.
const CSceneObj* NotifiedPlayer(const SNotifyPlayer& entry)
{
    const auto* player = dynamic_cast<const CSceneObj*>(g_CRTable.GetCmdReceiver(entry.m_dwPlayerID));
    if (!player || player->IsDead() || !player->IsPlayerObj()) return nullptr;
    const auto* rules = dynamic_cast<const CKVPlayer*>(player->GetKVObject());
    return rules && rules->IsClientReady() ? player : nullptr;
}

// The object's own client, then its notified players.
void SendToOwnAndNotified(CSceneObj& obj, WORD id, WORD p1, WORD p2, WORD p3, const void* body, WORD size)
{
    SendMessageToClient(obj.GetCharacterID(), id, p1, p2, p3, body, size);
    if (CNotifyPlayerList* players = obj.GetNotifyPlayerList())
        for (const SNotifyPlayer& entry : *players)
            if (const CSceneObj* player = NotifiedPlayer(entry))
                SendMessageToClient(player->GetCharacterID(), id, p1, p2, p3, body, size);
}

// Rules attribute 3 for an item on the ground, else 0.
DWORD TableIDOf(const CSceneObj& obj)
{
    const CKVObject* rules = obj.GetKVObject();
    if (!rules) return 0;
    return static_cast<DWORD>(rules->GetInt(obj.GetType() == 2012 ? 3 : 0));
}

// CRID, table id and the init data (at most `limit` bytes) into `body`; the body size, or
// -1 after reporting a failed GetInitData.
int BuildObjBody(CSceneObj& obj, uint8_t* body, DWORD limit)
{
    const DWORD crid = obj.GetCRID();
    const DWORD table = TableIDOf(obj);
    std::memcpy(body, &crid, 4);
    std::memcpy(body + 4, &table, 4);
    DWORD size = limit;
    const int result = obj.GetInitData(body + 8, &size);
    if (result < 0 || size > limit)
    {
        const SActorAttrib* attrib = obj.GetAttrib();
        OutputError(kInitDataErrorCode, kSysMessageSource, __LINE__, "GetInitData Error, ExcelID = %u, ActorName = %s",
                    table, attrib ? attrib->m_szFileName : "");
        return -1;
    }
    return static_cast<int>(8 + size);
}

WORD ObjParam1(const CSceneObj& obj)
{
    return obj.GetType() == 2012 ? 2 : 1;
}

bool IsKvObjWithRules(const CSceneObj* obj)
{
    return obj && obj->GetCRType() == CRUNIT_TYPE_KV && obj->GetKVObject();
}
}  // namespace

HRESULT SendMessageToClientByArea(DWORD crid, float range, WORD id, WORD param1, WORD param2, WORD param3,
                                  const void* body, WORD size, int bIncludeSelf, int bSameSceneOnly)
{
    if (crid == 0xFFFFFFFFu || !(range > 0.0f)) return E_FAIL;
    CSceneObj* obj = SendSceneObjOf(crid);
    if (!obj || !obj->GetScene() || !obj->GetScene()->GetMap()) return E_FAIL;
    const DWORD sceneID = obj->GetSceneID();
    static SBoundCircle s_circle;
    static SSearchUnitPara s_para;
    s_circle.Set(obj->GetPos()->x, obj->GetPos()->z, range);
    s_para = SSearchUnitPara();
    s_para.InitByCircle(&s_circle, nullptr);
    s_para.m_dwObjTypeMask = 1;
    CGameMap* map = obj->GetScene()->GetMap();
    map->SearchUnits(s_para);
    const CPointerArray& found = map->GetResultList();
    for (DWORD i = 0; i < found.GetLength(); ++i)
    {
        auto* unit = static_cast<CSceneObj*>(found.GetPointer(i));
        if (!unit || !unit->IsNeedUpdate()) continue;
        if (bSameSceneOnly && unit->GetRelativeClientSceneID() != sceneID) continue;
        if (!bIncludeSelf && unit == obj) continue;
        SendMessageToClient(unit->GetCharacterID(), id, param1, param2, param3, body, size);
    }
    return S_OK;
}

HRESULT SendMessageToClientByScene(DWORD sceneID, WORD id, WORD param1, WORD param2, WORD param3, const void* body,
                                   WORD size)
{
    if (sceneID == 0xFFFFFFFFu || !CSceneMng::m_pSceneMng) return E_FAIL;
    CScene* scene = CSceneMng::m_pSceneMng->FindSceneByID(sceneID);
    if (!scene) return E_FAIL;
    scene->ForEachObj(
        [&](CSceneObj* obj)
        {
            if (obj->IsPlayerObj()) SendMessageToClient(obj->GetCharacterID(), id, param1, param2, param3, body, size);
        });
    return S_OK;
}

HRESULT SendCreateObjMessageToClient(DWORD crid, int clientID)
{
    static uint8_t s_body[8 + kSmallInitData];
    CSceneObj* obj = SendSceneObjOf(crid);
    if (!IsKvObjWithRules(obj)) return E_FAIL;
    const int size = BuildObjBody(*obj, s_body, kSmallInitData);
    if (size < 0) return E_FAIL;
    return SendMessageToClient(clientID, kMsgCreateObjID, ObjParam1(*obj), 0, 65535, s_body, static_cast<WORD>(size));
}

HRESULT SendCreateObjMessageToClientByArea(DWORD crid, ENUM_ENTERROOM_FROM_MODE mode)
{
    static uint8_t s_body[8 + kSmallInitData];
    CSceneObj* obj = SendSceneObjOf(crid);
    if (!IsKvObjWithRules(obj)) return E_FAIL;
    const int size = BuildObjBody(*obj, s_body, kSmallInitData);
    if (size < 0) return E_FAIL;
    SendToOwnAndNotified(*obj, kMsgCreateObjID, ObjParam1(*obj), static_cast<WORD>(mode), 65535, s_body,
                         static_cast<WORD>(size));
    return E_FAIL;
}

HRESULT SendActiveObjMessageToClient(DWORD crid, int clientID, DWORD playerID)
{
    static uint8_t s_body[8 + kLargeInitData];
    CSceneObj* obj = SendSceneObjOf(crid);
    if (!obj || !(obj->IsDynamicObj() || obj->IsItemObj()) || !obj->GetKVObject()) return E_FAIL;
    bool notified = false;
    if (const CNotifyPlayerList* players = obj->GetNotifyPlayerList())
        for (const SNotifyPlayer& entry : *players) notified = notified || entry.m_dwPlayerID == playerID;
    int size = notified ? BuildObjBody(*obj, s_body, kLargeInitData) : -1;
    WORD param2 = 0;
    if (size < 0)
    {
        const DWORD table = TableIDOf(*obj);
        std::memcpy(s_body, &crid, 4);
        std::memcpy(s_body + 4, &table, 4);
        size = 8;
        param2 = 1;
    }
    return SendMessageToClient(clientID, kMsgActiveObjID, ObjParam1(*obj), param2, 65535, s_body,
                               static_cast<WORD>(size));
}

HRESULT SendActiveObjMessageToClientByArea(DWORD crid)
{
    static uint8_t s_body[8 + kSmallInitData];
    CSceneObj* obj = SendSceneObjOf(crid);
    if (!IsKvObjWithRules(obj)) return E_FAIL;
    const int size = BuildObjBody(*obj, s_body, kSmallInitData);
    if (size < 0) return E_FAIL;
    SendToOwnAndNotified(*obj, kMsgActiveObjID, ObjParam1(*obj), 65535, 65535, s_body, static_cast<WORD>(size));
    return E_FAIL;
}

HRESULT SendDestroyObjMessageToClient(DWORD crid, int param1, int scope)
{
    CSceneObj* obj = SendSceneObjOf(crid);
    if (!obj || obj->GetCRType() != CRUNIT_TYPE_KV) return E_FAIL;
    const WORD p1 = static_cast<WORD>(param1);
    if (scope == 1)
        return SendMessageToClientByScene(obj->GetFuBenSceneID(), kMsgDestroyObjID, p1, 65535, 65535, &crid, 4);
    if (scope == -1) return SendMessageToAllClient(kMsgDestroyObjID, p1, 65535, 65535, &crid, 4);
    SendToOwnAndNotified(*obj, kMsgDestroyObjID, p1, 65535, 65535, &crid, 4);
    return S_OK;
}
