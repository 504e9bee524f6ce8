#include "client/social/corps/NUICorps.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/notices/UIWindowMng.h"
#include "client/social/CorpsCaptionTexts.h"
#include "client/social/character/NUIOtherPlayerMng.h"
#include "client/social/corps/CorpsText.h"
#include "client/social/corps/NUIFactionPasswdDlg.h"
#include "client/social/corps/NUIListFaction.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/Convert.h"
#include "system/core/SysMessage.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
// The member page's column heads, in the text resources' language.
const char16_t* CorpsColumnHead(int column)
{
    const char16_t* const heads[6] = {
        CaptionText(kCaptionCorpsColumnName, u"名称"),     CaptionText(kCaptionCorpsColumnProfession, u"职业"),
        CaptionText(kCaptionCorpsColumnLevel, u"等级"),    CaptionText(kCaptionCorpsColumnTitle, u"职称"),
        CaptionText(kCaptionCorpsColumnPosition, u"职位"), CaptionText(kCaptionCorpsColumnFunctions, u"职能")};
    return heads[column];
}

std::u16string CorpsPositionName(uint16_t code)
{
    if (code >= 1000) return CaptionText(kCaptionCorpsLeader, u"军团长");
    if (code == 999) return CaptionText(kCaptionCorpsViceLeader, u"副军团长");
    if (code >= 910) return CaptionText(kCaptionCorpsOfficer, u"普通官员");
    return CaptionText(kCaptionCorpsMember, u"普通成员");
}
}  // namespace

SCorpsMember SCorpsMember::FromRecord(const uint8_t* record)
{
    SCorpsMember m;
    m.id = CorpsU32(record);
    m.formal = record[4];
    m.name = CorpsWideField(record + 5, 20);
    m.job = CorpsU16(record + 45);
    m.level = static_cast<int32_t>(CorpsU32(record + 47));
    m.rights = CorpsU32(record + 51);
    m.profession = static_cast<int32_t>(CorpsU32(record + 55));
    m.country = CorpsU32(record + 59);
    m.title = CorpsU32(record + 63);
    return m;
}

CUIWndBase* CNUICorps::NewWndBase(DWORD kind, int number)
{
    if (kind == 4 && number >= 13 && number <= 15) return &m_TabButtons[number - 13];
    return CUIWndDialog::NewWndBase(kind, number);
}

void CNUICorps::Send(uint16_t code, const void* data, int length)
{
    SYS_Message(kSysMsg, code, 0xFFFF, 0xFFFF, data, static_cast<WORD>(length));
}

void CNUICorps::RefreshChannel()
{
    if (s_pfnRefreshChannelButtons) s_pfnRefreshChannelButtons();
}

void CNUICorps::Box(const std::u16string& text, void (CNUICorps::*onOK)())
{
    CUICtrlMessageBox* box = ShowMessageBoxEx(nullptr, text.c_str(), nullptr, onOK ? 0 : 1);
    if (box && onOK) box->SetOnOKFunction(new (std::nothrow) CCtrlMessageBoxMessage_0<CNUICorps>(this, onOK));
}

void CNUICorps::Ball(const std::u16string& text, int toTab)
{
    if (toTab < 0)
    {
        ShowMsgBall(text.c_str(), 0, 0, nullptr, 0);
        return;
    }
    // Click data holding the tab: four units, as many as the ball keeps.
    const char16_t link[4] = {static_cast<char16_t>(toTab), 0, 0, 0};
    ShowMsgBall(text.c_str(), 0, 17, link, 4);
}

int CNUICorps::LocalGlobalID(uint32_t& id) const
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return 0;
    id = static_cast<uint32_t>(data->GetGlobleID());
    return 1;
}

int CNUICorps::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("CorpsDialog")) return 0;
    const char16_t* const kTabCaptions[3] = {CaptionText(kCaptionCorpsTabNotice, u"军团公告"),
                                             CaptionText(kCaptionCorpsTabMembers, u"成员列表"),
                                             CaptionText(kCaptionCorpsTabApplicants, u"申请信息")};
    static const char* const kPages[3] = {"Corps_Placard", "Corps_MemberList", "Corps_RequestInfo"};
    static const int kPageX[3] = {4, -144, -292};
    for (int t = 0; t < 3; ++t)
    {
        CUICtrlRadioButton& tab = GetRadioButton(static_cast<DWORD>(13 + t));
        tab.SetTab(t);
        tab.SetCaption(kTabCaptions[t]);
        if (&tab != &m_TabButtons[t]) continue;
        m_TabButtons[t].AttachDialog(kPages[t], kPageX[t], 35);
        if (CUIWndDialog* page = m_TabButtons[t].GetAttachDialog()) page->AttachDialogEvent(this);
        if (t > 0 && GetChild(13) == &m_TabButtons[0]) m_TabButtons[0].GetEnd()->AddChild(&m_TabButtons[t]);
    }
    SelectTab(0);
    SetScreenMoveRange();
    SetWindowPosition(UI_WNDPOS_CENTER);
    GetLabel(9).SetCaptionStyle(0);
    GetLabel(9).SetCaption(u"");
    if (CUIWndDialog* notice = GetPage(0))
    {
        notice->GetButton(15).SetCaption(CaptionText(kCaptionCorpsWriteNotice, u"编写公告"));
        CUICtrlEditBox& box = notice->GetEditBox(14);
        box.SetWindowActive(0);
        box.SetTextColor(kNormalColor, 0);
    }
    if (CUIWndDialog* members = GetPage(1))
    {
        CUICtrlScrollBar& bar = members->GetScrollBar(0);
        if (members->GetChild(0) == &bar)
        {
            m_pMemberScroll = &bar;
            bar.AttachScrollBarEvent(this);
        }
        for (int i = 0; i < 6; ++i) members->GetLabel(static_cast<DWORD>(85 + i)).SetCaption(CorpsColumnHead(i));
        members->GetButton(91).SetCaption(CaptionText(kCaptionCorpsDefineTitles, u"定义职称"));
        members->GetButton(92).SetCaption(CaptionText(kCaptionCorpsExpel, u"驱逐成员"));
        for (int id = 30; id <= 84; ++id)
        {
            CUICtrlLabel& label = members->GetLabel(static_cast<DWORD>(id));
            if (members->GetChild(id) != &label) continue;
            label.RegistryWindow();
            label.SetWindowActive(1);
        }
    }
    if (CUIWndDialog* applicants = GetPage(2))
    {
        CUICtrlScrollBar& bar = applicants->GetScrollBar(0);
        if (applicants->GetChild(0) == &bar)
        {
            m_pApplicantScroll = &bar;
            bar.AttachScrollBarEvent(this);
        }
        applicants->GetLabel(25).SetCaption(CaptionText(kCaptionCorpsApplicantName, u"申请者名称"));
        applicants->GetLabel(26).SetCaption(CaptionText(kCaptionCorpsApplicantID, u"申请者ID"));
        applicants->GetButton(77).SetCaption(CaptionText(kCaptionCorpsSelectAll, u"全选"));
        applicants->GetButton(78).SetCaption(CaptionText(kCaptionCorpsApprove, u"同意"));
        applicants->GetButton(79).SetCaption(CaptionText(kCaptionCorpsRefuse, u"拒绝"));
        for (int id = 67; id <= 76; ++id)
            applicants->GetButton(static_cast<DWORD>(id))
                .SetTootips(CaptionText(kCaptionCorpsViewDetails, u"察看资料"));
    }
    m_AppellationList.Create();
    m_PlaceList.Create();
    m_FunctionList.Create();
    SyncNoticeText(0);
    RefreshMemberPage();
    RefreshApplicantPage();
    m_bCreated = 1;
    return 1;
}

void CNUICorps::ClearData()
{
    m_Members.clear();
    m_Applicants.clear();
    m_strNotice.clear();
    m_strReceivedNotice.clear();
    m_AppellationList.Clear();
    m_OwnInfo = SOwnFactionInfo{};
    SyncNoticeText(0);
    RefreshMemberPage();
    RefreshApplicantPage();
    UpdateCorpsList();
    m_bFirstShow = 1;
}

void CNUICorps::UpdateCorpsList()
{
    if (CNUIListFaction* list = CNUIListFaction::GetInstance()) list->UpdateOwnCorps(m_OwnInfo);
}

void CNUICorps::SetOwnInfo(uint32_t id, uint8_t formal, uint16_t job, uint32_t rights)
{
    m_OwnInfo.dwFactionID = id;
    m_OwnInfo.byTrue = formal;
    m_OwnInfo.wJob = job;
    m_OwnInfo.dwRights = rights;
}

void CNUICorps::SelectTab(int tab)
{
    if (tab >= 0 && tab < 3)
        for (int t = 0; t < 3; ++t) GetRadioButton(static_cast<DWORD>(13 + t)).SetCurState(t == tab ? 1 : 0);
    m_nTab = tab;
}

void CNUICorps::ShowWindow(int show)
{
    if (show)
    {
        if (m_OwnInfo.dwFactionID == 0xFFFFFFFFu)
        {
            Box(CorpsText(26662));
            return;
        }
        if (!m_OwnInfo.byTrue)
        {
            Box(CaptionText(kCaptionCorpsNotFormal, u"您还不是军团的正式成员，不能察看列表"));
            return;
        }
        if (m_bFirstShow)
        {
            uint8_t info[100] = {};
            CorpsPutU32(info + 44, m_OwnInfo.dwFactionID);
            CorpsPutU16(info + 90, m_wListKey);
            Send(1002, info, sizeof info);
            Send(1009, nullptr, 0);
            Send(1008, nullptr, 0);
            m_bFirstShow = 0;
        }
    }
    m_bShown = show ? 1 : 0;
    // A hidden window keeps no keys: the notice box gives them back.
    if (CUIWndDialog* notice = GetPage(0); !show && notice && CUIWndBase::GetCurEditBox() == notice->GetChild(14))
        CUIWndBase::SetCurEditBox(nullptr);
    CUIWndDialog::ShowWindow(m_bShown);
}

void CNUICorps::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(child);
}

void CNUICorps::OnChildClick(int id)
{
    if (id == 2)
        ShowWindow(0);
    else if (id >= 13 && id <= 15)
        SelectTab(id - 13);
}

void CNUICorps::Click_Ex(DWORD, int child, DWORD)
{
    if (child < 0) return;
    if (m_nTab == 0)
        ClickNoticePage(child);
    else if (m_nTab == 1)
        ClickMemberPage(child);
    else if (m_nTab == 2)
        ClickApplicantPage(child);
}

void CNUICorps::KeyDown(int, int, int previous, int)
{
    CUICtrlRadioButton& head = GetRadioButton(13);
    const int tab = previous ? head.GetLastActiveTab(m_nTab) : head.GetNextActiveTab(m_nTab);
    if (tab >= 0) SelectTab(tab);
}

void CNUICorps::ChangeScrollBar(DWORD)
{
    if (m_nTab == 0)
        SyncNoticeText(0);
    else if (m_nTab == 1)
        RefreshMemberPage();
    else if (m_nTab == 2)
        RefreshApplicantPage();
}

void CNUICorps::SetPageButton(int tab, int id, int active)
{
    if (CUIWndDialog* page = GetPage(tab)) page->GetButton(static_cast<DWORD>(id)).SetWindowActive(active);
}

void CNUICorps::ShowPageChild(int tab, int id, int shown)
{
    if (CUIWndDialog* page = GetPage(tab))
        if (CUIWndBase* child = page->GetChild(id))
        {
            child->SetRenderState(shown);
            child->SetWindowActive(shown);
        }
}

int CNUICorps::FirstRow(const CUICtrlScrollBar* bar, int count, int rows)
{
    const int pos = bar ? static_cast<int>(bar->GetPos()) : 0;
    return std::clamp(pos, 0, std::max(0, count - rows));
}

void CNUICorps::FitScrollRange(CUICtrlScrollBar* bar, int count, int rows)
{
    if (bar && count - rows > 0 && bar->GetMaxVal() != count - rows) bar->SetRange(0, count - rows);
}

void CNUICorps::SyncNoticeText(int save)
{
    CUIWndDialog* page = GetPage(0);
    if (page)
    {
        CUICtrlEditBox& box = page->GetEditBox(14);
        if (save)
        {
            const char16_t* text = box.GetText().GetString();
            m_strNotice = text ? text : u"";
        }
        else
            box.SetText(m_strNotice.c_str(), -1);
    }
    SetPageButton(0, 15, (m_OwnInfo.dwRights & 0x8) ? 1 : 0);
}

void CNUICorps::SetInfoLine(const std::u16string& text)
{
    GetLabel(9).SetCaption(text.c_str());
}

void CNUICorps::ClickNoticePage(int id)
{
    CUIWndDialog* page = GetPage(0);
    if (id != 15 || !page) return;
    CUICtrlEditBox& box = page->GetEditBox(14);
    CUICtrlButton& button = page->GetButton(15);
    if (!m_bEditingNotice)
    {
        box.SetWindowActive(1);
        box.SetTextColor(0xFFFFFFFFu, 0);
        if (page->GetChild(14) == &box) CUIWndBase::SetCurEditBox(&box);
        button.SetCaption(CaptionText(kCaptionCorpsSaveNotice, u"保存并结束编写"));
        m_bEditingNotice = 1;
        return;
    }
    const char16_t* typed = box.GetText().GetString();
    const std::u16string text = typed ? typed : u"";
    if (text != m_strNotice)
    {
        if (static_cast<int>(text.size()) > kMaxNoticeChars)
        {
            // Too long for one system message: kept in the box for the player to shorten.
            Box(CaptionText(kCaptionCorpsNoticeTooLong, u"公告内容过长"));
            return;
        }
        std::vector<uint8_t> body(2 * text.size() + 2, 0);
        for (size_t i = 0; i < text.size(); ++i) CorpsPutU16(&body[2 * i], text[i]);
        Send(1007, body.data(), static_cast<int>(body.size()));
    }
    box.SetWindowActive(0);
    box.SetTextColor(kNormalColor, 0);
    if (CUIWndBase::GetCurEditBox() == &box) CUIWndBase::SetCurEditBox(nullptr);
    button.SetCaption(CaptionText(kCaptionCorpsWriteNotice, u"编写公告"));
    m_bEditingNotice = 0;
}

void CNUICorps::SetRowLabels(int row, const std::u16string* texts, uint32_t color)
{
    CUIWndDialog* page = GetPage(1);
    if (!page) return;
    const int firsts[5] = {74, 63, 52, 41, 30};
    for (int k = 0; k < 5; ++k)
    {
        CUICtrlLabel& label = page->GetLabel(static_cast<DWORD>(firsts[k] + row));
        if (texts) label.SetCaption(texts[k].c_str());
        label.SetTextColor(color);
    }
}

void CNUICorps::RefreshMemberPage()
{
    SetPageButton(1, 92, 0);
    const int n = static_cast<int>(m_Members.size());
    FitScrollRange(m_pMemberScroll, n, kMemberRows);
    const int first = FirstRow(m_pMemberScroll, n, kMemberRows);
    for (int r = 0; r < kMemberRows; ++r) RefreshMemberRow(r);
    for (int r = std::max(0, n - first); r < kMemberRows; ++r)
    {
        const std::u16string empty[5];
        SetRowLabels(r, empty, kNormalColor);
        ShowPageChild(1, 93 + r, 0);
        ShowPageChild(1, 104 + r, 0);
        ShowPageChild(1, 115 + r, 0);
    }
    if (CUIWndDialog* page = GetPage(1))
        page->GetButton(126).SetCaption(m_OwnInfo.wJob == 1000 ? CaptionText(kCaptionCorpsDismiss, u"删除军团")
                                                               : CaptionText(kCaptionCorpsLeave, u"退出军团"));
    SetPageButton(1, 91, (m_OwnInfo.dwRights & 0x10) ? 1 : 0);
}

void CNUICorps::RefreshMemberRow(int row)
{
    const int n = static_cast<int>(m_Members.size());
    const int i = FirstRow(m_pMemberScroll, n, kMemberRows) + row;
    if (row < 0 || row >= kMemberRows || i >= n) return;
    const SCorpsMember& m = m_Members[static_cast<size_t>(i)];
    if (m.selected) SetPageButton(1, 92, (m_OwnInfo.dwRights & 0x2) ? 1 : 0);
    const char16_t* profession = GetProfessionText(static_cast<uint32_t>(m.profession), 0);
    const std::u16string texts[5] = {m.name, profession ? profession : u"",
                                     m.level < 0 ? CorpsText(18437) : CorpsNumber(m.level),
                                     m_AppellationList.TitleName(m.title), CorpsPositionName(m.job)};
    SetRowLabels(row, texts, m.selected ? kSelectedColor : kNormalColor);
    const int appoint = (m_OwnInfo.dwRights & 0x10) ? 1 : 0;
    ShowPageChild(1, 93 + row, appoint);
    ShowPageChild(1, 115 + row, appoint);
    ShowPageChild(1, 104 + row, 1);
}

void CNUICorps::ClickMemberPage(int id)
{
    const int first = FirstRow(m_pMemberScroll, static_cast<int>(m_Members.size()), kMemberRows);
    for (int r = 0; r < kMemberRows; ++r)
    {
        const size_t i = static_cast<size_t>(first + r);
        if (i >= m_Members.size()) break;
        SCorpsMember& m = m_Members[i];
        if (id == 93 + r)
            m_AppellationList.Open(1, &m.id);
        else if (id == 104 + r)
            m_FunctionList.Open(m.id);
        else if (id == 115 + r)
            m_PlaceList.Open(m.id);
        else if (id == 74 + r || id == 63 + r || id == 52 + r || id == 41 + r || id == 30 + r)
        {
            m.selected = m.selected ? 0 : 1;
            const bool any =
                std::any_of(m_Members.begin(), m_Members.end(), [](const SCorpsMember& e) { return e.selected != 0; });
            SetPageButton(1, 92, any && (m_OwnInfo.dwRights & 0x2) ? 1 : 0);
            RefreshMemberRow(r);
        }
    }
    if (id == 91)
        m_AppellationList.Open(0, nullptr);
    else if (id == 92)
        Box(CaptionText(kCaptionCorpsAskExpel, u"您确定想要驱逐选定的所有成员吗？"), &CNUICorps::ExpelSelected);
    else if (id == 126)
        AskLeave();
}

void CNUICorps::ExpelSelected()
{
    for (const SCorpsMember& m : m_Members)
    {
        if (!m.selected) continue;
        uint8_t record[126] = {};
        CorpsPutU32(record + 4, m_OwnInfo.dwFactionID);
        CorpsPutU32(record + 48, m.id);
        Send(1001, record, sizeof record);
    }
}

void CNUICorps::AskLeave()
{
    if (m_OwnInfo.wJob != 1000)
    {
        Box(CaptionText(kCaptionCorpsAskLeave, u"您确定想要离开军团？"), &CNUICorps::OpenPasswordStep);
        return;
    }
    std::u16string text = CorpsText(11073) + u"\r\n" + CorpsText(31771) + CorpsWideField(m_Info.data() + 48, 20) +
                          u"\r\n" + CorpsText(31772) + CorpsWideField(m_Info.data() + 4, 20) + u"\r\n" +
                          CorpsText(31773) + CorpsNumber(static_cast<int64_t>(m_Members.size()));
    Box(text, &CNUICorps::OpenPasswordStep);
}

void CNUICorps::OpenPasswordStep()
{
    if (CNUIFactionPasswdDlg* dlg = CNUIFactionPasswdDlg::GetInstance())
    {
        dlg->SetMode(m_OwnInfo.wJob == 1000 ? 2 : 3);
        dlg->ShowWindow(1);
    }
    ShowWindow(0);
}

void CNUICorps::SendLeaveRequest(const char16_t* password)
{
    // The password's 32-byte multibyte field; a longer one is not sent.
    char field[32] = {};
    if (password && *password)
    {
        size_t chars = 0;
        while (password[chars]) ++chars;
        char converted[128] = {};
        const int bytes = 2 * chars + 1 < 34 ? Quillet_WcsToMbcs(password, converted, sizeof converted) : 0;
        if (bytes <= 0 || bytes > static_cast<int>(sizeof field))
        {
            // Refused aloud rather than dropped: the field holds 32 bytes.
            Box(CaptionText(kCaptionCorpsPasswordTooLong, u"密码过长，请输入较短的密码"));
            return;
        }
        std::memcpy(field, converted, static_cast<size_t>(bytes));
    }
    if (m_OwnInfo.wJob == 1000)
    {
        uint8_t record[42] = {};
        CorpsPutU32(record + 4, m_OwnInfo.dwFactionID);
        std::memcpy(record + 8, field, sizeof field);
        Send(1, record, sizeof record);
        return;
    }
    uint32_t self = 0;
    if (!LocalGlobalID(self) || m_OwnInfo.dwFactionID == 0xFFFFFFFFu) return;
    uint8_t record[126] = {};
    CorpsPutU32(record + 4, m_OwnInfo.dwFactionID);
    CorpsPutU32(record + 48, self);
    std::memcpy(record + 92, field, sizeof field);
    Send(1001, record, sizeof record);
}

void CNUICorps::RefreshApplicantPage()
{
    const int n = static_cast<int>(m_Applicants.size());
    FitScrollRange(m_pApplicantScroll, n, kApplicantRows);
    const int first = FirstRow(m_pApplicantScroll, n, kApplicantRows);
    const int marks = (m_OwnInfo.dwRights & 0x3) ? 1 : 0;
    CUIWndDialog* page = GetPage(2);
    int r = 0;
    for (; r < kApplicantRows && first + r < n; ++r)
    {
        const SCorpsApplicant& a = m_Applicants[static_cast<size_t>(first + r)];
        if (page)
        {
            page->GetLabel(static_cast<DWORD>(27 + r)).SetCaption(a.name.c_str());
            page->GetLabel(static_cast<DWORD>(37 + r)).SetCaption(CorpsNumber(a.id).c_str());
            page->GetCheckBox(static_cast<DWORD>(57 + r)).SetState(a.ticked ? 1 : 0);
        }
        ShowPageChild(2, 67 + r, 1);
        ShowPageChild(2, 47 + r, marks);
        ShowPageChild(2, 57 + r, marks);
    }
    for (; r < kApplicantRows; ++r)
    {
        if (page)
        {
            page->GetLabel(static_cast<DWORD>(27 + r)).SetCaption(u"");
            page->GetLabel(static_cast<DWORD>(37 + r)).SetCaption(u"");
        }
        ShowPageChild(2, 47 + r, 0);
        ShowPageChild(2, 57 + r, 0);
        ShowPageChild(2, 67 + r, 0);
    }
    SetPageButton(2, 78, (m_OwnInfo.dwRights & 0x1) ? 1 : 0);
    SetPageButton(2, 79, (m_OwnInfo.dwRights & 0x2) ? 1 : 0);
}

void CNUICorps::ClickApplicantPage(int id)
{
    const int first = FirstRow(m_pApplicantScroll, static_cast<int>(m_Applicants.size()), kApplicantRows);
    for (int r = 0; r < kApplicantRows; ++r)
    {
        const size_t i = static_cast<size_t>(first + r);
        if (i >= m_Applicants.size()) break;
        if (id == 67 + r)
        {
            if (CNUIOtherPlayerMng* view = CNUIOtherPlayerMng::GetInstance())
            {
                view->Show(0);
                view->SetTargetID(0xFFFFFFFFu, m_Applicants[i].id);
                view->Show(1);
            }
        }
        else if (id == 57 + r)
        {
            CUIWndDialog* page = GetPage(2);
            m_Applicants[i].ticked = page && page->GetCheckBox(static_cast<DWORD>(id)).IsSelect() ? 1 : 0;
        }
    }
    if (id == 77)
    {
        for (SCorpsApplicant& a : m_Applicants) a.ticked = 1;
        RefreshApplicantPage();
    }
    else if (id == 78)
        SendApplicantDecision(1);
    else if (id == 79)
        SendApplicantDecision(0);
}

void CNUICorps::SendApplicantDecision(int approve)
{
    uint32_t self = 0;
    LocalGlobalID(self);
    std::vector<uint32_t> ids;
    for (const SCorpsApplicant& a : m_Applicants)
        if (a.ticked) ids.push_back(a.id);
    // The count travels in one byte.
    if (ids.size() > 255) ids.resize(255);
    std::vector<uint8_t> body(9 + 4 * ids.size(), 0);
    CorpsPutU32(&body[0], self);
    CorpsPutU32(&body[4], m_OwnInfo.dwFactionID);
    body[8] = static_cast<uint8_t>(ids.size());
    for (size_t k = 0; k < ids.size(); ++k) CorpsPutU32(&body[9 + 4 * k], ids[k]);
    Send(approve ? 1003 : 1004, body.data(), static_cast<int>(body.size()));
}

SCorpsMember* CNUICorps::FindMember(uint32_t id)
{
    for (SCorpsMember& m : m_Members)
        if (m.id == id) return &m;
    return nullptr;
}

void CNUICorps::AddMember(const uint8_t* record)
{
    SCorpsMember m = SCorpsMember::FromRecord(record);
    uint32_t self = 0;
    if ((m.level < 0 || m.profession < 0) && LocalGlobalID(self) && self == m.id)
        if (CSceneObj* player = GetLocalPlayer())
        {
            m.level = static_cast<int32_t>(player->GetLevel());
            m.profession = player->GetProfession();
        }
    if (m.job == 1000) m.rights = kAllRights;
    m_Members.push_back(std::move(m));
}

void CNUICorps::AddMemberFromNotice(const uint8_t* notice)
{
    SCorpsMember m;
    m.id = CorpsU32(notice + 40);
    m.name = CorpsWideField(notice + 44, 20);
    m.level = static_cast<int32_t>(CorpsU32(notice + 84));
    m.profession = static_cast<int32_t>(CorpsU32(notice + 88));
    if (CSceneObj* player = GetLocalPlayer()) m.country = static_cast<uint32_t>(player->GetCountry());
    m.formal = 1;
    m_Members.push_back(std::move(m));
}

void CNUICorps::RemoveMember(uint32_t id)
{
    auto it = std::find_if(m_Members.begin(), m_Members.end(), [id](const SCorpsMember& m) { return m.id == id; });
    if (it == m_Members.end()) return;
    m_Members.erase(it);
    RefreshMemberPage();
}

void CNUICorps::AddApplicant(const uint8_t* record)
{
    const SCorpsMember m = SCorpsMember::FromRecord(record);
    m_Applicants.push_back({m.id, m.name, m.level, m.profession, 0});
}

void CNUICorps::RemoveApplicant(uint32_t id, int refresh)
{
    auto it =
        std::find_if(m_Applicants.begin(), m_Applicants.end(), [id](const SCorpsApplicant& a) { return a.id == id; });
    if (it == m_Applicants.end()) return;
    m_Applicants.erase(it);
    if (refresh) RefreshApplicantPage();
}

std::u16string CNUICorps::GetOwnTitleText() const
{
    uint32_t self = 0;
    if (!LocalGlobalID(self)) return {};
    for (const SCorpsMember& m : m_Members)
        if (m.id == self) return m_AppellationList.TitleName(m.title);
    return {};
}

void CNUICorps::SendAppoint(uint32_t member, uint16_t job, uint32_t rights, uint32_t title, uint8_t operation)
{
    uint32_t self = 0;
    LocalGlobalID(self);
    uint8_t record[23] = {};
    CorpsPutU32(record, self);
    CorpsPutU32(record + 4, m_OwnInfo.dwFactionID);
    CorpsPutU32(record + 8, member);
    CorpsPutU16(record + 12, job);
    CorpsPutU32(record + 14, rights);
    CorpsPutU32(record + 18, title);
    record[22] = operation;
    Send(1005, record, sizeof record);
}

void CNUICorps::SendTitleEdit(uint32_t title, const std::u16string& name, uint8_t operation)
{
    uint32_t self = 0;
    LocalGlobalID(self);
    uint8_t record[33] = {};
    CorpsPutU32(record, self);
    CorpsPutU32(record + 4, m_OwnInfo.dwFactionID);
    CorpsPutU32(record + 8, title);
    if (operation != 2) CorpsPutWide(record + 12, 10, name);
    record[32] = operation;
    Send(1010, record, sizeof record);
}
