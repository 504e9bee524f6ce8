#pragma once
// CNUIPlayerState: the player state panel in the top-left corner (layout "NUI_PLAYERSTATE"):
// portrait, level, HP, MP and stamina bars with their texts and the previews of pending
// restores, the network and frame-rate indicators, the three PK-mode buttons (operated by the
// quick bar), the automatic potions below the thresholds set on the bars, the low-stamina
// warning and the periodic client quality report.

#include <cstdint>
#include <map>

#include "client/common/DlgCallLog.h"
#include "client/hud/player/PlayerStateRules.h"
#include "ui/core/UICoreTask.h"
#include "ui/core/UIWndDialog.h"

class CUICtrlProgressBar;

class CNUIPlayerState : public TDlgSingleton<CNUIPlayerState, CUIWndDialog, EDlgInstance::Latest>, public CUICoreTask
{
public:
    static constexpr int kTextUnits = 64;
    static constexpr int kTextCentre = 130;

    ~CNUIPlayerState() override;

    // Builds the panel once: the layout, its hidden pictures, the tooltips, the PK buttons
    // handed to the quick bar; registers the per-frame task and shows the panel. 1 when built.
    int Create();
    int IsCreated() const { return m_bCreated; }

    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void Click(DWORD button, LONG x, LONG y) override;
    // The stamina warning sound.
    void uicore_task() override;
    // A click on a child by its layout id at screen point (x, y).
    void OnChildClick(int child, DWORD button, LONG x = 0, LONG y = 0);

    // The potions of the bag that automatic use chooses from, keyed by restore amount.
    void RefreshStateIcons();
    // The preview bars of the pending restores and the blink of the main bars.
    void RefreshMPBar();

    float GetHPThreshold() const { return m_fHPThreshold; }
    float GetMPThreshold() const { return m_fMPThreshold; }
    void SetThresholds(float hp, float mp)
    {
        m_fHPThreshold = hp;
        m_fMPThreshold = mp;
    }
    const std::map<int32_t, SPotionCell>& GetHPPotions() const { return m_HPPotions; }
    const std::map<int32_t, SPotionCell>& GetMPPotions() const { return m_MPPotions; }
    // Texts of the three values (0 HP, 1 MP, 2 stamina) and their x positions.
    const char16_t* GetValueText(int i) const { return m_szText[i]; }
    int GetValueTextX(int i) const { return m_nTextX[i]; }
    // How often a value text was rewritten (texts are rewritten only on a change).
    int GetTextWrites() const { return m_nTextWrites; }
    const SPlayerStateQuality& GetQuality() const { return m_Quality; }
    SPlayerStateQuality& GetQuality() { return m_Quality; }
    int IsPortraitLit() const { return m_bPortraitLit; }
    // The item id of the last potion handed to the player data by automatic use (0: none).
    uint32_t GetLastAutoUsed() const { return m_dwLastAutoUsed; }
    // The warning sound playing, or 0xFFFFFFFF.
    static DWORD GetWarningSound() { return s_dwWarningSound; }

private:
    CUICtrlProgressBar* Bar(int id) const;
    void RefreshNetState();
    // 1 for the worst frame-rate icon (a bad frame).
    int RefreshFpsIcon();
    void RefreshValues();
    void ShowLevel(int level);
    void RefreshTextPositions();
    void AutoUse(int hp, int maxHp, float threshold, const std::map<int32_t, SPotionCell>& potions,
                 const char16_t* emptyText);
    void StepPendingRestores();
    void DrawTexts();
    void PlaceMarkers();
    void ClickPortrait();
    void FlipTextSwitch(int label);
    void SetLabelTip(int label, int hidden);

    inline static DWORD s_dwWarningSound = 0xFFFFFFFFu;

    int32_t m_bCreated = 0;
    DWORD m_NetLevelPics[5] = {};
    int32_t m_nLastPing = -1;
    DWORD m_dwLastPortrait = 0xFFFFFFFFu;
    int32_t m_nLast[6] = {-1, -1, -1, -1, -1, -1};  // HP, max, MP, max, stamina, max
    int32_t m_nLastLevel = -1;
    int32_t m_nTextX[3] = {};
    char16_t m_szText[3][kTextUnits] = {};
    int32_t m_nTextWrites = 0;
    float m_fLastQueueTime = 0.0f;
    SPlayerStateQuality m_Quality;
    float m_fHPThreshold = 0.0f;
    float m_fMPThreshold = 0.0f;
    std::map<int32_t, SPotionCell> m_HPPotions;
    std::map<int32_t, SPotionCell> m_MPPotions;
    int32_t m_bPortraitLit = 0;
    uint32_t m_dwLastAutoUsed = 0;
    float m_fLastStamina = -1.0f;
    float m_fLastStaminaMax = -1.0f;
};
