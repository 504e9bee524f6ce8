#pragma once
// CNUIBigRaderMap: the large map. It draws the radar's map view into its own area at its own
// scroll position and zoom step, offers the option ticks of the map marks, and embeds the
// marker editor and the marker list.

#include <cstdint>
#include <string>

#include "client/common/DlgCallLog.h"
#include "client/hud/map/NUIPushpinEdit.h"
#include "client/hud/map/NUIPushpinList.h"
#include "ui/core/UIWndDialog.h"
#include "ui/text/UICtrlItemTootips.h"
#include "win32/types.h"

struct SRadarMapView;
struct SSectionLabelInfo;

class CNUIBigRaderMap : public TDlgSingleton<CNUIBigRaderMap, CUIWndDialog, EDlgInstance::Latest>
{
public:
    // Child ids.
    enum
    {
        ID_POSITION = 0,
        ID_MAP_AREA = 2,
        ID_TAB_LIVE = 12,
        ID_TAB_SECTION = 13,
        ID_TAB_THIRD = 14,
        ID_CLOSE = 15,
        ID_MOUSE_POS = 16,
        ID_PLACE_MARKER = 41,
        ID_MARKER_LIST = 42,
    };
    static constexpr int kTickCount = 7;

    CNUIBigRaderMap();
    ~CNUIBigRaderMap() override;
    CNUIBigRaderMap(const CNUIBigRaderMap&) = delete;
    CNUIBigRaderMap& operator=(const CNUIBigRaderMap&) = delete;

    static CNUIBigRaderMap* GetBigMap() { return GetInstance(); }

    // Builds "NUI_BIG_MAP" once, centred, its map area from child 2; resets the map
    // options. 0 without the layout.
    int InitDialog();
    void ShowWindow(int show) override;
    int IsShown() const { return m_bShown; }
    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void MouseDown(DWORD button, LONG x, LONG y) override;
    void MoveWindowEvent(int button, LONG dx, LONG dy) override;
    void LogicChild(const SMOUSEINFO& m) override;
    // Tab (the third value set with Shift) steps through the available tabs.
    void KeyDown(int a, int b, int c, int d) override;
    void RefreshOptionMarks();
    // Shown state of tick pictures 29, 32, 35, 38, 44, 26, 25.
    int IsTickShown(int index) const { return m_bTicks[index]; }

    // A button up on a child (button 1 left, 3 right), at (x, y) on the screen.
    void OnChildClick(int child, int button, int x, int y);
    void OnChildMouseDown(int child);
    void OnChildDrag(int child, int dx, int dy);
    void StepTab(int shift);
    void SetMode(int mode);
    int GetMode() const { return m_nMode; }
    // 0 selected, 1 normal, 3 locked.
    int GetTabState(int tab) const { return m_nTabState[tab]; }
    int CanShowSection() const { return m_bCanShowSection; }
    // Picture id of the section map; -1 (or -2) for none.
    void SetMapPicture(int32_t id) { m_nMapPictureId = id; }

    // Mode 0 of a frame: the view drawn at the large map's scroll and zoom, the read-outs.
    void RenderLive();
    const std::u16string& GetPositionText() const { return m_strPosition; }
    // Text 35612 with "&001" as the group's text for groups 0 to 2; empty for others.
    void SetCaptionGroup(int group);
    const std::u16string& GetGroupCaption() const { return m_strCaption; }
    const std::u16string& GetMouseText() const { return m_strMouse; }

    // The next zoom step of a right click and the zoom kept at the clicked point.
    static int NextZoomStep(int step, float worldHeight);
    void ZoomAt(int oldStep, int newStep, int px, int py);
    int GetZoomStep() const { return m_nZoomStep; }
    float GetScrollX() const { return m_fScrollX; }
    float GetScrollY() const { return m_fScrollY; }
    void SetScroll(float x, float y)
    {
        m_fScrollX = x;
        m_fScrollY = y;
    }
    int IsPlacingMarker() const { return m_bPlacingMarker; }
    // A section label (icon) under the mouse filled the label tooltip this frame.
    int IsLabelTooltipPending() const { return m_bLabelTooltipPending; }
    int IsDragged() const { return m_bDragged; }

    CNUIPushpinEdit& GetPushpinEdit() { return m_Edit; }
    CNUIPushpinList& GetPushpinList() { return m_List; }

private:
    void ClickMapPoint(int x, int y);
    void BorrowView(SRadarMapView& view, float zoom);
    void ApplyTabStates();
    void DrawSectionLabels();
    // A text label: the frame (17, or 18 without a direction) sized to the text, kept inside the
    // area, its arrow by direction and the text centred.
    void DrawTextLabel(const SSectionLabelInfo& label, int x, int y);

    int m_bBuilt = 0;
    int m_bShown = 0;
    int m_nMode = 0;
    int m_bCanShowSection = 1;
    int m_bCanShowThird = 1;
    int32_t m_nMapPictureId = -1;
    int m_nZoomStep = 0;
    float m_fScrollX = 0.0f;
    float m_fScrollY = 0.0f;
    int32_t m_nShownPlayerX = 10000;
    int32_t m_nShownPlayerY = 10000;
    int m_nAreaLeft = 0;
    int m_nAreaTop = 0;
    int m_nAreaRight = 0;
    int m_nAreaBottom = 0;
    DWORD m_dwShownTick = 0;
    int m_nSavedRadarFold = 0;
    int m_bDragged = 0;
    int m_bPlacingMarker = 0;
    int m_bTicks[kTickCount] = {};
    int m_nTabState[3] = {0, 1, 3};
    DWORD m_hFramePicture = 0;
    DWORD m_hMapPicture = 0;
    int m_bLabelTooltipPending = 0;
    UI_ITEM_TOOTIPS_DESC m_LabelTooltip;
    int m_nLabelTipX = 0;
    int m_nLabelTipY = 0;
    std::u16string m_strPosition;
    std::u16string m_strMouse;
    std::u16string m_strCaption;
    int32_t m_nLastSceneKey = -1;
    CNUIPushpinEdit m_Edit;
    CNUIPushpinList m_List;
};
