#include "client/hud/player/NUIPlayerState.h"

#include <algorithm>
#include <cfloat>
#include <string>

#include "base/math/TruncToInt.h"
#include "base/time/GameClock.h"
#include "base/types/KnownCast.h"
#include "brelix/KBManager.h"
#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/system/NUIOptionWnd.h"
#include "client/modules/LoginModule.h"
#include "client/notices/UIWindowMng.h"
#include "client/social/chat/NUICharDlg.h"
#include "netclient/NewNetClient.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/input/Checker.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sound/SceneSound.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlProgressBar.h"
#include "ui/core/UICore.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UICtrlItemTootips.h"

namespace
{
constexpr DWORD kStateTipColor = 0xFFE7CD7Eu;
constexpr uint32_t kStateShownTip = 17760;
constexpr uint32_t kStateHiddenTip = 17759;
constexpr DWORD kNoSound = 0xFFFFFFFFu;
constexpr DWORD kPortraitLight = 0x3FFFFFFFu;
// Main bars (HP, MP, stamina), their previews and the click labels over their texts.
constexpr int kMainBars[3] = {7, 8, 9};
constexpr int kPreviewBars[3] = {6, 4, 5};
constexpr int kDigitPics[10] = {19, 10, 11, 12, 13, 14, 15, 16, 17, 18};
constexpr int kLevelSlots[5] = {21, 22, 23, 24, 25};
constexpr int kNetBars[5] = {34, 33, 35, 36, 37};
constexpr int kFpsIcons[4] = {30, 29, 31, 32};
constexpr int kTextY[3] = {4, 20, 34};

void StateActivate(CUIWndBase* child)
{
    if (!child) return;
    child->RegistryWindow();
    child->SetWindowActive(1);
}

void StateReplace(std::u16string& text, const char16_t* tag, const char16_t* with)
{
    const std::u16string value = with ? with : u"";
    const size_t at = text.find(tag);
    if (at != std::u16string::npos) text.replace(at, 4, value);
}

const char16_t* StateRightClickLine(int label)
{
    return label == 38 ? CaptionText(kCaptionHpMarkTip, u"右键点击设置自动补血界限")
                       : CaptionText(kCaptionMpMarkTip, u"右键点击设置自动补气界限");
}

int StateInGame()
{
    const CModuleMng* mng = CModuleMng::GetModuleMng();
    return mng && mng->GetModuleState() == MODULE_GAME ? 1 : 0;
}

void StateRefreshOptions()
{
    if (!CNUIShellDlg::GetShellDlg()) return;
    if (CNUIOptionWnd* options = CNUIOptionWnd::GetInstance()) options->m_IndivPage.Refresh();
}
}  // namespace

CNUIPlayerState::~CNUIPlayerState()
{
    if (m_bAdded)
        if (CUICore* core = CUICore::GetUICore()) core->DelTask(this);
}

CUICtrlProgressBar* CNUIPlayerState::Bar(int id) const
{
    return KnownCast<CUICtrlProgressBar>(GetChild(id));
}

void CNUIPlayerState::SetLabelTip(int label, int hidden)
{
    CUIWndBase* child = GetChild(label);
    if (!child) return;
    const char16_t* first = Quillet_GetStringW(hidden ? kStateHiddenTip : kStateShownTip);
    if (label == 40)
    {
        child->SetTootips(first);
        return;
    }
    UI_ITEM_TOOTIPS_DESC tip;
    tip.AddString(first, kStateTipColor, 0, 0, 0, 0);
    tip.AddString(StateRightClickLine(label), kStateTipColor, 0, 0, 0, 0);
    child->SetItemTips(&tip, static_cast<ENUM_TOOTIPS_POS_TYPE>(0));
}

int CNUIPlayerState::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("NUI_PLAYERSTATE")) return 0;
    if (GetX() == 0 || GetY() == 0) SetWindowPosition(0, 0);
    for (int pic : kDigitPics)
        if (CUIWndBase* child = GetChild(pic)) child->ShowWindow(0);
    for (int pic : {20, 21, 22, 23, 24, 25})
        if (CUIWndBase* child = GetChild(pic)) child->ShowWindow(0);
    for (int i = 0; i < 5; ++i)
        if (auto* bar = dynamic_cast<CUICtrlPic*>(GetChild(kNetBars[i]))) m_NetLevelPics[i] = bar->GetPic();
    for (int tipped : {0, 38, 39, 40, 44, 43, 30, 29, 31, 32, 46, 45}) StateActivate(GetChild(tipped));

    static constexpr uint32_t kFpsTips[] = {33061, 16047, 16048, 16049};
    for (int i = 0; i < 4; ++i)
        if (CUIWndBase* icon = GetChild(kFpsIcons[i])) icon->SetTootips(Quillet_GetStringW(kFpsTips[i]));

    CUIWndBase* pk0 = GetChild(41);
    CUIWndBase* pk1 = GetChild(42);
    CUIWndBase* pk2 = GetChild(47);
    for (CUIWndBase* button : {pk0, pk1, pk2}) StateActivate(button);
    if (pk0) pk0->SetTootips(Quillet_GetStringW(18296));
    if (pk1)
    {
        pk1->SetTootips(Quillet_GetStringW(18297));
        pk1->ShowWindow(0);
    }
    if (pk2) pk2->SetTootips(CaptionText(kCaptionCorpsPk, u"军团PK"));
    if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance()) bar->SetPKButtons(pk0, pk1, pk2);

    const SConfigUI& ui = g_CfgMirvane.m_UI;
    SetLabelTip(38, ui.ui_HideAttrHPData);
    SetLabelTip(39, ui.ui_HideAttrMPData);
    SetLabelTip(40, ui.ui_HideAttrStrData);

    m_fLastQueueTime = GetGameTime();
    if (CUICore* core = CUICore::GetUICore()) core->AddTask(this);
    m_bCreated = 1;
    ShowWindow(1);
    return 1;
}

void CNUIPlayerState::RefreshNetState()
{
    const CNewNetClient* net = CNewNetClient::m_pNewNetClient;
    if (!net) return;
    const int ping = static_cast<int>(net->m_dwPingTime);
    if (ping == m_nLastPing) return;
    m_nLastPing = ping;
    if (!m_bCreated || !StateInGame()) return;
    const int level = GetNetLevel(ping, g_CfgMirvane.m_UI);
    if (level < 0) return;
    std::u16string tip;
    const CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg();
    if (shell && shell->GetAreaName()[0] != 0)
    {
        tip = u"[&001--&002]";
        StateReplace(tip, u"&001", shell->GetServerName());
        StateReplace(tip, u"&002", shell->GetAreaName());
    }
    const int shown = 5 - level;
    for (int i = 0; i < 5; ++i)
    {
        CUIWndBase* bar = GetChild(kNetBars[i]);
        if (!bar) continue;
        bar->ShowWindow(i < shown ? 1 : 0);
        if (auto* pic = dynamic_cast<CUICtrlPic*>(bar)) pic->SetPic(m_NetLevelPics[level]);
    }
    if (const char16_t* text = Quillet_GetStringW(static_cast<uint32_t>(8989 + level))) tip += text;
    if (CUIWndBase* holder = GetChild(43)) holder->SetTootips(tip.c_str());
}

int CNUIPlayerState::RefreshFpsIcon()
{
    const CModuleMng* mng = CModuleMng::GetModuleMng();
    if (!mng || !g_bGameActive) return 0;
    const SConfigUI& ui = g_CfgMirvane.m_UI;
    const int fps = TruncToInt32(static_cast<double>(mng->GetDisplayFPS()));
    int icon = -1;
    if (fps >= ui.ui_FPSLevel3)
        icon = 0;
    else if (fps >= ui.ui_FPSLevel2)
        icon = 1;
    else if (fps >= ui.ui_FPSLevel1)
        icon = 2;
    else if (fps >= 0)
        icon = 3;
    if (icon < 0) return 0;
    CUIWndBase* tipOwner = CUIWndBase::GetTooltipsWnd();
    bool tipOnIcon = false;
    for (int i = 0; i < 4; ++i)
        if (CUIWndBase* pic = GetChild(kFpsIcons[i]))
        {
            if (pic == tipOwner) tipOnIcon = true;
            pic->ShowWindow(i == icon ? 1 : 0);
        }
    if (tipOnIcon)
        if (CUIWndBase* shown = GetChild(kFpsIcons[icon])) CUIWndBase::SetTooltipsWnd(shown);
    return icon == 3 ? 1 : 0;
}

void CNUIPlayerState::ShowLevel(int level)
{
    for (int slot : kLevelSlots)
        if (CUIWndBase* child = GetChild(slot)) child->ShowWindow(0);
    if (level == 0) return;
    int digits[5];
    GetLevelSlotDigits(level, digits);
    for (int i = 0; i < 5; ++i)
    {
        if (digits[i] < 0) continue;
        auto* slot = dynamic_cast<CUICtrlPic*>(GetChild(kLevelSlots[i]));
        const auto* digit = dynamic_cast<CUICtrlPic*>(GetChild(kDigitPics[digits[i]]));
        if (!slot) continue;
        if (digit) slot->SetPic(digit->GetPic());
        slot->ShowWindow(1);
    }
    if (CUIWndBase* holder = GetChild(44))
    {
        const char16_t* name = Quillet_GetStringW(2093);
        std::u16string tip = name ? name : u"";
        tip += u':';
        const std::string number = std::to_string(level);
        tip.append(number.begin(), number.end());
        holder->SetTootips(tip.c_str());
    }
}

void CNUIPlayerState::RefreshTextPositions()
{
    CUIDriver* driver = CUIDriver::s_pDriver;
    for (int i = 0; i < 3; ++i)
    {
        const int width = driver ? driver->GetStringWidthEx(m_szText[i], CUIDriver::GetDefCharGap(), 1, 2) : 0;
        m_nTextX[i] = kTextCentre - width / 2;
    }
}

void CNUIPlayerState::AutoUse(int hp, int maxHp, float threshold, const std::map<int32_t, SPotionCell>& potions,
                              const char16_t* emptyText)
{
    // A zero maximum has no ratio: nothing to restore.
    if (maxHp <= 0) return;
    const float ratio = static_cast<float>(hp) / static_cast<float>(maxHp);
    if (ratio > threshold) return;
    if (potions.empty())
    {
        ShowPlainMsgBall(emptyText);
        return;
    }
    const SPotionCell* cell = ChoosePotion(potions, maxHp - hp);
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!cell || !data) return;
    SPDItem* item = data->GetPDItem(cell->panel, cell->x, cell->y);
    if (!item || data->IsItemCooling(item)) return;
    m_dwLastAutoUsed = item->GetExcelID();
    data->UsePDItem(item);
}

void CNUIPlayerState::RefreshValues()
{
    CSceneObj* player = GetLocalPlayer();
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!player || !data) return;
    const int32_t values[6] = {
        TruncToInt32(static_cast<double>(player->GetHP())),
        TruncToInt32(static_cast<double>(player->GetMaxHP()) + static_cast<double>(player->GetMaxHP0())),
        // The player data's mana is the local player's: read from it directly.
        TruncToInt32(static_cast<double>(player->GetMana())),
        TruncToInt32(static_cast<double>(player->GetMaxMana0()) + static_cast<double>(player->GetMaxMana())),
        TruncToInt32(static_cast<double>(data->GetStamina())),
        TruncToInt32(static_cast<double>(data->GetStaminaMax0()) + static_cast<double>(data->GetStaminaMax())),
    };
    bool changed = false;
    for (int i = 0; i < 3; ++i)
    {
        const int32_t value = values[2 * i];
        const int32_t max = values[2 * i + 1];
        if (value == m_nLast[2 * i] && max == m_nLast[2 * i + 1]) continue;
        m_nLast[2 * i] = value;
        m_nLast[2 * i + 1] = max;
        changed = true;
        if (CUICtrlProgressBar* bar = Bar(kMainBars[i]))
        {
            bar->SetRange(0, max);
            bar->SetPos(value);
        }
        FormatValueText(m_szText[i], value, max);
        ++m_nTextWrites;
    }
    if (!changed) return;
    RefreshMPBar();
    RefreshTextPositions();
    AutoUse(values[0], values[1], m_fHPThreshold, m_HPPotions,
            CaptionText(kCaptionNoHpPotions, u"危险：恢复生命值的药品用完了！"));
    AutoUse(values[2], values[3], m_fMPThreshold, m_MPPotions,
            CaptionText(kCaptionNoMpPotions, u"注意：恢复魔法值的药品用完了！"));
}

void CNUIPlayerState::StepPendingRestores()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    const float now = GetGameTime();
    if (!data || !(now - m_fLastQueueTime > 1.0f)) return;
    std::vector<SEatPoisonUnit>& pending = data->GetPoisonEatEffect();
    if (!pending.empty())
    {
        pending.erase(pending.begin());
        if (pending.empty()) RefreshMPBar();
    }
    m_fLastQueueTime = now;
}

void CNUIPlayerState::DrawTexts()
{
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (!driver) return;
    const SConfigUI& ui = g_CfgMirvane.m_UI;
    const BOOL hidden[3] = {ui.ui_HideAttrHPData, ui.ui_HideAttrMPData, ui.ui_HideAttrStrData};
    for (int i = 0; i < 3; ++i)
        if (!hidden[i])
            driver->ShowStringAndShadow(m_szText[i], -1, m_nTextX[i], kTextY[i], 0xFFFFFFFFu, 0,
                                        CUIDriver::GetDefCharGap(), -1);
}

void CNUIPlayerState::PlaceMarkers()
{
    const struct
    {
        int marker, bar;
        float threshold;
    } rows[] = {{46, 7, m_fHPThreshold}, {45, 8, m_fMPThreshold}};
    for (const auto& row : rows)
    {
        CUIWndBase* marker = GetChild(row.marker);
        const CUICtrlProgressBar* bar = Bar(row.bar);
        if (!marker || !bar) continue;
        const int along = TruncToInt32(static_cast<double>(bar->GetWindowWidth()) * row.threshold);
        marker->SetWindowPosition(bar->GetX() + along - static_cast<LONG>(marker->GetWindowWidth() / 2), bar->GetY());
    }
}

void CNUIPlayerState::Render(LONG x, LONG y)
{
    if (!m_bCreated) return;
    float dt = FLT_MAX;
    CChecker* checker = CChecker::GetChecker();
    if (checker && checker->IsChangeRoomLoading())
        dt = 0.0f;
    else if (const CGameClock* clock = CGameClock::GetClock())
        dt = clock->GetAbsDisplayElapsedTime();

    RefreshNetState();
    const int badFps = RefreshFpsIcon();
    const CNewNetClient* net = CNewNetClient::m_pNewNetClient;
    const int ping = net ? static_cast<int>(net->m_dwPingTime) : -1;
    const int logicPing = net ? static_cast<int>(net->m_dwServerTimeDiff) : -1;
    m_Quality.report.FileVersion = g_LoginModule.GetFileVersion();
    if (m_Quality.Step(dt, badFps, ping, logicPing, g_CfgMirvane.m_UI, gFormulaParaSet.ClientReportInterval))
        ShowPlainMsgBallText(15864);

    CSceneObj* player = GetLocalPlayer();
    if (!player || !CPlayerData::GetPlayerData()) return;
    const DWORD portrait = player->GetPortraitID();
    if (portrait != m_dwLastPortrait)
    {
        m_dwLastPortrait = portrait;
        if (auto* pic = dynamic_cast<CUICtrlPic*>(GetChild(0)))
            pic->SetPic(portrait, g_SysGobals.pPortraitTexMng, 0, 0, 45, 70, -1, -1);
    }
    RefreshValues();
    const int level = static_cast<int>(player->GetLevel());
    if (level != m_nLastLevel)
    {
        m_nLastLevel = level;
        ShowLevel(level);
    }
    StepPendingRestores();
    CUIWndDialog::Render(x, y);
    DrawTexts();
    PlaceMarkers();
}

void CNUIPlayerState::RefreshMPBar()
{
    if (!m_bCreated) return;
    CUICtrlProgressBar* previews[3];
    CUICtrlProgressBar* mains[3];
    for (int i = 0; i < 3; ++i)
    {
        previews[i] = Bar(kPreviewBars[i]);
        mains[i] = Bar(kMainBars[i]);
        if (!previews[i] || !mains[i]) return;
    }
    CSceneObj* player = GetLocalPlayer();
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!player || !data) return;
    const std::vector<SEatPoisonUnit>& pending = data->GetPoisonEatEffect();
    if (pending.empty())
    {
        for (int i = 0; i < 3; ++i)
        {
            previews[i]->SetRange(0, 100);
            previews[i]->SetPos(0);
            mains[i]->StopFlicker();
        }
        return;
    }
    int64_t sums[3] = {};
    for (const SEatPoisonUnit& unit : pending)
    {
        sums[0] += unit.nAddHP;
        sums[1] += unit.nAddMP;
        sums[2] += unit.nAddStrength;
    }
    const int64_t current[3] = {
        TruncToInt32(static_cast<double>(player->GetHP())),
        TruncToInt32(static_cast<double>(data->GetMP())),
        TruncToInt32(static_cast<double>(data->GetStamina())),
    };
    const int64_t maxima[3] = {
        TruncToInt32(static_cast<double>(player->GetMaxHP()) + static_cast<double>(player->GetMaxHP0())),
        TruncToInt32(static_cast<double>(data->GetMaxMP0()) + static_cast<double>(data->GetMaxMP())),
        TruncToInt32(static_cast<double>(data->GetStaminaMax0()) + static_cast<double>(data->GetStaminaMax())),
    };
    for (int i = 0; i < 3; ++i)
    {
        previews[i]->SetRange(0, static_cast<int>(maxima[i]));
        previews[i]->SetPos(static_cast<int>(std::min(current[i] + sums[i], maxima[i])));
        if (sums[i] > 0 && !mains[i]->IsFlicker()) mains[i]->BeginFlicker();
    }
}

void CNUIPlayerState::RefreshStateIcons()
{
    m_HPPotions.clear();
    m_MPPotions.clear();
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    for (int panel : {1, 16, 17, 18, 32})
    {
        CPointerArray list;
        data->GetPDItemPanel(panel, &list);
        for (DWORD i = 0; i < list.GetLength(); ++i)
        {
            const auto* item = static_cast<const SPDItem*>(list.GetPointer(i));
            if (!item || item->GetType() != 1) continue;
            SPotionCell cell;
            cell.panel = item->GetConstCurPos().nPanel;
            cell.x = item->GetConstCurPos().byX;
            cell.y = item->GetConstCurPos().byY;
            cell.itemId = item->GetExcelID();
            if (item->IsCanAddMP()) m_MPPotions.emplace(item->GetAddMPNum(), cell);
            if (item->IsCanAddHP()) m_HPPotions.emplace(item->GetAddHPNum(), cell);
        }
    }
}

void CNUIPlayerState::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    const int child = GetActiveChildWndIndex();
    if (child < 0) CUIWndBase::SetMouseOnWindow(0);
    const CUIWndBase* hp = GetChild(38);
    const CUIWndBase* stamina = GetChild(40);
    const LONG left = hp ? GetX() + hp->GetX() : 0;
    if (hp && stamina && x >= left && x <= left + static_cast<LONG>(hp->GetWindowWidth()) &&
        y < GetY() + stamina->GetY() + static_cast<LONG>(stamina->GetWindowHeight()))
        CUIWndBase::SetMouseOnWindow(1);
    CPlayerData* data = CPlayerData::GetPlayerData();
    const SPDItem* held = data ? data->GetMousePDItem() : nullptr;
    const int lit = child == 0 && held && held->GetTrueItemType() == 1 ? 1 : 0;
    if (auto* portrait = dynamic_cast<CUICtrlPic*>(GetChild(0))) portrait->SetFrontColor(lit ? kPortraitLight : 0);
    m_bPortraitLit = lit;
}

void CNUIPlayerState::MouseOut()
{
    CUIWndDialog::MouseOut();
    if (auto* portrait = dynamic_cast<CUICtrlPic*>(GetChild(0))) portrait->SetFrontColor(0);
    m_bPortraitLit = 0;
}

void CNUIPlayerState::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(child, button, x, y);
}

void CNUIPlayerState::ClickPortrait()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    const CKBManager* keys = GetAppKBMng();
    if (keys && keys->IsKeyDown(17))
    {
        if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance()) chat->GetChatInput().InsertPositionLink();
        return;
    }
    SPDItem* held = data->GetMousePDItem();
    if (held && held->GetTrueItemType() == 1)
    {
        if (held->GetType() == 1)
            data->UsePDItem(held);
        else if (held->GetType() == 42)
        {
            const SPDItemPos cell = data->GetType42Cell();
            if (data->GetPDItem(cell.nPanel, cell.byX, cell.byY))
            {
                data->UsePDItem(held);
                data->DeleteItem(held);
            }
            else if (data->PutPDItemTo(held, cell.nPanel, cell.byX, cell.byY, nullptr, 0) == 0)
                data->UsePDItem(held);
        }
    }
    if (auto* portrait = dynamic_cast<CUICtrlPic*>(GetChild(0))) portrait->SetFrontColor(0);
    m_bPortraitLit = 0;
}

void CNUIPlayerState::FlipTextSwitch(int label)
{
    SConfigUI& ui = g_CfgMirvane.m_UI;
    BOOL& hidden = label == 38 ? ui.ui_HideAttrHPData : label == 39 ? ui.ui_HideAttrMPData : ui.ui_HideAttrStrData;
    hidden = hidden ? 0 : 1;
    SetLabelTip(label, hidden);
    StateRefreshOptions();
}

void CNUIPlayerState::OnChildClick(int child, DWORD button, LONG x, LONG y)
{
    switch (child)
    {
        case 0:
            ClickPortrait();
            return;
        case 38:
        case 39:
        {
            if (button == 1)
            {
                FlipTextSwitch(child);
                return;
            }
            const CUICtrlProgressBar* bar = Bar(child == 38 ? 7 : 8);
            if (!bar) return;
            const LONG bx = GetX() + bar->GetX();
            const LONG by = GetY() + bar->GetY();
            if (x < bx || x >= bx + static_cast<LONG>(bar->GetWindowWidth()) || y < by ||
                y >= by + static_cast<LONG>(bar->GetWindowHeight()))
                return;
            const float threshold = ThresholdFromClick(x, bx, static_cast<int>(bar->GetWindowWidth()));
            (child == 38 ? m_fHPThreshold : m_fMPThreshold) = threshold;
            return;
        }
        case 40:
            FlipTextSwitch(40);
            return;
        case 41:
        case 42:
        case 47:
            if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance()) bar->TogglePKSwitch();
            return;
        default:
            return;
    }
}

void CNUIPlayerState::uicore_task()
{
    if (!m_bCreated) return;
    const int inGame = StateInGame();
    CSceneObj* player = GetLocalPlayer();
    CPlayerData* data = CPlayerData::GetPlayerData();
    const float stamina = data ? data->GetStamina() : 0.0f;
    const float max = data ? data->GetStaminaMax0() + data->GetStaminaMax() : 0.0f;
    if (s_dwWarningSound != kNoSound && (!inGame || stamina > 0.2f * max))
    {
        StopSound(s_dwWarningSound);
        s_dwWarningSound = kNoSound;
    }
    if (!data || (stamina == m_fLastStamina && max == m_fLastStaminaMax)) return;
    m_fLastStamina = stamina;
    m_fLastStaminaMax = max;
    if (!inGame || s_dwWarningSound != kNoSound || !player || !(stamina < 0.2f * max)) return;
    const int young = player->IsYoung();
    const DWORD sound = player->GetSex() != 0 ? (young ? 95u : 109u) : (young ? 88u : 102u);
    PlaySoundInCurrentScene(player->GetPos(), sound, 0, SORREL_PLAYMODE_LOOP);
    s_dwWarningSound = sound;
}
