#include "client/hud/player/NUIReLive.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/math/TruncToInt.h"
#include "base/scene/SceneLib.h"
#include "base/time/GameClock.h"
#include "client/common/ClientAccessors.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "client/modules/ChangeRoomLoading.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/actor/libs/IconLib.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/env/FakeHDRRender.h"
#include "system/input/Checker.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/Scene.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sound/BackgroundMusic.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/core/MirvaneShortCut.h"
#include "ui/text/UICtrlItemTootips.h"
#include "ui/text/UIMessageBallMng.h"
#include "vantor/VantorConfig.h"
#include "win32/clock.h"

namespace
{
constexpr int kButtonRelive = 5;
constexpr int kButtonLeft = 6;
constexpr int kButtonRight = 7;
constexpr int kFirstSlot = 8;
constexpr int kButtonHome = 13;
constexpr int kCheckOthers = 14;
constexpr DWORD kNoReliveTooltipScene = 279;
constexpr uint32_t kReliveItemType = 6;
constexpr uint32_t kNamelessReliveItem = 480200;
constexpr uint32_t kOfferText = 8928;

CSceneObj* ReliveCurrentPlayer()
{
    CChecker* checker = CChecker::GetChecker();
    return checker ? checker->GetCurrentPlayer() : nullptr;
}

float ReliveNow()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
}

void ClearSelection(int active)
{
    if (CChecker* checker = CChecker::GetChecker())
    {
        checker->SetBeSelectUnitCRID(0xFFFFFFFFu);
        if (active) checker->SetBeActiveUnitCRID(0xFFFFFFFFu);
    }
}

std::u16string SceneNameText(uint32_t textId, DWORD scene)
{
    std::u16string text = Quillet_GetStringW(textId) ? Quillet_GetStringW(textId) : u"";
    const SSceneAttrib* attrib = g_SysGobals.pSceneLib ? g_SysGobals.pSceneLib->GetSceneAttrib(scene) : nullptr;
    const char16_t* name = attrib ? Quillet_GetStringW(attrib->m_dwNameTextID) : nullptr;
    if (const size_t at = text.find(u"&001"); at != std::u16string::npos) text.replace(at, 4, name ? name : u"");
    return text;
}

DWORD HomeCityScene(int country)
{
    switch (country)
    {
        case 0:
            return 4;
        case 1:
            return 86;
        case 2:
            return 60;
        default:
            return 209;
    }
}

// The dead-screen effect of the scene manager's post-effect renderer.
void ReliveDeadEffect(int on)
{
    auto* scenes = dynamic_cast<CClientSceneMng*>(CSceneMng::GetSceneMng());
    if (CFakeHDRRender* hdr = scenes ? scenes->GetFakeHDRRender() : nullptr) hdr->EnableDeadEffect(on);
}

// The item's icon on the slot picture and its frame by the shape; nothing without the libraries.
void ReliveSlotIcon(CUICtrlPic& pic, uint32_t itemId)
{
    const SItemShape* shape = nullptr;
    const SIcon* icon = GetItemIdIcon(static_cast<int32_t>(itemId), &shape);
    if (!icon) return;
    pic.SetPic(icon->GetTextureID(), g_SysGobals.pUITexMng, static_cast<int>(std::lround(icon->GetU())),
               static_cast<int>(std::lround(icon->GetV())), static_cast<int>(std::lround(icon->GetW())),
               static_cast<int>(std::lround(icon->GetH())), 256, 256);
    pic.SetItemGfxType(static_cast<int>(shape->GetBackIconID()));
}

template <int I>
void UseReliveShortcut()
{
    if (CNUIReLive* relive = CNUIReLive::GetReLive()) relive->UseReliveItem(I);
}
}  // namespace

int CNUIReLive::InitDialog()
{
    if (m_bInit) return 1;
    if (CMirvaneShortCut* keys = CMirvaneShortCut::s_pShortCutDlg)
    {
        static constexpr CMirvaneShortCut::ShortCutFunc kUse[kSlotCount] = {
            &UseReliveShortcut<0>, &UseReliveShortcut<1>, &UseReliveShortcut<2>, &UseReliveShortcut<3>,
            &UseReliveShortcut<4>};
        for (int i = 0; i < kSlotCount; ++i)
        {
            keys->SetFucntionList(kUse[i], 158 + 2 * i);
            keys->SetFucntionList(kUse[i], 159 + 2 * i);
        }
    }
    if (!InitUIWindow("NUI_RELIVE")) return 0;
    int w = 0;
    if (CModuleMng* mng = CModuleMng::GetModuleMng())
        w = static_cast<int>(mng->GetWinCx());
    else
        w = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    SetWindowPosition((w - static_cast<int>(GetWindowWidth())) / 2, 100);
    for (int i = 0; i < kSlotCount; ++i)
        if (CUIWndBase* pic = GetSafeChildWnd(static_cast<DWORD>(kFirstSlot + i), 12))
        {
            pic->RegistryWindow();
            pic->DisableWindow(0);
            m_SlotClock[i].SetWindowPosition(pic->GetX(), pic->GetY());
        }
    m_ButtonClock[0].SetWindowPosition(GetButton(kButtonRelive).GetX(), GetButton(kButtonRelive).GetY());
    m_ButtonClock[1].SetWindowPosition(GetButton(kButtonHome).GetX(), GetButton(kButtonHome).GetY());
    GetCheckBox(kCheckOthers).SetTootips(Quillet_GetStringW(35286));
    m_bInit = 1;
    return 1;
}

void CNUIReLive::ShowWindow(int show)
{
    if (!m_bInit) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (show)
    {
        LockSceneMusic(10);
        ResetOnShow();
        ReliveDeadEffect(1);
    }
    else
    {
        UnLockSceneMusic();
        if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg; balls && !m_strMessage.empty())
            balls->DelMsgBall(m_strMessage.c_str());
        ReliveDeadEffect(0);
        GetButton(kButtonRelive).SetTootips(u"");
        GetButton(kButtonHome).SetTootips(u"");
    }
    CUICtrlCheckBox& box = GetCheckBox(kCheckOthers);
    const int ticked = data && data->IsDisableReliveByOthers() == 0 ? 1 : 0;
    box.SetState(ticked);
    box.SetTootips(Quillet_GetStringW(ticked ? 35286 : 35287));
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
}

void CNUIReLive::ResetOnShow()
{
    m_nFirst = 0;
    m_bAutoUsed = 0;
    m_fDeathTime = ReliveNow();
    RebuildItemList();
    m_fWait = gFormulaParaSet.PlayerReliveTime * m_fWaitFactor;
    GetButton(kButtonRelive).DisableWindow(1);
    GetButton(kButtonHome).DisableWindow(1);
    const DWORD waitMs = static_cast<DWORD>(TruncToInt32(static_cast<double>(m_fWait) * 1000.0));
    for (CUICtrlClock& clock : m_ButtonClock) clock.GetColorClock().SetClock(GetTickCount(), waitMs);
}

float CNUIReLive::SinceDeath() const
{
    return ReliveNow() - m_fDeathTime;
}

void CNUIReLive::Render(LONG x, LONG y)
{
    CSceneObj* player = ReliveCurrentPlayer();
    const auto* unit = dynamic_cast<const CBattleUnit*>(player);
    if (!unit || unit->GetPlayerState() != 8)
    {
        ShowWindow(0);
        return;
    }
    const DWORD scene = player->GetSceneID();
    CUICtrlButton& relive = GetButton(kButtonRelive);
    CUICtrlButton& home = GetButton(kButtonHome);
    if (relive.GetTootips().GetString()[0] == 0 && scene != kNoReliveTooltipScene)
    {
        relive.SetTootips(SceneNameText(7044, scene).c_str());
        home.SetTootips(SceneNameText(34702, HomeCityScene(player->GetCountry())).c_str());
    }
    if (SinceDeath() > m_fWait)
    {
        if (scene != kNoReliveTooltipScene) relive.DisableWindow(0);
        if (!IsNewPlayerBirthScene(scene)) home.DisableWindow(0);
    }
    CUIWndDialog::Render(x, y);
    if (scene == kNoReliveTooltipScene)
        m_ButtonClock[0].RenderEx(GetX(), GetY());
    else
        m_ButtonClock[0].Render(GetX(), GetY());
    m_ButtonClock[1].Render(GetX(), GetY());
    for (CUICtrlClock& clock : m_SlotClock) clock.Render(GetX(), GetY() - 1);
    if (static_cast<int>(ScanBag().size()) != m_nItemCount) RebuildItemList();
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (data && data->GetAutoRelive() && !m_bAutoUsed) AutoUseReliveItem();
}

std::vector<SPDItem*> CNUIReLive::ScanBag() const
{
    std::vector<SPDItem*> items;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return items;
    items.reserve(512);
    std::vector<int> panels = {1};
    if (data->GetNumBagInHand() >= 2) panels.insert(panels.end(), {16, 17, 18, 32});
    panels.push_back(2);
    for (int panel : panels)
    {
        const CPointerArray* list = data->GetPDItemPanel(panel);
        for (DWORD i = 0; list && i < list->GetLength(); ++i)
            if (auto* item = static_cast<SPDItem*>(list->GetPointer(i))) items.push_back(item);
    }
    return items;
}

SPDItem* CNUIReLive::FindReliveItem(uint32_t itemId) const
{
    for (SPDItem* item : ScanBag())
        if (item->GetExcelID() == itemId) return item;
    return nullptr;
}

void CNUIReLive::RebuildItemList()
{
    CSceneObj* player = ReliveCurrentPlayer();
    const CScene* scene = player ? player->GetScene() : nullptr;
    if (!scene || !m_bInit) return;
    m_Items.clear();
    const std::vector<SPDItem*> items = ScanBag();
    m_nItemCount = static_cast<int>(items.size());
    const int nameless = scene->IsForbidPlayerName();
    for (const SPDItem* item : items)
    {
        if (static_cast<uint32_t>(item->GetType()) != kReliveItemType) continue;
        if (item->GetExcelID() == kNamelessReliveItem && !nameless) continue;
        auto same = std::find_if(m_Items.begin(), m_Items.end(),
                                 [&](const SReLiveIcon& e) { return e.itemId == item->GetExcelID(); });
        if (same != m_Items.end())
            same->count += item->GetCurNum();
        else
            m_Items.push_back({item->GetExcelID(), -1, item->GetWaitDrugTime(), item->GetCurNum()});
    }
    m_nFirst = std::clamp(m_nFirst, 0, std::max(0, static_cast<int>(m_Items.size()) - kSlotCount));
    RefreshItemSlots();
}

void CNUIReLive::RefreshItemSlots()
{
    if (!m_bInit) return;
    const int n = static_cast<int>(m_Items.size());
    GetButton(kButtonLeft).DisableWindow(n < 6 || m_nFirst == 0 ? 1 : 0);
    GetButton(kButtonRight).DisableWindow(n < 6 || m_nFirst == n - kSlotCount ? 1 : 0);
    SReLiveItemsBody body{};
    int filled = 0;
    for (int s = 0; s < kSlotCount; ++s)
    {
        const int i = m_nFirst + s;
        auto* pic = dynamic_cast<CUICtrlPic*>(GetChild(kFirstSlot + s));
        CUICtrlClock& clock = m_SlotClock[s];
        if (i >= n)
        {
            if (pic)
            {
                pic->DelPic();
                pic->SetTootips(u"");
                pic->SetItemTipsPoint(nullptr);
                pic->SetItemGfxType(0);
            }
            clock.SetPillNumb(-1);
            clock.GetColorClock().StopClock();
            continue;
        }
        const SReLiveIcon& entry = m_Items[static_cast<size_t>(i)];
        SPDItem* item = FindReliveItem(entry.itemId);
        if (pic)
        {
            ReliveSlotIcon(*pic, entry.itemId);
            UI_ITEM_TOOTIPS_DESC tip;
            if (const char16_t* lead = Quillet_GetStringW(6907)) tip.AddString(lead, 0xFFFFFFFFu, 0, 0, 0, 0);
            BuildItemTooltip(item, &tip, 0xC0, 0, nullptr);
            pic->SetItemTips(&tip, static_cast<ENUM_TOOTIPS_POS_TYPE>(0));
        }
        clock.SetPillNumb(static_cast<int>(entry.count));
        // The cool-down of the item started at the death.
        const double since = static_cast<double>(SinceDeath()) * 1000.0;
        clock.GetColorClock().SetClock(GetTickCount() - static_cast<DWORD>(TruncToInt32(since)),
                                       entry.waitSeconds * 1000u);
        body.pairs[filled].dwWord = item ? item->GetGhostNumb() : 0;
        body.pairs[filled].dwWait = entry.waitSeconds;
        ++filled;
    }
    SYS_Message(4560, 0, 0, static_cast<WORD>(filled), &body, sizeof body);
}

int CNUIReLive::IsUsable(int index) const
{
    return index >= 0 && index < static_cast<int>(m_Items.size()) &&
                   static_cast<float>(m_Items[static_cast<size_t>(index)].waitSeconds) <= SinceDeath()
               ? 1
               : 0;
}

void CNUIReLive::UseEntry(int index)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (SPDItem* item = data ? FindReliveItem(m_Items[static_cast<size_t>(index)].itemId) : nullptr)
        data->UsePDItem(item);
}

void CNUIReLive::ClickChild(int child, DWORD button)
{
    if (!m_bInit) return;
    CSceneObj* player = ReliveCurrentPlayer();
    CPlayerData* data = CPlayerData::GetPlayerData();
    const DWORD scene = player ? player->GetSceneID() : 0;
    switch (child)
    {
        case kButtonRelive:
            if (player)
                if (CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading();
                    loading && !loading->IsActive())
                    loading->Start(180.0f);
            if (data)
            {
                SYS_Message(4309, 1, 0xFFFF, 0xFFFF, nullptr, 0);
                ClearSelection(1);
            }
            return;
        case kButtonHome:
        {
            const int country = player ? player->GetCountry() : 0;
            if (country < 0 || country > 2) SYS_Message(4309, 1, 0xFFFF, 0xFFFF, nullptr, 0);
            if (!IsNewPlayerBirthScene(scene)) SYS_Message(4309, 2, 0xFFFF, 0xFFFF, nullptr, 0);
            return;
        }
        case kButtonLeft:
            m_nFirst = std::max(0, m_nFirst - 1);
            RefreshItemSlots();
            return;
        case kButtonRight:
            if (m_nFirst + 1 < static_cast<int>(m_Items.size()) - kSlotCount + 1) ++m_nFirst;
            RefreshItemSlots();
            return;
        case kCheckOthers:
        {
            CUICtrlCheckBox& box = GetCheckBox(kCheckOthers);
            if (data) data->SendCanBeRelivedByOthers(box.IsSelect());
            box.SetTootips(Quillet_GetStringW(box.IsSelect() ? 35286 : 35287));
            return;
        }
        default:
            break;
    }
    if (child >= kFirstSlot && child < kFirstSlot + kSlotCount && button != 1)
    {
        const int i = m_nFirst + child - kFirstSlot;
        if (IsUsable(i)) UseEntry(i);
        ClearSelection(1);
    }
}

void CNUIReLive::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    ClickChild(GetActiveChildWndIndex(), button);
}

void CNUIReLive::UseReliveItem(int index)
{
    if (!m_bShown || index < 0 || index >= kSlotCount || !IsUsable(index)) return;
    UseEntry(index);
    ClearSelection(0);
}

void CNUIReLive::AutoUseReliveItem()
{
    if (!m_bInit) return;
    CSceneObj* player = ReliveCurrentPlayer();
    const DWORD scene = player ? player->GetSceneID() : 0xFFFFFFFFu;
    for (DWORD none : gFormulaParaSet.m_dwNoAutoSceneID)
        if (none == scene) return;
    if (IsUsable(0))
    {
        CPlayerData* data = CPlayerData::GetPlayerData();
        if (SPDItem* item = data ? FindReliveItem(m_Items[0].itemId) : nullptr)
        {
            data->UsePDItem(item);
            m_bAutoUsed = 1;
        }
        ClearSelection(1);
    }
}

void CNUIReLive::SetReliveWait(int mode, const int32_t* position)
{
    m_nWaitMode = mode;
    CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg;
    if (mode == 0)
    {
        if (balls) balls->AddMsgBall(Quillet_GetStringW(kOfferText), 9, 20, nullptr, -1);
        m_bHasWaitPos = position ? 1 : 0;
        if (position) std::memcpy(m_nWaitPos, position, sizeof m_nWaitPos);
    }
    else if (mode == 1)
    {
        if (balls) balls->DelMsgBall(Quillet_GetStringW(kOfferText));
        m_bHasWaitPos = 0;
    }
}

void CNUIReLive::OnMessageBoxOK(CUICtrlMessageBox*)
{
    if (CPlayerData* data = CPlayerData::GetPlayerData())
    {
        data->SendUpdateRelivePlayerToServer();
        float x = 0.0f, z = 0.0f;
        std::memcpy(&x, &m_nWaitPos[1], 4);
        std::memcpy(&z, &m_nWaitPos[2], 4);
        data->SetReliveSceneID(static_cast<uint32_t>(m_nWaitPos[0]));
        data->SetReliveMuPos(x, z);
        data->SetRelevePtNew();
    }
    if (CChecker* checker = CChecker::GetChecker())
        if (auto* soldier = dynamic_cast<CSoldier*>(checker->GetCurrentPlayer())) soldier->CheckRelivePoint();
}
