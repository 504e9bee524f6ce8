#include "rules/functions/player/KVFunc_Birth.h"

#include <bit>
#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/functions/SetObjectInRoomExPara.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kBirthSource = "KVFunc_GameFactory";

bool IsBirthPerson(const CKVObject* object)
{
    return object && (object->GetType() == KV_TYPE_PERSON || object->GetType() == KV_TYPE_PLAYER);
}

void SendBirthMessage(WORD id, std::vector<int> words)
{
    if (gpKVCmdCentral)
        gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, id, words.data(), static_cast<int>(words.size()), nullptr, -1);
}

// 1002 {object ID, model number, object type}.
void SendCreated(const CKVObject* object)
{
    SendBirthMessage(KV_MSG_OBJECT_CREATED, {object->ID(), object->GetInt(31), object->GetType()});
}

// 1005 with the CRID, the scene, the two modes and the mode words, padded to 12 words.
void SendEntered(const CKVObject* object, int sceneID, int enterMode, std::vector<int> modeWords)
{
    std::vector<int> words = {object->GetActorCRID(), sceneID, enterMode, 1};
    words.insert(words.end(), modeWords.begin(), modeWords.end());
    words.resize(12, 0);
    SendBirthMessage(KV_MSG_OBJECT_ENTERED, std::move(words));
}
}  // namespace

int BirthObject(CKVObject* room, CKVObject* holder, CKVObject* object)
{
    if (!room || !holder || !object) return 0;
    MoveObjectToParent(object, room);
    object->SetInt(4, static_cast<int>(GetTickCount()));
    SendBirthMessage(KV_MSG_OBJECT_BORN, {object->ID()});
    SendBirthMessage(KV_MSG_OBJECT_PLACED, {object->ID(), holder->ID(), room->GetInt(1), std::bit_cast<int>(1.0f)});
    return 1;
}

CKVObject* SetObjectInRoomEx(CKVRoom* room, const char* index, float x, float y, float z, float direction,
                             const StructCreatePara* createPara)
{
    CKVObject* object = SetObject(room, index, 1, 0, createPara);
    if (!gpKVCmdCentral || !IsBirthPerson(object)) return object;
    const int sceneID = room->GetInt(1);
    object->SetInt(1, sceneID);
    if (sceneID < 1)
        OutputBadlyError(0xE0010015u, kBirthSource, __LINE__, " 场景ID: <%d> (SetObjectInRoomEx())此角色存档有误!",
                         sceneID);
    if (object->GetInt(31) == -1)
    {
        OutputError(0x50010002u, kBirthSource, __LINE__, "<%s>的角色ID设置错误 ActorID = %u!", index ? index : "",
                    0xFFFFFFFFu);
        FreeObject(object);
        return nullptr;
    }
    SendCreated(object);
    SendEntered(object, sceneID, 3,
                {std::bit_cast<int>(x), std::bit_cast<int>(y), std::bit_cast<int>(z), std::bit_cast<int>(direction), 0,
                 std::bit_cast<int>(x), std::bit_cast<int>(y), 1});
    static_cast<CKVPerson*>(object)->OnAfterBirth();
    return object;
}

CKVObject* SetObjectInRoomEx(CKVRoom* room, const char* index, float x, float y, float z, float direction, int delay,
                             const StructCreatePara* createPara)
{
    if (delay <= 0) return SetObjectInRoomEx(room, index, x, y, z, direction, createPara);
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!room || !mng) return nullptr;
    SSetObjectInRoomExPara para;
    para.nRoomID = room->ID();
    para.SetIndex(index);
    para.fX = x;
    para.fY = y;
    para.fZ = z;
    para.fDir = direction;
    para.nDelay = delay;
    mng->Add_SetObjectInRoomEx_DelayList(para);
    return nullptr;
}

CKVObject* SetObjectInRoom(CKVRoom* room, const char* index, int group, int mode, int a, int b,
                           const StructCreatePara* createPara)
{
    if (!room) return nullptr;
    const char* name = index ? index : "";
    if (!gpKVCmdCentral)
    {
        OutputError(0xE001000Cu, kBirthSource, __LINE__, "怪物没有刷出来<2>！没有找到该场景索引<%s>!",
                    room->GetIndex());
        return nullptr;
    }
    CKVObject* object = SetObject(room, index, 1, group, createPara);
    if (!IsBirthPerson(object))
    {
        OutputError(0xE001000Cu, kBirthSource, __LINE__, "怪物没有刷出来<3>！::SetObject(%s)失败 在 <%s>场景!", name,
                    room->GetIndex());
        return object;
    }
    const int sceneID = room->GetInt(1);
    object->SetInt(1, sceneID);
    if (sceneID == 0)
    {
        if (CKVPlayer* player = ThisPlayer())
        {
            OutputBadlyError(0xE0010015u, kBirthSource, __LINE__,
                             "角色UserID: <%d> 或 GlobleID: <%d> 场景ID: <%d> (SetObjectInRoom())此角色存档有误!",
                             static_cast<int>(player->IDUser()), player->IDGlobal(), sceneID);
            OutputBadlyError(0xE0010015u, kBirthSource, __LINE__,
                             "角色UserID: <%d> 或 GlobleID: <%d> 力:<%d> 智:<%d> 体:<%d> 敏:<%d>!",
                             static_cast<int>(player->IDUser()), player->IDGlobal(), player->GetInt(157),
                             player->GetInt(158), player->GetInt(159), player->GetInt(160));
        }
    }
    if (object->GetInt(31) == -1)
    {
        OutputError(0x50010002u, kBirthSource, __LINE__, "怪物没有刷出来<4>！<%s>的角色ID设置错误 ActorID = %u!", name,
                    0xFFFFFFFFu);
        FreeObject(object);
        return nullptr;
    }
    SendCreated(object);
    if (object->GetActorCRID() == -1)
    {
        OutputError(0x50010002u, kBirthSource, __LINE__, "怪物没有刷出来<5>！<%s>的角色ID设置错误 ActorID = %u!", name,
                    0xFFFFFFFFu);
        FreeObject(object);
        return nullptr;
    }
    SendEntered(object, sceneID, 2, {group, mode, b, a, 1});
    static_cast<CKVPerson*>(object)->OnAfterBirth();
    return object;
}

int AddDeadObj(CKVObject* object, int time)
{
    if (!object || time <= 0) return -1;
    CKVRoom* room = CKVOperatorMng::GetRoomByID(object->GetParent());
    if (!room) return -1;
    room->AddDeadObj(object, time);
    return 1;
}

int NPCUndoGhost(CKVPlayer* player)
{
    if (!player) return 0;
    return player->UndoGhostOnMe(static_cast<ENUM_UNDO_GHOST_TYPE>(1), 1);
}

void DelObjectFromRoom(CKVObject* room, const char* alias, int count)
{
    for (int i = 0; i < count; ++i)
    {
        CKVObject* found = FindInventoryByAlias(room, alias);
        if (!found) return;
        if (found->GetType() == KV_TYPE_PLAYER)
        {
            OutputWarning(0x50010000u, kBirthSource, __LINE__, "DelObjectFromRoom() : Here cannot be a player!\n");
            return;
        }
        ClearChildAll(found);
        if (!DestroyObject(found)) return;
    }
}

void ClearChildAll(CKVObject* object)
{
    if (!object) return;
    if (object->GetType() == KV_TYPE_PLAYER)
    {
        OutputWarning(0x50010000u, kBirthSource, __LINE__, "ClearChildAll() : Here cannot be a player!\n");
        return;
    }
    std::vector<int> children;
    for (POSITION pos = object->GetHeadPosChild(); pos;) children.push_back(object->GetNextChild(pos));
    for (int id : children)
    {
        CKVObject* child = gpKVObjList ? gpKVObjList->GetByID(id) : nullptr;
        if (!child || IsBirthPerson(child)) continue;
        ClearChildAll(child);
        DestroyObject(child);
    }
}
