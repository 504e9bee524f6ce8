// The rules over the formula parameters: birth-scene, main-city and homeland tests, NPC
// dice, the update range, the agent window, the stimulation steps and the bonus day.

#include <algorithm>
#include <ctime>

#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/records/RuleHelpers.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
constexpr DWORD kNoScene = 0xFFFFFFFFu;

bool IsBirthScene(DWORD dwSceneID)
{
    const std::vector<DWORD>& scenes = gFormulaParaSet.BirthScene;
    return std::find(scenes.begin(), scenes.end(), dwSceneID) != scenes.end();
}

// The local time now; false when it cannot be had.
bool LocalNow(std::tm& out)
{
    return plat::LocalTime(plat::Time(), &out) != nullptr;
}
}  // namespace

int IsNewPlayerBirthScene(DWORD dwSceneID)
{
    if (dwSceneID == kNoScene) return 0;
    return IsBirthScene(dwSceneID) ? 1 : 0;
}

bool IsCanReliveToMainCity(DWORD dwSceneID)
{
    if (dwSceneID == 237 || dwSceneID == 249 || dwSceneID == 253) return false;
    if (dwSceneID == kNoScene) return true;
    return !IsBirthScene(dwSceneID);
}

DWORD GetHomelandOtherSceneBySceneID(DWORD dwSceneID)
{
    if (dwSceneID == kNoScene) return kNoScene;
    if (IsSceneExistInServer(dwSceneID)) return dwSceneID;
    const int country = GetCountryIDBySceneID(dwSceneID);
    if (country == -1) return kNoScene;
    for (DWORD scene : gFormulaParaSet.BirthScene)
    {
        if (!IsSceneExistInServer(scene)) continue;
        const int sceneCountry = GetCountryIDBySceneID(scene);
        if (sceneCountry == country || sceneCountry == -1) return scene;
    }
    return kNoScene;
}

int SFormulaParameter::DiceNpcTurnBack(int nPercent) const
{
    if (nPercent < 0) nPercent = NpcTurnBackPropDefault;
    if (nPercent <= 0) return 0;
    if (nPercent >= 100) return 1;
    return RandomInRange(0, 99) <= nPercent ? 1 : 0;
}

float SFormulaParameter::CalcNpcBemusementTime(int nPercent) const
{
    if (nPercent < 0) nPercent = BemusementPropDefault;
    if (nPercent < 100 && (nPercent <= 0 || RandomInRange(0, 99) > nPercent)) return -1.0f;
    const float r = static_cast<float>(msvc_rand());
    return BemusementTime_Min + r * (BemusementTime_Max - BemusementTime_Min) / 32767.0f;
}

float SFormulaParameter::CalcUpdateChaRange(float fDistance, float fOffset) const
{
    const float range = UpdateChaRange;
    const float minimum = UpdateChaRangeMin;
    const float visible = UpdateChaRangeVisibleRange;
    if (minimum <= 0.001f) return range;
    if (fDistance >= visible - 0.01f) return range;
    if (fOffset > visible) return range;
    if (fOffset < 0.01f) fOffset = 0.0f;
    const float t = fDistance - fOffset;
    if (t <= 0.01f) return minimum;
    // Here visible - offset > t + 0.01, so the divisor is never 0.
    return minimum + t * (range - minimum) / (visible - fOffset);
}

bool IfCanUseAngent()
{
    if (sFormulaParamenter_ATA_EnableAgentForPlayer == 0) return false;
    std::tm now{};
    if (!LocalNow(now)) return false;
    const int minute = now.tm_hour * 60 + now.tm_min;
    const int begin = sFormulaParamenter_ATA_EnableAgentBeginTime;
    const int end = sFormulaParamenter_ATA_EnableAgentEndTime;
    if (begin < end) return begin <= minute && minute < end;
    return minute >= begin || minute <= end;
}

int GetWeeklyBonusDayKind(DWORD dwSceneID)
{
    const SWeeklyBonusDay& bonus = gFormulaParaSet.m_WeeklyBonusDay;
    if (!bonus.m_nEnable) return 0;
    if (std::find(bonus.m_Scenes.begin(), bonus.m_Scenes.end(), dwSceneID) == bonus.m_Scenes.end()) return 0;
    std::tm now{};
    if (!LocalNow(now)) return 0;
    const DWORD weekday = static_cast<DWORD>(now.tm_wday) + 1;  // 1 Sunday .. 7 Saturday
    if (weekday == bonus.m_dwWeekDay % 7) return 1;
    if (weekday == (bonus.m_dwWeekDay + 1) % 7) return 2;
    return 0;
}

float SLevelStepTable::GetValueA(DWORD n) const
{
    for (int row = kRows - 1; row >= 0; --row)
        if (n >= m_dwThreshold[row]) return m_Rows[row].fValueA;
    return 0.0f;
}

float SLevelStepTable::GetValueB(DWORD n) const
{
    for (int row = kRows - 1; row >= 0; --row)
        if (n >= m_dwThreshold[row]) return m_Rows[row].fValueB;
    return 0.0f;
}
