#include "rules/functions/KVFunc_ObjectIDList.h"

#include "rules/front/person/KVPerson.h"

CKVObjIDList gRoomList;
CKVObjIDList gPersonList;
CKVObjIDList gSummonPersonList;
CKVObjIDList gPlayerList;

void CKVObjIDList::RemoveID(int id)
{
    const POSITION pos = Find(id);
    if (!pos) return;
    if (pos == m_posCursor) m_posCursor = nullptr;
    RemoveAt(pos);
}

void CKVObjIDList::Clear()
{
    m_posCursor = nullptr;
    RemoveAll();
}

namespace
{
bool IsSummon(const CKVObject* object)
{
    const int type = object->GetType();
    if (type != KV_TYPE_PERSON && type != KV_TYPE_PLAYER) return false;
    return static_cast<const CKVPerson*>(object)->IsPersonSummon() != 0;
}
}  // namespace

void AddObjectToIDLists(const CKVObject* object)
{
    if (!object) return;
    const int type = object->GetType();
    const int id = object->ID();
    if (type == KV_TYPE_ROOM) gRoomList.AddTail(id);
    if (type != KV_TYPE_PERSON && type != KV_TYPE_PLAYER) return;
    gPersonList.AddTail(id);
    if (IsSummon(object)) gSummonPersonList.AddTail(id);
    if (type == KV_TYPE_PLAYER) gPlayerList.AddTail(id);
}

void RemoveObjectFromIDLists(const CKVObject* object)
{
    if (!object) return;
    const int type = object->GetType();
    const int id = object->ID();
    if (type == KV_TYPE_ROOM) gRoomList.RemoveID(id);
    if (type != KV_TYPE_PERSON && type != KV_TYPE_PLAYER) return;
    gPersonList.RemoveID(id);
    gSummonPersonList.RemoveID(id);
    if (type == KV_TYPE_PLAYER) gPlayerList.RemoveID(id);
}

void ClearObjectIDLists()
{
    gRoomList.Clear();
    gPersonList.Clear();
    gSummonPersonList.Clear();
    gPlayerList.Clear();
}
