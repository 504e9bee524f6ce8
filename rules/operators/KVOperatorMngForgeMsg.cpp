// The operator manager's answers to forge and store-box operations.

#include "base/records/StoreBoxRecords.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr WORD kForgeMsgNone = 0xFFFF;
constexpr WORD kForgeMsgPromote = 13801;
constexpr WORD kForgeMsgDecompose = 13802;
constexpr WORD kForgeMsgRuneSummon = 13813;
constexpr WORD kForgeMsgRuneUpgrade = 13814;
constexpr WORD kForgeMsgRuneInlay = 13815;
constexpr WORD kForgeMsgTalismanUpgrade = 13818;
constexpr WORD kForgeMsgSoldierCompose = 4789;
constexpr WORD kForgeMsgSoldierInherit = 12002;
constexpr WORD kStoreMsgOpen = 13793;
constexpr WORD kStoreMsgClose = 13794;
constexpr WORD kStoreMsgStart = 13795;
constexpr WORD kStoreMsgEnd = 13796;
constexpr WORD kStoreMsgDefault = 13797;
constexpr WORD kStoreMsgInfo = 13800;
constexpr unsigned int kStoreGoodsBufferSize = 12568;

void SendForgeMsg(const CKVPlayer* player, WORD id, WORD p1, WORD p2, WORD p3, const void* data = nullptr,
                  WORD length = 0)
{
    if (!player) return;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), id, p1, p2, p3, data, length);
}
}  // namespace

void CKVOperatorMng::SendMsgProSuc(CKVPlayer* player)
{
    SendForgeMsg(player, kForgeMsgPromote, 1, kForgeMsgNone, kForgeMsgNone);
}

void CKVOperatorMng::SendMsgProError(CKVPlayer* player, WORD code, WORD value)
{
    SendForgeMsg(player, kForgeMsgPromote, 0, code, value);
}

void CKVOperatorMng::SendMsgDesSuc(CKVPlayer* player)
{
    SendForgeMsg(player, kForgeMsgDecompose, 1, kForgeMsgNone, kForgeMsgNone);
}

void CKVOperatorMng::SendMsgDesError(CKVPlayer* player, WORD code, WORD value)
{
    SendForgeMsg(player, kForgeMsgDecompose, 0, code, value);
}

void CKVOperatorMng::SendMsgFuWenZhaoHuanSuc(CKVPlayer* player)
{
    SendForgeMsg(player, kForgeMsgRuneSummon, 1, kForgeMsgNone, kForgeMsgNone);
}

void CKVOperatorMng::SendMsgFuWenZhaoHuanError(CKVPlayer* player, WORD code, WORD value)
{
    SendForgeMsg(player, kForgeMsgRuneSummon, 0, code, value);
}

void CKVOperatorMng::SendMsgFuWenShengJiSuc(CKVPlayer* player)
{
    SendForgeMsg(player, kForgeMsgRuneUpgrade, 1, kForgeMsgNone, kForgeMsgNone);
}

void CKVOperatorMng::SendMsgFuWenShengJiError(CKVPlayer* player, WORD code, WORD value)
{
    SendForgeMsg(player, kForgeMsgRuneUpgrade, 0, code, value);
}

void CKVOperatorMng::SendMsgFuWenXiangQianSuc(CKVPlayer* player)
{
    SendForgeMsg(player, kForgeMsgRuneInlay, 1, kForgeMsgNone, kForgeMsgNone);
}

void CKVOperatorMng::SendMsgFuWenXiangQianError(CKVPlayer* player, WORD code, WORD value)
{
    SendForgeMsg(player, kForgeMsgRuneInlay, 0, code, value);
}

void CKVOperatorMng::SendMsgFaBaoShengJi(CKVPlayer* player, WORD code, WORD value)
{
    SendForgeMsg(player, kForgeMsgTalismanUpgrade, 0, code, value);
}

void CKVOperatorMng::SendClientSoldierMSG(CKVPlayer* player, int result, int value)
{
    const int32_t body = value;
    SendForgeMsg(player, kForgeMsgSoldierCompose, static_cast<WORD>(result), kForgeMsgNone, kForgeMsgNone, &body,
                 sizeof(body));
}

void CKVOperatorMng::SendClientSoldInheritMSG(CKVPlayer* player, int result, int value)
{
    const int32_t body = value;
    SendForgeMsg(player, kForgeMsgSoldierInherit, static_cast<WORD>(result), kForgeMsgNone, kForgeMsgNone, &body,
                 sizeof(body));
}

void CKVOperatorMng::SendStoreBoxMsg(CKVPlayer* player, WORD id, WORD p1, WORD p2, WORD p3, const void* data,
                                     WORD length)
{
    SendForgeMsg(player, id, p1, p2, p3, data, length);
}

void CKVOperatorMng::OpenStoreMsgSuc(CKVPlayer* player, WORD value, STOC_CStoreBoxGoods* goods)
{
    if (!player || !goods) return;
    static uint8_t s_storeGoodsBuffer[kStoreGoodsBufferSize];
    const int length = goods->SaveToBuffer(s_storeGoodsBuffer, sizeof(s_storeGoodsBuffer));
    if (length < 0) return;
    SendForgeMsg(player, kStoreMsgOpen, 1, 0, value, s_storeGoodsBuffer, static_cast<WORD>(length));
}

void CKVOperatorMng::OpenStoreMsgErr(CKVPlayer* player, WORD code, DWORD value)
{
    SendForgeMsg(player, kStoreMsgOpen, 0, code, static_cast<WORD>(value & 0xFFFFu));
}

void CKVOperatorMng::CloseStoreMsgSuc(CKVPlayer* player)
{
    SendForgeMsg(player, kStoreMsgClose, 1, 0, 0);
}

void CKVOperatorMng::CloseStoreMsgErr(CKVPlayer* player, WORD code)
{
    SendForgeMsg(player, kStoreMsgClose, 0, code, 0);
}

void CKVOperatorMng::StartStoreMsgSuc(CKVPlayer* player, WORD value)
{
    SendForgeMsg(player, kStoreMsgStart, 1, value, 0);
}

void CKVOperatorMng::StartStoreMsgErr(CKVPlayer* player, WORD code)
{
    SendForgeMsg(player, kStoreMsgStart, 0, code, 0);
}

void CKVOperatorMng::EndStoreMsgSuc(CKVPlayer* player, WORD value)
{
    SendForgeMsg(player, kStoreMsgEnd, 1, value, 0);
}

void CKVOperatorMng::EndStoreMsgErr(CKVPlayer* player, WORD code)
{
    SendForgeMsg(player, kStoreMsgEnd, 0, code, 0);
}

void CKVOperatorMng::DefaultStoreMsgSuc(CKVPlayer* player, WORD value)
{
    SendForgeMsg(player, kStoreMsgDefault, 1, value, 0);
}

void CKVOperatorMng::DefaultStoreMsgErr(CKVPlayer* player, WORD code)
{
    SendForgeMsg(player, kStoreMsgDefault, 0, code, 0);
}

void CKVOperatorMng::StoreMsgInfo(CKVPlayer* player, WORD value)
{
    SendForgeMsg(player, kStoreMsgInfo, 1, value, 0);
}
