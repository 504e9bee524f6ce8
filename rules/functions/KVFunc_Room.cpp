#include "rules/functions/KVFunc_Room.h"
#include "rules/functions/KVFunc_GameFactory.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "base/scene/OnlineServerScenes.h"
#include "base/scene/SceneAttrib.h"
#include "base/scene/SceneLib.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/PrototypeTree.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/functions/KVFunc_SceneEntry.h"
#include "rules/functions/player/KVFunc_Birth.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/KVMonsterMaster.h"
#include "rules/rooms/KVRoom.h"
#include "rules/services/DuplicateSceneMng.h"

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

namespace
{
// The cached scene of this server; -1 until a room sets it.
DWORD g_dwFirstRoomSceneID = 0xFFFFFFFFu;

// The first listed room that the test accepts, in creation order.
template <class Test>
CKVRoom* FindRoomWhere(Test test)
{
    for (POSITION pos = gRoomList.GetHeadPosition(); pos;)
    {
        CKVRoom* room = CKVOperatorMng::GetRoomByID(gRoomList.GetNext(pos));
        if (room && test(*room)) return room;
    }
    return nullptr;
}
}  // namespace

DWORD GetFirstRoomSceneID()
{
    if (g_dwFirstRoomSceneID == 0xFFFFFFFFu)
        if (CKVRoom* room = FindRoomWhere([](const CKVRoom& r) { return r.GetInt(1) != -1; }))
            g_dwFirstRoomSceneID = static_cast<DWORD>(room->GetInt(1));
    return g_dwFirstRoomSceneID;
}

void ResetFirstRoomSceneID()
{
    g_dwFirstRoomSceneID = 0xFFFFFFFFu;
}

CKVRoom* FindRoomBySceneID(DWORD sceneID)
{
    return FindRoomWhere([sceneID](const CKVRoom& r) { return static_cast<DWORD>(r.GetInt(1)) == sceneID; });
}

CKVRoom* FindRoomByIndex(const char* index)
{
    if (!index) return nullptr;
    return FindRoomWhere([index](const CKVRoom& r) { return std::strcmp(r.GetIndex(), index) == 0; });
}

CKVRoom* FindRoomByAlias(const char* alias)
{
    if (!alias) return nullptr;
    return FindRoomWhere([alias](const CKVRoom& r) { return std::strcmp(r.GetAlias(), alias) == 0; });
}

CKVRoom* GetKvRoomBySceneID(DWORD sceneID)
{
    return sceneID == 0xFFFFFFFFu ? nullptr : CKVOperatorMng::GetRoomBySceneID(sceneID);
}

int GetSceneIDByRoom(const CKVRoom* room)
{
    if (!room)
    {
        OutputError(0xE001000Cu, "KVFunc_GameFactory", __LINE__, "GetSceneIDByRoom没有找到该场景");
        return -1;
    }
    return room->GetInt(1);
}

CKVRoom* LoadRoom(CKVPlayer* player, const char* index, DWORD sceneID)
{
    if (!index || !index[0])
    {
        OutputError(0xE0010000u, "KVFunc_Room", __LINE__, "LoadRoom()：传入的房间索引为空，角色Alias：%s",
                    player ? player->GetAlias() : "");
        return nullptr;
    }
    if (CKVRoom* found = sceneID != 0 ? FindRoomBySceneID(sceneID) : FindRoomByIndex(index)) return found;
    DWORD roomScene = sceneID;
    if (!std::strchr(index, '#'))
    {
        const CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
        roomScene = mng && mng->m_pSceneLib ? GetSceneIDByKvRoomIndex(mng->m_pSceneLib, index) : 0xFFFFFFFFu;
        if (IsCopyScene(roomScene)) roomScene = sceneID;
    }
    else if (sceneID < 1000 || sceneID == 0xFFFFFFFFu)
        return nullptr;
    CKVObject* object = newobject(index, 0, -1, nullptr, nullptr, roomScene);
    if (!object || object->GetType() != KV_TYPE_ROOM)
    {
        if (object) FreeObject(object);
        OutputError(0xE0010000u, "KVFunc_Room", __LINE__, "创建房间失败, 找不到对应的LGC房间索引 szIndex = %s", index);
        return nullptr;
    }
    object->SetIndex(index);
    return static_cast<CKVRoom*>(object);
}

namespace
{
constexpr size_t kDefaultRoomOut = 64;

void CopyDefaultRoomText(char* out, const char* text)
{
    const size_t length = std::min(std::strlen(text), kDefaultRoomOut - 1);
    std::memcpy(out, text, length);
    out[length] = 0;
}
}  // namespace

int FindDefaultRoom(char* out, int a2, int homeLand, int searchAll)
{
    if (!out) return 0;
    if (CKVRoom* room =
            FindRoomWhere([homeLand, searchAll](const CKVRoom& r) { return !searchAll || r.IsHomeLand() == homeLand; }))
    {
        CopyDefaultRoomText(out, room->GetIndex());
        return 1;
    }
    const auto templateWhere = [](auto test) -> const CPrepareObject*
    {
        POSITION pos = nullptr;
        for (const CPrepareObject* proto = PT_First(nullptr, pos); proto; proto = PT_Next(nullptr, pos))
            if (test(*proto)) return proto;
        return nullptr;
    };
    const CPrepareObject* proto =
        templateWhere([](const CPrepareObject& p) { return p.m_nFirst == 0 && p.m_nSecond != 0; });
    if (!proto) proto = templateWhere([](const CPrepareObject& p) { return p.m_nFirst == 0 && p.m_nSecond == 111; });
    if (!proto) proto = templateWhere([](const CPrepareObject& p) { return p.m_nFirst == 0; });
    if (proto)
    {
        CopyDefaultRoomText(out, proto->m_strName.c_str());
        return 1;
    }
    return searchAll ? FindDefaultRoom(out, a2, homeLand, 0) : 0;
}

int SetReflushMonsterState(DWORD sceneID, int areaID, const char* monsterType, int state, int value)
{
    if (sceneID == 0xFFFFFFFFu || state > 2 || state < 0 || !monsterType)
    {
        OutputError(0xE0010000u, "KVFunc_Room", __LINE__,
                    "SetReflushMonsterState()：传入参数不合法SceneID：%d, State:%d", static_cast<int>(sceneID), state);
        return 0;
    }
    CKVRoom* room = FindRoomBySceneID(sceneID);
    if (!room)
    {
        OutputError(0xE0010000u, "KVFunc_Room", __LINE__, "SetReflushMonsterState()：获得场景为空！");
        return 0;
    }
    CKvRoomMonsterMaster* spawner = room->GetRoomMonsterMaster();
    if (!spawner)
    {
        OutputError(0xE0010000u, "KVFunc_Room", __LINE__, "SetReflushMonsterState()：获得场景的刷新器为空！");
        return 0;
    }
    const int enable = state != 0 ? 1 : 0;
    const bool typed = monsterType[0] != '\0';
    if (areaID != -1)
    {
        if (state == 2)
        {
            if (typed)
            {
                spawner->Enable(areaID, monsterType, 1, value);
                spawner->SetAutoDisable(areaID, monsterType, 1);
            }
            else
            {
                spawner->EnableAllThisTraveAreaID(areaID, 1, value);
                spawner->SetAllAutoDisableThisTraveAreaID(areaID, 1);
            }
        }
        else if (typed)
            spawner->Enable(areaID, monsterType, enable, value);
        else
            spawner->EnableAllThisTraveAreaID(areaID, enable, value);
        return 1;
    }
    if (state == 2)
    {
        if (typed)
        {
            spawner->EnableAllThisType(monsterType, 1, value);
            spawner->SetAllAutoDisableThisType(monsterType, 1);
        }
        else
        {
            spawner->EnableAll(1, value);
            spawner->SetAllAutoDisable(1);
        }
    }
    else if (typed)
        spawner->EnableAllThisType(monsterType, enable, value);
    else
        spawner->EnableAll(enable, 0);
    return 1;
}

void SetDuplicateRoomIndex(unsigned int index, const CKVRoom* room)
{
    if (room) CKVAllDuplicateSceneMng::GetKVAllDuplicateSceneMng().AddDuplicateScene(index, room->GetInt(1));
}

void SetPosForPerson(const CKVObject* person, float x, float y)
{
    if (!person || !gpKVCmdCentral) return;
    int words[3] = {std::bit_cast<int>(x), std::bit_cast<int>(y), person->GetActorCRID()};
    gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, KV_MSG_SET_POS, words, 3, nullptr, -1);
}

CKVObject* SetObjectInRoomEx(DWORD sceneID, const char* index, float x, float y, float z, float direction, int delay,
                             const StructCreatePara* createPara)
{
    CKVRoom* room = FindRoomBySceneID(sceneID);
    if (!room)
    {
        OutputError(0xE001000Cu, "KVFunc_Room", __LINE__, "没有找到该场景id<%d>!", static_cast<int>(sceneID));
        return nullptr;
    }
    return SetObjectInRoomEx(room, index, x, y, z, direction, delay, createPara);
}

void UpdateBuildingState(DWORD sceneID, int buildingID, int state, int value)
{
    if (sceneID == 0xFFFFFFFFu || state == -1)
    {
        OutputWarning(0x60010000u, "KVFunc_GameFactory", __LINE__, "UpdateBuildingState() para error");
        return;
    }
    if (gpKVCmdCentral) SendBuildingStateCommand(sceneID, buildingID, state, value);
}
