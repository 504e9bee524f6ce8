#include "rules/front/KVStartup.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/TranscriptData.h"

#include <clocale>
#include <cstring>
#include <string>

#include "base/log/ErrorReport.h"
#include "base/log/ProcessFlags.h"
#include "base/time/TimeMonitor.h"
#include "brelix/BXSafeStr.h"
#include "rules/data/GameDataLoad.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/CommandList.h"
#include "rules/front/HostMessageQueue.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVCore.h"
#include "rules/front/KVMsgItem.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVObject.h"
#include "rules/front/KVPaths.h"
#include "rules/front/MsgItemPool.h"
#include "rules/front/PrototypeTree.h"
#include "rules/front/WorldCreator.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/operators/OperatorHooks.h"
#include "rules/rooms/KvRoomLogicFrameMng.h"
#include "rules/services/KVGhostPicMng.h"
#include "rules/services/KVSaveSystem.h"
#include "rules/services/PlayerEntrySteps.h"
#include "rules/services/SFMessageQueue.h"
#include "rules/services/UserList.h"
#include "win32/clock.h"
#include "win32/crt.h"

char KV_LogDirectory[KV_DIRECTORY_SIZE] = "user\\";
char KV_SavDirectory[KV_DIRECTORY_SIZE] = "game\\";
char KV_SysDirectory[KV_DIRECTORY_SIZE] = "System\\";
char KV_BPDirectory[KV_DIRECTORY_SIZE] = "bp\\";
char KV_WZDirectory[KV_DIRECTORY_SIZE] = "wizard\\";
char KV_LYDirectory[KV_DIRECTORY_SIZE] = "ly\\";

namespace
{
constexpr DWORD kFormulaFailed = 0xE0010000;
constexpr const char* kStartupSource = "KVMain";
constexpr const char* kFormulaFile = "FormulaParameter.cfg";
constexpr const char* kDefaultErrorFile = "korvath.log";

char g_szErrorFile[KV_ERROR_FILE_SIZE] = "korvath.log";
int g_nNetType = 0;
int g_nStartType = 0;
int g_nLoadMode = 0;
int g_nRoomMax = -1;
int g_nLanguage = 1;

LONG LoadFormulaFile()
{
    const std::string path = std::string(KV_GetResPath()) + kFormulaFile;
    return gFormulaParaSet.Load(path.c_str());
}

void SeedRandom()
{
    msvc_srand(static_cast<unsigned>(plat::Time()));
}

// The host's language 1 asks for the Chinese locale; numbers keep the "C" form whatever
// the locale gives, so that table and configuration reads parse them alike.
void ApplyLanguage()
{
    if (g_nLanguage != 1) return;
    std::setlocale(LC_ALL, "Chinese");
    std::setlocale(LC_NUMERIC, "C");
}

void ExitForFormula(int code, int line, const char* text)
{
    SetExitMainProcess(code);
    OutputError(kFormulaFailed, kStartupSource, line, "%s", text);
}

// Deletes every listed object, slot 0 upwards, and empties the list.
void DeleteListedObjects()
{
    if (!gpKVObjList) return;
    const int slots = static_cast<int>(gpKVObjList->GetMaxMaxKvObjs());
    for (int slot = 0; slot < slots; ++slot) delete gpKVObjList->GetByIndex(slot);
    gpKVObjList->Clear();
}

void RunWorldCreator()
{
    if (!gpKorvathWorldCreator) return;
    PT_End();
    gpKorvathWorldCreator->CreateWorld();
}
}  // namespace

void KV_SetGhostResPath(const char* path)
{
    if (CKVGhostPicMng::m_pKVGhostPicMng) CKVGhostPicMng::m_pKVGhostPicMng->SetGhostPath(path);
}

void KV_SetLoadMode(int mode)
{
    g_nLoadMode = mode;
}

int KV_GetLoadMode()
{
    return g_nLoadMode;
}

void KV_SetRoomMax(int max)
{
    g_nRoomMax = max;
}

int KV_GetRoomMax()
{
    return g_nRoomMax;
}

void KV_SetLanguage(int language)
{
    g_nLanguage = language;
}

int KV_GetLanguage()
{
    return g_nLanguage;
}

int KV_GetNetType()
{
    return g_nNetType;
}

int KV_GetStartType()
{
    return g_nStartType;
}

void KV_SetErrorFile(const char* name)
{
    if (name) BX_SafeStrCpy(g_szErrorFile, KV_ERROR_FILE_SIZE, name);
}

const char* KV_GetErrorFile()
{
    return g_szErrorFile;
}

int KV_Load(const char*, int)
{
    return 1;
}

int KV_Save(const char*, int)
{
    return 1;
}

int KV_IsInRoom(const char*, const char*)
{
    return 0;
}

LONG KV_ApplyFormulaPara(int flag)
{
    return flag ? gFormulaParaSet.ApplyWorldType() : 1;
}

LONG KV_NewApplyFormulaPara(DWORD worldType, int flag)
{
    return flag ? gFormulaParaSet.NewApplyWorldType(worldType) : 1;
}

LONG KV_LoadFormulaPara(int exitOnFailure, int apply, int tell)
{
    const LONG result = LoadFormulaFile();
    if (result < 0)
    {
        if (!exitOnFailure) return result;
        if (tell)
        {
            if (gpKVCmdCentral)
            {
                int params[2] = {1, 1};
                gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, KV_MSG_FORMULA_FAILED, params, 2, nullptr, 0);
            }
            ExitForFormula(KV_EXIT_FORMULA_SAVE, 634, "读取KV_LoadFormulaPara文件失败！服务器存盘退出！");
        }
        else
        {
            ExitForFormula(KV_EXIT_FORMULA_FAILED, 640, "读取KV_LoadFormulaPara文件失败！服务器退出！");
        }
        return result;
    }
    if (exitOnFailure && apply) return gFormulaParaSet.ApplyWorldType();
    return result;
}

void KV_InitClient(int)
{
    if (!gpKVObjList) gpKVObjList = new CKVObjList(KV_CLIENT_OBJECT_SLOTS);
    g_nNetType = 2;
    LoadFormulaFile();
    KV_LoadNewExecl(0);
    KV_SetErrorFile(kDefaultErrorFile);
    CMD_Prepare();
    SeedRandom();
    ApplyLanguage();
}

void KV_Init(int, int)
{
    SeedRandom();
    if (!gpKVObjList) gpKVObjList = new CKVObjList(KV_SERVER_OBJECT_SLOTS);
    if (!g_UserList) g_UserList = new CUserList;
    g_nNetType = 2;
    g_nStartType = 2;
    BX_SafeStrCpy(KV_LogDirectory, KV_DIRECTORY_SIZE, "netuser\\");
    BX_SafeStrCpy(KV_SavDirectory, KV_DIRECTORY_SIZE, "netgame\\");
    if (LoadFormulaFile() < 0)
        ExitForFormula(KV_EXIT_FORMULA_FAILED, 640, "读取KV_LoadFormulaPara文件失败！服务器退出！");
    KV_LoadNewExecl(1);
    KV_SetErrorFile(kDefaultErrorFile);
    CORE_Init();
    InstallOperatorHooks();
    InstallSaveSystemSteps();
    InstallPlayerEntrySteps();
    CMD_Prepare();
    RunWorldCreator();
    KV_ReleaseMessageQueue();
    KV_ReleaseMessageSFQueues();
    // A server that could not read its data stops once the start-up is over.
    if (KV_OnInit() > 0) SetExitMainProcess(KV_EXIT_FORMULA_FAILED);
    SeedRandom();
    // A failed read is logged by the manager; the start-up goes on.
    if (CKVGhostPicMng::m_pKVGhostPicMng) CKVGhostPicMng::m_pKVGhostPicMng->InitGhostPic();
    InitTranscriptScenes();
    ApplyLanguage();
    g_MsgItemPool.Reserve(KV_MESSAGE_ITEM_COUNT);
    CTimeMonitor::InitArray();
}

void KV_Restart()
{
    if (g_nNetType != 1) return;
    CMD_EndPrepare();
    PT_End();
    ClearObjectIDLists();
    DeleteListedObjects();
    KV_LoadFormulaPara(1, 1, 1);
    CMD_Prepare();
    RunWorldCreator();
}

void KV_Fini()
{
    KV_OnFini();
    CMD_EndPrepare();
    PT_End();
    ClearObjectIDLists();
    DeleteListedObjects();
    g_nNetType = 0;
    KV_ReleaseMessageQueue();
    KV_ReleaseMessageSFQueues();
    // The room logic frames, then the instance-dungeon scenes.
    GetKvRoomLogicFrameMng()->Clear();
    ReleaseTranscriptScenes();
    delete g_UserList;
    g_UserList = nullptr;
    delete gpKVObjList;
    gpKVObjList = nullptr;
}
