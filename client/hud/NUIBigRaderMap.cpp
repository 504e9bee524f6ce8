#include "client/hud/NUIBigRaderMap.h"

#include <string>

#include "base/math/TruncToInt.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/ItemColors.h"
#include "client/hud/NUIRadar.h"
#include "client/hud/RadarMapView.h"
#include "client/player/CheckerEx.h"
#include "quillet/TextRes.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysMessage.h"
#include "system/scene/Scene.h"
#include "system/scene/SectionLib.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sound/PlaySoundInUI.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kBigMapClickGateMs = 200;
constexpr DWORD kBigMapSignalMs = 10000;
constexpr DWORD kBigMapMoveMs = 3000;

// One last-click tick for every large map.
DWORD g_dwBigMapLastClick = 0;
bool g_bBigMapClicked = false;

struct SBigMapOption
{
    int child;
    BOOL SConfigUI::*flag;
};

// The option rows and the flag each toggles; the ticks follow the same order.
constexpr SBigMapOption kBigMapOptions[CNUIBigRaderMap::kTickCount] = {
    {28, &SConfigUI::ui_HideRadarMark},        {31, &SConfigUI::ui_HidePlayerRadarMark},
    {34, &SConfigUI::ui_HideMonsterRadarMark}, {37, &SConfigUI::ui_HideNPCRadarMark},
    {43, &SConfigUI::ui_HidePushpinMark},      {24, &SConfigUI::ui_ShowMapTaskNPC},
    {23, &SConfigUI::ui_ShowMapFuncNPC},
};

float BigMapFactor(int step)
{
    return step == -1 ? 0.5f : step == 0 ? 1.0f : 2.0f;
}

bool BigMapAltHeld()
{
    CModuleMng* mng = CModuleMng::GetModuleMng();
    return mng && (mng->GetKBMng()->GetKeyState(18) & 0xF0) != 0;
}

std::u16string BigMapNumber(int32_t v)
{
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
}

std::u16string BigMapText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

SRadarMapView* BigMapView()
{
    CNUIRadar* radar = CNUIRadar::GetInstance();
    return radar ? &radar->GetMapView() : nullptr;
}
}  // namespace

CNUIBigRaderMap::CNUIBigRaderMap()
{
    s_pBigMap = this;
}

CNUIBigRaderMap::~CNUIBigRaderMap()
{
    if (s_pBigMap == this) s_pBigMap = nullptr;
}

int CNUIBigRaderMap::InitDialog(int areaLeft, int areaTop, int areaWidth, int areaHeight)
{
    if (m_bBuilt) return 1;
    m_nAreaLeft = areaLeft;
    m_nAreaTop = areaTop;
    m_nAreaRight = areaLeft + areaWidth;
    m_nAreaBottom = areaTop + areaHeight;
    m_nTabState[0] = 0;
    m_nTabState[1] = 1;
    m_nTabState[2] = 3;
    m_bCanShowThird = 0;
    m_Edit.InitDialog();
    m_List.InitDialog();
    g_CfgMirvane.m_UI.ui_ShowMapFuncNPC = 0;
    g_CfgMirvane.m_UI.ui_HideRadarMark = 0;
    g_CfgMirvane.m_UI.ui_ShowMapTaskNPC = 1;
    m_bBuilt = 1;
    RefreshOptionMarks();
    return 1;
}

void CNUIBigRaderMap::RefreshOptionMarks()
{
    if (!m_bBuilt) return;
    const SConfigUI& ui = g_CfgMirvane.m_UI;
    for (int i = 0; i < kTickCount; ++i)
    {
        const int value = ui.*kBigMapOptions[i].flag ? 1 : 0;
        // Five "hide" flags tick when 0, the two "show" flags when set.
        m_bTicks[i] = i < 5 ? !value : value;
    }
}

void CNUIBigRaderMap::BorrowView(SRadarMapView& view, float zoom)
{
    view.SetViewRect(m_nAreaLeft, m_nAreaTop, m_nAreaRight - m_nAreaLeft, m_nAreaBottom - m_nAreaTop);
    view.SetZoom(zoom);
}

void CNUIBigRaderMap::ShowWindow(int show)
{
    m_bCanShowSection = 1;
    CNUIRadar* radar = CNUIRadar::GetInstance();
    SRadarMapView* view = BigMapView();
    if (show)
    {
        m_nMapPictureId = view ? view->bigMapPictureId : -1;
        if (m_nMapPictureId == -1 || m_nMapPictureId == -2)
        {
            m_bCanShowSection = 0;
            if (m_nMode == 1) SetMode(0);
        }
        if (view)
        {
            BorrowView(*view, view->zoom);
            view->CenterOnPlayer();
            m_fScrollX = view->originX;
            m_fScrollY = view->originY;
        }
        m_nShownPlayerX = m_nShownPlayerY = 10000;
        RefreshOptionMarks();
        if (radar)
        {
            m_nSavedRadarFold = radar->GetFold();
            radar->SetFold(1);
        }
    }
    else
    {
        m_nMapPictureId = -1;
        m_bDragged = 0;
        if (radar) radar->SetFold(m_nSavedRadarFold);
        m_bPlacingMarker = 0;
    }
    m_dwShownTick = GetTickCount();
    m_bShown = show ? 1 : 0;
    Record("ShowWindow", show);
}

int CNUIBigRaderMap::NextZoomStep(int step, float worldHeight)
{
    if (worldHeight <= 512.0f) return step == 1 ? -1 : 1;
    switch (step)
    {
        case 0:
            return 1;
        case 1:
            return -1;
        default:
            return 0;
    }
}

void CNUIBigRaderMap::ZoomAt(int oldStep, int newStep, int px, int py)
{
    SRadarMapView* view = BigMapView();
    if (!view) return;
    const float savedZoom = view->zoom;
    const float savedInv = view->invZoom;
    const float savedX = view->originX;
    const float savedY = view->originY;
    BorrowView(*view, BigMapFactor(oldStep));
    view->SetOrigin(m_fScrollX, m_fScrollY);
    float wx = 0.0f, wz = 0.0f;
    view->MapToWorld(wx, wz, px, py);
    view->GetCenteredOrigin(m_fScrollX, m_fScrollY, px, py);
    view->SetOrigin(m_fScrollX, m_fScrollY);
    view->SetZoom(BigMapFactor(newStep));
    int mx = 0, my = 0;
    view->WorldToMap(wx, wz, mx, my);
    view->GetCenteredOrigin(m_fScrollX, m_fScrollY, mx, my);
    view->zoom = savedZoom;
    view->invZoom = savedInv;
    view->originX = savedX;
    view->originY = savedY;
}

void CNUIBigRaderMap::Click(int child, int button, int x, int y)
{
    bool option = false;
    for (const SBigMapOption& o : kBigMapOptions)
        if (o.child == child)
        {
            BOOL& flag = g_CfgMirvane.m_UI.*o.flag;
            flag = flag ? 0 : 1;
            option = true;
        }
    if (option)
        RefreshOptionMarks();
    else if (child == ID_CLOSE)
        ShowWindow(0);
    else if (child == ID_PLACE_MARKER)
    {
        m_bPlacingMarker = !m_bPlacingMarker;
        Record(m_bPlacingMarker ? "MarkerCursor" : "CancelMouseCommand");
    }
    else if (child == ID_MARKER_LIST)
        m_List.Open();
    else if (child == ID_MAP_AREA && button == 3)
    {
        SRadarMapView* view = BigMapView();
        const int next = NextZoomStep(m_nZoomStep, view ? view->worldHeight : 0.0f);
        ZoomAt(m_nZoomStep, next, x, y);
        m_nZoomStep = next;
        if (CNUIRadar* radar = CNUIRadar::GetInstance()) radar->SetZoomLevel(next);
    }
    else if (child == ID_MAP_AREA && !m_bDragged)
        ClickMapPoint(x, y);
    m_bDragged = 0;
}

void CNUIBigRaderMap::ClickMapPoint(int x, int y)
{
    const DWORD now = GetTickCount();
    if (g_bBigMapClicked && now - g_dwBigMapLastClick < kBigMapClickGateMs) return;
    g_bBigMapClicked = true;
    g_dwBigMapLastClick = now;
    SRadarMapView* view = BigMapView();
    if (!view) return;
    const float savedX = view->originX;
    const float savedY = view->originY;
    BorrowView(*view, view->drawZoom);
    view->SetOrigin(m_fScrollX, m_fScrollY);
    const float sx = static_cast<float>(x - m_nAreaLeft) * view->invZoom + view->originX;
    const float sz = view->worldHeight - (static_cast<float>(y - m_nAreaTop) * view->invZoom + view->originY);
    view->originX = savedX;
    view->originY = savedY;
    const uint16_t markerX = static_cast<uint16_t>(TruncToInt32(sx) & 0xFFFF);
    const uint16_t markerZ = static_cast<uint16_t>(TruncToInt32(sz) & 0xFFFF);

    if (m_bPlacingMarker)
    {
        if (m_Edit.IsPending())
        {
            ShowMsgBall(Quillet_GetStringW(35474), 0, 0xFFFFFFFFu, nullptr, -1);
            return;
        }
        SPushpinRecord marker;
        marker.dwSection = static_cast<uint32_t>(view->sectionId);
        marker.wX = markerX;
        marker.wY = markerZ;
        m_Edit.OpenFor(marker, 1);
        m_bPlacingMarker = 0;
        Record("CancelMouseCommand");
        return;
    }
    if (BigMapAltHeld())
    {
        CScene* scene = GetActiveScene();
        const DWORD sceneId = scene ? scene->GetSceneID() : static_cast<DWORD>(view->sceneKey);
        SYS_Message(4537, markerX, markerZ, 0, &sceneId, sizeof(sceneId));
        view->SetFlashMark(SRadarMapView::kSignalMark, sx, sz, now + kBigMapSignalMs, 4);
        return;
    }
    view->SetFlashMark(SRadarMapView::kMoveMark, sx, sz, now + kBigMapMoveMs, 3);
    const float sceneX = sx - view->sceneOffsetX;
    const float sceneZ = sz - view->sceneOffsetZ;
    Record("AutoMoveTo", sceneX, sceneZ);
    if (CCheckerEx* checker = dynamic_cast<CCheckerEx*>(CChecker::GetChecker())) checker->AutoMoveTo(sceneX, sceneZ);
}

void CNUIBigRaderMap::MouseDown(int child)
{
    if (child >= ID_TAB_LIVE && child <= ID_TAB_THIRD) SetMode(child - ID_TAB_LIVE);
}

void CNUIBigRaderMap::MoveWindowEvent(int child, int dx, int dy)
{
    if (m_nMode != 0 || child != ID_MAP_AREA) return;
    if (dx != 0 || dy != 0) m_bDragged = 1;
    SRadarMapView* view = BigMapView();
    if (!view) return;
    view->showFuncNpcs = 1;
    const float savedX = view->originX;
    const float savedY = view->originY;
    BorrowView(*view, view->zoom);
    view->SetOrigin(m_fScrollX, m_fScrollY);
    // Screen pixels taken as world units, unscaled by the zoom.
    view->SetOrigin(view->originX - static_cast<float>(dx), view->originY - static_cast<float>(dy));
    m_fScrollX = view->originX;
    m_fScrollY = view->originY;
    view->originX = savedX;
    view->originY = savedY;
}

void CNUIBigRaderMap::SetMode(int mode)
{
    if ((mode == 1 && !m_bCanShowSection) || (mode == 2 && !m_bCanShowThird) || mode < 0 || mode > 2) mode = 0;
    m_nMode = mode;
    for (int i = 0; i < 3; ++i) m_nTabState[i] = i == mode ? 0 : 1;
    if (!m_bCanShowThird) m_nTabState[2] = 3;
    if (m_nMapPictureId < 0) m_nTabState[1] = 3;
}

void CNUIBigRaderMap::KeyDown(int shift)
{
    auto available = [this](int m) { return m == 0 || (m == 1 && m_bCanShowSection) || (m == 2 && m_bCanShowThird); };
    if (available(m_nMode)) PlaySoundInUI(574, 1, static_cast<ENUM_SORREL_PLAYMODE>(0));
    for (int step = 1; step < 3; ++step)
    {
        const int next = shift ? (m_nMode + 3 - step) % 3 : (m_nMode + step) % 3;
        if (available(next))
        {
            SetMode(next);
            return;
        }
    }
}

void CNUIBigRaderMap::SetCaptionGroup(int group)
{
    m_strCaption.clear();
    if (group < 0 || group > 2) return;
    m_strCaption = BigMapText(35612);
    const char16_t* tag = GetCharGroupText(group);
    const std::u16string with = tag ? tag : u"";
    for (size_t at = m_strCaption.find(u"&001"); at != std::u16string::npos;
         at = m_strCaption.find(u"&001", at + with.size()))
        m_strCaption.replace(at, 4, with);
}

void CNUIBigRaderMap::RenderLive()
{
    CNUIRadar* radar = CNUIRadar::GetInstance();
    SRadarMapView* view = BigMapView();
    if (!radar || !view) return;
    if (view->sceneKey != m_nLastSceneKey)
    {
        int group = 0;
        CChecker* checker = CChecker::GetChecker();
        const CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
        const CScene* scene = player ? player->GetScene() : nullptr;
        if (scene && scene->GetAttrib()) group = scene->GetAttrib()->m_nDefaultCountry;
        SetCaptionGroup(group);
        m_nLastSceneKey = view->sceneKey;
    }
    if (radar->GetZoomLevel() != m_nZoomStep)
    {
        ZoomAt(m_nZoomStep, radar->GetZoomLevel(), (m_nAreaLeft + m_nAreaRight) / 2, (m_nAreaTop + m_nAreaBottom) / 2);
        m_nZoomStep = radar->GetZoomLevel();
    }
    const float savedX = view->originX;
    const float savedY = view->originY;
    view->showFuncNpcs = g_CfgMirvane.m_UI.ui_ShowMapFuncNPC ? 1 : 0;
    view->showTaskNpcs = g_CfgMirvane.m_UI.ui_ShowMapTaskNPC ? 1 : 0;
    if (BigMapAltHeld()) view->showFuncNpcs = view->showTaskNpcs = 1;
    view->hoverTooltip = 1;
    view->folded = 1;
    BorrowView(*view, view->drawZoom);
    view->SetOrigin(m_fScrollX, m_fScrollY);
    if (m_nMouseX >= m_nAreaLeft && m_nMouseX < m_nAreaRight && m_nMouseY >= m_nAreaTop && m_nMouseY < m_nAreaBottom)
    {
        float wx = 0.0f, wz = 0.0f;
        view->MapToWorld(wx, wz, m_nMouseX, m_nMouseY);
        float x = -1.0f, z = -1.0f;
        DWORD scene = 0xFFFFFFFFu;
        if (g_pSectionLib)
            g_pSectionLib->GetScenePosFromSection(static_cast<DWORD>(view->sectionId), wx, wz, x, z, scene);
        m_strMouse = BigMapText(10974) + BigMapNumber(TruncToInt32(x)) + u"," + BigMapNumber(TruncToInt32(z));
    }
    view->originX = savedX;
    view->originY = savedY;
    const int32_t px = TruncToInt32(view->sceneOffsetX + view->playerX);
    const int32_t py = TruncToInt32(view->sceneOffsetZ + view->playerZ);
    if (px != m_nShownPlayerX || py != m_nShownPlayerY)
    {
        m_strPosition = BigMapText(10975) + u" " + BigMapNumber(px) + u"," + BigMapNumber(py);
        m_nShownPlayerX = px;
        m_nShownPlayerY = py;
    }
}
