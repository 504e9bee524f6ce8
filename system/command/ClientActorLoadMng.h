#pragma once
// The client's load records of one kind, by key: the actor and ride records by the object's
// CRID, the skin-set records by the address of the attack player that asked for them.

#include <cstdint>
#include <map>
#include <memory>

#include "base/log/ErrorReport.h"
#include "kelmor/TaggedAllocator.h"
#include "system/command/ActorLoadInfo.h"
#include "win32/types.h"

template <class Info, class Key = uint32_t>
class CClientActorLoadMng
{
public:
    // A copy of the record under the key, stamped with the current stamp; null when the
    // key is present. Beyond 1000 records the size is reported (the record stays).
    Info* AddLoadInfo(Key key, const Info& info)
    {
        if (!m_mapCRID2LoadInfo.empty() && m_mapCRID2LoadInfo.count(key)) return nullptr;
        auto record = std::make_unique<Info>(info);
        record->m_dwStamp = m_dwStamp;
        Info* added = record.get();
        m_mapCRID2LoadInfo.emplace(key, std::move(record));
        if (m_mapCRID2LoadInfo.size() > 1000)
            OutputBadlyError(0xE0010000u, "ActorLoadInfo", __LINE__,
                             "骨骼资源的加载超出了预计的大小，可能是什么地方有错误(m_mapCRID2LoadInfo.size()  = %u)",
                             static_cast<unsigned>(m_mapCRID2LoadInfo.size()));
        return added;
    }
    // The record of the key added under the current stamp, else null.
    Info* FindLoadInfo(Key key) const
    {
        auto it = m_mapCRID2LoadInfo.find(key);
        if (it == m_mapCRID2LoadInfo.end() || it->second->m_dwStamp != m_dwStamp) return nullptr;
        return it->second.get();
    }
    void RemoveLoadInfo(Key key) { m_mapCRID2LoadInfo.erase(key); }
    size_t GetNumLoadInfos() const { return m_mapCRID2LoadInfo.size(); }
    // Frees every record.
    void Clear(int) { m_mapCRID2LoadInfo.clear(); }

    uint32_t m_dwStamp = 0;
    uint32_t m_dwLastCRID = 0xFFFFFFFFu;

private:
    using Entry = std::pair<const Key, std::unique_ptr<Info>>;
    std::map<Key, std::unique_ptr<Info>, std::less<Key>, kelmor::TaggedAllocator<Entry, "__ALLOC__OBJ_BUILDER__H__">>
        m_mapCRID2LoadInfo;
};

using CActorLoadMng = CClientActorLoadMng<CActorLoadInfo>;
using CRideLoadMng = CClientActorLoadMng<CRideLoadInfo>;
// Keyed by the attack player's address.
using CSkinSetLoadMng = CClientActorLoadMng<CSkinSetLoadInfo, uintptr_t>;

extern CActorLoadMng m_actorLoadInfoinstance;
extern CRideLoadMng m_rideLoadInfoinstance;
extern CSkinSetLoadMng m_skinSetLoadInfoInstance;

CActorLoadMng& GetClientActorLoadMng();
CRideLoadMng& GetClientRideLoadMng();
CSkinSetLoadMng& GetClientSkinSetLoadMng();
