#include "rules/services/PlayerSaveFileHeader.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"
#include "rules/data/LevelLookups.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kSaveInfoSource = "KVSaveInfoDef";

struct SSceneMove
{
    DWORD from;
    DWORD to;
    float x;
    float y;
};
// Applied in order on the already changed value.
constexpr SSceneMove kSaveHeaderSceneMoves[] = {
    {170, 19, 60.0f, 60.0f},    {255, 254, 130.0f, 2.0f},   {256, 254, 130.0f, 2.0f},
    {257, 256, 254.0f, 510.0f}, {258, 256, 254.0f, 510.0f},
};
}  // namespace

SPlayerSaveFileHeader::SPlayerSaveFileHeader()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    dwVersion = VERSION;
    tSaveTime = static_cast<int64_t>(plat::Time());
    dwSceneID = 0xFFFFFFFFu;
    nUserID = -1;
    nGlobalID = -1;
    dwBackSceneID = 0xFFFFFFFFu;
    dwAttr136 = 0xFFFFFFFFu;
    dwNation = 0xFFFFFFFFu;
    dPrestige = 0.0;
}

void SPlayerSaveFileHeader::Write(CBXArchive& ar) const
{
    ar << static_cast<uint32_t>(VERSION) << tSaveTime << nUserID << nGlobalID;
    ar << dwSceneID << fX << fY;
    ar << dwLevel << dwAttr137 << dwStrength << dwIntelligence << dwAgility << dwConstitution << dwAttr164 << dwAttr172
       << dwAttr156 << dwAttr169;
    ar << n64Exp << n64ExpInLevel << n64LevelWidth;
    ar << fHP << fMP << fThirdPool << fAttr51;
    ar << dwBackSceneID << fBackX << fBackY;
    ar << nAgeBasis << dwAttr136 << nAttr176 << dwNation << nAttr177;
    ar << fPKValue1 << fPKValue2 << nAttr200 << nAttr50;
    ar << n64DebtExp;
    for (DWORD value : dwAttr178to182) ar << value;
    ar << dwSkillActiveState << dwSkillSwitchState << dPrestige << nLastPrestigeOnlineTime;
    ar << nSinValue << nStimulationBurstTime << int32_t{0};
    ar << dwProfessionLevel << dwAttr215 << dwAttr216;
    const uint8_t reserved[RESERVED_PAIRS * 2 * sizeof(DWORD)] = {};
    ar.Write(reserved, sizeof(reserved));
}

void SPlayerSaveFileHeader::Read(CBXArchive& ar)
{
    ar >> dwVersion;
    const uint32_t v = dwVersion;
    if (v >= 1022) ar >> tSaveTime;
    if (v >= 1004) ar >> nUserID >> nGlobalID;
    ar >> dwSceneID >> fX >> fY;
    RepairScene();
    if (v >= 1002)
        ar >> dwLevel >> dwAttr137 >> dwStrength >> dwIntelligence >> dwAgility >> dwConstitution >> dwAttr164 >>
            dwAttr172 >> dwAttr156;
    if (v >= 1003) ar >> dwAttr169;
    if (v >= 1002) ar >> n64Exp;
    if (v >= 1020) ar >> n64ExpInLevel >> n64LevelWidth;
    if (v >= 1005) ar >> fHP >> fMP >> fThirdPool >> fAttr51;
    if (v >= 1006) ar >> dwBackSceneID >> fBackX >> fBackY;
    if (v >= 1007) ar >> nAgeBasis;
    if (v >= 1008) ar >> dwAttr136 >> nAttr176;
    if (v >= 1009) ar >> dwNation >> nAttr177;
    if (v >= 1010) ar >> fPKValue1 >> fPKValue2;
    if (v >= 1011) ar >> nAttr200 >> nAttr50;
    if (v == 1012)
    {
        int32_t dropped = 0;
        ar >> dropped;
    }
    if (v >= 1013) ar >> n64DebtExp;
    if (v >= 1014)
        for (DWORD& value : dwAttr178to182) ar >> value;
    if (v >= 1015) ar >> dwSkillActiveState >> dwSkillSwitchState;
    if (v >= 1016 && v <= 1018)
    {
        float prestige = 0.0f;
        ar >> prestige;
        dPrestige = prestige;
    }
    else if (v >= 1019)
    {
        ar >> dPrestige;
    }
    if (v >= 1017) ar >> nLastPrestigeOnlineTime;
    if (v >= 1018) ar >> nSinValue >> nStimulationBurstTime >> nReserved;
    if (v >= 1023) ar >> dwProfessionLevel;
    if (v >= 1024) ar >> dwAttr215;
    if (v >= 1025) ar >> dwAttr216;
    ar.Read(dwReserved, sizeof(dwReserved));
    if (v >= 1002) RepairExp();
    if (nAttr200 != 0 && nAttr200 != 1) nAttr200 = 0;
}

bool SPlayerSaveFileHeader::IsSamePlayer(int userID, int globalID) const
{
    return dwVersion < 1004 || (nUserID == userID && nGlobalID == globalID);
}

void SPlayerSaveFileHeader::RepairScene()
{
    const CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!mng || !mng->IsLoadScene(dwSceneID))
    {
        dwSceneID = 19;
        fX = 60.0f;
        fY = 60.0f;
    }
    for (const SSceneMove& move : kSaveHeaderSceneMoves)
    {
        if (dwSceneID != move.from) continue;
        dwSceneID = move.to;
        fX = move.x;
        fY = move.y;
    }
}

void SPlayerSaveFileHeader::RepairExp()
{
    const int level = static_cast<int>(dwLevel);
    const int64_t base = KVD_GetExpByLevel(level);
    const int64_t next = KVD_GetExpByLevel(level == INT32_MAX ? level : level + 1);
    const int64_t width = next - base;
    const int64_t old = n64Exp;
    if (dwVersion < 1020)
    {
        if (n64Exp < base) n64Exp = base;
    }
    else if (!(static_cast<uint64_t>(n64Exp) - static_cast<uint64_t>(base) == static_cast<uint64_t>(n64ExpInLevel) &&
               width == n64LevelWidth))
    {
        const int64_t within = n64ExpInLevel;
        if (within > 0 && within < n64LevelWidth && width > 0)
            n64Exp = base + static_cast<int64_t>(static_cast<double>(within) * static_cast<double>(width) /
                                                 static_cast<double>(n64LevelWidth));
        else
            n64Exp = static_cast<int64_t>(static_cast<uint64_t>(base) + static_cast<uint64_t>(within));
    }
    if (n64Exp == old) return;
    char before[32];
    char after[32];
    std::snprintf(before, sizeof(before), "%" PRId64, old);
    std::snprintf(after, sizeof(after), "%" PRId64, n64Exp);
    OutputError(0xE0010000u, kSaveInfoSource, __LINE__,
                "每个级别得多少经验的数据表有改动，角色经验值被更新，旧经验值<%s>，新经验值<%s>", before, after);
}
