#pragma once
// Bringing a character into the game server's world and taking it out again: the player
// object from the host's CUserChaInfo, a new character's start values or a load of its
// character file (on the asynchronous worker), its entry into a room, and its save.
// Game server main thread only, except the run steps of the load and save tasks.

#include <cstdint>
#include <memory>

#include "base/async/SrvAsyncTask.h"
#include "brelix/BXMemoryFile.h"
#include "rules/operators/HostMessages.h"
#include "rules/services/UserChaInfo.h"
#include "win32/types.h"

class CBXArchive;
struct SEnterGameExtraInfo;
struct SGoToSceneInAnotherGameServerInfo;
class CKVFriendGroup;
class CKVPlayer;

// Host messages of the logon (the others are in HostMessages.h).
inline constexpr WORD KV_MSG_USER_LOGON_RESULT = 1062;
inline constexpr WORD KV_MSG_USER_KICK = 1067;

// Highest profession number, and the highest scene ID a character is saved with.
inline constexpr int KV_MAX_PROFESSION = 5;
inline constexpr DWORD KV_MAX_SAVE_SCENE_ID = 1000000000u;

// What a server change carries into the entry.
struct SUserEnterChange
{
    DWORD dwSceneID = 0xFFFFFFFFu;
    int nEnterKind = 0;
    int32_t words[7] = {};
};

// Steps that belong to the save system, the rooms and the operator manager. The logon calls
// them where they fall; a null step is skipped with the neutral result noted.
struct SUserLogonSteps
{
    // The character file's data; negative = failure. Null: nothing written / read, 0.
    HRESULT (*pfnSavePlayerFile)(CKVPlayer* player, CBXArchive& ar, int fileType, int isNew) = nullptr;
    HRESULT(*pfnLoadPlayerFile)
    (CKVPlayer* player, CBXArchive& ar, int& errorCode, int fileType, const SEnterGameExtraInfo* extra,
     int flag) = nullptr;
    // The friend group to or from an archive; 0 on failure. Null: nothing, 1.
    int (*pfnSerializeFriends)(CKVFriendGroup& group, CBXArchive& ar) = nullptr;
    // Worker steps of the load and save tasks (null: the plain reads and writes of the
    // packed-file client) and the finish of a server-change save (null: none).
    PFN_SRV_ASYNC_RUN pfnLoadRun = nullptr;
    PFN_SRV_ASYNC_RUN pfnSaveRun = nullptr;
    PFN_SRV_ASYNC_FINISH pfnSaveFinish = nullptr;
    // Scene of a room index (0xFFFFFFFF when unknown) and room index of a scene (null when
    // unknown). Null steps: unknown.
    DWORD (*pfnSceneOfRoom)(const char* room) = nullptr;
    const char* (*pfnRoomOfScene)(DWORD sceneID) = nullptr;
    // Scene state (1 listed and not created, 2 created) and its creation on demand for the
    // connection `target` (host query 1109); null: created.
    int (*pfnGetSceneState)(DWORD sceneID) = nullptr;
    void (*pfnCreateScene)(DWORD sceneID, int target) = nullptr;
    // ChangeRoom (player, room, not-loaded flag, enter kind, block of eight words,
    // from-mode, -1, 0); negative = failure. Null: 0.
    HRESULT(*pfnChangeRoom)
    (CKVPlayer* player, const char* room, int notLoaded, int enterKind, const int32_t* block, int fromMode, int a,
     int b) = nullptr;
    // The post-load steps of the entry, after the room (InstallPlayerEntrySteps); null: none.
    void (*pfnAfterEnterRoom)(CKVPlayer* player, const SEnterGameExtraInfo* extra) = nullptr;
    // Scene 235 while a city battle manager exists: may rewrite the block; returns 1 when it
    // placed the player itself (its result in `result`), else 0. Null: a plain scene.
    int (*pfnCityBattleEntry)(CKVPlayer* player, int notLoaded, int32_t* block, HRESULT* result) = nullptr;
    // Kind and seven words of a server-change record; null: kind 0, words 0.
    void (*pfnReadChange)(const SGoToSceneInAnotherGameServerInfo& record, SUserEnterChange& out) = nullptr;
};

// The steps in use (all null at start).
SUserLogonSteps& USER_Steps();

// One asynchronous load; owns its copies.
struct SLogonPara
{
    SLogonPara() = default;
    ~SLogonPara();
    SLogonPara(const SLogonPara&) = delete;
    SLogonPara& operator=(const SLogonPara&) = delete;

    // Copies the server-change record (null: none) and the extra information block, whose
    // first word is its length (at most the record's own bytes are copied, the rest zeros; a
    // null block or a length of 0 leaves none). 0, or E_OUTOFMEMORY with nothing changed.
    HRESULT SetUserData(const uint16_t* block, const SGoToSceneInAnotherGameServerInfo* info);

    CBXMemoryFile chaFile;
    CBXMemoryFile friendsFile;
    int32_t nFileType = 0;  // 1: the character comes from another server
    CUserChaInfo info;
    HRESULT lResult = 0;
    int32_t bHasChange = 0;
    SGoToSceneInAnotherGameServerInfo* pChange = nullptr;  // copy of the server-change record
    SEnterGameExtraInfo* pExtra = nullptr;                 // copy of the extra information, or null
};

// What accompanies a load through the worker; owns the record and its copy.
struct SLogonEntry
{
    SLogonEntry() = default;
    ~SLogonEntry();
    SLogonEntry(const SLogonEntry&) = delete;
    SLogonEntry& operator=(const SLogonEntry&) = delete;

    SLogonPara* pPara = nullptr;
    SEnterGameExtraInfo* pExtra = nullptr;  // the caller's extra information, zeros when none
    int32_t nFlag = 0;
};

// One asynchronous save.
struct SAsyncTaskSavePlayerPara
{
    char szChaFileName[CUserChaInfo::FILE_NAME_SIZE] = {};
    CBXMemoryFile chaFile;
    char szFriendsFileName[CUserChaInfo::FILE_NAME_SIZE] = {};
    CBXMemoryFile friendsFile;
    int32_t bHasChange = 0;
    int32_t change[11] = {};
};

// How a character enters its room.
struct SUserEnterPlace
{
    DWORD dwSceneID = 0xFFFFFFFFu;  // the entry scene
    int nEnterKind = 0;
    const char* pRoom = nullptr;  // target room index (null: unknown scene)
    int32_t block[8] = {};        // x and z are floats
    int bSetAttr50 = 0;
};

HRESULT USER_LogOn(CUserChaInfo* record, const SGoToSceneInAnotherGameServerInfo* change,
                   const SEnterGameExtraInfo* extra, int flag);
int USER_prepare(CUserChaInfo* record);
HRESULT USER_new(CUserChaInfo* record);
HRESULT USER_AfterEnterGame(CUserChaInfo* record, const SGoToSceneInAnotherGameServerInfo* change,
                            const SEnterGameExtraInfo* extra, CKVPlayer* player, int& errorCode);
HRESULT USER_EnterRoom(CUserChaInfo* record, const SGoToSceneInAnotherGameServerInfo* change, int isNew);
void USER_LeaveRoom(CUserChaInfo* record);
HRESULT USER_LoadNew(CUserChaInfo* record, SLogonEntry* entry);
void USER_OnLoadFinish(const void* entry);
HRESULT USER_SaveNew(CUserChaInfo* record, const int32_t* change, int async, int critical);
HRESULT USER_DeleteNew(CUserChaInfo* record);

// The entry table before the special scenes: `startScene` is the scene of the start room;
// with `change` its row, else a new character's (by the host flag) or an existing one's at
// its saved scene and position.
SUserEnterPlace USER_GetEnterPlace(DWORD startScene, const char* startRoom, const SUserEnterChange* change, int isNew,
                                   int hostFlag, DWORD savedScene, float x, float z);
// Scenes 281-283, 293 and 294 send the character elsewhere by nation; 0 for other scenes.
int USER_ApplySpecialScene(SUserEnterPlace& place, int nation);

void USER_AddDefaultShortcuts(CKVPlayer* player);
void USER_CheckDefaultShortcut(CKVPlayer* player);
void USER_CheckSkillPoint(CKVPlayer* player);
