// Batch control, drawing states and the picture effects of the UI driver.
#include "system/env/TextureStageStateMng.h"
#include "ui/render/DynamicVertexBufferForFont.h"
#include "ui/render/DynamicVertexBufferWithTexture.h"
#include "ui/render/UIDriverStates.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxTextDevice3D.h"
#include "vantor/Texture.h"

namespace
{
constexpr DWORD kCmpCapsGreaterEqual = 0x40;
}  // namespace

void CUIDriver::SetRenderPicState()
{
    if (!m_pDevice) return;
    IDirect3DDevice8* d = m_pDevice;
    d->SetRenderState(D3DRS_FOGENABLE, FALSE);
    d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    D3DCAPS8 caps{};
    if (SUCCEEDED(d->GetDeviceCaps(&caps)) && (caps.AlphaCmpCaps & kCmpCapsGreaterEqual))
    {
        d->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
        d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        d->SetRenderState(D3DRS_ALPHAREF, 0);
    }
    else
    {
        d->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    }
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    d->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, 0);
    d->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_MIRROR);
    d->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_MIRROR);
    d->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
    d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    d->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

void CUIDriver::SetRenderTxtState()
{
    if (!m_pTextAttrib) return;
    m_pTextAttrib->dwFontIndex = 0;
    m_pTextAttrib->fScaleX = 1.0f;
    m_pTextAttrib->fScaleY = 1.0f;
    m_pTextAttrib->dwFormat = 6;
}

void CUIDriver::SetBatchFlag(int on)
{
    if (m_bBatch && (on != 0) != (m_bBatch != 0)) EndBatch();
    m_bBatch = on;
}

void CUIDriver::BeginBatch(CTexture* texture)
{
    if (texture != m_pBatchTexture && m_nBatchVertexCount > 0) EndBatch();
    m_pBatchTexture = texture;
}

void CUIDriver::DrawBatchPics(DWORD begin, DWORD count)
{
    if (!m_pVertexBuffer || !m_pBatchTexture || count == 0 || !m_pDevice) return;
    m_pDevice->SetTexture(0, m_pBatchTexture->GetD3DTexture());
    // Stage 0 now holds the batch texture: the immediate forms must not take another for bound.
    m_pOldRenderTexture = m_pBatchTexture;
    bool depthOn = false;
    if (m_bBatchZBuffer)
    {
        DWORD z = D3DZB_FALSE;
        if (SUCCEEDED(m_pDevice->GetRenderState(D3DRS_ZENABLE, &z)) && z == D3DZB_FALSE)
        {
            m_pDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
            depthOn = true;
        }
    }
    {
        // The vertex alpha (the batch colour) multiplies the texture alpha while the alpha
        // effect is open.
        CUIStateDevice states(m_bBatchAlpha ? m_pDevice : nullptr);
        CTextureStageStateMng alphaOp(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        CTextureStageStateMng alphaArg(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        m_pVertexBuffer->RenderVertex(reinterpret_cast<const unsigned char*>(m_BatchVertex + begin),
                                      count * sizeof(SUIPicVertex), count / 2);
    }
    if (depthOn) m_pDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
}

int CUIDriver::BeginBatchRenderPic()
{
    if (!m_pPicBatchBuffer) return 0;
    m_bPicBatchRender = 1;
    return m_pPicBatchBuffer->BeginBatchRender();
}

int CUIDriver::EndBatchRenderPic()
{
    if (!m_pPicBatchBuffer) return 0;
    m_bPicBatchRender = 0;
    return m_pPicBatchBuffer->EndBatchRender();
}

void CUIDriver::__Effect_Normal()
{
    if (m_pDevice) m_pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
}

void CUIDriver::__Effect_Highlight()
{
    if (!m_pDevice) return;
    m_pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
    m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TEXTURE);
    m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
    m_pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, 0x00FFFFFFu);
}

void CUIDriver::__Effect_Gray()
{
    if (!m_pDevice) return;
    m_pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
    m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TEXTURE);
    m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
    m_pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF282828u);
}

void CUIDriver::__Effect_Color(DWORD color)
{
    __Effect_Color(D3DTOP_MODULATE2X, color);
}

void CUIDriver::__Effect_Color(DWORD colorOp, DWORD color)
{
    if (!m_pDevice) return;
    m_pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, color);
    m_pDevice->SetTextureStageState(0, D3DTSS_COLOROP, colorOp);
    m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
}

void CUIDriver::__Effect_Set_Alpha(DWORD alpha)
{
    if (m_bBatch)
    {
        if (m_bBatchAlpha) m_dwBatchColor = (alpha << 24) | 0x00FFFFFFu;
        return;
    }
    if (m_pDevice) m_pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, alpha << 24);
}

void CUIDriver::__Effect_Alpha_Open()
{
    if (m_bBatch)
    {
        if (!m_bBatchAlpha) EndBatch();
        m_bBatchAlpha = 1;
        return;
    }
    if (!m_pDevice) return;
    m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
}

void CUIDriver::__Effect_Alpha_Close()
{
    if (m_bBatch)
    {
        EndBatch();
        m_bBatchAlpha = 0;
        m_dwBatchColor = 0xFFFFFFFFu;
        return;
    }
    if (!m_pDevice) return;
    m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
}

void CUIDriver::__Effect_Zbuffer_Open()
{
    if (m_bBatch)
    {
        if (!m_bBatchZBuffer) EndBatch();
        m_bBatchZBuffer = 1;
        return;
    }
    if (m_pDevice) m_pDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
}

void CUIDriver::__Effect_Zbuffer_Close()
{
    if (m_bBatchZBuffer)
    {
        EndBatch();
        m_bBatchZBuffer = 0;
        m_fBatchZ = 0.0f;
        return;
    }
    if (m_pDevice) m_pDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
}

void CUIDriver::__Effect_Set_Zbuffer(float z)
{
    if (m_bBatchZBuffer) m_fBatchZ = z;
}
