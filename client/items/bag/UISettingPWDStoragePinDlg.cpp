#include "client/items/bag/UISettingPWDStoragePinDlg.h"

#include "client/common/ClientAccessors.h"
#include "client/hud/system/NUISoftKeyboard.h"
#include "client/items/bag/StoragePinDigest.h"
#include "quillet/TextRes.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
constexpr WORD kPinSettingMsg = 4264;
constexpr DWORD kPinMismatchText = 34924;
constexpr int kPinBoxes[] = {CUISettingPWDStoragePinDlg::kCurrentPin, CUISettingPWDStoragePinDlg::kNewPin,
                             CUISettingPWDStoragePinDlg::kRepeatPin};
constexpr int kPinLabels[] = {17, 21, 26};

void HidePinKeyboard()
{
    if (CNUISoftKeyboard* keyboard = CNUISoftKeyboard::GetSoftKeyboard(); keyboard && keyboard->IsShown())
        keyboard->ShowWindow(0);
}
}  // namespace

int CUISettingPWDStoragePinDlg::Create()
{
    if (IsBuild()) return 1;
    if (!InitUIWindow("DepotSettingPWDDlg")) return 0;
    SetCheck(kNeverCheck, 1);
    m_nMode = 3;
    for (int child : {kHoursCheck, kAlwaysCheck, kChangeCheck}) SetCheck(child, 0);
    CUICtrlEditBox& hours = GetEditBox(kHoursEdit);
    hours.SetInputType(EDIT_INPUT_NUMBER);
    hours.SetWndBackColor(0xFF000000u);
    hours.SetNumb(1);
    for (int child : kPinBoxes)
    {
        GetEditBox(child).SetInputType(EDIT_INPUT_PASSWORD);
        GetEditBox(child).SetWndBackColor(0xFF000000u);
    }
    SetWindowPosition(static_cast<ENUM_WINDOW_POS_TYPE>(0));
    SetScreenMoveRange();
    SetAlphaFillFlag(0);
    m_dwNormalLabelColour = GetLabel(17).GetTextColor();
    return 1;
}

void CUISettingPWDStoragePinDlg::ResetMode()
{
    m_nHours = 1;
    m_nMode = 3;
}

void CUISettingPWDStoragePinDlg::SetCheck(int child, int on)
{
    GetCheckBox(static_cast<DWORD>(child)).SetState(on);
}

int CUISettingPWDStoragePinDlg::IsChecked(int child)
{
    return GetCheckBox(static_cast<DWORD>(child)).IsSelect();
}

void CUISettingPWDStoragePinDlg::SetTexts()
{
    const struct
    {
        int label;
        DWORD text;
        int check;
        DWORD tip;
    } texts[] = {{7, 34840, kHoursCheck, 35383},
                 {11, 18766, -1, 0},
                 {14, 34798, kAlwaysCheck, 35382},
                 {25, 35088, -1, 0},
                 {17, 34992, -1, 0},
                 {21, 34994, -1, 0},
                 {26, 34991, -1, 0},
                 {34, 35480, kNeverCheck, 35381}};
    for (const auto& t : texts)
    {
        CUICtrlLabel& label = GetLabel(static_cast<DWORD>(t.label));
        if (!label.IsEmpty()) continue;
        label.SetCaption(Quillet_GetStringW(t.text));
        if (t.check >= 0) GetCheckBox(static_cast<DWORD>(t.check)).SetTootips(Quillet_GetStringW(t.tip));
    }
    SetPinLabelColour(IsChecked(kChangeCheck) ? m_dwNormalLabelColour : kGreyLabel);
}

void CUISettingPWDStoragePinDlg::ShowMode()
{
    if (m_nMode < 1 || m_nMode > 3) return;
    SetCheck(kHoursCheck, m_nMode == 1);
    SetCheck(kAlwaysCheck, m_nMode == 2);
    SetCheck(kNeverCheck, m_nMode == 3);
    GetEditBox(kHoursEdit).SetWindowActive(m_nMode == 1 ? 1 : 0);
}

void CUISettingPWDStoragePinDlg::SetPinBoxesActive(int active)
{
    for (int child : kPinBoxes) GetEditBox(child).SetWindowActive(active);
}

void CUISettingPWDStoragePinDlg::EmptyPinBoxes()
{
    for (int child : kPinBoxes) GetEditBox(child).SetCaption(u"");
}

void CUISettingPWDStoragePinDlg::SetPinLabelColour(DWORD colour)
{
    for (int label : kPinLabels) GetLabel(static_cast<DWORD>(label)).SetTextColor(colour);
}

void CUISettingPWDStoragePinDlg::EndPinEdit()
{
    HidePinKeyboard();
    SetPinBoxesActive(0);
    SetCheck(kChangeCheck, 0);
    EmptyPinBoxes();
}

void CUISettingPWDStoragePinDlg::ShowWindow(int show)
{
    if (IsBuild())
    {
        if (show)
        {
            SetTexts();
            ShowMode();
            if (IsChecked(kChangeCheck))
                SetPinBoxesActive(1);
            else
                EndPinEdit();
            GetEditBox(kHoursEdit).SetWindowActive(IsChecked(kHoursCheck));
        }
        else
        {
            SetPinBoxesActive(0);
            SetCheck(kChangeCheck, 0);
            EmptyPinBoxes();
            GetEditBox(kHoursEdit).CancelSelect();
        }
    }
    CUIWndDialog::ShowWindow(show);
}

void CUISettingPWDStoragePinDlg::Apply()
{
    SStoragePinSetting record{};
    if (IsChecked(kHoursCheck))
    {
        CUICtrlEditBox& box = GetEditBox(kHoursEdit);
        const int typed = box.GetNumb();
        m_nHours = typed < 1 ? 1 : (typed > 24 ? 24 : typed);
        if (m_nHours != typed) box.SetNumb(m_nHours);
        m_nMode = 1;
    }
    if (IsChecked(kAlwaysCheck)) m_nMode = 2;
    if (IsChecked(kNeverCheck)) m_nMode = 3;
    bool newPin = false, currentPin = false;
    if (IsChecked(kChangeCheck))
    {
        const CUIEditString& current = GetEditBox(kCurrentPin).GetText();
        const CUIEditString& fresh = GetEditBox(kNewPin).GetText();
        const CUIEditString& repeat = GetEditBox(kRepeatPin).GetText();
        if (!fresh.IsSame(repeat))
        {
            ShowMessageBox(Quillet_GetStringW(kPinMismatchText));
            SetCheck(kChangeCheck, 0);
            EmptyPinBoxes();
            return;
        }
        newPin = !fresh.IsEmpty();
        currentPin = !current.IsEmpty();
        if (newPin) record.first = StoragePinDigest(fresh.GetString(), fresh.GetLength());
        if (currentPin)
            (newPin ? record.second : record.first) = StoragePinDigest(current.GetString(), current.GetLength());
    }
    const uint32_t lock =
        m_nMode == 1 ? static_cast<uint32_t>(m_nHours * 60) : (m_nMode == 2 ? kStoragePinLockMask : 0u);
    record.dwFlags = StoragePinSettingFlags(newPin, currentPin, lock);
    SYS_Message(kPinSettingMsg, 65535, 65535, 65535, &record, sizeof(record));
    WipeStoragePinBuffer(&record, sizeof(record));
    SetCheck(kChangeCheck, 0);
    EmptyPinBoxes();
    HidePinKeyboard();
    ShowWindow(0);
}

void CUISettingPWDStoragePinDlg::OnChild(int child)
{
    CUICtrlEditBox& hours = GetEditBox(kHoursEdit);
    hours.CancelSelect();
    hours.SetWindowActive(0);
    switch (child)
    {
        case kChangeCheck:
            if (IsChecked(kChangeCheck))
            {
                SetPinBoxesActive(1);
                // The current PIN's box takes the keyboard, the soft keyboard types into it.
                GetEditBox(kCurrentPin).ActiveEditBox();
                if (CNUISoftKeyboard* keyboard = CNUISoftKeyboard::GetSoftKeyboard()) keyboard->ShowWindow(1);
                SetPinLabelColour(m_dwNormalLabelColour);
            }
            else
            {
                EndPinEdit();
                SetPinLabelColour(kGreyLabel);
            }
            break;
        case kHoursCheck:
            if (IsChecked(kHoursCheck))
            {
                SetCheck(kAlwaysCheck, 0);
                SetCheck(kNeverCheck, 0);
            }
            else
                SetCheck(kHoursCheck, 1);
            hours.SetWindowActive(1);
            break;
        case kAlwaysCheck:
        case kNeverCheck:
            if (IsChecked(child))
                for (int other : {kHoursCheck, kAlwaysCheck, kNeverCheck})
                    if (other != child) SetCheck(other, 0);
            if (!IsChecked(child)) SetCheck(child, 1);
            break;
        case kHoursEdit:
            hours.SelectAll();
            break;
        case kApply:
            Apply();
            break;
        case kClose:
        case kClose0:
            HidePinKeyboard();
            ShowWindow(0);
            SetCheck(kChangeCheck, 0);
            EmptyPinBoxes();
            break;
        default:
            if (IsChecked(kHoursCheck)) hours.SetWindowActive(1);
            break;
    }
}

void CUISettingPWDStoragePinDlg::Click(DWORD button, LONG x, LONG y)
{
    OnChild(GetActiveChildWndIndex());
    CUIWndDialog::Click(button, x, y);
}
