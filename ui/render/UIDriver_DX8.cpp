#include "ui/render/UIDriver_DX8.h"

#include <cstring>
#include <string>

#include "base/log/ErrorReport.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/render/DrawRectangle.h"
#include "ui/render/DynamicVertexBufferForFont.h"
#include "ui/render/DynamicVertexBufferWithTexture.h"
#include "ui/render/FontRender.h"
#include "vantor/GfxTextDevice3D.h"
#include "vantor/Vantor.h"

CUIDriver* CUIDriver::s_pDriver = nullptr;
int CUIDriver::s_nDefCharGap = 2;
int CUIDriver::s_nDefLineGap = 2;

namespace
{
// The fill picture: 4 x 4 pixels at (251, 0) of the 256 x 256 UI texture 71.
constexpr DWORD kFillPicTexture = 71;
constexpr DWORD kDriverVertexBytes = kUIBatchVertexCount * sizeof(SUIPicVertex);
}  // namespace

CUIDriver::CUIDriver()
    : m_rcClip{0, 0, 0, 0},
      m_pFont(nullptr),
      m_pDevice(nullptr),
      m_pTextDevice(nullptr),
      m_pTextAttrib(nullptr),
      m_dwCurPos(0),
      m_dwProtectedPos(0),
      m_pOldRenderTexture(nullptr),
      m_pVertexBuffer(nullptr),
      m_nBatchVertexCount(0),
      m_pBatchTexture(nullptr),
      m_dwBatchColor(0xFFFFFFFFu),
      m_bBatchAlpha(0),
      m_bBatch(1),
      m_bBatchZBuffer(0),
      m_fBatchZ(0.0f),
      m_bInnerBufferPending(0),
      m_pFontRender{},
      m_pDrawRectangle(nullptr),
      m_pPicBatchBuffer(nullptr),
      m_bPicBatchRender(0),
      m_bTrueTypeFont(0)
{
    std::memset(static_cast<void*>(m_PicTile), 0, sizeof m_PicTile);
    std::memset(static_cast<void*>(m_BatchVertex), 0, sizeof m_BatchVertex);
    std::memset(static_cast<void*>(m_InnerBuffer), 0, sizeof m_InnerBuffer);
    s_pDriver = this;
}

CUIDriver::~CUIDriver()
{
    // What the driver owns goes with it (the program may not have called Release).
    Release();
    if (s_pDriver == this) s_pDriver = nullptr;
}

int CUIDriver::GetDefCharGap()
{
    if (s_pDriver && s_pDriver->m_bTrueTypeFont) return 0;
    return s_nDefCharGap;
}

CFontRender* CUIDriver::GetFontRender(int index) const
{
    if (index < 0) index = CurFontIndex();
    return index >= 0 && index < kUIFontRenderCount ? m_pFontRender[index] : nullptr;
}

int CUIDriver::uidrvBuildUIDriver(SBUILDUIDRIVER* build)
{
    if (!build) return 1;
    m_pDevice = build->pDevice;
    m_pTextDevice = build->pTextDevice;
    m_pFont = build->pFont;
    m_pTextAttrib = m_pTextDevice ? m_pTextDevice->GetAttrib() : nullptr;

    BuildFillPic();

    if (m_pVertexBuffer)
    {
        m_pVertexBuffer->Release();
        delete m_pVertexBuffer;
    }
    m_pVertexBuffer = new CDynamicVertexBufferForFont(1);
    m_pVertexBuffer->Init(m_pDevice, kDriverVertexBytes, kUIPicVertexFvf, sizeof(SUIPicVertex));
    m_pVertexBuffer->OnResetDevice();

    for (CFontRender*& font : m_pFontRender)
    {
        if (!font) continue;
        font->Clean();
        delete font;
        font = nullptr;
    }
    const SConfigUI& ui = g_CfgMirvane.m_UI;
    for (int i = 0; i < 3; ++i)
    {
        m_pFontRender[i] = new CFontRender();
        const std::string file = std::string(g_PathMng.GetRootPath()) + ui.UI_FontFileName[i].c_str();
        if (!m_pFontRender[i]->Init(Vantor_GetDevice(), ui.UI_FontName[i].c_str(), ui.UI_FontHeight[i],
                                    ui.UI_FontRenderHeight[i], file.c_str(), 0, i == 0 ? 512 : 256))
        {
            OutputError(0xE0010000u, "初始化用于渲染性能文字的引擎失败，这会使得渲染性能信息不可用", "UIDriver_DX8",
                        __LINE__);
        }
    }
    return 1;
}

void CUIDriver::BuildFillPic()
{
    BuildPic(kFillPicTexture, UI_TEXTUREMNG_UI, 251, 0, 4, 4, 256, 256);
}

void CUIDriver::Release()
{
    DropStream();
    if (m_pVertexBuffer)
    {
        m_pVertexBuffer->Release();
        delete m_pVertexBuffer;
        m_pVertexBuffer = nullptr;
        m_bBatch = 0;
        m_nBatchVertexCount = 0;
    }
    if (m_pPicBatchBuffer)
    {
        m_pPicBatchBuffer->Release();
        delete m_pPicBatchBuffer;
        m_pPicBatchBuffer = nullptr;
    }
    for (CFontRender*& font : m_pFontRender)
    {
        if (!font) continue;
        font->Clean();
        delete font;
        font = nullptr;
    }
    if (m_pDrawRectangle)
    {
        m_pDrawRectangle->Release();
        delete m_pDrawRectangle;
        m_pDrawRectangle = nullptr;
    }
}

void CUIDriver::OnLostDevice()
{
    DropStream();
    if (m_pVertexBuffer) m_pVertexBuffer->OnLostDevice();
    for (CFontRender* font : m_pFontRender)
        if (font) font->OnLostDevice();
    if (m_pDrawRectangle) m_pDrawRectangle->Release();
    if (m_pPicBatchBuffer) m_pPicBatchBuffer->OnLostDevice();
}

LONG CUIDriver::OnResetDevice()
{
    if (m_pVertexBuffer) m_pVertexBuffer->OnResetDevice();
    for (CFontRender* font : m_pFontRender)
        if (font) font->OnResetDevice();
    if (m_pDrawRectangle) m_pDrawRectangle->OnResetDevice();
    if (m_pPicBatchBuffer) m_pPicBatchBuffer->OnResetDevice();
    return 0;
}

DWORD CUIDriver::uidrvPlaySound(DWORD id, int loop, ENUM_SORREL_PLAYMODE mode)
{
    if (id == 0xFFFFFFFFu) return 1;
    PlaySoundInUI(id, loop, mode);
    return 0;
}

CTextureMng* CUIDriver::GetTextureMng(ENUM_UI_TEXTUREMNG_TYPE kind)
{
    switch (kind)
    {
        case UI_TEXTUREMNG_EFFECT:
            return g_SysGobals.pEffectTexMng;
        case UI_TEXTUREMNG_SHELL:
            return g_SysGobals.pShellTexMng;
        case UI_TEXTUREMNG_PORTRAIT:
            return g_SysGobals.pPortraitTexMng;
        default:
            return g_SysGobals.pUITexMng;
    }
}
