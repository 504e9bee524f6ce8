#include "rules/functions/KVFunc_ItemGive.h"

int GiveAwardBag(CKVPlayer*, int)
{
    return 0;
}

int BoxOpenDiaoluo(CKVPlayer*, int)
{
    return 0;
}

int PutGhostItemOn(CKVPlayer*, int, int&, int)
{
    return 0;
}
