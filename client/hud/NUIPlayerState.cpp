#include "client/hud/NUIPlayerState.h"

#include "client/common/ClientAccessors.h"
#include "client/hud/NUIQuickBar.h"
#include "quillet/TextRes.h"
#include "system/config/SystemConfig.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/core/UICore.h"
#include "ui/text/UICtrlItemTootips.h"

namespace
{
constexpr DWORD kStateTipColor = 0xFFE7CD7Eu;
constexpr uint32_t kStateShownTip = 17760;
constexpr uint32_t kStateHiddenTip = 17759;

void StateActivate(CUIWndBase* child)
{
    if (!child) return;
    child->RegistryWindow();
    child->SetWindowActive(1);
}
}  // namespace

CNUIPlayerState::~CNUIPlayerState()
{
    if (m_bAdded)
        if (CUICore* core = CUICore::GetUICore()) core->DelTask(this);
    if (s_pInstance == this) s_pInstance = nullptr;
}

int CNUIPlayerState::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("NUI_PLAYERSTATE")) return 0;
    if (GetX() == 0 || GetY() == 0) SetWindowPosition(0, 0);
    for (int pic : {19, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25})
        if (CUIWndBase* child = GetChild(pic)) child->ShowWindow(0);
    for (int tipped : {0, 38, 39, 40, 44, 43, 30, 29, 31, 32, 46, 45}) StateActivate(GetChild(tipped));

    static constexpr uint32_t kFpsTips[] = {33061, 16047, 16048, 16049};
    static constexpr int kFpsIcons[] = {30, 29, 31, 32};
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
    if (pk2) pk2->SetTootips(u"军团PK");
    if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance()) bar->SetPKButtons(pk0, pk1, pk2);

    const SConfigUI& ui = g_CfgMirvane.m_UI;
    const struct
    {
        int label;
        BOOL hidden;
        const char16_t* secondLine;
    } rows[] = {{38, ui.ui_HideAttrHPData, u"右键点击设置自动补血界限"},
                {39, ui.ui_HideAttrMPData, u"右键点击设置自动补气界限"},
                {40, ui.ui_HideAttrStrData, nullptr}};
    for (const auto& row : rows)
    {
        CUIWndBase* label = GetChild(row.label);
        if (!label) continue;
        const char16_t* first = Quillet_GetStringW(row.hidden ? kStateHiddenTip : kStateShownTip);
        if (!row.secondLine)
        {
            label->SetTootips(first);
            continue;
        }
        UI_ITEM_TOOTIPS_DESC tip;
        tip.AddString(first, kStateTipColor, 0, 0, 0, 0);
        tip.AddString(row.secondLine, kStateTipColor, 0, 0, 0, 0);
        label->SetItemTips(&tip, static_cast<ENUM_TOOTIPS_POS_TYPE>(0));
    }

    m_fLastQueueTime = GetGameTime();
    if (CUICore* core = CUICore::GetUICore()) core->AddTask(this);
    m_bCreated = 1;
    ShowWindow(1);
    return 1;
}

void CNUIPlayerState::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(child, button);
}

void CNUIPlayerState::OnChildClick(int child, DWORD)
{
    if (child != 41 && child != 42 && child != 47) return;
    if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance()) bar->TogglePKSwitch();
}
