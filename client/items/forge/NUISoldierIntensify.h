#pragma once
// CNUISoldierIntensify: the soldier-soul enhancement window ("NUI_SOLDIER_INC"). A soldier
// soul in slot 0 and essence in slot 2 of item panel 38: the window shows the soul's level and
// attribute lines, its experience now and after using all the essence, the level and the
// first attribute's value afterwards and the gold it costs; the enhance button sends the
// item positions and then the request.

#include <array>
#include <cstdint>

#include "client/hud/prizes/UICtrlPicTreasure.h"
#include "objects/playerdata/PlayerDataStruct.h"
#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

struct SPDItem;

class CNUISoldierIntensify : public CUIWndDialog
{
public:
    static constexpr int kPanel = 38;
    static constexpr int kSoulPicture = 86;
    static constexpr int kEssencePicture = 89;
    static constexpr int kEnhanceButton = 87;
    static constexpr int kCloseButton = 81;
    static constexpr int kSoulCaption = 59;
    static constexpr int kEssenceCaption = 58;
    static constexpr int kLevelLabel = 62;
    static constexpr int kNewLevelLabel = 63;
    static constexpr int kEssenceLabel = 88;
    static constexpr int kValueLabel = 50;
    static constexpr int kCostLabel = 64;
    static constexpr int kHintLabel = 61;
    static constexpr int kFirstAttribLabel = 51;
    static constexpr int kAttribLabels = 6;
    static constexpr int kExpBar = 84;
    static constexpr int kAfterBar = 85;
    static constexpr int kSoulMark = 57;
    static constexpr int kReadyMark = 92;
    static constexpr int kMaxLevel = 15;
    static constexpr int kExpPerEssence = 10;
    static constexpr WORD kEnhanceRequest = 4788;

    CNUISoldierIntensify();
    ~CNUISoldierIntensify() override;
    CNUISoldierIntensify(const CNUISoldierIntensify&) = delete;
    CNUISoldierIntensify& operator=(const CNUISoldierIntensify&) = delete;
    static CNUISoldierIntensify* GetInstance();

    int Create();
    int IsComplete() const { return m_bComplete; }
    int IsShown() const { return m_bShown; }
    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void Click(DWORD button, LONG x, LONG y) override;
    void ShowWindow(int show) override;
    CUIWndBase* NewWndBase(DWORD kind, int number) override;

    void RefreshSlot(int x, int y, int flag);
    void OnNotice(int result);
    void UpdateProgress();
    void UpdatePreview();
    void UpdateDragHighlight();
    void PutOrTakeItem(int child);
    void SendEnhance();
    // The gold the enhancement costs with all the essence; 0 unless both items are placed.
    int GetEnhanceCost();
    // The slot's item of panel 38 (slots 0-2), or null.
    SPDItem* GetSlotIcon(int x, int y);

    CUICtrlPicTreasure* GetSlotPicture(int x);

private:
    // The soul in slot 0 with its soldier-soul record, or null; the essence in slot 2.
    SPDItem* Soul();
    SPDItem* Essence();
    void SetButtonActive(int active);
    void ClearHighlights();

    // Closing the window hands its items back to the bag cells they came from (another free bag cell when that one
    // is taken), so that nothing stays hidden in panel 38.
    void HandItemsBack();

    std::array<CUICtrlPicTreasure, 2> m_Slots;  // slots 0 and 2
    // Where the items of slots 0 and 2 were taken from, while known.
    std::array<SPDItemPos, 2> m_Origins{};
    std::array<int32_t, 2> m_bHasOrigin{};
    int m_bCreated = 0;
    int m_bComplete = 0;
    int m_bShown = 0;
};
