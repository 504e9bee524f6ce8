// The operator manager's item roll message.

#include "rules/front/ICmdCentral.h"
#include "rules/front/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"

int CKVOperatorMng::SendItemRollMsg(CKVPerson* player, DWORD itemID, int type, int ball, int function)
{
    if (!player || player->GetType() != KV_TYPE_PLAYER || itemID == 0xFFFFFFFFu) return 0;
    const DWORD body = itemID;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, static_cast<CKVPlayer*>(player)->IDNet(), 13372,
                                       static_cast<WORD>(type), static_cast<WORD>(ball), static_cast<WORD>(function),
                                       &body, sizeof(body));
    return 1;
}
