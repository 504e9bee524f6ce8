#include "rules/operators/KVOperatorMng.h"

// least form until its rules land
int CKVOperatorMng::DoGet_OtherPlayer_State(DWORD, WORD, WORD, DWORD, int, int, int, DWORD)
{
    return 0;
}
