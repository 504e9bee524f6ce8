// Client requests of talismans, wings and general souls, soldier spirits, jewelry sets, star
// souls, store boxes, promotion gifts, gold changes and the game shop.

#include <cstring>
#include <vector>

#include "base/records/StoreBoxRecords.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/forge/KVFunc_ChiBang.h"
#include "rules/functions/forge/KVFunc_FaBao.h"
#include "rules/operators/ClientRequest.h"
#include "rules/operators/KVOperatorMng.h"

namespace client_request
{
int ForgeAndShopRow(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    switch (req.wID)
    {
        case 4582:
        {
            WORD code = 0;
            FaBaoShengJi(player, code);
            CKVOperatorMng::SendMsgFaBaoShengJi(player, code, 0);
            return 1;
        }
        case 18143:
        {
            WORD code = 0;
            JiangHunUpdateLevel(player, code);
            return 1;
        }
        case 4788:
        {
            int32_t ids[2] = {-1, -1};
            if (!req.I32s(0, ids, 2)) return 1;
            mng.DoSoldierSpiritCompose(player, 0, CKVOperatorMng::GetItemByID(ids[0]),
                                       CKVOperatorMng::GetItemByID(ids[1]));
            return 1;
        }
        case 12001:
        {
            int32_t slots[5] = {};
            if (!req.I32s(0, slots, 5)) return 1;
            DWORD values[5];
            for (int i = 0; i < 5; ++i) values[i] = static_cast<DWORD>(slots[i]);
            mng.DoSoldInherCompose(player, values);
            return 1;
        }
        case 11998:
        {
            int32_t v[8] = {};
            if (!req.I32s(0, v, 8)) return 1;
            mng.doItemUpdate_JewelrySets(player, static_cast<DWORD>(v[0]), static_cast<DWORD>(v[1]), v[2], v[3],
                                         static_cast<DWORD>(v[4]), static_cast<DWORD>(v[5]), v[6], v[7]);
            return 1;
        }
        case 4914:
            mng.XingHunAugury(player, req.wP1, req.wP2, req.wP3, req.pData, req.nSize);
            return 1;
        case 4915:
            mng.XingHunUpdateLevel(player, req.wP1, req.wP2, req.wP3, req.pData, req.nSize);
            return 1;
        case 4916:
            mng.AuguryDlgDo(player, req.wP1, req.wP2, req.wP3, req.pData, req.nSize);
            return 1;
        case 4561:
        case 4563:
        case 4566:
            return StoreBoxRequest(mng, player, req);
        case 45021:
        {
            std::vector<int> data(static_cast<size_t>(req.nSize + 3) / 4 + 1, 0);
            if (req.nSize > 0) std::memcpy(data.data(), req.pData, static_cast<size_t>(req.nSize));
            mng.BuyGoodsFromSys(player, req.wP1, req.wP2, req.wP3, data.data(), req.nSize);
            return 1;
        }
        case 4511:
        {
            int32_t serial = 0;
            if (req.I32(0, serial)) mng.UsePromotionGift(player, serial);
            return 1;
        }
        case 4518:
            mng.GetPromotionGift(player);
            return 1;
        case 4938:
        {
            int32_t amount = 0;
            if (req.I32(0, amount)) mng.ChangeGold(player, amount);
            return 1;
        }
        default:
            return -1;
    }
}
}  // namespace client_request
