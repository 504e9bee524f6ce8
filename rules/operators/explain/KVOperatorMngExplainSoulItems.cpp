// Client requests on soul items: the answer to the soul quiz (4354) and the point release a
// full soul item buys (4373). A consumed soul item is written to the lost-item log first.

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/ClientRequest.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/system.h"

namespace
{
constexpr const char* kSoulReqSource = "KVOperatorMng_Explain";
constexpr DWORD kSoulReqLostCode = 0xE0010015u;
constexpr int kSoulReqUIType = 7;
constexpr int kSoulReqLogPanel = 12;
constexpr WORD kSoulReqMsgRelease = 13516;
constexpr int kSoulReqWashAttr = 182;

// The soul item of the body's first value on the player, or null.
CKVItem* SoulReqItem(CKVPlayer* player, const SClientRequest& req)
{
    uint32_t id = 0;
    if (!req.U32(0, id)) return nullptr;
    CKVItem* item = player->GetItemOnMe(id, -1);
    if (!item || GetUIItemTypeByID(item->GetInt(3)) != kSoulReqUIType) return nullptr;
    return item;
}

// The lost-item line, then the item deleted.
void SoulReqConsume(CKVPlayer* player, CKVItem* item)
{
    int excelID = item->GetInt(3);
    if (static_cast<DWORD>(excelID) == gFormulaParaSet.ItemInvalidExcelID) excelID = item->GetInt(100);
    OutPutloseItemLog(kSoulReqLostCode, kSoulReqSource, __LINE__,
                      "读取角色<%d>文件疑似丢失道具  面板号 = %d, 道具ID:<%d>, 道具GUID:<%s>",
                      static_cast<int>(player->IDUser()), kSoulReqLogPanel, excelID,
                      plat::GuidToString(item->GetItemGUID()).c_str());
    if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->DelItem(player, item, 0, 0xFFFF);
}

void SoulReqAnswer(CKVPlayer* player, const SClientRequest& req)
{
    if (player->GetGhostOnMeType() != GHOST_ON_ME_GHOST) return;
    CKVItem* item = SoulReqItem(player, req);
    if (!item) return;
    if (req.wP1 == player->GetGhostQuKey())
    {
        if (item->IsGhostFull())
        {
            player->UndoGhostOnMe(UNDO_GHOST_POT, 2);
            return;
        }
        item->ChangeGhostNumber(1);
        CKVOperatorMng::SendUpdateItemContainMsg(player, item, -1, -1);
        player->UndoGhostOnMe(UNDO_GHOST_POT, 1);
        return;
    }
    const int time = player->GetGhostOnMeTime();
    const DWORD npc = player->GetGhostOnMeNPCExcelID();
    player->UndoGhostOnMe(UNDO_GHOST_POT, 0);
    player->SetGhostOnMe(time + static_cast<int>(gFormulaParaSet.GhostPunishTime), npc, GHOST_ON_ME_PUNISHED);
    SoulReqConsume(player, item);
}

void SoulReqRelease(CKVPlayer* player, const SClientRequest& req)
{
    CKVItem* item = SoulReqItem(player, req);
    if (!item) return;
    const auto reply = [player](WORD p1, WORD p2)
    {
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kSoulReqMsgRelease, p1, p2, 0xFFFF, nullptr,
                                           0);
    };
    if (!item->IsGhostFull())
    {
        reply(0, 1);
        return;
    }
    if (item->GetInt(68) != 2)
    {
        reply(0, 2);
        return;
    }
    const int attr = item->GetInt(67);
    const int kind = attr >= 1 && attr <= 4 ? attr : 0;
    const auto type = static_cast<ENUM_OFF_POINT_TYPE>(kind);
    if (!player->IsCanOffPoint(type, 0, 0, 1, -1, 1))
    {
        reply(0, 3);
        return;
    }
    const int excelID = item->GetInt(3);
    SoulReqConsume(player, item);
    if (kind == 0)
    {
        player->SetInt(kSoulReqWashAttr, player->GetInt(kSoulReqWashAttr) + 1);
        CKVSubEffectNewMng::SendPropChangeMsg(156, player->GetActorCRID());
    }
    else if (player->IsCanOffPoint(type, 1, 0, 0, -1, 1))
    {
        player->OffPoint(type, 0, -1, excelID >= 570037 && excelID <= 570040 ? 3 : 1);
    }
    reply(1, static_cast<WORD>(kind));
}
}  // namespace

namespace client_request
{
int SoulItemRow(CKVOperatorMng&, CKVPlayer* player, const SClientRequest& req)
{
    switch (req.wID)
    {
        case 4354:
            SoulReqAnswer(player, req);
            return 1;
        case 4373:
            SoulReqRelease(player, req);
            return 1;
        default:
            return -1;
    }
}
}  // namespace client_request
