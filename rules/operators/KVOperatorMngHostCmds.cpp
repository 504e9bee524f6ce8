// Operator services that the host commands reach.

#include "rules/operators/KVOperatorMng.h"

int CKVOperatorMng::DoPlayerResurrect(CKVPerson*, int, DWORD, float, float, DWORD, float)
{
    return 0;
}

int CKVOperatorMng::SetBakResurrectInfo(CKVPlayer* player, DWORD sceneID, float, float, int, int)
{
    if (!player) return -1;
    if (sceneID == 0xFFFFFFFFu) return -2;
    return 1;
}
