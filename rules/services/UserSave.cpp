#include <cstring>
#include <memory>
#include <new>

#include "base/async/ServerAsyncTaskManager.h"
#include "base/log/ErrorReport.h"
#include "base/netfile/NetFileMng.h"
#include "brelix/BXArchive.h"
#include "brelix/BXSafeStr.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/services/UserLogon.h"
#include "rules/services/UserLogonShared.h"

namespace
{
constexpr int64_t kMinSaveSize = 16;

// Worker step of a save without a save system step: both files through the packed-file client.
const void* PlainSaveRun(const void* data)
{
    auto* para = static_cast<const SAsyncTaskSavePlayerPara*>(data);
    CNetFileMng* files = CNetFileMng::m_pNetFileMng;
    if (files)
    {
        if (para->szFriendsFileName[0] != '\0')
            files->SaveFile(para->szFriendsFileName, para->friendsFile, NETFILE_OPEN_CREATE, NETFILE_MODE_OSTRA);
        files->SaveFile(para->szChaFileName, para->chaFile, NETFILE_OPEN_CREATE, NETFILE_MODE_OSTRA);
    }
    return data;
}

// Main thread: the server-change notice when a block was given, then the record is freed.
void OnSaveFinish(const void* data)
{
    std::unique_ptr<SAsyncTaskSavePlayerPara> para(static_cast<SAsyncTaskSavePlayerPara*>(const_cast<void*>(data)));
    if (para && para->bHasChange && USER_Steps().pfnSaveFinish) USER_Steps().pfnSaveFinish(data);
}

// Serialises through a storing archive; false on a failed step or a short write.
template <class Fn>
bool UserSaveStore(CBXMemoryFile& file, Fn&& fn)
{
    try
    {
        CBXArchive ar(&file, CBXArchive::store);
        const bool ok = fn(ar);
        ar.Close();
        return ok;
    }
    catch (const CBXArchiveException&)
    {
        return false;
    }
}
}  // namespace

HRESULT USER_SaveNew(CUserChaInfo* record, const int32_t* change, int async, int critical)
{
    if (!record) return E_FAIL;
    const std::string name = USER_NameText(record->GetName());
    const int globalID = static_cast<int>(record->IDGloble());
    const int userID = static_cast<int>(record->IDUser());
    if (record->GetAlias()[0] == '\0' || record->GetSaveFileNameA()[0] == '\0')
    {
        OutputError(0xE0010000u, kUserSource, 2099,
                    "角色存盘错误！别名或文件名为空！角色信息！别名<%s>，角色名<%s>，全局ID<%d>，角色ID<%d>",
                    record->GetAlias(), name.c_str(), globalID, userID);
        return E_FAIL;
    }
    CKVPlayer* player = USER_FindPlayer(record);
    if (!player)
    {
        OutputError(0xE0010000u, kUserSource, 2107,
                    "角色存盘错误！CKVPlayer*为空！角色信息！别名<%s>，角色名<%s>，全局ID<%d>，角色ID<%d>",
                    record->GetAlias(), name.c_str(), globalID, userID);
        return E_FAIL;
    }
    const DWORD scene = static_cast<DWORD>(player->GetInt(1));
    if (scene > KV_MAX_SAVE_SCENE_ID)
    {
        OutputError(
            0xE0010000u, kUserSource, 2116,
            "角色的场景号(%u)非法！为避免该角色完全无法使用，放弃这次存档！角色信息！别名<%s>，角色名<%s>，全局ID<%"
            "d>，角色ID<%d>",
            scene, record->GetAlias(), name.c_str(), globalID, userID);
        return E_FAIL;
    }
    if (record->IsNew()) player->SetLoadPlayerDataFlag(1);

    std::unique_ptr<SAsyncTaskSavePlayerPara> para(new (std::nothrow) SAsyncTaskSavePlayerPara);
    if (!para) return static_cast<HRESULT>(0x8007000Eu);
    if (FAILED(para->chaFile.Create(4096, 4096)) || FAILED(para->friendsFile.Create(4096, 4096)))
    {
        OutputError(0xE0010000u, kUserSource, 2170, "创建存盘文件失败[内存不足]<%s>!", record->GetSaveFileNameA());
        return E_FAIL;
    }
    SUserLogonSteps& steps = USER_Steps();
    const bool saved = UserSaveStore(
        para->chaFile, [&](CBXArchive& ar)
        { return !steps.pfnSavePlayerFile || steps.pfnSavePlayerFile(player, ar, 0, record->IsNew()) >= 0; });
    if (!saved)
    {
        OutputBadlyError(0xE001001Du, kUserSource, 2135, "序列化存盘文件失败[1]<%s>!", record->GetSaveFileNameA());
        return E_FAIL;
    }
    const int64_t size = para->chaFile.GetLength();
    if (size < kMinSaveSize)
    {
        OutputError(0xE0010000u, kUserSource, 2142,
                    "序列化存盘文件有问题，尽管没有失败但是尺寸过小<%s>,size=%u 自动放弃存档!",
                    record->GetSaveFileNameA(), static_cast<unsigned>(size));
        return E_FAIL;
    }
    const bool friends = UserSaveStore(
        para->friendsFile, [&](CBXArchive& ar)
        { return !steps.pfnSerializeFriends || steps.pfnSerializeFriends(player->GetFriendGroup(), ar) != 0; });
    if (!friends)
    {
        OutputError(0xE0010000u, kUserSource, 2150, async ? "序列化好友文件失败[1]<%s>!" : "序列化好友文件失败[2]<%s>!",
                    record->GetSaveFriendListFileName());
        return E_FAIL;
    }

    if (async)
    {
        BX_SafeStrCpy(para->szChaFileName, sizeof(para->szChaFileName), record->GetSaveFileNameA());
        BX_SafeStrCpy(para->szFriendsFileName, sizeof(para->szFriendsFileName), record->GetSaveFriendListFileName());
        if (change)
        {
            para->bHasChange = 1;
            std::memcpy(para->change, change, sizeof(para->change));
        }
        CServerAsyncTaskManager* tasks = CServerAsyncTaskManager::GetMng();
        if (!tasks) return E_FAIL;
        SSrvAsyncTask task;
        task.bCritical = critical;
        task.pfnRun = steps.pfnSaveRun ? steps.pfnSaveRun : PlainSaveRun;
        task.pData = para.get();
        task.pfnFinish = OnSaveFinish;
        const HRESULT pushed = tasks->PushTask(task, 1);
        if (FAILED(pushed)) return pushed;
        para.release();
        return 0;
    }

    CNetFileMng* files = CNetFileMng::m_pNetFileMng;
    if (!files) return 0;
    const HRESULT friendsWrite = files->SaveFile(record->GetSaveFriendListFileName(), para->friendsFile,
                                                 NETFILE_OPEN_CREATE, NETFILE_MODE_OSTRA);
    if (FAILED(friendsWrite))
        OutputError(0xE0010000u, kUserSource, 2230, "保存好友文件失败<%s>  <%d>!", record->GetSaveFriendListFileName(),
                    static_cast<int>(friendsWrite));
    const HRESULT chaWrite =
        files->SaveFile(record->GetSaveFileNameA(), para->chaFile, NETFILE_OPEN_CREATE, NETFILE_MODE_OSTRA);
    if (FAILED(chaWrite))
    {
        OutputError(0xE0010000u, kUserSource, 2240, "保存角色文件失败<%s>  <%d>!", record->GetSaveFileNameA(),
                    static_cast<int>(chaWrite));
        if (!files->IsConnected()) OutputError(0xE0010000u, kUserSource, 2243, "服务器和Ostra已经断开连接！");
        return 0;
    }
    return 1;
}
