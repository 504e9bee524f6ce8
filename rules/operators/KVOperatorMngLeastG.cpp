// least form until its rules land
#include "rules/operators/KVOperatorMng.h"

int CKVOperatorMng::DoSortMissionPrize(CKVPlayer*, int, int[4], int)
{
    return 0;
}

void CKVOperatorMng::SendMissionPrizeList(CKVPlayer*) {}

void CKVOperatorMng::SendNote_TheSortMissionPrizeIsTooOld(const SMissionPrizeInfoForReturn*, int, int) {}

bool GetSortMissionPrize(int, const int[4], int[3], int)
{
    return false;
}
