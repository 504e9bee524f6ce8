#include "client/items/bag/InputNumDlg.h"

#include "client/common/NumbLimitWords.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/SysMessage.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
CInputNumDlg* g_pInputNumDlg = nullptr;

constexpr int kNumInputCancel = 1;
constexpr int kNumInputOK = 2;
constexpr int kNumInputEdit = 3;
constexpr int kNumInputTitle = 4;
constexpr WORD kDepotMoneyRequest = 4261;
constexpr WORD kMoneyRequest = 4321;
constexpr DWORD kDepotMoneySound = 573;

void SendMoneyAmount(WORD id, WORD first, int64_t amount)
{
    const uint32_t body = static_cast<uint32_t>(amount);
    SYS_Message(id, first, 0xFFFF, 0xFFFF, &body, sizeof body);
}
}  // namespace

CInputNumDlg::CInputNumDlg()
{
    g_pInputNumDlg = this;
}

CInputNumDlg::~CInputNumDlg()
{
    if (g_pInputNumDlg == this) g_pInputNumDlg = nullptr;
}

CInputNumDlg* CInputNumDlg::GetInstance()
{
    return g_pInputNumDlg;
}

int CInputNumDlg::Create()
{
    if (m_bCreatedDlg) return 1;
    if (!InitUIWindow("NumInputDlg")) return 0;
    m_bCreatedDlg = 1;
    m_pEdit = EditBox();
    if (m_pEdit)
    {
        m_pEdit->SetInputType(EDIT_INPUT_NUMBER);
        m_pEdit->SetAutoEnterType(0, 1);  // Enter answers the window, it breaks no line
        m_pEdit->AttachEditBoxEvent(this);
    }
    SetDialogModel(1);
    return 1;
}

CUICtrlEditBox* CInputNumDlg::EditBox()
{
    CUIWndBase* child = GetChild(kNumInputEdit);
    return child && child->IsEditBox() ? static_cast<CUICtrlEditBox*>(child) : nullptr;
}

void CInputNumDlg::SetCaption(const char16_t* text)
{
    CUIWndBase* child = GetChild(kNumInputTitle);
    if (child && child->IsLabel()) GetLabel(kNumInputTitle).SetCaption(text);
}

void CInputNumDlg::Open(const char16_t* title, int64_t value, int64_t min, int64_t max, int purpose)
{
    if (!Create()) return;
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetCaption(title);
    if (m_pEdit)
    {
        m_pEdit->SetNumbRange(min, max);
        m_pEdit->SetNumb(value);
    }
    m_n64Min = min;
    m_n64Max = max;
    ShowWindow(1);
    if (m_pEdit)
    {
        m_pEdit->ActiveEditBox();
        m_pEdit->SelectAll();
    }
    switch (purpose)
    {
        case PURPOSE_DEPOT_IN:
            SetOKHandler(this, &CInputNumDlg::OnDepotIn);
            break;
        case PURPOSE_DEPOT_OUT:
            SetOKHandler(this, &CInputNumDlg::OnDepotOut);
            break;
        case PURPOSE_MONEY:
            SetOKHandler(this, &CInputNumDlg::OnMoney);
            break;
        case PURPOSE_SPLIT:
            SetOKHandler(this, &CInputNumDlg::OnSplit);
            break;
        case PURPOSE_STALL:
            SetCancelHandler(this, &CInputNumDlg::OnStallCancel);
            break;
        default:
            break;
    }
}

void CInputNumDlg::OpenSplit(SPDItem* item)
{
    if (!Create() || !item) return;
    ReleaseHandlers();
    SetOKHandler(this, &CInputNumDlg::OnSplit);
    m_pSplitItem = item;
    SetCaption(Quillet_GetStringW(1823));
    m_n64Min = 1;
    m_n64Max = item->GetContain();
    if (m_pEdit)
    {
        m_pEdit->SetNumbRange(m_n64Min, m_n64Max);
        m_pEdit->SetNumb(0);
        m_pEdit->ActiveEditBox();
        m_pEdit->SelectAll();
    }
    SetWindowPosition(UI_WNDPOS_CENTER);
    ShowWindow(1);
}

void CInputNumDlg::NumbOutOfRange(int64_t typed)
{
    ShowNumbLimitWords(typed, m_n64Min, m_n64Max);
}

int64_t CInputNumDlg::GetValue()
{
    return m_pEdit ? m_pEdit->GetNumbINT64() : 0;
}

int64_t CInputNumDlg::HandlerValue()
{
    return static_cast<int32_t>(static_cast<uint32_t>(GetValue()));
}

void CInputNumDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    if (button != 1) return;
    const int child = GetActiveChildWndIndex();
    if (child == kNumInputOK)
        OnOK();
    else if (child == kNumInputCancel)
        OnCancel();
}

void CInputNumDlg::KeyDown(DWORD key)
{
    if (IsDisableWindow()) return;
    if (key == 13)
        OnOK();
    else if (key == 27)
        OnCancel();
    else
        CUIWndDialog::KeyDown(key);
}

void CInputNumDlg::ReleaseHandlers()
{
    m_pOKHandler.reset();
    m_pCancelHandler.reset();
}

// The binders are taken out before one runs: a handler that opens the window again installs
// its own, which stay.
void CInputNumDlg::OnOK()
{
    ShowWindow(0);
    std::unique_ptr<CMessageBase> ok = std::move(m_pOKHandler);
    std::unique_ptr<CMessageBase> cancel = std::move(m_pCancelHandler);
    if (ok) ok->Run();
    m_pOwner = nullptr;
    m_pSplitItem = nullptr;
}

void CInputNumDlg::OnCancel()
{
    ShowWindow(0);
    std::unique_ptr<CMessageBase> ok = std::move(m_pOKHandler);
    std::unique_ptr<CMessageBase> cancel = std::move(m_pCancelHandler);
    if (cancel) cancel->Run();
    m_pOwner = nullptr;
    m_pSplitItem = nullptr;
}

void CInputNumDlg::OnDepotIn()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    int64_t value = HandlerValue();
    if (!data || value < 1) return;
    if (value > m_n64Max) value = m_n64Max;
    const int64_t limit = gFormulaParaSet.MaxMoneyInStorage;
    const int64_t held = data->GetDepotMoney();
    if (value + held > limit)
    {
        value = limit - held;
        ShowMsgBallText(Quillet_GetStringW(26790), 0, -1);
    }
    if (value < 1) return;  // the depot is full: nothing to send
    SendMoneyAmount(kDepotMoneyRequest, 0, value);
    PlaySoundInUI(kDepotMoneySound, 0, SORREL_PLAYMODE_ONCE);
}

void CInputNumDlg::OnDepotOut()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    int64_t value = HandlerValue();
    if (!data || value < 1) return;
    if (value > m_n64Max) value = m_n64Max;
    const int64_t limit = gFormulaParaSet.MaxMoneyInPlayer;
    const int64_t held = data->GetMoney();
    if (value + held > limit)
    {
        value = limit - held;
        ShowMsgBallText(Quillet_GetStringW(26791), 0, -1);
    }
    if (value < 1) return;  // the purse is full: nothing to send
    SendMoneyAmount(kDepotMoneyRequest, 1, value);
    PlaySoundInUI(kDepotMoneySound, 0, SORREL_PLAYMODE_ONCE);
}

void CInputNumDlg::OnMoney()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    int64_t value = HandlerValue();
    if (value < 1)
    {
        if (m_pEdit) m_pEdit->SetText(Quillet_GetStringW(5199), -1);
        ShowMsgBallText(Quillet_GetStringW(26578), 0, 2);
        return;
    }
    if (!data) return;
    if (value > data->GetMoney()) value = data->GetMoney();
    SendMoneyAmount(kMoneyRequest, 0xFFFF, value);
}

void CInputNumDlg::OnSplit()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* item = m_pSplitItem;
    const int64_t value = HandlerValue();
    if (data && item && value == item->GetContain())
        data->TakeupPDItem(item, 1);
    else if (data && item && value > 0)
        data->SplitItem(item, 0, 0, 0, static_cast<int>(value));
    else
        OnCancel();
    ShowWindow(0);
}

void CInputNumDlg::OnStallCancel()
{
    if (CStallPrepareDlg* stall = CStallPrepareDlg::GetInstance()) stall->TakeBackPendingItem();
}
