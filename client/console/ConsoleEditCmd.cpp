#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "brelix/BXCutString.h"
#include "client/console/ConsoleCommands.h"
#include "client/console/GmMachineLine.h"
#include "client/data/GlbData.h"
#include "netclient/NewNetClient.h"
#include "quillet/Convert.h"
#include "rules/front/CommandList.h"
#include "rules/records/SkillRows.h"
#include "system/core/ConsoleParms.h"
#include "system/core/IConsole.h"
#include "system/core/SysMessage.h"

namespace
{
constexpr int kGmLineSize = 1024;
constexpr int kGmNameSize = 64;
constexpr int kGmArgsSize = 1000;
constexpr int kGmRightsLimit = 200;
constexpr DWORD kGmRights = 11042;
constexpr DWORD kGmListCmd = 11073;
constexpr DWORD kGmSkillFlag = 11078;
constexpr DWORD kGmHelp = 11091;
constexpr unsigned short kGmRightsCommand = 500;

bool GmAskForHelp(const char* args)
{
    return StrCompare(args, "/?") == 0 || StrCompare(args, "/h") == 0 || StrCompare(args, "/help") == 0;
}

void PrintGmHelp(DWORD id)
{
    const CKVCommandHelp* command = CMD_GetCommandByID(id);
    if (!command) return;
    for (const CKVStringW& line : *command) ComPrintf(u"%s", line.c_str());
}

void ListGmCommands()
{
    CDMList<CKVCommandHelp>& list = KV_GetCommandList();
    for (POSITION pos = list.GetHeadPosition(); pos;)
    {
        const CKVCommandHelp& command = list.GetNext(pos);
        const DWORD id = command.GetCmdID();
        if (!command.GetName()[0] || (id >= 11240 && id <= 11250)) continue;
        char16_t help[512] = {};
        const CKVStringW& first = command.front();
        std::u16string text(first.c_str());
        if (text.size() > 511) text.resize(511);
        std::memcpy(help, text.c_str(), text.size() * sizeof(char16_t));
        char16_t name[kGmNameSize * 2] = {};
        Quillet_MbcsToWcs(command.GetName(), name, kGmNameSize * 2);
        ComPrintf(u"ID: %u   : %-20s     :  %s", static_cast<unsigned>(id), name, help);
    }
}

// The skill switches "skillflag" sets; "flushcd" clears the skill cool-downs.
void SetGmSkillFlag(const char* args)
{
    if (GetSegmentCount(args, ' ') != 2) return;
    char name[kGmNameSize] = {};
    char number[kGmNameSize] = {};
    CutString(args, name, kGmNameSize, 0, ' ');
    CutString(args, number, kGmNameSize, 1, ' ');
    const auto value = static_cast<uint8_t>(std::atoi(number) & 0xFF);
    SSkillDebugFlag& flag = CKVSkillNewMng::m_DebugFlag;
    if (std::strcmp(name, "cost") == 0)
        flag.byCost = value;
    else if (std::strcmp(name, "cooldown") == 0)
        flag.byCooldown = value;
    else if (std::strcmp(name, "study") == 0)
        flag.byStudy = value;
    else if (std::strcmp(name, "point") == 0)
        flag.byPoint = value;
    else if (std::strcmp(name, "openall") == 0)
        flag.byOpenAll = value;
    else if (StrCompare(name, "flushcd") == 0)
        FlushGmSkillCooldowns();
}

// Sends the rights code on the login layer: 1 when it went out.
bool SendGmRightsCode(const std::string& code)
{
    CNewNetClient* net = CNewNetClient::m_pNewNetClient;
    if (!net || !net->GetConnection()->IsConnected()) return false;
    std::string withZero = code;
    withZero.push_back('\0');
    unsigned short params[4] = {kGmRightsCommand, 0, 0, 0};
    net->CommandSend(withZero.data(), static_cast<int>(withZero.size()), params);
    net->GetConnection()->SendNow();
    return true;
}

void RunGmLine(CConsoleParms* parms)
{
    char line[kGmLineSize] = {};
    Quillet_WcsToMbcs(parms->GetText() ? parms->GetText() : u"", line, kGmLineSize);
    char name[kGmNameSize] = {};
    CutString(line, name, kGmNameSize, 1, ' ');
    DWORD id = CMD_GetCommandIDByName(name);
    char argBuffer[kGmArgsSize] = {};
    CutStringGetRemain(line, argBuffer, kGmArgsSize, 1, ' ');
    std::string args = argBuffer;

    if (id == kGmRights && !args.empty())
    {
        if (args.size() + 1 > kGmRightsLimit)
        {
            ComPrintf(u"激活码不正确！");
            return;
        }
        if (!SendGmRightsCode(args)) ComPrintf(u"网络断开！");
        args = BuildGmMachineLine();
    }
    if (id == kGmHelp)
    {
        id = CMD_GetCommandIDByName(args.c_str());
        args = "/?";
    }
    if (id == KV_NO_COMMAND_ID)
    {
        ComPrintf(u"没有此命令！ @ help 查看系统拥有的命令！ ");
        return;
    }
    if (id == kGmSkillFlag) SetGmSkillFlag(args.c_str());
    if (id == kGmListCmd)
    {
        ListGmCommands();
        return;
    }
    if (GmAskForHelp(args.c_str()))
    {
        PrintGmHelp(id);
        return;
    }
    SYS_Message(static_cast<WORD>(id), 0, 0, 0, args.empty() ? nullptr : args.data(), static_cast<WORD>(args.size()));
}
}  // namespace

void CGlbData::HandleEditCmd(uint32_t id, CConsoleParms* parms)
{
    if (!parms) return;
    if (id == CCMD_GM_LINE)
        RunGmLine(parms);
    else if (id == CCMD_E_USEITEM)
        RunUseItemCmd(parms);
}
