#include "client/hud/map/NUIRadar.h"

#include <cstdio>
#include <cstring>

#include "base/math/TruncToInt.h"
#include "base/scene/SceneLib.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/map/NUIBigRaderMap.h"
#include "client/hud/system/NUIControl.h"
#include "client/hud/system/NUIIndivTab.h"
#include "client/hud/system/NUIOptionWnd.h"
#include "client/items/tooltips/ItemColors.h"
#include "client/player/CheckerEx.h"
#include "objects/core/GameObjFunctions.h"
#include "quillet/TextRes.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneZone.h"
#include "system/scene/SectionLib.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UICore.h"
#include "ui/core/UIServer.h"
#include "ui/render/2DBillboardMng.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "vantor/VantorConfig.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kRadarSignalMs = 10000;
constexpr DWORD kRadarMoveMs = 3000;
constexpr WORD kRadarSignalMsg = 4537;
constexpr int kRadarAltKey = 18;
// The name plates' health-bar colours.
constexpr DWORD kRadarBarBack = 0xFF6B0000u;
constexpr DWORD kRadarBarFront = 0xFFD60000u;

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

void CNUIRadar::PlaceAtCorner()
{
    const int screenW = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    SetWindowPosition(screenW - static_cast<int>(GetWindowWidth()), 0);
    m_fRenderX = static_cast<float>(GetX());
    m_fRenderY = 0.0f;
}

int CNUIRadar::InitDialog()
{
    if (m_bInit) return 1;
    m_bInit = 1;
    BindShortcuts();
    const int built = InitUIWindow("RADAR_DLG", 200, 200);
    PlaceAtCorner();
    if (!m_EyeMode.InitDialog()) return 0;
    const CUIWndBase* eye = GetChild(ID_EYE_FREE);
    const int eyeX = eye ? eye->GetX() : 0;
    const int eyeY = eye ? eye->GetY() : 0;
    m_EyeMode.SetWindowPosition(GetX() + eyeX + 2, GetY() + static_cast<int>(GetWindowHeight()));
    CNUIEyeSaveDlg& save = m_EyeMode.GetSaveDlg();
    save.SetWindowPosition(GetX() - static_cast<int>(save.GetWindowWidth()), eyeY);
    SetChildWndRenderState(ID_MAP_FRAME, 0);
    GetButton(ID_UNFOLD).SetTootips(Quillet_GetStringW(18237));
    GetButton(ID_FOLD).SetTootips(Quillet_GetStringW(18238));
    for (int id : {15, 20, 24, 25})
        if (CUIWndBase* pic = GetChild(id))
            pic->SetWindowPosition(118 - static_cast<int>(pic->GetWindowWidth()) / 2,
                                   170 - static_cast<int>(pic->GetWindowHeight()) / 2);
    if (CUIWndBase* pic = GetChild(22)) pic->SetWindowPosition(0, 170 - static_cast<int>(pic->GetWindowHeight()) / 2);
    if (const CUIWndBase* pic = GetChild(ID_BUTTON_ROW_BACK)) m_nRefPic29Y = pic->GetY();
    if (const CUIWndBase* c = GetChild(ID_ZOOM)) m_nRefRowY = c->GetY();
    if (const CUIWndBase* c = GetChild(ID_BIG_MAP)) m_nRef34Y = c->GetY();
    if (CUIWndBase* area = GetChild(ID_MAP_AREA))
    {
        m_nAreaLeft = area->GetX() + GetX();
        m_nAreaTop = area->GetY() + GetY();
        m_nAreaRight = m_nAreaLeft + static_cast<int>(area->GetWindowWidth());
        m_nAreaBottom = m_nAreaTop + static_cast<int>(area->GetWindowHeight());
        area->RegistryWindow();
        area->SetWindowActive(1);
    }
    m_View.SetViewRect(m_nAreaLeft, m_nAreaTop, m_nAreaRight - m_nAreaLeft, m_nAreaBottom - m_nAreaTop);
    LoadIcons();
    m_OptionMenu.InitCtrl(nullptr, 0, 0);
    m_OptionMenu.AttachMenuEvent(this);
    ApplyZoomLevel();
    ShowWindow(1);
    return built;
}

void CNUIRadar::LoadIcons()
{
    static constexpr int kIconControls[SRadarMapView::kIcons] = {
        0,  23, 16, 21, 45, 44, 14, 18, 12, 39, 47, 48, 11, 9,  46, 61, 9,  11, 9,  4,  50, 6,  10,
        27, 42, 43, 32, 32, 11, 5,  30, 26, 49, 51, 53, 54, 56, 55, 57, 58, 59, 60, 62, 63, 64,
    };
    for (int slot = 1; slot < SRadarMapView::kIcons; ++slot)
    {
        CUIWndBase* child = GetChild(kIconControls[slot]);
        const CUICtrlPic* pic = child && child->IsPic() ? static_cast<CUICtrlPic*>(child) : nullptr;
        m_View.icons[slot] = pic ? pic->GetPic() : 0;
    }
}

void CNUIRadar::ShowWindow(int show)
{
    if (show) PlaceAtCorner();
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(show);
}

void CNUIRadar::LogicChild(const SMOUSEINFO& m)
{
    CUIWndDialog::LogicChild(m);
    m_View.mouse = CUICore::s_info;
}

int CNUIRadar::OnCurrentSceneChanged(CScene*)
{
    if (CUIServer* server = CUIServer::svrGetUIServer()) server->svrGet2DBillboardMng().ShowCountryInHeader(0);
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
    const CUIWndBase* frame = GetChild(ID_MAP_FRAME);
    const int lift = mode && frame ? static_cast<int>(frame->GetWindowHeight()) : 0;
    if (CUIWndBase* unfold = GetChild(ID_UNFOLD)) unfold->ShowWindow(mode ? 1 : 0);
    if (CUIWndBase* fold = GetChild(ID_FOLD)) fold->ShowWindow(mode ? 0 : 1);
    auto setY = [this](int id, int y)
    {
        if (CUIWndBase* c = GetChild(id)) c->SetWindowPosition(c->GetX(), y);
    };
    setY(ID_BUTTON_ROW_BACK, m_nRefPic29Y - lift);
    setY(ID_BIG_MAP, m_nRef34Y - lift);
    for (int id : {ID_ZOOM, ID_EYE_FREE, ID_EYE_FIX, ID_EYE_CUSTOM, ID_EYE_FOLLOW, ID_SAVE_EYE, ID_NORTH})
        setY(id, m_nRefRowY - lift);
    for (int id : {15, 20, 24, 25})
        if (CUIWndBase* pic = GetChild(id)) setY(id, 170 - static_cast<int>(pic->GetWindowHeight()) / 2 - lift);
    if (!m_bRefEyeTaken)
    {
        m_nRefEyeModeY = m_EyeMode.GetY();
        m_nRefEyeSaveY = m_EyeMode.GetSaveDlg().GetY();
        m_bRefEyeTaken = 1;
    }
    m_EyeMode.SetWindowPosition(m_EyeMode.GetX(), m_nRefEyeModeY - lift);
    m_EyeMode.GetSaveDlg().SetWindowPosition(m_EyeMode.GetSaveDlg().GetX(), m_nRefEyeSaveY - lift);
    const int height = mode ? m_nRefPic29Y - lift + 20 : m_nRefEyeModeY;
    SetWindowSize(GetWindowWidth(), static_cast<DWORD>(height > 0 ? height : 0));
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

void CNUIRadar::MoveWindowEvent(int, LONG dx, LONG dy)
{
    if (dx != 0 || dy != 0) m_bDragged = 1;
}

void CNUIRadar::Click(DWORD button, LONG x, LONG y)
{
    OnChildClick(static_cast<int>(button), GetActiveChildWndIndex(), x, y);
}

void CNUIRadar::OnChildClick(int button, int control, int x, int y)
{
    auto focus = [this](int id)
    {
        CUIWndBase* c = GetChild(id);
        CUIWndBase::s_pTooltipsWnd = c;
        CUIWndBase::s_pCurScreenFocus = c;
    };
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
                focus(ID_FOLD);
                SetFold(0);
                break;
            case ID_FOLD:
                focus(ID_UNFOLD);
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
                m_EyeMode.ShowWindow(m_EyeMode.IsShown() ? 0 : 1);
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
                focus(ID_FOLD);
                SetFold(0);
                break;
            case ID_FOLD:
                focus(ID_UNFOLD);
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
    const float mapX = static_cast<float>(GetX() - m_View.viewLeft + x) * m_View.invZoom + m_View.originX;
    const float mapY =
        m_View.worldHeight - (static_cast<float>(GetY() - m_View.viewTop + y) * m_View.invZoom + m_View.originY);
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
        if (m_bInit)
            for (int id = ID_EYE_FREE; id <= ID_EYE_FOLLOW; ++id)
            {
                CUICtrlButton& b = GetButton(static_cast<DWORD>(id));
                b.DisableWindow(id == m_nEyeButton ? 0 : 1);
                b.SetButtonState(id == m_nEyeButton ? UI_BUTTON_NORMAL : UI_BUTTON_DISABLED);
            }
    }
    return m_nEyeButton;
}

void CNUIRadar::SetEyeModeFree()
{
    if (CGameEye* eye = CGameEye::GetEye()) eye->SetEyeTypeFree();
    m_EyeMode.ShowWindow(0);
    MoveEyeTooltip(35);
}

void CNUIRadar::SetEyeModeCustomFix()
{
    if (CGameEye* eye = CGameEye::GetEye()) eye->SetEyeTypeCustomFix();
    m_EyeMode.ShowWindow(0);
    MoveEyeTooltip(37);
}

void CNUIRadar::SetEyeModeFollow()
{
    if (CGameEye* eye = CGameEye::GetEye()) eye->SetEyeTypeFollow();
    m_EyeMode.ShowWindow(0);
    MoveEyeTooltip(38);
}

void CNUIRadar::MoveEyeTooltip(int button)
{
    if (!m_bInit) return;
    for (int id = ID_EYE_FREE; id <= ID_EYE_FOLLOW; ++id)
        if (CUIWndBase::s_pTooltipsWnd && CUIWndBase::s_pTooltipsWnd == GetChild(id))
        {
            CUIWndBase::s_pTooltipsWnd = GetChild(button);
            return;
        }
}

void CNUIRadar::EyeFindNorth()
{
    if (CGameEye* eye = CGameEye::GetEye()) eye->FindNorth();
    m_EyeMode.ShowWindow(0);
}

void CNUIRadar::AskSaveEyeCustomPos()
{
    // The question (text 9324); OK makes the current pose the custom-fix pose.
    if (CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg())
        boxes->MessageBoxA(&m_EyeMode.GetSaveDlg(), 0, nullptr, Quillet_GetStringW(9324), nullptr, 0);
    m_EyeMode.ShowWindow(0);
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
    m_OptionMenu.DelAllMenuItem();
    for (const SRadarMenuRow& row : kRadarMenuRows)
    {
        const SMenuItem& item = g_CfgMirvane.m_UI.*row.flag ? row.on : row.off;
        m_OptionMenu.AddMenuItem(Quillet_GetStringW(static_cast<uint32_t>(item.textId)), item.id);
    }
    m_OptionMenu.ShowWindow(1);
}

std::vector<CNUIRadar::SMenuItem> CNUIRadar::GetMenuItems() const
{
    std::vector<SMenuItem> out;
    for (int i = 0; i < m_OptionMenu.GetItemCount(); ++i)
    {
        const int id = m_OptionMenu.GetMenuID(i);
        int32_t text = -1;
        for (const SRadarMenuRow& row : kRadarMenuRows)
        {
            if (row.on.id == id) text = row.on.textId;
            if (row.off.id == id) text = row.off.textId;
        }
        out.push_back(SMenuItem{text, id});
    }
    return out;
}

void CNUIRadar::ClickMenu(int id)
{
    for (const SRadarMenuRow& row : kRadarMenuRows)
    {
        const bool setOn = id == row.off.id;
        if (!setOn && id != row.on.id) continue;
        g_CfgMirvane.m_UI.*row.flag = setOn ? 1 : 0;
        const SMenuItem& now = setOn ? row.on : row.off;
        m_OptionMenu.ModifyMenuA(id, Quillet_GetStringW(static_cast<uint32_t>(now.textId)), now.id);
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
    m_View.RefreshVipMarks();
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

int CNUIRadar::ReadZoneFlag()
{
    CChecker* checker = CChecker::GetChecker();
    CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    CScene* scene = player ? player->GetScene() : nullptr;
    CSceneZoneMng* zones = scene ? scene->GetZoneMng() : nullptr;
    if (!zones) return -1;
    const SSceneZoneEx* zone = zones->FindFirstZoneByPos(player->GetPos()->x, player->GetPos()->z);
    if (!zone) return -1;
    return (zone->m_dwAttrib >> 8) & 1u;
}

void CNUIRadar::Render(LONG, LONG)
{
    const LONG X = TruncToInt32(m_fRenderX);
    const LONG Y = TruncToInt32(m_fRenderY);
    UpdateLocationLabel();
    if (m_bInit)
    {
        GetButton(ID_LOCATION).SetCaption(GetLocationCaption().c_str());
        GetButton(ID_LOCATION).SetTootips(GetLocationTooltip().c_str());
    }
    m_View.folded = m_nFold;
    auto draw = [this, X, Y](int id)
    {
        if (CUIWndBase* c = GetChild(id)) c->Render(X, Y);
    };
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (m_nFold == 0)
    {
        draw(ID_MAP_FRAME);
        m_View.SetViewRect(m_nAreaLeft, m_nAreaTop, m_nAreaRight - m_nAreaLeft, m_nAreaBottom - m_nAreaTop);
        if (driver)
            driver->FillScreen(m_nAreaLeft, m_nAreaTop, m_nAreaRight - m_nAreaLeft, m_nAreaBottom - m_nAreaTop,
                               0xFF000000u, 0.0f);
        m_View.SetZoom(m_View.drawZoom);
        m_View.showFuncNpcs = 0;
        m_View.showTaskNpcs = 1;
        m_View.hoverTooltip = m_OptionMenu.IsMouseOnMenu() ? 0 : 1;
        m_View.Draw();
        m_View.CenterOnPlayer();
        draw(0);
        draw(ID_FOLD);
        draw(ID_MAP_FRAME);
    }
    else
    {
        draw(0);
        draw(ID_UNFOLD);
        m_View.Update();
    }
    draw(ID_BUTTON_ROW_BACK);
    draw(ID_BIG_MAP);
    draw(ID_ZOOM);
    draw(ID_LOCATION);
    const int eyeButton = RefreshEyeButton();
    if (eyeButton != -1) draw(eyeButton);
    draw(ID_SAVE_EYE);
    draw(ID_NORTH);
    if (m_nFold == 0 && m_View.tooltipPending) DrawHoverTooltip();
    const int zone = ReadZoneFlag();
    if (zone != -1) OnZoneFlag(zone);
}

void CNUIRadar::DrawHoverTooltip()
{
    UI_ITEM_TOOTIPS_DESC& tip = m_View.tooltip;
    if (m_View.hoveredUnit != 0xFFFFFFFFu) m_View.tooltipY -= 11;
    tip.RepairRenderPosition(m_View.tooltipX, m_View.tooltipY);
    tip.Render(m_View.tooltipX, m_View.tooltipY);
    CSceneObj* unit = m_View.hoveredUnit != 0xFFFFFFFFu ? GetSceneObjByCRID(m_View.hoveredUnit) : nullptr;
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (!unit || !driver) return;
    const int x = m_View.tooltipX - 14 + (tip.m_nFrameWidth + 10) / 2;
    const int y = m_View.tooltipY + 6 + tip.m_nFrameHeight;
    driver->FillScreen(x, y, 28, 7, kRadarBarBack, 0.0f);
    const int32_t width =
        RadarHpBarWidth(TruncToInt32(unit->GetHP()), TruncToInt32(unit->GetMaxHP()), TruncToInt32(unit->GetMaxHP0()));
    if (width > 0) driver->FillScreen(x, y, width, 7, kRadarBarFront, 0.0f);
}

int CNUIEyeSaveDlg::InitDialog()
{
    return InitUIWindow("RADAR_DLG_EYE_SAVE", 0, 0);
}

void CNUIEyeSaveDlg::OnMessageBoxOK(CUICtrlMessageBox*)
{
    if (CGameEye* eye = CGameEye::GetEye()) eye->CatchEyeCustomPos();
}

int CNUIEyeModeDlg::InitDialog()
{
    if (m_bInit) return 1;
    if (!m_Save.InitDialog()) return 0;
    if (!InitUIWindow("RADAR_DLG_EYE_MODE") || GetChildNumb() < 4) return 0;
    CUIWndBase* b1 = GetChild(1);
    CUIWndBase* b2 = GetChild(2);
    CUIWndBase* b3 = GetChild(3);
    b3->SetWindowPosition(b2->GetX(), b2->GetY());
    b2->SetWindowPosition(b1->GetX(), b1->GetY());
    b1->ShowWindow(0);
    SetWindowSize(static_cast<DWORD>(b3->GetX() + static_cast<int>(b3->GetWindowWidth()) + 2),
                  static_cast<DWORD>(b3->GetY() + static_cast<int>(b3->GetWindowHeight()) + 2));
    m_bInit = 1;
    return 1;
}

void CNUIEyeModeDlg::Click(DWORD, LONG, LONG)
{
    OnChildClick(GetActiveChildWndIndex());
}

void CNUIEyeModeDlg::OnChildClick(int id)
{
    CNUIRadar* radar = CNUIRadar::GetInstance();
    if (!radar) return;
    if (id == 0)
        radar->SetEyeModeFree();
    else if (id == 1 || id == 2)
        radar->SetEyeModeCustomFix();
    else if (id == 3)
        radar->SetEyeModeFollow();
}
