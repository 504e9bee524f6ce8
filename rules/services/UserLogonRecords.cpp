#include <cstring>
#include <new>

#include "base/records/CharacterRecords.h"
#include "base/records/TravelRecords.h"
#include "rules/services/UserLogon.h"
#include "rules/services/UserLogonShared.h"

SLogonPara::~SLogonPara()
{
    delete pChange;
    delete pExtra;
}

SLogonEntry::~SLogonEntry()
{
    delete pExtra;
    delete pPara;
}

SGoToSceneInAnotherGameServerInfo* USER_CopyChange(const SGoToSceneInAnotherGameServerInfo* change)
{
    return change ? new (std::nothrow) SGoToSceneInAnotherGameServerInfo(*change) : nullptr;
}

SEnterGameExtraInfo* USER_CopyExtra(const SEnterGameExtraInfo* extra)
{
    return extra ? new (std::nothrow) SEnterGameExtraInfo(*extra) : nullptr;
}

SEnterGameExtraInfo* USER_CopyExtraOrZeros(const SEnterGameExtraInfo* extra)
{
    if (extra) return USER_CopyExtra(extra);
    auto* zeros = new (std::nothrow) SEnterGameExtraInfo;
    if (zeros) std::memset(static_cast<void*>(zeros), 0, sizeof(*zeros));
    return zeros;
}

int USER_ChangeSceneID(const SGoToSceneInAnotherGameServerInfo* change)
{
    if (!change) return -1;
    return change->sCore.wSceneID == 0xFFFF ? -1 : static_cast<int>(change->sCore.wSceneID);
}
