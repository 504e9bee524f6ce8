#include "ui/render/DrawRectangle.h"

#include <cstring>

#include "base/log/ErrorReport.h"
#include "system/env/RenderStateMng.h"
#include "system/env/TextureStageStateMng.h"

namespace
{
struct SRectVertex
{
    float x, y, z, rhw;
};
static_assert(sizeof(SRectVertex) == 16);
constexpr DWORD kRectQuadBytes = 4 * sizeof(SRectVertex);
}  // namespace

CDrawRectangle* CDrawRectangle::m_pInstance = nullptr;

CDrawRectangle::CDrawRectangle()
{
    m_pInstance = this;
}

CDrawRectangle::~CDrawRectangle()
{
    Release();
    if (m_pInstance == this) m_pInstance = nullptr;
}

CDrawRectangle::CDrawRectangle(const CDrawRectangle& other) : CDrawRectangle()
{
    *this = other;
}

CDrawRectangle& CDrawRectangle::operator=(const CDrawRectangle& other)
{
    if (this == &other) return *this;
    if (other.m_pVB) other.m_pVB->AddRef();
    Release();
    m_pDevice = other.m_pDevice;
    m_pVB = other.m_pVB;
    m_dwSize = other.m_dwSize;
    m_dwOffset = other.m_dwOffset;
    return *this;
}

int CDrawRectangle::Init(IDirect3DDevice8* device)
{
    m_pDevice = device;
    OnCreateBuffers();
    return 1;
}

void CDrawRectangle::OnLostDevice()
{
    Release();
}

void CDrawRectangle::Release()
{
    if (m_pVB) m_pVB->Release();
    m_pVB = nullptr;
    m_dwOffset = 0;
}

int CDrawRectangle::OnResetDevice()
{
    OnCreateBuffers();
    return 0;
}

int CDrawRectangle::OnCreateBuffers()
{
    Release();
    if (!m_pDevice) return 0;
    if (FAILED(
            m_pDevice->CreateVertexBuffer(m_dwSize, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &m_pVB)))
    {
        m_pVB = nullptr;
        OutputError(0xE0010000u, "创建用于渲染四边形的顶点缓冲失败", "UIFont", __LINE__);
        return 0;
    }
    return 1;
}

void CDrawRectangle::DrawRectangle(int x, int y, int width, int height, DWORD color, float z)
{
    if (width < 1 || height < 1 || !m_pVB || !m_pDevice) return;
    IDirect3DDevice8* const savedRs = CRenderStateMng::m_pd3dDevice;
    IDirect3DDevice8* const savedTss = CTextureStageStateMng::m_pd3dDevice;
    CRenderStateMng::m_pd3dDevice = m_pDevice;
    CTextureStageStateMng::m_pd3dDevice = m_pDevice;
    {
        CRenderStateMng zEnable(D3DRS_ZENABLE, z > 1e-7f ? D3DZB_TRUE : D3DZB_FALSE);
        CRenderStateMng fog(D3DRS_FOGENABLE, FALSE);
        CRenderStateMng blend(D3DRS_ALPHABLENDENABLE, TRUE);
        CRenderStateMng blendOp(D3DRS_BLENDOP, D3DBLENDOP_ADD);
        CRenderStateMng src(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        CRenderStateMng dst(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        CRenderStateMng alphaTest(D3DRS_ALPHATESTENABLE, FALSE);
        CRenderStateMng zFunc(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
        CTextureStageStateMng colorOp(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        CTextureStageStateMng colorArg(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
        CTextureStageStateMng alphaOp(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        CTextureStageStateMng alphaArg(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
        CTextureStageStateMng colorOp1(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        CTextureStageStateMng alphaOp1(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        m_pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, color);

        const float l = static_cast<float>(x), t = static_cast<float>(y);
        const float r = static_cast<float>(static_cast<int64_t>(x) + width);
        const float b = static_cast<float>(static_cast<int64_t>(y) + height);
        const SRectVertex quad[4] = {{l, b, z, 1.0f}, {l, t, z, 1.0f}, {r, b, z, 1.0f}, {r, t, z, 1.0f}};
        DWORD flags = D3DLOCK_NOOVERWRITE;
        if (m_dwOffset > m_dwSize - kRectQuadBytes)
        {
            m_dwOffset = 0;
            flags = D3DLOCK_DISCARD;
        }
        BYTE* data = nullptr;
        if (SUCCEEDED(m_pVB->Lock(m_dwOffset, kRectQuadBytes, &data, flags)) && data)
        {
            std::memcpy(data, quad, kRectQuadBytes);
            m_pVB->Unlock();
            m_pDevice->SetVertexShader(D3DFVF_XYZRHW);
            m_pDevice->SetStreamSource(0, m_pVB, sizeof(SRectVertex));
            m_pDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, m_dwOffset / sizeof(SRectVertex), 2);
            m_dwOffset += kRectQuadBytes;
        }
    }
    CRenderStateMng::m_pd3dDevice = savedRs;
    CTextureStageStateMng::m_pd3dDevice = savedTss;
}
