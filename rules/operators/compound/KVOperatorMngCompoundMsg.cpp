// The operator manager's answers to compounds: result codes, combination and consolidation
// results, the disconnect request and the compound's text entries of the operation log.

#include <cstdio>

#include "base/log/LogRecord.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr WORD kCompoundMsgNone = 0xFFFF;
constexpr WORD kCompoundMsgResult = 13393;
constexpr WORD kCompoundMsgCombine = 13806;
constexpr WORD kCompoundMsgConsolidate = 13807;
constexpr WORD kCompoundMsgDisconnect = 1067;
constexpr DWORD kCompoundOperaLogLevel = 4;

void SendCompoundPack(int netID, WORD id, WORD p1, WORD p2, WORD p3, const void* data = nullptr, WORD length = 0)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, netID, id, p1, p2, p3, data, length);
}
}  // namespace

void CKVOperatorMng::SendItemCompoundMsg(CKVPlayer* player, int code, int value)
{
    if (!player) return;
    const int32_t body = value;
    SendCompoundPack(player->IDNet(), kCompoundMsgResult, static_cast<WORD>(code), kCompoundMsgNone, kCompoundMsgNone,
                     &body, sizeof(body));
}

void CKVOperatorMng::SendItemCompoundMsg(int netID, int code, int value)
{
    if (netID == -1) return;
    const int32_t body = value;
    SendCompoundPack(netID, kCompoundMsgResult, static_cast<WORD>(code), kCompoundMsgNone, kCompoundMsgNone, &body,
                     sizeof(body));
}

void CKVOperatorMng::SendMsgComSuc(CKVPlayer* player)
{
    if (player) SendCompoundPack(player->IDNet(), kCompoundMsgCombine, 1, kCompoundMsgNone, kCompoundMsgNone);
}

void CKVOperatorMng::SendMsgComError(CKVPlayer* player, WORD a, WORD b)
{
    if (player) SendCompoundPack(player->IDNet(), kCompoundMsgCombine, 0, a, b);
}

void CKVOperatorMng::SendMsgConToClient(CKVPlayer* player, WORD a, int b)
{
    if (player) SendCompoundPack(player->IDNet(), kCompoundMsgConsolidate, static_cast<WORD>(b), a, kCompoundMsgNone);
}

void CKVOperatorMng::DoJustForYou(CKVPlayer* player)
{
    if (!player || !gpKVCmdCentral) return;
    int words[4] = {player->IDNet(), 0, 1, 2};
    gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kCompoundMsgDisconnect, words, 4, nullptr, -1);
}

int CKVOperatorMng::OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVPerson* person, CKVItem* item, const char* text,
                                   WORD extra)
{
    if (gFormulaParaSet.WriteOperaLogToDB == 0) return 0;
    if (!item) return -1;
    if (!person || person->GetType() != KV_TYPE_PLAYER) return -1;
    STableCurrencyLog record{};
    std::snprintf(record.szText, sizeof(record.szText), "%s", text ? text : "");
    InitOutputOperaLogPara(record, type, kCompoundOperaLogLevel, person, nullptr, item, extra);
    return ::OutputOperaLog(record);
}
