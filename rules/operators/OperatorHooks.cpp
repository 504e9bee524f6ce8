#include "rules/operators/OperatorHooks.h"

#include <cstring>

#include "base/scene/SceneLib.h"
#include "brelix/BXArchive.h"
#include "rules/front/social/KVFriend.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/functions/KVFunc_Kill.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/functions/player/KVFunc_Birth.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/Variant32.h"
#include "rules/services/AutoKillLogic.h"
#include "rules/services/CheckGuid.h"
#include "rules/services/UserLogon.h"

namespace
{
const CSceneLib* SceneLib()
{
    const CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    return mng ? mng->m_pSceneLib : nullptr;
}

DWORD SceneOfRoom(const char* room)
{
    const CSceneLib* lib = SceneLib();
    return lib ? GetSceneIDByKvRoomIndex(lib, room) : 0xFFFFFFFFu;
}

const char* RoomOfScene(DWORD sceneID)
{
    const CSceneLib* lib = SceneLib();
    const char* room = lib ? GetKvRoomIndexBySceneID(lib, sceneID) : nullptr;
    return room && room[0] ? room : nullptr;
}

int SceneState(DWORD sceneID)
{
    const CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    return mng ? mng->GetSceneState(sceneID) : -1;
}

void CreateScene(DWORD sceneID, int target)
{
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->CreateSceneOnDemand(sceneID, target, 1);
}

HRESULT HookChangeRoom(CKVPlayer* player, const char* room, int remote, int enterMode, const int32_t* block,
                       int fromMode, int callerValue, int copySceneID)
{
    SVariant32 words;
    if (block) std::memcpy(words.nWords, block, sizeof(words.nWords));
    return ChangeRoom(player, room, remote, enterMode, &words, fromMode, static_cast<DWORD>(callerValue),
                      static_cast<DWORD>(copySceneID));
}

int SerializeFriends(CKVFriendGroup& group, CBXArchive& ar)
{
    return group.Serialize(ar);
}

int PersonPos(CKVPerson* person, float& x, float& z)
{
    return CKVOperatorMng::GetPersonPos(person, x, z);
}

// The auto-kill test's placement: (room, prototype, x, z, direction, range) as the room form.
CKVObject* PlaceForAutoKill(CKVRoom* room, const char* prototype, float x, float z, float direction, float range)
{
    return SetObjectInRoomEx(room, prototype, x, z, direction, range, nullptr);
}

int GuidOwnerLog(int type, CKVPerson* person, CKVItem* item, int flag)
{
    return CKVOperatorMng::OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(type), person, item, "CheckGuid", __LINE__,
                                          static_cast<WORD>(flag));
}
}  // namespace

void InstallOperatorHooks()
{
    SUserLogonSteps& steps = USER_Steps();
    steps.pfnSceneOfRoom = SceneOfRoom;
    steps.pfnRoomOfScene = RoomOfScene;
    steps.pfnGetSceneState = SceneState;
    steps.pfnCreateScene = CreateScene;
    steps.pfnSerializeFriends = SerializeFriends;
    steps.pfnChangeRoom = HookChangeRoom;

    SAutoKillHooks hooks = CAutoKillLogicMng::GetHooks();
    hooks.pfnGetPlayerByGlobalID = CKVOperatorMng::GetPlayerByGlobalID;
    hooks.pfnGetPersonPos = PersonPos;
    hooks.pfnFindRoomBySceneID = FindRoomBySceneID;
    hooks.pfnSetObjectInRoomEx = PlaceForAutoKill;
    hooks.pfnPersonKill = PersonKill;
    CAutoKillLogicMng::SetHooks(hooks);

    SCheckGuidHooks guidHooks = CCheckGuid::GetHooks();
    guidHooks.pfnOutputOperaLog = GuidOwnerLog;
    CCheckGuid::SetHooks(guidHooks);
}
