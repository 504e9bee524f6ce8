#pragma once
// The actions of a trade between two players and the database lock of its points.

#include <cstdint>

enum ENUM_P2PTRADE_ACTION : int
{
    P2PTRADE_ASK = 0,
    P2PTRADE_WITHDRAW_REQUEST = 1,
    P2PTRADE_ACCEPT = 2,
    P2PTRADE_REFUSE = 3,
    P2PTRADE_LOCK = 4,
    P2PTRADE_UNLOCK = 5,
    P2PTRADE_CONFIRM = 6,
    P2PTRADE_WITHDRAW_CONFIRM = 7,
    P2PTRADE_END = 8,
    P2PTRADE_NOTHING = 9,
    P2PTRADE_SHOW_ITEM = 10,
    P2PTRADE_WITHDRAW_ITEM = 11,
    P2PTRADE_SET_MONEY = 12,
    P2PTRADE_SET_POINT = 13,
};

#pragma pack(push, 1)
// The database's lock of a trade's points: its reference and ID (-1 when none is held).
class CP2PTradeDBLockReturnInfo
{
public:
    int32_t nLockRef = 0;
    int32_t nLockID = -1;
};
#pragma pack(pop)
static_assert(sizeof(CP2PTradeDBLockReturnInfo) == 8);
