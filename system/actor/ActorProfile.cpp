#include "system/actor/ActorProfile.h"

#include <cstdint>
#include <cstdio>

#include "brelix/WinIniFile.h"
#include "win32/profile.h"

namespace
{
constexpr const char* kSceneObjSection = "SceneObj";
constexpr const char* kGridObjSection = "GridObj";
constexpr const char* kAttribSection = "Attrib";

const char* MeshKeyWord(int meshType)
{
    return meshType == 0 ? "MeshOpaque" : "MeshEffect";
}

// The key's leading decimal digits (saturating at 0xFFFFFFFF); `def` for a missing or empty
// key.
DWORD LoadActorProfileDWord(const char* section, const char* key, const char* file, DWORD def)
{
    char text[64] = {};
    GetPrivateProfileStringA(section, key, "", text, sizeof(text), file);
    if (!text[0]) return def;
    uint64_t value = 0;
    for (const char* p = text; *p >= '0' && *p <= '9'; ++p)
    {
        value = value * 10 + static_cast<uint64_t>(*p - '0');
        if (value > 0xFFFFFFFFu) return 0xFFFFFFFFu;
    }
    return static_cast<DWORD>(value);
}

HRESULT SaveActorProfileDWord(const char* section, const char* key, const char* file, DWORD value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%u", value);
    return WritePrivateProfileStringA(section, key, text, file) ? S_OK : E_FAIL;
}

template <class... Args>
HRESULT SaveAttribComment(const char* key, const char* file, const char* format, Args... args)
{
    char text[1024];
    std::snprintf(text, sizeof(text), format, args...);
    return SaveProfileString(kAttribSection, key, file, text);
}
}  // namespace

const char* CombineSectionName(const char* name, int bSecondary)
{
    static char s_szSectionName[256];
    std::snprintf(s_szSectionName, sizeof(s_szSectionName), "%s%s", bSecondary ? "Secondary" : "Primary",
                  name ? name : "");
    return s_szSectionName;
}

DWORD LoadNumMeshs(const char* file, DWORD def)
{
    return LoadActorProfileDWord(kSceneObjSection, "NumMeshs", file, def);
}

DWORD LoadMeshID(int meshType, DWORD slot, const char* file, DWORD def)
{
    char key[32];
    std::snprintf(key, sizeof(key), "%s%u", MeshKeyWord(meshType), slot);
    return LoadActorProfileDWord(kSceneObjSection, key, file, def);
}

DWORD LoadNumForms(const char* file, DWORD def)
{
    return LoadActorProfileDWord(kGridObjSection, "NumForms", file, def);
}

DWORD LoadFormID(DWORD index, const char* file, DWORD def)
{
    char key[32];
    std::snprintf(key, sizeof(key), "Form%u", index);
    return LoadActorProfileDWord(kGridObjSection, key, file, def);
}

DWORD LoadGraphicID(const char* key, const char* file, DWORD def)
{
    return LoadActorProfileDWord(kSceneObjSection, key, file, def);
}

HRESULT SaveNumMeshs(const char* file, DWORD count)
{
    return SaveActorProfileDWord(kSceneObjSection, "NumMeshs", file, count);
}

HRESULT SaveMeshID(int meshType, DWORD slot, const char* file, DWORD id)
{
    char key[32];
    std::snprintf(key, sizeof(key), "%s%u", MeshKeyWord(meshType), slot);
    return SaveActorProfileDWord(kSceneObjSection, key, file, id);
}

HRESULT SaveNumForms(const char* file, DWORD count)
{
    return SaveActorProfileDWord(kGridObjSection, "NumForms", file, count);
}

HRESULT SaveFormID(DWORD index, const char* file, DWORD id)
{
    char key[32];
    std::snprintf(key, sizeof(key), "%s%u", "Form", index);
    return SaveActorProfileDWord(kGridObjSection, key, file, id);
}

HRESULT SaveAttribFloat(const char* key, const char* file, float value, const char* comment)
{
    if (!comment) return SaveProfileFloat(kAttribSection, key, file, value);
    return SaveAttribComment(key, file, "%f;\\        %s", static_cast<double>(value), comment);
}

HRESULT SaveAttribDWord(const char* key, const char* file, DWORD value, const char* comment)
{
    if (!comment) return SaveProfileDWord(kAttribSection, key, file, value);
    return SaveAttribComment(key, file, "%u;\\        %s", value, comment);
}

HRESULT SaveAttribString(const char* key, const char* file, const char* value, const char* comment)
{
    if (!comment) return SaveProfileString(kAttribSection, key, file, value);
    return SaveAttribComment(key, file, "%s;\\        %s", value ? value : "", comment);
}

HRESULT SaveAttribInt(const char* key, const char* file, int value, const char* comment)
{
    if (!comment) return SaveProfileInt(kAttribSection, key, file, value);
    return SaveAttribComment(key, file, "%d;\\        %s", value, comment);
}
