// Every change of a player's money, the pending room-change fee and the money notice.

#include <cstdint>
#include <cstdio>
#include <iterator>

#include "base/log/ErrorReport.h"
#include "base/log/LogRecord.h"
#include "base/log/OperaLog.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/PersonAttribs.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/trade/PlayerMoneyLimits.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/operators/OperaLogTypes.h"

namespace
{
constexpr const char* kMoneySource = "KVPlayer";
constexpr WORD kMoneyMsg = 13012;
constexpr WORD kMoneyNone = 0xFFFF;
constexpr int kMoneyGuardAttr = 210;
constexpr int kMoneyDepotAttr = 169;
constexpr auto kMoneyOperaLog = static_cast<ENUM_OPERA_LOG_TYPE>(10037);
constexpr DWORD kMoneyOperaLevel = 4;
constexpr auto kMoneyGmLog = static_cast<ENUM_GMCMD_LOG_TYPE>(2003);
constexpr DWORD kMoneyError = 0xE0010000u;
constexpr DWORD kMoneyKickReason = 8;

const char* MoneyCauseName(int cause)
{
    static const char* const names[] = {
        "仓库操作",
        "丢弃或者拾取",
        "任务奖励",
        "创建帮派",
        "切换场景",
        "GM用指令修改的",
        "系统后台发奖等",
        "玩家间交易中的准备",
        "玩家间交易",
        "NPC交易",
        "修理装备花费",
        "",
        "",
        "限购消耗",
        "",
    };
    return cause >= 0 && cause < static_cast<int>(std::size(names)) ? names[cause] : "";
}

void WriteMoneyLog(CKVPlayer& player, const SChangeMoneyPara& para)
{
    STableCurrencyLog record{};
    std::snprintf(record.szText, sizeof(record.szText), "%20s %7d %7d %7d", MoneyCauseName(para.eCause), para.nMoney,
                  para.nItem, para.nExtra);
    std::snprintf(record.szFile, sizeof(record.szFile), "%s", kMoneySource);
    record.nLine = __LINE__;
    CKVOperatorMng::InitOutputOperaLogPara(record, kMoneyOperaLog, kMoneyOperaLevel, &player, nullptr, nullptr, 0);
    OutputOperaLog(record);
}

// Takes the income from its token; a run beyond it logs and kicks when the switch is on.
void WatchIncome(CKVPlayer& player, int cause, int change)
{
    SPlayerExtension* ext = player.GetExtension();
    if (!ext) return;
    const bool regular =
        cause == CHANGE_MONEY_PICK_UP || cause == CHANGE_MONEY_MISSION || cause == CHANGE_MONEY_NPC_TRADE;
    if (!regular && cause != CHANGE_MONEY_SYSTEM) return;
    orlan::CTimeToken& token = regular ? ext->SysTradeMoneyToken : ext->ManTradeMoneyToken;
    if (token(static_cast<float>(change)) >= 0.0f) return;
    if ((regular ? sFormulaParamenter_TradeMoney_SysKick : sFormulaParamenter_TradeMoney_ManKick) == 0) return;
    char text[256];
    if (regular)
    {
        std::snprintf(text, sizeof(text), "角色常规金钱流动异常，角色GlobleID<%d>,UserID<%d>，角色被封号。",
                      player.IDGlobal(), static_cast<int>(player.IDUser()));
        OutputGMCmdLog(kMoneyGmLog, 0, text, kMoneySource, __LINE__, player.IDGlobal(),
                       static_cast<int>(player.IDUser()));
    }
    else
    {
        OutputError(kMoneyError, kMoneySource, __LINE__,
                    "角色发奖金钱流动异常，角色GlobleID<%d>,UserID<%d>，角色被封号。", player.IDGlobal(),
                    static_cast<int>(player.IDUser()));
    }
    CKVPlayer::PutOnKickList(static_cast<DWORD>(player.IDNet()), kMoneyKickReason);
}
}  // namespace

int CKVPlayer::DoGetMoney(SChangeMoneyPara& para, bool send)
{
    int change = para.nMoney;
    if (change > 0 && (para.eCause == CHANGE_MONEY_PICK_UP || para.eCause == CHANGE_MONEY_MISSION))
    {
        const int guard = GetInt(kMoneyGuardAttr);
        if (guard == 1)
            change /= 2;
        else if (guard == 2)
            change = 0;
    }
    const int before = GetInt(PA_MONEY);
    int64_t money = static_cast<int64_t>(before < 0 ? 0 : before) + change;
    if (money < 0)
        money = 0;
    else if (money > INT32_MAX)
        money = MoneyLimitInPlayer();
    const int64_t made64 = money - before;
    const int made = made64 > INT32_MAX ? INT32_MAX : static_cast<int>(made64);
    SetInt(PA_MONEY, static_cast<int>(money));

    if (para.nMoney >= gFormulaParaSet.WriteOperaLogMoneyLimit) WriteMoneyLog(*this, para);
    if (send)
    {
        const int32_t body[2] = {GetInt(kMoneyDepotAttr), static_cast<int32_t>(money)};
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMoneyMsg, kMoneyNone, kMoneyNone, kMoneyNone, body,
                                           sizeof(body));
    }
    if (made > 0) WatchIncome(*this, para.eCause, made);
    return made;
}

void CKVPlayer::ChangeRoomDeductMoney()
{
    SPlayerOtherServerTakeInfo& fee = m_OtherServerTakeInfo;
    if (fee.nPendingFee != 0 && GetSceneID() == static_cast<int>(fee.wFeeScene))
    {
        SChangeMoneyPara pay{fee.nPendingFee, CHANGE_MONEY_ROOM_FEE, -1, static_cast<int32_t>(fee.wFeeScene)};
        DoGetMoney(pay, true);
        if (fee.byShow)
            if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
                mng->SendItemRollMsg(this, static_cast<DWORD>(fee.nPendingFee), 6, 0, -1);
    }
    fee.nPendingFee = 0;
    fee.wFeeScene = 65535;
}
