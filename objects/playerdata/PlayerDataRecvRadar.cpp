#include <cstring>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "objects/playerdata/PlayerData.h"

namespace
{
int32_t ReadInt(const void* body, size_t at)
{
    int32_t value = 0;
    std::memcpy(&value, static_cast<const uint8_t*>(body) + at, sizeof(value));
    return value;
}
}  // namespace

SRadarVipListChain* CPlayerData::GetRadarVipListChainBySceneID(uint32_t sceneID) const
{
    for (SRadarVipListChain* chain = m_pRadarVipChain.get(); chain; chain = chain->pNext.get())
        if (chain->dwSceneID == sceneID) return chain;
    return nullptr;
}

long CPlayerData::ReceiveRadarVipMsg(uint32_t sceneID, const void* body, uint32_t length)
{
    if (sceneID == 0xFFFFFFFFu || !body) return E_FAIL;
    // A header or a count the body does not hold is refused before anything changes.
    if (length < 8) return E_FAIL;
    const uint32_t version = static_cast<uint32_t>(ReadInt(body, 0));
    const int32_t count = ReadInt(body, 4);
    if (count > 0 && static_cast<uint64_t>(count) > (length - 8) / sizeof(SRadarVipInfo)) return E_FAIL;
    SRadarVipListChain::MarkerList markers;
    if (count > 0)
    {
        CBXMemoryFile file;
        if (file.CreateOnExternBuffer(static_cast<const uint8_t*>(body) + 8, length - 8) != S_OK) return E_FAIL;
        try
        {
            CBXArchive ar(&file, CBXArchive::load);
            for (int32_t i = 0; i < count; ++i)
            {
                SRadarVipInfo marker;
                marker.Serialize(ar, version);
                markers.push_back(marker);
            }
        }
        catch (...)
        {
            return E_FAIL;
        }
    }
    SRadarVipListChain* chain = GetRadarVipListChainBySceneID(sceneID);
    if (!chain)
    {
        auto created = std::make_unique<SRadarVipListChain>();
        created->dwSceneID = sceneID;
        created->pNext = std::move(m_pRadarVipChain);
        m_pRadarVipChain = std::move(created);
        chain = m_pRadarVipChain.get();
    }
    chain->VipList.swap(markers);
    return 0;
}

void CPlayerData::AddVipInfo(uint32_t sceneID, const void* body, uint32_t length)
{
    if (!body || length != sizeof(SRadarVipInfo)) return;
    SRadarVipListChain* chain = GetRadarVipListChainBySceneID(sceneID);
    if (!chain) return;
    SRadarVipInfo marker;
    std::memcpy(&marker, body, sizeof(marker));
    chain->VipList.push_back(marker);
}

void CPlayerData::RemoveVipInfo(uint32_t sceneID, const void* body, uint32_t length)
{
    if (!body || length != 4) return;
    SRadarVipListChain* chain = GetRadarVipListChainBySceneID(sceneID);
    if (!chain) return;
    const int32_t id = ReadInt(body, 0);
    chain->VipList.remove_if([id](const SRadarVipInfo& marker) { return marker.nID == id; });
}
