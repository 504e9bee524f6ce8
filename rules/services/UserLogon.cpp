#include "rules/services/UserLogon.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "base/async/ServerAsyncTaskManager.h"
#include "base/log/ErrorReport.h"
#include "base/netfile/NetFileMng.h"
#include "brelix/BXArchive.h"
#include "quillet/Convert.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/PrototypeTree.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/services/UserList.h"
#include "rules/services/UserLogonShared.h"

namespace
{
const char* const kProfessionPath[KV_MAX_PROFESSION + 1] = {
    "QuvOnline/主角/女侠",   "QuvOnline/主角/武将", "QuvOnline/主角/弓箭手",
    "QuvOnline/主角/抛投士", "QuvOnline/主角/术士", "QuvOnline/主角/谋士",
};

constexpr int kUserLogonMaxObjectID = 0xFFEFF;

// Worker step of a load without a save system step: both files through the packed-file client.
const void* PlainLoadRun(const void* data)
{
    auto* entry = static_cast<const SLogonEntry*>(data);
    SLogonPara* para = entry->pPara;
    CNetFileMng* files = CNetFileMng::m_pNetFileMng;
    if (!files)
    {
        para->lResult = E_FAIL;
        return data;
    }
    para->lResult =
        files->LoadFile(para->info.GetSaveFileNameA(), para->chaFile, NETFILE_OPEN_READ, NETFILE_MODE_OSTRA);
    if (para->lResult >= 0 && para->info.GetSaveFriendListFileName()[0] != '\0' &&
        files->IsHaveFile(para->info.GetSaveFriendListFileName()))
        files->LoadFile(para->info.GetSaveFriendListFileName(), para->friendsFile, NETFILE_OPEN_READ,
                        NETFILE_MODE_OSTRA);
    return data;
}

// Reads the character file into the player; a short file is a failure.
HRESULT LoadCharacter(CKVPlayer* player, SLogonPara& para, int& errorCode, int flag)
{
    SUserLogonSteps& steps = USER_Steps();
    if (!steps.pfnLoadPlayerFile) return 0;
    try
    {
        CBXArchive ar(&para.chaFile, CBXArchive::load);
        return steps.pfnLoadPlayerFile(player, ar, errorCode, para.nFileType, para.pExtra, flag);
    }
    catch (const CBXArchiveException&)
    {
        return E_FAIL;
    }
}

void LoadFriends(CKVPlayer* player, SLogonPara& para)
{
    SUserLogonSteps& steps = USER_Steps();
    if (!steps.pfnSerializeFriends || para.friendsFile.GetLength() <= 0) return;
    try
    {
        CBXArchive ar(&para.friendsFile, CBXArchive::load);
        steps.pfnSerializeFriends(player->GetFriendGroup(), ar);
    }
    catch (const CBXArchiveException&)
    {
        OutputError(0xE0010000u, kUserSource, 1600, "好友文件读取失败<%s>", para.info.GetSaveFriendListFileName());
    }
}
}  // namespace

SUserLogonSteps& USER_Steps()
{
    static SUserLogonSteps steps;
    return steps;
}

CKVPlayer* USER_FindPlayer(const CUserChaInfo* record)
{
    if (!record || !gpKVObjList) return nullptr;
    CKVObject* object = gpKVObjList->GetByID(record->IDObj());
    return object && object->GetType() == KV_TYPE_PLAYER ? static_cast<CKVPlayer*>(object) : nullptr;
}

std::string USER_NameText(const char16_t* name)
{
    char buffer[128] = {};
    if (name) Quillet_WcsToMbcs(name, buffer, sizeof(buffer));
    return buffer;
}

void USER_SendHost(WORD id, int* words, int count, int target)
{
    SendHostMessage(id, words, count, target);
}

int USER_prepare(CUserChaInfo* record)
{
    if (!record) return -1;
    char init[128] = {};
    record->GetInitString(init, sizeof(init));
    const int profession = std::atoi(init);
    if (profession < 0 || profession > KV_MAX_PROFESSION)
    {
        OutputBadlyError(0xE0010000u, kUserSource, 708, "角色的职业不正确：%d，其应该为0 - %d的数值，角色Alias为：%s",
                         profession, KV_MAX_PROFESSION, record->GetAlias());
        return -1;
    }
    const char* path = kProfessionPath[profession];
    CPrepareObject* prototype = PT_Find(path);
    CKVObject* object = prototype && prototype->m_pfnCreate ? prototype->m_pfnCreate() : nullptr;
    if (!object)
    {
        OutputError(0xE0010007u, kUserSource, 728, "USER_prepare():创建游戏对象时，没有找到索引<%s>!", path);
        return -1;
    }
    auto release = [&](int id)
    {
        RemoveObjectFromIDLists(object);
        if (id >= 0 && gpKVObjList) gpKVObjList->Remove(id);
        if (prototype->m_pfnRelease)
            prototype->m_pfnRelease(object);
        else
            delete object;
    };
    const int id = gpKVObjList ? gpKVObjList->Add(object, -1) : -1;
    if (id < 0 || id > kUserLogonMaxObjectID || object->GetType() != KV_TYPE_PLAYER)
    {
        release(id);
        return -1;
    }
    AddObjectToIDLists(object);
    object->UserCreate(0);
    auto* player = static_cast<CKVPlayer*>(object);
    player->SetName(record->GetName());
    player->SetAlias(record->GetAlias());
    player->GraphMode(record->IsGraphMode());
    player->SetIndex(record->GetIndex());
    player->SetIDNet(record->IDNet());
    player->Creator(record->IsCreator());
    const SFileVersion version = record->GetVersion();
    player->SetVersion(&version);
    player->SetIDUser(record->IDUser());
    player->SetIDGlobal(static_cast<int>(record->IDGloble()));
    record->SetIDObj(id);
    {
        CPersonStack current(player);
        player->Create();
        player->Init(nullptr);
    }
    player->SetName(record->GetName());
    player->SetAlias(record->GetAlias());
    const int position = g_UserList ? g_UserList->Add(record) : -1;
    if (position < 0)
    {
        record->SetIDObj(-1);
        release(id);
        return -1;
    }
    g_UserList->Copy(position, record);
    USER_SetCurrentPlayer(player);
    return position;
}

HRESULT USER_new(CUserChaInfo* record)
{
    CKVPlayer* player = USER_FindPlayer(record);
    if (!player)
    {
        OutputError(0xE0010000u, kUserSource, 818, "USER_new() ：没有找到IDNet为 %d 的角色",
                    record ? record->IDNet() : -1);
        return E_FAIL;
    }
    player->SetInt(161, record->GetFaceType());
    player->SetInt(197, record->GetHairType());
    player->SetInt(172, 1);
    player->SetInt(209, record->GetOnlineTime());
    player->SetInt(210, 0);
    player->SetInt(211, 0);
    player->SetInt(215, 0);
    if (record->IsNew())
    {
        OutputInformation(0x60010000u, kUserSource, 850, "USER_new: U(%d) G(%d)", static_cast<int>(record->IDUser()),
                          static_cast<int>(record->IDGloble()));
        const int power = record->GetNewUserPower();
        const int strong = record->GetNewUserStrong();
        const int wisdom = record->GetNewUserWisdom();
        const int agility = record->GetNewUserAgility();
        player->SetInt(157, player->GetInt(157) + power);
        player->SetInt(158, player->GetInt(158) + strong);
        player->SetInt(160, player->GetInt(160) + wisdom);
        player->SetInt(159, player->GetInt(159) + agility);
        player->SetInt(164, player->GetInt(164) - (power + strong + wisdom + agility));
        player->SetFloat(4, player->GetFloat(5) + player->GetFloat(70));
        player->SetFloat(6, player->GetFloat(7) + player->GetFloat(71));
        player->OnNewPlayerInit();
        player->SetPrestige(gFormulaParaSet.NewPlayerPrestige);
        player->SinValue(gFormulaParaSet.NewPlayerSinValue);
    }
    if (gpKVCmdCentral)
    {
        int words[3] = {player->ID(), player->GetInt(31), player->GetPersonType()};
        gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, KV_MSG_USER_NEW, words, 3, nullptr, player->IDNet());
    }
    return 0;
}

HRESULT USER_AfterEnterGame(CUserChaInfo* record, const SGoToSceneInAnotherGameServerInfo* change,
                            const SEnterGameExtraInfo* extra, CKVPlayer* player, int& errorCode)
{
    if (!player || !record)
    {
        errorCode = 1101;
        return E_FAIL;
    }
    // The title the host holds for the connection (SetMonicker reads at most 8 characters).
    if (const SNetUserRecord* connection =
            gpKVCmdCentral ? gpKVCmdCentral->GetClientConnection(player->IDNet()) : nullptr)
    {
        player->SetMonicker(connection->wszTitle);
        player->SetMonickerType(connection->byTitleKind);
    }
    else
    {
        OutputError(0xE0010000u, kUserSource, 1505, "角色信息为空!");
    }
    if (FAILED(USER_EnterRoom(record, change, record->IsNew())))
    {
        errorCode = 1102;
        return E_FAIL;
    }
    if (USER_Steps().pfnAfterEnterRoom) USER_Steps().pfnAfterEnterRoom(player, extra);
    return 0;
}

HRESULT USER_LoadNew(CUserChaInfo* record, SLogonEntry* entry)
{
    if (!record || !entry) return E_FAIL;
    const std::string name = USER_NameText(record->GetName());
    if (record->GetAlias()[0] == '\0' || record->GetSaveFileNameA()[0] == '\0')
    {
        OutputError(0xE0010000u, kUserSource, 2314,
                    "角色取盘错误！别名或文件名为空！角色信息！别名<%s>，角色名<%s>，全局ID<%d>，角色ID<%d>",
                    record->GetAlias(), name.c_str(), static_cast<int>(record->IDGloble()),
                    static_cast<int>(record->IDUser()));
        return E_FAIL;
    }
    if (!USER_FindPlayer(record))
    {
        OutputError(0xE0010000u, kUserSource, 2322,
                    "角色取盘错误！CKVPlayer*为空！角色信息！别名<%s>，角色名<%s>，全局ID<%d>，角色ID<%d>",
                    record->GetAlias(), name.c_str(), static_cast<int>(record->IDGloble()),
                    static_cast<int>(record->IDUser()));
        return E_FAIL;
    }
    CServerAsyncTaskManager* tasks = CServerAsyncTaskManager::GetMng();
    if (!tasks) return E_FAIL;
    SSrvAsyncTask task;
    task.bCritical = 1;
    task.pfnRun = USER_Steps().pfnLoadRun ? USER_Steps().pfnLoadRun : PlainLoadRun;
    task.pData = entry;
    task.pfnFinish = USER_OnLoadFinish;
    const HRESULT pushed = tasks->PushTask(task, 1);
    return FAILED(pushed) ? pushed : 0;
}

void USER_OnLoadFinish(const void* data)
{
    std::unique_ptr<SLogonEntry> entry(static_cast<SLogonEntry*>(const_cast<void*>(data)));
    if (!entry) return;
    SLogonPara* para = entry->pPara;
    if (!para) return;
    CUserChaInfo& record = para->info;
    HRESULT result = para->lResult;
    int errorCode = 0;
    if (result >= 0)
    {
        CKVPlayer* player = USER_FindPlayer(&record);
        if (player)
        {
            result = LoadCharacter(player, *para, errorCode, entry->nFlag);
            if (result == 0)
            {
                LoadFriends(player, *para);
                result = USER_AfterEnterGame(&record, para->pChange, para->pExtra, player, errorCode);
            }
        }
        else
        {
            const std::string name = USER_NameText(record.GetName());
            OutputError(0xE0010000u, kUserSource, 1624,
                        "角色取盘错误！CKVPlayer*为空！角色信息！别名<%s>，角色名<%s>，全局ID<%d>，角色ID<%d>",
                        record.GetAlias(), name.c_str(), static_cast<int>(record.IDGloble()),
                        static_cast<int>(record.IDUser()));
            result = E_FAIL;
            errorCode = -1;
        }
    }
    if (errorCode / 1000 != -2)
    {
        int words[5] = {record.IDNet(), SUCCEEDED(result) ? 1 : 0, 0, 0, USER_ChangeSceneID(para->pChange)};
        SetHostParamAddress(&words[2], para->pExtra);
        USER_SendHost(KV_MSG_USER_LOGON_RESULT, words, 5, -1);
    }
    if (FAILED(result))
    {
        int words[4] = {record.IDNet(), 1, -(errorCode / 1000), 10};
        USER_SendHost(KV_MSG_USER_KICK, words, 4, -1);
        OutputBadlyError(0xE0010015u, kUserSource, 1740, "角色登陆失败，踢掉：GlobleID<%d>UserID<%d>错误码<%d>！",
                         static_cast<int>(record.IDGloble()), static_cast<int>(record.IDUser()), errorCode);
    }
}

HRESULT USER_LogOn(CUserChaInfo* record, const SGoToSceneInAnotherGameServerInfo* change,
                   const SEnterGameExtraInfo* extra, int flag)
{
    if (!record) return E_FAIL;
    CUserChaInfo online;
    if (USER_FindByIDNet(record->IDNet(), &online))
        OutputWarning(0x50010004u, kUserSource, 1779, "USER_LogOn(): 该用户已经在线<Alias：%s>", record->GetAlias());
    if (USER_prepare(record) < 0)
    {
        OutputError(0xE001001Au, kUserSource, 1796, "USER_LogOn(): 创建CKVObject失败！Alias：<%s>", record->GetAlias());
        return E_FAIL;
    }
    const HRESULT created = USER_new(record);
    if (record->IsNew())
    {
        if (FAILED(created))
        {
            OutputError(0xE0010000u, kUserSource, 1809, "创建新用户失败<Alias: %s)", record->GetAlias());
            USER_Delete(record);
            return created;
        }
        int errorCode = 1;
        const HRESULT entered = USER_AfterEnterGame(record, change, extra, USER_FindPlayer(record), errorCode);
        if (FAILED(entered))
        {
            OutputError(0xE0010000u, kUserSource, 1820, "创建新用户失败<Alias: %s)，GlobleID<%d>，错误号<%d>",
                        record->GetAlias(), static_cast<int>(record->IDGloble()), errorCode);
            USER_Delete(record);
            return entered;
        }
        int words[5] = {record->IDNet(), 1, 0, 0, USER_ChangeSceneID(change)};
        SetHostParamAddress(&words[2], extra);
        USER_SendHost(KV_MSG_USER_LOGON_RESULT, words, 5, -1);
        USER_AddDefaultShortcuts(USER_FindPlayer(record));
        return 0;
    }
    if (FAILED(created))
    {
        OutputError(0xE0010000u, kUserSource, 1845, "创建旧用户失败<Alias：%s>。", record->GetAlias());
        USER_Delete(record);
        return created;
    }
    std::unique_ptr<SLogonEntry> entry(new (std::nothrow) SLogonEntry);
    if (!entry) return static_cast<HRESULT>(0x8007000Eu);
    entry->pPara = new (std::nothrow) SLogonPara;
    entry->pExtra = USER_CopyExtraOrZeros(extra);
    SLogonPara* para = entry->pPara;
    if (!para || !entry->pExtra) return static_cast<HRESULT>(0x8007000Eu);
    HRESULT made = para->chaFile.Create(4096, 4096);
    if (SUCCEEDED(made)) made = para->friendsFile.Create(4096, 4096);
    if (FAILED(made)) return made;
    para->nFileType = change ? 1 : 0;
    para->info = *record;
    if (change)
    {
        para->pChange = USER_CopyChange(change);
        if (!para->pChange) return static_cast<HRESULT>(0x8007000Eu);
        para->bHasChange = 1;
    }
    if (extra)
    {
        para->pExtra = USER_CopyExtra(extra);
        if (!para->pExtra) return static_cast<HRESULT>(0x8007000Eu);
    }
    entry->nFlag = flag;
    const HRESULT loaded = USER_LoadNew(record, entry.get());
    if (FAILED(loaded))
    {
        OutputInformation(0x60010000u, kUserSource, 1899, "USER_LogOn():名称为(%s)、别名为(%s)的角色登陆失败",
                          USER_NameText(record->GetName()).c_str(), record->GetAlias());
        return loaded;
    }
    entry.release();
    return 0;
}

HRESULT USER_DeleteNew(CUserChaInfo* record)
{
    if (!record || !CNetFileMng::m_pNetFileMng) return E_FAIL;
    return CNetFileMng::m_pNetFileMng->DeleteSaveFile(record->GetSaveFileNameA());
}
