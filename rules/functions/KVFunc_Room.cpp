#include "rules/functions/KVFunc_Room.h"

#include "base/scene/OnlineServerScenes.h"
#include "base/scene/SceneAttrib.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVRoom.h"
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
