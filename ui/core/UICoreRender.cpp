// The UI core's drawing and tasks: windows by layer, then menus, message boxes, the carried
// item and tooltips; each block in a font batch of its own. Faults thrown while a layer is
// drawn or a task runs are logged and the next layer or frame goes on.

#include <algorithm>
#include <exception>
#include <new>

#include "base/log/ErrorReport.h"
#include "ui/controls/UICtrlFrame.h"
#include "ui/core/CursorManager.h"
#include "ui/core/UICore.h"
#include "ui/core/UICoreTask.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UICtrlItemTootips.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"

namespace
{
constexpr DWORD kUICoreError = 0xE0010000u;
constexpr DWORD kMessageBoxDim = 0x4E000000u;
constexpr DWORD kTooltipBack = 0xC0000000u;
constexpr DWORD kTooltipText = 0xFFE7CD7Eu;

int ScreenWidthByRes()
{
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    return cfg ? Vantor_GetWinCxByRes(cfg->eResolution) : 0;
}
int ScreenHeightByRes()
{
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    return cfg ? Vantor_GetWinCyByRes(cfg->eResolution) : 0;
}

// One drawing block inside the driver's font batch.
template <class F>
void InFontBatch(CUIDriver& driver, F&& draw)
{
    driver.BeginBatchRenderFont(nullptr);
    draw();
    driver.EndBatchRenderFont();
}
}  // namespace

void CUICore::RenderTask()
{
    for (DWORD i = 0; i < m_dwTaskCount; ++i)
    {
        try
        {
            if (m_pTasks[i]) m_pTasks[i]->uicore_task();
        }
        catch (...)
        {
            OutputBadlyError(kUICoreError, "UICore", 1090,
                             "CUICore::RenderTask()： 处理界面逻辑时发生致命的错误(i = %d)", static_cast<int>(i));
            return;
        }
    }
}

void CUICore::RenderTaskAfterWnd()
{
    for (DWORD i = 0; i < m_dwTaskCount; ++i)
    {
        try
        {
            if (m_pTasks[i]) m_pTasks[i]->task_after_render_window();
        }
        catch (...)
        {
            OutputBadlyError(kUICoreError, "UICore", 1114,
                             "CUICore::task_after_render_window()： 处理界面逻辑时发生致命的错误(i = %d)",
                             static_cast<int>(i));
            return;
        }
    }
}

void CUICore::RefreshTooltips()
{
    SCallBackTips* tips = m_pCallBackTips;
    if (!tips) return;
    CUIWndBase* wnd = CUIWndBase::s_pTooltipsWnd;
    const bool due = wnd != tips->m_pRefreshWnd ||
                     (wnd && tips->m_nRefreshInterval != -1 &&
                      static_cast<int32_t>(m_dwCurFrameTick -
                                           (tips->m_dwLastRefresh + static_cast<DWORD>(tips->m_nRefreshInterval))) > 0);
    if (!due) return;
    tips->m_pRefreshWnd = wnd;
    tips->ClearUserData();
    tips->ClearString();
    if (wnd)
    {
        tips->m_nPosX = 0;
        tips->m_nPosY = 0;
        tips->m_rcAnchor[2] = static_cast<int>(wnd->GetWindowWidth());
        tips->m_rcAnchor[3] = static_cast<int>(wnd->GetWindowHeight());
        tips->m_ePosType = UI_TIPSPOS_5;
        wnd->CallBackRefreshTips(wnd, *tips);
    }
    tips->m_dwLastRefresh = m_dwCurFrameTick;
}

void CUICore::RenderLayers()
{
    for (DWORD l = 1; l < m_dwLayerCount && l < kLayerSlots; ++l)
    {
        const SLayer& entry = m_Layers[l];
        CUIWndBase* root = entry.pRoot;
        if (!root)
        {
            OutputError(kUICoreError, "UICore", 582,
                        "CUICore::Render()：中间层窗口渲染时，有窗口的pFather为NULL， i = %d", static_cast<int>(l));
            continue;
        }
        m_pDriver->BeginBatchRenderFont(nullptr);
        try
        {
            const LONG left = root->GetX();
            const LONG top = root->GetY();
            root->Render(0, 0);
            for (DWORD i = 0; i < entry.dwCount && i < kAttachSlots; ++i)
                if (entry.pAttach[i]) entry.pAttach[i]->Render(left, top);
        }
        catch (...)
        {
            OutputBadlyError(kUICoreError, "UICore", 616,
                             "CUICore::Render()： 渲染界面时发生致命的错误(i = %d, name = %s)", static_cast<int>(l),
                             root->GetWindowName());
        }
        m_pDriver->EndBatchRenderFont();
    }
}

void CUICore::Render()
{
    if (m_dwLayerCount == 0 || !m_pDriver) return;
    CUIDriver& driver = *m_pDriver;
    RefreshTooltips();
    if (CUIWndBase* bottom = CUIWndBase::s_pBottomWnd; bottom && bottom->IsRender())
        InFontBatch(driver, [&] { bottom->Render(0, 0); });
    RenderLayers();
    if (CUIWndBase* top = CUIWndBase::s_pTopWnd; top && top->IsRender())
        InFontBatch(driver, [&] { top->Render(0, 0); });
    if (CUIWndBase* menu = CUIWndBase::s_pMenu) InFontBatch(driver, [&] { menu->Render(0, 0); });
    if (CUIWndBase* box = CUIWndBase::s_pMessageBox)
        InFontBatch(driver,
                    [&]
                    {
                        driver.FillScreen(0, 0, ScreenWidthByRes(), ScreenHeightByRes(), kMessageBoxDim, 0.0f);
                        box->Render(0, 0);
                    });
    if (const CCursorManager* cursors = CCursorManager::GetCursorManager();
        m_dwMousePic && cursors && !cursors->GetItemCursor())
        InFontBatch(driver,
                    [&]
                    {
                        const int w = static_cast<int>(driver.GetPicWidth(m_dwMousePic));
                        const int h = static_cast<int>(driver.GetPicHeight(m_dwMousePic));
                        driver.DrawPic(m_dwMousePic, s_info.x - w / 2, s_info.y - h / 2);
                    });
    if (CUIWndBase* tipsWnd = CUIWndBase::s_pTooltipsWnd; tipsWnd && !CUIWndBase::s_pDragWnd)
    {
        if (tipsWnd->GetItemTips())
            InFontBatch(driver, [&] { RenderItemTips(); });
        else if (!tipsWnd->GetTootips().IsEmpty())
            InFontBatch(driver, [&] { RenderTootips(); });
    }
    if (m_pItemTips && m_pItemTips->IsActive() && !CUIWndBase::s_pDragWnd)
        InFontBatch(driver, [&] { m_pItemTips->Render(0, 0); });
    driver.SetOldRenderTexture(nullptr);
}

void CUICore::RenderTestInfo()
{
    if (!m_pDriver) return;
    CUIDriver& driver = *m_pDriver;
    driver.FillScreen(100, 200, 200, 100, 0xFF000000u, 0.0f);
    const int count = std::clamp(s_textInfo.nCount, 0, SUITestInfo::kMaxTexts);
    for (int i = 0; i < count; ++i)
    {
        // A full slot has no terminator of its own.
        char16_t text[SUITestInfo::kTextUnits + 1] = {};
        std::copy_n(s_textInfo.szText[i], SUITestInfo::kTextUnits, text);
        driver.ShowString(text, -1, 100, 200 + 18 * i, 0xFF00FF00u, 0, CUIDriver::GetDefCharGap(), 0);
    }
}

void CUICore::RenderItemTips()
{
    CUIWndBase* wnd = CUIWndBase::s_pTooltipsWnd;
    if (!wnd || !wnd->IsRender()) return;
    LONG x = 0, y = 0;
    wnd->GetScreenPosition(x, y);
    if (UI_ITEM_TOOTIPS_DESC* desc = wnd->GetItemTips()) desc->Render(x, y);
    if (UI_ITEM_TOOTIPS_DESC* right = wnd->GetRightItemTips()) right->Render(x, y);
}

void CUICore::RenderTootips()
{
    CUIWndBase* wnd = CUIWndBase::s_pTooltipsWnd;
    if (!wnd || !wnd->IsRender()) return;
    if (wnd->GetFatherWnd() && !wnd->GetFatherWnd()->IsActive()) return;
    if (!m_pTipsFrame)
    {
        m_pTipsFrame = new (std::nothrow) CUICtrlFrame();
        if (!m_pTipsFrame) return;
        if (m_pTipsFrame->InitStandModel()) m_pTipsFrame->RegistryWindow();
    }
    const int m = static_cast<int>(m_pTipsFrame->GetLineSize());
    const int textW = static_cast<int>(wnd->GetTootipsWidth());
    const int textH = static_cast<int>(wnd->GetTootipsHeight());
    const int frameW = textW + 2 * m + 4;
    const int frameH = textH + 2 * m;
    LONG x = 0, y = 0;
    wnd->GetScreenPosition(x, y);
    if (wnd->GetTootipsType() == 0)
        x += static_cast<LONG>(wnd->GetWindowWidth()) / 2 - frameW / 2;
    else if (wnd->GetTootipsType() == 1)
    {
        x += static_cast<LONG>(wnd->GetWindowWidth());
        y += frameH;
    }
    const int screenW = ScreenWidthByRes();
    if (x < 0)
        x = 0;
    else if (x + frameW > screenW)
        x = screenW - 10 - frameW;
    if (y > frameH + 8)
        y -= frameH;
    else
        y += static_cast<LONG>(wnd->GetWindowHeight()) + frameH + 4;
    m_pDriver->FillScreen(x, y, frameW, frameH, kTooltipBack, 0.0f);
    m_pTipsFrame->SetWindowPosition(0, 0);
    m_pTipsFrame->SetWindowSize(static_cast<DWORD>(frameW), static_cast<DWORD>(frameH));
    m_pTipsFrame->Render(x, y);
    const int gap = m_pDriver->IsTrueTypeFontEnable() ? 0 : CUIWndBase::s_nDefTipsCharGap;
    const CUIEditString& text = wnd->GetTootips();
    m_pDriver->ShowStringAndShadow(text.GetString(), text.GetLength(), static_cast<int>(x) + (frameW - textW) / 2,
                                   static_cast<int>(y) + (frameH - m_pDriver->GetFontHeight()) / 2, kTooltipText, 0,
                                   gap, 0);
    m_TipsPos[0] = static_cast<int>(x);
    m_TipsPos[1] = static_cast<int>(y);
    m_TipsPos[2] = frameW;
    m_TipsPos[3] = frameH;
}
