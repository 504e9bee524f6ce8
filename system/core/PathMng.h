#pragma once
// The data folders under one root, each ending with a backslash, and the installation's
// language, found by the language's text-resource file.

#include <cstdint>

enum ENUM_LANGUAGE_TYPE : int32_t
{
    LANGUAGE_MULTILANGUAGE = 0,
    LANGUAGE_ENGLISH = 1,
    LANGUAGE_CHINESEPRC = 4,
    LANGUAGE_CHINESETAIWAN = 5,
    LANGUAGE_JAPANESE = 6,
    LANGUAGE_KOREAN = 7,
    LANGUAGE_TAGALOG = 24,
    LANGUAGE_COUNT = 25,
};

// The folder name of a language; null outside 0-24.
const char* GetLanguageTypeName(int language);

class CPathMng
{
public:
    static constexpr int PATH_SIZE = 520;

    // Without root: every path empty, the language from the game configuration.
    explicit CPathMng(const char* root = nullptr, const char* systemFolder = nullptr);
    CPathMng(const CPathMng&) = default;
    CPathMng& operator=(const CPathMng&) = default;

    // Builds every path from the root (either argument may be null), then finds the language.
    void Init(const char* root, const char* systemFolder);
    // 1 when a language's "TxtRes.bin" was found; else the language is 4.
    int CheckLocalization();
    int SetDefaultLocalization() { return CheckLocalization(); }

    ENUM_LANGUAGE_TYPE GetLanguage() const { return m_eLanguage; }
    const char* GetLanguageName() const;
    bool IsLanguage(ENUM_LANGUAGE_TYPE language) const { return m_eLanguage == language; }
    static bool IsCJKCharSet(int language) { return language >= 4 && language <= 7; }
    bool IsCJKCharSet() const { return IsCJKCharSet(m_eLanguage); }

    const char* GetRootPath() const { return m_szRoot; }
    const char* GetSystemPath() const { return m_szSystem; }
    const char* GetGfxPath() const { return m_szGfx; }
    const char* GetGfxMeshPath() const { return m_szGfxMesh; }
    const char* GetMeshPath() const { return m_szMesh; }
    const char* GetMediaPath() const { return m_szMedia; }
    const char* GetMediaVideoPath() const { return m_szMediaVideo; }
    const char* GetProfilePath() const { return m_szProfile; }
    const char* GetProfileItemPath() const { return m_szProfileItem; }
    const char* GetProfileSubAttribPath() const { return m_szProfileSubAttrib; }
    const char* GetProfileSkillPath() const { return m_szProfileSkill; }
    const char* GetMapPath() const { return m_szMap; }
    const char* GetDataPath() const { return m_szData; }
    const char* GetKVDataPath() const { return m_szKVData; }
    const char* GetLogPath() const { return m_szLog; }
    const char* GetUserPath() const { return m_szUser; }
    const char* GetScreenShotPath() const { return m_szScreenShot; }
    const char* GetRegionRootPath() const { return m_szRegionRoot; }
    const char* GetRegionPath() const { return m_szRegion; }
    const char* GetRegionGfxPath() const { return m_szRegionGfx; }
    const char* GetRegionDialogPath() const { return m_szRegionDialog; }

private:
    void SetRegionPaths();

    char m_szRoot[PATH_SIZE];
    char m_szSystem[PATH_SIZE];
    char m_szGfx[PATH_SIZE];
    char m_szGfxMesh[PATH_SIZE];
    char m_szMesh[PATH_SIZE];
    char m_szMedia[PATH_SIZE];
    char m_szMediaVideo[PATH_SIZE];
    char m_szProfile[PATH_SIZE];
    char m_szProfileItem[PATH_SIZE];
    char m_szProfileSubAttrib[PATH_SIZE];
    char m_szProfileSkill[PATH_SIZE];
    char m_szMap[PATH_SIZE];
    char m_szData[PATH_SIZE];
    char m_szKVData[PATH_SIZE];
    char m_szLog[PATH_SIZE];
    char m_szUser[PATH_SIZE];
    char m_szScreenShot[PATH_SIZE];
    char m_szRegionRoot[PATH_SIZE];
    char m_szRegion[PATH_SIZE];
    char m_szRegionGfx[PATH_SIZE];
    char m_szRegionDialog[PATH_SIZE];
    ENUM_LANGUAGE_TYPE m_eLanguage;
};

extern CPathMng g_PathMng;
