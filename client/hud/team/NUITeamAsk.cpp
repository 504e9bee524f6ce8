#include "client/hud/team/NUITeamAsk.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "client/common/ClientAccessors.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/items/bag/DepotDlg.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/items/trade/StallBuyItemsDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/notices/UIWindowMng.h"
#include "objects/battle/Soldier.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kTeamAskNoID = 0xFFFFFFFFu;

// Captions and texts by request kind: received caption, sent caption, kind text (0 = none).
struct STeamAskKindTexts
{
    DWORD rx, tx, kind;
};

STeamAskKindTexts TeamAskKindTexts(int kind)
{
    switch (kind)
    {
        case 0:
            return {7127, 7164, 16120};
        case 1:
            return {7128, 7165, 7128};
        case 2:
            return {7129, 7166, 16119};
        case 3:
            return {7131, 7167, 16118};
        case 6:
            return {15306, 1985, 16120};
        case 7:
            return {1986, 1983, 4535};
        case 8:
            return {1987, 1984, 4536};
        default:
            return {1988, 1985, 0};
    }
}

std::u16string TeamAskText(DWORD id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

// Withdraws one request at the server and empties it; nothing for an empty record.
void WithdrawTeamAskRequest(SApplyInfo& info, DWORD idCard, DWORD crid)
{
    if (info.GetCRID() == kTeamAskNoID && info.GetGlobleID() == kTeamAskNoID) return;
    const uint32_t body[4] = {info.GetGlobleID(), idCard, crid, 1};
    SYS_Message(4308, 16, 0xFFFF, 0, body, sizeof body);
    info.Cleanup();
}

void TeamAskBallText(DWORD id)
{
    if (const char16_t* text = Quillet_GetStringW(id)) ShowMsgBall(text, 0, kTeamAskNoID, nullptr, 0);
}

template <class D>
bool TeamAskDlgShown(const D* dlg)
{
    return dlg && dlg->IsShown();
}
}  // namespace

int CNUITeamAsk::InitDialog()
{
    if (m_bBuilt) return 1;
    if (!InitUIWindow("NewApplyDlg") || !IsBuild()) return 0;
    for (DWORD id = kFirstRow; id <= kLastRow; ++id)
    {
        CUICtrlPic& row = GetStaticPic(id);
        row.RegistryWindow();
        row.ShowWindow(0);
        if (id == kFirstRow) m_dwFirstRowNumber = row.GetWindowHandle();
        if (id == kLastRow) m_dwLastRowNumber = row.GetWindowHandle();
    }
    const struct
    {
        DWORD box, tip;
    } boxes[] = {{kTeamBox, 7119}, {kFriendBox, 7121}, {kTradeBox, 7124}, {kPKBox, 7125}};
    for (const auto& b : boxes)
    {
        CUICtrlCheckBox& box = GetCheckBox(b.box);
        box.SetTootips(Quillet_GetStringW(b.tip));
        box.SetState(1);
    }
    GetScrollBar(kScroll).AttachScrollBarEvent(this);
    SetCaption(Quillet_GetStringW(7132));
    SetScreenMoveRange();
    SetAlphaFillFlag(1);
    const DWORD width = GetWindowWidth(), height = GetWindowHeight();
    SetFillSize(width > 20 ? width - 20 : 0, height > 50 ? height - 50 : 0);
    SetFillOffset(10, 40);
    m_bBuilt = 1;
    CUIWndDialog::ShowWindow(m_bShown);
    return 1;
}

void CNUITeamAsk::Refresh(int blink, int)
{
    InitDialog();
    RebuildList();
    if (m_nRowCount > 0 && !m_bShown && blink)
        if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance()) bar->BlinkButton(kReminderButton, 0xFFFFFFFFu, 0);
}

void CNUITeamAsk::RebuildList()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    m_nRowCount = 0;
    // The received list is bounded by the player data; the rows keep to their 30 places.
    for (int i = 0; m_nRowCount < kMaxRows; ++i)
    {
        const SApplyInfo* info = data->GetApplyData(i);
        if (!info) break;
        m_Rows[m_nRowCount++] = {static_cast<uint32_t>(i), 0, *info};
    }
    for (int k = 0; k < CPlayerData::SENT_APPLY_TYPES && m_nRowCount < kMaxRows; ++k)
    {
        const SApplyInfo& info = *data->GetSentApply(k);
        const int kind = info.GetType();
        if (kind == 4 || kind == 5 || kind == -1) continue;
        if (info.GetCRID() == kTeamAskNoID && info.GetGlobleID() == kTeamAskNoID) continue;
        m_Rows[m_nRowCount++] = {static_cast<uint32_t>(k), 1, info};
    }
    if (m_bBuilt)
    {
        CUICtrlScrollBar& bar = GetScrollBar(kScroll);
        bar.SetRange(0, m_nRowCount > kShownRows ? m_nRowCount - kShownRows : 0);
    }
    ScrollTo(m_nScrollPos);
    if (m_nRowCount == 0)
        if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance()) bar->StopBlink(kReminderButton);
}

void CNUITeamAsk::ScrollTo(int pos)
{
    m_nScrollPos = std::clamp(pos, 0, std::max(0, m_nRowCount - kShownRows));
    if (m_bBuilt) GetScrollBar(kScroll).SetPos(m_nScrollPos);
    DrawRows();
}

void CNUITeamAsk::DrawRows()
{
    if (!m_bBuilt) return;
    for (int i = 0; i < kShownRows; ++i)
    {
        CUICtrlPic& row = GetStaticPic(kFirstRow + static_cast<DWORD>(i));
        const int entry = m_nScrollPos + i;
        if (entry >= m_nRowCount)
        {
            row.SetCaption(u"");
            row.ShowWindow(0);
            row.SetTootips(nullptr);
            continue;
        }
        const SAskRow& r = m_Rows[entry];
        const STeamAskKindTexts texts = TeamAskKindTexts(r.info.GetType());
        const std::u16string name = r.info.GetName();
        row.ShowWindow(1);
        if (r.dwSent)
        {
            row.SetCaption(TeamAskText(texts.tx).c_str());
            row.SetTootips((TeamAskText(15305) + name).c_str());
        }
        else
        {
            row.SetCaption((name + TeamAskText(texts.rx)).c_str());
            row.SetTootips((TeamAskText(15307) + name).c_str());
        }
    }
}

std::u16string CNUITeamAsk::BuildDescription(int entry) const
{
    if (entry < 0 || entry >= m_nRowCount) return {};
    const SAskRow& r = m_Rows[entry];
    if (r.dwSent) return TeamAskText(7163);
    const std::string id = std::to_string(r.info.GetGlobleID());
    std::u16string text = TeamAskText(16114) + r.info.GetName();
    text += u'\n' + TeamAskText(16115) + std::u16string(id.begin(), id.end());
    text += u'\n' + TeamAskText(16116);
    if (const DWORD kindText = TeamAskKindTexts(r.info.GetType()).kind) text += TeamAskText(kindText);
    if (r.info.GetWork() != -1)
    {
        const char16_t* profession = GetProfessionText(static_cast<uint32_t>(r.info.GetWork()), 0);
        text += u'\n' + TeamAskText(7141) + (profession ? profession : u"");
    }
    return text;
}

int CNUITeamAsk::CanAcceptTrade(int entry)
{
    if (TeamAskDlgShown(CPlayerTradeDlg::GetInstance()))
    {
        ShowResultCodeMsgBall(42006, 0, kTeamAskNoID, nullptr, -1);
        return 0;
    }
    const struct
    {
        bool open;
        DWORD text;
    } dialogs[] = {{TeamAskDlgShown(CStallPrepareDlg::GetInstance()), 15313},
                   {TeamAskDlgShown(CStallBuyItemsDlg::GetInstance()), 15314},
                   {TeamAskDlgShown(CNpcTradeDlg::GetInstance()), 15315},
                   {TeamAskDlgShown(CDepotDlg::GetInstance()), 15316}};
    for (const auto& d : dialogs)
        if (d.open)
        {
            TeamAskBallText(d.text);
            return 0;
        }
    if (entry < 0 || entry >= m_nRowCount || m_Rows[entry].dwSent) return 1;
    const CChecker* checker = CChecker::GetChecker();
    const CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    const CSceneObj* other = GetSceneObjByCRID(m_Rows[entry].info.GetCRID());
    if (!player || !other) return 1;
    const float dx = player->GetPos()->x - other->GetPos()->x;
    const float dz = player->GetPos()->z - other->GetPos()->z;
    if (dx * dx + dz * dz <= 49.0f) return 1;
    TeamAskBallText(15317);
    return 0;
}

void CNUITeamAsk::AnswerRequest(int entry, int answer)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || entry < 0 || entry >= m_nRowCount) return;
    const SAskRow row = m_Rows[entry];
    const SApplyInfo& info = row.info;
    const int kind = info.GetType();
    if (row.dwSent)
    {
        if (answer)
        {
            data->CancelSentApply(kind);
            RebuildList();
        }
        return;
    }
    if (kind == 2 && answer && !data->GetMousePDItem() && !CanAcceptTrade(entry))
    {
        PlaySoundInUI(570, 0, SORREL_PLAYMODE_ONCE);
        return;
    }
    const uint32_t ids[2] = {info.GetCRID(), info.GetGlobleID()};
    const WORD reply = static_cast<WORD>(answer);
    switch (kind)
    {
        case 0:
        case 6:
            SYS_Message(4239, kind == 0 ? 0 : 1, reply, 0xFFFF, ids, sizeof ids);
            break;
        case 1:
            data->SendPKAskResultToServer(static_cast<int>(info.GetCRID()), answer);
            break;
        case 2:
            if (answer && data->GetMousePDItem())
            {
                // An item held on the cursor cannot go into a trade.
                answer = 0;
                TeamAskBallText(49232);
            }
            if (answer)
                data->SendAcceptTradeToServer(static_cast<int>(info.GetCRID()));
            else
                data->SendRefuseTradeToServer(static_cast<int>(info.GetCRID()));
            break;
        case 3:
            data->SendMakeFriendResultToServer(static_cast<int>(info.GetGlobleID()), answer, 0);
            break;
        case 7:
        case 8:
        {
            const uint32_t id = info.GetGlobleID();
            SYS_Message(4377, reply, 0xFFFF, kind == 7 ? 204 : 205, &id, sizeof id);
            break;
        }
        default:
            break;
    }
    if (!answer)
        data->RemoveApplyData(&info);
    else if (kind == 0)
        data->RemoveApplyData(info.GetCRID(), 0);
    else if (kind == 3)
        data->RemoveApplyData(&info);
    RebuildList();
}

void CNUITeamAsk::OpenRequestFromLink(unsigned code, const char16_t* link, int length)
{
    if (!link || length <= 0)
    {
        InitDialog();
        ShowWindow(1);
        return;
    }
    // {global id, kind}: two 32-bit words, four units; a shorter link names no request.
    if (length < 4) return;
    uint32_t words[2];
    std::memcpy(words, link, sizeof words);
    RebuildList();
    const int kind = static_cast<int>(words[1]);
    for (int i = 0; i < m_nRowCount; ++i)
    {
        const SApplyInfo& info = m_Rows[i].info;
        if (info.GetType() != kind || (kind != 2 && info.GetGlobleID() != words[0])) continue;
        m_nSelected = i;
        AnswerRequest(i, code >= 8 && code <= 11 ? 0 : 1);
        return;
    }
}

DWORD CNUITeamAsk::SwitchBox(int kind) const
{
    switch (kind)
    {
        case 0:
            return kTeamBox;
        case 1:
            return kPKBox;
        case 2:
            return kTradeBox;
        case 3:
            return kFriendBox;
        default:
            return 0;
    }
}

void CNUITeamAsk::SendSwitch(int kind, int on)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    switch (kind)
    {
        case 0:
            data->SendSetTeamJoinStateToServer(on);
            if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(15, on);
            break;
        case 1:
            data->SendSetPKToServer(on);
            if (m_bBuilt) GetCheckBox(kPKBox).SetTootips(Quillet_GetStringW(on ? 7125 : 7126));
            break;
        case 2:
            data->SendSetTradeToServer(on);
            if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(14, on);
            break;
        case 3:
            data->SendSetMakeFriendToServer(on);
            if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(16, on);
            break;
        default:
            return;
    }
    if (!on) data->RefuseAllApplyDataByType(kind, 0);
}

void CNUITeamAsk::SetSwitch(int kind, int on)
{
    const DWORD box = SwitchBox(kind);
    if (!box) return;
    on = on ? 1 : 0;
    if (m_bBuilt) GetCheckBox(box).SetState(on);
    SendSwitch(kind, on);
    RebuildList();
}

int CNUITeamAsk::GetSwitch(int kind)
{
    const DWORD box = SwitchBox(kind);
    const CUIWndBase* child = m_bBuilt && box ? GetChild(static_cast<int>(box)) : nullptr;
    if (!child || !child->IsCheckBox()) return 0;
    return GetCheckBox(box).IsSelect() ? 1 : 0;
}

void CNUITeamAsk::ToggleSwitch(int kind)
{
    SetSwitch(kind, GetSwitch(kind) ? 0 : 1);
}

void CNUITeamAsk::ToggleMainSwitches()
{
    for (int kind : {0, 3, 2}) ToggleSwitch(kind);
}

void CNUITeamAsk::ClearSentRequest(int slot)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || slot < 0 || slot >= CPlayerData::SENT_APPLY_TYPES) return;
    data->GetSentApply(slot)->Cleanup();
    InitDialog();
    RebuildList();
}

void CNUITeamAsk::ResetAll()
{
    m_dwLastScene = kTeamAskNoID;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    data->SendSetTeamJoinStateToServer(1);
    data->SendSetMakeFriendToServer(1);
    data->SendSetTradeToServer(1);
    data->SendSetPKToServer(1);
    DWORD idCard = kTeamAskNoID, crid = kTeamAskNoID;
    const CChecker* checker = CChecker::GetChecker();
    if (const auto* player = checker ? dynamic_cast<const CSoldier*>(checker->GetCurrentPlayer()) : nullptr)
    {
        idCard = player->GetIDCard();
        crid = player->GetCRID();
    }
    for (int slot = 0; slot < CPlayerData::SENT_APPLY_TYPES; ++slot)
        WithdrawTeamAskRequest(*data->GetSentApply(slot), idCard, crid);
    for (int i = 0; SApplyInfo* info = data->GetApplyData(i); ++i) WithdrawTeamAskRequest(*info, idCard, crid);
    while (data->GetApplyNum() > 0)
    {
        SApplyInfo* first = data->GetApplyData(0);
        if (!first) break;
        data->RemoveApplyData(first);
    }
    if (m_bBuilt) RebuildList();
}

void CNUITeamAsk::FrameLogic()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    const CChecker* checker = CChecker::GetChecker();
    const CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    if (!m_bBuilt || !data || !player) return;
    const DWORD scene = player->GetSceneID();
    if (m_dwLastScene != kTeamAskNoID && scene != m_dwLastScene && m_nRowCount > 0)
    {
        // A trade needs both players side by side: a scene change drops the first one.
        for (int i = 0; i < m_nRowCount; ++i)
        {
            if (m_Rows[i].info.GetType() != 2) continue;
            const SAskRow trade = m_Rows[i];
            if (trade.dwSent)
                data->RemoveApplyData(data->GetSentApply(static_cast<int>(trade.dwSource)));
            else
                data->RemoveApplyData(&trade.info);
            RebuildList();
            break;
        }
    }
    m_dwLastScene = scene;
    CNUIQuickBar* bar = CNUIQuickBar::GetInstance();
    if (m_nRowCount <= 0 || !bar || bar->IsButtonBlinking(kReminderButton)) return;
    const DWORD now = GetTickCount();
    if (m_bShown)
        m_dwReminderTick = now;
    else if (now - m_dwReminderTick > kReminderMs)
    {
        bar->BlinkButton(kReminderButton, kReminderFrames, 0);
        m_dwReminderTick = now;
    }
}

void CNUITeamAsk::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(child);
}

void CNUITeamAsk::OnChildClick(int child)
{
    if (!m_bBuilt) return;
    switch (child)
    {
        case kClose:
            ShowWindow(0);
            return;
        case kTeamBox:
            SendSwitch(0, GetSwitch(0));
            RebuildList();
            return;
        case kFriendBox:
            SendSwitch(3, GetSwitch(3));
            RebuildList();
            return;
        case kPKBox:
            SendSwitch(1, GetSwitch(1));
            RebuildList();
            return;
        default:
            break;
    }
    const CUIWndBase* wnd = GetChild(child);
    const DWORD number = wnd ? wnd->GetWindowHandle() : 0;
    if (!number || number < m_dwFirstRowNumber || number > m_dwLastRowNumber) return;
    const int entry = m_nScrollPos + static_cast<int>(number - m_dwFirstRowNumber);
    if (entry >= m_nRowCount) return;
    m_nSelected = entry;
    m_strDescription = BuildDescription(entry);
    CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg();
    CUICtrlMessageBox* box = boxes ? boxes->MessageBoxA(this, static_cast<uintptr_t>(entry), nullptr,
                                                        m_strDescription.c_str(), Quillet_GetStringW(7168), 2)
                                   : nullptr;
    if (!box) return;
    if (m_Rows[entry].dwSent)
        box->SetTootips(Quillet_GetStringW(15301), Quillet_GetStringW(15302), Quillet_GetStringW(15302));
    else
        box->SetTootips(Quillet_GetStringW(15303), Quillet_GetStringW(15304), Quillet_GetStringW(15302));
}

void CNUITeamAsk::ShowWindow(int show)
{
    m_bShown = show ? 1 : 0;
    if (m_bBuilt) CUIWndDialog::ShowWindow(m_bShown);
    if (m_bShown)
    {
        if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance()) bar->StopBlink(kReminderButton);
        RebuildList();
    }
    if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(17, m_bShown ? 0 : 1);
}

void CNUITeamAsk::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    if (wheel > 0 && m_nScrollPos > 0)
        ScrollTo(m_nScrollPos - 1);
    else if (wheel < 0 && m_nScrollPos + kShownRows < m_nRowCount)
        ScrollTo(m_nScrollPos + 1);
}

void CNUITeamAsk::ChanageScrollBar()
{
    if (m_bBuilt) ScrollTo(static_cast<int>(GetScrollBar(kScroll).GetPos()));
}

void CNUITeamAsk::OnMessageBoxOK(CUICtrlMessageBox*)
{
    AnswerRequest(m_nSelected, 1);
}

void CNUITeamAsk::OnMessageBoxCancel(CUICtrlMessageBox*)
{
    AnswerRequest(m_nSelected, 0);
}
