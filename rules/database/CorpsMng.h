#pragma once
// The faction database manager, as far as the chat calls it: the creation of a faction.

#include "win32/types.h"

namespace corps
{
enum EOperateResult : int
{
    OPERATE_QUEUED = 0,  // the request was queued
    OPERATE_NO_MEMORY = 1,
    OPERATE_REFUSED = 2,  // the background task was refused
};
}  // namespace corps

class CCorpsMng
{
public:
    // Queues the creation of a faction for the host; refused until the faction database lands.
    corps::EOperateResult BeginCreateCorps(DWORD hostID, const char16_t* name);
};

// The process-wide manager, made at the first call.
CCorpsMng* GetCorpsMng();
