#include "client/social/friends/NUIProposeReply.h"

#include <string>

#include "client/common/CaptionTexts.h"
#include "client/items/tooltips/ItemColors.h"
#include "client/notices/UIWindowMng.h"
#include "client/social/SocialCaptionTexts.h"
#include "client/social/character/NUIAttribute.h"
#include "client/social/friends/NUIBirthdayInput.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/text/UIMessageBallMng.h"

namespace
{
std::u16string ProposeNumber(uint32_t v)
{
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
}

void ProposeBall(const std::u16string& text, int kind, const DWORD* id)
{
    CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg;
    if (!balls) return;
    balls->AddMsgBall(text.c_str(), CNUIProposeReply::kBallType, static_cast<DWORD>(kind),
                      id ? reinterpret_cast<const char16_t*>(id) : nullptr, id ? 2 : -1);
}
}  // namespace

int CNUIProposeReply::Create()
{
    if (IsBuild()) return 1;
    if (!InitUIWindow("ProposeReply", 0, 0)) return 0;
    const struct
    {
        int child;
        uint32_t id;
        const char16_t* text;
    } captions[] = {{13, kCaptionSpouseName, u"姓名"},    {14, kCaptionSpouseAge, u"年龄"},
                    {15, kCaptionSpouseCountry, u"国家"}, {16, kCaptionSpouseProfession, u"职业"},
                    {22, kCaptionSpouseLevel, u"等级"},   {6, kCaptionProposeAccept, u"接受"},
                    {5, kCaptionProposeRefuse, u"拒绝"},  {24, kCaptionProposeRefuseDelete, u"拒绝并删除"}};
    for (const auto& c : captions) SetChildWndCaption(static_cast<DWORD>(c.child), CaptionText(c.id, c.text));
    GetButton(kRefuseDelete).ShowWindow(0);
    SetScreenMoveRange();
    SetWindowPosition(UI_WNDPOS_CENTER);
    CUIWndDialog::ShowWindow(0);
    return 1;
}

const SProposeInfo* CNUIProposeReply::Find(DWORD id) const
{
    for (const SProposeInfo& info : m_Proposals)
        if (info.dwID == id) return &info;
    return nullptr;
}

void CNUIProposeReply::ClearData()
{
    m_Proposals.clear();
    m_dwShownID = 0xFFFFFFFFu;
}

void CNUIProposeReply::AddProposal(const SProposeInfo& info)
{
    m_Proposals.push_back(info);
    AnnounceProposal(info.dwID);
}

void CNUIProposeReply::AnnounceProposal(DWORD id)
{
    const SProposeInfo* info = Find(id);
    if (!info) return;
    const DWORD data = info->dwID;
    ProposeBall(info->strName + CaptionText(kCaptionProposesToYou, u"向您求婚!"), kBallKind, &data);
}

void CNUIProposeReply::ShowProposal(DWORD id)
{
    const SProposeInfo* info = Find(id);
    if (!info || !IsBuild()) return;
    if (m_dwShownID != 0xFFFFFFFFu)
    {
        AnnounceProposal(m_dwShownID);
        m_dwShownID = 0xFFFFFFFFu;
    }
    const uint32_t v = info->dwValue;
    SetChildWndCaption(17, info->strName.c_str());
    SetChildWndCaption(18, ProposeNumber(v & 0xFF).c_str());
    const char16_t* country = GetCharGroupText(static_cast<int>((v >> 8) & 7));
    SetChildWndCaption(19, country ? country : u"");
    const char16_t* profession = GetProfessionText((v >> 11) & 7, info->byFlag);
    SetChildWndCaption(20, profession ? profession : u"");
    SetChildWndCaption(23, ProposeNumber((v >> 14) & 0xFF).c_str());
    GetStaticPic(8).SetPic((v >> 22) & 0xFF, g_SysGobals.pPortraitTexMng, 0, 0, 45, 70, -1, -1);
    m_dwShownID = info->dwID;
    CUIWndDialog::ShowWindow(1);
}

void CNUIProposeReply::ShowWindow(int show)
{
    if (!show) m_dwShownID = 0xFFFFFFFFu;
    CUIWndDialog::ShowWindow(show);
}

void CNUIProposeReply::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex());
}

void CNUIProposeReply::SendAnswer(WORD action)
{
    const DWORD id = m_dwShownID;
    SYS_Message(18140, action, 0xFFFF, 0xFFFF, &id, sizeof id);
}

void CNUIProposeReply::OnChildClick(int child)
{
    switch (child)
    {
        case kClose:
            AnnounceProposal(m_dwShownID);
            ShowWindow(0);
            break;
        case kRefuse:
            SendAnswer(2);
            ShowWindow(0);
            break;
        case kAccept:
        {
            if (const SProposeInfo* info = Find(m_dwShownID))
                if (CSpouseTab* spouse = CSpouseTab::GetInstance()) spouse->SetSpouseInfo(info);
            m_Proposals.clear();
            if (CNUIBirthdayInput* birthday = CNUIBirthdayInput::GetInstance()) birthday->ShowWindow(1);
            SendAnswer(1);
            ShowWindow(0);
            break;
        }
        default:
            break;
    }
}

void ShowProposeAnswer(const SProposeInfo& info, int answer)
{
    if (answer == 1)
    {
        ProposeBall(info.strName + CaptionText(kCaptionProposalAccepted, u"接受了您的求婚!"), 23, nullptr);
        SProposeInfo engaged = info;
        engaged.dwValue = (engaged.dwValue & 0x3FFFFFFFu) | (1u << 30);
        if (CSpouseTab* spouse = CSpouseTab::GetInstance()) spouse->SetSpouseInfo(&engaged);
    }
    else if (answer == 2)
        ProposeBall(info.strName + CaptionText(kCaptionProposalRefused, u"拒绝了您的求婚!"), -1, nullptr);
}
