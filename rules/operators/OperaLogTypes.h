#pragma once
// Operation-log types of the rules library and their names for information lines.

#include <cstdint>

#include "base/log/OperaLog.h"
#include "brelix/KVString.h"

enum ENUM_OPERA_LOG_TYPE : int32_t
{
    OPERA_LOG_BUY_FROM_NPC = 10000,
    OPERA_LOG_SELL_TO_NPC = 10001,
    OPERA_LOG_PLAYER_TRADE = 10002,
    OPERA_LOG_PICK_UP = 10003,
    OPERA_LOG_DROP = 10004,
    OPERA_LOG_USE = 10005,
    OPERA_LOG_DEATH_DROP = 10006,
    OPERA_LOG_COMPOUND = 10007,
    OPERA_LOG_INLAY = 10008,
    OPERA_LOG_INTO_DEPOT = 10009,
    OPERA_LOG_OUT_OF_DEPOT = 10010,
    OPERA_LOG_STALL = 10013,
    OPERA_LOG_REPAIR = 10014,
    OPERA_LOG_EXPIRED = 10015,
    OPERA_LOG_PICK_UP_MERGED = 10020,
    OPERA_LOG_DELETED = 10026,
    OPERA_LOG_HIRELING_PHASE = 10038,
    OPERA_LOG_HIRELING_PHASE2 = 10039,
    OPERA_LOG_HIRELING_STAR = 10040,
    OPERA_LOG_NO_ITEM_LIMIT = 10054,
    OPERA_LOG_LEVEL_UP = 20000,
    OPERA_LOG_DEATH = 20001,
    OPERA_LOG_FRIEND_REMOVED = 20011,
    OPERA_LOG_BOX_OPENED = 50024,
    OPERA_LOG_ESSENCE_SPENT = 50025,
    OPERA_LOG_ESSENCE_GOT = 50026,
    OPERA_LOG_SOUL_SPENT = 50027,
    OPERA_LOG_JEWELRY_LOST = 50029,
};

// Nonzero: every operation-log record is also written as an information line.
extern int bWriteOperaLogToFile;

// The name of a type, or "未知类型id:%d" for a type without one.
void GetOperaLogTypeName(int type, CKVString& name);
