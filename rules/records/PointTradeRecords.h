#pragma once
// The world server's answers to a point lock and to a point transfer, and the pending stall
// locks the operator manager keeps until their lock answers come.

#include <cstddef>
#include <cstdint>

#include "win32/types.h"

#pragma pack(push, 1)
// Answer to a lock (SPointLock_R) and to a commit (SPointChange_R): one layout.
struct SPointLock_R
{
    DWORD dwLength;
    DWORD dwMsgSerial;
    DWORD dwSubCmd;
    DWORD dwFromUserID;
    DWORD dwFromGlobleID;
    DWORD dwToUserID;
    DWORD dwToGlobleID;
    // Lock: the lock ID, 0 and 0xFFFFFFFF failed. Commit: nonzero success.
    DWORD dwResult;
};
#pragma pack(pop)
static_assert(sizeof(SPointLock_R) == 32);
static_assert(offsetof(SPointLock_R, dwMsgSerial) == 4 && offsetof(SPointLock_R, dwFromUserID) == 12 &&
              offsetof(SPointLock_R, dwFromGlobleID) == 16 && offsetof(SPointLock_R, dwToUserID) == 20 &&
              offsetof(SPointLock_R, dwToGlobleID) == 24 && offsetof(SPointLock_R, dwResult) == 28);

struct SPointChange_R : SPointLock_R
{
};
static_assert(sizeof(SPointChange_R) == 32);

// A stall purchase waiting for its lock answer.
struct SPointLockWait
{
    DWORD dwBuyerGlobleID;
    int nStallSlot;
};
