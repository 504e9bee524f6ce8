#include "client/items/shops/NpcChatDlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "base/log/ErrorReport.h"
#include "brelix/BXSafeStr.h"
#include "client/common/ClientAccessors.h"
#include "quillet/TextRes.h"
#include "system/actor/libs/IconLib.h"
#include "system/config/SystemConfig.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/controls/UICtrlPic.h"

namespace
{
float g_fPortraitCountdown = 1.0f;  // shared by the dialogue windows

constexpr WORD kAnswerRequest = 4277;
constexpr WORD kEndTalkRequest = 4273;
constexpr DWORD kOptionTipPic = 12;
constexpr DWORD kOptionKeenBack = 0x4C076D78u;
constexpr DWORD kChatInfoCode = 0x60010000u;
constexpr int kPortraitWidth = 45;
constexpr int kPortraitHeight = 70;

uint32_t ChatWord(const uint8_t* data, int index)
{
    uint32_t v = 0;
    std::memcpy(&v, data + 4 * index, sizeof v);
    return v;
}

// The list box of a child number, null when that child is no list box.
CUICtrlListBox* ChatListBox(const CUIWndDialog& dlg, int number)
{
    CUIWndBase* child = dlg.GetChild(number);
    return child && child->GetWndStyle() == 6 ? static_cast<CUICtrlListBox*>(child) : nullptr;
}

CUICtrlPic* ChatPicture(const CUIWndDialog& dlg, int number)
{
    CUIWndBase* child = dlg.GetChild(number);
    return child && child->GetWndStyle() == 12 ? static_cast<CUICtrlPic*>(child) : nullptr;
}
}  // namespace

void CInquiryListBoxEvent::ClickListBox()
{
    if (!m_pOptionList) return;
    const int sel = m_pOptionList->GetCurSel();
    if (sel < 0) return;
    const uint32_t option = m_pOptionList->GetItemData(sel);
    if (option == 0) return;
    SYS_Message(kAnswerRequest, 0xFFFF, 0xFFFF, 0xFFFF, &option, sizeof option);
}

CNpcChatDlg::CNpcChatDlg(SDerived) : TDlgSingleton(SNotInstance{}) {}

CNpcChatDlg::~CNpcChatDlg()
{
    m_Options.clear();
}

int CNpcChatDlg::CreateFromLayout(const char* layout)
{
    if (m_bCreated) return m_bCreated;
    if (!InitUIWindow(layout)) return 0;
    SetWindowPosition(200, 180);
    SetScreenMoveRange();
    CUICtrlListBox* options = ChatListBox(*this, m_nOptionList);
    if (!options) return 0;
    options->AttachListBoxEvent(&m_ListEvent);
    m_ListEvent.m_pOptionList = options;
    m_bCreated = 1;
    return m_bCreated;
}

int CNpcChatDlg::InitDialog()
{
    if (!CreateFromLayout("NpcChatDlg")) return 0;
    CUICtrlListBox* options = m_ListEvent.m_pOptionList;
    options->SetKeenCutGfxState(1);
    options->SetLineGap(1);
    options->SetKeenBkColor(kOptionKeenBack);
    options->SetTxtOffset(0, 0);
    return m_bCreated;
}

float CNpcChatDlg::FacingAngle(float x, float z)
{
    constexpr float kPi = std::numbers::pi_v<float>;
    float angle;
    if (x > 0)
        angle = kPi / 2 - std::atan(z / x);
    else if (x < 0)
        angle = -std::atan(z / x) - kPi / 2;
    else
        angle = z >= 0 ? 0.0f : kPi;
    angle = std::fmod(angle, 2 * kPi);
    if (angle < 0) angle += 2 * kPi;
    return angle;
}

const char16_t* CNpcChatDlg::GetOptionText(uint32_t value) const
{
    if (value < 0xFFFFFFEAu) return Quillet_GetStringW(value);
    for (const SInquiryOption& option : m_Options)
        if (option.dwID == value) return option.szText;
    return nullptr;
}

void CNpcChatDlg::AddOption(const uint8_t* record, int length)
{
    if (!record || length < 8) return;
    SInquiryOption option;
    option.dwID = ChatWord(record, 1);
    // The text ends at its terminator or at the end of the data, cut to fit the field.
    std::u16string text;
    for (int at = 8; at + 1 < length; at += 2)
    {
        const char16_t unit = static_cast<char16_t>(record[at] | (record[at + 1] << 8));
        if (unit == 0) break;
        text.push_back(unit);
    }
    BX_SafeStrCpyW(option.szText, kOptionTextUnits, text.c_str());
    m_Options.push_back(option);
}

void CNpcChatDlg::ClearAndHide()
{
    m_Options.clear();
    ShowWindow(0);
}

void CNpcChatDlg::SendEndInquiry()
{
    OutputInformation(kChatInfoCode, "CNpcChatDlg::SendEndInquiry()：向服务器发送关闭对话的消息", "NpcChatDlg",
                      __LINE__);
    ShowWindow(0);
    SYS_Message(kEndTalkRequest, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
}

void CNpcChatDlg::SetPortrait(int number, int icon)
{
    CUICtrlPic* pic = ChatPicture(*this, number);
    if (!pic) return;
    CIconLib* icons = CIconLib::GetIconLib();
    SIcon* found = icon != -1 && icons ? icons->GetSafeIcon(static_cast<DWORD>(icon)) : nullptr;
    if (!found)
    {
        pic->SetPic(0xFFFFFFFFu, g_SysGobals.pUITexMng, 0, 0, 0, 0, 256, 256);
        return;
    }
    pic->SetPic(found->GetTextureID(), g_SysGobals.pUITexMng, static_cast<int>(found->GetU()),
                static_cast<int>(found->GetV()), static_cast<int>(found->GetW()), static_cast<int>(found->GetH()), 256,
                256);
    pic->ReSetWindowSize(kPortraitWidth, kPortraitHeight);
}

void CNpcChatDlg::ShowNpcSide(int refresh)
{
    auto* npc = dynamic_cast<CSceneObj*>(GetCmdReceiverByID(m_dwNpcCRID));
    if (refresh || !GetCaption() || !*GetCaption()) SetCaption(npc ? Quillet_GetStringW(npc->GetNameID()) : u"");
    if (m_nNpcPortrait == -1 && npc) m_nNpcPortrait = static_cast<int>(npc->GetPortraitID());
    SetPortrait(m_nNpcPic, m_nNpcPortrait);
}

void CNpcChatDlg::RetryPortraits()
{
    if (m_nNpcPortrait == -1) ShowNpcSide(1);
    if (m_nPlayerPortrait == -1)
    {
        CSceneObj* player = GetLocalPlayer();
        m_nPlayerPortrait = player ? static_cast<int>(player->GetPortraitID()) : -1;
        SetPortrait(m_nPlayerPic, m_nPlayerPortrait);
    }
}

void CNpcChatDlg::RunPortraitCountdown()
{
    if (!IsRender() || (m_nNpcPortrait != -1 && m_nPlayerPortrait != -1)) return;
    g_fPortraitCountdown -= GetClockDisplayElapsedTime();
    if (g_fPortraitCountdown >= 0) return;
    g_fPortraitCountdown = 1.0f;
    RetryPortraits();
}

void CNpcChatDlg::Render(LONG x, LONG y)
{
    RunPortraitCountdown();
    CUIWndDialog::Render(x, y);
}

void CNpcChatDlg::Click(DWORD button, LONG x, LONG y)
{
    if (button == 1 && GetActiveChildWndIndex() == m_nEndCtrl) SendEndInquiry();
    CUIWndDialog::Click(button, x, y);
}

void CNpcChatDlg::FillInquiry(uint32_t text, const uint8_t* values, int count)
{
    if (CUICtrlListBox* texts = ChatListBox(*this, m_nTextList))
    {
        texts->Empty();
        texts->CloseTextSelect();
        std::u16string line;
        if (g_CfgMirvane.m_UI.bHeaderSpaceNPCTalk) line = u"    ";
        if (const char16_t* body = GetOptionText(text)) line += body;
        texts->AddString(line.c_str());
        texts->SetFirstShowLine(0);
    }
    if (CUICtrlListBox* options = ChatListBox(*this, m_nOptionList))
    {
        options->Empty();
        for (int i = 0; i < count; ++i)
        {
            const uint32_t value = ChatWord(values, i);
            const char16_t* optionText = GetOptionText(value);
            const int row = options->AddString(optionText ? optionText : u"");
            options->SetItemTipsPic(row, kOptionTipPic, 1);
            options->SetItemData(row, value);
        }
        options->SetFirstShowLine(0);
    }
    ShowWindow(1);
}

void CNpcChatDlg::ShowInquiry(int count, const uint8_t* data, int length)
{
    if (!m_bCreated || !data || length < 12) return;
    if (count < 0) count = 0;
    count = std::min(count, (length - 12) / 4);  // only the words the data holds
    m_dwNpcCRID = ChatWord(data, 0);
    m_nNpcPortrait = static_cast<int>(ChatWord(data, 1));
    SetCaption(u"");
    ShowNpcSide(1);

    CSceneObj* player = GetLocalPlayer();
    m_nPlayerPortrait = player ? static_cast<int>(player->GetPortraitID()) : -1;
    SetPortrait(m_nPlayerPic, m_nPlayerPortrait);

    auto* npc = dynamic_cast<CSceneObj*>(GetCmdReceiverByID(m_dwNpcCRID));
    if (npc && player)
    {
        const D3DXVECTOR3* from = npc->GetBottomPos();
        const D3DXVECTOR3* to = player->GetBottomPos();
        const float dx = to->x - from->x;
        const float dz = to->z - from->z;
        npc->SetDir(FacingAngle(dx, dz), 1);
        player->SetDir(FacingAngle(-dx, -dz), 1);
    }
    FillInquiry(ChatWord(data, 2), data + 12, count);
}
