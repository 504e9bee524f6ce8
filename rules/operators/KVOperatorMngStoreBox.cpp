// The operator manager's store-box lookups.

#include "rules/functions/items/KVFunc_StoreBox.h"
#include "rules/operators/KVOperatorMng.h"

bool CKVOperatorMng::GetStoreBoxAndKeyByLv(DWORD level, DWORD& boxID, DWORD& keyID)
{
    return ::GetStoreBoxAndKeyByLv(level, boxID, keyID);
}
