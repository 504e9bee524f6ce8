#include "rules/functions/items/KVFunc_ItemGive.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/AutoPanel.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/items/KVFunc_ItemUse.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/crt.h"

namespace
{
constexpr const char* kItemGiveSource = "KVFunc";
constexpr DWORD kBagFullTextID = 41953;
}  // namespace

int GiveAwardBag(CKVPlayer* player, int excelID)
{
    if (!player || !g_GetAwardBagTable.IsLoaded()) return -1;
    int items[10];
    int counts[10];
    std::fill(std::begin(items), std::end(items), -1);
    std::fill(std::begin(counts), std::end(counts), -1);
    const int rows = static_cast<int>(g_GetAwardBagTable.GetMaxLn());
    for (int row = 0; row < rows; ++row)
    {
        int bag = -1;
        g_GetAwardBagTable.Get(row, 0, bag, -1);
        if (bag != excelID) continue;
        for (int k = 0; k < 10; ++k)
        {
            DWORD item = 0xFFFFFFFFu;
            g_GetAwardBagTable.Get(row, 2 * k + 1, item, 0xFFFFFFFFu);
            items[k] = static_cast<int>(item);
            g_GetAwardBagTable.Get(row, 2 * k + 2, counts[k], -1);
        }
    }
    int validItems[10];
    int validCounts[10];
    int valid = 0;
    for (int k = 0; k < 10; ++k)
        if (items[k] != 0 && counts[k] > 0)
        {
            validItems[valid] = items[k];
            validCounts[valid] = counts[k];
            ++valid;
        }
    if (valid == 0) return 0;
    if (!IsCanPutItem(player, valid, validItems, validCounts, -1))
    {
        ShowRollMsg(player, u"您的背包空间不足，请整理背包。", MSG_FUNC_0, MSG_BALL_TYPE_0, 0);
        return 0;
    }
    for (int k = 0; k < valid; ++k)
    {
        OutputCustomLog(kItemGiveSource, __LINE__, "为角色GlobleID<%d>开出道具ID<%d>数量<%d>个!！", player->IDGlobal(),
                        validItems[k], validCounts[k]);
        player->AutoItemOnNew(validItems[k], validCounts[k], -1, 2, 1, nullptr, 0, 1);
        CKVOperatorMng::OutputOperaLog_new(OPERA_LOG_BOX_OPENED, player, validItems[k], excelID, validCounts[k],
                                           kItemGiveSource, __LINE__, 0);
    }
    return 1;
}

int BoxOpenDiaoluo(CKVPlayer* player, int excelID)
{
    if (!player) return -1;
    if (!g_ExceltexttableBoxdiaoluo.IsLoaded()) return 0;
    struct SDropRow
    {
        int item;
        int count;
        int weight;
    };
    std::vector<SDropRow> drops;
    int total = 0;
    const int rows = static_cast<int>(g_ExceltexttableBoxdiaoluo.GetMaxLn());
    for (int row = 0; row < rows; ++row)
    {
        int bag = -1;
        g_ExceltexttableBoxdiaoluo.Get(row, 1, bag, -1);
        if (bag != excelID) continue;
        DWORD item = 0;
        SDropRow drop{};
        g_ExceltexttableBoxdiaoluo.Get(row, 2, item, 0);
        drop.item = static_cast<int>(item);
        g_ExceltexttableBoxdiaoluo.Get(row, 3, drop.count, 0);
        g_ExceltexttableBoxdiaoluo.Get(row, 4, drop.weight, 0);
        if (drop.weight < 0) drop.weight = 0;
        total += drop.weight;
        drops.push_back(drop);
    }
    if (total <= 0) return 0;
    const int r = msvc_rand() % total;
    int sum = 0;
    const SDropRow* chosen = nullptr;
    for (const SDropRow& drop : drops)
    {
        sum += drop.weight;
        if (sum > r)
        {
            chosen = &drop;
            break;
        }
    }
    if (!chosen) return 0;
    if (!IsCanPutItem(player, chosen->item, chosen->count, -1))
    {
        ShowRollMsg(player, kBagFullTextID, MSG_FUNC_0, MSG_BALL_TYPE_0, 0xFFFFFFFFu);
        return 0;
    }
    player->AutoItemOnNew(chosen->item, chosen->count, 2, 1, 0, nullptr, 1, 1);
    OutputCustomLog(kItemGiveSource, __LINE__, "为角色GlobleID<%d>开出道具ID<%d>!！", player->IDGlobal(), chosen->item);
    CKVOperatorMng::OutputOperaLog_new(OPERA_LOG_BOX_OPENED, player, chosen->item, excelID, chosen->count,
                                       kItemGiveSource, __LINE__, 0);
    return 1;
}

namespace
{
// The stackable items of the Excel ID in the player's panels 1 and 2 (expanded), in order.
std::vector<CKVItem*> GhostStackItems(CKVPlayer* player, int excelID)
{
    static constexpr int kGhostPanels[] = {1, 2};
    std::vector<int> pages;
    player->GetItemPanelArray(kGhostPanels, 2, pages, 1);
    std::vector<CKVItem*> items;
    for (int page : pages)
    {
        const CAutoPanel handle = player->GetItemPanel(page);
        const CKVChildren* list = handle.get();
        if (!list) continue;
        for (POSITION pos = list->GetHeadPosChild(); pos;)
        {
            CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(pos));
            if (item && item->GetInt(3) == excelID) items.push_back(item);
        }
    }
    return items;
}
}  // namespace

int PutGhostItemOn(CKVPlayer* player, int potExcelID, int& count, int potID)
{
    if (!player || potExcelID == -1 || count < 1) return 0;
    for (CKVItem* pot : GhostStackItems(player, potExcelID))
    {
        if (count < 1) break;
        if (potID != -1 && pot->ID() != potID) continue;
        const int room = pot->GetInt(38) - pot->GetInt(97);
        if (room <= 0) continue;
        const int placed = std::min(room, count);
        pot->SetInt(97, pot->GetInt(97) + placed);
        count -= placed;
        CKVOperatorMng::SendUpdateItemContainMsg(player, pot, -1);
    }
    player->MsgInfoMissionGetItem(static_cast<DWORD>(potExcelID));
    return 1;
}

int GetCanPutGhostNum(CKVPlayer* player, int excelID)
{
    if (!player) return 0;
    int total = 0;
    for (const CKVItem* item : GhostStackItems(player, excelID)) total += item->GetInt(38) - item->GetInt(97);
    return total;
}
void OpenItemBox(CKVPlayer* player, CKVPerson* box, DWORD delay)
{
    if (!box || box->GetInt(137) != 4) return;
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (gpKVCmdCentral && mng)
    {
        mng->BirthItemFromPerson(box, player);
        int words[2] = {box->GetActorCRID(), player ? player->GetActorCRID() : -1};
        SendHostMessage(1088, words, 2, -1);
    }
    if (mng) mng->AddNeedKillPerson(box, player, 0, static_cast<int>(delay));
}
