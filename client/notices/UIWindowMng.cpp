#include "client/notices/UIWindowMng.h"

#include <vector>

#include "brelix/BXSafeStr.h"
#include "client/items/bag/DepotDlg.h"
#include "client/items/bag/HorseEquip.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIHorsePack.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/bag/PlayerBingHunEquip.h"
#include "client/items/forge/NUICompoundDlg.h"
#include "client/items/tooltips/ResultCodeText.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/items/trade/StallBuyItemsDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/notices/MsgBallClick.h"
#include "client/notices/PlayerDataMsgCallBack.h"
#include "client/notices/PlayerDataUICallBack.h"
#include "client/social/chat/NUICharDlg.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "ui/text/UIMessageBallMng.h"

namespace
{
constexpr uint32_t kProfessionTexts[7][2] = {
    {18427, 38582}, {18428, 38581}, {18429, 38583}, {18430, 18430}, {18431, 38584}, {18432, 18432}, {18433, 18433},
};

constexpr int kMsgBallTextUnits = 255;
constexpr int32_t kInvalidServerID = -1;

// Items of these kinds are not server items: only their compound-grid cells are redrawn.
bool IsLocalItemKind(int32_t kind)
{
    return kind == 1 || kind == 7 || kind == 42;
}

bool IsShownCopy(const SPDItem* item)
{
    return item->GetKVID() != kInvalidServerID && !IsLocalItemKind(item->GetType());
}

void RedrawItemCell(const SPDItem& item)
{
    const SPDItemPos& pos = item.GetConstCurPos();
    const int x = pos.byX;
    const int y = pos.byY;
    switch (pos.nPanel)
    {
        case 1:
        case 16:
        case 17:
        case 18:
        case 32:
            if (CNUIItem* dlg = CNUIItem::GetInstance(); dlg && dlg->IsShown()) dlg->RefreshCell(pos.nPanel, x, y, 1);
            break;
        case 3:
            if (CNUIEquip* dlg = CNUIEquip::GetInstance(); dlg && dlg->IsShown() && x < 17) dlg->RefreshSlot(x, y, 0);
            break;
        case 9:
        case 19:
        case 20:
        case 21:
        case 33:
            if (CDepotDlg* dlg = CDepotDlg::GetInstance(); dlg && dlg->IsShown()) dlg->RefreshCell(pos.nPanel, x, y);
            break;
        case 10:
            if (CStallPrepareDlg* dlg = CStallPrepareDlg::GetInstance(); dlg && dlg->IsShown()) dlg->RefreshCell(x, y);
            break;
        case 11:
            if (CPlayerTradeDlg* dlg = CPlayerTradeDlg::GetInstance(); dlg && dlg->IsShown()) dlg->RefreshCell(x, y);
            break;
        case 12:
            if (CNUICompoundDlg* dlg = CNUICompoundDlg::GetInstance(); dlg && dlg->IsShown())
                dlg->RefreshCell(12, x, y);
            break;
        case 13:
            if (CHorseEquip* dlg = CHorseEquip::GetInstance(); dlg && dlg->IsShown() && y < 23)
                dlg->RefreshSlot(x, y, 0);
            break;
        case 15:
            if (CNUIHorsePack* dlg = CNUIHorsePack::GetInstance(); dlg && dlg->IsShown()) dlg->RefreshCell(x, y);
            break;
        case 37:
            if (CPlayerBingHunEquip* dlg = CPlayerBingHunEquip::GetInstance(); dlg && dlg->IsShown() && y < 9)
                dlg->RefreshSlot(x, y, 0);
            break;
        default:
            break;
    }
}
}  // namespace

HRESULT CUIWindowMng::Create()
{
    if (CPlayerData* data = CPlayerData::GetPlayerData())
    {
        data->SetUICallBackFunc(&PlayerDataUICallBack);
        data->SetMsgCallBackFunc(&PlayerDataMsgCallBack);
    }
    if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg) balls->SetMsgRallCallBackFunc(&OnMsgBallClick);
    return 0;
}

uint32_t GetProfessionTextID(uint32_t profession, int alternative)
{
    const uint32_t row = profession < 6 ? profession : 6;
    return kProfessionTexts[row][alternative == 1 ? 1 : 0];
}

const char16_t* GetProfessionText(uint32_t profession, int alternative)
{
    return Quillet_GetStringW(GetProfessionTextID(profession, alternative));
}

void AddChatChannelText(const char16_t* text, int channel)
{
    if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance()) chat->GetChatData().AddChatLine(text, channel);
}

void ShowChatSysText(uint32_t textID, int channel)
{
    AddChatChannelText(Quillet_GetStringW(textID), channel);
}

void ShowPlainMsgBall(const char16_t* text)
{
    if (!text) return;
    if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg)
        balls->AddMsgBall(text, 0, 0xFFFFFFFFu, nullptr, -1);
}

void ShowPlainMsgBallText(uint32_t textID)
{
    ShowPlainMsgBall(Quillet_GetStringW(textID));
}

void ShowResultCodeMsgBall(uint32_t code, uint32_t level, uint32_t clickKind, const char16_t* link, int linkLength)
{
    const char16_t* text = GetResultCodeText(code);
    if (!text) return;
    if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg)
        balls->AddMsgBall(text, static_cast<int>(level), clickKind, link, linkLength);
}

void ShowResultCodeMsgBallEx(uint32_t code, const char16_t* prefix, uint32_t level, uint32_t clickKind,
                             const char16_t* link, int linkLength)
{
    char16_t buffer[kMsgBallTextUnits] = {};
    int used = 0;
    if (prefix)
    {
        while (used < kMsgBallTextUnits - 1 && prefix[used]) buffer[used] = prefix[used], ++used;
        buffer[used] = 0;
    }
    if (const char16_t* text = GetResultCodeText(code))
        BX_SafeStrCpyW(buffer + used, static_cast<uint32_t>(kMsgBallTextUnits - used), text);
    if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg)
        balls->AddMsgBall(buffer, static_cast<int>(level), clickKind, link, linkLength);
}

void RefreshItemCopies(const SPDItem* item)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    CPointerArray& list = data->GetPDItemList();
    if (list.GetNumber() < 1) return;
    // The redraws may change the list: work on a copy of its pointers.
    std::vector<SPDItem*> items;
    items.reserve(list.GetNumber());
    for (DWORD i = 0; i < list.GetLength(); ++i)
        if (auto* p = static_cast<SPDItem*>(list[i])) items.push_back(p);

    for (const SPDItem* p : items)
    {
        if (!IsShownCopy(p) && p->GetConstCurPos().nPanel != 12) continue;
        if (item && item->GetKVID() != p->GetKVID()) continue;
        RedrawItemCell(*p);
    }

    CStallBuyItemsDlg* stall = CStallBuyItemsDlg::GetInstance();
    if (!stall || !stall->IsShown()) return;
    for (int i = 0; i < stall->GetItemCount(); ++i)
    {
        const SPDItem* goods = stall->GetItemAsPDItem(i);
        if (!goods || !IsShownCopy(goods)) continue;
        if (item && item->GetKVID() != goods->GetKVID()) continue;
        int x = 0, y = 0;
        if (stall->GetItemCell(i, x, y)) stall->ShowItemAt(x, y);
    }
}

void RefreshItemCopiesAt(int panel, BYTE x, BYTE y)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    SPDItem* item = data->GetPDItem(panel, x, y);
    if (!item) item = data->GetMousePDItem();
    if (!item || !IsShownCopy(item)) return;
    RefreshItemCopies(item);
}
