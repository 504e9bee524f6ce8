#include "client/hud/team/NUITeammate.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/scene/SceneLib.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/map/NUIRadar.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/tasks/NUITaskList.h"
#include "client/hud/tasks/TaskCaptionTexts.h"
#include "client/hud/team/NUITeamCtrl.h"
#include "client/notices/UIWindowMng.h"
#include "client/social/character/NUIOtherPlayerMng.h"
#include "client/social/chat/NUICharDlg.h"
#include "objects/battle/2DBillboardMngBase.h"
#include "objects/battle/Soldier.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "system/actor/libs/IconLib.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlProgressBar.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UICtrlItemTootips.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kMateNoID = 0xFFFFFFFFu;
constexpr int kMateBillboardType = 0x800;

std::u16string MateText(DWORD id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

std::u16string MateNumber(long long value)
{
    const std::string s = std::to_string(value);
    return std::u16string(s.begin(), s.end());
}

DWORD MateIDCard(const SComradeInArmsInfoEx& m)
{
    return static_cast<DWORD>(m.nGlobleID);
}

DWORD MateCRID(const SComradeInArmsInfoEx& m)
{
    return static_cast<DWORD>(m.nCRID);
}

const CSoldier* MateLocalPlayer()
{
    const CChecker* checker = CChecker::GetChecker();
    return checker ? dynamic_cast<const CSoldier*>(checker->GetCurrentPlayer()) : nullptr;
}

float MateDistanceSquared(const CSceneObj& a, float x, float z)
{
    const float dx = a.GetPos()->x - x;
    const float dz = a.GetPos()->z - z;
    return dx * dx + dz * dz;
}

// A confirmed menu command runs through the panel when the box's OK is pressed.
class CTeammateConfirm : public CMessageBase
{
public:
    explicit CTeammateConfirm(int command) : m_nCommand(command) {}
    void Run() override
    {
        if (CNUITeammate* team = CNUITeammate::GetInstance()) team->DoMenuCommand(m_nCommand);
    }

private:
    int m_nCommand;
};

int MateHasTeamTask()
{
    CNUITaskList* tasks = CNUITaskList::GetInstance();
    return tasks && (tasks->FindTaskByType(3) || tasks->FindTaskByType(4)) ? 1 : 0;
}

// The tooltip window follows the control that stays on screen.
void MateMoveTooltip(CUIWndBase* from, CUIWndBase* to)
{
    if (CUIWndBase::GetTooltipsWnd() == from) CUIWndBase::SetTooltipsWnd(to);
}

// An item carried on the cursor from a panel below 40.
bool MateItemDragged()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    const SPDItem* item = data ? data->GetMousePDItem() : nullptr;
    return item && item->m_ServerPos.nPanel < 40;
}
}  // namespace

int IsTeamMemberInRange(DWORD crid, DWORD idCard, float range)
{
    const CSoldier* player = MateLocalPlayer();
    const auto* other = dynamic_cast<const CSoldier*>(GetSceneObjByCRID(crid));
    if (!player || !other || !other->IsPlayerObj() || !other->IsActived() || other->GetIDCard() != idCard) return 0;
    return MateDistanceSquared(*player, other->GetPos()->x, other->GetPos()->z) <= range * range ? 1 : 0;
}

int CNUITeammateSlots::Build()
{
    if (!InitUIWindow(m_Ids.layout) || !IsBuild()) return 0;
    for (int i = 0; i < m_Ids.slots; ++i)
    {
        const DWORD n = static_cast<DWORD>(i);
        GetStaticPic(m_Ids.portrait + n).RegistryWindow();
        GetStaticPic(m_Ids.lying + n).RegistryWindow();
        for (DWORD bar : {m_Ids.health + n, m_Ids.mana + n})
        {
            CUICtrlProgressBar& b = GetProgressBar(bar);
            b.RegistryWindow();
            // The bars take the mouse for their member, as the portrait does.
            b.SetWindowActive(1);
            b.SetRange(0, 0);
            b.SetPos(0);
        }
    }
    CUICtrlButton& collapse = GetButton(m_Ids.collapse);
    collapse.LockPicState(1);
    collapse.SetTootips(Quillet_GetStringW(7133));
    SetWindowPosition(static_cast<LONG>(GetAppWinCx()) - static_cast<LONG>(GetWindowWidth()), 200);
    return 1;
}

int CNUITeammateSlots::SlotOfChild(int child) const
{
    // The lying mark lies over the portrait and the name over the bars: each stands for its member.
    for (const DWORD first : {m_Ids.portrait, m_Ids.lying, m_Ids.health, m_Ids.mana, m_Ids.name})
        if (child >= static_cast<int>(first) && child < static_cast<int>(first) + m_Ids.slots)
            return child - static_cast<int>(first);
    return -1;
}

DWORD CNUITeammate::PortraitIcon(int profession, int variant)
{
    static constexpr DWORD kIcons[6][3] = {{397, 398, 399}, {305, 306, 307}, {299, 300, 301},
                                           {302, 303, 304}, {416, 417, 418}, {416, 417, 418}};
    if (profession < 0 || profession > 5 || variant < 0 || variant > 2) return 299;
    return kIcons[profession][variant];
}

int CNUITeammate::InitDialog()
{
    if (m_bBuilt) return 1;
    if (!InitUIWindow("TEAMMATE_DLG") || !IsBuild()) return 0;
    if (!m_Single.Build() || !m_Double.Build()) return 0;
    const CUICtrlButton& collapse = m_Single.GetButton(CNUISingleTeammate::kIds.collapse);
    m_Toggle.SetButtonPicture(&collapse);
    m_Toggle.SetWindowSize(collapse.GetWindowWidth(), collapse.GetWindowHeight());
    m_Toggle.SetTootips(Quillet_GetStringW(7134));
    m_Toggle.LockPicState(0);
    m_Toggle.SetFatherWnd(this);
    m_Toggle.RegistryWindow();
    m_nSlotCount = 9;
    m_Single.GetStaticPic(CNUISingleTeammate::kIds.leader).ShowWindow(0);
    m_Double.GetStaticPic(CNUIDoubleTeammate::kIds.leader).ShowWindow(0);
    for (CUICtrlMenu& menu : m_Menus)
    {
        menu.InitCtrl(nullptr, 0, 0);
        menu.AttachMenuEvent(this);
    }
    FillMenus();
    // The sub-panels' controls belong to the panel: they are placed, hit and drawn at its
    // position; the sub-panels keep their own positions.
    for (CNUITeammateSlots* sub :
         {static_cast<CNUITeammateSlots*>(&m_Single), static_cast<CNUITeammateSlots*>(&m_Double)})
        for (int i = 0; i < sub->GetChildNumb(); ++i)
            if (CUIWndBase* child = sub->GetChild(i)) child->SetFatherWnd(this);
    m_bBuilt = 1;
    // Shown only with a member listed: an empty panel would cover the ground at the screen's edge.
    ShowWindow(1);
    Expand(1);
    return 1;
}

void CNUITeammate::FillMenus()
{
    static constexpr int kLeader[][2] = {{7148, 2}, {7149, 3}, {7150, 4},  {7151, 6},
                                         {7135, 7}, {7136, 9}, {15285, 8}, {7137, 5}};
    static constexpr int kMember[][2] = {{7148, 2}, {7149, 3}, {7150, 4}, {7151, 6}, {7137, 5}};
    for (const auto& item : kLeader)
        m_Menus[0].AddMenuItem(Quillet_GetStringW(static_cast<uint32_t>(item[0])), item[1]);
    m_Menus[0].AddMenuItem(CaptionText(kCaptionMakeLeader, u"转让队长"), 14);
    for (const auto& item : kMember)
        m_Menus[1].AddMenuItem(Quillet_GetStringW(static_cast<uint32_t>(item[0])), item[1]);
}

CNUITeammateSlots& CNUITeammate::GetSlots()
{
    if (m_nSlotCount == 18) return m_Double;
    return m_Single;
}

void CNUITeammate::Expand(int expand)
{
    if (!m_bBuilt) return;
    if (!m_bShown) ShowWindow(1);
    CNUITeammateSlots& hidden = m_nMemberCount < 10 ? static_cast<CNUITeammateSlots&>(m_Double) : m_Single;
    m_nSlotCount = m_nMemberCount < 10 ? 9 : 18;
    CNUITeammateSlots& shown = GetSlots();
    const LONG screen = static_cast<LONG>(GetAppWinCx());
    if (!expand)
    {
        m_Toggle.LockPicState(UI_BUTTON_NORMAL);
        m_Toggle.ShowWindow(1);
        m_Single.SetRenderState(0);
        m_Double.SetRenderState(0);
        SetWindowSize(m_Toggle.GetWindowWidth(), m_Toggle.GetWindowHeight());
        SetWindowPosition(screen - static_cast<LONG>(GetWindowWidth()), kTopY);
        if (CChecker* checker = CChecker::GetChecker()) checker->UnUIBeActiveUnitCRID();
        MateMoveTooltip(&shown, &m_Toggle);
    }
    else
    {
        m_Toggle.LockPicState(UI_BUTTON_DISABLED);
        m_Toggle.ShowWindow(0);
        hidden.SetRenderState(0);
        shown.SetRenderState(1);
        SetWindowSize(shown.GetWindowWidth(), shown.GetWindowHeight());
        SetWindowPosition(screen - static_cast<LONG>(GetWindowWidth()), kTopY);
        MateMoveTooltip(&m_Toggle, &shown);
    }
    m_bExpanded = expand ? 1 : 0;
}

CSceneObj* CNUITeammate::MemberObject(const SComradeInArmsInfoEx& member)
{
    CSceneObj* obj = GetSceneObjByCRID(MateCRID(member));
    return obj && obj->GetSceneID() == member.GetSceneID() ? obj : nullptr;
}

void CNUITeammate::RefreshMembers()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    const CSoldier* player = MateLocalPlayer();
    if (!m_bBuilt || !data || !player) return;
    const DWORD own = player->GetIDCard();
    m_dwLeaderID = data->GetTeamInfo().dwLeaderGlobleID;
    m_bLeader = m_dwLeaderID == own ? 1 : 0;
    m_Single.GetStaticPic(CNUISingleTeammate::kIds.leader).ShowWindow(0);
    m_Double.GetStaticPic(CNUIDoubleTeammate::kIds.leader).ShowWindow(0);
    int listed = 0;
    for (int i = 0; i < CPlayerData::COMRADES; ++i)
    {
        const SComradeInArmsInfoEx* record = data->GetComrade(i);
        if (!record || !record->nInUse || MateIDCard(*record) == own) continue;
        // The team counts every listed member; the table keeps the 19 the records can hold.
        if (listed < kMaxListed) m_Members[listed] = *record;
        ++listed;
    }
    m_nMemberCount = listed < kMaxListed ? listed : kMaxListed;
    m_bTeamFull = listed > 18 ? 1 : 0;
    Expand(m_bExpanded);
    DrawSlots();
    if (m_nMemberCount > 0 && !m_bLeader)
    {
        m_Single.GetStaticPic(CNUISingleTeammate::kIds.leader).ShowWindow(1);
        m_Double.GetStaticPic(CNUIDoubleTeammate::kIds.leader).ShowWindow(1);
    }
    ShowWindow(m_nMemberCount != 0);
    m_strTitle = MateText(1993) + MateNumber(data->GetTeamInfo().nPrestige);
    PlaceTitle();
}

void CNUITeammate::PlaceTitle()
{
    // Right-aligned over the panel, whole within the window, measured as it is drawn (one pixel between letters).
    CUIDriver* drv = CUIDriver::s_pDriver;
    const int width = drv ? drv->GetStringWidth(m_strTitle.c_str(), 1, 0) : 0;
    const LONG right = std::min(GetX() + static_cast<LONG>(GetWindowWidth()), static_cast<LONG>(GetAppWinCx()));
    m_nTitleX = std::max<LONG>(right - 3 - width, 0);
    m_nTitleY = std::max<LONG>(GetY() - (drv ? drv->GetFontHeight() : 0) - 2, 0);
}

void CNUITeammate::DrawSlots()
{
    CNUITeammateSlots& slots = GetSlots();
    const STeammateSlotIds& ids = slots.Ids();
    CIconLib* icons = CIconLib::GetIconLib();
    for (int i = 0; i < ids.slots; ++i)
    {
        const DWORD n = static_cast<DWORD>(i);
        CUICtrlPic& portrait = slots.GetStaticPic(ids.portrait + n);
        CUICtrlProgressBar& health = slots.GetProgressBar(ids.health + n);
        CUICtrlProgressBar& mana = slots.GetProgressBar(ids.mana + n);
        if (i >= m_nMemberCount)
        {
            portrait.DelPic();
            m_dwPortraitIcon[i] = 0;
            portrait.SetTootips(nullptr);
            portrait.SetItemTips(static_cast<const char16_t*>(nullptr));
            portrait.ShowWindow(0);
            health.SetPos(0);
            mana.SetPos(0);
            if (ids.name + n < static_cast<DWORD>(slots.GetChildNumb())) slots.GetLabel(ids.name + n).SetCaption(u"");
            continue;
        }
        const SComradeInArmsInfoEx& m = m_Members[i];
        const DWORD iconId = PortraitIcon(m.nValue24[0], m.nValue24[1]);
        const SIcon* icon = icons ? icons->GetSafeIcon(iconId) : nullptr;
        if (icon)
            portrait.SetPic(icon->GetTextureID(), g_SysGobals.pUITexMng, static_cast<int>(icon->GetU()),
                            static_cast<int>(icon->GetV()), 32, 32, 256, 256);
        m_dwPortraitIcon[i] = iconId;
        portrait.ShowWindow(1);
        // The member's name beside the portrait, over its bars.
        if (ids.name + n < static_cast<DWORD>(slots.GetChildNumb()))
            slots.GetLabel(ids.name + n).SetCaption(m.GetName());
        int hp = 0, maxHp = 0, mp = 0, maxMp = 0;
        if (const CSceneObj* obj = MemberObject(m))
        {
            hp = static_cast<int>(obj->GetHP());
            maxHp = static_cast<int>(obj->GetMaxHP() + obj->GetMaxHP0());
            mp = static_cast<int>(obj->GetMana());
            maxMp = static_cast<int>(obj->GetMaxMana() + obj->GetMaxMana0());
        }
        health.SetRange(0, maxHp);
        health.SetPos(hp);
        mana.SetRange(0, maxMp);
        mana.SetPos(mp);
        ApplyMemberTooltip(portrait, i);
    }
}

std::u16string CNUITeammate::BuildMemberTooltip(int slot) const
{
    const SComradeInArmsInfoEx* m = GetMember(slot);
    if (!m) return {};
    CPlayerData* data = CPlayerData::GetPlayerData();
    const CSoldier* player = MateLocalPlayer();
    const CSceneObj* obj = MemberObject(*m);
    std::u16string t = MateText(35276) + u"\n" + MateText(35277) + u"\n";
    t += m->GetName();
    if (MateIDCard(*m) == m_dwLeaderID) t += MateText(18121);
    // Text 5211 is the name of the ';' key, no separator: the team heading ends in its own.
    t += u"\n" + MateText(7292) + (data ? data->GetTeamInfo().wszName : u"");
    t += u"\n" + MateText(7140) + MateNumber(obj ? obj->GetLevel() : m->GetLevel());
    const char16_t* profession = GetProfessionText(static_cast<uint32_t>(m->nValue24[0]), 0);
    t += u"\n" + MateText(7141) + (profession ? profession : u"");
    t += u"\n" + MateText(2094);
    if (obj)
        t += CaptionText(kCaptionValueColon, u"：") + MateNumber(static_cast<long long>(obj->GetHP())) + u"/" +
             MateNumber(static_cast<long long>(obj->GetMaxHP0() + obj->GetMaxHP()));
    else
        t += MateText(18441);
    t += u"\n" + MateText(18125);
    if (obj)
        t += MateNumber(static_cast<long long>(obj->GetMana())) + u"/" +
             MateNumber(static_cast<long long>(obj->GetMaxMana()));
    else
        t += MateText(18441);
    float x = m->GetPosX(), z = m->GetPosZ();
    if (obj && obj->IsActived())
    {
        x = obj->GetPos()->x;
        z = obj->GetPos()->z;
    }
    t += u"\n" + MateText(7142);
    float mapX = 0, mapY = 0;
    const CNUIRadar* radar = CNUIRadar::GetInstance();
    if (x >= 0 && radar && radar->GetSceneOffset(m->GetSceneID(), mapX, mapY))
        t += MateNumber(static_cast<long long>(x)) + MateText(5213) + MateNumber(static_cast<long long>(z));
    else
        t += MateText(18441);
    t += MateText(33006);
    const SSceneAttrib* scene =
        g_SysGobals.pSceneLib ? g_SysGobals.pSceneLib->GetSceneAttrib(m->GetSceneID()) : nullptr;
    t += u"\n" + MateText(18127) + (scene ? MateText(scene->m_dwNameTextID) : MateText(18129));
    t += u"\n";
    const auto* soldier = dynamic_cast<const CSoldier*>(obj);
    if (!player || player->GetSceneID() != m->GetSceneID())
        t += MateText(35291);
    else if ((soldier && soldier->IsLieState()) || MateDistanceSquared(*player, x, z) >= kFarSquared)
        t += MateText(35292);
    else
        t += MateText(35293);
    if (data) t += u"\n" + MateText(1993) + MateNumber(data->GetTeamInfo().nPrestige);
    return t;
}

void CNUITeammate::ApplyMemberTooltip(CUIWndBase& portrait, int slot)
{
    // No tooltip over an open member menu.
    if (m_Menus[0].IsRender() || m_Menus[1].IsRender())
    {
        portrait.SetItemTips(static_cast<const char16_t*>(nullptr));
        return;
    }
    const std::u16string text = BuildMemberTooltip(slot);
    if (text.empty()) return;
    UI_ITEM_TOOTIPS_DESC desc(0, nullptr);
    size_t begin = 0;
    for (int line = 0; begin <= text.size(); ++line)
    {
        const size_t end = std::min(text.find(u'\n', begin), text.size());
        const std::u16string part = text.substr(begin, end - begin);
        desc.AddString(part.c_str(), line == 2 ? kNameColor : kTitleColor, 0, 0, 0, 0);
        if (line == 1) desc.AddLine(10);
        begin = end + 1;
    }
    portrait.SetItemTips(&desc, static_cast<ENUM_TOOTIPS_POS_TYPE>(4));
}

void CNUITeammate::SyncFrame()
{
    const CSoldier* player = MateLocalPlayer();
    if (!m_bBuilt || !player) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    CNUITeammateSlots& slots = GetSlots();
    const STeammateSlotIds& ids = slots.Ids();
    const int shown = m_nMemberCount < ids.slots ? m_nMemberCount : ids.slots;
    for (int i = 0; i < m_nMemberCount; ++i)
    {
        SComradeInArmsInfoEx& m = m_Members[i];
        const auto* unit = dynamic_cast<const CBattleUnit*>(MemberObject(m));
        if (unit)
        {
            m.fHP = unit->GetHP();
            m.fMaxHP = unit->GetMaxHP();
            m.fMaxHP0 = unit->GetMaxHP0();
            m.fMP = unit->GetMana();
            m.fMaxMP = unit->GetMaxMana();
            m.fMaxMP0 = unit->GetMaxMana0();
            if (C2DBillboardMngBase* plates = C2DBillboardMngBase::GetInstance())
                plates->SetBillboardBlood(unit->GetInfoBillboardIndex(), static_cast<int>(m.fHP),
                                          static_cast<int>(m.fMaxHP0) + static_cast<int>(m.fMaxHP));
            if (!m.nBillboard && data)
                m.nBillboard = data->ChangeBillboardTypeByCRID(MateCRID(m), MateIDCard(m), kMateBillboardType, 1);
        }
        else
            m.fHP = m.fMaxHP = m.fMaxHP0 = m.fMP = m.fMaxMP = m.fMaxMP0 = 0;
    }
    for (int i = 0; i < ids.slots; ++i)
    {
        const DWORD n = static_cast<DWORD>(i);
        slots.GetStaticPic(ids.portrait + n).SetPicEffectColor(0, 0xFFFFFFFFu);
        slots.GetStaticPic(ids.lying + n).ShowWindow(0);
        if (i >= shown) continue;
        const SComradeInArmsInfoEx& m = m_Members[i];
        CUICtrlProgressBar& health = slots.GetProgressBar(ids.health + n);
        health.SetRange(0, static_cast<int>(m.fMaxHP0) + static_cast<int>(m.fMaxHP));
        health.SetPos(static_cast<int>(m.fHP));
        CUICtrlProgressBar& mana = slots.GetProgressBar(ids.mana + n);
        mana.SetRange(0, static_cast<int>(m.fMaxMP0) + static_cast<int>(m.fMaxMP));
        mana.SetPos(static_cast<int>(m.fMP));
        if (m.GetSceneID() != player->GetSceneID()) continue;
        CUICtrlPic& portrait = slots.GetStaticPic(ids.portrait + n);
        const auto* soldier = dynamic_cast<const CSoldier*>(GetSceneObjByCRID(MateCRID(m)));
        if (soldier && soldier->IsActived() && soldier->GetIDCard() == MateIDCard(m) && soldier->IsLieState())
        {
            slots.GetStaticPic(ids.lying + n).ShowWindow(1);
            portrait.SetPicEffectColor(kDarkColor, 0xFFFFFFFFu);
        }
        else if (MateDistanceSquared(*player, m.GetPosX(), m.GetPosZ()) >= kFarSquared)
            portrait.SetPicEffectColor(kDarkColor, 0xFFFFFFFFu);
        else
            portrait.SetPicEffectColor(0, 0xFFFFFFFFu);
    }
    if (m_nHovered >= 0) QueryPositionsThrottled();
}

void CNUITeammate::RefreshPositions()
{
    if (!m_bBuilt) return;
    RefreshMembers();
    if (CPlayerData* data = CPlayerData::GetPlayerData()) data->QueryTeamNumberPos();
}

void CNUITeammate::QueryPositionsThrottled()
{
    const DWORD now = GetTickCount();
    if (m_bQueried && now - m_dwLastQuery <= kQueryMs) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    m_bQueried = 1;
    m_dwLastQuery = now;
    data->QueryTeamNumberPos();
}

void CNUITeammate::ClearTeam()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    for (int i = 0; i < CPlayerData::COMRADES; ++i)
    {
        SComradeInArmsInfoEx* record = data->GetComrade(i);
        if (!record) continue;
        data->ChangeBillboardTypeByCRID(MateCRID(*record), MateIDCard(*record), kMateBillboardType, 0);
        record->Cleanup();
    }
    RefreshMembers();
}

void CNUITeammate::ResetPanel()
{
    if (CChecker::GetChecker() && MateLocalPlayer() && CPlayerData::GetPlayerData()) ClearTeam();
    m_nMemberCount = 0;
    m_bTeamFull = 0;
    if (m_bBuilt)
    {
        m_bShown = 0;
        CUIWndDialog::ShowWindow(0);
    }
    m_nHovered = -1;
}

const char16_t* CNUITeammate::GetMemberName(unsigned idCard) const
{
    for (int i = 0; i < m_nMemberCount; ++i)
        if (MateIDCard(m_Members[i]) == idCard) return m_Members[i].GetName();
    return nullptr;
}

void CNUITeammate::OnTeamNotice(int id, int, int, int, const void*)
{
    if (id != 13549 || !m_bBuilt || !m_bShown) return;
    CNUITeammateSlots& slots = GetSlots();
    for (int i = 0; i < m_nMemberCount && i < slots.Ids().slots; ++i)
        ApplyMemberTooltip(slots.GetStaticPic(slots.Ids().portrait + static_cast<DWORD>(i)), i);
}

void CNUITeammate::SetMembers(int count, int leader)
{
    m_nMemberCount = count < 0 ? 0 : count > kMaxListed ? kMaxListed : count;
    m_bLeader = leader ? 1 : 0;
    m_bTeamFull = count > 18 ? 1 : 0;
}

void CNUITeammate::SetMemberName(unsigned idCard, const std::u16string& name)
{
    for (int i = 0; i < m_nMemberCount; ++i)
        if (MateIDCard(m_Members[i]) == idCard)
        {
            m_Members[i].SetName(name.c_str());
            return;
        }
    if (m_nMemberCount >= kMaxListed) return;
    SComradeInArmsInfoEx& m = m_Members[m_nMemberCount++];
    m.Cleanup();
    m.nInUse = 1;
    m.nGlobleID = static_cast<int32_t>(idCard);
    m.SetName(name.c_str());
}

void CNUITeammate::HoverSlot(int slot)
{
    CChecker* checker = CChecker::GetChecker();
    const SComradeInArmsInfoEx* m = slot >= 0 && slot < GetSlots().Ids().slots ? GetMember(slot) : nullptr;
    if (!m)
    {
        if (checker) checker->UnUIBeActiveUnitCRID();
        return;
    }
    m_nHovered = slot;
    SComradeInArmsInfoEx& member = m_Members[slot];
    if (const CSceneObj* obj = MemberObject(member); obj && obj->IsActived())
    {
        member.fHP = obj->GetHP();
        member.fMaxHP = obj->GetMaxHP();
        member.fMaxHP0 = obj->GetMaxHP0();
        member.fMP = obj->GetMana();
        member.fMaxMP = obj->GetMaxMana();
        const float x = obj->GetPos()->x, z = obj->GetPos()->z;
        std::memcpy(&member.nPosX, &x, sizeof x);
        std::memcpy(&member.nPosZ, &z, sizeof z);
    }
    else
        QueryPositionsThrottled();
    if (m_bBuilt)
        ApplyMemberTooltip(GetSlots().GetStaticPic(GetSlots().Ids().portrait + static_cast<DWORD>(slot)), slot);
    if (checker && checker->IsAbsCmd())
    {
        if (IsTeamMemberInRange(MateCRID(member), MateIDCard(member), kPickRange))
            checker->SetUIBeActiveUnitCRID(MateCRID(member));
        else
            checker->UnUIBeActiveUnitCRID();
        m_bPick = 1;
    }
}

void CNUITeammate::ClickSlot(int slot, DWORD button)
{
    const SComradeInArmsInfoEx* m = GetMember(slot);
    if (!m || slot >= GetSlots().Ids().slots) return;
    m_nSelected = slot;
    CChecker* checker = CChecker::GetChecker();
    if (button == 3)
    {
        if (MateItemDragged())
        {
            if (CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg())
                shell->ApplyToPlayer(MateIDCard(*m), static_cast<int>(MateCRID(*m)), 2, m->GetName());
            return;
        }
        if (!m_bPick)
        {
            // The member's tooltip would lie over the menu: it goes while the menu is open.
            if (CUIWndBase* tip = CUIWndBase::GetTooltipsWnd(); tip && tip->GetFatherWnd() == this)
                CUIWndBase::SetTooltipsWnd(nullptr);
            GetMenu(m_bLeader ? kMenuLeader : kMenuMember).ShowWindow(1);
        }
        return;
    }
    if (button == 1 && checker && checker->IsAbsCmd())
    {
        if (!IsTeamMemberInRange(MateCRID(*m), MateIDCard(*m), kPickRange)) PlaySoundInUI(570, 0, SORREL_PLAYMODE_ONCE);
        return;
    }
    QueryPositionsThrottled();
    if (CNUIRadar* radar = CNUIRadar::GetInstance()) radar->HighlightTeammate(static_cast<int32_t>(MateIDCard(*m)));
}

void CNUITeammate::ShowConfirm(int command, DWORD first, DWORD second)
{
    const std::u16string text = MateText(first) + u"\n" + MateText(second);
    CUICtrlMessageBox* box = ShowMessageBoxEx(nullptr, text.c_str(), nullptr, 0);
    if (!box)
    {
        DoMenuCommand(command);
        return;
    }
    box->SetOnOKFunction(new CTeammateConfirm(command));
    box->ClearOnCancelFunction();
}

void CNUITeammate::ClickMenu(int id)
{
    const SComradeInArmsInfoEx* m = GetMember(m_nSelected);
    if (!m) return;
    m_nLastCommand = id;
    const CNUITaskList* tasks = CNUITaskList::GetInstance();
    switch (id)
    {
        case 2:
            if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance())
            {
                chat->AddPrivateName(m->GetName(), kMateNoID, MateIDCard(*m));
                chat->BeginWhisper(m->GetName());
            }
            break;
        case 3:
        case 4:
            if (CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg())
                shell->ApplyToPlayer(MateIDCard(*m), static_cast<int>(MateCRID(*m)), id, m->GetName());
            break;
        case 6:
            if (CNUIOtherPlayerMng* view = CNUIOtherPlayerMng::GetInstance())
            {
                view->Show(0);
                view->SetTargetObj(MateCRID(*m));
                view->Show(1);
            }
            break;
        case 7:
            if (tasks && !tasks->CheckTeamTaskLimit())
                ShowConfirm(7, 35013, 35010);
            else
                DoMenuCommand(7);
            break;
        case 9:
        case 5:
            if (tasks && !tasks->CheckTeamTasks())
                ShowConfirm(id, id == 9 ? 35011 : 35012, id == 9 ? 35008 : 35009);
            else
                DoMenuCommand(id);
            break;
        case 8:
            if (CNUITeamCtrl* name = CNUITeamCtrl::GetInstance()) name->ShowWindow(1);
            break;
        case 14:
            DoMenuCommand(14);
            break;
        default:
            break;
    }
}

void CNUITeammate::DoMenuCommand(int command)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    const SComradeInArmsInfoEx* m = GetMember(m_nSelected);
    if (!data) return;
    switch (command)
    {
        case 5:
            data->SendLeaveTeamToServer();
            if (MateHasTeamTask())
                if (const char16_t* text = Quillet_GetStringW(26771)) ShowMsgBall(text, 0, kMateNoID, nullptr, 0);
            break;
        case 7:
            if (!m) return;
            data->ChangeBillboardTypeByCRID(MateCRID(*m), MateIDCard(*m), kMateBillboardType, 0);
            data->SendDismissTeamMemberToServer(MateCRID(*m), MateIDCard(*m));
            m_dwLastKicked = MateCRID(*m);
            break;
        case 9:
        {
            const CSoldier* player = MateLocalPlayer();
            const uint32_t body[2] = {player ? player->GetCRID() : kMateNoID, player ? player->GetIDCard() : kMateNoID};
            SYS_Message(4221, 1, 0xFFFF, 0xFFFF, body, sizeof body);
            if (MateHasTeamTask())
                if (const char16_t* text = Quillet_GetStringW(26770)) ShowMsgBall(text, 0, kMateNoID, nullptr, 0);
            break;
        }
        case 14:
            if (m) data->SendTransferTeamCaptainToServer(MateCRID(*m), MateIDCard(*m));
            break;
        default:
            break;
    }
}

void CNUITeammate::Render(LONG x, LONG y)
{
    SyncFrame();
    CUIWndDialog::Render(x, y);
    // The sub-panels are not layered windows: the panel draws the controls of the one in use, or
    // the toggle, at its own position.
    const LONG X = x + GetX(), Y = y + GetY();
    if (m_bExpanded)
    {
        CNUITeammateSlots& slots = GetSlots();
        slots.Render(X - slots.GetX(), Y - slots.GetY());
    }
    else if (m_Toggle.IsRender())
        m_Toggle.Render(X, Y);
    if (CUIDriver* drv = CUIDriver::s_pDriver; drv && !m_strTitle.empty())
    {
        PlaceTitle();
        drv->ShowString(m_strTitle.c_str(), static_cast<int>(m_strTitle.size()), m_nTitleX, m_nTitleY, kTitleColor, 0,
                        1, 0);
    }
}

void CNUITeammate::LogicChild(const SMOUSEINFO& m)
{
    if (!m_bBuilt) return;
    GetSlots().LogicChild(m);
    if (m_Toggle.IsRender()) m_Toggle.LogicChild(m);
}

void CNUITeammate::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    if (!m_bBuilt || !m_bExpanded) return;
    CNUITeammateSlots& slots = GetSlots();
    slots.MouseOn(x, y, wheel);
    HoverSlot(slots.SlotOfChild(slots.GetActiveChildWndIndex()));
}

void CNUITeammate::MouseOut()
{
    CUIWndDialog::MouseOut();
    if (CChecker* checker = CChecker::GetChecker()) checker->UnUIBeActiveUnitCRID();
    m_nHovered = -1;
    m_bPick = 0;
}

void CNUITeammate::Click(DWORD button, LONG x, LONG y)
{
    if (!m_bBuilt) return;
    if (!m_bExpanded)
    {
        Expand(1);
        return;
    }
    CNUITeammateSlots& slots = GetSlots();
    slots.Click(button, x, y);
    const int child = slots.GetActiveChildWndIndex();
    if (child == static_cast<int>(slots.Ids().collapse))
        Expand(0);
    else if (const int slot = slots.SlotOfChild(child); slot >= 0)
        ClickSlot(slot, button);
}

void CNUITeammate::DbClick(DWORD, LONG, LONG)
{
    if (!m_bBuilt || !m_bExpanded) return;
    CNUITeammateSlots& slots = GetSlots();
    if (const int slot = slots.SlotOfChild(slots.GetActiveChildWndIndex()); slot >= 0) ClickSlot(slot, 3);
}

void CNUITeammate::QueryPic()
{
    CUIWndDialog::QueryPic();
    m_Single.QueryPic();
    m_Double.QueryPic();
}

void CNUITeammate::ReleasePic()
{
    CUIWndDialog::ReleasePic();
    m_Single.ReleasePic();
    m_Double.ReleasePic();
}

void CNUITeammate::ShowWindow(int show)
{
    m_bShown = show && m_nMemberCount > 0 ? 1 : 0;
    if (m_bBuilt) CUIWndDialog::ShowWindow(m_bShown);
}
