// Worker bodies of the character and friend files, and the save system's logon steps.

#include "base/log/ErrorReport.h"
#include "base/netfile/NetFileMng.h"
#include "brelix/BXArchive.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/services/KVSaveSystem.h"
#include "rules/services/UserLogon.h"

namespace
{
constexpr const char* kSaveTaskSource = "KVSaveSystem";
constexpr DWORD kSaveTaskErr = 0xE001001Du;

// Writes one file; the store's result (E_FAIL without a store).
HRESULT SaveTaskWrite(CNetFileMng* files, const char* name, const CBXMemoryFile& data)
{
    return files ? files->SaveFile(name, data, NETFILE_OPEN_CREATE, NETFILE_MODE_OSTRA) : E_FAIL;
}

HRESULT SaveSystemSave(CKVPlayer* player, CBXArchive& ar, int fileType, int isNew)
{
    CKVSaveSystem* system = CKVSaveSystem::m_pKVSaveSystem;
    return system ? system->SavePlayerFile(player, ar, static_cast<ENUM_LOAD_FILE_TYPE>(fileType), isNew) : E_FAIL;
}

HRESULT SaveSystemLoad(CKVPlayer* player, CBXArchive& ar, int& errorCode, int fileType,
                       const SEnterGameExtraInfo* extra, int flag)
{
    CKVSaveSystem* system = CKVSaveSystem::m_pKVSaveSystem;
    if (!system) return E_FAIL;
    return system->LoadPlayerFile(player, ar, errorCode, static_cast<ENUM_LOAD_FILE_TYPE>(fileType), extra, flag);
}

// The record stays with the task and is freed by its finish on the main thread; a dropped
// server-change record is marked absent.
const void* SaveSystemSaveRun(const void* data)
{
    auto* para = static_cast<SAsyncTaskSavePlayerPara*>(const_cast<void*>(data));
    if (!SavePlayerFilesTask(para)) para->bHasChange = 0;
    return data;
}

const void* SaveSystemLoadRun(const void* data)
{
    LoadPlayerFilesTask(static_cast<const SLogonEntry*>(data));
    return data;
}
}  // namespace

const int32_t* SavePlayerFilesTask(SAsyncTaskSavePlayerPara* para)
{
    if (!para) return nullptr;
    CNetFileMng* files = CNetFileMng::m_pNetFileMng;
    const int32_t* change = para->bHasChange ? para->change : nullptr;
    const HRESULT saved = SaveTaskWrite(files, para->szChaFileName, para->chaFile);
    if (FAILED(saved))
    {
        OutputBadlyError(kSaveTaskErr, kSaveTaskSource, __LINE__, "保存角色文件失败<%s>  <%d>!", para->szChaFileName,
                         static_cast<int>(saved));
        change = nullptr;
        if (!files || !files->IsConnected())
            OutputError(0xE0010000u, kSaveTaskSource, __LINE__, "服务器和Ostra已经断开连接！");
    }
    else if (para->chaFile.GetLength() <= 0)
    {
        OutputError(0xE0010000u, kSaveTaskSource, __LINE__,
                    "保存角色文件时发现试图写入0字节，自动忽略存档避免更大的错误<%s>!", para->szChaFileName);
    }
    if (para->szFriendsFileName[0] != '\0' && para->friendsFile.IsCreated() && para->friendsFile.GetLength() > 0)
    {
        const HRESULT friends = SaveTaskWrite(files, para->szFriendsFileName, para->friendsFile);
        if (FAILED(friends))
            OutputBadlyError(kSaveTaskErr, kSaveTaskSource, __LINE__, "保存好友文件失败<%s>  <%d>!",
                             para->szFriendsFileName, static_cast<int>(friends));
    }
    else if (para->friendsFile.GetLength() <= 0)
    {
        OutputError(0xE0010000u, kSaveTaskSource, __LINE__,
                    "保存好友文件时发现试图写入0字节，自动忽略存档避免更大的错误<%s>!", para->szFriendsFileName);
    }
    return change;
}

void LoadPlayerFilesTask(const SLogonEntry* entry)
{
    if (!entry || !entry->pPara) return;
    SLogonPara* para = entry->pPara;
    CNetFileMng* files = CNetFileMng::m_pNetFileMng;
    const char* name = para->info.GetSaveFileNameA();
    para->lResult = files ? files->LoadFile(name, para->chaFile, NETFILE_OPEN_READ, NETFILE_MODE_OSTRA) : E_FAIL;
    if (FAILED(para->lResult))
    {
        OutputBadlyError(kSaveTaskErr, kSaveTaskSource, __LINE__, "角色文件没有找到<%s><%d>! ", name,
                         static_cast<int>(para->lResult));
        if (!files || !files->IsConnected()) OutputError(0xE0010000u, kSaveTaskSource, __LINE__, "服务器内存超过上限");
    }
    else if (para->chaFile.GetLength() < CKVSaveSystem::MIN_FILE_SIZE)
    {
        OutputBadlyError(kSaveTaskErr, kSaveTaskSource, __LINE__,
                         "读到尺寸过小的非法角色文件'%s'; GlobleID=%u! 自动放弃读档 ", name,
                         static_cast<unsigned>(para->info.IDGloble()));
        para->lResult = E_FAIL;
    }
    const char* friends = para->info.GetSaveFriendListFileName();
    if (files && para->friendsFile.IsCreated() && friends[0] != '\0')
    {
        const HRESULT loaded = files->LoadFile(friends, para->friendsFile, NETFILE_OPEN_READ, NETFILE_MODE_OSTRA);
        if (FAILED(loaded))
            OutputInformation(kSaveTaskErr, kSaveTaskSource, __LINE__, "好友文件没有找到<%s><%d>! ", friends,
                              static_cast<int>(loaded));
    }
}

void InstallSaveSystemSteps()
{
    SUserLogonSteps& steps = USER_Steps();
    steps.pfnSavePlayerFile = SaveSystemSave;
    steps.pfnLoadPlayerFile = SaveSystemLoad;
    steps.pfnSaveRun = SaveSystemSaveRun;
    steps.pfnLoadRun = SaveSystemLoadRun;
}
