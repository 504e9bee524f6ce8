#pragma once
// The abnormal states: SAbnormityPanel, a list of up to 200 state icons with remaining-time
// labels and tooltips drawn inside an owner window, and CNUIPlayerAbnormityDlg, the local
// player's abnormal-state window beside the player state panel. Timed states come from the
// abnormal-state notice, flag states from two 64-bit masks of the player's object attributes.

#include <cstddef>
#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"
#include "ui/text/UICtrlItemTootips.h"

inline constexpr int kAbnormityKindCount = 200;

// The per-kind tables: icon picture (0: none), name text id and description text id.
struct SAbnormityTables
{
    DWORD picture[kAbnormityKindCount] = {};
    int32_t nameText[kAbnormityKindCount] = {};
    int32_t descText[kAbnormityKindCount] = {};
};

// The abnormal-state notice body: eight effect triples.
#pragma pack(push, 1)
struct SAbnormityPayload
{
    struct SEffect
    {
        uint32_t id;
        uint32_t value1;
        uint32_t value2;
    };
    SEffect effect[8];
};
#pragma pack(pop)
static_assert(sizeof(SAbnormityPayload) == 96);
static_assert(offsetof(SAbnormityPayload, effect) == 0);
static_assert(offsetof(SAbnormityPayload::SEffect, value1) == 4 && offsetof(SAbnormityPayload::SEffect, value2) == 8);

struct SAbnormityIcon
{
    static constexpr uint32_t kNoEnd = 0xFFFFFFFFu;

    uint32_t picture = 0;
    uint32_t kind = 0;
    uint32_t startTick = 0;
    uint32_t totalMs = 0;
    uint32_t remainingMs = 0;
    char16_t timeText[6] = {};
    int32_t timeTextWidth = 0;
    // What the label was made from: the number, its unit's text id (0: lasting) and the driver.
    uint32_t textShown = 0;
    uint32_t textUnit = 0;
    const void* textDriver = nullptr;
    uint32_t value = 0;
    uint32_t level = 0;
    uint32_t effectId[8] = {};
    uint32_t effectValue1[8] = {};
    uint32_t effectValue2[8] = {};

    int IsTimed() const { return remainingMs != kNoEnd; }
    // The label of the remaining time (the infinity sign without an end), made again when the
    // number or its unit changed.
    void FormatTimeText();
    // Draws the label centred under an icon whose row starts at (x, y).
    void Draw(int x, int y) const;
};

struct SAbnormityPanel
{
    static constexpr int kMaxDrawn = 16;

    SAbnormityPanel();

    void SetOwner(CUIWndBase* owner, int x, int y);
    void CalcSize();
    SAbnormityIcon* FindState(uint32_t kind);
    SAbnormityIcon* AddState(uint32_t kind);
    void RemoveState(uint32_t kind);
    void Clear();
    void SyncMasks(uint64_t mask0, uint64_t mask1);
    // Advances the timers by elapsedMs; the first expired state ends the pass.
    void Update(uint32_t elapsedMs);
    void Draw() const;
    void UpdateHover(int mouseX, int mouseY);
    void ClearHover() { hovered = -1; }
    void BuildTooltip(int index, UI_ITEM_TOOTIPS_DESC& tips) const;

    SAbnormityIcon entries[kAbnormityKindCount];
    int32_t count = 0;
    int32_t present[kAbnormityKindCount] = {};
    uint64_t masks[2] = {};
    UI_ITEM_TOOTIPS_DESC tooltip;
    int32_t hovered = -1;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    uint32_t minWidth = 0;
    uint32_t baseHeight = 0;
    CUIWndBase* owner = nullptr;
};

// The description text of the kind (text -1 outside 0-199 or without tables).
const char16_t* GetAbnormityStateText(int kind);

class CNUIPlayerAbnormityDlg : public TDlgSingleton<CNUIPlayerAbnormityDlg, CUIWndDialog, EDlgInstance::Latest>
{
public:
    CNUIPlayerAbnormityDlg();
    ~CNUIPlayerAbnormityDlg() override;

    // The per-kind tables of the running dialog (null without one).
    static SAbnormityTables* GetTables() { return s_pTables; }

    int Create();
    // Notice 13391: kind, duration (seconds), value and the 96-byte body of `size` bytes.
    void OnAbnormity(int kind, int duration, int value, const void* payload, size_t size = sizeof(SAbnormityPayload));
    void ClearData();
    // The per-frame work: the mask sync of the local player and the timers.
    void FrameUpdate(uint32_t elapsedMs);

    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;

    int IsCreated() const { return m_bCreated; }
    SAbnormityPanel& GetPanel() { return m_Panel; }
    SAbnormityTables& GetKindTables() { return m_Tables; }

private:
    void BuildTables();

    SAbnormityTables m_Tables;
    SAbnormityPanel m_Panel;
    int m_bCreated = 0;
    int m_bTablesBuilt = 0;

    inline static SAbnormityTables* s_pTables = nullptr;
};
