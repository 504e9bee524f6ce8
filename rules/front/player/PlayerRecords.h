#pragma once
// Small records and enumerations a player holds.

#include <cstdint>
#include <string>

#include "base/records/SortTaskRecords.h"
#include "win32/types.h"

enum ENUM_PLAYER_SAVE_TYPE : int
{
    PLAYER_SAVE_NORMAL = 0,
    PLAYER_SAVE_CHANGE_SERVER = 1,  // the save carries the change-server block
};

enum ENUM_GHOST_ON_ME_TYPE : int
{
    GHOST_ON_ME_NONE = 0,
    GHOST_ON_ME_GHOST = 1,
    GHOST_ON_ME_PUNISHED = 2,
};

// How a ghost left the player.
enum ENUM_UNDO_GHOST_TYPE : int
{
    UNDO_GHOST_TIME_OUT = 0,
    UNDO_GHOST_NPC = 1,
    UNDO_GHOST_POT = 2,
    UNDO_GHOST_GM = 3,
};

// The kind of shop points a player spends.
enum PointType : int
{
};

// What a point wash takes back: a skill slot's level or one of the primary attributes.
enum ENUM_OFF_POINT_TYPE : int
{
    OFF_POINT_SKILL = 0,
    OFF_POINT_STRENGTH = 1,
    OFF_POINT_AGILITY = 2,
    OFF_POINT_CONSTITUTION = 3,
    OFF_POINT_WISDOM = 4,
};

// The two reinforcement kinds a player keeps a value for.
enum ENUM_REINFORCE : int
{
    REINFORCE_NONE = 0,
    REINFORCE_KIND_1 = 1,
    REINFORCE_KIND_2 = 2,
};

// One system praise (title): a list element of the player.
struct SPraiseInfo
{
    struct SEffect
    {
        int32_t nEffectID = -1;  // -1: empty
        int32_t nLevel = 0;
        int32_t nReserved = -1;
    };
    static constexpr int EFFECT_COUNT = 5;

    DWORD dwPraiseID = 0xFFFFFFFFu;  // 1 to 3000; -1 invalid
    DWORD dwTextID = 0xFFFFFFFFu;
    DWORD dwInfoID = 0xFFFFFFFFu;
    int32_t nReserved5 = -1;
    int32_t nReserved6 = 0;
    int32_t nMinutes = 0;  // while the main praise; below 0 unlimited
    int32_t nBonusKind = 0;
    int32_t nBonusTarget = 0;
    int32_t nBonusValue = 0;  // a float's bits for kinds 2 and 4
    int32_t nReserved[3] = {0, 0, 0};
    int32_t nState = 0;
    int32_t nReserved24 = -1;
    SEffect Effects[EFFECT_COUNT];
};

// One user praise (title).
struct SUserPraiseInfo
{
    DWORD dwPraiseID = 0;
    std::u16string strText;  // at most 20 characters
};

// Why a player's money changes.
enum ENUM_CHANGE_MONEY_CAUSE : int
{
    CHANGE_MONEY_DEPOT = 0,
    CHANGE_MONEY_PICK_UP = 1,
    CHANGE_MONEY_MISSION = 2,
    CHANGE_MONEY_FACTION = 3,
    CHANGE_MONEY_ROOM_FEE = 4,
    CHANGE_MONEY_GM = 5,
    CHANGE_MONEY_SYSTEM = 6,
    CHANGE_MONEY_TRADE_PREPARE = 7,
    CHANGE_MONEY_TRADE = 8,
    CHANGE_MONEY_NPC_TRADE = 9,
    CHANGE_MONEY_REPAIR = 10,
    CHANGE_MONEY_PROPOSE = 11,
    CHANGE_MONEY_SOLDIER_SPIRIT = 12,
    CHANGE_MONEY_LIMITED_BUY = 13,
    CHANGE_MONEY_STAR_SOUL = 14,
};

// One change of a player's money.
struct SChangeMoneyPara
{
    int32_t nMoney;  // positive for a gain
    ENUM_CHANGE_MONEY_CAUSE eCause;
    int32_t nItem;   // -1 none
    int32_t nExtra;  // -1 none
};

// What a player carries to another server.
struct SPlayerOtherServerTakeInfo
{
    int32_t bTakenOver = 0;
    int32_t nChangeScene = 0;
    int32_t nResurrectScene = 0;
    int32_t nResurrectValue = 0;
    int32_t nPendingFee = 0;
    uint8_t byShow = 0;
    uint16_t wFeeScene = 65535;
};

// A spouse or a proposal.
struct SSpouseInfo
{
    std::u16string strName;
    int32_t nGlobleID = -1;  // -1: no partner
    uint8_t byProfessionLevel = 0;
    uint32_t dwPacked = 0;  // age, nation, profession, level, portrait, marriage state
};

// One summoned hireling.
struct SHirelingInfo
{
    DWORD dwCRID = 0xFFFFFFFFu;
    DWORD dwItemKVID = 0xFFFFFFFFu;
    DWORD dwValue1 = 0xFFFFFFFFu;
    DWORD dwValue2 = 0xFFFFFFFFu;
    int32_t nValue3 = 0;
    int32_t nValue4 = 0;
    int32_t nValue5 = 0;
};
static_assert(sizeof(SHirelingInfo) == 28);

// The expiry time of one ghost kill, in seconds since 1970.
struct SGhostKillNPCInfo
{
    int64_t n64ExpireTime = 0;
};

// A ranking mission as a player holds it: the update words (word 0 the mission ID, -1 none)
// and the mission's table row.
struct SKVPlayerSortTaskData
{
    SSTOCSortTaskUpdate Update;
    SSortTaskTableData TableData;
};

// Kinds of reward missions; -1 stands for any kind where a kind is asked.
enum ENUM_MISSION_TYPE : int
{
    MISSION_TYPE_ANY = -1,
    MISSION_TYPE_10 = 10,
    MISSION_TYPE_11 = 11,
    MISSION_TYPE_12 = 12,
    MISSION_TYPE_13 = 13,
};

// One player timer: fires every nInterval seconds from tmDue (seconds since 1970) until killed.
struct SKVPlayerTimerInfo
{
    DWORD dwID = 0xFFFFFFFFu;
    int32_t nInterval = 0;
    int64_t tmDue = 0;
    int32_t eType = 0;
};
