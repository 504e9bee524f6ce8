#pragma once
// CNUIPropPickUp: the layer of ground-item labels and the pick-up rules: which ground items
// the bag takes, the three-second pacing after the pick-up command, and the placement of the
// labels in rows so that they do not overlap.

#include <cstdint>

#include "ui/core/UIWndBase.h"

class CSceneObj;

struct SGroundItemLabel
{
    int32_t x = 0;
    int32_t y = 0;
    const char16_t* name = nullptr;
    uint32_t textColor = 0;
    uint32_t backColor = 0;
    uint32_t crid = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t itemId = 0;
    uint32_t word1 = 0;
    uint32_t word2 = 0;
    int32_t alwaysPickable = 0;
};

// The player data's answer for the item in mode 1 (task items) when bits 0-2 of its flag
// word are all set, else mode 0 (the bags); 0 without player data.
int CanPickUpItem(uint32_t itemId, uint32_t word1, uint32_t word2);
// Bit 2 of the item's flag word when bits 0 and 1 are set, else 0.
int GetItemPickFlag(uint32_t itemId);

class CNUIPropPickUp : public CUIWndBase
{
public:
    static constexpr int kLabelSlots = 256;
    static constexpr int kMaxLabels = 255;
    static constexpr int kRows = 40;
    static constexpr float kPickUpPacing = 3.0f;

    CNUIPropPickUp();
    ~CNUIPropPickUp() override;

    static CNUIPropPickUp* GetInstance() { return s_pInstance; }

    // Entering the game: the layer takes the ground items' labels; leaving: it lets them go
    // and forgets the hover, the hook and the buttons.
    void Open() { m_bOpen = 1; }
    void Close();
    int IsOpen() const { return m_bOpen; }

    int InitCtrl(void*, DWORD, DWORD) override { return 1; }
    void DestroyWindow() override {}
    // The labels are drawn by the in-game layer; nothing is drawn without it.
    void Render(LONG, LONG) override {}
    void ShowWindow(int) override {}

    // 1 for an item object that is always pickable or that the bag takes.
    int CanPickUp(CSceneObj* obj);
    // More than three seconds of game time since the last pick-up command.
    int IsPickUpReady() const;
    void StampPickUp();
    // Mouse messages: move (512) takes the left button from wParam bit 0, 513 presses, 514 releases.
    void ReceiveMouseMsg(uint32_t msg, uintptr_t wParam);
    int IsLeftButtonDown() const { return m_bLeftDown; }

    // Labels: appended (at most 255) and arranged in rows of label height + 2 within the screen.
    SGroundItemLabel* AddLabel();
    void ClearLabels() { m_nLabelCount = 0; }
    void ArrangeLabels(int screenWidth, int screenHeight);
    int GetLabelCount() const { return m_nLabelCount; }
    const SGroundItemLabel& GetLabel(int i) const { return m_Labels[i]; }

    // Set while the world cursor shows the pick-up hand.
    int IsPickFlag() const { return m_bPickFlag; }
    void SetPickFlag(int on) { m_bPickFlag = on; }

private:
    SGroundItemLabel m_Labels[kLabelSlots];
    int m_nLabelCount = 0;
    float m_fLastPickUp = -1.0e30f;
    int32_t m_nRowStart[kRows] = {};
    int32_t m_nRowEnd[kRows] = {};
    int32_t m_bRowUsed[kRows] = {};
    uint32_t m_dwHoveredCRID = 0xFFFFFFFFu;
    int m_bLeftDown = 0;
    int m_bPickFlag = 0;
    int m_bOpen = 0;

    inline static CNUIPropPickUp* s_pInstance = nullptr;
};
