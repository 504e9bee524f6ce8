#include "client/social/character/NameModifyDlg.h"

#include <cstring>
#include <string>

#include "client/modules/CreateNameFilter.h"
#include "objects/battle/Soldier.h"
#include "quillet/TextRes.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/core/MainMenuData.h"
#include "ui/text/UIMessageBoxDlg.h"

namespace
{
CSoldier* NameModifyPlayer()
{
    CChecker* checker = CChecker::GetChecker();
    return checker ? dynamic_cast<CSoldier*>(checker->GetCurrentPlayer()) : nullptr;
}

// The summary of the current character whose state is below 2; null when none. A slot that
// holds no character (a deleted one is all zeros) is no summary.
uint8_t* NameModifySummary()
{
    CMainMenuData* menu = CMainMenuData::GetMenuData();
    CSoldier* player = NameModifyPlayer();
    if (!menu || !player) return nullptr;
    for (SMAINMENU_DATA_CHARACTOR_INFO& info : menu->m_Characters)
    {
        if (!info.bUsed) continue;
        uint32_t id = 0;
        std::memcpy(&id, info.Record + CNameModifyDlg::kSummaryID, 4);
        if (id == player->GetIDCard() && info.Record[CNameModifyDlg::kSummaryState] < 2) return info.Record;
    }
    return nullptr;
}

std::u16string NameModifyName(CSoldier* player)
{
    const char16_t* name = player ? player->GetNameText() : nullptr;
    return name ? name : u"";
}

const char16_t* NameModifyText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}
}  // namespace

int CNameModifyDlg::Create()
{
    if (IsBuild()) return 1;
    InitUIWindow("NameModifyDlg", 0, 0);
    const uint32_t texts[6] = {34995, 35089, 35087, 35086, 35084, 32964};
    for (int i = 0; i < 6; ++i) SetChildWndCaption(10 + i, NameModifyText(texts[i]));
    for (int child = 10; child <= 18; ++child) GetLabel(child).SetTextColor(0xFF000000u);
    SetChildWndCaption(kOK, NameModifyText(7290));
    SetChildWndCaption(kCancel, NameModifyText(18589));
    CUICtrlEditBox& split = GetEditBox(kSplit);
    CUICtrlEditBox& second = GetEditBox(kSecondName);
    for (CUICtrlEditBox* box : {&split, &second})
    {
        box->SetTextColor(0xFF000000u, 0);
        box->AttachEditBoxEvent(this);
    }
    split.SetInputType(2);
    split.SetNumbRange(0, 20);
    split.SetNumb(split.GetNumb());
    second.SetInputType(5);
    SetScreenMoveRange();
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetAlphaFillFlag(0);
    SetDialogModel(1);
    CUIWndDialog::ShowWindow(0);
    return 1;
}

int CNameModifyDlg::GetSummaryState()
{
    const uint8_t* summary = NameModifySummary();
    return summary ? summary[kSummaryState] : -1;
}

int CNameModifyDlg::CanModifyName()
{
    return NameModifySummary() ? 1 : 0;
}

void CNameModifyDlg::ShowWindow(int show)
{
    if (!show)
    {
        CUIWndDialog::ShowWindow(0);
        return;
    }
    CSoldier* player = NameModifyPlayer();
    if (!IsBuild() || !CanModifyName() || !player) return;
    SetChildWndCaption(kName, NameModifyName(player).c_str());
    SetChildWndCaption(kFirst, u"");
    SetChildWndCaption(kRest, u"");
    GetEditBox(kSplit).SetNumb(0);
    GetEditBox(kSecondName).SetText(u"", 0);
    CUIWndDialog::ShowWindow(1);
    CUIWndBase::SetCurEditBox(&GetEditBox(kSplit));
}

void CNameModifyDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex());
}

void CNameModifyDlg::OnChildClick(int child)
{
    if (child == kClose || child == kCancel)
    {
        ShowWindow(0);
        return;
    }
    if (child != kOK) return;
    CSoldier* player = NameModifyPlayer();
    if (!player) return;
    const std::u16string name = NameModifyName(player);
    size_t n = static_cast<size_t>(GetEditBox(kSplit).GetNumb() < 0 ? 0 : GetEditBox(kSplit).GetNumb());
    if (n > name.size()) n = name.size();
    std::u16string text = NameModifyText(34973);
    text += u"\n";
    text += NameModifyText(32962);
    text += u"：" + name.substr(0, n) + u"\n";
    text += NameModifyText(32963);
    text += u"：" + name.substr(n) + u"\n";
    text += NameModifyText(32964);
    text += u"：";
    text += GetEditBox(kSecondName).GetText().GetString();
    if (CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg())
        boxes->MessageBoxA(this, player->GetIDCard(), nullptr, text.c_str(), nullptr, 0);
    ShowWindow(0);
}

void CNameModifyDlg::ChangeData()
{
    CUIWndBase* focused = CUIWndBase::GetCurEditBox();
    if (focused == &GetEditBox(kSplit))
    {
        CSoldier* player = NameModifyPlayer();
        if (!player) return;
        const std::u16string name = NameModifyName(player);
        int n = GetEditBox(kSplit).GetNumb();
        if (n < 0) n = 0;
        if (static_cast<size_t>(n) > name.size())
        {
            n = static_cast<int>(name.size());
            GetEditBox(kSplit).SetNumb(n);
        }
        SetChildWndCaption(kName, name.c_str());
        SetChildWndCaption(kFirst, name.substr(0, static_cast<size_t>(n)).c_str());
        SetChildWndCaption(kRest, name.substr(static_cast<size_t>(n)).c_str());
        return;
    }
    if (focused != &GetEditBox(kSecondName)) return;
    CUICtrlEditBox& box = GetEditBox(kSecondName);
    const std::u16string typed = box.GetText().GetString();
    if (!typed.empty() && CheckForbiddenWords(typed.c_str(), 1)) box.SetText(u"", 0);
    ValidateNameInput(4);
}

void CNameModifyDlg::KeyDownAfter(int key)
{
    if (key != 9) return;
    CUIWndBase* focused = CUIWndBase::GetCurEditBox();
    if (focused == &GetEditBox(kSplit))
        CUIWndBase::SetCurEditBox(&GetEditBox(kSecondName));
    else if (focused == &GetEditBox(kSecondName))
        CUIWndBase::SetCurEditBox(&GetEditBox(kSplit));
}

void CNameModifyDlg::OnMessageBoxOK(CUICtrlMessageBox*)
{
    if (!NameModifyPlayer()) return;
    const int n = GetEditBox(kSplit).GetNumb();
    char16_t second[kSecondNameUnits] = {};
    const std::u16string typed = GetEditBox(kSecondName).GetText().GetString();
    for (size_t i = 0; i < typed.size() && i + 1 < kSecondNameUnits; ++i) second[i] = typed[i];
    SYS_Message(kRequest, static_cast<WORD>(n), 0xFFFF, 0xFFFF, second, sizeof second);
    if (uint8_t* summary = NameModifySummary()) summary[kSummaryState] = 2;
}

void CNameModifyDlg::OnMessageBoxCancel(CUICtrlMessageBox*)
{
    ShowWindow(1);
}
