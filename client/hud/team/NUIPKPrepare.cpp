#include "client/hud/team/NUIPKPrepare.h"

#include <cfloat>
#include <string>

#include "base/math/TruncToInt.h"
#include "base/time/GameClock.h"
#include "client/common/CheckedFormatW.h"
#include "client/hud/HudCaptionTexts.h"
#include "client/hud/team/NUIPKRoomCreate.h"
#include "client/notices/UIWindowMng.h"
#include "quillet/TextRes.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
constexpr int32_t kPrepareLevelCap = 200;

const char16_t* PrepareText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

std::u16string PrepareNumber(int64_t value)
{
    return FormatCheckedW(u"%I64d", {FmtInt64(value)});
}

const char16_t* PrepareProfession(uint32_t profession)
{
    const char16_t* text = GetProfessionText(profession, 0);
    return text ? text : u"";
}

bool InTeamState(const SCompetitionPlayer& p)
{
    return p.State() >= 3 && p.State() <= 5;
}

void SendRoomRequest(WORD p1, const uint32_t* value)
{
    SYS_Message(4543, p1, 0xFFFF, 0xFFFF, value, value ? sizeof(*value) : 0);
}
}  // namespace

CNUIPKPrepare::~CNUIPKPrepare() = default;

CUIWndBase* CNUIPKPrepare::NewWndBase(DWORD kind, int number)
{
    if (kind == 11 && number == static_cast<int>(kTeamList)) return &m_TeamList;
    return CUIWndDialog::NewWndBase(kind, number);
}

int CNUIPKPrepare::InitDialog()
{
    TakeInstance();
    if (m_bBuilt) return 1;
    if (!InitUIWindow("PKRoomPrepareDlg")) return 0;
    const struct
    {
        DWORD id;
        uint32_t text;
    } labels[] = {{167, 7287}, {168, 18389}, {169, 18388}, {170, 1873}, {330, 7274}, {331, 7275},
                  {332, 7276}, {336, 7277},  {337, 7279},  {338, 7280}, {341, 7224}};
    for (const auto& l : labels) GetLabel(l.id).SetCaption(PrepareText(l.text));
    GetLabel(339).SetCaption(CaptionText(kHudCaptionLowestLevel, u"等级下限"));
    GetLabel(340).SetCaption(CaptionText(kHudCaptionHighestLevel, u"等级上限"));
    GetLabel(286).SetCaption(CaptionText(kHudCaptionTeamName, u"队伍名称"));
    GetLabel(287).SetCaption(CaptionText(kHudCaptionOwnBets, u"己方下注额"));
    GetLabel(288).SetCaption(CaptionText(kHudCaptionAllBets, u"总下注额"));
    GetLabel(289).SetCaption(CaptionText(kHudCaptionOdds, u"赔率"));
    GetButton(360).SetCaption(PrepareText(7241));
    GetButton(360).SetWindowActive(0);
    GetButton(361).SetCaption(PrepareText(7288));
    GetButton(kReady).SetCaption(PrepareText(7289));
    GetButton(kLeaveRoom).SetCaption(PrepareText(18574));
    GetButton(kChangeSettings).SetCaption(PrepareText(7290));
    GetButton(364).SetTootips(PrepareText(7296));
    const struct
    {
        DWORD id;
        int32_t start;
    } numbers[] = {{kTeamsEdit, 8}, {kMinLevelEdit, 0}, {kMaxLevelEdit, 200}};
    for (const auto& n : numbers)
    {
        GetEditBox(n.id).SetInputType(EDIT_INPUT_NUMBER);
        PKSetEditNumber(GetEditBox(n.id), n.start);
    }
    GetEditBox(kNameEdit).SetInputRange(0, SPKRoomSettings::kMaxNameLength, 0);
    for (DWORD id : {7u, 8u, 336u}) SetChildWndBackColor(id, 0xFF000000);
    m_pWaitingScroll = &GetScrollBar(kWaitingScroll);
    for (DWORD id : {kWaitingScroll, kTeamScroll, 350u}) GetScrollBar(id).AttachScrollBarEvent(this);
    for (DWORD id = kFirstWaitingRow; id < kFirstWaitingRow + kWaitingRows; ++id)
    {
        CUICtrlLabel& row = GetLabel(id);
        row.RegistryWindow();
        row.SetWindowActive(1);
    }
    if (GetChild(static_cast<int>(kTeamList)) == &m_TeamList)
    {
        m_TeamList.AttachListBoxEvent(this);
        m_TeamList.AttachScrollBar(&GetScrollBar(kTeamScroll));
        m_TeamList.AttachDialog("PKTeamInfoDlg");
    }
    const struct
    {
        int menu;
        uint32_t text;
        int id;
    } items[] = {{0, 7295, 3}, {0, 7297, 4}, {0, 7298, 5}, {1, 7295, 3}, {1, 7299, 6}, {1, 7300, 7}};
    for (CUICtrlMenu& menu : m_Menus)
    {
        menu.InitCtrl(nullptr, 0, 0);
        menu.AttachMenuEvent(this);
    }
    for (const auto& item : items) m_Menus[item.menu].AddMenuItem(PrepareText(item.text), item.id);
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    m_bBuilt = 1;
    return 1;
}

void CNUIPKPrepare::SetRoom(uint32_t roomID)
{
    m_Room = SCompetitionTeam();
    m_Room.dwTeamID = roomID;
    LoadRoom();
}

void CNUIPKPrepare::ShowModeName()
{
    GetLabel(kModeName).SetCaption(PrepareText(m_Scene.ModeNameTextID(static_cast<uint32_t>(m_nModeIndex))));
}

void CNUIPKPrepare::LoadRoom()
{
    CCompetitionData& data = GetCompetitionData();
    const SCompetitionTeam* room = data.FindTeam(m_Room.dwTeamID);
    if (!room) return;
    m_Room = *room;
    const SCompetitionScene* scene = data.FindScene(m_Room.dwSceneID);
    m_Scene = scene ? *scene : SCompetitionScene();
    m_nModeIndex = static_cast<int>(m_Room.ModeIndex());
    if (!m_bBuilt) return;
    GetLabel(333).SetCaption(PrepareText(m_Scene.dwNameTextID));
    GetLabel(334).SetCaption(FormatCheckedW(CaptionText(kHudCaptionMapSize, u"宽:%d, 高:%d"),
                                            {FmtInt(m_Scene.MapWidth()), FmtInt(m_Scene.MapHeight())})
                                 .c_str());
    GetLabel(335).SetCaption(PrepareText(m_Scene.RemarkTextID()));
    GetLabel(336).SetCaption(PrepareText(m_Scene.TypeTextID()));
    GetEditBox(kNameEdit).SetText(m_Room.szName, -1);
    PKSetEditNumber(GetEditBox(kTeamsEdit), static_cast<int32_t>(m_Room.TeamCount()));
    PKSetEditNumber(GetEditBox(kMinLevelEdit), static_cast<int32_t>(m_Room.MinLevel()));
    PKSetEditNumber(GetEditBox(kMaxLevelEdit), static_cast<int32_t>(m_Room.MaxLevel()));
    ShowModeName();
}

int CNUIPKPrepare::TeamMembers(uint32_t team) const
{
    int n = 0;
    for (const SCompetitionPlayer& p : GetCompetitionData().GetPlayers())
        if (p.dwTeamID == m_Room.dwTeamID && p.TeamIndex() == team && InTeamState(p)) ++n;
    return n;
}

void CNUIPKPrepare::RefreshWaitingList()
{
    if (!m_bBuilt) return;
    int waiting = 0;
    int row = 0;
    const long skip = m_pWaitingScroll ? m_pWaitingScroll->GetPos() : 0;
    for (const SCompetitionPlayer& p : GetCompetitionData().GetPlayers())
    {
        if (p.dwTeamID != m_Room.dwTeamID || p.State() != 2) continue;
        if (waiting++ < skip || row >= kWaitingRows) continue;
        const auto r = static_cast<DWORD>(row++);
        GetLabel(194 + r).SetCaption(p.szName);
        GetLabel(217 + r).SetCaption(PrepareProfession(p.Profession()));
        GetLabel(240 + r).SetCaption(PrepareNumber(p.Level()).c_str());
        GetLabel(263 + r).SetCaption(PrepareNumber(p.Rank()).c_str());
    }
    for (; row < kWaitingRows; ++row)
        for (DWORD column : {194u, 217u, 240u, 263u}) GetLabel(column + static_cast<DWORD>(row)).SetCaption(u"");
    if (m_pWaitingScroll) m_pWaitingScroll->SetRange(0, waiting - kWaitingRows);
}

void CNUIPKPrepare::RefreshTeamList()
{
    if (!m_bBuilt) return;
    RefreshWaitingList();
    const int teams = static_cast<int>(m_Room.TeamCount());
    if (m_TeamList.GetCount() > teams) m_TeamList.Empty();
    while (m_TeamList.GetCount() < teams)
        if (m_TeamList.AddWindowToList(0, nullptr) < 0) break;
    m_TeamList.RefreshShowDialog();

    const SCompetitionPlayer* self = GetCompetitionData().FindLocalPlayer();
    if (!self) return;
    const uint32_t state = self->State();
    CUICtrlButton& ready = GetButton(kReady);
    if (state == 4 || state == 5)
        ready.LockPicState(1);
    else
        ready.UnLockPicState();
    int manned = 0;
    for (int t = 0; t < teams; ++t)
        if (TeamMembers(static_cast<uint32_t>(t)) > 0) ++manned;
    ready.DisableWindow(state >= 3 && state <= 5 && manned >= 2 ? 0 : 1);
    // Leaving the team: while in one and the match is not starting.
    const int inTeam = state == 3 || state == 4 ? 1 : 0;
    GetButton(361).DisableWindow(inTeam ? 0 : 1);
    GetButton(364).DisableWindow(inTeam ? 0 : 1);
    const bool leader = self->KeepPlace() == 0;
    GetButton(kChangeSettings).ShowWindow(leader ? 1 : 0);
    for (DWORD id = 351; id <= 358; ++id) GetButton(id).DisableWindow(leader ? 0 : 1);
    for (DWORD id = kNameEdit; id <= kMaxLevelEdit; ++id) GetEditBox(id).DisableWindow(leader ? 0 : 1);
    if (state == 5)
    {
        m_fCountdownSeconds = 10.0f;
        m_bCountdownRunning = 1;
    }
    else
    {
        GetLabel(kCountdown).SetCaption(u"");
        m_bCountdownRunning = 0;
    }
}

void CNUIPKPrepare::UpdataListBox(DWORD, CUIWndDialog* row, int index)
{
    if (!row) return;
    const auto team = static_cast<uint32_t>(index);
    row->SetBasePlusData(team);
    row->GetLabel(44).SetCaption(CaptionText(kHudCaptionName, u"名称"));
    row->GetLabel(45).SetCaption(CaptionText(kHudCaptionProfession, u"职业"));
    row->GetLabel(46).SetCaption(CaptionText(kHudCaptionLevel, u"等级"));
    row->GetLabel(47).SetCaption(CaptionText(kHudCaptionRank, u"排名"));
    const int members = TeamMembers(team);
    const SCompetitionPlayer* self = GetCompetitionData().FindLocalPlayer();
    const bool own = self && self->dwTeamID == m_Room.dwTeamID && self->TeamIndex() == team && self->State() != 2;
    row->GetButton(kJoinTeam).DisableWindow(own || members >= kTeamSize ? 1 : 0);
    row->GetButton(35).DisableWindow(1);
    int shown = 0;
    for (const SCompetitionPlayer& p : GetCompetitionData().GetPlayers())
    {
        if (shown >= kTeamSize) break;
        if (p.dwTeamID != m_Room.dwTeamID || p.TeamIndex() != team || !InTeamState(p)) continue;
        const auto r = static_cast<DWORD>(shown++);
        CUICtrlLabel& name = row->GetLabel(kFirstMember + r);
        name.SetCaption(p.szName);
        name.SetTextColor(p.State() == 4 || p.State() == 5 ? kReadyColor : kMemberColor);
        row->GetLabel(55 + r).SetCaption(PrepareProfession(p.Profession()));
        row->GetLabel(62 + r).SetCaption(PrepareNumber(p.Level()).c_str());
        row->GetLabel(69 + r).SetCaption(PrepareNumber(p.Rank()).c_str());
    }
    for (; shown < kTeamSize; ++shown)
        for (DWORD column : {kFirstMember, 55u, 62u, 69u})
            row->GetLabel(column + static_cast<DWORD>(shown)).SetCaption(u"");
}

void CNUIPKPrepare::ClearListItem(DWORD, CUIWndDialog* row)
{
    if (!row) return;
    row->SetBasePlusData(static_cast<DWORD>(-1));
    for (int r = 0; r < kTeamSize; ++r)
        for (DWORD column : {kFirstMember, 55u, 62u, 69u})
            row->GetLabel(column + static_cast<DWORD>(r)).SetCaption(u"");
}

void CNUIPKPrepare::Click_Ex(DWORD dialog, int child, DWORD)
{
    if (child < 0) return;
    CUIWndDialog* panel = m_TeamList.GetDialogByHandle(dialog);
    if (panel) OnTeamPanelClick(*panel, child);
}

void CNUIPKPrepare::OnTeamPanelClick(CUIWndDialog& panel, int child)
{
    if (child != static_cast<int>(kJoinTeam) || panel.GetButton(kJoinTeam).IsDisableWindow()) return;
    const uint32_t team = panel.GetBasePlusData();
    if (team >= m_Room.TeamCount()) return;
    if (TeamMembers(team) < kTeamSize)
        SendRoomRequest(3, &team);
    else
        ShowPlainMsgBall(CaptionText(kHudCaptionTeamFull, u"不能加入：队伍人瞒！"));
}

void CNUIPKPrepare::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(static_cast<DWORD>(child));
}

void CNUIPKPrepare::StepEdit(DWORD edit, int delta, int least, int most)
{
    PKStepEditNumber(GetEditBox(edit), delta, least, most);
}

void CNUIPKPrepare::OnChildClick(DWORD id)
{
    if (!m_bBuilt) return;
    const auto mode = static_cast<uint32_t>(m_nModeIndex);
    switch (id)
    {
        case 351:
        case 355:
            StepEdit(kTeamsEdit, id == 351 ? -1 : 1, m_Scene.ModeMinTeams(mode), m_Scene.ModeMaxTeams(mode));
            break;
        case 352:
        case 356:
            StepEdit(kMinLevelEdit, id == 352 ? -1 : 1, 1, kPrepareLevelCap);
            break;
        case 353:
        case 357:
            StepEdit(kMaxLevelEdit, id == 353 ? -1 : 1, 1, kPrepareLevelCap);
            break;
        case 354:
            if (m_nModeIndex > 0) --m_nModeIndex;
            ShowModeName();
            break;
        case 358:
            if (m_nModeIndex < static_cast<int>(m_Scene.ModeCount()) - 1) ++m_nModeIndex;
            ShowModeName();
            break;
        case kChangeSettings:
            ChangeSettings();
            break;
        case 361:
        case 364:
            SendRoomRequest(2, nullptr);
            break;
        case kReady:
        {
            const SCompetitionPlayer* self = GetCompetitionData().FindLocalPlayer();
            if (!self) break;
            if (self->State() == 4)
            {
                const uint32_t team = self->TeamIndex();
                SendRoomRequest(3, &team);
            }
            else if (self->State() != 5)
                SendRoomRequest(4, nullptr);
            break;
        }
        case kLeaveRoom:
            SendRoomRequest(1, nullptr);
            break;
        default:
            break;
    }
}

void CNUIPKPrepare::ChangeSettings()
{
    const auto mode = static_cast<uint32_t>(m_nModeIndex);
    SPKRoomInput input;
    input.name = PKEditTrimmed(GetEditBox(kNameEdit));
    input.teams = PKEditNumber(GetEditBox(kTeamsEdit));
    input.minLevel = PKEditNumber(GetEditBox(kMinLevelEdit));
    input.maxLevel = PKEditNumber(GetEditBox(kMaxLevelEdit));
    if (!CheckPKRoomInput(input, m_Scene, mode)) return;
    const SPKRoomSettings record = MakePKRoomSettings(m_Room.dwSceneID, static_cast<uint32_t>(input.maxLevel),
                                                      static_cast<uint32_t>(input.minLevel), m_Scene.ModeCode(mode),
                                                      static_cast<uint32_t>(input.teams), mode, input.name);
    SYS_Message(4541, 1, 0xFFFF, 0xFFFF, &record, sizeof(record));
}

void CNUIPKPrepare::Render(LONG x, LONG y)
{
    if (m_bCountdownRunning)
    {
        if (m_fCountdownSeconds <= 0.0f)
        {
            ShowWindow(0);
            m_bCountdownRunning = 0;
        }
        else
        {
            CGameClock* clock = CGameClock::m_pClock;
            m_fCountdownSeconds -= clock ? clock->GetAbsDisplayElapsedTime() : FLT_MAX;
            GetLabel(kCountdown)
                .SetCaption(FormatCheckedW(CaptionText(kHudCaptionMatchStarts, u"比赛开始: %d"),
                                           {FmtInt(TruncToInt32(m_fCountdownSeconds))})
                                .c_str());
        }
    }
    CUIWndDialog::Render(x, y);
}
