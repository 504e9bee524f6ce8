// Fuzz target: "AdInfo.bin", the advertisement list (UTF-16LE text with numbered tags), read
// into the operator manager's table.

#include "FuzzTarget.h"
#include "rules/operators/KVOperatorMng.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1000000) return 0;
    static CKVOperatorMng* mng = new CKVOperatorMng;
    mng->LoadAdInfo(data, size);
    return 0;
}
