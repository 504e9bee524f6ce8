#include "quillet/Convert.h"
#include "rules/front/KVPlayer.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/functions/KVFunc_Role.h"
#include "rules/operators/KVOperatorMng.h"

// least form until its rules land
CKVPlayer* FindPlayerByName(const char16_t* name, int)
{
    if (!name) return nullptr;
    const std::u16string_view wanted(name, quillet::WcsLen(name));
    for (POSITION pos = gPlayerList.GetHeadPosition(); pos;)
    {
        CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(gPlayerList.GetNext(pos));
        if (player && player->GetType() == KV_TYPE_PLAYER && player->GetName() == wanted) return player;
    }
    return nullptr;
}
