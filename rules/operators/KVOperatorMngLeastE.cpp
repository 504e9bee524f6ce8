#include "rules/operators/KVOperatorMng.h"

// least form until its rules land
void CKVOperatorMng::GetPromotionGift(CKVPlayer*) {}
