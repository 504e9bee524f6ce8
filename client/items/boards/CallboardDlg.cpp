#include "client/items/boards/CallboardDlg.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "client/common/ClientAccessors.h"
#include "client/items/boards/NUIRewardTaskDlg.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "objects/battle/Soldier.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlRadioButton.h"

namespace
{
constexpr DWORD kBoardBlack = 0xFF000000;

bool IsBoardSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == 0x3000;
}

void SendBulletinPart(WORD code, WORD p2, WORD p3, const char16_t* chars, size_t n)
{
    std::vector<char16_t> body(chars, chars + n);
    body.push_back(0);
    SYS_Message(4317, code, p2, p3, body.data(), static_cast<WORD>(body.size() * sizeof(char16_t)));
}
}  // namespace

int CBulletinEditDlg::InitDialog()
{
    InitUIWindow("BulletinIssueDlg");
    if (!IsInitSucceed() || !IsBuild()) return 0;
    if (CUIWndBase* edit = GetSafeChildWnd(kTextEdit, 13))
    {
        auto* box = static_cast<CUICtrlEditBox*>(edit);
        box->SetInputRange(0, kMaxChars, 0);
        box->SetTextColor(kBoardBlack, 0);
    }
    m_nEditId = -1;
    SetScreenMoveRange();
    SetWindowPosition(UI_WNDPOS_CENTER);
    return 1;
}

int CBulletinEditDlg::Open(int id, const char16_t* text)
{
    CUIWndBase* wnd = IsBuild() ? GetSafeChildWnd(kTextEdit, 13) : nullptr;
    if (!wnd) return 0;
    auto* edit = static_cast<CUICtrlEditBox*>(wnd);
    edit->ActiveEditBox();
    SetCaption(Quillet_GetStringW(text ? 16080 : 16079));
    m_nEditId = id;
    edit->SetText(text ? text : u"", -1);
    ShowWindow(1);
    return 1;
}

void CBulletinEditDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (button == 1 && child >= 0) OnChildClick(static_cast<DWORD>(child));
}

void CBulletinEditDlg::OnChildClick(DWORD id)
{
    if (id == kCloseA || id == kCloseB)
    {
        ShowWindow(0);
        return;
    }
    if (id != kPublish) return;
    CUIWndBase* wnd = GetSafeChildWnd(kTextEdit, 13);
    if (!wnd) return;
    const CUIEditString& raw = static_cast<CUICtrlEditBox*>(wnd)->GetText();
    std::u16string text(raw.GetString() ? raw.GetString() : u"");
    size_t first = 0;
    while (first < text.size() && IsBoardSpace(text[first])) ++first;
    size_t last = text.size();
    while (last > first && IsBoardSpace(text[last - 1])) --last;
    text = text.substr(first, last - first);
    if (text.empty())
    {
        ShowMsgBallText(Quillet_GetStringW(16081), 0, -1);
        return;
    }
    if (CCallboardDlg* board = CCallboardDlg::GetInstance()) board->SubmitBulletin(m_nEditId, text);
    ShowWindow(0);
}

CCallboardDlg::~CCallboardDlg() = default;

int CCallboardDlg::InitDialog()
{
    InitUIWindow("CallboardDlg");
    if (!IsInitSucceed() || !IsBuild()) return 0;
    TakeInstance();
    SetScreenMoveRange();
    SetWindowPosition(UI_WNDPOS_CENTER);
    CUICtrlListBox& dates = GetListBox(kDateList);
    dates.SetTxtColor(kBoardBlack);
    dates.AttachListBoxEvent(this);
    GetListBox(kTextList).SetTxtColor(kBoardBlack);
    GetButton(kEdit).SetCaption(Quillet_GetStringW(16082));
    GetButton(kNew).SetCaption(Quillet_GetStringW(16079));
    GetLabel(21).SetCaption(Quillet_GetStringW(16083));
    GetLabel(15).SetCaption(Quillet_GetStringW(16084));
    CUICtrlRadioButton& tab = GetRadioButton(kFirstTab);
    tab.SetCaption(Quillet_GetStringW(16085));
    tab.SetCaptionColor(kBoardBlack, 0);
    tab.SetTab(0);
    m_EditDlg.InitDialog();
    m_EditDlg.SetDialogModel(1);
    if (gFormulaParaSet.g_CustomVersion < 3)
    {
        // This edition has no board: it never enters a display layer.
        DelFromLayer();
        DisableWindow(1);
    }
    return 1;
}

int CCallboardDlg::ShowBoard(int count)
{
    if (count >= 0 && IsBuild())
    {
        GetButton(kEdit).SetWindowActive(0);
        count = std::min(count, kMaxBulletins);
        m_Callboard.Clean();
        m_Callboard.SetBulletinCount(static_cast<unsigned>(count));
        FillList();
        if (count == 0)
            ShowBulletin(-1);
        else
        {
            GetListBox(kDateList).SetCurSel(0);
            ShowBulletin(static_cast<int>(GetListBox(kDateList).GetItemData(0)));
        }
    }
    ShowWindow(1);
    return 1;
}

void CCallboardDlg::FillList()
{
    if (!IsBuild()) return;
    CUICtrlListBox& dates = GetListBox(kDateList);
    dates.Empty();
    for (int i = m_Callboard.GetBulletinCount() - 1; i >= 0; --i)
    {
        const CBulletin* bulletin = m_Callboard.GetBulletinByIndex(i);
        if (!bulletin) continue;
        const int row = dates.AddString(bulletin->GetDate());
        if (row >= 0) dates.SetItemData(row, static_cast<DWORD>(i));
    }
}

void CCallboardDlg::ShowBulletin(int index)
{
    if (!IsBuild()) return;
    CUICtrlListBox& text = GetListBox(kTextList);
    if (index < 0)
    {
        GetLabel(kAuthorLabel).SetCaption(u"");
        GetLabel(kDateLabel).SetCaption(u"");
        text.Empty();
        GetButton(kEdit).SetWindowActive(0);
        return;
    }
    const CBulletin* bulletin = m_Callboard.GetBulletinByIndex(index);
    if (!bulletin) return;
    GetLabel(kAuthorLabel).SetCaption(bulletin->GetAuthorName());
    GetLabel(kDateLabel).SetCaption(bulletin->GetDate());
    text.Empty();
    text.AddString(bulletin->GetInfo());
    text.SetFirstShowLine(0);
    const CSceneObj* player = GetLocalPlayer();
    const char16_t* me = player ? player->GetNameText() : nullptr;
    GetButton(kEdit).SetWindowActive(me && std::u16string(me) == bulletin->GetAuthorName() ? 1 : 0);
}

void CCallboardDlg::ClickListBox()
{
    if (!IsBuild()) return;
    CUICtrlListBox& dates = GetListBox(kDateList);
    const int row = dates.GetCurSel();
    if (row >= 0) ShowBulletin(static_cast<int>(dates.GetItemData(row)));
}

void CCallboardDlg::RedrawIfSelected(int index)
{
    if (!IsBuild()) return;
    CUICtrlListBox& dates = GetListBox(kDateList);
    const int row = m_Callboard.GetBulletinCount() - index - 1;
    if (row >= 0 && dates.GetCurSel() == row) ShowBulletin(index);
}

int CCallboardDlg::UpdateBulletin(int index, const void* data, uint32_t length)
{
    if (!data || length == 0) return 0;
    CBulletin loaded;
    if (loaded.LoadFromBuffer(data, std::min(length, kMaxRecordBytes)) < 0) return 0;
    CBulletin* there = m_Callboard.GetBulletinByIndex(index);
    if (!there || (there->GetID() != CBulletin::NO_ID && there->GetID() != loaded.GetID()))
    {
        m_Callboard.AddBulletin(loaded, 0);
        FillList();
        ShowBulletin(index);
        if (IsBuild()) GetListBox(kDateList).SetCurSel(0);
        return 1;
    }
    *there = loaded;
    if (IsBuild())
    {
        const int row = m_Callboard.GetBulletinCount() - index - 1;
        GetListBox(kDateList).SetString(row, there->GetDate());
    }
    RedrawIfSelected(index);
    return 1;
}

int CCallboardDlg::AppendBulletinInfo(int id, const void* data, uint32_t length)
{
    if (!data) return 0;
    std::u16string text(length / sizeof(char16_t), u'\0');
    std::memcpy(text.data(), data, text.size() * sizeof(char16_t));
    text.resize(std::char_traits<char16_t>::length(text.c_str()));
    return AppendBulletinInfo(id, text.c_str());
}

int CCallboardDlg::AppendBulletinInfo(int id, const char16_t* text)
{
    const int index = m_Callboard.GetBulletinIndex(static_cast<DWORD>(id));
    CBulletin* bulletin = index >= 0 ? m_Callboard.GetBulletinByIndex(index) : nullptr;
    if (!bulletin) return 0;
    const std::u16string joined = bulletin->GetInfoText() + (text ? text : u"");
    bulletin->SetInfo(joined.c_str());
    RedrawIfSelected(index);
    return 1;
}

void CCallboardDlg::SubmitBulletin(int id, const std::u16string& text)
{
    if (text.empty()) return;
    CBulletin* existing = nullptr;
    if (id != -1)
    {
        existing = m_Callboard.GetBulletinByID(static_cast<DWORD>(id));
        if (!existing || existing->GetInfoText() == text) return;
    }
    const WORD code = id == -1 ? 1 : 2;
    const WORD p2 = id == -1 ? 0xFFFF : static_cast<WORD>(id);
    const size_t n = text.size();
    if (n <= kPartChars)
        SendBulletinPart(code, p2, 0, text.data(), n);
    else
    {
        SendBulletinPart(code, p2, 1, text.data(), kPartChars);
        for (size_t at = kPartChars; at < n; at += kPartChars)
        {
            const size_t part = std::min(kPartChars, n - at);
            SendBulletinPart(22, 0xFFFF, part == kPartChars ? 1 : 0, text.data() + at, part);
        }
    }
    if (existing)
    {
        existing->SetInfo(u"");
        existing->SetInfo(text.c_str());
    }
}

void CCallboardDlg::ShowOnFirstTab(int show)
{
    if (IsBuild()) GetRadioButton(kFirstTab).SetCurState(1);
    ShowWindow(show);
}

int CCallboardDlg::IsActive() const
{
    if (const CNUIRewardTaskDlg* tasks = CNUIRewardTaskDlg::GetInstance(); tasks && tasks->IsShown()) return 1;
    return IsRender();
}

void CCallboardDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (button == 1 && child >= 0) OnChildClick(static_cast<DWORD>(child));
}

void CCallboardDlg::OnChildClick(DWORD id)
{
    if (id == kEdit)
    {
        if (!IsBuild()) return;
        CUICtrlListBox& dates = GetListBox(kDateList);
        const int row = dates.GetCurSel();
        if (row < 0) return;
        const CBulletin* bulletin = m_Callboard.GetBulletinByIndex(static_cast<int>(dates.GetItemData(row)));
        if (bulletin) m_EditDlg.Open(static_cast<int>(bulletin->GetID()), bulletin->GetInfo());
    }
    else if (id == kNew)
    {
        const auto* soldier = dynamic_cast<const CSoldier*>(GetLocalPlayer());
        if (soldier && soldier->GetCountryMemberLevel() >= kNewBulletinLevel)
            m_EditDlg.Open(-1, nullptr);
        else
            ShowMsgBallText(Quillet_GetStringW(31743), 0, -1);
    }
    else if (id == kClose)
    {
        SendCallboardCloseMsg();
        ShowOnFirstTab(0);
    }
}

void SendCallboardCloseMsg()
{
    SYS_Message(4317, 3, 0xFFFF, 0xFFFF, nullptr, 0);
}
