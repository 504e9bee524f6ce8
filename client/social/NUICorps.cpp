#include "client/social/NUICorps.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/notices/UIWindowMng.h"
#include "client/social/CorpsText.h"
#include "client/social/NUIFactionPasswdDlg.h"
#include "client/social/NUIListFaction.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/Convert.h"
#include "system/core/SysMessage.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/controls/UICtrlCheckBox.h"

namespace
{
const char16_t* const kCorpsColumnHeads[6] = {u"名称", u"职业", u"等级", u"职称", u"职位", u"职能"};

std::u16string CorpsPositionName(uint16_t code)
{
    if (code >= 1000) return u"军团长";
    if (code == 999) return u"副军团长";
    if (code >= 910) return u"普通官员";
    return u"普通成员";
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

CNUICorps::CNUICorps()
{
    if (!s_pInstance) s_pInstance = this;
}

CNUICorps::~CNUICorps()
{
    if (s_pInstance == this) s_pInstance = nullptr;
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
    m_BoxTexts.push_back(text);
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
    // Four bytes of click data holding the tab.
    const char16_t link[2] = {static_cast<char16_t>(toTab), 0};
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
    static const char16_t* const kTabCaptions[3] = {u"军团公告", u"成员列表", u"申请信息"};
    for (int t = 0; t < 3; ++t)
    {
        CUICtrlRadioButton& tab = GetRadioButton(static_cast<DWORD>(13 + t));
        tab.SetTab(t);
        tab.SetCaption(kTabCaptions[t]);
        if (&tab != &m_TabButtons[t]) continue;
        static const char* const kPages[3] = {"Corps_Placard", "Corps_MemberList", "Corps_RequestInfo"};
        static const int kPageX[3] = {4, -144, -292};
        m_TabButtons[t].AttachDialog(kPages[t], kPageX[t], 35);
        if (CUIWndDialog* page = m_TabButtons[t].GetAttachDialog()) page->AttachDialogEvent(this);
        if (t > 0 && &tab == &m_TabButtons[t] && GetChild(13) == &m_TabButtons[0])
            m_TabButtons[0].GetEnd()->AddChild(&m_TabButtons[t]);
    }
    SelectTab(0);
    SetScreenMoveRange();
    GetLabel(9).SetCaption(u"");
    SCorpsCtrl& edit = Ctrl(PAGE_NOTICE, 15);
    edit.text = u"编写公告";
    SCorpsCtrl& box = Ctrl(PAGE_NOTICE, 14);
    box.active = 0;
    box.color = kNormalColor;
    for (int i = 0; i < 6; ++i) Ctrl(PAGE_MEMBER, 85 + i).text = kCorpsColumnHeads[i];
    Ctrl(PAGE_MEMBER, 91).text = u"定义职称";
    Ctrl(PAGE_MEMBER, 92).text = u"驱逐成员";
    for (int id = 30; id <= 84; ++id) Ctrl(PAGE_MEMBER, id).active = 1;
    Ctrl(PAGE_APPLICANT, 25).text = u"申请者名称";
    Ctrl(PAGE_APPLICANT, 26).text = u"申请者ID";
    Ctrl(PAGE_APPLICANT, 77).text = u"全选";
    Ctrl(PAGE_APPLICANT, 78).text = u"同意";
    Ctrl(PAGE_APPLICANT, 79).text = u"拒绝";
    for (int id = 67; id <= 76; ++id) Ctrl(PAGE_APPLICANT, id).text = u"察看资料";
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
            Box(u"您还不是军团的正式成员，不能察看列表");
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
    int checked = 0;
    if (m_nTab == 2)
        if (CUIWndDialog* page = GetPage(2))
            if (auto* box = dynamic_cast<CUICtrlCheckBox*>(page->GetChild(child))) checked = box->IsSelect();
    ClickPage(child, checked);
}

void CNUICorps::KeyDown(int, int, int previous, int)
{
    const int tab = m_nTab >= 0 && m_nTab < 3 ? m_nTab : 0;
    SelectTab(previous ? (tab + 2) % 3 : (tab + 1) % 3);
}

void CNUICorps::ChangeScrollBar()
{
    if (m_nTab == 0)
        Ctrl(PAGE_NOTICE, 14).text = m_strNotice;
    else if (m_nTab == 1)
        RefreshMemberPage();
    else if (m_nTab == 2)
        RefreshApplicantPage();
}

void CNUICorps::ClickPage(int id, int checked)
{
    if (m_nTab == 0)
        ClickNoticePage(id);
    else if (m_nTab == 1)
        ClickMemberPage(id);
    else if (m_nTab == 2)
        ClickApplicantPage(id, checked);
}

void CNUICorps::SyncNoticeText(int save)
{
    SCorpsCtrl& box = Ctrl(PAGE_NOTICE, 14);
    if (save)
        m_strNotice = box.text;
    else
        box.text = m_strNotice;
    Ctrl(PAGE_NOTICE, 15).active = (m_OwnInfo.dwRights & 0x8) ? 1 : 0;
}

void CNUICorps::SetInfoLine(const std::u16string& text)
{
    GetLabel(9).SetCaption(text.c_str());
}

void CNUICorps::ClickNoticePage(int id)
{
    if (id != 15) return;
    SCorpsCtrl& box = Ctrl(PAGE_NOTICE, 14);
    SCorpsCtrl& button = Ctrl(PAGE_NOTICE, 15);
    if (!m_bEditingNotice)
    {
        box.active = 1;
        box.color = 0xFFFFFFFFu;
        button.text = u"保存并结束编写";
        m_bEditingNotice = 1;
        return;
    }
    if (box.text != m_strNotice)
    {
        if (static_cast<int>(box.text.size()) > kMaxNoticeChars)
        {
            // Too long for one system message: kept in the box for the player to shorten.
            Box(u"公告内容过长");
            return;
        }
        std::vector<uint8_t> body(2 * box.text.size() + 2, 0);
        for (size_t i = 0; i < box.text.size(); ++i) CorpsPutU16(&body[2 * i], box.text[i]);
        Send(1007, body.data(), static_cast<int>(body.size()));
    }
    box.active = 0;
    box.color = kNormalColor;
    button.text = u"编写公告";
    m_bEditingNotice = 0;
}

void CNUICorps::SetRowLabels(int row, const std::u16string* texts, uint32_t color)
{
    const int firsts[5] = {74, 63, 52, 41, 30};
    for (int k = 0; k < 5; ++k)
    {
        SCorpsCtrl& label = Ctrl(PAGE_MEMBER, firsts[k] + row);
        if (texts) label.text = texts[k];
        label.color = color;
    }
}

void CNUICorps::RefreshMemberPage()
{
    Ctrl(PAGE_MEMBER, 92).active = 0;
    const int n = static_cast<int>(m_Members.size());
    if (n - kMemberRows > 0 && m_MemberScroll.max != n - kMemberRows)
    {
        m_MemberScroll.min = 0;
        m_MemberScroll.max = n - kMemberRows;
    }
    m_MemberScroll.value = std::clamp(m_MemberScroll.value, 0, std::max(0, n - kMemberRows));
    for (int r = 0; r < kMemberRows; ++r) RefreshMemberRow(r);
    for (int r = std::max(0, n - m_MemberScroll.value); r < kMemberRows; ++r)
    {
        const std::u16string empty[5];
        SetRowLabels(r, empty, kNormalColor);
        Ctrl(PAGE_MEMBER, 93 + r).shown = 0;
        Ctrl(PAGE_MEMBER, 104 + r).shown = 0;
        Ctrl(PAGE_MEMBER, 115 + r).shown = 0;
    }
    Ctrl(PAGE_MEMBER, 126).text = m_OwnInfo.wJob == 1000 ? u"删除军团" : u"退出军团";
    Ctrl(PAGE_MEMBER, 91).active = (m_OwnInfo.dwRights & 0x10) ? 1 : 0;
}

void CNUICorps::RefreshMemberRow(int row)
{
    const size_t i = static_cast<size_t>(m_MemberScroll.value + row);
    if (row < 0 || row >= kMemberRows || i >= m_Members.size()) return;
    const SCorpsMember& m = m_Members[i];
    if (m.selected) Ctrl(PAGE_MEMBER, 92).active = (m_OwnInfo.dwRights & 0x2) ? 1 : 0;
    const char16_t* profession = GetProfessionText(static_cast<uint32_t>(m.profession), 0);
    const std::u16string texts[5] = {m.name, profession ? profession : u"",
                                     m.level < 0 ? CorpsText(18437) : CorpsNumber(m.level),
                                     m_AppellationList.TitleName(m.title), CorpsPositionName(m.job)};
    SetRowLabels(row, texts, m.selected ? kSelectedColor : kNormalColor);
    const int appoint = (m_OwnInfo.dwRights & 0x10) ? 1 : 0;
    Ctrl(PAGE_MEMBER, 93 + row).shown = appoint;
    Ctrl(PAGE_MEMBER, 115 + row).shown = appoint;
    Ctrl(PAGE_MEMBER, 104 + row).shown = 1;
}

void CNUICorps::ClickMemberPage(int id)
{
    for (int r = 0; r < kMemberRows; ++r)
    {
        const size_t i = static_cast<size_t>(m_MemberScroll.value + r);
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
            Ctrl(PAGE_MEMBER, 92).active = any && (m_OwnInfo.dwRights & 0x2) ? 1 : 0;
            RefreshMemberRow(r);
        }
    }
    if (id == 91)
        m_AppellationList.Open(0, nullptr);
    else if (id == 92)
        Box(u"您确定想要驱逐选定的所有成员吗？", &CNUICorps::ExpelSelected);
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
        Box(u"您确定想要离开军团？", &CNUICorps::OpenPasswordStep);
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
            Box(u"密码过长，请输入较短的密码");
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
    if (n - kApplicantRows > 0 && m_ApplicantScroll.max != n - kApplicantRows)
    {
        m_ApplicantScroll.min = 0;
        m_ApplicantScroll.max = n - kApplicantRows;
    }
    m_ApplicantScroll.value = std::clamp(m_ApplicantScroll.value, 0, std::max(0, n - kApplicantRows));
    const int marks = (m_OwnInfo.dwRights & 0x3) ? 1 : 0;
    int r = 0;
    for (; r < kApplicantRows && m_ApplicantScroll.value + r < n; ++r)
    {
        const SCorpsApplicant& a = m_Applicants[static_cast<size_t>(m_ApplicantScroll.value + r)];
        Ctrl(PAGE_APPLICANT, 27 + r).text = a.name;
        Ctrl(PAGE_APPLICANT, 37 + r).text = CorpsNumber(a.id);
        Ctrl(PAGE_APPLICANT, 57 + r).checked = a.ticked ? 1 : 0;
        Ctrl(PAGE_APPLICANT, 67 + r).shown = 1;
        Ctrl(PAGE_APPLICANT, 47 + r).shown = marks;
        Ctrl(PAGE_APPLICANT, 57 + r).shown = marks;
    }
    for (; r < kApplicantRows; ++r)
    {
        Ctrl(PAGE_APPLICANT, 27 + r).text.clear();
        Ctrl(PAGE_APPLICANT, 37 + r).text.clear();
        Ctrl(PAGE_APPLICANT, 47 + r).shown = 0;
        Ctrl(PAGE_APPLICANT, 57 + r).shown = 0;
        Ctrl(PAGE_APPLICANT, 67 + r).shown = 0;
    }
    Ctrl(PAGE_APPLICANT, 78).active = (m_OwnInfo.dwRights & 0x1) ? 1 : 0;
    Ctrl(PAGE_APPLICANT, 79).active = (m_OwnInfo.dwRights & 0x2) ? 1 : 0;
}

void CNUICorps::ClickApplicantPage(int id, int checked)
{
    for (int r = 0; r < kApplicantRows; ++r)
    {
        const size_t i = static_cast<size_t>(m_ApplicantScroll.value + r);
        if (i >= m_Applicants.size()) break;
        if (id == 67 + r)
        {
            if (s_pfnOpenOtherPlayerView) s_pfnOpenOtherPlayerView(-1, m_Applicants[i].id, 1);
        }
        else if (id == 57 + r)
        {
            m_Applicants[i].ticked = checked ? 1 : 0;
            Ctrl(PAGE_APPLICANT, id).checked = checked ? 1 : 0;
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
