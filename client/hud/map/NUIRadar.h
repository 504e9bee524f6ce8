#pragma once
// CNUIRadar: the mini-map in the top-right corner. It owns the map view the large map borrows,
// keeps the fold state, the zoom level, the location line and the option menu of the mark
// flags, and turns clicks on the map into auto-moves and map signals.

#include <cstdint>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "client/hud/map/RadarMapView.h"
#include "system/scene/SystemRadar.h"
#include "ui/controls/UICtrlMenu.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

// Never shown: it answers the question of saving the camera pose ("RADAR_DLG_EYE_SAVE").
class CNUIEyeSaveDlg : public CUIWndDialog, public ctrlMessageBoxEvent
{
public:
    int InitDialog();
    // OK: the current camera pose becomes the custom-fix pose.
    void OnMessageBoxOK(CUICtrlMessageBox* box) override;
};

// The camera-mode buttons beside the radar ("RADAR_DLG_EYE_MODE"): 0 free, 1 and 2
// custom-fix, 3 follow.
class CNUIEyeModeDlg : public CUIWndDialog
{
public:
    int InitDialog();
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override { Click(button, x, y); }
    void OnChildClick(int id);
    void ShowWindow(int show) override
    {
        m_bShown = show ? 1 : 0;
        CUIWndDialog::ShowWindow(show);
    }
    int IsShown() const { return m_bShown; }
    CNUIEyeSaveDlg& GetSaveDlg() { return m_Save; }

private:
    int m_bInit = 0;
    int m_bShown = 0;
    CNUIEyeSaveDlg m_Save;
};

// The radar's option menu, whose item ids the radar reads back.
using CRadarOptionMenu = CUICtrlMenu;

class CNUIRadar : public TDlgSingleton<CNUIRadar, CUIWndDialog, EDlgInstance::Latest>,
                  public CSystemRadar,
                  public ctrlMenuEvent
{
public:
    // Layout control ids.
    enum
    {
        ID_LOCATION = 1,
        ID_UNFOLD = 2,
        ID_FOLD = 3,
        ID_ZOOM = 31,
        ID_BUTTON_ROW_BACK = 29,
        ID_MAP_FRAME = 28,
        ID_MAP_AREA = 33,
        ID_BIG_MAP = 34,
        ID_EYE_FREE = 35,
        ID_EYE_FIX = 36,
        ID_EYE_CUSTOM = 37,
        ID_EYE_FOLLOW = 38,
        ID_NORTH = 40,
        ID_SAVE_EYE = 41,
    };
    static constexpr int kLocationUnits = 128;

    struct SMenuItem
    {
        int32_t textId;
        int32_t id;
    };

    CNUIRadar() = default;
    CNUIRadar(const CNUIRadar&) = delete;
    CNUIRadar& operator=(const CNUIRadar&) = delete;

    // Builds "RADAR_DLG" once at the top-right corner of the screen with its eye-mode
    // dialogs, takes label 33 as the map area and applies the zoom level; 0 when the eye-mode
    // dialog cannot be built.
    int InitDialog();
    int IsInit() const { return m_bInit; }
    int IsShown() const { return m_bShown; }
    // The scene manager's hook: the map view notices the new scene on its update; 1.
    int OnCurrentSceneChanged(CScene* scene) override;
    // Shortcuts 80-83 (large map, zoom) and 116-129 (camera functions), each acting only while
    // the radar exists.
    static void BindShortcuts();
    // Window operations.
    void Render(LONG x, LONG y) override;
    void MouseOn(LONG, LONG, LONG) override {}
    void MouseOut() override {}
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override { Click(button, x, y); }
    void LogicChild(const SMOUSEINFO& m) override;
    void MoveWindowEvent(int button, LONG dx, LONG dy) override;
    void ShowWindow(int show) override;
    // The option menu's choice.
    void ClickMenu(int id) override;

    // --- fold
    void SetFold(int state);
    // 0 after the layout, also before InitDialog (nothing changes then).
    int SetFoldLayout(int mode);
    void SyncFoldWithBigMap();
    int GetFold() const { return m_nFold; }

    // --- zoom: levels -1, 0, 1 are factors 0.5, 1.0, 2.0
    static float ZoomFactor(int level);
    void ApplyZoomLevel();
    void CycleZoom();
    void SetZoomLevel(int level);
    // The saved "zoom" value: 2 gives level 1, any other level 0.
    void RestoreZoom(int saved);
    int GetZoomLevel() const { return m_nZoomLevel; }
    // What the per-user radar file keeps: the truncated factor.
    int GetSavedZoom() const;

    // --- input
    // A click (1 left, 3 right) on a control of the radar, at (x, y) relative to the window.
    void OnChildClick(int button, int control, int x, int y);
    void ClickMap(int x, int y);
    int IsDragged() const { return m_bDragged; }

    // --- camera
    // The button shown for an eye type: 0 free 35, 1 fix 36, 2 custom-fix 37, 3 follow 38; -1.
    static int EyeTypeButton(int type);
    // The camera-mode button shown for the camera's current type (-1 for none); it changes
    // only when the type differs from the last one shown.
    int RefreshEyeButton();
    void SetEyeModeFree();
    void SetEyeModeCustomFix();
    void SetEyeModeFollow();
    void EyeFindNorth();
    // The tooltip on a camera button moves to the button of the new mode.
    void MoveEyeTooltip(int button);
    void AskSaveEyeCustomPos();
    // Shortcuts 128 and 129: type 0 or 1 to custom-fix, 2 to follow, 3 to free.
    void NextEyeMode();
    void ToggleBigMap();

    // --- the option menu
    void ShowOptionMenu();
    // The menu's items as shown, top first.
    std::vector<SMenuItem> GetMenuItems() const;
    CRadarOptionMenu& GetOptionMenu() { return m_OptionMenu; }
    CNUIEyeModeDlg& GetEyeModeDlg() { return m_EyeMode; }

    // --- the location line
    void UpdateLocationLabel();
    // The name line of the scene: its name text with the group tag of its default country.
    void UpdateLocationName(const char16_t* name, int country);
    // The scene name with its group tag: unchanged when it holds "[&001]" (or the full-width
    // form) with the tag in place, else "[tag]" appended.
    static std::u16string NameWithGroupTag(const std::u16string& name, const std::u16string& tag);
    void SetLocationName(const std::u16string& name) { m_strName = name; }
    const std::u16string& GetLocationCaption() const { return m_nLocationMode ? m_strName : m_strCoords; }
    const std::u16string& GetLocationTooltip() const { return m_nLocationMode ? m_strCoords : m_strName; }
    int GetLocationMode() const { return m_nLocationMode; }

    // A zone flag of the player's scene (bit 8 of the zone's second word); a change shows
    // text 26730 (became 1) or 26731 (became 0).
    void OnZoneFlag(int flag);
    // The zone flag of the player's current scene zone; -1 without a zone.
    static int ReadZoneFlag();

    // --- marks through the radar
    // A teammate's map signal: only for a scene of the shown section.
    void SetFlashMark(DWORD sceneId, int x, int z);
    void RefreshVipMarks();
    int SetTaskMarks(int key, int count, const STaskMarkPositions& positions);
    void RemoveTaskMarks(int key) { m_View.RemoveTaskMarks(key); }
    void ClearTaskMarks() { m_View.ClearTaskMarks(); }
    void HighlightTaskMark(const SRadarTaskMark& mark);
    void HighlightTeammate(int32_t member);
    int GetSceneOffset(DWORD sceneId, float& x, float& y) const;
    int SetStallMarkBlink(DWORD key, int flag) { return m_View.SetStallMarkBlink(key, flag); }
    // The stall list's highlight of a stall's mark; an index without a mark changes nothing. 1.
    int SetStallMark(int stallIndex, int flag) { return SetStallMarkBlink(static_cast<DWORD>(stallIndex), flag); }
    uint32_t GetCurSceneID() const { return static_cast<uint32_t>(m_View.sceneKey); }
    void AddPushpin(const SPushpinRecord& record) { m_View.pushpins.push_back(record); }
    const std::vector<SPushpinRecord>& GetPushpins() const { return m_View.pushpins; }

    SRadarMapView& GetMapView() { return m_View; }
    const SRadarMapView& GetMapView() const { return m_View; }

private:
    void PlaceAtCorner();
    void LoadIcons();
    void DrawHoverTooltip();

    int m_bInit = 0;
    int m_bShown = 0;
    int m_nFold = 0;
    int m_nZoomLevel = 1;
    float m_fRenderX = 0.0f;
    float m_fRenderY = 0.0f;
    int m_nRefPic29Y = 0;
    int m_nRefRowY = 0;
    int m_nRef34Y = 0;
    int m_nRefEyeModeY = 0;
    int m_nRefEyeSaveY = 0;
    int m_bRefEyeTaken = 0;
    int m_nLocationMode = 0;
    int m_nZoneFlag = -1;
    int m_nLastEyeType = -1;
    int m_nEyeButton = -1;
    int m_bDragged = 0;
    int m_nAreaLeft = 0;
    int m_nAreaTop = 0;
    int m_nAreaRight = 0;
    int m_nAreaBottom = 0;
    int32_t m_nLastNameId = -1;
    float m_fLastX = 10000.0f;
    float m_fLastY = 10000.0f;
    std::u16string m_strCoords;
    std::u16string m_strName;
    CNUIEyeModeDlg m_EyeMode;
    CRadarOptionMenu m_OptionMenu;
    SRadarMapView m_View;
};
