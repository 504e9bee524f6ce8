#include "rules/functions/forge/KVFunc_ForgeCommon.h"

#include <cstdint>

#include "base/log/ErrorReport.h"
#include "base/records/CommandInfo.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Switch.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"

namespace
{
constexpr WORD kForgeSaveFileMsg = 1029;
constexpr WORD kForgePointBalanceMsg = 13701;
constexpr unsigned kForgeMoneyInfoBuffer = 120;
}  // namespace

void WriteForgeLostLine(const CKVPlayer* player, const CKVItem* item, int number, const char* source, int line)
{
    if (!item) return;
    int excelID = item->GetInt(3);
    if (static_cast<DWORD>(excelID) == gFormulaParaSet.ItemInvalidExcelID) excelID = item->GetInt(100);
    char guid[37];
    ItemGuidText(item->GetItemGUID(), guid);
    OutPutloseItemLog(0xE0010015u, source, line,
                      "读取角色<%d>文件疑似丢失道具  面板号 = %d, 道具ID:<%d>, 道具GUID:<%s>",
                      player ? static_cast<int>(player->IDUser()) : -1, number, excelID, guid);
}

void ConsumeForgeItem(CKVPlayer* player, CKVItem* item, int number, const char* source, int line)
{
    if (!item) return;
    WriteForgeLostLine(player, item, number, source, line);
    if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->DelItem(player, item, 0xFFFF);
}

void SendForgeSaveFileMsg(const CKVPlayer* player)
{
    if (!player || !gpKVCmdCentral) return;
    int words[2] = {0, 0};
    gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kForgeSaveFileMsg, words, 2, nullptr, player->IDNet());
}

void SendForgePointBalance(const CKVPlayer* player)
{
    if (!player) return;
    CGetMoneyInfo money;
    money.nValue[0] = player->GetCurrentPoint();
    money.nValue[1] = 0;
    money.nValue[2] = static_cast<int32_t>(player->GetGoldReserve());
    uint8_t buffer[kForgeMoneyInfoBuffer];
    const int length = money.SaveToBuffer(buffer, sizeof(buffer));
    if (length < 0) return;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kForgePointBalanceMsg, 0, 0xFFFF, 0xFFFF,
                                       buffer, length);
}

int ForgeDailyCount(DWORD counter)
{
    const DWORD today = static_cast<DWORD>(GetToday()) & 0xFFFFu;
    return (counter >> 16) == today ? static_cast<int>(counter & 0xFFFFu) : 0;
}

DWORD ForgeDailyCounter(int count)
{
    const DWORD today = static_cast<DWORD>(GetToday()) & 0xFFFFu;
    return today << 16 | (static_cast<DWORD>(count) & 0xFFFFu);
}
