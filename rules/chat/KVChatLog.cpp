// Chat logs: one line per chat request, a new file after "PerChatLogTime" seconds, and the
// finished file copied to the log share named in "Data\gameserver.ini".
#include <cctype>
#include <cstdio>
#include <ctime>
#include <string>

#include "base/log/LogSystem.h"
#include "base/scene/OnlineServerScenes.h"
#include "base/time/TimeMonitor.h"
#include "quillet/Convert.h"
#include "rules/chat/KVChatCtrl.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/KVPaths.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"
#include "win32/file.h"
#include "win32/profile.h"

namespace
{
constexpr int kChatLogLevelAttr = 3;
constexpr const char* kChatLogHeader = "玩家ID\t玩家名\t等级\t对象ID\t对象名\t聊天类型\tGSID\t场景ID\t聊天内容\t\t时间";

DWORD ChatLogServerID()
{
    return COnlineServerScenes::m_pServerScenes ? COnlineServerScenes::m_pServerScenes->GetLocalGameServerID()
                                                : 0xFFFFFFFFu;
}

const char16_t* ChatLogChannelName(int channel)
{
    switch (channel)
    {
        case 1:
            return u"当前";
        case 2:
            return u"队伍";
        case 3:
            return u"大喊";
        case 4:
            return u"国家";
        case 5:
            return u"私聊";
        case 12:
            return u"场景";
        case 13:
            return u"军团";
        case 14:
            return u"服务器喊话";
        case 15:
            return u"战区喊话";
        case 16:
            return u"战区宣言";
        case 17:
            return u"聊天室";
        default:
            return u"";
    }
}

// A player's field with tab, CR, LF and backslash escaped, so one request stays one line.
std::u16string ChatLogField(const char16_t* text)
{
    std::u16string out;
    for (int i = 0; text && text[i]; ++i)
    {
        switch (text[i])
        {
            case u'\t':
                out += u"\\t";
                break;
            case u'\r':
                out += u"\\r";
                break;
            case u'\n':
                out += u"\\n";
                break;
            case u'\\':
                out += u"\\\\";
                break;
            default:
                out.push_back(text[i]);
        }
    }
    return out;
}

std::u16string ChatLogNumber(uint64_t value)
{
    std::u16string out;
    const std::string digits = std::to_string(value);
    out.assign(digits.begin(), digits.end());
    return out;
}

std::u16string ChatLogSigned(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// A share host may be a host name or an address; anything else gives no copy.
bool ChatLogShareHostValid(const std::string& host)
{
    if (host.empty()) return false;
    for (unsigned char c : host)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != ':') return false;
    return true;
}
}  // namespace

void CKVChatCtrl::DealChatLog(CKVPlayer* speaker)
{
    if (!speaker) return;
    const SOnlineUserInfo* first = CKVOperatorMng::KVGetOnlineUserInfoBegin();
    if (!first) return;
    const DWORD firstServer = static_cast<DWORD>(first->nGameServerID);
    const DWORD firstScene = static_cast<DWORD>(first->nSceneID);
    RecordTimeMonitor_StartTime1();
    const int64_t now = static_cast<int64_t>(plat::Time());
    if (now - m_llChatLogStart > gFormulaParaSet.PerChatLogTime)
    {
        OpenChatLog();
        if (!m_pChatLog) return;
        m_llChatLogStart = now;
    }
    if (!m_pChatLog) return;
    const SChatCtoSInfo& in = *m_pIncoming;
    const char16_t* channelName = ChatLogChannelName(in.wChannel);
    RecordTimeMonitor_StartTime2();
    std::u16string line = u"<" + ChatLogNumber(static_cast<uint32_t>(speaker->IDGlobal())) + u"\t" +
                          ChatLogField(speaker->GetName()) + u"\t" + ChatLogSigned(speaker->GetInt(kChatLogLevelAttr)) +
                          u">\t<" + ChatLogNumber(in.dwParam) + u"\t" +
                          (in.dwParam == 0xFFFFFFFFu ? std::u16string(u"所有人") : ChatLogField(in.wszChatName)) +
                          u">\t[" + channelName + u"]\t<" + ChatLogNumber(firstServer) + u">\t<" +
                          ChatLogNumber(firstScene) + u">\t\"" + ChatLogField(in.wszChatText) + u"\"";
    m_pChatLog->WriteLog(0, 0, quillet::Utf16ToGbk(line).c_str(), nullptr, 0, 0, CTime(0));
    RecordTimeMonitor_StartTime3();
}

void CKVChatCtrl::OpenChatLog()
{
    const char* exec = KV_GetExecPath();
    const std::string folder = std::string(exec ? exec : "") + "log\\ChatLog\\";
    CreateDirectoryA((std::string(exec ? exec : "") + "log").c_str(), nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    char stamp[32] = {};
    const std::time_t opened = plat::Time();
    std::tm local{};
    plat::LocalTime(opened, &local);
    std::strftime(stamp, sizeof(stamp), "%Y-%m-%d-%H-%M", &local);
    char name[512] = {};
    std::snprintf(name, sizeof(name), "%s%s-%u-%s.log", folder.c_str(), gFormulaParaSet.CLPrefix, ChatLogServerID(),
                  stamp);
    FinishLastChatLog();
    auto log = std::make_unique<CLogSystem>(nullptr, nullptr);
    if (!log->Init(name, LOGSAVEMODE_APPEND, LOGFILETYPE_LOCAL, nullptr)) return;
    m_pChatLog = log.release();
    ++m_nChatLogCount;
    m_strChatLogPath = name;
    m_pChatLog->WriteLog(0, 0, kChatLogHeader, nullptr, 0, 0, CTime(0));
}

void CKVChatCtrl::FinishLastChatLog()
{
    if (m_pChatLog)
    {
        m_pChatLog->Clean();
        delete m_pChatLog;
        m_pChatLog = nullptr;
    }
    if (m_strChatLogPath.empty()) return;
    const char* exec = KV_GetExecPath();
    const std::string ini = std::string(exec ? exec : "") + "Data\\gameserver.ini";
    char host[128] = {};
    GetPrivateProfileStringA("default Server IP", "IP0", "0.0.0.0", host, sizeof(host), ini.c_str());
    if (!ChatLogShareHostValid(host)) return;
    char share[256] = {};
    std::snprintf(share, sizeof(share), "\\\\%s\\ChatLog\\GS_ID(%d)\\", host, static_cast<int>(ChatLogServerID()));
    CreateDirectoryA(share, nullptr);
    const size_t slash = m_strChatLogPath.find_last_of('\\');
    const std::string fileName = slash == std::string::npos ? m_strChatLogPath : m_strChatLogPath.substr(slash + 1);
    CopyFileA(m_strChatLogPath.c_str(), (std::string(share) + fileName).c_str(), TRUE);
}
