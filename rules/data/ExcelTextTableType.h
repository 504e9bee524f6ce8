#pragma once
// The table catalogue: every game data table that code outside the rules library reads has
// a table type, which names its global table object, the base name of its data file and
// the column in which the typed lookups (ExcelTextTableData.h) search a key.

#include "win32/types.h"

class CExcelTableMng;

enum ENUM_EXCELTEXTTABLETYPE : int
{
    ETT_ITEM = 0,
    ETT_EQUIP = 1,
    ETT_MEDIC = 2,
    ETT_STUFF = 3,
    ETT_GEM = 4,
    ETT_GHOST = 5,
    ETT_RESERVED_6 = 6,
    ETT_RESERVED_7 = 7,
    ETT_STATE_LIST = 8,
    ETT_ROLE_ATTRIB = 9,
    ETT_NPC = 10,
    ETT_NPC_B = 11,
    ETT_RESERVED_12 = 12,
    ETT_EXPERIENCE = 13,
    ETT_NPC_SELL_ITEMS = 14,
    ETT_SUB_EFFECT = 15,
    ETT_NPC_TALK_PARA = 16,
    ETT_NPC_TALK_INQUIRY = 17,
    ETT_EXPRESSION_ICON = 18,
    ETT_EFFECT_TOOLTIPS = 19,
    ETT_STALL_ITEMS = 20,
    ETT_CHAT_GFX_ICON = 21,
    ETT_CHAT_ACTION_WORDS = 22,
    ETT_RIDE_ITEM_EXTRA_ATTRIB = 23,
    ETT_NPC_EFFECT = 24,
    ETT_GHOST_GEM = 25,
    ETT_GHOST_POT = 26,
    ETT_REWARD_TASK = 27,
    ETT_SORT_TASK = 28,
    ETT_SORT_TASK_PRIZE = 29,
    ETT_PRESTIGE_LEVEL = 30,
    ETT_SUMMON_INDEX = 31,
    ETT_SUIT_ITEM_INFO = 32,
    ETT_SKILL_ATTACK_TO_FIGURE_ATTACK = 33,
    ETT_EFFECT_GROUP = 34,
    ETT_MINE_INFO = 35,
    ETT_MINE_TRAIT = 36,
    ETT_STATIC_SKILL = 37,
    ETT_ATHLETICS_SCENE = 38,
    ETT_PROP_SALE = 39,
    ETT_PROMOTION_GIFT = 40,
    ETT_HOUSECARL_SYMBOL = 41,
    ETT_HOUSECARL_EXP = 42,
    ETT_HC_COMPOUND = 43,
    ETT_STORE_BOX_GOODS = 44,
    ETT_STORE_BOX = 45,
    ETT_STONE_PRO_ODDS_B = 46,
    ETT_STONE_PRO_ODDS = 47,
    ETT_STONE_CONDITION = 48,
    ETT_STONE_LEVEL_DAMAGE = 49,
    ETT_EQUIP_UPDATE = 50,
    ETT_TRANSFER = 51,
    ETT_LETTERY_ITEMS = 52,
    ETT_PRESTIGE_EFFECT = 53,
    ETT_EQUIP_UPDATE_1 = 54,
    ETT_SCROLL_CP = 55,
    ETT_SCROLL_EXPERIENCE = 56,
    ETT_SCROLL_CONSOLIDATE = 57,
    ETT_EFFECT_GROUP_EX = 58,
    ETT_RING_SUIT_UP = 59,
    ETT_STILETTO = 60,
    ETT_COMPOUND_BOOK = 61,
    ETT_ATTR_EX_FOR_SKILL = 62,
    ETT_TEAM_SYSTEM = 63,
    ETT_FABAO_EXP = 64,
    ETT_JINGLIAN_JINGJIE = 65,
    ETT_SOLDIER_SOUL_SUIT = 66,
    ETT_SOLDIER_SOUL_LEVELUP = 67,
    ETT_SOLDIER_SOUL_MAIN_EFFECT = 68,
    ETT_SOLDIER_SOUL_EFFECT_LEVELUP = 69,
    ETT_BOX_DIAOLUO = 70,
    ETT_GET_AWARD_BAG = 71,
    ETT_SKILL_MAX_LEVEL = 72,
    ETT_SOLD_EXCHANGER = 73,
    ETT_JEWELRY_SETS = 74,
    ETT_JEWELRY_SETS_EFFECT = 75,
    ETT_CHIBANG_EFFECT = 76,
    ETT_ACTIVITY_SUMMARY = 77,
    ETT_ACTIVITY_CONTENT = 78,
    ETT_CHIBANG_UPGRADE = 79,
    ETT_XINGHUN_UPDATE = 80,
    ETT_XINGPAN_DATA = 81,
    ETT_COPY_SCENE = 82,
    ETT_SKILL_STUDY = 83,
    ETT_HAVE_BESET_LIMIT = 84,
    ETT_JIANGHUN_UPDATE_LEVEL = 85,
    ETT_UNITE_ITEM = 86,
};

inline constexpr int EXCEL_TEXT_TABLE_TYPE_COUNT = 87;

// One catalogue entry. The types that name no table (6, 7 and 12) have a null table and a
// null base name.
struct SExcelTextTableEntry
{
    CExcelTableMng* pTable;
    // Data file under "data\\" without extension; "%d" stands for the item-table file number.
    const char* szBaseName;
    // Column the by-key lookups search; -1 for a table read by row number only.
    int nKeyCol;
};

// The entry of a type; null for a type outside 0 to 86 (compared unsigned).
const SExcelTextTableEntry* GetExcelTextTableEntry(ENUM_EXCELTEXTTABLETYPE type);

// The table of a type, or null for 6, 7, 12 and every type outside 0 to 86. When `keyCol`
// is given it receives the type's key column, also when there is no table (then 1).
CExcelTableMng* GetExcelTextTableFromType(ENUM_EXCELTEXTTABLETYPE type, DWORD* keyCol);
