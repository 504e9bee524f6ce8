#include "client/hud/prizes/UICtrlPicTreasure.h"

#include "client/common/ClientAccessors.h"
#include "client/common/UIEffectMng.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "objects/playerdata/PDItem.h"
#include "system/actor/libs/IconLib.h"
#include "system/core/SysGlobals.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UICtrlItemTootips.h"

namespace
{
constexpr DWORD kTreasurePicLimit = 4200;  // picture handles above this are unknown

int TreasurePicSize(DWORD pic, bool width)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv || pic == 0 || pic > kTreasurePicLimit || !drv->IsValid(pic)) return 0;
    return static_cast<int>(width ? drv->GetPicWidth(pic) : drv->GetPicHeight(pic));
}
}  // namespace

STreasurePicFit FitTreasurePic(int picW, int picH, int ctrlW, int ctrlH)
{
    STreasurePicFit fit{0, 0, picW, picH};
    if (picW > 0 && picH > 0)
    {
        const double aspect = static_cast<double>(picW) / static_cast<double>(picH);
        if (picW >= picH && picW > ctrlW)
        {
            fit.width = ctrlW;
            fit.height = static_cast<int>(ctrlW / aspect);
        }
        else if (picH > picW && picH > ctrlH)
        {
            fit.height = ctrlH;
            fit.width = static_cast<int>(ctrlH * aspect);
        }
    }
    fit.x = (ctrlW - fit.width) / 2;
    fit.y = (ctrlH - fit.height) / 2;
    return fit;
}

CUICtrlPicTreasure::~CUICtrlPicTreasure()
{
    StopEffects();
}

void CUICtrlPicTreasure::StopEffects()
{
    CUIEffectMng* effects = CUIEffectMng::GetCurrent();
    for (DWORD* handle : {&m_dwGlow, &m_dwPrize, &m_dwFlare})
    {
        if (effects && *handle)
            effects->StopEffect(this, *handle);
        else
            *handle = 0;
    }
}

void CUICtrlPicTreasure::AssignWndNumber()
{
    RegistryWindow();
    DisableWindow(0);
}

int CUICtrlPicTreasure::SetItem(SPDItem* item, int withTooltip)
{
    if (!item) return 0;
    m_pItem = item;
    if (!SetItemPicture(item->GetExcelID())) return 0;
    if (withTooltip) SetItemTooltip(item);
    return 1;
}

int CUICtrlPicTreasure::SetItemPicture(DWORD excelID)
{
    return SetTreasureItemIcon(*this, excelID);
}

int SetTreasureItemIcon(CUICtrlPic& pic, DWORD excelID)
{
    const SIcon* icon = GetItemIdIcon(static_cast<int32_t>(excelID));
    if (!icon) return 0;
    pic.SetPic(icon->GetTextureID(), g_SysGobals.pUITexMng, static_cast<int>(icon->GetU()),
               static_cast<int>(icon->GetV()), static_cast<int>(icon->GetW()), static_cast<int>(icon->GetH()), 256,
               256);
    return 1;
}

void CUICtrlPicTreasure::SetItemTooltip(SPDItem* item)
{
    if (!item)
    {
        ClearItemTootips();
        return;
    }
    UI_ITEM_TOOTIPS_DESC desc;
    if (BuildItemTooltip(item, &desc, 0x40, 0, nullptr)) SetItemTootips(&desc);
}

void CUICtrlPicTreasure::Clear()
{
    DelPic();
    ClearItemTootips();
    StopEffects();
    m_bGlow = m_bFlare = m_bPathLight = 0;
    m_pItem = nullptr;
}

int CUICtrlPicTreasure::SetPathLight(DWORD pathID, DWORD pic, DWORD speed, float scale)
{
    if (!m_pPathLight) m_pPathLight = std::make_unique<UIGfxPathInstance>();
    if (!m_pPathLight) return 0;
    CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    const DWORD points = gfx ? gfx->GetGfxPathPointNumb(pathID) : 0;
    m_pPathLight->dwPathID = pathID;
    m_pPathLight->dwPic = pic;
    m_pPathLight->dwSpeed = speed;
    m_pPathLight->dwTrailLength = static_cast<DWORD>(static_cast<float>(points) * scale);
    m_pPathLight->nOffsetX = -TreasurePicSize(pic, true) / 2;
    m_pPathLight->nOffsetY = -TreasurePicSize(pic, false) / 2;
    return 1;
}

void CUICtrlPicTreasure::StartPrizeEffect()
{
    CUIEffectMng* effects = CUIEffectMng::GetCurrent();
    if (!effects) return;
    if (m_dwPrize) effects->StopEffect(this, m_dwPrize);
    m_dwPrize = effects->AddEffect(this, kPrizeEffect);
}

void CUICtrlPicTreasure::StopPrizeEffect()
{
    if (CUIEffectMng* effects = CUIEffectMng::GetCurrent(); effects && m_dwPrize) effects->StopEffect(this, m_dwPrize);
    m_dwPrize = 0;
}

void CUICtrlPicTreasure::RenderPrizeEffect()
{
    CUIEffectMng* effects = CUIEffectMng::GetCurrent();
    if (!effects || !m_dwPrize) return;
    LONG sx = 0, sy = 0;
    GetScreenPosition(sx, sy);
    const int w = static_cast<int>(m_dwWidth), h = static_cast<int>(m_dwHeight);
    effects->RenderEffect(this, m_dwPrize, sx + w + 8, sy + h + 6, w, h, 8.0f, 8.0f);
}

void CUICtrlPicTreasure::RenderFittedPic(LONG x, LONG y)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    const int a = x + m_nX, b = y + m_nY;
    const int W = static_cast<int>(m_dwWidth), H = static_cast<int>(m_dwHeight);
    if (m_BkGfx.dwGfxID && gfx) gfx->DrawGfxNoClip(m_BkGfx, a, b);
    if (m_hBkPic) drv->ExtendPic(m_hBkPic, a, b, m_dwWidth, m_dwHeight, 0);
    const int pw = drv->IsValid(m_hPic) ? static_cast<int>(drv->GetPicWidth(m_hPic)) : 0;
    const int ph = drv->IsValid(m_hPic) ? static_cast<int>(drv->GetPicHeight(m_hPic)) : 0;
    const STreasurePicFit fit = FitTreasurePic(pw, ph, W, H);
    if (fit.width > 0 && fit.height > 0)
        drv->ExtendPic(m_hPic, a + fit.x, b + fit.y, static_cast<DWORD>(fit.width), static_cast<DWORD>(fit.height), 0);
    if (m_FrontGfx.dwGfxID && gfx) gfx->DrawGfxNoClip(m_FrontGfx, a, b);
    if (!m_strText.IsEmpty()) CUICtrlLabel::Render(x, y);
    if (m_dwEffectColor && m_dwEffectTime != 0xFFFFFFFFu && m_dwEffectTick + m_dwEffectTime <= GetTickCount())
        m_dwEffectColor = 0;
    if (m_dwFrontColor) drv->FillScreen(a, b, W, H, m_dwFrontColor, 0.0f);
}

void CUICtrlPicTreasure::Render(LONG x, LONG y)
{
    if (m_ePicStyle == PIC_STYLE_ZOOM && !m_pIncisePic && m_hPic && CUIDriver::s_pDriver)
        RenderFittedPic(x, y);
    else
        CUICtrlPic::Render(x, y);

    const int sx = x + m_nX, sy = y + m_nY;
    const int w = static_cast<int>(m_dwWidth), h = static_cast<int>(m_dwHeight);
    if (CUIEffectMng* effects = CUIEffectMng::GetCurrent())
    {
        if (m_bGlow)
        {
            if (!m_dwGlow) m_dwGlow = effects->AddEffect(this, kGlowEffect);
            effects->RenderEffect(this, m_dwGlow, sx + w + 8, sy + h + 6, w, h, 1.5f, 1.5f);
        }
        if (m_bFlare)
        {
            if (!m_dwFlare) m_dwFlare = effects->AddEffect(this, kFlareEffect);
            effects->RenderEffect(this, m_dwFlare, sx + w + 8, sy + h + 6, w, h, 1.5f, 1.9f);
        }
    }
    if (m_bPathLight && m_pPathLight)
        if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng) gfx->DrawGfxPath(*m_pPathLight, sx, sy);
}
