#include "rules/functions/KVFunc_Object.h"

#include "rules/front/KVObjList.h"
#include "rules/front/KVPlayer.h"
#include "rules/front/KVRoom.h"
#include "rules/front/PersonStack.h"

CKVPlayer* ThisPlayer()
{
    return CPersonStack::CurrentPlayer();
}

CKVRoom* ThisRoom()
{
    CKVPlayer* player = ThisPlayer();
    if (!player || !gpKVObjList) return nullptr;
    CKVObject* parent = gpKVObjList->GetByID(player->GetParent());
    if (!parent || parent->GetType() != KV_TYPE_ROOM) return nullptr;
    return dynamic_cast<CKVRoom*>(parent);
}
