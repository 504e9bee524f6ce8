// The city battle's file "KVData\CityBattle.cfg" and its backup.

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "brelix/WinIniFile.h"
#include "rules/front/KVPaths.h"
#include "rules/rooms/CityBattleMng.h"
#include "win32/file.h"
#include "win32/host_path.h"

namespace
{
// Save (database worker) and SaveBattle (logic thread) never write at once.
std::mutex g_CityBattleFileLock;

void CityBattleReadCorps(const CWinIniFile& ini, const char* section, CCityBattleMng::SCorpsInfo& corps)
{
    corps.FactionID = ini.LoadProfileInt(section, "FactionID", -1);
    corps.Country = ini.LoadProfileInt(section, "Country", -1);
    corps.GlobalPlayerID = ini.LoadProfileInt(section, "GlobalPlayerID", -1);
}

void CityBattleWriteCorps(CWinIniFile& ini, const char* section, const CCityBattleMng::SCorpsInfo& corps)
{
    ini.SaveProfileInt(section, "FactionID", corps.FactionID);
    ini.SaveProfileInt(section, "Country", corps.Country);
    ini.SaveProfileInt(section, "GlobalPlayerID", corps.GlobalPlayerID);
}

// Read-only clears every write bit; normal gives the owner's write bit back.
void CityBattleSetReadOnly(const std::string& path, bool readOnly)
{
    const std::string host = plat::HostPath(path);
    struct stat info
    {
    };
    if (::stat(host.c_str(), &info) != 0) return;
    mode_t mode = info.st_mode & 07777;
    mode = readOnly ? (mode & ~static_cast<mode_t>(0222)) : (mode | S_IWUSR);
    ::chmod(host.c_str(), mode);
}

// A window text "start-end"; false unless 0 <= start < end.
bool CityBattleParseWindow(const char* text, CCityBattleMng::SBattleTime& out)
{
    const char* dash = std::strchr(text, '-');
    const int start = std::atoi(text);
    const int end = dash ? std::atoi(dash + 1) : -1;
    if (start < 0 || end <= start) return false;
    out.nStart = start;
    out.nEnd = end;
    return true;
}
}  // namespace

std::string CCityBattleMng::ConfigPath()
{
    const char* exec = KV_GetExecPath();
    return std::string(exec ? exec : "") + "KVData\\CityBattle.cfg";
}

std::string CCityBattleMng::BackupPath()
{
    return ConfigPath() + ".sav";
}

void CCityBattleMng::WriteFile(bool battle) const
{
    std::lock_guard<std::mutex> guard(g_CityBattleFileLock);
    const std::string path = ConfigPath();
    CWinIniFile ini;
    ini.Init(path.c_str());
    ini.SaveProfileInt("System", "NewFile", battle ? 1 : 0);
    CityBattleWriteCorps(ini, "Ward", m_Ward);
    if (battle)
        CityBattleWriteCorps(ini, "Challenger0", m_FirstChallenger);
    else
    {
        ini.SaveProfileInt("Challenger", "Count", static_cast<int>(m_Challengers.size()));
        char section[32];
        for (size_t i = 0; i < m_Challengers.size(); ++i)
        {
            std::snprintf(section, sizeof(section), "Challenger%d", static_cast<int>(i));
            CityBattleWriteCorps(ini, section, m_Challengers[i]);
        }
    }
    const std::string backup = BackupPath();
    CityBattleSetReadOnly(backup, false);
    CopyFileA(path.c_str(), backup.c_str(), FALSE);
    CityBattleSetReadOnly(backup, true);
}

bool CCityBattleMng::Save(CSortMissionDBMng*) const
{
    WriteFile(false);
    return true;
}

void CCityBattleMng::SaveBattle()
{
    WriteFile(true);
}

bool CCityBattleMng::Load(CSortMissionDBMng*)
{
    Reset();
    std::string path = ConfigPath();
    CWinIniFile ini;
    ini.Init(path.c_str());
    const std::string backup = BackupPath();
    const DWORD attributes = GetFileAttributesA(backup.c_str());
    if (ini.LoadProfileInt("System", "NewFile", 1) != 0 && attributes != INVALID_FILE_ATTRIBUTES &&
        !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        ini.Init(backup.c_str());

    SCorpsInfo ward;
    CityBattleReadCorps(ini, "Ward", ward);
    bool haveWard = ward.FactionID != -1;
    if (haveWard) m_Ward = ward;
    const int count = ini.LoadProfileInt("Challenger", "Count", -1);
    m_nMaxCount = ini.LoadProfileInt("Challenger", "MaxCount", -1);
    char section[32];
    for (int i = 0; i < count && i < 100000; ++i)
    {
        std::snprintf(section, sizeof(section), "Challenger%d", i);
        SCorpsInfo corps;
        CityBattleReadCorps(ini, section, corps);
        if (corps.FactionID == -1) continue;
        if (!haveWard)
        {
            m_Ward = corps;
            haveWard = true;
        }
        else
            m_Challengers.push_back(corps);
    }
    SetFirstChallengerFromQueue();

    const int windows = ini.LoadProfileInt("Time", "Count", -1);
    char key[32];
    char text[64];
    for (int i = 0; i < windows && i < 100000; ++i)
    {
        std::snprintf(key, sizeof(key), "Time%d", i);
        ini.LoadProfileString("Time", key, "-", text, sizeof(text));
        SBattleTime window;
        if (CityBattleParseWindow(text, window)) m_Times.push_back(window);
    }
    std::stable_sort(m_Times.begin(), m_Times.end(),
                     [](const SBattleTime& a, const SBattleTime& b) { return a.nStart < b.nStart; });

    ini.LoadProfileString("Challenger", "TokenDay", "?", m_szTokenDay, sizeof(m_szTokenDay));
    RaisePanelVersion();
    return true;
}
