#include "client/social/hirelings/NUIHCEducate.h"

#include <cstring>

#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/common/SetPicByItem.h"
#include "client/social/CorpsCaptionTexts.h"
#include "client/social/hirelings/EducateData.h"
#include "objects/battle/BattleUnit.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "system/core/SysMessage.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlPic.h"

namespace
{
constexpr int kEducatePanel = 23;
constexpr int kEducatePics[7] = {7, 8, 9, 10, 11, 4, 5};  // by slot
constexpr DWORD kEducateAllowed = 0x404AA8A9u;
constexpr DWORD kEducateRefused = 0x40C90606u;
const char16_t* EducateButtonTip()
{
    return CaptionText(kCaptionGuardTrainButton, u"侍卫培练功能按钮");
}

void EducateBall(const char16_t* text)
{
    if (text) ShowMsgBall(text, 0, 0xFFFFFFFFu, nullptr, -1);
}

void EducateBallText(uint32_t id)
{
    EducateBall(Quillet_GetStringW(id));
}

// Word `index` of the data; bytes the data lacks count as 0.
uint32_t EducateWord(const void* data, int length, int index)
{
    uint8_t bytes[4] = {};
    const int at = index * 4;
    if (data)
        for (int i = 0; i < 4; ++i)
            if (at + i < length) bytes[i] = static_cast<const uint8_t*>(data)[at + i];
    uint32_t v = 0;
    std::memcpy(&v, bytes, 4);
    return v;
}

bool EducatePlayerDead()
{
    const auto* unit = dynamic_cast<const CBattleUnit*>(GetLocalPlayer());
    return unit && unit->GetBattleUnitLogic() == 8;
}
}  // namespace

CNUIHCEducate::CNUIHCEducate() : m_pData(new SEducateData) {}

CNUIHCEducate::~CNUIHCEducate()
{
    delete m_pData;
}

int CNUIHCEducate::SlotOf(int picture) const
{
    for (int s = 0; s < 7; ++s)
        if (kEducatePics[s] == picture) return s;
    return -1;
}

int CNUIHCEducate::Create()
{
    if (IsBuild()) return 1;
    InitUIWindow("NUI_HOUSECARL_EDUCATEMENU", 0, 0);
    if (GetX() == 0 || GetY() == 0) SetWindowPosition(240, 50);
    ShowWindow(0);
    for (int pic : {4, 5, 14, 6, 7, 8, 9, 10, 11}) RegistryAndActiveChild(pic, 1);
    for (int pic : kEducatePics) GetStaticPic(pic).SetPicStyle(static_cast<ENUM_PIC_STYLE>(1));
    SetChildWndRenderState(4, 1);
    SetChildWndRenderState(5, 1);
    for (int pic : {7, 8, 9, 10, 11, 14, 6}) SetChildWndRenderState(pic, 0);
    m_hEmptyPic = GetStaticPic(7).GetPic();
    m_hTenancyActivePic = GetStaticPic(14).GetPic();
    m_hTenancyClosedPic = GetStaticPic(6).GetPic();
    GetStaticPic(5).SetPic(m_hTenancyClosedPic);
    GetStaticPic(4).SetPic(m_hTenancyClosedPic);
    GetSafeChildWnd(12, 1)->SetItemTips(EducateButtonTip());
    GetSafeChildWnd(13, 1)->SetItemTips(EducateButtonTip());
    SetScreenMoveRange();
    SetAlphaFillFlag(0);
    return 1;
}

void CNUIHCEducate::ShowWindow(int show)
{
    // The menu is switched off: asking to show it only says so.
    if (show) EducateBall(CaptionText(kCaptionGuardTrainClosed, u"该功能暂时关闭。"));
}

void CNUIHCEducate::ClearData()
{
    for (int pic = 7; pic <= 11; ++pic) SetChildWndRenderState(pic, 0);
    SetChildWndRenderState(12, 0);
    SetChildWndRenderState(13, 1);
    delete m_pData;
    m_pData = nullptr;
}

void CNUIHCEducate::DrawCell(int picture, int slot, SPDItem* item, bool withTips)
{
    CUICtrlPic& pic = GetStaticPic(picture);
    if (item)
    {
        SetPicByItem(&pic, item);
        return;
    }
    pic.DelPic();
    if (slot < 5)
        pic.SetPic(m_hEmptyPic);
    else
        pic.SetPic(m_pData && m_pData->nTenancy[slot - 5] == 1 ? m_hTenancyActivePic : m_hTenancyClosedPic);
    if (withTips) pic.SetItemTips(static_cast<const char16_t*>(nullptr));
}

void CNUIHCEducate::RefreshItemSlot(int x, int y)
{
    if (x < 0 || x > 6 || !IsBuild() || !m_pData) return;
    CPlayerData* pd = CPlayerData::GetPlayerData();
    DrawCell(kEducatePics[x], x, pd ? pd->GetPDItem(kEducatePanel, x, y) : nullptr, false);
}

void CNUIHCEducate::RefreshSlotPic(int picture)
{
    const int slot = SlotOf(picture);
    if (!m_pData || slot < 0) return;
    SetChildWndBackColor(picture, 0);
    CPlayerData* pd = CPlayerData::GetPlayerData();
    DrawCell(picture, slot, pd ? pd->GetPDItem(kEducatePanel, slot, 0) : nullptr, true);
}

void CNUIHCEducate::RefreshAllSlots()
{
    if (!IsBuild()) return;
    for (int pic : {4, 5, 7, 8, 9, 10, 11}) RefreshSlotPic(pic);
}

void CNUIHCEducate::RefreshTenancySlot(int i)
{
    if (i == 0 || i == 1) RefreshSlotPic(i == 0 ? 4 : 5);
}

void CNUIHCEducate::ShowSlots(int n)
{
    if (n < 1 || n > 5) return;
    for (int i = 0; i < 5; ++i)
    {
        const int show = i < n ? 1 : 0;
        CUIWndBase* pic = GetChild(7 + i);
        if (pic && pic->IsRender() != show) SetChildWndRenderState(7 + i, show);
    }
}

int CNUIHCEducate::CheckGrade(int grade)
{
    const CSceneObj* player = GetLocalPlayer();
    if (!player) return 0;
    const int level = static_cast<int>(player->GetLevel());
    if (level >= 100 || level / 10 + 1 >= grade) return 1;
    EducateBallText(44364);
    return 0;
}

void CNUIHCEducate::OnEducationDone(int slot)
{
    if (slot < 0 || slot > 6) return;
    EducateBallText(44224 + slot);
    GetStaticPic(kEducatePics[slot]).SetItemGfxType(2);
    RefreshSlotPic(kEducatePics[slot]);
}

void CNUIHCEducate::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    for (int pic : {5, 14, 4, 6, 7, 8, 9, 10, 11}) SetChildWndBackColor(pic, 0);
    const int picture = GetActiveChildWndIndex();
    const int slot = SlotOf(picture);
    if (slot < 0) return;
    GetStaticPic(picture).SetItemGfxType(0);
    CPlayerData* pd = CPlayerData::GetPlayerData();
    SPDItem* held = pd ? pd->GetMousePDItem() : nullptr;
    if (!held) return;
    const int allowed =
        pd->TryPutPDItemTo(held, kEducatePanel, static_cast<BYTE>(slot), 0, pd->GetPDItem(kEducatePanel, slot, 0));
    SetChildWndBackColor(picture, allowed ? kEducateAllowed : kEducateRefused);
}

void CNUIHCEducate::MouseOut()
{
    CUIWndDialog::MouseOut();
    for (int pic : {4, 5, 7, 8, 9, 10, 11}) SetChildWndBackColor(pic, 0);
}

void CNUIHCEducate::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex(), button);
}

void CNUIHCEducate::OnChildClick(int child, DWORD button)
{
    if (EducatePlayerDead()) return;
    CPlayerData* pd = CPlayerData::GetPlayerData();
    if (child == 4 || child == 5)
    {
        if (m_pData) ClickTenancySlot(child, button);
    }
    else if (child >= 7 && child <= 11)
    {
        if (m_pData) ClickEducationSlot(child, button);
    }
    else if (child == 13)
        SYS_Message(4558, 1, 0xFFFF, 0xFFFF, nullptr, 0);
    else if (child == 12)
        SYS_Message(4558, 2, 0xFFFF, 0xFFFF, nullptr, 0);
    else if (!(button == 1 && (!pd || !pd->GetMousePDItem())))
        EducateBallText(44365);
}

void CNUIHCEducate::PutHeld(int picture, int slot, SPDItem* held, SPDItem* item)
{
    CPlayerData* pd = CPlayerData::GetPlayerData();
    if (IsHousecarlItem(held->GetExcelID()) && !CheckGrade(static_cast<int32_t>(held->m_dwHousecarl[9]))) return;
    if (pd->PutPDItemTo(held, kEducatePanel, static_cast<BYTE>(slot), 0, item, 1) == E_FAIL) return;
    SetChildWndBackColor(picture, 0);
    RefreshItemSlot(slot, 0);
}

void CNUIHCEducate::ClickEducationSlot(int picture, DWORD button)
{
    CPlayerData* pd = CPlayerData::GetPlayerData();
    if (m_pData->bTraining || button != 1 || !pd) return;
    const int slot = SlotOf(picture);
    SPDItem* item = pd->GetPDItem(kEducatePanel, slot, 0);
    if (SPDItem* held = pd->GetMousePDItem())
        PutHeld(picture, slot, held, item);
    else if (item)
    {
        pd->TakeupPDItem(item, 1);
        RefreshAllSlots();
    }
}

void CNUIHCEducate::ClickTenancySlot(int picture, DWORD button)
{
    CPlayerData* pd = CPlayerData::GetPlayerData();
    if (m_pData->bTraining || button != 1 || !pd) return;
    const int tenancy = picture == 4 ? 0 : 1;
    const int slot = SlotOf(picture);
    SPDItem* item = pd->GetPDItem(kEducatePanel, slot, 0);
    SPDItem* held = pd->GetMousePDItem();
    if (pd->GetTanencyPanelState(tenancy) == 1)
    {
        if (held)
            PutHeld(picture, slot, held, item);
        else if (item)
        {
            pd->TakeupPDItem(item, 1);
            RefreshSlotPic(picture);
        }
        return;
    }
    if (held)
    {
        EducateBallText(44234);
        return;
    }
    if (!item) return;
    pd->TakeupPDItem(item, 1);
    RefreshSlotPic(picture);
    if (tenancy == 1) EducateBallText(44234);
}

void CNUIHCEducate::OnNotice(int id, int sub, int p2, int, const void* data, int length)
{
    if (!IsBuild()) Create();
    if (id != kNotice || sub < 1 || sub > 7) return;
    CPlayerData* pd = CPlayerData::GetPlayerData();
    switch (sub)
    {
        case 1:
        {
            if (!m_pData) return;
            const uint32_t excel = EducateWord(data, length, 0);
            const int32_t state = static_cast<int32_t>(EducateWord(data, length, 1));
            const int tenancy = excel == 440022 ? 0 : excel == 440023 ? 1 : -1;
            if (tenancy < 0) return;
            m_pData->nTenancy[tenancy] = state;
            if (pd) pd->SetTanencyPanelState(tenancy, state);
            if (state != 1) EducateBallText(44234);
            RefreshSlotPic(tenancy == 0 ? 4 : 5);
            return;
        }
        case 2:
            ShowSlots(static_cast<int32_t>(EducateWord(data, length, 0)));
            RefreshAllSlots();
            return;
        case 3:
        case 4:
        case 5:
        {
            const int running = sub == 5 ? 0 : 1;
            SetChildWndRenderState(12, running);
            SetChildWndRenderState(13, 1 - running);
            if (m_pData) m_pData->bTraining = running;
            return;
        }
        case 6:
        {
            if (!m_pData) m_pData = new SEducateData;
            m_pData->nCells = static_cast<int32_t>(EducateWord(data, length, 0));
            m_pData->nTenancy[0] = static_cast<int32_t>(EducateWord(data, length, 1));
            m_pData->nTenancy[1] = static_cast<int32_t>(EducateWord(data, length, 2));
            if (pd)
            {
                pd->SetTanencyPanelState(0, m_pData->nTenancy[0]);
                pd->SetTanencyPanelState(1, m_pData->nTenancy[1]);
            }
            ShowSlots(m_pData->nCells);
            RefreshAllSlots();
            return;
        }
        case 7:
            OnEducationDone(p2);
            return;
        default:
            return;
    }
}
