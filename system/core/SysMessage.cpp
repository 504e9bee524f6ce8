#include "system/core/SysMessage.h"

#include "base/log/ErrorReport.h"
#include "base/packs/CommonPack.h"
#include "base/packs/ConnectPack.h"
#include "rules/commands/PackSequence.h"
#include "rules/front/ICmdCentral.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"

CFIFOMsgList g_SysMsgQueue;

namespace
{
constexpr DWORD kSysMessageCode = 0xE0010000u;
constexpr DWORD kSysMessageTooLongCode = 0xE001001Cu;
constexpr const char* kSysMessageSource = "NetMessage";

bool PassesInShell(WORD id)
{
    return id == 2107 || id == 2109 || id == 4203 || id == 4278 || id == 4539;
}

// Whether a message of the checked range may leave in the current run mode and state.
bool MaySendSysMessage(WORD id, WORD size)
{
    if (g_SysGobals.nRunMode != CODE_WORKMODE_CLIENT)
    {
        OutputError(kSysMessageCode, kSysMessageSource, __LINE__,
                    "SYS_Message()不能在客户端发送 IsCToSCmd()=FALSE的消息：\n    CmdID = %u, Size = %u\n", id, size);
        return false;
    }
    const CModuleMng* mng = CModuleMng::GetModuleMng();
    const int state = mng ? mng->GetModuleState() : MODULE_NONE;
    switch (state)
    {
        case MODULE_LOADING:
        case MODULE_GAME:
            return true;
        case MODULE_LOGIN:
            OutputError(kSysMessageCode, kSysMessageSource, __LINE__,
                        "SYS_Message()不能在客户端Login模块发送 网络高层消息：\n    CmdID = %u, Size = %u\n", id, size);
            return false;
        case MODULE_SHELL:
        case MODULE_CREATE_CHARACTER:
            if (PassesInShell(id)) return true;
            OutputError(kSysMessageCode, kSysMessageSource, __LINE__,
                        "SYS_Message()客户端不能在游戏外发送这样的消息：\n    CmdID = %u, Size = %u\n", id, size);
            return false;
        default:
            OutputError(
                kSysMessageCode, kSysMessageSource, __LINE__,
                "SYS_Message()不能在客户端当前模块发送 网络高层消息：\n   eModuleID = %u,    CmdID = %u, Size = %u\n",
                static_cast<unsigned>(state), id, size);
            return false;
    }
}
}  // namespace

HRESULT SYS_Message(WORD id, WORD param1, WORD param2, WORD param3, const void* body, WORD size)
{
    if (id >= 2101 && id <= 11998 && !MaySendSysMessage(id, size)) return E_FAIL;
    const WORD header[4] = {id, param1, param2, param3};
    char* pack = CreateHPack(body, size, g_bHPackSequence == 1 ? 1 : 0, header, 1);
    if (!pack) return E_FAIL;
    g_SysMsgQueue.InsertPointer(reinterpret_cast<BYTE*>(pack));
    return S_OK;
}

HRESULT SendMessageToClient(int clientID, WORD id, WORD param1, WORD param2, WORD param3, const void* body, WORD size)
{
    if (!gpKVCmdCentral || clientID == -1) return E_FAIL;
    const WORD header[4] = {id, param1, param2, param3};
    const SPACK_CLIENT_HEADER* pack = GetMainCommonSPack(body, size, header);
    if (pack && gpKVCmdCentral->SendPackToClient(pack, pack->wPackSize, clientID, 1)) return S_OK;
    OutputError(kSysMessageTooLongCode, kSysMessageSource, __LINE__, "指令消息超长：CmdID = %u, Size = %u", id, size);
    return E_FAIL;
}

HRESULT SendMessageToAllClient(WORD id, WORD param1, WORD param2, WORD param3, const void* body, WORD size)
{
    if (!gpKVCmdCentral) return E_FAIL;
    const WORD header[4] = {id, param1, param2, param3};
    const SPACK_CLIENT_HEADER* pack = GetMainCommonSPack(body, size, header);
    if (pack && gpKVCmdCentral->SendPackToAllClient(pack, pack->wPackSize, 1)) return S_OK;
    return E_FAIL;
}
