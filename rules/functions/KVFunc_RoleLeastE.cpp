#include <cstring>

#include "rules/front/KVPlayer.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/functions/KVFunc_Role.h"
#include "rules/operators/KVOperatorMng.h"

// least form until its rules land
CKVPlayer* FindPlayerByAlias(const char* alias, int)
{
    if (!alias) return nullptr;
    for (POSITION pos = gPlayerList.GetHeadPosition(); pos;)
    {
        CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(gPlayerList.GetNext(pos));
        if (player && player->GetType() == KV_TYPE_PLAYER && std::strcmp(player->GetAlias(), alias) == 0) return player;
    }
    return nullptr;
}

// least form until its rules land
int ChangeProLevel(CKVPlayer*, int)
{
    return 0;
}
