#pragma once
// Nation values: price factors, national power and kill values, assistance and joinable
// nations, population order, battle weights, the city information handed over by another
// server, and the nation-battle shares of a kill. Nation indexes are 0-2; any other index is
// outside every table.

#include <cstdint>

#include "win32/types.h"

class CKVObject;
class CKVPlayer;

// The three per-nation player counts.
struct SCountryPlayerCount
{
    int32_t nCount[3] = {};
};

// Server configuration of the nations: "CountryCfg" "AssistWei", "AssistShu", "AssistWu",
// and the joinable-nation mask of "Zhuanguoji" "CountryList". Zero on the client.
struct SNationConfig
{
    int32_t nAssist[3] = {};
    uint32_t dwJoinableMask = 0;
};
SNationConfig& GetNationConfig();
// Sets bit d of the joinable mask for each digit d of the text (the mask is rebuilt).
void SetCountryListConfig(const char* digits);

// The nation's price factor; 1.0 for an index outside 0-2.
float GetNationPricePara(int nation);
void SetNationalPowerValue(int nation, int value);
void SetNationalKillValue(int nation, int value);
// The stored value; 0 outside 0-2.
int GetNationalPowerValue(int nation);
int GetNationKillValue(int nation);
// The assistance value of the player's nation (attribute 135); 0 for another nation or null.
int IsNeedCountryAssist(const CKVPlayer* player);
// The joinable mask's bit (nation modulo 32), as the masked value.
DWORD IsCanChangeCountryTo(DWORD nation);
// The per-nation player counts, kept for the population order.
void SetCountryPlayerCount(const SCountryPlayerCount& counts);
void GetCountryPlayerCount(SCountryPlayerCount* counts);
// The nations by player count: most and least the first index holding the largest and the
// smallest count, middle = 3 - most - least.
void GetPopulationCompare(int* most, int* middle, int* least);
// L for level L <= 100, else L x L x 0.1 - 9 x L; 1.0 for another object or null.
float GetPlayerBattlePre(const CKVObject* object);
// Pack 12125 (0, 0, 0) with the data to the player; nothing for null or a bad length.
void UpdateNationSceneFire(CKVPlayer* player, const unsigned char* data, int length);
// CKVRoom::SetLgcNation (sceneID, value, extra) on this server's room of the scene: 1; 0
// without the operator manager or the room.
int SetNationSceneTaskValue(int value, DWORD sceneID, int extra);

// The four city-information words handed over by another server: stored only for a length of
// 16 bytes; read back in order.
void ApplyOtherServerGlobals(const DWORD* data, int length);
void KVFUNC_GetCityInfo(int* first, LONG* second, LONG* third, unsigned char* fourth);

// The city flag (scene 235 only, with a city-battle manager): praise 52 for the current
// player when his corps holds the city, else taken away; then pack 12121 (0, -1, -1) to him:
// building 4 and its state by the flag holder's country.
void UpdateCityFlag(DWORD sceneID, CKVPlayer* player);
inline constexpr WORD KV_PACK_BUILDING_STATE = 12121;

// CKVPerson::CaltExpFromNationBattle for a person or player.
void GetExpNationBattle(CKVObject* object);
// CKVPlayer::CaltPreFromNationBattle (other) for a player.
void GetPreNationBattle(CKVObject* object, CKVObject* other);
