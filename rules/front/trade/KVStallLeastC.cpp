#include "rules/front/KVStall.h"

// least form until its rules land
void CKVStallMng::LogicFrame(float) {}
