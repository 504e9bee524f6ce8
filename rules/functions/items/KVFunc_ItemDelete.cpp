#include "rules/functions/items/KVFunc_ItemDelete.h"

#include <cstdint>
#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/AutoPanel.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/system.h"

namespace
{
constexpr const char* kItemDeleteSource = "KVFunc_GameFactory";

// The IDs of the panel's items of that Excel ID, in list order.
std::vector<int> ItemDeleteCandidates(CKVPerson* person, int panel, int excelID)
{
    std::vector<int> ids;
    const CAutoPanel handle = person->GetItemPanel(panel);
    const CKVChildren* list = handle.get();
    if (!list) return ids;
    for (POSITION pos = list->GetHeadPosChild(); pos;)
    {
        const int id = list->GetNextChild(pos);
        const CKVItem* item = CKVOperatorMng::GetItemByID(id);
        if (item && item->GetInt(3) == excelID) ids.push_back(id);
    }
    return ids;
}
}  // namespace

void DeleteItemFromPerson(CKVItem* item, CKVPerson* person, int& count)
{
    if (count < 1)
    {
        count = 0;
        return;
    }
    if (!item || item->GetType() != KV_TYPE_ITEM || !person ||
        (person->GetType() != KV_TYPE_PERSON && person->GetType() != KV_TYPE_PLAYER))
        return;
    CKVOperatorMng::OutputOperaLog(OPERA_LOG_DELETED, person, item, kItemDeleteSource, __LINE__, 0);
    const int stack = item->GetInt(97);
    if (stack > count)
    {
        item->SetInt(97, stack - count);
        CKVOperatorMng::SendUpdateItemContainMsg(person, item, 0);
        count = 0;
        return;
    }
    count -= stack;
    int lostID = item->GetInt(3);
    if (static_cast<DWORD>(lostID) == gFormulaParaSet.ItemInvalidExcelID) lostID = item->GetInt(100);
    OutPutloseItemLog(0xE0010015u, kItemDeleteSource, __LINE__,
                      "读取角色<%d>文件疑似丢失道具  面板号 = %d, 道具ID:<%d>, 道具GUID:<%s>", 1001, 0, lostID,
                      plat::GuidToString(item->GetItemGUID()).c_str());
    if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->DelItem(person, item, 0xFFFF);
}

int DeleteItemFromPerson(int excelID, int count, CKVPlayer* player, int notify)
{
    if (!player || player->GetType() != KV_TYPE_PLAYER) return -1;
    if (notify)
    {
        const uint32_t words[2] = {static_cast<uint32_t>(excelID), static_cast<uint32_t>(count)};
        uint8_t body[8];
        for (int i = 0; i < 8; ++i) body[i] = static_cast<uint8_t>(words[i / 4] >> (8 * (i % 4)));
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13372, 22, 0, 0xFFFF, body, sizeof(body));
    }
    int remaining = count;
    for (int listed : KV_DELETE_ITEM_PANELS)
    {
        if (remaining < 1) break;
        std::vector<int> pages;
        player->GetItemPanelArray(&listed, 1, pages, 1);
        for (int page : pages)
        {
            for (int id : ItemDeleteCandidates(player, page, excelID))
            {
                if (remaining < 1) break;
                if (CKVItem* item = CKVOperatorMng::GetItemByID(id)) DeleteItemFromPerson(item, player, remaining);
            }
        }
    }
    player->SendWashPointMsg();
    return count - remaining;
}
