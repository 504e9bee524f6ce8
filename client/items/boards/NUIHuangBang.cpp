#include "client/items/boards/NUIHuangBang.h"

#include <cstring>
#include <string>

#include "client/common/CheckedFormatW.h"
#include "client/common/ClientAccessors.h"
#include "client/notices/PlayerDataMsgCallBack.h"
#include "quillet/TextRes.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
constexpr uint32_t kBoardTextChars = 2048;
}  // namespace

CNUIHuangBang::CNUIHuangBang() : TDlgSingleton(SBuildBase{}, SDerived{}) {}

CNUIHuangBang::~CNUIHuangBang()
{
    if (g_pTalkDialog == this) g_pTalkDialog = nullptr;
}

int CNUIHuangBang::Create()
{
    if (m_bBoardCreated) return 1;
    InitUIWindow("NUI_HuangBang", 0, 0);
    if (!IsInitSucceed() || !IsBuild()) return 0;
    const LONG x = (GetAppWinCx() - static_cast<LONG>(GetWindowWidth())) / 2;
    const LONG y = (GetAppWinCy() - static_cast<LONG>(GetWindowHeight())) / 2;
    SetWindowPosition(x, y);
    m_bBoardCreated = 1;
    SetScreenMoveRange();
    ShowWindow(0);
    return 1;
}

void CNUIHuangBang::OnNotice(int, const void* record, int length)
{
    const auto* bytes = static_cast<const uint8_t*>(record);
    auto word = [&](int n, uint32_t& out)
    {
        if (!bytes || length < 4 * (n + 1)) return false;
        std::memcpy(&out, bytes + 4 * n, 4);
        return true;
    };
    word(4, m_dwAnswerB);
    word(5, m_dwAnswerA);
    uint32_t textId = 0, variant = 0;
    if (m_bBoardCreated)
    {
        if (word(2, textId))
        {
            char16_t text[kBoardTextChars] = {};
            FormatCheckedW(text, kBoardTextChars, u"   %s", {FmtText(Quillet_GetStringW(textId))});
            CUICtrlLabel& label = GetLabel(kText);
            label.SetCaption(text);
            label.SetTextColor(0xFF000000);
            label.SetVerticalCenter(0);
            label.SetFont(1);
        }
        CUICtrlButton& a = GetButton(kButtonA);
        CUICtrlButton& b = GetButton(kButtonB);
        auto place = [](CUICtrlButton& button, LONG x, uint32_t answer)
        {
            button.SetWindowPosition(x, 365);
            button.SetCaption(Quillet_GetStringW(answer));
            button.ShowWindow(1);
        };
        if (word(3, variant))
        {
            if (variant == 11456)
            {
                a.ShowWindow(0);
                place(b, 144, m_dwAnswerB);
            }
            else if (variant == 11457)
            {
                b.ShowWindow(0);
                place(a, 144, m_dwAnswerA);
            }
            else if (variant == 11458)
            {
                place(a, 92, m_dwAnswerA);
                place(b, 209, m_dwAnswerB);
            }
        }
    }
    ShowWindow(1);
}

void CNUIHuangBang::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    if (button != 1 || !m_bBoardCreated) return;
    const int child = GetActiveChildWndIndex();
    if (child != static_cast<int>(kButtonA) && child != static_cast<int>(kButtonB)) return;
    const uint32_t answer = GetAnswer(static_cast<DWORD>(child));
    SYS_Message(4277, 0xFFFF, 0xFFFF, 0xFFFF, &answer, sizeof answer);
    ShowWindow(0);
}

void CNUIHuangBang::ShowWindow(int show)
{
    if (m_bBoardCreated) CNpcChatDlg::ShowWindow(show);
}
