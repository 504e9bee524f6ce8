#pragma once
// The character save file: a player to its bytes and back, the entry scene of a logging-on
// character, the worker bodies that move the character and friend files to and from the
// packed-file store, and the offline messages of a character. Game server only.

#include <cstdint>

#include "rules/front/save/LoadFileType.h"
#include "win32/types.h"

class CBXArchive;
class CKVPlayer;
struct SAsyncTaskSavePlayerPara;
struct SLogonEntry;
struct SPlayerSaveFileHeader;

// Error codes of LoadPlayerFile.
inline constexpr int KV_LOAD_ERR_NO_PLAYER = -1001;
inline constexpr int KV_LOAD_ERR_IDENTITY = -1002;
inline constexpr int KV_LOAD_ERR_NO_SCENE = -1003;
inline constexpr int KV_LOAD_ERR_ENTRY = -1004;
inline constexpr int KV_LOAD_ERR_OTHER_SERVER = -2001;
inline constexpr int KV_LOAD_ERR_PLAYER_BLOCK = -1005;

// Host messages of the save system.
inline constexpr WORD KV_MSG_SAVE_FILE_LOADED = 1042;
inline constexpr WORD KV_MSG_RESURRECT_POINT = 1047;
inline constexpr WORD KV_MSG_LOGON_ELSEWHERE = 1068;
inline constexpr WORD KV_MSG_SCENE_CREATING = 1109;
// Packs to the client.
inline constexpr WORD KV_PACK_BACKUP_POINT = 13367;
inline constexpr WORD KV_PACK_SAVE_ATTRS = 13012;

class CKVSaveSystem
{
public:
    static constexpr uint32_t FILE_VERSION = 1005;
    // A character file shorter than this is refused by the load task.
    static constexpr int64_t MIN_FILE_SIZE = 16;
    // Buffer of GetOfflineMsgSize, and the most it answers.
    static constexpr int MAX_OFFLINE_MSG_SIZE = 1000000;

    CKVSaveSystem();
    ~CKVSaveSystem();
    CKVSaveSystem(const CKVSaveSystem&) = delete;
    CKVSaveSystem& operator=(const CKVSaveSystem&) = delete;

    // S_OK or E_FAIL (nothing written for a bad file without `force` or unloaded data).
    HRESULT SavePlayerFile(CKVPlayer* player, CBXArchive& ar, ENUM_LOAD_FILE_TYPE type, int force);
    // S_OK, or E_FAIL with `error` set (KV_LOAD_ERR_*). `logonData` is the logon's
    // SEnterGameExtraInfo, required for type 0. A short or broken file gives
    // KV_LOAD_ERR_PLAYER_BLOCK.
    HRESULT LoadPlayerFile(CKVPlayer* player, CBXArchive& ar, int& error, ENUM_LOAD_FILE_TYPE type,
                           const void* logonData, int noRedirect);
    // 1 enters here, 0 sent to another server, -1 no scene.
    int CheckResurrectScene(CKVPlayer* player, SPlayerSaveFileHeader* header, const void* logonData, int noRedirect);
    HRESULT UpdatePartInfo(CKVPlayer* player, SPlayerSaveFileHeader* header);

    // Offline messages: records {u32 length, bytes} in "UserSave\..._Msg.use".
    HRESULT SaveOfflineMsg(int globalID, int userID, const void* data, int length);
    int LoadOfflineMsg(int globalID, int userID, void* buffer, int size);
    int GetOfflineMsgSize(int globalID, int userID);

    static CKVSaveSystem* m_pKVSaveSystem;
};

// Worker bodies. The save returns the optional server-change record (null when the character
// file could not be written or none was given); the load fills the entry's SLogonPara.
const int32_t* SavePlayerFilesTask(SAsyncTaskSavePlayerPara* para);
void LoadPlayerFilesTask(const SLogonEntry* entry);

// Puts the save system into the logon's step table.
void InstallSaveSystemSteps();
