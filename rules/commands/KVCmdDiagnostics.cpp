// GM commands on the game server itself: the logic rates, the host's command-timing test,
// the host's counters of property refreshes and of messages sent, and configuration reloads
// on every game server.
//
// The host answers 1065, 1073 and 1075 by writing through addresses among the words before
// the send returns. A parameter that carries an address in any operation of its message takes
// two words in every operation (an address low half first, else the value in the low word and
// 0 in the high word), so each parameter keeps its word offset: 1065 is {operation, argument
// (2), net ID} and 1073 and 1075 are {operation, three parameters of 2 words}.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/log/ErrorReport.h"
#include "base/time/ServerBase.h"
#include "rules/commands/KVCmd.h"
#include "rules/commands/KVFunc_Wizard.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/ReloadCfg.h"

namespace
{
constexpr DWORD kDiagLogic = 11065;
constexpr DWORD kDiagCmdTime = 11066;
constexpr DWORD kDiagReloadCfg = 11068;
constexpr DWORD kDiagCountChangeProp = 11170;
constexpr DWORD kDiagCmdCount = 11171;
constexpr WORD kDiagMsgCmdTime = 1065;
constexpr WORD kDiagMsgChangeProp = 1073;
constexpr WORD kDiagMsgCmdCount = 1075;
constexpr int kDiagField = 64;
constexpr int kDiagTokenSize = 1024;
// The first sub-counted message of "cmdcount list" and the base of its message IDs.
constexpr int kDiagCountBase = 12000;
constexpr int kDiagSubCountIndex = 103;
constexpr const char* kDiagReloadFailed = "Failed to send the following command: loading configuration files again";

// A two-word parameter: an address.
struct SDiagSlot
{
    const void* address = nullptr;
    int value = 0;
};

// The words of a request: the leading plain words, then two words per slot.
void DiagPutSlot(int* words, const SDiagSlot& slot)
{
    if (slot.address)
    {
        SetHostParamAddress(words, slot.address);
        return;
    }
    words[0] = slot.value;
    words[1] = 0;
}

void DiagSendSlots(WORD id, int operation, const SDiagSlot& a, const SDiagSlot& b, const SDiagSlot& c)
{
    int words[1 + 3 * HOST_PARAM_ADDRESS_WORDS] = {operation};
    DiagPutSlot(words + 1, a);
    DiagPutSlot(words + 3, b);
    DiagPutSlot(words + 5, c);
    SendHostMessage(id, words, static_cast<int>(sizeof(words) / sizeof(words[0])));
}

SDiagSlot DiagAddress(const void* address)
{
    return {address, 0};
}

SDiagSlot DiagValue(int value)
{
    return {nullptr, value};
}

std::string DiagRatedLine(const IServerBase* server)
{
    char line[256];
    std::snprintf(line, sizeof(line), "服务器的额定快速逻辑为<%f>fps、慢速逻辑<%f>fps。",
                  static_cast<double>(server->GetFastLogicFpsLimit()),
                  static_cast<double>(server->GetSlowLogicFpsLimit()));
    return line;
}

void DiagLog(const CKVPlayer* gm, int kind, DWORD level, int line, const char* word, const char* detail)
{
    kvcmd::GMLog(gm, kind, level, line, "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"%s\"指令,%s ]",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), kvcmd::NameOf(gm).c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), word, detail);
}
}  // namespace

int do_logic(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(kDiagLogic, gm)) return 0;
    IServerBase* server = IServerBase::m_pServerInst;
    if (!server)
    {
        kvcmd::Reply(gm, "GetServerInst() 初始化失败！");
        return 0;
    }
    const char* text = args ? args : "";
    const std::string word = kvcmd::Field(text, 0, kDiagField);
    if (word.empty())
    {
        kvcmd::Reply(gm, "%s", DiagRatedLine(server).c_str());
        kvcmd::Reply(gm, "fast <fps> 更改快速逻辑");
        kvcmd::Reply(gm, "slow <fps> 更改慢速逻辑");
        kvcmd::Reply(gm, "now 服务器当前实际逻辑fps");
        return 1;
    }
    const double rate = std::atof(kvcmd::Field(text, 1, kDiagField).c_str());
    char detail[512];
    if (word == "fast" || word == "slow")
    {
        const bool fast = word == "fast";
        if (fast)
            server->SetFastLogicFpsLimit(static_cast<float>(rate));
        else
            server->SetSlowLogicFpsLimit(static_cast<float>(rate));
        const std::string rated = DiagRatedLine(server);
        kvcmd::Reply(gm, "%s", rated.c_str());
        std::snprintf(detail, sizeof(detail),
                      fast ? "设置当前的快速逻辑为 %f fps,%s" : "设置当前的慢速逻辑为 %f fps,%s", rate, rated.c_str());
    }
    else if (word == "now")
    {
        char line[256];
        std::snprintf(line, sizeof(line), "服务器当前实际逻辑：快速逻辑为<%f>fps、慢速逻辑<%f>fps。",
                      static_cast<double>(server->GetFastLogicFPS()), static_cast<double>(server->GetSlowLogicFPS()));
        kvcmd::Reply(gm, "%s", line);
        std::snprintf(detail, sizeof(detail), "显示当前的快、慢速逻辑,%s", line);
    }
    else
    {
        kvcmd::Reply(gm, "invalid para");
        return 0;
    }
    DiagLog(gm, 52, 4, 6509, "logic", detail);
    return 1;
}

int do_cmdtime(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(kDiagCmdTime, gm)) return 0;
    const std::string word = kvcmd::Field(args ? args : "", 0, kDiagField);
    if (word.empty())
    {
        static const char* const kCmdTimeHelp[] = {
            "Test Command Operation Time",
            "Test Cmd:cmdtime start <Initialize server for begin test. or do reset state if already run test>",
            "Test Cmd::cmdtime isstart <Check if the server begin test>",
            "Test Cmd:cmdtime end <Stop record>",
            "Test Cmd:cmdtime -1 <get all cmd info>",
            "Test Cmd:cmdtime nID <get cmd info which nID equal ID>"};
        for (const char* line : kCmdTimeHelp) kvcmd::Reply(gm, "%s", line);
        return 1;
    }
    struct SCmdTimeRow
    {
        const char* word;
        const char* yes;
        const char* no;
    };
    static const SCmdTimeRow kCmdTimeRows[] = {
        {"start", "Begin Test", "Begin Test:Lost"},
        {"isstart", "During Testing", "服务器测试已经停止或尚未启动\r\n"},
        {"end", "服务器测试已经停止\r\n", "服务器测试无法停止\r\n"},
    };
    for (int operation = 0; operation < 3; ++operation)
    {
        const SCmdTimeRow& row = kCmdTimeRows[operation];
        if (word != row.word) continue;
        int result = 0;
        int words[2 + HOST_PARAM_ADDRESS_WORDS] = {operation};
        SetHostParamAddress(words + 1, &result);
        words[3] = gm->IDNet();
        SendHostMessage(kDiagMsgCmdTime, words, 4);
        const char* reply = result ? row.yes : row.no;
        kvcmd::Reply(gm, "%s", reply);
        DiagLog(gm, 51, 2, 6408, "cmdtime", reply);
        return 1;
    }
    const int id = std::atoi(word.c_str());
    int words[2 + HOST_PARAM_ADDRESS_WORDS] = {3, id, 0, gm->IDNet()};
    SendHostMessage(kDiagMsgCmdTime, words, 4);
    char detail[128];
    if (id == -1)
        std::snprintf(detail, sizeof(detail), "获取到目前为止所有使用过的命令记录信息");
    else
        std::snprintf(detail, sizeof(detail), "获取ID为%u的命令记录信息", static_cast<unsigned>(id));
    DiagLog(gm, 51, 2, 6408, "cmdtime", detail);
    return 1;
}

int do_countchangeprop(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(kDiagCountChangeProp, gm)) return 0;
    const std::string word = kvcmd::Field(args ? args : "", 0, kDiagField);
    int running = 0;
    int* counts = nullptr;
    int count = 0;
    if (word.empty())
    {
        kvcmd::Reply(gm, "list 列出计算结果");
        kvcmd::Reply(gm, "0|1 计算开关");
        return 1;
    }
    if (word == "0" || word == "1")
    {
        const int on = word == "1";
        DiagSendSlots(kDiagMsgChangeProp, 0, DiagValue(on), DiagAddress(&counts), DiagAddress(&count));
        kvcmd::Reply(gm, "CountChangePropTime %d", on);
        return 1;
    }
    if (word != "list")
    {
        kvcmd::Reply(gm, "invalid para");
        return 0;
    }
    DiagSendSlots(kDiagMsgChangeProp, 1, DiagAddress(&running), DiagAddress(&counts), DiagAddress(&count));
    kvcmd::Reply(gm, running ? "当前正在计算中" : "当前没有计算");
    if (counts)
        for (int i = 0; i < count; ++i) kvcmd::Reply(gm, "ID=%d, 刷新次数=%d", i, counts[i]);
    return 1;
}

int do_cmdcount(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    // Also on the typed-line path, where no client gate stands before it.
    if (!YouHaveRights(kDiagCmdCount, gm)) return 0;
    const std::string word = kvcmd::Field(args ? args : "", 0, kDiagField);
    if (word.empty())
    {
        kvcmd::Reply(gm, "list 列出消息统计结果");
        kvcmd::Reply(gm, "start 打开计数器");
        kvcmd::Reply(gm, "end  关闭计数器");
        return 1;
    }
    if (word == "start" || word == "end")
    {
        const bool start = word == "start";
        DiagSendSlots(kDiagMsgCmdCount, 0, DiagValue(start ? 0 : 1), DiagValue(0), DiagValue(0));
        kvcmd::Reply(gm, start ? "消息计数器已经启动！" : "消息计数器已经关闭！");
        return 1;
    }
    if (word != "list")
    {
        kvcmd::Reply(gm, "invalid para");
        return 0;
    }
    DWORD elapsed = 0;
    DWORD* counts = nullptr;
    int length = 0;
    DWORD* subCounts = nullptr;
    int subLength = 0;
    DWORD kilobytes = 0;
    DiagSendSlots(kDiagMsgCmdCount, 1, DiagAddress(&elapsed), DiagAddress(&counts), DiagAddress(&length));
    DiagSendSlots(kDiagMsgCmdCount, 2, DiagValue(0), DiagAddress(&subCounts), DiagAddress(&subLength));
    DiagSendSlots(kDiagMsgCmdCount, 3, DiagValue(0), DiagValue(0), DiagAddress(&kilobytes));
    if (!counts || length <= 0)
    {
        kvcmd::Reply(gm, "您还没有启动消息计数器！");
        return 1;
    }
    DWORD total = 0;
    for (int i = 0; i < length; ++i)
    {
        if (!counts[i]) continue;
        total += counts[i];
        kvcmd::Reply(gm, "消息ID=%d, 发送次数=%u ", kDiagCountBase + i, counts[i]);
        if (i != kDiagSubCountIndex || !subCounts) continue;
        for (int j = 0; j < subLength; ++j)
            if (subCounts[j])
                kvcmd::Reply(gm, "---------- 子消息ID=%u, 发送次数=%u ", static_cast<unsigned>(j), subCounts[j]);
    }
    kvcmd::Reply(gm, "发送总包长 %u K字节", kilobytes);
    kvcmd::Reply(gm, "消息计数器已经运行 %u ms 总消息数 %u", elapsed, total);
    return 1;
}

int do_reloadcfg(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(kDiagReloadCfg, gm)) return 0;
    const char* text = args ? args : "";
    kvcmd::GMLog(
        gm, 54, 4, 6721,
        "巫师用户ID: %u 巫师所在场景ID %u: [ 巫师\"%s\"(角色ID: %u)使用\"reloadcfg %s\"指令重新加载服务器配置文件 ]",
        gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), kvcmd::NameOf(gm).c_str(),
        static_cast<unsigned>(gm->IDGlobal()), text);
    char copy[kDiagTokenSize] = {};
    std::strncpy(copy, text, sizeof(copy) - 1);
    char* rest = nullptr;
    const char* token = strtok_r(copy, " ", &rest);
    if (!token)
    {
        kvcmd::Reply(gm, "reloadcfg s : reload system.cfg 文件");
        kvcmd::Reply(gm, "reloadcfg f : reload FormulaParameter.cfg 文件");
        kvcmd::Reply(gm, "reloadcfg c : reload CityBattle.cfg 文件");
        kvcmd::Reply(gm, "reloadcfg a : 重新加载广告文件");
        return 1;
    }
    if (token[0] == 'c' || token[0] == 'C')
    {
        CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
        if (mng && mng->m_pSortMissionDBMng) mng->m_pSortMissionDBMng->LoadCityBattleInfo();
    }
    // The record holds what fits the user bytes of a command between servers.
    SReloadCfg record;
    record.nFirst = gm->IDNet();
    record.nSecond = gm->IDGlobal();
    record.SetText(text);
    const int sent = CKVOperatorMng::SendMsgToOtherServer(
        4902, MSG_TO_OTHER_SERVER_ALL, static_cast<DWORD>(-1), static_cast<DWORD>(-1), static_cast<DWORD>(-1),
        static_cast<DWORD>(gm->GetSceneID()), &record, record.size() + 1);
    if (!sent)
    {
        OutputError(0xE0010000u, kDiagReloadFailed, kvcmd::kSource, 6768);
        kvcmd::Reply(gm, "%s", kDiagReloadFailed);
        return 0;
    }
    kvcmd::Reply(gm, "Successful in sending the following command: loading configuration files again");
    return 1;
}
