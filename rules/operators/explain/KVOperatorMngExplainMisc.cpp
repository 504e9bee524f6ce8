// Client requests on panels, the depot, stalls, repair, NPC trade, the callboard, room entry,
// weapon sets, point washing, PK switches, talismans and activity awards: each checks its
// parameters and its body before it calls the player's operation.

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/packs/PackHeader.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/hirelings/HirelingRequest.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/player/PlayerExtension.h"
#include "rules/front/trade/DepotRecords.h"
#include "rules/front/trade/KVStall.h"
#include "rules/operators/ClientRequest.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/CityBattleMng.h"
#include "rules/rooms/KVRoom.h"

namespace
{
constexpr const char* kMiscReqSource = "KVOperatorMng_Explain";
constexpr DWORD kMiscReqBadCode = 0x50010000u;
constexpr DWORD kMiscReqRefusedCode = 0x50010002u;
constexpr DWORD kMiscReqErrorCode = 0xE0010000u;
constexpr DWORD kMiscReqInfoCode = 0x60010000u;
constexpr int kMiscDepotPasswordSize = 16;
constexpr int kMiscStallNameMax = 32;
constexpr int kMiscStallBriefMax = 120;
constexpr int kMiscTradeCountMax = 1000;
constexpr WORD kMiscMsgRepair = 13564;
constexpr WORD kMiscMsgRoll = 13372;
constexpr int kMiscSortSource = 12;
constexpr int kMiscSortRest = 2;
constexpr int kMiscHeaderSize = static_cast<int>(HPACK_HEADER_SIZE);

bool MiscIsBagPanel(int panel)
{
    static constexpr int kBag[] = {0, 1, 2, 16, 17, 18, 32};
    return std::find(std::begin(kBag), std::end(kBag), panel) != std::end(kBag);
}

// The wide text that starts at byte `at` of the body, without its terminator; false when the
// body ends before a terminator. `next` is the byte after the terminator.
bool MiscReadWide(const SClientRequest& req, int at, std::u16string& text, int& next)
{
    text.clear();
    for (; req.Has(at, 2); at += 2)
    {
        const char16_t c = static_cast<char16_t>(req.pData[at] | req.pData[at + 1] << 8);
        if (c == 0)
        {
            next = at + 2;
            return true;
        }
        text.push_back(c);
    }
    return false;
}

// The body's wide text up to its terminator or the body's end.
std::u16string MiscBodyText(const SClientRequest& req)
{
    std::u16string text;
    int next = 0;
    MiscReadWide(req, 0, text, next);
    return text;
}

void MiscUseItem(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    uint32_t target = 0;
    if (!req.U32(12, target)) return;
    const int panel = req.wP1;
    const int x = req.wP2;
    const int y = req.wP3;
    if (!MiscIsBagPanel(panel))
    {
        OutputWarning(kMiscReqBadCode, kMiscReqSource, __LINE__, "DUD_CTOS_KV_USEUIITEM消息的数据有问题1！");
        return;
    }
    if (!IsValidPanelPos(panel, x, y))
    {
        OutputWarning(kMiscReqBadCode, kMiscReqSource, __LINE__, "DUD_CTOS_KV_USEUIITEM消息的数据有问题2！");
        return;
    }
    const int result = mng.DoUseItem(player, player, panel, x, y, static_cast<int>(target));
    if (result != 1)
        OutputWarning(kMiscReqRefusedCode, kMiscReqSource, __LINE__,
                      "使用道具失败<1>：角色GlobleID<%d>;道具所在面板<%d>,X<%d>,Y<%d>;错误号<%d>", player->IDGlobal(),
                      panel, x, y, result);
}

// 4265 p2 0: a name of 1 to 32 characters and, behind its terminator, a brief of at most 120.
void MiscStallSetUp(CKVPlayer* player, const SClientRequest& req)
{
    if (req.wP2 == 0)
    {
        std::u16string name;
        std::u16string brief;
        int next = 0;
        if (!MiscReadWide(req, 0, name, next) || name.empty() || name.size() > kMiscStallNameMax) return;
        int end = 0;
        MiscReadWide(req, next, brief, end);  // may run to the body's end
        if (brief.size() > kMiscStallBriefMax) return;
        player->SetStallNameAndBrief(name.c_str(), brief.c_str());
        return;
    }
    if (req.wP2 != 1) return;
    const int count = req.wP3;
    if (!req.Has(0, count * static_cast<int>(sizeof(SKVStallGoods)))) return;
    std::vector<SKVStallGoods> goods(static_cast<size_t>(std::max(count, 1)));
    if (count > 0) std::memcpy(goods.data(), req.pData, static_cast<size_t>(count) * sizeof(SKVStallGoods));
    player->SetStallItemList(goods.data(), count);
}

void MiscRepair(CKVPlayer* player, const SClientRequest& req)
{
    int32_t item = -1;
    if (req.wP2 == 0 && !req.I32(0, item)) return;
    const int result = player->DealRepairItem(req.wP1, item);
    switch (result)
    {
        case -10009:
        case -10007:
        case -10001:
        case -10000:
        case -9:
        case -7:
        case -1:
        case 0:
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kMiscMsgRepair,
                                               static_cast<WORD>(result), 0xFFFF, 0xFFFF, nullptr, 0);
            break;
        default:
            break;
    }
}

void MiscNpcTrade(CKVPlayer* player, const SClientRequest& req)
{
    uint32_t item = 0;
    uint32_t row = 0;
    if (!req.U32(0, item) || !req.U32(4, row)) return;
    const int count = req.wP3;
    if (count < 1 || count > kMiscTradeCountMax)
    {
        OutputWarning(kMiscReqBadCode, kMiscReqSource, __LINE__, "DUD_CTOS_KV_NPC_TRADEACTION消息的数据有问题1！");
        return;
    }
    const int result =
        player->DealNPCTrade(req.wP1, req.wP2, static_cast<int>(item), static_cast<int>(row), count, -1, -1);
    if (result < 0)
        OutputInformation(kMiscReqInfoCode, kMiscReqSource, __LINE__,
                          "CKVOperatorMng.ExplainClientMsg：处理玩家(%u)与NPC的交易失败(nResult = %d) (nTradeType = "
                          "%d; nPanel = %d; nItemID = %u)",
                          static_cast<unsigned>(player->IDGlobal()), result, req.wP1, req.wP2, item);
}

void MiscRoomEntered(CKVPlayer* player)
{
    CKVRoom* room = player->ThisRoom();
    if (!room) return;
    CheckAndSendMsgTOClientIfCityBattleActive(room, player);
    const DWORD scene = static_cast<DWORD>(room->GetInt(1));
    {
        CPersonStack current(player);
        room->OnAfterEnterRoom(scene, ENTER_ROOM_GAME);
        room->OnAfterEnterThisRoom(scene, ENTER_ROOM_GAME);
    }
    player->SetPlayerOnlyRun(player->IsDead() ? 0.0f : gFormulaParaSet.PlayerProtectedTime);
    player->EnterGameEnthralmentEx();
}

void MiscCallboard(CKVPlayer* player, const SClientRequest& req)
{
    const std::u16string text = MiscBodyText(req);
    switch (req.wP1)
    {
        case 1:
            player->OnAddBulletin(text.c_str(), req.wP3);
            break;
        case 2:
            player->OnUpdateBulletin(req.wP2, text.c_str(), req.wP3);
            break;
        case 22:
            player->OnAppendBulletinInfo(text.c_str(), req.wP3);
            break;
        case 3:
            player->EndLookCallboard(1);
            break;
        default:
            break;
    }
}

// Panel 12's items into the bag pages, then what is left into panel 2.
void MiscSortPanel12(CKVOperatorMng& mng, CKVPlayer* player)
{
    CAutoPanel source = player->GetItemPanel(kMiscSortSource);
    CKVChildren* items = source.get();
    if (!items) return;
    const int before = static_cast<int>(items->ChildCount());
    if (before == 0) return;
    ENUM_UI_PANEL pages[4] = {};
    const unsigned count = std::min(player->GetItemPanelArray(1, pages, 4, 0), 4u);
    bool allPlaced = false;
    for (unsigned i = 0; i < count && !allPlaced; ++i)
    {
        const int left = static_cast<int>(items->ChildCount());
        allPlaced = player->AutoItemListPut(items, pages[i], 1, 5) == 1;
        if (allPlaced || static_cast<int>(items->ChildCount()) < left)
            mng.SendUpdateItemInfoMsg(player, pages[i], -1, -1, 1);
    }
    bool toRest = false;
    if (!allPlaced)
    {
        const int left = static_cast<int>(items->ChildCount());
        if (player->AutoItemListPut(items, kMiscSortRest, 1, 6) != 1)
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kMiscMsgRoll, 12, 0, 0xFFFF, nullptr,
                                               0);
        toRest = static_cast<int>(items->ChildCount()) < left;
    }
    if (static_cast<int>(items->ChildCount()) < before) mng.SendUpdateItemInfoMsg(player, kMiscSortSource, -1, -1, 1);
    if (toRest) mng.SendUpdateItemInfoMsg(player, kMiscSortRest, -1, -1, 1);
}

void MiscEquipSet(CKVOperatorMng& mng, CKVPlayer* player, int set)
{
    if (set != 1 && set != 2) return;
    player->SetEquipChangePos(set);
    if (player->GetInt(167) == 1) return;
    mng.DoChangeEquip(static_cast<DWORD>(player->ID()), 1);
    player->EndMining(2);
}

void MiscPointRelease(CKVPlayer* player, const SClientRequest& req)
{
    if (req.wP3 != 1) return;
    const int hasItem = player->IsHaveWashPointItem();
    if (!hasItem && req.wP1 != 0) return;
    const auto kind = static_cast<ENUM_OFF_POINT_TYPE>(req.wP1);
    if (player->IsCanOffPoint(kind, 1, hasItem, 0, req.wP2, 1)) player->OffPoint(kind, hasItem, req.wP2, 1);
}

void MiscPKSwitch(CKVPlayer* player, int mode)
{
    CKVRoom* room = player->ThisRoom();
    if (!room) return;
    const int scene = CKVOperatorMng::GetPersonSceneID(player);
    const std::vector<int32_t>& limited = sFormulaParamenter_PKLimitVesion1;
    if (std::find(limited.begin(), limited.end(), scene) != limited.end()) room->SetLockPKType(ROOM_LOCK_PK_2);
    if (room->GetLockPKType() != ROOM_LOCK_PK_NONE)
    {
        room->ChangePlayerPKSwitch(player);
        return;
    }
    const SPlayerExtension* extension = player->GetExtension();
    if (mode == 2 && extension && (extension->dwFlags & 1u)) mode = 0;
    player->ChangePKSwitch(mode, 0);
}

void MiscTalisman(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    uint32_t item = 0;
    if (!req.U32(0, item))
    {
        OutputError(kMiscReqErrorCode, kMiscReqSource, __LINE__, "可能出现的恶意破环者 GlobleID = %d  IDUser = %d ",
                    player->IDGlobal(), static_cast<int>(player->IDUser()));
    }
    else if (player->SetTalismanActive(req.wP1, static_cast<int>(item), req.wP2, 1) == 0 &&
             gFormulaParaSet.ActiveItem.ActiveBugSwitch == 1)
    {
        mng.SendUpdateItemInfoMsg(player, req.wP1, -1, -1, 1);
    }
    OutputError(kMiscReqErrorCode, kMiscReqSource, __LINE__,
                "只是因为那个抓不到的恶意破环者 GlobleID = %d  IDUser = %d ", player->IDGlobal(),
                static_cast<int>(player->IDUser()));
}
}  // namespace

namespace client_request
{
int MiscRow(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    uint32_t value = 0;
    switch (req.wID)
    {
        case 4215:
        {
            // The depot opens only with the whole password.
            uint8_t password[kMiscDepotPasswordSize] = {};
            const bool whole = req.Has(0, kMiscDepotPasswordSize);
            if (whole) std::memcpy(password, req.pData, sizeof(password));
            player->SetItemPanelStatus(req.wP1, req.wP2 != 0, whole ? password : nullptr);
            return 1;
        }
        case 4218:
            MiscUseItem(mng, player, req);
            return 1;
        case 4264:
            if (req.Has(0, static_cast<int>(sizeof(SChangeDepotProtectedState))))
                player->ChangeDepotPWD(ReadChangeDepotProtectedState(req.pData, static_cast<size_t>(req.nSize)));
            return 1;
        case 4265:
            MiscStallSetUp(player, req);
            return 1;
        case 4270:
            MiscRepair(player, req);
            return 1;
        case 4276:
            MiscNpcTrade(player, req);
            return 1;
        case 4315:
            MiscRoomEntered(player);
            return 1;
        case 4317:
            MiscCallboard(player, req);
            return 1;
        case 4324:
            MiscSortPanel12(mng, player);
            return 1;
        case 4351:
            MiscEquipSet(mng, player, req.wP1);
            return 1;
        case 4352:
            MiscPointRelease(player, req);
            return 1;
        case 4357:
            MiscPKSwitch(player, req.wP1);
            return 1;
        case 4519:
            MiscTalisman(mng, player, req);
            return 1;
        case 4557:
            ExplainHousecarlMsg(req.pData - kMiscHeaderSize, req.nSize + kMiscHeaderSize, player);
            return 1;
        case 4572:
            if (player->GetForbReduceWearValue() == 0) player->SetForbReduceWearValue(0, 0);
            return 1;
        case 4576:
            player->UpdateOneTrade(req.wP1);
            return 1;
        case 4920:
            if (req.U32(0, value)) player->BuyArawActivityAward(static_cast<int>(value));
            return 1;
        case 4937:
            if (req.U32(0, value)) player->BuyArawActivityAwardNew(static_cast<int>(value));
            return 1;
        default:
            return -1;
    }
}
}  // namespace client_request
