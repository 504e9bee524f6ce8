#include "client/hud/NUIRadar.h"

#include <cstdio>
#include <cstring>

#include "base/math/TruncToInt.h"
#include "base/scene/SceneLib.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/ItemColors.h"
#include "client/hud/NUIBigRaderMap.h"
#include "client/hud/NUIControl.h"
#include "client/hud/NUIIndivTab.h"
#include "client/hud/NUIOptionWnd.h"
#include "client/player/CheckerEx.h"
#include "quillet/TextRes.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/scene/Scene.h"
#include "system/scene/SectionLib.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/core/MouseInput.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kRadarSignalMs = 10000;
constexpr DWORD kRadarMoveMs = 3000;
constexpr WORD kRadarSignalMsg = 4537;
constexpr int kRadarAltKey = 18;

struct SRadarMenuRow
{
    BOOL SConfigUI::*flag;
    CNUIRadar::SMenuItem on;   // shown while the flag is 1
    CNUIRadar::SMenuItem off;  // shown while the flag is 0
};

constexpr SRadarMenuRow kRadarMenuRows[] = {
    {&SConfigUI::ui_HideRadarMark, {32988, 1}, {32989, 0}},
    {&SConfigUI::ui_HidePlayerRadarMark, {32969, 5}, {32990, 4}},
    {&SConfigUI::ui_HideMonsterRadarMark, {32970, 3}, {32991, 2}},
    {&SConfigUI::ui_HideNPCRadarMark, {32971, 7}, {32992, 6}},
    {&SConfigUI::ui_HidePushpinMark, {35465, 12}, {35466, 13}},
};

bool RadarAltHeld()
{
    CModuleMng* mng = CModuleMng::GetModuleMng();
    return mng && (mng->GetKBMng()->GetKeyState(kRadarAltKey) & 0xF0) != 0;
}

std::u16string RadarAscii(const char* text)
{
    std::u16string out;
    for (; *text; ++text) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*text)));
    return out;
}

void ReplaceRadarTag(std::u16string& text, const std::u16string& from, const std::u16string& to)
{
    for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace

namespace
{
template <void (CNUIRadar::*Op)()>
void RadarShortcut()
{
    if (CNUIRadar* radar = CNUIRadar::GetInstance()) (radar->*Op)();
}
}  // namespace

void CNUIRadar::BindShortcuts()
{
    CMouseInput* mouse = CMouseInput::GetStaticMouseInput();
    if (!mouse) return;
    CMirvaneShortCut& shortcuts = mouse->GetShortCut();
    const struct
    {
        int id;
        CMirvaneShortCut::ShortCutFunc func;
    } bindings[] = {
        {80, &RadarShortcut<&CNUIRadar::ToggleBigMap>},         {82, &RadarShortcut<&CNUIRadar::CycleZoom>},
        {116, &RadarShortcut<&CNUIRadar::SetEyeModeFree>},      {118, &RadarShortcut<&CNUIRadar::SetEyeModeCustomFix>},
        {120, &RadarShortcut<&CNUIRadar::SetEyeModeFollow>},    {122, &RadarShortcut<&CNUIRadar::EyeFindNorth>},
        {124, &RadarShortcut<&CNUIRadar::AskSaveEyeCustomPos>}, {128, &RadarShortcut<&CNUIRadar::NextEyeMode>},
    };
    for (const auto& b : bindings)
    {
        shortcuts.SetFucntionList(b.func, b.id);
        shortcuts.SetFucntionList(b.func, b.id + 1);
    }
}

int CNUIRadar::InitDialog(int screenWidth, int width, int height, int areaLeft, int areaTop, int areaWidth,
                          int areaHeight)
{
    if (m_bInit) return 1;
    BindShortcuts();
    m_nWidth = width;
    m_nHeight = height;
    m_nX = screenWidth - width;
    m_nY = 0;
    m_nAreaLeft = areaLeft + m_nX;
    m_nAreaTop = areaTop + m_nY;
    m_nAreaRight = m_nAreaLeft + areaWidth;
    m_nAreaBottom = m_nAreaTop + areaHeight;
    m_View.SetViewRect(m_nAreaLeft, m_nAreaTop, areaWidth, areaHeight);
    m_bInit = 1;
    ApplyZoomLevel();
    ShowWindow(1);
    return 1;
}

int CNUIRadar::OnCurrentSceneChanged(CScene*)
{
    m_View.Update();
    return 1;
}

void CNUIRadar::SetFold(int state)
{
    m_nFold = state;
    SetFoldLayout(state);
}

int CNUIRadar::SetFoldLayout(int mode)
{
    if (!m_bInit) return 0;
    Record("SetFoldLayout", mode);
    return 0;
}

void CNUIRadar::SyncFoldWithBigMap()
{
    CNUIBigRaderMap* map = CNUIBigRaderMap::GetBigMap();
    SetFold(map && map->IsShown() ? 0 : 1);
}

float CNUIRadar::ZoomFactor(int level)
{
    switch (level)
    {
        case 1:
            return 2.0f;
        case -1:
            return 0.5f;
        default:
            return 1.0f;
    }
}

void CNUIRadar::ApplyZoomLevel()
{
    m_View.drawZoom = ZoomFactor(m_nZoomLevel);
    m_View.SetZoom(m_View.drawZoom);
    if (m_nFold == 0) m_View.CenterOnPlayer();
}

void CNUIRadar::CycleZoom()
{
    SetZoomLevel(m_nZoomLevel == -1 ? 0 : m_nZoomLevel == 0 ? 1 : -1);
}

void CNUIRadar::SetZoomLevel(int level)
{
    m_nZoomLevel = level;
    ApplyZoomLevel();
}

void CNUIRadar::RestoreZoom(int saved)
{
    m_nZoomLevel = saved == 2 ? 1 : 0;
    ApplyZoomLevel();
}

int CNUIRadar::GetSavedZoom() const
{
    return TruncToInt32(ZoomFactor(m_nZoomLevel));
}

void CNUIRadar::MoveWindowEvent(int dx, int dy)
{
    if (dx != 0 || dy != 0) m_bDragged = 1;
}

void CNUIRadar::Click(int button, int control, int x, int y)
{
    if (button == 1)
    {
        switch (control)
        {
            case ID_MAP_AREA:
                if (!m_bDragged) ClickMap(x, y);
                break;
            case ID_NORTH:
                EyeFindNorth();
                break;
            case ID_SAVE_EYE:
                AskSaveEyeCustomPos();
                break;
            case ID_EYE_FREE:
            case ID_EYE_FIX:
                SetEyeModeCustomFix();
                break;
            case ID_EYE_CUSTOM:
                SetEyeModeFollow();
                break;
            case ID_EYE_FOLLOW:
                SetEyeModeFree();
                break;
            case ID_UNFOLD:
                SetFold(0);
                break;
            case ID_FOLD:
                SetFold(1);
                break;
            case ID_LOCATION:
                m_nLocationMode = !m_nLocationMode;
                break;
            case ID_ZOOM:
                CycleZoom();
                break;
            case ID_BIG_MAP:
                ToggleBigMap();
                break;
            default:
                break;
        }
    }
    else if (button == 3)
    {
        switch (control)
        {
            case ID_ZOOM:
                CycleZoom();
                break;
            case ID_EYE_FREE:
            case ID_EYE_FIX:
            case ID_EYE_CUSTOM:
            case ID_EYE_FOLLOW:
                Record("ToggleEyeModeDlg");
                break;
            case ID_LOCATION:
                ShowOptionMenu();
                break;
            case ID_BIG_MAP:
                ToggleBigMap();
                break;
            case ID_NORTH:
                EyeFindNorth();
                break;
            case ID_SAVE_EYE:
                AskSaveEyeCustomPos();
                break;
            case ID_UNFOLD:
                SetFold(0);
                break;
            case ID_FOLD:
                SetFold(1);
                break;
            default:
                break;
        }
    }
    m_bDragged = 0;
}

void CNUIRadar::ClickMap(int x, int y)
{
    const float mapX = static_cast<float>(m_nX - m_View.viewLeft + x) * m_View.invZoom + m_View.originX;
    const float mapY =
        m_View.worldHeight - (static_cast<float>(m_nY - m_View.viewTop + y) * m_View.invZoom + m_View.originY);
    const DWORD now = GetTickCount();
    if (RadarAltHeld())
    {
        const DWORD scene = static_cast<DWORD>(m_View.sceneKey);
        SYS_Message(kRadarSignalMsg, static_cast<WORD>(TruncToInt32(mapX) & 0xFFFF),
                    static_cast<WORD>(TruncToInt32(mapY) & 0xFFFF), 0, &scene, sizeof(scene));
        m_View.SetFlashMark(SRadarMapView::kSignalMark, mapX, mapY, now + kRadarSignalMs, 4);
        return;
    }
    if (m_View.hoveredUnit != 0xFFFFFFFFu) return;
    m_View.SetFlashMark(SRadarMapView::kMoveMark, mapX, mapY, now + kRadarMoveMs, 3);
    const float sceneX = mapX - m_View.sceneOffsetX;
    const float sceneZ = mapY - m_View.sceneOffsetZ;
    Record("AutoMoveTo", sceneX, sceneZ);
    if (CCheckerEx* checker = dynamic_cast<CCheckerEx*>(CChecker::GetChecker())) checker->AutoMoveTo(sceneX, sceneZ);
}

int CNUIRadar::EyeTypeButton(int type)
{
    return type >= 0 && type <= 3 ? ID_EYE_FREE + type : -1;
}

int CNUIRadar::RefreshEyeButton()
{
    const CGameEye* eye = CGameEye::GetEye();
    if (!eye) return m_nEyeButton;
    const int type = eye->GetEyeType();
    if (type != m_nLastEyeType)
    {
        m_nLastEyeType = type;
        m_nEyeButton = EyeTypeButton(type);
    }
    return m_nEyeButton;
}

void CNUIRadar::SetEyeModeFree()
{
    if (CGameEye* eye = CGameEye::GetEye()) eye->SetEyeTypeFree();
}

void CNUIRadar::SetEyeModeCustomFix()
{
    if (CGameEye* eye = CGameEye::GetEye()) eye->SetEyeTypeCustomFix();
}

void CNUIRadar::SetEyeModeFollow()
{
    if (CGameEye* eye = CGameEye::GetEye()) eye->SetEyeTypeFollow();
}

void CNUIRadar::EyeFindNorth()
{
    if (CGameEye* eye = CGameEye::GetEye()) eye->FindNorth();
}

void CNUIRadar::AskSaveEyeCustomPos()
{
    // The question (text 9324); OK makes the current pose the custom-fix pose.
    if (ShowMessageBox(Quillet_GetStringW(9324))) Record("AskSaveEyeCustomPos");
}

void CNUIRadar::NextEyeMode()
{
    CGameEye* eye = CGameEye::GetEye();
    if (!eye) return;
    switch (eye->GetEyeType())
    {
        case 0:
        case 1:
            SetEyeModeCustomFix();
            break;
        case 2:
            SetEyeModeFollow();
            break;
        case 3:
            SetEyeModeFree();
            break;
        default:
            break;
    }
}

void CNUIRadar::ToggleBigMap()
{
    if (CNUIBigRaderMap* map = CNUIBigRaderMap::GetBigMap()) map->ShowWindow(map->IsShown() ? 0 : 1);
}

void CNUIRadar::ShowOptionMenu()
{
    m_Menu.clear();
    for (const SRadarMenuRow& row : kRadarMenuRows) m_Menu.push_back(g_CfgMirvane.m_UI.*row.flag ? row.on : row.off);
    Record("ShowOptionMenu");
}

void CNUIRadar::ClickMenu(int id)
{
    for (const SRadarMenuRow& row : kRadarMenuRows)
    {
        const bool setOn = id == row.off.id;
        if (!setOn && id != row.on.id) continue;
        g_CfgMirvane.m_UI.*row.flag = setOn ? 1 : 0;
        for (SMenuItem& item : m_Menu)
            if (item.id == id) item = setOn ? row.on : row.off;
        break;
    }
    if (CNUIControl::IsCurTabShown())
        if (CNUIOptionWnd* options = CNUIOptionWnd::GetInstance())
            static_cast<CNUIIndivTab*>(options->GetPage(2))->RefreshRows();
    if (CNUIBigRaderMap* map = CNUIBigRaderMap::GetBigMap())
        if (map->IsShown()) map->RefreshOptionMarks();
}

void CNUIRadar::UpdateLocationLabel()
{
    const float px = m_View.sceneOffsetX + m_View.playerX;
    const float py = m_View.sceneOffsetZ + m_View.playerZ;
    if (m_View.sceneNameId != m_nLastNameId && m_View.hasPlayer)
    {
        m_nLastNameId = m_View.sceneNameId;
        int country = 0;
        if (const CSceneLib* lib = g_SysGobals.pSceneLib)
            if (const SSceneAttrib* attrib = lib->GetSceneAttrib(static_cast<DWORD>(m_View.sceneKey)))
                country = attrib->m_nDefaultCountry;
        UpdateLocationName(Quillet_GetStringW(static_cast<uint32_t>(m_nLastNameId)), country);
    }
    if (px == m_fLastX && py == m_fLastY) return;
    m_fLastX = px;
    m_fLastY = py;
    float x = px;
    float z = py;
    DWORD scene = 0xFFFFFFFFu;
    if (g_pSectionLib) g_pSectionLib->GetScenePosFromSection(static_cast<DWORD>(m_View.sectionId), px, py, x, z, scene);
    // Formatted into the 128-character line, cut there.
    char buffer[kLocationUnits];
    std::snprintf(buffer, sizeof(buffer), "%.0f,%.0f", static_cast<double>(x), static_cast<double>(z));
    m_strCoords = RadarAscii(buffer);
}

void CNUIRadar::UpdateLocationName(const char16_t* name, int country)
{
    const char16_t* tag = GetCharGroupText(country);
    m_strName = NameWithGroupTag(name ? name : u"", tag ? tag : u"");
}

std::u16string CNUIRadar::NameWithGroupTag(const std::u16string& name, const std::u16string& tag)
{
    for (const char16_t* form : {u"［&001］", u"[&001]"})
    {
        std::u16string tagged = form;
        ReplaceRadarTag(tagged, u"&001", tag);
        if (name.find(tagged) != std::u16string::npos) return name;
    }
    std::u16string suffix = u"[&001]";
    ReplaceRadarTag(suffix, u"&001", tag);
    return name + suffix;
}

void CNUIRadar::OnZoneFlag(int flag)
{
    if (flag == m_nZoneFlag) return;
    ShowMsgBall(Quillet_GetStringW(flag ? 26730 : 26731), 0, 0xFFFFFFFFu, nullptr, -1);
    m_nZoneFlag = flag;
}

void CNUIRadar::SetFlashMark(DWORD sceneId, int x, int z)
{
    if (!m_View.FindSceneEntry(sceneId)) return;
    m_View.SetFlashMark(SRadarMapView::kSignalMark, static_cast<float>(x), static_cast<float>(z),
                        GetTickCount() + kRadarSignalMs, 4);
}

void CNUIRadar::RefreshVipMarks()
{
    m_View.vips.clear();
    Record("RefreshVipMarks");
}

int CNUIRadar::SetTaskMarks(int key, int count, const STaskMarkPositions& positions)
{
    return m_View.SetTaskMarks(key, count, positions);
}

void CNUIRadar::HighlightTaskMark(const SRadarTaskMark& mark)
{
    if (m_View.HighlightTaskMark(mark, GetTickCount())) PlaySoundInUI(740, 1, static_cast<ENUM_SORREL_PLAYMODE>(0));
}

void CNUIRadar::HighlightTeammate(int32_t member)
{
    m_View.HighlightTeammate(member, GetTickCount());
}

int CNUIRadar::GetSceneOffset(DWORD sceneId, float& x, float& y) const
{
    const SRadarSceneEntry* entry = m_View.FindSceneEntry(sceneId);
    if (!entry) return 0;
    x += entry->offsetX;
    y += entry->offsetY;
    return 1;
}
