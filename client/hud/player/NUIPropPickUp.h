#pragma once
// CNUIPropPickUp: the layer of ground-item labels and the pick-up rules: with Alt held (or the
// always-show switch) the labels of the items near the player, arranged in rows so that they
// do not overlap, and picked up by a left click; else the label of the hovered item only.
// Also which ground items the bag takes and the three-second pacing after the pick-up command.

#include <cstdint>

#include "brelix/MsgPool.h"
#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlLine.h"
#include "ui/core/UIWndBase.h"

class CSceneObj;
class CItemObj;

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
// The name colour of a ground item: its quality colour.
uint32_t GetGroundItemColor(const CItemObj& item);

class CNUIPropPickUp : public TDlgSingleton<CNUIPropPickUp, CUIWndBase, EDlgInstance::Latest>, public CMsgHooker
{
public:
    static constexpr int kLabelSlots = 256;
    static constexpr int kMaxLabels = 255;
    static constexpr int kRows = 40;
    static constexpr int kMaxFound = 16;
    static constexpr float kSearchHalf = 32.0f;
    static constexpr float kNearestSquared = 1024.0f;
    static constexpr float kPickUpPacing = 3.0f;
    static constexpr uint32_t kBackColor = 0xFF0B0B0Bu;
    static constexpr uint32_t kHoverBackColor = 0x807B7B7Bu;

    CNUIPropPickUp();
    ~CNUIPropPickUp() override;

    // Entering the game: the layer becomes the UI core's pick-up layer (its pictures built
    // once); leaving: it lets go and forgets the hover, the hook and the button.
    int Open();
    void Close();
    int IsOpen() const { return m_bOpen; }

    int InitCtrl(void*, DWORD, DWORD) override { return 1; }
    void DestroyWindow() override {}
    void ShowWindow(int) override {}
    void Render(LONG x, LONG y) override;
    // While a label is hovered the layer keeps the screen focus and the mouse off the world.
    void LogicChild(const SMOUSEINFO& info) override;
    // Mouse messages: move (512) takes the left button from wParam bit 0, 513 presses, 514 releases.
    int ReceiveMsg(UINT msg, int param1, int param2) override;

    // 1 for an item object that is always pickable or that the bag takes.
    int CanPickUp(CSceneObj* obj);
    // More than three seconds of game time since the last pick-up command.
    int IsPickUpReady() const;
    // The pick-up command: the nearest item within reach, unless the bag was used just now.
    void PickUpNearest();
    int IsLeftButtonDown() const { return m_bLeftDown; }
    int IsHooked() const { return m_bHooked; }

    // The labels of the items around the player (at most 16 searched, 255 kept), arranged.
    void BuildLabels();
    // The labels BuildLabels made, while nothing they were made from has changed: the map's
    // objects, the player's place, the camera, the screen, the label height and the item
    // objects (place, text, kind, quality and counts). The hover's colours are put back.
    bool KeepBuiltLabels();
    // Labels: appended (at most 255) and arranged in rows of label height + 2 within the screen.
    SGroundItemLabel* AddLabel();
    void ClearLabels()
    {
        m_nLabelCount = 0;
        m_bLabelsBuilt = false;
    }
    void ArrangeLabels(int screenWidth, int screenHeight);
    // The label under the mouse (grown by 8 pixels) lights up and a press picks its item up once.
    void HitTestLabels();
    int GetLabelCount() const { return m_nLabelCount; }
    const SGroundItemLabel& GetLabel(int i) const { return m_Labels[i]; }
    int GetLabelHeight() const { return static_cast<int>(m_Line.GetWindowHeight()); }
    DWORD GetHoveredCRID() const { return m_dwHoveredCRID; }

    // Set while a label is hovered (the world cursor shows the pick-up hand).
    int IsPickFlag() const { return m_bPickFlag; }
    void SetPickFlag(int on) { m_bPickFlag = on; }

private:
    // What the labels were built from.
    struct SLabelKey
    {
        const void* map = nullptr;
        const void* player = nullptr;
        float x = 0.0f, z = 0.0f;
        DWORD objectChanges = 0;
        uint32_t itemChanges = 0;
        float eye[16] = {};
        int width = 0, height = 0, labelHeight = 0;
    };
    // The key of this frame; false without a player on a map or a camera.
    static bool CurrentLabelKey(SLabelKey& key, int labelHeight);
    static bool SameLabelKey(const SLabelKey& a, const SLabelKey& b);

    void DrawHoveredLabel();
    void DrawLabels();
    void DrawLabel(int x, int y, int width, const char16_t* name, uint32_t textColor, uint32_t backColor);

    SGroundItemLabel m_Labels[kLabelSlots];
    int m_nLabelCount = 0;
    CUICtrlLine m_Line;
    int m_bPicsBuilt = 0;
    float m_fLastPickUp = -1.0e30f;
    int32_t m_nRowStart[kRows] = {};
    int32_t m_nRowEnd[kRows] = {};
    int32_t m_bRowUsed[kRows] = {};
    uint32_t m_dwHoveredCRID = 0xFFFFFFFFu;
    int m_bPickFlag = 0;
    int m_bHooked = 0;
    int m_bLeftDown = 0;
    int m_bOpen = 0;
    // The labels as built, while valid; the label the hover lit and its colours before.
    SLabelKey m_LabelKey;
    bool m_bLabelsBuilt = false;
    int m_nLitLabel = -1;
    uint32_t m_dwLitText = 0;
    uint32_t m_dwLitBack = 0;
};
