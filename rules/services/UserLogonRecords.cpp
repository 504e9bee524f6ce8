#include <algorithm>
#include <cstring>
#include <memory>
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

HRESULT SLogonPara::SetUserData(const uint16_t* block, const SGoToSceneInAnotherGameServerInfo* info)
{
    std::unique_ptr<SGoToSceneInAnotherGameServerInfo> change(USER_CopyChange(info));
    if (info && !change) return E_OUTOFMEMORY;
    std::unique_ptr<SEnterGameExtraInfo> extra;
    if (block && block[0] != 0)
    {
        extra.reset(USER_CopyExtraOrZeros(nullptr));
        if (!extra) return E_OUTOFMEMORY;
        const size_t length = std::min<size_t>(block[0], sizeof(SEnterGameExtraInfo));
        std::memcpy(static_cast<void*>(extra.get()), block, length);
    }
    delete pChange;
    pChange = change.release();
    bHasChange = pChange ? 1 : 0;
    delete pExtra;
    pExtra = extra.release();
    return 0;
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
