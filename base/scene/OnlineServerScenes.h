#pragma once
// Which game server (slot 0..19) hosts which scene; server data, never filled by the client.

#include <map>
#include <memory>
#include <vector>

#include "win32/types.h"

struct SOnlineServerInfo
{
    // Appends the scene unless it is listed.
    void InsertScene(DWORD dwSceneID);
    // Removes the first entry of the scene, keeping the others in order.
    void RemoveScene(DWORD dwSceneID);
    bool HasScene(DWORD dwSceneID) const;

    DWORD m_dwServerID = 0;
    std::vector<DWORD> m_Scenes;  // scene IDs cut to their low 16 bits
    DWORD m_dwSceneNum = 0;
};

class COnlineServerScenes
{
public:
    static constexpr DWORD kMaxServers = 20;
    static constexpr DWORD kNoServer = 0xFFFFFFFFu;

    // The new table becomes m_pServerScenes.
    COnlineServerScenes();
    ~COnlineServerScenes();
    COnlineServerScenes(const COnlineServerScenes&) = delete;
    COnlineServerScenes& operator=(const COnlineServerScenes&) = delete;

    // The server in a slot; null for an empty slot or a slot above 19.
    SOnlineServerInfo* GetServerScenesByServerID(DWORD dwSlot) const;
    // The server that hosts the scene; null when none does (unknown scene, crashed server).
    SOnlineServerInfo* GetServerScenesBySceneID(DWORD dwSceneID) const;
    // Puts the scene on the server in the slot (creating its record), moving it from
    // another server with a warning.
    void InserServerScenes(DWORD dwSlot, DWORD dwSceneID);
    // Takes the scene off its server's list; the scene keeps naming that server.
    void RemoveServerScenes(DWORD dwSceneID);
    // Frees the slot's server; its scenes then name no server.
    void RemoveCrashServer(DWORD dwSlot);

    void SetLocalGameServerID(DWORD dwID) { m_dwLocalGameServerID = dwID; }
    DWORD GetLocalGameServerID() const { return m_dwLocalGameServerID; }
    DWORD GetServerNum() const { return m_dwServerNum; }

    static COnlineServerScenes* m_pServerScenes;

private:
    DWORD m_dwLocalGameServerID = kNoServer;
    std::unique_ptr<SOnlineServerInfo> m_Servers[kMaxServers];
    std::map<DWORD, DWORD> m_SceneSlots;  // scene ID -> server slot (kNoServer: none)
    DWORD m_dwServerNum = 0;
};

COnlineServerScenes* GetOnlineServerScenes();
// 0xFFFFFFFF without a table.
DWORD GetLocalGameServerID();
// Ignored without a table.
void SetLocalGameServerID(DWORD dwID);
