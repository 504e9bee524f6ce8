#include "rules/operators/KVOperatorMng.h"

#include "rules/front/KVObjList.h"
#include "rules/front/KVPlayer.h"

CKVOperatorMng* CKVOperatorMng::m_pKVOperatorMng = nullptr;

CKVPlayer* CKVOperatorMng::GetPlayerByCRID(int id)
{
    if (id < 0 || !gpKVObjList) return nullptr;
    CKVObject* object = gpKVObjList->GetByID(id);
    if (!object || object->GetType() != KV_TYPE_PLAYER) return nullptr;
    return dynamic_cast<CKVPlayer*>(object);
}
