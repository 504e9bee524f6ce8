#include "netclient/NetLog.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "base/log/AppendCap.h"
#include "netclient/NetWire.h"
#include "win32/clock.h"
#include "win32/host_path.h"
#include "win32/system.h"

namespace
{
std::mutex& NetLogFolderLock()
{
    static std::mutex lock;
    return lock;
}

std::string& NetLogFolderText()
{
    static std::string folder;
    return folder;
}

std::string NetLogFolder()
{
    std::lock_guard<std::mutex> guard(NetLogFolderLock());
    std::string& folder = NetLogFolderText();
    if (folder.empty())
    {
        char path[1024] = {};
        GetModuleFileNameA(nullptr, path, sizeof(path));
        folder = path;
        const size_t cut = folder.find_last_of("\\/");
        folder = cut == std::string::npos ? std::string() : folder.substr(0, cut + 1);
        if (folder.empty()) folder = ".\\";
    }
    return folder;
}

constexpr uint64_t kNetLogCap = 4 * 1024 * 1024;
constexpr uint64_t kNetLogStampBytes = 16;

void NetLogLine(const std::string& message)
{
    OutputDebugStringA(message.c_str());
    const time_t now = plat::Time();
    std::tm local{};
    plat::LocalTime(now, &local);
    const std::string name = NetLogFileName(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // The replies the log names come from the server: a day's file stays under its cap.
    MakeRoomToAppend(name.c_str(), message.size() + kNetLogStampBytes, kNetLogCap);
    FILE* file = std::fopen(plat::HostPath(name).c_str(), "a+");
    if (!file) return;
    char stamp[64];
    std::strftime(stamp, sizeof(stamp), "[%H:%M'%S\"] ", &local);
    std::fputs(stamp, file);
    std::fputs(message.c_str(), file);
    std::fclose(file);
}

std::string NetLogFormat(const char* format, va_list args)
{
    char text[2048];
    std::vsnprintf(text, sizeof(text), format, args);
    return std::string(text) + "\n";
}
}  // namespace

void NetLogSetFolder(const char* folder)
{
    std::lock_guard<std::mutex> guard(NetLogFolderLock());
    NetLogFolderText() = folder ? folder : "";
}

std::string NetLogFileName(int year, int month, int day)
{
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    char part[129];
    std::strftime(part, sizeof(part), "_%Y_%m_%d", &date);
    return NetLogFolder() + "..\\log\\ClientNet" + part + ".log";
}

void NetLogWrite(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string message = NetLogFormat(format, args);
    va_end(args);
    NetLogLine(message);
}

void NetLogSentCommand(const WORD* params, const void* data, int len)
{
    if (!params) return;
    const WORD id = params[0];
    const unsigned p1 = params[1];
    const auto* d = static_cast<const BYTE*>(data);
    const int n = data ? len : 0;
    switch (id)
    {
        case NMC_APPLYUSER:
            NetLogWrite("->Sent NMC_APPLYUSER");
            break;
        case NMC_LOGIN:
            NetLogWrite("->Sent NMC_LOGIN");
            break;
        case NMC_LOGOUT:
            NetLogWrite("->Sent NMC_LOGOUT");
            break;
        case NMC_LISTCHARACTER:
            NetLogWrite("->Sent NMC_LISTCHARACTER\tPos=%u", p1);
            break;
        case NMC_ENTERGAME:
            NetLogWrite("->Sent NMC_ENTERGAME\tPos=%u\tChaInfo(GlbChaID=%d,ChaID=%d,EnterSceneID=%u,AuthID=%d)", p1,
                        static_cast<int>(NetReadU32(d, n, 99)), static_cast<int>(NetReadU32(d, n, 95)),
                        unsigned{NetReadU16(d, n, 82)}, static_cast<int>(NetReadU32(d, n, 111)));
            break;
        case NMC_CREATECHARACTER:
            NetLogWrite("->Sent NMC_CREATECHARACTER\tPos=%u", p1);
            break;
        case NMC_DELETECHARACTER:
            NetLogWrite("->Sent NMC_DELETECHARACTER\tPos=%u", p1);
            break;
        case NMC_QUERY_SCENARIO:
            NetLogWrite("->Sent NMC_QUERY_SCENARIO\tSceneID=%u", p1);
            break;
        case NMC_SYS_ENACTIVE_ADMINISTRATOR:
            NetLogWrite("->Sent NMC_SYS_ENACTIVE_ADMINISTRATOR");
            break;
        case NMC_SYS_BROADCAST:
            NetLogWrite("->Sent NMC_SYS_BROADCAST");
            break;
        case NMC_SYS_FORBID:
            NetLogWrite("->Sent NMC_SYS_FORBID\tUserID=%d", static_cast<int>(p1));
            break;
        case NMC_SYS_KICKUSER:
            NetLogWrite("->Sent NMC_SYS_KICKUSER\tUserID=%d", static_cast<int>(p1));
            break;
        case NMC_SYS_KICKCHARACTER:
            NetLogWrite("->Sent NMC_SYS_KICKCHARACTER\tGlbChaID=%d", static_cast<int>(p1));
            break;
        case NMC_SYS_FORBID_CHAR:
            NetLogWrite("->Sent NMC_SYS_FORBID_CHAR\tGlbChaID=%d", static_cast<int>(p1));
            break;
        case NMC_SYS_QUERY:
            NetLogWrite("->Sent NMC_SYS_QUERY");
            break;
        case NMC_SYS_QUERY_USER:
            NetLogWrite("->Sent NMC_SYS_QUERY_USER\tUserID=%d", static_cast<int>(p1));
            break;
        case NMC_SYS_QUERY_CHARACTER:
            NetLogWrite("->Sent NMC_SYS_QUERY_CHARACTER\tGlbChaID=%d", static_cast<int>(p1));
            break;
        case NMC_SYS_QUERY_GAMESERVER:
            NetLogWrite("->Sent NMC_SYS_QUERY_GAMESERVER\tGameServerIndex=%d", static_cast<int>(p1));
            break;
        case NMC_SYS_OPENSCENARIO:
            NetLogWrite("->Sent NMC_SYS_OPENSCENARIO\tSceneID=%u", p1);
            break;
        case NMC_SYS_CLOSESCENARIO:
            NetLogWrite("->Sent NMC_SYS_CLOSESCENARIO\tSceneID=%u", p1);
            break;
        default:
            NetLogWrite("->Sent UNKNOWN NMC=%u\tPara[1]=%u\tPara[2]=%u\tPara[3]=%u", unsigned{id}, p1,
                        unsigned{params[2]}, unsigned{params[3]});
            break;
    }
}

void NetLogReceivedReply(WORD id, const MPACK_HEADER* packet, int length)
{
    if (!packet) return;
    const unsigned p1 = packet->wPara[1];
    const unsigned p2 = packet->wPara[2];
    const unsigned p3 = packet->wPara[3];
    const int ip2 = static_cast<int>(p2);
    const int n = length - MPACK_HEADER_SIZE;
    const BYTE* d = MPackData(packet);
    const char* r = p1 == 1 ? "Succeeded" : "Failed";
    const char* k = p1 == 1 ? "Pos=" : "ErrorCode=";
    const char* c = p1 == 1 ? "ChaID=" : "ErrorCode=";
    auto glb = [&] { return static_cast<int>(NetReadU32(d, n, 97)); };
    auto scene = [&] { return unsigned{NetReadU16(d, n, 80)}; };
    auto cha = [&] { return static_cast<int>(NetReadU32(d, n, 93)); };
    auto auth = [&] { return static_cast<int>(NetReadU32(d, n, 109)); };
    switch (id)
    {
        case NMC_LOGIN_RETURN:
            NetLogWrite("<-Rec NMC_LOGIN_RETURN\t%s\tErrorCode=%d", r, ip2);
            break;
        case NMC_LOGOUT_RETURN:
            NetLogWrite("<-Rec NMC_LOGOUT_RETURN\t%s\tErrorCode=%d", r, ip2);
            break;
        case NMC_LISTCHARACTER_RETURN:
            if (p1 != 1)
                NetLogWrite("<-Rec NMC_LISTCHARACTER_RETURN\tN/A\tErrorCode==%d\tChaState=%u", ip2, p3);
            else if (n < 275)
                NetLogWrite(
                    "<-Rec NMC_LISTCHARACTER_RETURN\tExist\tPos=%d\tChaState=%u\tBut Error:not "
                    "BaseCharactcterInfo!",
                    ip2, p3);
            else
                NetLogWrite(
                    "<-Rec NMC_LISTCHARACTER_RETURN\tExist\tPos=%d\tChaState=%u\tChaInfo(GlbChaID=%d,SceneID=%u,"
                    "ChaID=%d,AuthID=%d)",
                    ip2, p3, glb(), scene(), cha(), auth());
            break;
        case NMC_CREATECHARACTER_RETURN:
            if (p1 != 1)
                NetLogWrite("<-Rec NMC_CREATECHARACTER_RETURN\tFailed\tErrorCode=%d", ip2);
            else if (n < 275)
                NetLogWrite("<-Rec NMC_CREATECHARACTER_RETURN\tSucceeded\tPos=%d\t\tBut Error:not BaseCharactcterInfo!",
                            ip2);
            else
                NetLogWrite(
                    "<-Rec NMC_CREATECHARACTER_RETURN\tSucceeded\tPos=%d\tChaInfo(GlbChaID=%d,SceneID=%u,ChaID=%d,"
                    "AuthID=%d)",
                    ip2, glb(), scene(), cha(), auth());
            break;
        case NMC_DELETECHARACTER_RETURN:
            NetLogWrite("<-Rec NMC_DELETECHARACTER_RETURN\t%s\t%s=%d", r, k, ip2);
            break;
        case NMC_ENTERGAME_RETURN:
            if (n < 286)
                NetLogWrite("<-Rec NMC_ENTERGAME_RETURN\t%s\t%s=%d", r, c, ip2);
            else
                NetLogWrite(
                    "<-Rec NMC_ENTERGAME_RETURN\t%s\t%s=%d\tChaInfo(GlbChaID=%d,ChaID=%d,EnterSceneID=%u,AuthID=%d)", r,
                    c, ip2, static_cast<int>(NetReadU32(d, n, 99)), static_cast<int>(NetReadU32(d, n, 95)),
                    unsigned{NetReadU16(d, n, 82)}, static_cast<int>(NetReadU32(d, n, 111)));
            break;
        case NMC_LEAVEGAME_RETURN:
            NetLogWrite("<-Rec NMC_LEAVEGAME_RETURN\t%s\tErrorCode=%d", r, ip2);
            break;
        case NMC_CLIENT_BROADCAST:
            NetLogWrite("<-Rec NMC_CLIENT_BROADCAST");
            break;
        case NMC_QUERY_SCENARIO_RETURN:
            NetLogWrite("<-Rec NMC_QUERY_SCENARIO_RETURN\t%s\tErrorCode=%d\tNumCha=%u", r, ip2, p3);
            break;
        case NMC_CREDIT_WARNING:
            NetLogWrite("<-Rec NMC_CREDIT_WARNING\tRemainingTime=%u", p1);
            break;
        case NMC_INFO_SHORTOFCREDITS:
            NetLogWrite("<-Rec NMC_INFO_SHORTOFCREDITS\t%s\tErrorCode=%d", r, ip2);
            break;
        case NMC_APPLYUSER_RETURN:
        case NMC_APPLYUSER_RETURN2:
            NetLogWrite("<-Rec NMC_APPLYUSER_RETURN");
            break;
        case NMC_SYS_ENACTIVE_ADMINISTRATOR_RETURN:
            NetLogWrite("<-Rec NMC_SYS_ENACTIVE_ADMINISTRATOR_RETURN\t%s\tErrorCode=%d", r, ip2);
            break;
        case NMC_SYS_QUERY_RETURN:
            NetLogWrite("<-Rec NMC_SYS_QUERY_RETURN\t%s\tErrorCode=%u", r, p2);
            break;
        case NMC_SYS_QUERY_USER_RETURN:
            NetLogWrite("<-Rec NMC_SYS_QUERY_USER_RETURN\t%s\t%s=%d\tSceneID=%u", r, c, ip2, p3);
            break;
        case NMC_SYS_QUERY_CHARACTER_RETURN:
            NetLogWrite("<-Rec NMC_SYS_QUERY_CHARACTER_RETURN\t%s\t%s=%d\tSceneID=%u", r, c, ip2, p3);
            break;
        case NMC_SYS_QUERY_GAMESERVER_RETURN:
            NetLogWrite("<-Rec NMC_SYS_QUERY_GAMESERVER_RETURN\t%s\tErrorCode=%u", r, p2);
            break;
        case NMC_SYS_KICKUSER_RETURN:
            NetLogWrite("<-Rec NMC_SYS_KICKUSER_RETURN\t%s\tKickNum=%u", r, p2);
            break;
        case NMC_SYS_KICKCHARACTER_RETURN:
            NetLogWrite("<-Rec NMC_SYS_KICKCHARACTER_RETURN\t%s\tChaGlbChaID=%d", r,
                        static_cast<int>(NetReadU32(d, n, 0)));
            break;
        default:
            NetLogWrite("<-Rec UNKNOWN NMC=%u\tPara[1]=%u\tPara[2]=%u\tPara[3]=%u", unsigned{id}, p1, p2, p3);
            break;
    }
}
