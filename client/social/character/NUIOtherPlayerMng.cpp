#include "client/social/character/NUIOtherPlayerMng.h"

#include <cstring>

#include "base/records/TradePraiseInfo.h"
#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/social/SocialCaptionTexts.h"
#include "client/social/character/ChengHao.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/social/chat/NUIChatSerchWords.h"
#include "objects/playerdata/PlayerData.h"
#include "objects/playerdata/PlayerDataStruct.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/command/CRIDTable.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "win32/clock.h"
#include "win32ui/messages.h"

namespace
{
std::u16string LookText20(const char16_t* text)
{
    std::u16string s = text ? text : u"";
    if (s.size() > 20) s.resize(20);
    return s;
}

std::u16string LookWide(const char16_t* text, size_t capacity)
{
    size_t n = 0;
    while (n < capacity && text[n]) ++n;
    return LookText20(std::u16string(text, n).c_str());
}

CSceneObj* LookSceneObj(DWORD crid)
{
    return crid == 0xFFFFFFFFu ? nullptr : dynamic_cast<CSceneObj*>(CRTable_GetCmdReceiver(crid));
}
}  // namespace

SOtherPlayerSummary SummaryFromRecord(const SOtherPlayerInfo& r)
{
    SOtherPlayerSummary s;
    s.nPortrait = static_cast<int32_t>(r.dwPortraitID);
    s.nPrefix = static_cast<int32_t>(r.dwMonickerIndex);
    s.nProfession = r.nSingle[0];
    s.nPrestige = r.nSingle[1];
    s.nAge = r.nSingle[2];
    s.nCountry = r.nSingle[3];
    s.nValue[0] = r.nSingle[4];
    s.nValue[1] = r.nSingle[6];
    s.nLevel = r.nSingle[5];
    s.nAltProfession = r.nBit30;
    s.strName = LookWide(r.szName, PD_WIDE_NAME_LEN);
    s.strAlias = LookWide(r.szMonicker, PD_WIDE_NAME_LEN);
    // The look entries: the pairs of bits 7 to 17, then those of bit 31 and of second-mask bit 3.
    for (int i = 0; i < 11; ++i) s.dwLook[i] = static_cast<DWORD>(r.nPair[i][0]);
    s.dwLook[11] = static_cast<DWORD>(r.nBit31);
    s.dwLook[12] = static_cast<DWORD>(r.nSecondBit3[0]);
    return s;
}

int CNUIOtherPlayerMng::Create()
{
    // Made with the program, before the message pool: F9 reaches it from the game's first entry.
    Valid();
    m_Basic.Create(this);
    m_Equip.Create(this);
    if (gFormulaParaSet.g_CustomVersion <= 1)
    {
        m_Basic.DisableWindow(1);
        m_Equip.DisableWindow(1);
    }
    return 1;
}

void CNUIOtherPlayerMng::SetTargetObj(DWORD crid)
{
    m_dwCRID = crid;
    if (CSceneObj* obj = LookSceneObj(crid)) m_dwPlayerID = obj->GetGlobalID();
    m_bByID = 0;
}

void CNUIOtherPlayerMng::SetTargetID(DWORD objectID, DWORD playerID)
{
    m_dwCRID = objectID;
    m_dwPlayerID = playerID;
    m_bByID = 1;
}

void CNUIOtherPlayerMng::LockEquipTab(int lock)
{
    if (lock && m_Equip.IsShown())
    {
        m_Equip.ShowWindow(0);
        m_Basic.ShowWindow(1);
        m_bShown = 1;
        m_bBasicCurrent = 1;
    }
    if (m_Basic.IsBuild()) m_Basic.GetButton(CNUIOtherPlayerBasic::kRadioEquip).SetWindowActive(lock ? 0 : 1);
}

void CNUIOtherPlayerMng::Show(int show)
{
    if (show)
    {
        LoadTargetFromScene();
        m_Basic.ClearData();
        m_Equip.ClearData();
        m_Equip.ShowWindow(0);
        m_Basic.ShowWindow(1);
        m_bShown = 1;
        m_bBasicCurrent = 1;
        RequestPlayerTitles(m_dwPlayerID);
        return;
    }
    m_Basic.ShowWindow(0);
    m_Equip.ShowWindow(0);
    m_bShown = 0;
    m_dwCRID = m_dwPlayerID = 0xFFFFFFFFu;
    m_dwEquipQueryTick = m_dwLookQueryTick = 0;
    m_Equip.FreeItems();
}

void CNUIOtherPlayerMng::LoadTargetFromScene()
{
    CSceneObj* obj = LookSceneObj(m_dwCRID);
    const bool found = obj && obj->GetGlobalID() == m_dwPlayerID;
    if (!obj)
        m_Summary = SOtherPlayerSummary();
    else if (found)
    {
        m_Summary.nAge = static_cast<int32_t>(obj->GetAge());
        m_Summary.nPortrait = obj->GetPortraitID();
        m_Summary.nCountry = obj->GetCountry();
        m_Summary.nLevel = static_cast<int32_t>(obj->GetLevel());
        m_Summary.nProfession = obj->GetProfession();
        m_Summary.strName = LookText20(obj->GetNameText());
        PickEquipLayout(m_Summary.nProfession);
    }
    if (m_Basic.IsBuild()) m_Basic.GetButton(CNUIOtherPlayerBasic::kApply0).SetWindowActive(found ? 1 : 0);
    if (m_Equip.IsBuild()) m_Equip.GetButton(CNUIOtherPlayerEquip::kApply0).SetWindowActive(found ? 1 : 0);
}

void CNUIOtherPlayerMng::RequestLook()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    const DWORD now = GetTickCount();
    if (!data || (m_dwLookQueryTick != 0 && now - m_dwLookQueryTick <= kQueryGap)) return;
    data->QueryOtherPlayerInfo(m_bByID ? m_dwPlayerID : m_dwCRID, 0, m_bByID, 0);
    m_dwLookQueryTick = now ? now : 1;
}

void CNUIOtherPlayerMng::RequestEquipLook()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    const DWORD now = GetTickCount();
    if (!data || (m_dwEquipQueryTick != 0 && now - m_dwEquipQueryTick <= kQueryGap)) return;
    data->QueryOtherPlayerInfo(m_bByID ? m_dwPlayerID : m_dwCRID, 1, m_bByID, 0);
    m_dwEquipQueryTick = now ? now : 1;
}

void CNUIOtherPlayerMng::SwitchTab(int tab)
{
    PlaySoundInUI(574, 1, SORREL_PLAYMODE_ONCE);
    CUIWndDialog& from = tab == 1 ? static_cast<CUIWndDialog&>(m_Basic) : m_Equip;
    CUIWndDialog& to = tab == 1 ? static_cast<CUIWndDialog&>(m_Equip) : m_Basic;
    from.ShowWindow(0);
    to.SetWindowPosition(from.GetX(), from.GetY());
    to.ShowWindow(1);
    m_bBasicCurrent = tab == 1 ? 0 : 1;
}

void CNUIOtherPlayerMng::PickEquipLayout(int profession)
{
    if (!m_Equip.IsCreated()) m_Equip.Create(this);
    const int female = profession == 0 || profession == 2 || profession == 5 ? 1 : 0;
    if (female == m_bFemale) return;
    m_Equip.ReloadUI(female ? "NUI_LOOK_Womman" : "NUI_LOOK");
    m_bFemale = female;
    m_Equip.ApplyZhanHunSwitch();
}

void CNUIOtherPlayerMng::OnLookData(int kind, int)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    const SOtherPlayerSummary look = SummaryFromRecord(data->GetOtherPlayerInfo());
    if (kind == 0)
    {
        PickEquipLayout(look.nProfession);
        const SOtherPlayerSummary kept = m_Summary;
        m_Summary = look;
        for (int i = 0; i < 13; ++i) m_Summary.dwLook[i] = kept.dwLook[i];
        m_Summary.dwMainHand = kept.dwMainHand;
        m_Summary.dwOffHand = kept.dwOffHand;
        m_Basic.Refresh();
        return;
    }
    for (int i = 0; i < 13; ++i) m_Summary.dwLook[i] = look.dwLook[i];
    m_Equip.RefreshFromLook();
}

void CNUIOtherPlayerMng::OnTradePraise(int id, int p1, int p2, int, const void* data, int length)
{
    if (id != 13544) return;
    if (m_Basic.IsBuild()) m_Basic.SetHeldLabelCaption(u"");
    CSceneObj* self = GetLocalPlayer();
    const CTradePraiseInfo* record =
        data && length > 0 ? CTradePraiseInfo::FromBuffer(data, static_cast<uint32_t>(length)) : nullptr;
    if (!self || !record || self->GetGlobalID() == record->GetGlobleID() || p2 > p1) return;
    const uint32_t index = static_cast<uint32_t>(p2);
    if (index == record->size())
    {
        const char16_t* text = record->GetUserPraise();
        m_Basic.SetHeldLabelCaption(text ? text : u"");
        return;
    }
    uint32_t i = 0;
    for (auto it = record->begin(); it != record->end(); ++it, ++i)
        if (i == index)
        {
            const char16_t* text = Quillet_GetStringW(it->dwPraiseID);
            m_Basic.SetHeldLabelCaption(text ? text : u"");
            return;
        }
}

void CNUIOtherPlayerMng::OnEquipNotice(int id, int, int, int, const void* data, int length)
{
    if (id != 13511 || !data || length < 16) return;
    uint32_t head[4];
    std::memcpy(head, data, sizeof head);
    if (head[0] != m_dwPlayerID || head[1] != 3) return;
    m_Equip.OnItemRecord(static_cast<int>(head[2]), static_cast<const uint8_t*>(data) + 16, length - 16);
}

int CNUIOtherPlayerMng::ReceiveMsg(UINT msg, int param1, int)
{
    if (msg != WM_KEYDOWN || param1 != kKeyF9) return 1;
    CSceneObj* self = GetLocalPlayer();
    if (!self) return 1;
    m_dwCRID = self->GetCRID();
    m_dwPlayerID = self->GetGlobalID();
    m_bByID = 1;
    if (CNUIChatSerchWords* names = CNUIChatSerchWords::GetInstance())
        for (const char16_t* name : {CaptionText(kCaptionSelfName, u"自己"), CaptionText(kCaptionSelfNameMe, u"我")})
            names->AddName(name);
    Show(1);
    return 1;
}

void CNUIOtherPlayerMng::Whisper()
{
    CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance();
    if (!chat) return;
    chat->AddPrivateName(m_Summary.strName.c_str(), m_dwCRID, m_dwPlayerID);
    chat->BeginWhisper(m_Summary.strName.c_str());
}

void CNUIOtherPlayerMng::ApplyKind3()
{
    if (CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg())
        shell->ApplyToPlayer(m_dwPlayerID, static_cast<int>(m_dwCRID), 3, m_Summary.strName.c_str());
}

void CNUIOtherPlayerMng::ApplyKind0()
{
    CSceneObj* obj = LookSceneObj(m_dwCRID);
    if (obj && obj->IsPlayerObj() && obj->GetGlobalID() == m_dwPlayerID)
    {
        if (CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg())
            shell->ApplyToPlayer(m_dwPlayerID, static_cast<int>(m_dwCRID), 0, m_Summary.strName.c_str());
        return;
    }
    const char16_t* text = Quillet_GetStringW(26698);
    ShowMsgBall(text ? text : u"", 0, 0xFFFFFFFFu, nullptr, -1);
}
