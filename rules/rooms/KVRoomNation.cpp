// The nation flag and the nation log of the nation room.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "quillet/Convert.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Mission.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"
#include "rules/rooms/NationLog.h"
#include "rules/rooms/RoomChildren.h"
#include "win32/clock.h"
#include "win32/file.h"
#include "win32/system.h"

namespace
{
constexpr const char* kNationStars =
    "*********************************************************************************";
constexpr int kNationKillLimit = 100000;

bool IsNationLogNation(int nation)
{
    return nation >= 0 && nation <= 2;
}
}  // namespace

const char* NationLogNationName(int nation)
{
    switch (nation)
    {
        case 0:
            return "魏国";
        case 1:
            return "蜀国";
        case 2:
            return "吴国";
        default:
            return "未知";
    }
}

int NationLogNationOf(const std::string& name)
{
    for (int nation = 0; nation < 3; ++nation)
        if (name == NationLogNationName(nation)) return nation;
    return -1;
}

int ReadNationLogRows(const std::string& text, NationPlayerMap& out)
{
    if (text.empty()) return 0;
    std::istringstream input(text);
    std::string line;
    bool title = false;
    while (std::getline(input, line))
    {
        if (line.find("KillNumber") != std::string::npos)
        {
            title = true;
            break;
        }
    }
    if (!title) return 0;
    int rows = 0;
    for (;;)
    {
        long long userID = 0;
        long long globalID = 0;
        std::string name;
        std::string nation;
        long long kill = 0;
        if (!(input >> userID >> globalID >> name >> nation >> kill)) break;
        if (userID < 0 || userID > 0xFFFFFFFFLL || globalID < 0 || globalID > 0xFFFFFFFFLL || kill < INT32_MIN ||
            kill > INT32_MAX)
            break;
        SPrintPlayerInfo info;
        info.strName = name;
        info.nNationID = NationLogNationOf(nation);
        info.nKillNumber = static_cast<int>(kill);
        info.dwUserID = static_cast<DWORD>(userID);
        out.emplace(static_cast<DWORD>(globalID), info);
        ++rows;
    }
    return rows;
}

std::string ComposeNationLogText(int flag, const struct tm& date,
                                 const std::vector<std::pair<DWORD, SPrintPlayerInfo>>& rows)
{
    std::ostringstream text;
    text << kNationStars << "\r\n[Header]\r\n";
    text << "Date=" << date.tm_year << ':' << date.tm_mon << ':' << date.tm_mday << "\r\n";
    text << "Flag=" << flag << "\r\n";
    text << kNationStars << "\r\n[Content]\r\n";
    text << "\tUserID\tGlobalID\tName\tNationID\tKillNumber\r\n";
    for (const auto& [globalID, info] : rows)
    {
        if (!IsNationLogNation(info.nNationID)) continue;
        text << '\t' << info.dwUserID << '\t' << globalID << '\t' << info.strName << '\t'
             << NationLogNationName(info.nNationID) << '\t' << info.nKillNumber << "\r\n";
    }
    return text.str();
}

void CKVRoom::SetLgcNation(DWORD sceneID, DWORD missionID, DWORD period)
{
    m_NationLog.dwNationSceneID = sceneID;
    m_NationLog.dwNationMissionID = missionID;
    m_NationLog.nPeriod = static_cast<int>(period);
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->SetNationSceneID(sceneID);
}

void CKVRoom::ParseCommand(std::string command)
{
    if (m_NationLog.dwNationSceneID == 0xFFFFFFFFu || m_NationLog.dwNationMissionID == 0xFFFFFFFFu) return;
    if (static_cast<DWORD>(GetInt(1)) != m_NationLog.dwNationSceneID || command.empty()) return;
    static const char* const kCommands[] = {"id00", "id01", "id02", "id03", "id04", "id05"};
    for (int i = 0; i < 6; ++i)
    {
        if (command.find(kCommands[i]) == std::string::npos) continue;
        if (i <= 3)
        {
            m_NationLog.nNationFlag = 1;
            m_nNationLgcFlag = 1;
        }
        else if (i == 4)
        {
            m_NationLog.nNationFlag = 0;
            m_nNationLgcFlag = 0;
        }
        else
        {
            m_NationLog.nNationFlag = 2;
            m_nNationLgcFlag = 0;
        }
        return;
    }
}

const std::string& CKVRoom::NationLogPath()
{
    if (!m_NationLog.strPath.empty()) return m_NationLog.strPath;
    char module[521] = {};
    const DWORD length = GetModuleFileNameA(nullptr, module, 520);
    if (length == 0 || length >= 520) return m_NationLog.strPath;
    char drive[520] = {};
    char dir[520] = {};
    _splitpath(module, drive, dir, nullptr, nullptr);
    char path[1100];
    std::snprintf(path, sizeof(path), "%s%s..\\data\\PlayerNation.txt", drive, dir);
    m_NationLog.strPath = path;
    return m_NationLog.strPath;
}

void CKVRoom::NationLogClose()
{
    if (m_NationLog.hFile != INVALID_HANDLE_VALUE) CloseHandle(m_NationLog.hFile);
    m_NationLog.hFile = INVALID_HANDLE_VALUE;
}

bool CKVRoom::NationLogReadFlag()
{
    NationLogClose();
    const std::string& path = NationLogPath();
    if (path.empty()) return false;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
    {
        m_NationLog.hFile =
            CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        return false;
    }
    m_NationLog.hFile = file;
    DWORD read = 0;
    if (!ReadFile(file, m_NationLog.pReadBuffer.get(), static_cast<DWORD>(NATION_LOG_READ_SIZE), &read, nullptr))
        read = 0;
    if (read > NATION_LOG_READ_SIZE) read = static_cast<DWORD>(NATION_LOG_READ_SIZE);
    m_NationLog.strReadText.assign(m_NationLog.pReadBuffer.get(), read);
    m_NationLog.InputText.clear();
    m_NationLog.InputText.str(m_NationLog.strReadText);
    return m_NationLog.strReadText.find("Flag=1") != std::string::npos;
}

void CKVRoom::NationLogReadRows()
{
    ReadNationLogRows(m_NationLog.InputText.str(), m_NationLog.FilePlayers);
}

bool CKVRoom::NationLogCompose()
{
    m_NationLog.CurrentPlayers.clear();
    bool anyPlayer = false;
    const int mission = static_cast<int>(m_NationLog.dwNationMissionID);
    for (CKVPlayer* player : RoomPlayerChildren(*this))
    {
        anyPlayer = true;
        const DWORD globalID = static_cast<DWORD>(player->IDGlobal());
        const int kill = GetPersonMissionValue(player, mission, 0);
        auto known = m_NationLog.FilePlayers.find(globalID);
        if (known != m_NationLog.FilePlayers.end())
        {
            known->second.nKillNumber = kill;
            known->second.nNationID = player->GetInt(135);
            m_NationLog.CurrentPlayers[globalID] = known->second;
            m_NationLog.FilePlayers.erase(known);
            continue;
        }
        SPrintPlayerInfo info;
        info.strName = quillet::Utf16ToGbk(player->GetName());
        const int nation = player->GetInt(135);
        info.nNationID = IsNationLogNation(nation) ? nation : 0;
        info.nKillNumber = kill;
        info.dwUserID = player->IDUser();
        if (kill < kNationKillLimit) m_NationLog.CurrentPlayers[globalID] = info;
    }
    for (const auto& [globalID, info] : m_NationLog.FilePlayers) m_NationLog.CurrentPlayers.emplace(globalID, info);
    m_NationLog.FilePlayers.clear();
    return anyPlayer;
}

void CKVRoom::NationLogWrite(int flag)
{
    if (NationLogReadFlag()) NationLogReadRows();
    if (!NationLogCompose()) return;
    m_NationLog.nWrittenFlag = flag;
    m_NationLog.SortedPlayers.assign(m_NationLog.CurrentPlayers.begin(), m_NationLog.CurrentPlayers.end());
    std::stable_sort(m_NationLog.SortedPlayers.begin(), m_NationLog.SortedPlayers.end(),
                     [](const auto& a, const auto& b) { return a.second.nKillNumber > b.second.nKillNumber; });
    std::tm date = {};
    plat::LocalTime(plat::Time(), &date);
    m_NationLog.OutputText.str(ComposeNationLogText(flag, date, m_NationLog.SortedPlayers));
    const std::string text = m_NationLog.OutputText.str();
    if (m_NationLog.hFile == INVALID_HANDLE_VALUE || text.empty()) return;
    NationLogClose();
    m_NationLog.hFile =
        CreateFileA(NationLogPath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (m_NationLog.hFile == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(m_NationLog.hFile, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void CKVRoom::NationLogClear()
{
    m_NationLog.OutputText.str(std::string());
    m_NationLog.InputText.clear();
    m_NationLog.InputText.str(std::string());
    m_NationLog.CurrentPlayers.clear();
    m_NationLog.FilePlayers.clear();
    m_NationLog.SortedPlayers.clear();
}

void CKVRoom::PrintNationLog()
{
    SRoomNationLog& log = m_NationLog;
    if (log.dwNationSceneID == 0xFFFFFFFFu || log.dwNationMissionID == 0xFFFFFFFFu || log.nNationFlag == 0) return;
    if (static_cast<DWORD>(GetInt(1)) != log.dwNationSceneID) return;
    if (++log.nCounter != log.nPeriod) return;
    if (!log.pReadBuffer) log.pReadBuffer.reset(new char[NATION_LOG_READ_SIZE]);
    if (log.nNationFlag == 1)
    {
        NationLogWrite(1);
        if (log.hFile != INVALID_HANDLE_VALUE)
        {
            NationLogClose();
            NationLogClear();
        }
    }
    else if (log.nNationFlag == 2)
    {
        NationLogWrite(0);
        NationLogClose();
        NationLogClear();
        log.nNationFlag = 0;
    }
    log.nCounter = 0;
}
