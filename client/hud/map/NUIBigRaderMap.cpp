#include "client/hud/map/NUIBigRaderMap.h"

#include <string>

#include "base/math/TruncToInt.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/map/NUIRadar.h"
#include "client/hud/map/RadarMapView.h"
#include "client/items/tooltips/ItemColors.h"
#include "client/player/CheckerEx.h"
#include "quillet/TextRes.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/scene/Scene.h"
#include "system/scene/SectionLib.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/core/UICore.h"
#include "ui/render/UIDriver_DX8.h"
#include "win32/clock.h"

#include <cstring>
#include <utility>

#include "system/scene/SectionItem.h"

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

// The tick pictures of the options, in the same order.
constexpr int kBigMapTicks[CNUIBigRaderMap::kTickCount] = {29, 32, 35, 38, 44, 26, 25};
constexpr std::pair<int, int> kBigMapOptionLabels[] = {{30, 32968}, {33, 32969}, {36, 32970}, {39, 32971},
                                                       {27, 32972}, {40, 32973}, {45, 35465}};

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

CNUIBigRaderMap::CNUIBigRaderMap() = default;

CNUIBigRaderMap::~CNUIBigRaderMap() = default;

int CNUIBigRaderMap::InitDialog()
{
    if (m_bBuilt) return 1;
    if (!InitUIWindow("NUI_BIG_MAP") || GetChildNumb() <= 45) return 0;
    SetWindowPosition(UI_WNDPOS_CENTER);
    if (CUIWndBase* area = GetChild(ID_MAP_AREA))
    {
        area->RegistryWindow();
        area->SetRenderState(1);
        area->SetWindowActive(1);
        m_nAreaLeft = area->GetX() + GetX();
        m_nAreaTop = area->GetY() + GetY();
        m_nAreaRight = m_nAreaLeft + static_cast<int>(area->GetWindowWidth());
        m_nAreaBottom = m_nAreaTop + static_cast<int>(area->GetWindowHeight());
    }
    for (int id : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11}) SetChildWndRenderState(id, 0);
    for (int id : {19, 21, 20, 22, 17, 18})
        if (CUIWndBase* c = GetChild(id))
        {
            c->SetRenderState(0);
            c->SetWindowPosition(0, 0);
        }
    GetButton(ID_TAB_LIVE).SetTootips(Quillet_GetStringW(15480));
    GetButton(ID_TAB_SECTION).SetTootips(Quillet_GetStringW(15481));
    GetButton(ID_TAB_THIRD).SetTootips(Quillet_GetStringW(15482));
    GetButton(ID_CLOSE).SetCaption(Quillet_GetStringW(11657));
    m_nTabState[0] = 0;
    m_nTabState[1] = 1;
    m_nTabState[2] = 3;
    GetButton(ID_TAB_THIRD).DisableWindow(1);
    m_bCanShowThird = 0;
    for (const auto& [id, text] : {std::pair{ID_POSITION, 11656}, std::pair{ID_MOUSE_POS, 11655}})
        if (CUIWndBase* c = GetChild(id))
        {
            c->RegistryWindow();
            c->SetRenderState(1);
            c->SetWindowActive(1);
            c->SetTootips(Quillet_GetStringW(static_cast<uint32_t>(text)));
        }
    for (const SBigMapOption& o : kBigMapOptions)
        if (CUIWndBase* c = GetChild(o.child))
        {
            c->RegistryWindow();
            c->SetWindowActive(1);
        }
    GetButton(ID_PLACE_MARKER).SetCaption(Quillet_GetStringW(35476));
    GetButton(ID_MARKER_LIST).SetCaption(Quillet_GetStringW(35475));
    ApplyTabStates();
    m_Edit.InitDialog();
    m_List.InitDialog();
    // The option rows show the switches as the option file holds them.
    m_bBuilt = 1;
    RefreshOptionMarks();
    return 1;
}

void CNUIBigRaderMap::ApplyTabStates()
{
    for (int i = 0; i < 3; ++i)
        if (CUIWndBase* c = GetChild(ID_TAB_LIVE + i); c && c->IsButton())
            static_cast<CUICtrlButton*>(c)->SetButtonState(m_nTabState[i] == 0   ? UI_BUTTON_PRESSED
                                                           : m_nTabState[i] == 3 ? UI_BUTTON_DISABLED
                                                                                 : UI_BUTTON_NORMAL);
}

void CNUIBigRaderMap::RefreshOptionMarks()
{
    if (!m_bBuilt) return;
    if (CUIWndBase* first = GetChild(30); first && (!first->GetCaption() || !*first->GetCaption()))
        for (const auto& [id, text] : kBigMapOptionLabels)
            SetChildWndCaption(static_cast<DWORD>(id), Quillet_GetStringW(static_cast<uint32_t>(text)));
    const SConfigUI& ui = g_CfgMirvane.m_UI;
    for (int i = 0; i < kTickCount; ++i)
    {
        const int value = ui.*kBigMapOptions[i].flag ? 1 : 0;
        // Five "hide" flags tick when 0, the two "show" flags when set.
        m_bTicks[i] = i < 5 ? !value : value;
        SetChildWndRenderState(kBigMapTicks[i], m_bTicks[i]);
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
        if (CUIDriver* driver = CUIDriver::s_pDriver)
        {
            if (m_nMapPictureId >= 0 && g_SysGobals.pShellTexMng)
                m_hMapPicture = driver->BuildPic(static_cast<DWORD>(m_nMapPictureId), g_SysGobals.pShellTexMng, 0, 0,
                                                 512, 512, 512, 512);
            if (!m_hFramePicture && g_SysGobals.pUITexMng)
                m_hFramePicture = driver->BuildPic(27, g_SysGobals.pUITexMng, 0, 0, 868, 600, 1024, 1024);
        }
        if (radar)
        {
            m_nSavedRadarFold = radar->GetFold();
            radar->SetFold(1);
        }
    }
    else
    {
        if (CUIDriver* driver = CUIDriver::s_pDriver)
        {
            if (m_hMapPicture) driver->DelPic(m_hMapPicture);
            if (m_hFramePicture) driver->DelPic(m_hFramePicture);
        }
        m_hMapPicture = m_hFramePicture = 0;
        m_nMapPictureId = -1;
        m_bDragged = 0;
        if (radar) radar->SetFold(m_nSavedRadarFold);
        m_bPlacingMarker = 0;
        if (CChecker* checker = CChecker::GetChecker()) checker->CancelABSCommand();
    }
    m_dwShownTick = GetTickCount();
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(show);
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

void CNUIBigRaderMap::Click(DWORD button, LONG x, LONG y)
{
    OnChildClick(GetActiveChildWndIndex(), static_cast<int>(button), x + GetX(), y + GetY());
}

void CNUIBigRaderMap::OnChildClick(int child, int button, int x, int y)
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
        if (CChecker* checker = CChecker::GetChecker())
        {
            if (m_bPlacingMarker)
                checker->SetAbsCmd_Pushpin();
            else
                checker->CancelABSCommand();
        }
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
        if (CChecker* checker = CChecker::GetChecker()) checker->CancelABSCommand();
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
    if (CCheckerEx* checker = dynamic_cast<CCheckerEx*>(CChecker::GetChecker())) checker->AutoMoveTo(sceneX, sceneZ);
}

void CNUIBigRaderMap::MouseDown(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::MouseDown(button, x, y);
    OnChildMouseDown(GetActiveChildWndIndex());
}

void CNUIBigRaderMap::OnChildMouseDown(int child)
{
    if (child >= ID_TAB_LIVE && child <= ID_TAB_THIRD) SetMode(child - ID_TAB_LIVE);
}

void CNUIBigRaderMap::MoveWindowEvent(int, LONG dx, LONG dy)
{
    OnChildDrag(GetActiveChildWndIndex(), dx, dy);
}

void CNUIBigRaderMap::LogicChild(const SMOUSEINFO& m)
{
    CUIWndDialog::LogicChild(m);
    if (m_nMode == 0)
        if (SRadarMapView* view = BigMapView()) view->mouse = CUICore::s_info;
}

void CNUIBigRaderMap::OnChildDrag(int child, int dx, int dy)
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
    ApplyTabStates();
}

void CNUIBigRaderMap::KeyDown(int, int, int shift, int)
{
    StepTab(shift);
}

void CNUIBigRaderMap::StepTab(int shift)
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
    view->Draw();
    if (CUIDriver* driver = CUIDriver::s_pDriver; driver && !m_strCaption.empty())
        driver->ShowString(m_strCaption.c_str(), static_cast<int>(m_strCaption.size()), m_nAreaLeft + 2, m_nAreaTop + 2,
                           0xFFFFFF00u, 0, 2, 0);
    const int mouseX = CUICore::s_info.x;
    const int mouseY = CUICore::s_info.y;
    if (mouseX >= m_nAreaLeft && mouseX < m_nAreaRight && mouseY >= m_nAreaTop && mouseY < m_nAreaBottom)
    {
        float wx = 0.0f, wz = 0.0f;
        view->MapToWorld(wx, wz, mouseX, mouseY);
        float x = -1.0f, z = -1.0f;
        DWORD scene = 0xFFFFFFFFu;
        if (g_pSectionLib)
            g_pSectionLib->GetScenePosFromSection(static_cast<DWORD>(view->sectionId), wx, wz, x, z, scene);
        m_strMouse = BigMapText(10974) + BigMapNumber(TruncToInt32(x)) + u"," + BigMapNumber(TruncToInt32(z));
        SetChildWndCaption(ID_MOUSE_POS, m_strMouse.c_str());
    }
    view->originX = savedX;
    view->originY = savedY;
    const int32_t px = TruncToInt32(view->sceneOffsetX + view->playerX);
    const int32_t py = TruncToInt32(view->sceneOffsetZ + view->playerZ);
    if (px != m_nShownPlayerX || py != m_nShownPlayerY)
    {
        m_strPosition = BigMapText(10975) + u" " + BigMapNumber(px) + u"," + BigMapNumber(py);
        SetChildWndCaption(ID_POSITION, m_strPosition.c_str());
        m_nShownPlayerX = px;
        m_nShownPlayerY = py;
    }
}

void CNUIBigRaderMap::Render(LONG x, LONG y)
{
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (driver && m_hFramePicture) driver->DrawPic(m_hFramePicture, GetX(), GetY());
    SRadarMapView* view = BigMapView();
    if (view)
    {
        if (view->bigMapPictureId == -1)
        {
            m_bCanShowSection = 0;
            if (m_nMode == 1) SetMode(0);
            m_nTabState[1] = 3;
        }
        else
        {
            m_nTabState[1] = m_nMode == 1 ? 0 : 1;
            m_bCanShowSection = 1;
            if (view->bigMapPictureId != m_nMapPictureId)
            {
                m_bCanShowSection = 0;
                m_nMapPictureId = view->bigMapPictureId;
                if (driver)
                {
                    if (m_hMapPicture) driver->DelPic(m_hMapPicture);
                    m_hMapPicture = 0;
                    if (m_nMapPictureId >= 0 && g_SysGobals.pShellTexMng)
                        m_hMapPicture = driver->BuildPic(static_cast<DWORD>(m_nMapPictureId), g_SysGobals.pShellTexMng,
                                                         0, 0, 512, 512, 512, 512);
                }
            }
        }
        ApplyTabStates();
    }
    if (m_nMode == 1)
    {
        if (driver && m_hMapPicture)
            driver->ExtendPic(m_hMapPicture, m_nAreaLeft, m_nAreaTop, static_cast<DWORD>(m_nAreaRight - m_nAreaLeft),
                              static_cast<DWORD>(m_nAreaBottom - m_nAreaTop), 0xFFFFFFFFu);
        if (view) view->Update();
        DrawSectionLabels();
    }
    else
        RenderLive();
    CUIWndDialog::Render(x, y);
    if (m_nMode == 0 && view && view->tooltipPending) view->tooltip.Render(view->tooltipX, view->tooltipY);
}

void CNUIBigRaderMap::DrawSectionLabels()
{
    m_bLabelTooltipPending = 0;
    SRadarMapView* view = BigMapView();
    SSectionItem* item = view ? view->topItem : nullptr;
    if (!item) return;
    CUIDriver* driver = CUIDriver::s_pDriver;
    const int mouseX = CUICore::s_info.x;
    const int mouseY = CUICore::s_info.y;
    for (const SSectionLabelInfo& label : item->GetLabels())
    {
        float fx = 0.0f, fy = 0.0f;
        std::memcpy(&fx, &label.dwValue[1], sizeof(fx));
        std::memcpy(&fy, &label.dwValue[2], sizeof(fy));
        const int x = TruncToInt32(fx) + m_nAreaLeft;
        const int y = TruncToInt32(fy) + m_nAreaTop;
        const uint32_t kind = label.dwValue[4];
        if (kind < 1 || kind > 3)
        {
            DrawTextLabel(label, x, y);
            continue;
        }
        // Icons: slot 32 for kinds 1 and 2, 33 for kind 3, centred and kept inside the area.
        const DWORD pic = view->icons[kind == 3 ? 33 : 32];
        const int w = driver && pic ? static_cast<int>(driver->GetPicWidth(pic)) : 0;
        const int h = driver && pic ? static_cast<int>(driver->GetPicHeight(pic)) : 0;
        int left = x - w / 2;
        int top = y - h / 2;
        if (left + w >= m_nAreaRight) left = m_nAreaRight - w - 3;
        if (top + h >= m_nAreaBottom) top = m_nAreaBottom - h - 3;
        if (driver && pic) driver->DrawPic(pic, left, top);
        if (mouseX >= left && mouseX <= left + w && mouseY >= top && mouseY <= top + h)
        {
            m_LabelTooltip.ClearString();
            if (const char16_t* text = Quillet_GetStringW(label.dwValue[3]))
                m_LabelTooltip.AddString(text, 0xFFE7CD7Eu, 0, 1, 0, 0);
            m_nLabelTipX = left;
            m_nLabelTipY = top;
            m_bLabelTooltipPending = 1;
        }
    }
    if (m_bLabelTooltipPending) m_LabelTooltip.Render(m_nLabelTipX, m_nLabelTipY);
}

void CNUIBigRaderMap::DrawTextLabel(const SSectionLabelInfo& label, int x, int y)
{
    const uint32_t dir = label.dwValue[0];
    CUIWndBase* frame = GetChild(dir <= 3 ? 17 : 18);
    if (!frame) return;
    CUIDriver* driver = CUIDriver::s_pDriver;
    const char16_t* found = Quillet_GetStringW(label.dwValue[3]);
    const std::u16string text = found ? found : u"";
    const int gap = CUIDriver::s_nDefCharGap;
    const int textWidth = driver && !text.empty() ? driver->GetStringWidth(text.c_str(), gap, 1) : 0;
    int width = textWidth + 20;
    if (width >= 2048) width = 0;
    const int height = static_cast<int>(frame->GetWindowHeight());
    frame->SetWindowSize(static_cast<DWORD>(width), static_cast<DWORD>(height));
    CUIWndBase* below = GetChild(20);
    const int arrowSpace = (below ? static_cast<int>(below->GetWindowWidth()) : 0) + 3;
    int left = x - width / 2;
    int top = y - height / 2;
    if (left + width + arrowSpace > m_nAreaRight) left = m_nAreaRight - width - arrowSpace;
    if (top + height + arrowSpace > m_nAreaBottom) top = m_nAreaBottom - height - arrowSpace;
    // Children draw at the dialog's origin plus their own position.
    const LONG ox = GetX();
    const LONG oy = GetY();
    frame->SetWindowPosition(left - ox, top - oy);
    frame->Render(ox, oy);
    static constexpr int kArrows[4] = {19, 21, 20, 22};
    if (dir <= 3)
        if (CUIWndBase* arrow = GetChild(kArrows[dir]))
        {
            const int aw = static_cast<int>(arrow->GetWindowWidth());
            const int ah = static_cast<int>(arrow->GetWindowHeight());
            int ax = left + width / 2 - aw / 2, ay = top - ah;  // above
            if (dir == 1) ax = left + width, ay = top + height / 2 - ah / 2;
            if (dir == 2) ay = top + height;
            if (dir == 3) ax = left - aw, ay = top + height / 2 - ah / 2;
            arrow->SetWindowPosition(ax - ox, ay - oy);
            arrow->Render(ox, oy);
        }
    if (driver && !text.empty())
        driver->ShowString(text.c_str(), static_cast<int>(text.size()), left + (width - textWidth) / 2,
                           top + (height - driver->GetFontHeight()) / 2, 0xFF000000u, 0, gap, 0);
}
