#include "system/sceneobj/MirvaneDrawTools.h"

#include <cmath>

namespace
{
D3DXVECTOR3 g_BoundBoxCorners[15];
}  // namespace

CMirvaneDrawTools::~CMirvaneDrawTools()
{
    if (m_bBuilt) Release();
}

HRESULT CMirvaneDrawTools::Build(IDirect3DDevice8* device)
{
    HRESULT hr = m_Line3d.Build(device);
    const bool ok3d = SUCCEEDED(hr);
    hr = m_Line2d.Build(device);
    m_bBuilt = ok3d && SUCCEEDED(hr) ? 1 : 0;
    return hr;
}

void CMirvaneDrawTools::Release()
{
    m_Line3d.Release();
    m_Line2d.Release();
    m_bBuilt = 0;
}

HRESULT CMirvaneDrawTools::DrawLine3d(const D3DXVECTOR3* from, const D3DXVECTOR3* to, DWORD colour)
{
    return m_Line3d.DrawLine(from, to, colour);
}

HRESULT CMirvaneDrawTools::DrawStrip3d(const D3DXVECTOR3* points, int count, DWORD colour)
{
    return m_Line3d.DrawStrip(points, count, colour);
}

HRESULT CMirvaneDrawTools::DrawLine3dQuick(const D3DXVECTOR3* from, const D3DXVECTOR3* to, DWORD colour)
{
    return m_Line3d.DrawLineQuick(from, to, colour);
}

HRESULT CMirvaneDrawTools::DrawStrip3dQuick(const D3DXVECTOR3* points, int count, DWORD colour)
{
    return m_Line3d.DrawStripQuick(points, count, colour);
}

HRESULT CMirvaneDrawTools::BeginDrawLine3DNew()
{
    return m_Line3d.BeginDrawLine3D();
}

HRESULT CMirvaneDrawTools::EndDrawLine3DNew()
{
    return m_Line3d.EndDrawLine3D();
}

const D3DXVECTOR3* CMirvaneDrawTools::GetBoundBoxCorners()
{
    return g_BoundBoxCorners;
}

HRESULT CMirvaneDrawTools::DrawBoundBox(const SBoundBox& box, DWORD colour, int bQuick)
{
    const D3DXVECTOR3& a = box.vMin;
    const D3DXVECTOR3& b = box.vMax;
    const D3DXVECTOR3 corners[15] = {{a.x, a.y, a.z}, {a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, a.y, a.z},
                                     {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}, {a.x, a.y, b.z},
                                     {a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, a.z},
                                     {b.x, b.y, b.z}, {b.x, a.y, b.z}, {a.x, a.y, b.z}};
    for (int i = 0; i < 15; ++i) g_BoundBoxCorners[i] = corners[i];
    return bQuick ? m_Line3d.DrawStripQuick(g_BoundBoxCorners, 15, colour)
                  : m_Line3d.DrawStrip(g_BoundBoxCorners, 15, colour);
}

HRESULT CMirvaneDrawTools::Line2d(IDirect3DDevice8* device, bool quick, float x1, float y1, float x2, float y2,
                                  DWORD colour, float width)
{
    if (std::trunc(x1) == std::trunc(x2))
    {
        const float top = y2 <= y1 ? y2 : y1;
        const float l = x1 - width / 2, h = std::fabs(y1 - y2);
        return quick ? m_Line2d.DrawLineFastQuick(device, l, top, width, h, colour, 0.0f)
                     : m_Line2d.DrawLineFast(device, l, top, width, h, colour, 0.0f);
    }
    if (std::trunc(y1) == std::trunc(y2))
    {
        const float left = x2 <= x1 ? x2 : x1;
        const float t = y1 - width / 2, w = std::fabs(x1 - x2);
        return quick ? m_Line2d.DrawLineFastQuick(device, left, t, w, width, colour, 0.0f)
                     : m_Line2d.DrawLineFast(device, left, t, w, width, colour, 0.0f);
    }
    return quick ? m_Line2d.DrawLineQuick(device, x1, y1, x2, y2, colour, 1.0f, 0.0f)
                 : m_Line2d.DrawLine(device, x1, y1, x2, y2, colour, 1.0f, 0.0f);
}

HRESULT CMirvaneDrawTools::DrawLine2d(IDirect3DDevice8* device, float x1, float y1, float x2, float y2, DWORD colour,
                                      float width)
{
    return Line2d(device, false, x1, y1, x2, y2, colour, width);
}

HRESULT CMirvaneDrawTools::DrawLine2dQuick(IDirect3DDevice8* device, float x1, float y1, float x2, float y2,
                                           DWORD colour, float width)
{
    return Line2d(device, true, x1, y1, x2, y2, colour, width);
}

HRESULT CMirvaneDrawTools::BeginDrawLine2DNew(IDirect3DDevice8* device)
{
    return m_Line2d.BeginDrawLine2D(device);
}

HRESULT CMirvaneDrawTools::EndDrawLine2DNew(IDirect3DDevice8* device)
{
    return m_Line2d.EndDrawLine2D(device);
}

HRESULT CMirvaneDrawTools::DrawRectFrame2d(IDirect3DDevice8* device, float x1, float y1, float x2, float y2,
                                           DWORD colour, float width)
{
    DrawLine2d(device, x1, y1, x2, y1, colour, width);
    DrawLine2d(device, x2, y1, x2, y2, colour, width);
    DrawLine2d(device, x2, y2, x1, y2, colour, width);
    DrawLine2d(device, x1, y1, x1, y2, colour, width);
    return S_OK;
}

HRESULT CMirvaneDrawTools::DrawRectFrame2d(IDirect3DDevice8* device, FRECT rect, DWORD colour, float width)
{
    return DrawRectFrame2d(device, rect.left, rect.top, rect.right, rect.bottom, colour, width);
}

HRESULT CMirvaneDrawTools::DrawRect2d(IDirect3DDevice8* device, float left, float top, float right, float bottom,
                                      DWORD colour)
{
    const float m = (top + bottom) / 2;
    return DrawLine2d(device, left, m, right, m, colour, bottom - top);
}
