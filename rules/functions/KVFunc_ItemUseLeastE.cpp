#include "rules/functions/KVFunc_ItemUse.h"

// least form until its rules land
void SetItemBindPlayer(CKVPlayer*, int, int) {}

// least form until its rules land
int KVCmd_DelPlayerPanelItem(CKVPlayer*, int)
{
    return -1;
}
