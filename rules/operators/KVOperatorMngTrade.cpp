// The operator manager's side of trades and stalls: the database point locks and the player
// updates that trades call.

#include "rules/data/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVPlayer.h"
#include "rules/front/P2PTradeRecords.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr WORD kStallLockRefusedMsg = 13128;
constexpr WORD kStallLockSameUser = 11;
constexpr WORD kStallLockNone = 0xFFFF;
constexpr WORD kMngMoneyMsg = 13012;
constexpr int kMngMoneyAttr = 156;
constexpr int kMngDepotMoneyAttr = 169;

bool PointOfferInRange(int points)
{
    return points >= 0 && static_cast<int64_t>(points) <= static_cast<int64_t>(gFormulaParaSet.MaxPointInTrade);
}
}  // namespace

int CKVOperatorMng::LockTradePoint(CKVPlayer* a, CKVPlayer* b, int pointsA, int pointsB)
{
    if (!a || !b || !PointOfferInRange(pointsA) || !PointOfferInRange(pointsB)) return -1;
    if (pointsA == pointsB) return -2;
    return 0;
}

int CKVOperatorMng::StallTradeDBLockPoint(CKVPlayer* buyer, CKVPlayer* renter, int points, int itemID)
{
    if (!buyer || itemID == -1 || !PointOfferInRange(points)) return -1;
    if (points == 0) return -2;
    if (renter && renter->IDUser() == buyer->IDUser())
    {
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, buyer->IDNet(), kStallLockRefusedMsg, kStallLockSameUser,
                                           kStallLockNone, kStallLockNone, nullptr, 0);
        return 0;
    }
    return 0;
}

void CKVOperatorMng::UnLockTradPoint(const CP2PTradeDBLockReturnInfo&) {}

void CKVOperatorMng::PointTRade2DB(const CP2PTradeDBLockReturnInfo&) {}

int CKVOperatorMng::SendSetMoneyMsg(CKVPlayer* player)
{
    if (!player || player->GetType() != KV_TYPE_PLAYER) return 0;
    const int32_t body[2] = {player->GetInt(kMngDepotMoneyAttr), player->GetInt(kMngMoneyAttr)};
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kMngMoneyMsg, kStallLockNone, kStallLockNone,
                                       kStallLockNone, body, sizeof(body));
    return 1;
}

bool CKVOperatorMng::CheckCopyItem_OperatorMng(CKVPlayer**, int)
{
    return false;
}
