#include "rules/functions/KVFunc_Room.h"

#include "base/log/ErrorReport.h"
#include "base/scene/OnlineServerScenes.h"
#include "base/scene/SceneAttrib.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVRoom.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/operators/KVOperatorMng.h"

int IsSceneExistInServer(DWORD dwSceneID)
{
    const COnlineServerScenes* scenes = COnlineServerScenes::m_pServerScenes;
    return scenes && scenes->GetServerScenesBySceneID(dwSceneID) ? 1 : 0;
}

int GetCountryIDBySceneID(DWORD dwSceneID)
{
    if (dwSceneID == 0xFFFFFFFFu || !gpKVCmdCentral) return -1;
    SSceneAttrib* attrib = nullptr;
    int words[3] = {static_cast<int>(dwSceneID), 0, 0};
    SetHostParamAddress(&words[1], &attrib);
    gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, KV_MSG_GET_SCENE_ATTRIB, words, 3, nullptr, -1);
    return attrib ? attrib->m_nDefaultCountry : -1;
}

DWORD GetFirstRoomSceneID()
{
    for (POSITION pos = gRoomList.GetHeadPosition(); pos;)
        if (CKVRoom* room = CKVOperatorMng::GetRoomByID(gRoomList.GetNext(pos)))
            return static_cast<DWORD>(room->GetInt(1));
    return 0xFFFFFFFFu;
}

CKVObject* SetObjectInRoomEx(DWORD sceneID, const char* index, float, float, float, float, int delay,
                             const StructCreatePara* createPara)
{
    CKVRoom* room = CKVOperatorMng::GetRoomBySceneID(sceneID);
    if (!room)
    {
        OutputError(0xE001000Cu, "KVFunc_Room", __LINE__, "没有找到该场景id<%d>!", static_cast<int>(sceneID));
        return nullptr;
    }
    if (delay > 0) return nullptr;
    CKVObject* object = SetObject(room, index, 1, 0, createPara);
    if (object && (object->GetType() == KV_TYPE_PERSON || object->GetType() == KV_TYPE_PLAYER))
        object->SetInt(1, static_cast<int>(sceneID));
    return object;
}
