#include "rules/functions/player/KVFunc_NewPlayer.h"

#include <cstdint>
#include <cstring>

#include "base/scene/OnlineServerScenes.h"
#include "base/scene/SceneAttrib.h"
#include "base/scene/SceneLib.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/WordFilter.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/crt.h"

namespace
{
constexpr size_t kNewPlayerNameOffset = 2;
constexpr size_t kNewPlayerNameChars = 20;
constexpr size_t kProfessionOffset = 79;
constexpr size_t kSceneOffset = 80;
constexpr size_t kChoiceAOffset = 147;
constexpr size_t kChoiceBOffset = 148;
constexpr size_t kBirthSceneOffset = 149;
constexpr size_t kStartPointsOffset = 151;
constexpr size_t kFlagsOffset = 155;
constexpr size_t kNationOffset = 206;
constexpr uint32_t kAnySceneFlag = 1u << 3;

template <class T>
T NewPlayerRead(const uint8_t* bytes, size_t at)
{
    T value;
    std::memcpy(&value, bytes + at, sizeof(T));
    return value;
}

template <class T>
void NewPlayerWrite(uint8_t* bytes, size_t at, T value)
{
    std::memcpy(bytes + at, &value, sizeof(T));
}

// Refused professions for the custom version: the code to return, or 0 when allowed.
int ProfessionRefusal(int version, int profession)
{
    if (version >= 0 && version <= 2) return profession <= 2 ? 0 : -11;
    if (version >= 3 && version <= 5) return profession <= 2 ? 0 : -8;
    if ((version >= 6 && version <= 9) || version == 11) return profession <= 4 ? 0 : -9;
    if (version == 12) return profession != 3 && profession <= 5 ? 0 : -10;
    return 0;
}

bool IsBirthSceneListed(DWORD scene)
{
    for (DWORD listed : gFormulaParaSet.BirthScene)
        if (listed == scene) return true;
    return false;
}

bool IsSceneServed(DWORD scene)
{
    const COnlineServerScenes* scenes = COnlineServerScenes::m_pServerScenes;
    return scenes && scenes->GetServerScenesBySceneID(scene);
}
}  // namespace

int KV_CheckNewPlayerValid(SBaseCharacterInfo* info)
{
    if (!info) return -1;
    auto* bytes = reinterpret_cast<uint8_t*>(info);
    int result = 1;

    char16_t name[kNewPlayerNameChars + 1] = {};
    std::memcpy(name, bytes + kNewPlayerNameOffset, kNewPlayerNameChars * sizeof(char16_t));
    size_t length = 0;
    while (length < kNewPlayerNameChars && name[length]) ++length;
    if (length == 0)
        result = -1;
    else if (length == 1)
        result = -2;
    else if (gpWordFilter)
    {
        int byteLength = static_cast<int>(length * sizeof(char16_t));
        char16_t cleaned[256] = {};
        const int check = gpWordFilter->CheckText(name, &byteLength, cleaned);
        if (check == 1 || check == 2) result = -3;
    }

    const int profession = bytes[kProfessionOffset];
    if (profession > 5) result = -7;
    if (const int refusal = ProfessionRefusal(gFormulaParaSet.g_CustomVersion, profession)) return refusal;

    if (result != 1) return result;
    const uint32_t flags = NewPlayerRead<uint32_t>(bytes, kFlagsOffset);
    const uint16_t requested = NewPlayerRead<uint16_t>(bytes, kBirthSceneOffset);
    const auto& list = gFormulaParaSet.BirthScene;
    if (requested == 0xFFFF && !list.empty())
    {
        const auto scene = static_cast<uint16_t>(list[static_cast<size_t>(msvc_rand()) % list.size()]);
        NewPlayerWrite(bytes, kBirthSceneOffset, scene);
        NewPlayerWrite(bytes, kSceneOffset, scene);
    }
    else if (IsBirthSceneListed(requested) || (flags & kAnySceneFlag))
        NewPlayerWrite(bytes, kSceneOffset, requested);
    else
        result = -14;
    if (bytes[kChoiceBOffset] > 2) result = -15;
    if (bytes[kChoiceAOffset] > 2) result = -16;
    int points = 0;
    for (size_t i = 0; i < 4; ++i)
    {
        const int point = bytes[kStartPointsOffset + i];
        if (point > 32) result = -17;
        points += point;
    }
    if (points > 32) result = -17;
    NewPlayerWrite<uint32_t>(bytes, kFlagsOffset, flags | 1u);
    if (result != 1) return result;

    const uint16_t chosen = NewPlayerRead<uint16_t>(bytes, kSceneOffset);
    if (IsSceneServed(chosen)) return 1;
    const CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    const CSceneLib* lib = mng ? mng->m_pSceneLib : nullptr;
    if (!lib) return -18;
    const auto nation = static_cast<int32_t>(NewPlayerRead<uint32_t>(bytes, kNationOffset));
    for (DWORD scene : list)
    {
        if (scene == chosen || !IsSceneServed(scene)) continue;
        const SSceneAttrib* attrib = lib->GetSceneAttrib(scene);
        if (!attrib || attrib->m_nDefaultCountry != nation) continue;
        NewPlayerWrite(bytes, kBirthSceneOffset, static_cast<uint16_t>(scene));
        return 1;
    }
    return -18;
}
