// Services of the player's entry and purchases that later rules complete.
#include "rules/operators/KVOperatorMng.h"

int CKVOperatorMng::SetResurrectPoint(CKVPlayer*, int, int, int)
{
    return 0;
}

int CKVOperatorMng::ZhuanPan(CKVPlayer*, int, int)
{
    return 0;
}
