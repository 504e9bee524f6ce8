#include "rules/functions/KVFunc_Nation.h"

#include <cstring>

#include "rules/data/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVPerson.h"
#include "rules/front/KVPlayer.h"

namespace
{
SNationConfig g_NationConfig;
int32_t g_NationalPower[3] = {};
int32_t g_NationalKill[3] = {};
SCountryPlayerCount g_CountryPlayerCount;
DWORD g_CityInfo[4] = {};

bool IsNationIndex(int nation)
{
    return nation >= 0 && nation <= 2;
}
}  // namespace

SNationConfig& GetNationConfig()
{
    return g_NationConfig;
}

void SetCountryListConfig(const char* digits)
{
    g_NationConfig.dwJoinableMask = 0;
    for (const char* p = digits; p && *p; ++p)
        if (*p >= '0' && *p <= '9') g_NationConfig.dwJoinableMask |= 1u << (*p - '0');
}

float GetNationPricePara(int nation)
{
    return IsNationIndex(nation) ? gFormulaParaSet.m_fNationPricePara[nation] : 1.0f;
}

void SetNationalPowerValue(int nation, int value)
{
    if (IsNationIndex(nation)) g_NationalPower[nation] = value;
}

void SetNationalKillValue(int nation, int value)
{
    if (IsNationIndex(nation)) g_NationalKill[nation] = value;
}

int GetNationalPowerValue(int nation)
{
    return IsNationIndex(nation) ? g_NationalPower[nation] : 0;
}

int GetNationKillValue(int nation)
{
    return IsNationIndex(nation) ? g_NationalKill[nation] : 0;
}

int IsNeedCountryAssist(const CKVPlayer* player)
{
    if (!player) return 0;
    const int nation = player->GetInt(135);
    return IsNationIndex(nation) ? g_NationConfig.nAssist[nation] : 0;
}

DWORD IsCanChangeCountryTo(DWORD nation)
{
    return g_NationConfig.dwJoinableMask & (1u << (nation % 32));
}

void SetCountryPlayerCount(const SCountryPlayerCount& counts)
{
    g_CountryPlayerCount = counts;
}

void GetCountryPlayerCount(SCountryPlayerCount* counts)
{
    if (counts) *counts = g_CountryPlayerCount;
}

void GetPopulationCompare(int* most, int* middle, int* least)
{
    const int32_t* c = g_CountryPlayerCount.nCount;
    int high = 0;
    int low = 0;
    for (int i = 1; i < 3; ++i)
    {
        if (c[i] > c[high]) high = i;
        if (c[i] < c[low]) low = i;
    }
    if (most) *most = high;
    if (least) *least = low;
    if (middle) *middle = 3 - high - low;
}

float GetPlayerBattlePre(const CKVObject* object)
{
    if (!object || (object->GetType() != KV_TYPE_PERSON && object->GetType() != KV_TYPE_PLAYER)) return 1.0f;
    const double level = object->GetInt(3);
    return static_cast<float>(level <= 100.0 ? level : level * level * 0.1 - 9.0 * level);
}

void UpdateNationSceneFire(CKVPlayer* player, const unsigned char* data, int length)
{
    if (!player || !data || length < 0 || length > 0xFFFF) return;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 12125, 0, 0, 0, data,
                                       static_cast<WORD>(length));
}

void ApplyOtherServerGlobals(const DWORD* data, int length)
{
    if (!data || length != static_cast<int>(sizeof(g_CityInfo))) return;
    std::memcpy(g_CityInfo, data, sizeof(g_CityInfo));
}

void KVFUNC_GetCityInfo(int* first, LONG* second, LONG* third, unsigned char* fourth)
{
    if (first) *first = static_cast<int>(g_CityInfo[0]);
    if (second) *second = static_cast<LONG>(g_CityInfo[1]);
    if (third) *third = static_cast<LONG>(g_CityInfo[2]);
    if (fourth) *fourth = static_cast<unsigned char>(g_CityInfo[3]);
}

void GetExpNationBattle(CKVObject* object)
{
    if (object && (object->GetType() == KV_TYPE_PERSON || object->GetType() == KV_TYPE_PLAYER))
        static_cast<CKVPerson*>(object)->CaltExpFromNationBattle();
}

void GetPreNationBattle(CKVObject* object, CKVObject* other)
{
    if (object && object->GetType() == KV_TYPE_PLAYER) static_cast<CKVPlayer*>(object)->CaltPreFromNationBattle(other);
}
