#include "base/scene/OnlineServerScenes.h"

#include <algorithm>

#include "base/log/ErrorReport.h"

COnlineServerScenes* COnlineServerScenes::m_pServerScenes = nullptr;

namespace
{
constexpr DWORD kSceneMask = 0xFFFFu;
}

bool SOnlineServerInfo::HasScene(DWORD dwSceneID) const
{
    return std::find(m_Scenes.begin(), m_Scenes.end(), dwSceneID & kSceneMask) != m_Scenes.end();
}

void SOnlineServerInfo::InsertScene(DWORD dwSceneID)
{
    if (HasScene(dwSceneID)) return;
    m_Scenes.push_back(dwSceneID & kSceneMask);
    m_dwSceneNum = static_cast<DWORD>(m_Scenes.size());
}

void SOnlineServerInfo::RemoveScene(DWORD dwSceneID)
{
    auto it = std::find(m_Scenes.begin(), m_Scenes.end(), dwSceneID & kSceneMask);
    if (it == m_Scenes.end()) return;
    m_Scenes.erase(it);
    m_dwSceneNum = static_cast<DWORD>(m_Scenes.size());
}

COnlineServerScenes::COnlineServerScenes()
{
    m_pServerScenes = this;
}

COnlineServerScenes::~COnlineServerScenes()
{
    if (m_pServerScenes == this) m_pServerScenes = nullptr;
}

SOnlineServerInfo* COnlineServerScenes::GetServerScenesByServerID(DWORD dwSlot) const
{
    return dwSlot < kMaxServers ? m_Servers[dwSlot].get() : nullptr;
}

SOnlineServerInfo* COnlineServerScenes::GetServerScenesBySceneID(DWORD dwSceneID) const
{
    auto it = m_SceneSlots.find(dwSceneID);
    return it == m_SceneSlots.end() ? nullptr : GetServerScenesByServerID(it->second);
}

void COnlineServerScenes::InserServerScenes(DWORD dwSlot, DWORD dwSceneID)
{
    if (dwSlot >= kMaxServers)
    {
        OutputWarning(0x50010000u, "OnlineServerScene", 129, "InserServerScenes,dwServerID过大");
        return;
    }
    auto it = m_SceneSlots.find(dwSceneID);
    if (it != m_SceneSlots.end() && it->second != dwSlot)
    {
        if (SOnlineServerInfo* previous = GetServerScenesByServerID(it->second))
        {
            OutputWarning(0x50010000u, "OnlineServerScene", 146, "InserServerScenes,原记录场景与现在冲突");
            previous->RemoveScene(dwSceneID);
        }
    }
    if (!m_Servers[dwSlot])
    {
        m_Servers[dwSlot] = std::make_unique<SOnlineServerInfo>();
        m_Servers[dwSlot]->m_dwServerID = dwSlot;
        ++m_dwServerNum;
    }
    m_Servers[dwSlot]->InsertScene(dwSceneID);
    m_SceneSlots[dwSceneID] = dwSlot;
}

void COnlineServerScenes::RemoveServerScenes(DWORD dwSceneID)
{
    auto it = m_SceneSlots.find(dwSceneID);
    SOnlineServerInfo* server = it == m_SceneSlots.end() ? nullptr : GetServerScenesByServerID(it->second);
    if (!server)
    {
        OutputWarning(0x50010000u, "OnlineServerScene", 185, "RemoveServerScenes,无含有该场景的SERVER");
        return;
    }
    server->RemoveScene(dwSceneID);
}

void COnlineServerScenes::RemoveCrashServer(DWORD dwSlot)
{
    if (dwSlot >= kMaxServers)
    {
        OutputError(0xE0010000u, "OnlineServerScene", 195, "RemoveCrashServer,dwServerID过大");
        return;
    }
    if (m_Servers[dwSlot])
    {
        m_Servers[dwSlot].reset();
        --m_dwServerNum;
    }
    for (auto& [scene, slot] : m_SceneSlots)
        if (slot == dwSlot) slot = kNoServer;
}

COnlineServerScenes* GetOnlineServerScenes()
{
    return COnlineServerScenes::m_pServerScenes;
}

DWORD GetLocalGameServerID()
{
    COnlineServerScenes* table = COnlineServerScenes::m_pServerScenes;
    return table ? table->GetLocalGameServerID() : COnlineServerScenes::kNoServer;
}

void SetLocalGameServerID(DWORD dwID)
{
    if (COnlineServerScenes* table = COnlineServerScenes::m_pServerScenes) table->SetLocalGameServerID(dwID);
}
