#include "rules/front/trade/KVStall.h"

// least form until its rules land
void CKVStallMng::LogicFrame(float) {}
