#pragma once
// CNUIOtherPlayerBasic: the basic tab of the other player's view ("NUI_LOOK02"): name, alias,
// profession, level, age, player id, prestige with its rank picture, country, portrait, title
// in use and three ratings; whisper and two applications.

#include "ui/core/UIWndDialog.h"

class CNUIOtherPlayerMng;

class CNUIOtherPlayerBasic : public CUIWndDialog
{
public:
    static constexpr int kRadioBasic = 85, kRadioEquip = 84, kClose = 5, kWhisper = 9, kApply3 = 10, kApply0 = 11;
    static constexpr int kTitle = 63, kCountry = 56;

    int Create(CNUIOtherPlayerMng* manager);
    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(int a, int b, int c, int d) override;
    using CUIWndBase::KeyDown;
    void ShowWindow(int show) override;
    void OnChildClick(int child);
    void ClearData();
    void Refresh();
    void SetHeldLabelCaption(const char16_t* text);

    int IsCreated() const { return m_bCreated; }
    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }

private:
    int m_bCreated = 0;
    int m_nPortrait = -1;
    CNUIOtherPlayerMng* m_pMng = nullptr;
};

// The place of a view tab whose layout leaves x or y at 0: centred for a 320 x 416 window.
void PlaceLookTab(CUIWndDialog& dlg);
