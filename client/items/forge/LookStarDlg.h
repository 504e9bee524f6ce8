#pragma once
// CLookStarDlg: the star divination window (layout "LookStarDlg"). Five crystal balls divine
// for gold; the star dust lands in a 5 x 2 grid (item panel 49), a star soul sits in the slot
// (panel 50). Dust is picked up into the star-map bag (panel 47), sold, or fed to the soul.
// The server decides everything: the window checks a few preconditions and sends requests.
// CStarParticleMng keeps the rising gold texts and the ball effects.

#include <cstdint>
#include <list>
#include <map>

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"

struct SPDItem;

struct sParticleNodeTxt
{
    float elapsed = 0.0f;
    float lifetime = 0.0f;
    float start = 0.0f;
    int alive = 1;
    float x = 0.0f, y = 0.0f;
    float vx = 0.0f, vy = 0.0f;
    int amount = 0;
};

struct sParticleNodeEffect
{
    float elapsed = 0.0f;
    float lifetime = 0.0f;
    float start = 0.0f;
    int alive = 1;
    DWORD effect = 0;
    int ctrl = 0;
};

class CStarParticleMng
{
public:
    static constexpr size_t kMaxTexts = 30;
    static constexpr size_t kMaxEffects = 5;

    static CStarParticleMng& Get();
    // False when 30 texts exist.
    bool AddText(const sParticleNodeTxt& node);
    // False when 5 effects exist or the control has one.
    bool AddEffect(int ctrl, float now);
    void RemoveEffect(int ctrl);
    bool HasEffect(int ctrl) const { return m_Effects.count(ctrl) != 0; }
    // Moves the texts to `now` (game seconds) and drops the finished ones.
    void Update(float now);
    void Clear();
    const std::list<sParticleNodeTxt>& GetTexts() const { return m_Texts; }
    size_t GetEffectCount() const { return m_Effects.size(); }

private:
    std::list<sParticleNodeTxt> m_Texts;
    std::map<int, sParticleNodeEffect> m_Effects;
};

class CLookStarDlg : public TDlgSingleton<CLookStarDlg, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr int kSoulSlot = 3;
    static constexpr int kFirstDust = 4;
    static constexpr int kSellQuality = 14;
    static constexpr int kDivineLit = 15;
    static constexpr int kPickAll = 17;
    static constexpr int kFeed = 18;
    static constexpr int kPointsLabel = 20;
    static constexpr int kFirstPick = 21;
    static constexpr int kFirstSell = 31;
    static constexpr int kQualityList = 41;
    static constexpr int kClose = 42;
    static constexpr int kFirstName = 43;
    static constexpr int kFirstBall = 53;
    static constexpr int kMoneyLabel = 58;
    static constexpr int kDustPanel = 49;
    static constexpr int kSoulPanel = 50;
    static constexpr int kStarBagPanel = 47;

    CLookStarDlg() = default;
    CLookStarDlg(const CLookStarDlg&) = delete;
    CLookStarDlg& operator=(const CLookStarDlg&) = delete;

    // Builds the window once; false when the layout cannot be built.
    bool Create();
    int IsCreated() const { return m_bCreated; }
    int IsShown() const { return m_bShown; }
    // The player-data callback for panels 49 and 50.
    void RefreshSlot(int panel, int x, int y);
    // Notice 13280.
    void OnDivineResult(int p1, int p2, int p3, const void* data, int length);
    void LightBall(int ball);
    int GetLitBall() const { return m_nLitBall; }
    // The gold cost of a ball (1/10000 gold) after the day's divinations.
    static int GetDivineCost(int ball);

    void ShowWindow(int show) override;
    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void OnChildClick(int child, DWORD button);

private:
    void ClearCells();
    // A slot picture shows the item's icon and tooltip, or nothing.
    void ShowSlotItem(int picture, SPDItem* item);
    void FillCells();
    void RefreshMoney();
    static void Roll(const char16_t* text);
    static void SendDust(int sub, int p2, const void* data, int length);

    int m_bCreated = 0;
    int m_bShown = 0;
    int m_nLitBall = 0;
    float m_CellPos[10][2] = {};
    int m_nBallX = 0, m_nBallY = 0;
    int m_nShownMoney = -1;
};
