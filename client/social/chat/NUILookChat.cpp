#include "client/social/chat/NUILookChat.h"

#include "client/common/ChatSaveMng.h"
#include "client/common/ClientAccessors.h"
#include "quillet/TextRes.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlListBox.h"

int CNUILookChat::Create()
{
    if (!InitUIWindow("LookChatDlg")) return 0;
    SetScreenMoveRange();
    GetButton(kDelete).SetCaption(Quillet_GetStringW(26592));
    GetListBox(kList).SetWndBackColor(0xFF000000u);
    return 1;
}

int CNUILookChat::ShowChatRecord(DWORD globalRoleId)
{
    m_dwPerson = globalRoleId;
    const std::vector<SChatSaveUnit>* lines = g_pChatSaveMng ? g_pChatSaveMng->FindLines(globalRoleId) : nullptr;
    if (!lines || lines->empty())
    {
        ShowMessageBoxEx(nullptr, Quillet_GetStringW(18344), nullptr, 1);
        return 0;
    }
    CUICtrlListBox& list = GetListBox(kList);
    list.Empty();
    for (const SChatSaveUnit& line : *lines) list.AddString(line.text.c_str());
    ShowWindow(1);
    return 1;
}

void CNUILookChat::ShowWindow(int show)
{
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
}

void CNUILookChat::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    if (button != 1) return;
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(static_cast<DWORD>(child));
}

void CNUILookChat::OnChildClick(DWORD id)
{
    if (id == kClose)
        ShowWindow(0);
    else if (id == kDelete)
    {
        if (g_pChatSaveMng) g_pChatSaveMng->RemovePerson(m_dwPerson);
        ClealLogicData();
        m_dwPerson = 0xFFFFFFFFu;
    }
}

void CNUILookChat::ClealLogicData()
{
    GetListBox(kList).Empty();
}
