#include "system/core/PathMng.h"

#include <cstdio>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "brelix/WinIniFile.h"
#include "system/config/SystemConfig.h"
#include "system/core/ExeFolder.h"
#include "win32/file.h"
#include "win32/host_path.h"

namespace
{
constexpr DWORD kPathMngCode = 0xE0010000u;
constexpr DWORD kPathMngInfoCode = 0x60010000u;
constexpr const char* kPathMngSource = "PathMng";

constexpr const char* kLanguageNames[LANGUAGE_COUNT] = {
    "MULTILANGUAGE", "ENGLISH", "FRENCH",     "GERMAN",  "CHINESEPRC", "CHINESETAIWAN", "JAPANESE", "KOREAN", "RUSSIAN",
    "MUNGARIAN",     "SPANISH", "PORTUGUESE", "DANISH",  "DUTCH",      "FINNISH",       "CZECH",    "GREEK",  "ITALIAN",
    "NORWEGIAN",     "POLISH",  "SLOVAK",     "SWEDISH", "SLOVENIAN",  "ENGLISHUK",     "TAGALOG"};

// `head` + `tail` into `out` (cut to the path size).
void JoinPath(char* out, const char* head, const char* tail)
{
    JoinPathText(out, CPathMng::PATH_SIZE, head, tail);
}

void AppendBackslash(char* path)
{
    const size_t length = std::strlen(path);
    if (length > 0 && path[length - 1] == '\\') return;
    if (length + 1 < CPathMng::PATH_SIZE)
    {
        path[length] = '\\';
        path[length + 1] = '\0';
    }
}

// The short form of `path` in `out`: false when it needs more than the path size; a
// folder that does not exist keeps the path as given.
bool ShortPathInto(char* out, const char* path)
{
    char shortForm[CPathMng::PATH_SIZE];
    const DWORD length = GetShortPathNameA(path, shortForm, sizeof(shortForm));
    if (length >= sizeof(shortForm)) return false;
    if (length == 0)
    {
        if (std::strlen(path) >= CPathMng::PATH_SIZE) return false;
        JoinPath(out, path, "");
    }
    else
    {
        std::memcpy(out, shortForm, length + 1);
    }
    return true;
}

bool IsAbsoluteSystemFolder(const char* folder)
{
    return std::strchr(folder, ':') || std::strncmp(folder, "\\\\", 2) == 0 || folder[0] == '/';
}

bool CanReadFile(const char* path)
{
    FILE* file = std::fopen(plat::HostPath(path).c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}
}  // namespace

const char* GetLanguageTypeName(int language)
{
    return language >= 0 && language < LANGUAGE_COUNT ? kLanguageNames[language] : nullptr;
}

CPathMng::CPathMng(const char* root, const char* systemFolder)
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    m_eLanguage = LANGUAGE_CHINESEPRC;
    if (root)
    {
        Init(root, systemFolder);
    }
    else
    {
        const int language = g_CfgMirvane.m_Game.g_DefaultLanguage;
        if (GetLanguageTypeName(language)) m_eLanguage = static_cast<ENUM_LANGUAGE_TYPE>(language);
    }
}

const char* CPathMng::GetLanguageName() const
{
    const char* name = GetLanguageTypeName(m_eLanguage);
    return name ? name : kLanguageNames[LANGUAGE_CHINESEPRC];
}

void CPathMng::Init(const char* root, const char* systemFolder)
{
    if (!root) return;
    if (!ShortPathInto(m_szRoot, root))
    {
        OutputBadlyError(kPathMngCode, kPathMngSource, __LINE__, "Error: CPathMng::Init(), Invalid para:szRoot = '%s'",
                         root);
        return;
    }
    AppendBackslash(m_szRoot);

    if (systemFolder)
    {
        if (!IsAbsoluteSystemFolder(systemFolder))
        {
            JoinPath(m_szSystem, m_szRoot, systemFolder);
        }
        else if (!ShortPathInto(m_szSystem, systemFolder))
        {
            OutputBadlyError(kPathMngCode, kPathMngSource, __LINE__,
                             "Error: CPathMng::Init(), Invalid para:szSystemFolder = '%s'", systemFolder);
            return;
        }
        AppendBackslash(m_szSystem);
    }
    else
    {
        GetExeFolder(m_szSystem, sizeof(m_szSystem));
    }

    JoinPath(m_szGfx, m_szRoot, "Gfx\\");
    JoinPath(m_szGfxMesh, m_szRoot, "Gfx\\Mesh\\");
    JoinPath(m_szMesh, m_szRoot, "Mesh\\");
    JoinPath(m_szMedia, m_szRoot, "Media\\");
    JoinPath(m_szMediaVideo, m_szRoot, "Media\\Video\\");
    JoinPath(m_szProfile, m_szRoot, "Profile\\");
    JoinPath(m_szProfileItem, m_szProfile, "Item\\");
    JoinPath(m_szProfileSubAttrib, m_szProfile, "SubAttrib\\");
    JoinPath(m_szProfileSkill, m_szProfile, "Skill\\");
    JoinPath(m_szMap, m_szRoot, "Map\\");
    JoinPath(m_szData, m_szRoot, "Data\\");
    JoinPath(m_szKVData, m_szRoot, "KVData\\");
    JoinPath(m_szLog, m_szRoot, "Log\\");
    JoinPath(m_szUser, m_szRoot, "User\\");
    JoinPath(m_szScreenShot, m_szRoot, "ScreenShot\\");
    JoinPath(m_szRegionRoot, m_szRoot, "Region\\");
    CheckLocalization();
}

int CPathMng::CheckLocalization()
{
    char config[PATH_SIZE];
    JoinPath(config, m_szData, "System.cfg");
    const int configured = LoadProfileInt("Game", "g_DefaultLanguage", config, LANGUAGE_CHINESEPRC);

    auto hasTextRes = [this](int language)
    {
        char path[PATH_SIZE];
        JoinPathText(path, sizeof(path), m_szRegionRoot, kLanguageNames[language], "\\TxtRes.bin");
        return CanReadFile(path);
    };

    int found = -1;
    // A language outside the table counts as missing.
    if (GetLanguageTypeName(configured) && hasTextRes(configured)) found = configured;
    for (int language = 0; found < 0 && language < LANGUAGE_COUNT; ++language)
        if (hasTextRes(language)) found = language;

    if (found < 0)
    {
        m_eLanguage = LANGUAGE_CHINESEPRC;
        OutputInformation(kPathMngInfoCode, kPathMngSource, __LINE__,
                          "Check localization...failed! set language to defualt (%s)\n",
                          kLanguageNames[LANGUAGE_CHINESEPRC]);
    }
    else
    {
        m_eLanguage = static_cast<ENUM_LANGUAGE_TYPE>(found);
        OutputInformation(kPathMngInfoCode, kPathMngSource, __LINE__,
                          "Check localization...Succeeded! set language to (%s)\n", kLanguageNames[found]);
    }
    SetRegionPaths();
    return found >= 0 ? 1 : 0;
}

void CPathMng::SetRegionPaths()
{
    JoinPathText(m_szRegion, sizeof(m_szRegion), m_szRegionRoot, GetLanguageName(), "\\");
    JoinPath(m_szRegionGfx, m_szRegion, "Gfx\\");
    JoinPath(m_szRegionDialog, m_szRegion, "Dialog\\");
}
