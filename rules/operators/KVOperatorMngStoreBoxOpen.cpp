// Client requests of store boxes: opening a box (4561), taking its goods (4563) and taking
// its default goods (4566). The goods are drawn for the player at the opening and kept in the
// player's own state; the later requests take them only from there.

#include <cstdio>

#include "base/records/StoreBoxRecords.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/items/KVFunc_StoreBox.h"
#include "rules/functions/player/KVFunc_Birth.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/StoreBoxMng.h"
#include "rules/operators/ClientRequest.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"

namespace
{
constexpr int kStoreOpened = 4561;
constexpr int kStoreTaken = 4563;
constexpr int kStoreDefaultTaken = 4566;
constexpr int kStoreStateAttr = 98;
constexpr int kStorePanelLimit = 84;
constexpr WORD kStoreKeyRefused = 26;

void StoreForget(CKVPlayer::SStoreBoxOpening& opening)
{
    opening.nGoods = -1;
    opening.nBox = -1;
}

void StoreDestroy(CKVItem* item)
{
    if (item) DestroyObject(item);
}

// Another box for the player's daily count, when due.
void StoreMaybeGiveBox(CKVPlayer* player, int panel)
{
    DWORD box = 0;
    if (player->IsGivePlayerStoreBox() && player->GiveStoreBox(panel, box) == 1)
        CKVOperatorMng::StoreMsgInfo(player, 13);
}

WORD StoreStateCode(int state)
{
    switch (state)
    {
        case 5:
            return 23;
        case 3:
            return 22;
        case 7:
            return 21;
        case 8:
            return 20;
        case 2:
            return 19;
        case 1:
            return 24;
        default:
            return 0;
    }
}

void StoreOpen(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    CStoreBoxMng* boxes = CStoreBoxMng::GetStoreBoxMng();
    if (!boxes) return;
    CTOS_CStoreBox request;
    const bool read = req.nSize > 0 && request.LoadFromBuffer(req.pData, static_cast<unsigned>(req.nSize)) >= 0;
    if (player->IsHaveKill())
    {
        CKVOperatorMng::OpenStoreMsgErr(player, 17, 0);
        return;
    }
    if (const WORD code = StoreStateCode(player->GetInt(kStoreStateAttr)))
    {
        CKVOperatorMng::OpenStoreMsgErr(player, code, 0);
        return;
    }
    bool panelsOk = true;
    for (WORD panel : request.wValue)
        if (panel >= kStorePanelLimit) panelsOk = false;
    if (!read || request.dwValue[0] == 0 || !panelsOk)
    {
        CKVOperatorMng::OpenStoreMsgErr(player, 0, 0);
        return;
    }
    WORD code = 0;
    if (!IsCanOpenStoreBox(player, &request, code))
    {
        CKVOperatorMng::OpenStoreMsgErr(player, code, 0);
        return;
    }
    if (player->GetStoreBoxRequest() == kStoreOpened)
    {
        CKVOperatorMng::OpenStoreMsgErr(player, code, 0);
        return;
    }
    const int panel = request.wValue[0];
    if (!boxes->IsPlayerOpenStoreBox(player, panel))
    {
        CKVOperatorMng::OpenStoreMsgErr(player, 25, 0);
        return;
    }
    // Both items must be usable before either is used, so a refusal keeps both.
    CKVItem* box = CKVOperatorMng::GetItemByID(static_cast<int>(request.dwValue[1]));
    CKVItem* key = CKVOperatorMng::GetItemByID(static_cast<int>(request.dwValue[4]));
    CKVItemMng* items = CKVItemMng::m_pKVItemMng;
    int useCode = 1;
    if (!box || !key || !items || !items->IsCanUseItem(player, player, box, useCode) ||
        !items->IsCanUseItem(player, player, key, useCode))
    {
        CKVOperatorMng::OpenStoreMsgErr(player, kStoreKeyRefused, 0);
        return;
    }
    const int level = static_cast<int>(request.dwValue[2]);
    int goodsIndex = -1;
    WORD goodsCode = code;
    STOC_CStoreBoxGoods* goods = boxes->GetStoreBoxGoodsByCRId(level, goodsIndex, goodsCode);
    if (!goods)
    {
        CKVOperatorMng::OpenStoreMsgErr(player, goodsCode, 0);
        return;
    }
    CKVPlayer::SStoreBoxOpening& opening = player->GetStoreBoxOpening();
    opening.nGoods = goodsIndex;
    opening.nBox = level;
    if (mng.DoUseItem(player, player, box) != 1 || mng.DoUseItem(player, player, key) != 1)
    {
        DWORD returned = 0;
        CKVItem* drawn = boxes->GetRandKvItemByID(goodsIndex, level);
        boxes->ReturnStoreBoxGoods(player, goodsIndex, level, kStoreTaken, returned);
        StoreDestroy(CKVOperatorMng::GetItemByID(static_cast<int>(returned)));
        StoreDestroy(drawn);
        CKVOperatorMng::OpenStoreMsgErr(player, kStoreKeyRefused, 0);
        StoreForget(opening);
        return;
    }
    opening.dwBoxExcelID = request.dwValue[0];
    opening.dwKeyItem = request.dwValue[4];
    opening.dwGoodsValue[0] = goods->dwValue1;
    opening.dwGoodsValue[1] = goods->dwValue2;
    opening.nPanel = panel;
    player->SetStoreBoxRequest(kStoreOpened);
    CKVPlayer::SStoreBoxCounters& counters = player->GetStoreBoxCounters();
    ++counters.nOpened;
    ++counters.nCountToday;
    goods->dwValue1 = static_cast<DWORD>(player->GetTodayStoreBoxNum());
    CKVOperatorMng::OpenStoreMsgSuc(player, 0, goods);
}

void StoreTake(CKVOperatorMng& mng, CKVPlayer* player)
{
    CStoreBoxMng* boxes = CStoreBoxMng::GetStoreBoxMng();
    CKVPlayer::SStoreBoxOpening& opening = player->GetStoreBoxOpening();
    CKVItem* item = boxes && player->GetStoreBoxRequest() == kStoreOpened
                        ? boxes->GetRandKvItemByID(opening.nGoods, opening.nBox)
                        : nullptr;
    DWORD returned = 0;
    if (!item || !boxes->ReturnStoreBoxGoods(player, opening.nGoods, opening.nBox, kStoreTaken, returned))
    {
        CKVOperatorMng::StartStoreMsgErr(player, 0);
        return;
    }
    DWORD level = 0, bind = 0;
    WORD row = 0;
    if (GetStoreBoxPropById(opening.dwBoxExcelID, level, bind, row) && bind == 1)
    {
        item->SetCollEquid(2);
        item->SetInt(kStoreStateAttr, 2);
    }
    int goodsLevel = 0;
    GetGoodsLvById(item->GetInt(3), goodsLevel);
    const int today = player->GetTodayStoreBoxNum();
    char text[64];
    if (today % 10 == 0)
    {
        std::snprintf(text, sizeof(text), "%d", today);
        mng.OutputOptLog(40015, 0, static_cast<DWORD>(player->IDGlobal()), player->GetName(), player->IDUser(), u"",
                         text);
    }
    if (goodsLevel >= 4)
    {
        std::snprintf(text, sizeof(text), "%d", item->GetInt(3));
        mng.OutputOptLog(40014, 0, static_cast<DWORD>(player->IDGlobal()), player->GetName(), player->IDUser(), u"",
                         text);
    }
    bool onGround = false;
    if (player->AutoItemPutEx(item, opening.nPanel, nullptr, 1) == 0)
    {
        CKVObject* room = player->GetParent() >= 0 ? CKVOperatorMng::GetRoomByID(player->GetParent()) : nullptr;
        BirthObject(room, player, item);
        onGround = true;
    }
    boxes->SendMsgToPlayer(player, player->GetName(), item);
    StoreDestroy(CKVOperatorMng::GetItemByID(static_cast<int>(returned)));
    CKVOperatorMng::StartStoreMsgSuc(player, goodsLevel > 3 ? CStoreBoxMng::ChatLvByGoodsLv(goodsLevel) : 0);
    StoreMaybeGiveBox(player, opening.nPanel);
    if (onGround) CKVOperatorMng::StoreMsgInfo(player, 16);
    player->SetStoreBoxRequest(kStoreTaken);
    StoreForget(opening);
}

void StoreTakeDefault(CKVPlayer* player)
{
    CStoreBoxMng* boxes = CStoreBoxMng::GetStoreBoxMng();
    CKVPlayer::SStoreBoxOpening& opening = player->GetStoreBoxOpening();
    CKVItem* item = boxes && player->GetStoreBoxRequest() == kStoreOpened
                        ? boxes->GetDefaultKvItemByID(opening.nGoods, opening.nBox)
                        : nullptr;
    DWORD returned = 0;
    if (!item || !boxes->ReturnStoreBoxGoods(player, opening.nGoods, opening.nBox, kStoreDefaultTaken, returned))
    {
        CKVOperatorMng::DefaultStoreMsgErr(player, 0);
        return;
    }
    StoreDestroy(CKVOperatorMng::GetItemByID(static_cast<int>(returned)));
    StoreDestroy(item);
    StoreMaybeGiveBox(player, opening.nPanel);
    player->SetStoreBoxRequest(kStoreDefaultTaken);
    StoreForget(opening);
    CKVOperatorMng::DefaultStoreMsgSuc(player, 0);
}
}  // namespace

namespace client_request
{
int StoreBoxRequest(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    if (req.wID == kStoreOpened) StoreOpen(mng, player, req);
    if (req.wID == kStoreTaken) StoreTake(mng, player);
    if (req.wID == kStoreDefaultTaken) StoreTakeDefault(player);
    return 1;
}
}  // namespace client_request
