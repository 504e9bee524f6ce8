#pragma once
// SRadarVipListChain: the radar markers of important players in one scene, one link of the
// chain the player data heads.

#include <cstdint>
#include <list>
#include <memory>

#include "base/records/TeamRecords.h"
#include "kelmor/TaggedAllocator.h"

struct SRadarVipListChain
{
    using MarkerList =
        std::list<SRadarVipInfo, kelmor::TaggedAllocator<SRadarVipInfo, "__ALLOC__MIRVANE_MSG_STRUCT__H__">>;

    uint32_t dwSceneID = 0xFFFFFFFFu;
    MarkerList VipList;
    std::unique_ptr<SRadarVipListChain> pNext;

    int GetCount() const { return static_cast<int>(VipList.size()); }
};
