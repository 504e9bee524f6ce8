// The forge requests of the dispatcher: promotion, decomposition, combination, consolidation,
// sockets, book consolidation, runes and the rune counters. Each answers the client and
// returns 1.
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/forge/KVFunc_Consolidate.h"
#include "rules/functions/forge/KVFunc_EquipCombine.h"
#include "rules/functions/forge/KVFunc_EquipDecompose.h"
#include "rules/functions/forge/KVFunc_EquipPromote.h"
#include "rules/functions/forge/KVFunc_ForgeCommon.h"
#include "rules/functions/forge/KVFunc_Rune.h"
#include "rules/operators/ClientRequest.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr WORD kForgeSocketReply = 13811;
constexpr WORD kForgeBookReply = 13812;
constexpr WORD kForgeRuneUpgradeCount = 13816;
constexpr WORD kForgeRuneSummonCount = 13817;

void ForgeReply(const CKVPlayer* player, WORD message, WORD p1, WORD p2, WORD p3)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), message, p1, p2, p3, nullptr, 0);
}
}  // namespace

int client_request::Forge(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    unsigned short code = 0;
    switch (req.wID)
    {
        case 4567:
            if (ProEquid(player, code))
                CKVOperatorMng::SendMsgProSuc(player);
            else
                CKVOperatorMng::SendMsgProError(player, code, 0);
            return 1;
        case 4568:
            if (DesEquid(player, code))
                CKVOperatorMng::SendMsgDesSuc(player);
            else
                CKVOperatorMng::SendMsgDesError(player, code, 0);
            return 1;
        case 4569:
            if (ComEquid(player, code))
                CKVOperatorMng::SendMsgComSuc(player);
            else
                CKVOperatorMng::SendMsgComError(player, code, 0);
            return 1;
        case 4570:
        {
            const int done = ConsolidateEquip(player, code);
            CKVOperatorMng::SendMsgConToClient(player, code, done == 1 ? 1 : 0);
            return 1;
        }
        case 4571:
        {
            const int done = ClearConsolidateEquip(player, code);
            CKVOperatorMng::SendMsgConToClient(player, code, done == 1 ? 1 : 0);
            return 1;
        }
        case 4574:
            if (req.wP1 == 0)
            {
                const int done = mng.StilettoEquip4To6(player, code);
                ForgeReply(player, kForgeSocketReply, done == 1 ? 1 : 0, code, 0xFFFF);
            }
            else if (req.wP1 == 1 && mng.UnBestFuMo(player, code) != 1)
            {
                ForgeReply(player, kForgeSocketReply, 0, code, 0xFFFF);
            }
            return 1;
        case 4575:
        {
            const int done = mng.DoBookConsol(player, code);
            ForgeReply(player, kForgeBookReply, done == 1 ? 1 : 0, code, 0xFFFF);
            return 1;
        }
        case 4577:
            if (FuWenZhaoHuan(player, code))
                CKVOperatorMng::SendMsgFuWenZhaoHuanSuc(player);
            else
                CKVOperatorMng::SendMsgFuWenZhaoHuanError(player, code, 0);
            return 1;
        case 4578:
            if (FuWenShengJi(player, code))
                CKVOperatorMng::SendMsgFuWenShengJiSuc(player);
            else
                CKVOperatorMng::SendMsgFuWenShengJiError(player, code, 0);
            return 1;
        case 4579:
            if (FuWenXiangQian(player, code))
                CKVOperatorMng::SendMsgFuWenXiangQianSuc(player);
            else
                CKVOperatorMng::SendMsgFuWenXiangQianError(player, code, 0);
            return 1;
        case 4580:
            ForgeReply(player, kForgeRuneUpgradeCount,
                       static_cast<WORD>(ForgeDailyCount(player->GetFuWenShengJiInfo())), 0, 0);
            return 1;
        case 4581:
            ForgeReply(player, kForgeRuneSummonCount,
                       static_cast<WORD>(ForgeDailyCount(player->GetFuWenZhaoHuanInfo())), 0, 0);
            return 1;
        default:
            return -1;
    }
}
