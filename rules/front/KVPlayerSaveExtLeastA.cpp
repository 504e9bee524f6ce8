// The extended section of the character file.
#include "rules/front/KVPlayer.h"

// least form until its rules land
int CKVPlayer::SerializeExtended(CBXArchive& ar, int nLoadType, int64_t tNow, bool& bEarlyStop)
{
    (void)ar;
    (void)nLoadType;
    (void)tNow;
    bEarlyStop = false;
    return 1;
}
