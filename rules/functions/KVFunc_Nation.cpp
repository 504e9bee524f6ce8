#include "rules/functions/KVFunc_Nation.h"

#include <cstring>

#include "base/records/CommandInfo.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/CityBattleMng.h"
#include "rules/rooms/KVRoom.h"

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

int SetNationSceneTaskValue(int value, DWORD sceneID, int extra)
{
    if (!CKVOperatorMng::m_pKVOperatorMng) return 0;
    CKVRoom* room = CKVOperatorMng::GetRoomBySceneID(sceneID);
    if (!room) return 0;
    room->SetLgcNation(sceneID, static_cast<DWORD>(value), static_cast<DWORD>(extra));
    return 1;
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

namespace
{
// Scene, first and second coordinate of the side points, by point kind 1-4 and side 0-3.
struct SNationSidePoint
{
    int scene;
    float first;
    float second;
};
constexpr SNationSidePoint kNationSidePoints[4][4] = {
    {{4, 595.0f, 600.0f}, {86, 608.0f, 298.0f}, {60, 407.0f, 317.0f}, {19, 61.0f, 64.0f}},
    {{40, 288.0f, 252.0f}, {12, 298.0f, 306.0f}, {34, 330.0f, 214.0f}, {19, 61.0f, 64.0f}},
    {{26, 736.0f, 358.0f}, {21, 654.0f, 392.0f}, {85, 454.0f, 402.0f}, {19, 61.0f, 64.0f}},
    {{61, 232.0f, 192.0f}, {22, 296.0f, 254.0f}, {77, 223.0f, 260.0f}, {19, 61.0f, 64.0f}},
};
}  // namespace

bool CCityBattleMng::GetSidePoint(const CKVObject* object, float out[4], int kind)
{
    if (!object || !out || kind < 1 || kind > 4) return false;
    const DWORD side = static_cast<DWORD>(object->GetInt(135));
    if (side > 3) return false;
    const SNationSidePoint& point = kNationSidePoints[kind - 1][side];
    out[0] = static_cast<float>(point.scene);
    out[1] = point.first;
    out[2] = point.second;
    out[3] = 3.0f;
    return true;
}

void UpdateCityFlag(DWORD sceneID, CKVPlayer*)
{
    if (sceneID != static_cast<DWORD>(CCityBattleMng::CITY_SCENE)) return;
    const CCityBattleMng* mng = CCityBattleMng::GetCityBattleMng();
    CKVPlayer* current = ThisPlayer();
    if (!mng || !current) return;
    const CCityBattleMng::SCorpsInfo& first = mng->GetWard();
    const CCityBattleMng::SCorpsInfo& second = mng->GetChallenger();
    if (first.FactionID != -1 && first.FactionID == current->GetInt(136))
    {
        current->AddPraise(CCityBattleMng::CITY_PRAISE, CCityBattleMng::CITY_PRAISE_TEXT, 0xFFFFFFFFu, -100, -1, 0,
                           1.0f);
        current->SetMainPraiseIndex(CCityBattleMng::CITY_PRAISE);
    }
    else
        current->DelPraise(CCityBattleMng::CITY_PRAISE);

    int value = -1;
    if (first.FactionID == mng->GetTrueFactionID())
        value = first.Country;
    else if (second.FactionID == mng->GetTrueFactionID())
        value = second.Country;
    static constexpr int kCityFlagStates[4] = {0, 2, 3, 1};
    CBuildingStateInfo info;
    info.nID = kCityFlagStates[static_cast<DWORD>(value) & 3u];
    info.nState = 1;
    uint8_t body[32] = {};
    const uint32_t building = CCityBattleMng::FLAG_BUILDING;
    std::memcpy(body, &building, sizeof(building));
    if (info.SaveToBuffer(body + 4, 28) < 0) return;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, current->IDNet(), KV_PACK_BUILDING_STATE, 0, 0xFFFF, 0xFFFF,
                                       body, sizeof(body));
}
