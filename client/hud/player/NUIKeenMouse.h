#pragma once
// CNUIKeenMouse: the selected target's window: its name coloured by the level difference to the
// local player, its health and mana bars and its abnormal states, with a boss layout that shows
// one of five boss frames. The level-difference bands come from section [LevelColor] of
// "System.cfg" and also colour the radar's units.

#include <cstdint>
#include <string>

#include "client/common/DlgCallLog.h"
#include "client/hud/player/NUIPlayerAbnormityDlg.h"
#include "ui/core/UICoreTask.h"
#include "ui/core/UIWndDialog.h"

struct SLevelBand
{
    int32_t left = 0;
    int32_t right = 0;
    uint32_t color = 0;
};

class CNUIKeenMouse : public TDlgSingleton<CNUIKeenMouse, CUIWndDialog, EDlgInstance::Latest>, public CUICoreTask
{
public:
    static constexpr int kBandCount = 5;
    static const SLevelBand kDefaultBands[kBandCount];

    ~CNUIKeenMouse() override;

    int Create();
    void Close();
    // Reads the bands from the [LevelColor] section of `file`; the defaults unless all five are valid.
    void LoadBands(const char* file);
    int GetLevelBand(int playerLevel, int targetLevel, int isNpc) const;
    uint32_t GetLevelColor(int playerLevel, int targetLevel, int isNpc) const;
    void SelectBossFrame(int frame);
    void SetBossLayout(int isBoss, int frame);

    void uicore_task() override;
    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void ShowWindow(int show) override;
    int IsShown() const { return m_bShown; }

    const SLevelBand* GetBands() const { return m_Bands; }
    int GetBossFrame() const { return m_nBossFrame; }
    int IsBossLayout() const { return m_bBossLayout; }
    const char16_t* GetNameLine() const { return m_strName.c_str(); }
    SAbnormityPanel& GetAbnormity() { return m_Abnormity; }

private:
    void Hide();

    const char16_t* m_pLastName = nullptr;
    std::u16string m_strName;
    int m_nBossFrame = 0;
    int m_bBossLayout = 1;
    int m_nLastBand = -1;
    int m_nUnitDataId = -1;
    SLevelBand m_Bands[kBandCount];
    int m_nBandCount = 0;
    int m_bCreated = 0;
    int m_bShown = 0;
    SAbnormityPanel m_Abnormity;
};
