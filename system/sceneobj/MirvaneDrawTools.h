#pragma once
// CMirvaneDrawTools: debug and selection drawing over the 3D library's line drawers: lines,
// strips and bound boxes in world space, lines and rectangles in screen pixels. The program
// makes one and hands it to the library as g_SysGobals.pDrawTools.

#include "d3d8/D3DXMath.h"
#include "vantor/Bounds.h"
#include "vantor/GfxLine2d.h"
#include "vantor/GfxLine3d.h"
#include "win32/types.h"

class IDirect3DDevice8;

class CMirvaneDrawTools
{
public:
    CMirvaneDrawTools() = default;
    virtual ~CMirvaneDrawTools();
    CMirvaneDrawTools(const CMirvaneDrawTools&) = default;
    CMirvaneDrawTools& operator=(const CMirvaneDrawTools&) = default;

    // Builds both drawers; built only when both succeed. The last status.
    HRESULT Build(IDirect3DDevice8* device);
    void Release();
    int IsBuilt() const { return m_bBuilt; }

    HRESULT DrawLine3d(const D3DXVECTOR3* from, const D3DXVECTOR3* to, DWORD colour);
    HRESULT DrawStrip3d(const D3DXVECTOR3* points, int count, DWORD colour);
    HRESULT DrawLine3dQuick(const D3DXVECTOR3* from, const D3DXVECTOR3* to, DWORD colour);
    HRESULT DrawStrip3dQuick(const D3DXVECTOR3* points, int count, DWORD colour);
    HRESULT BeginDrawLine3DNew();
    HRESULT EndDrawLine3DNew();
    // The box's edges as one strip through 15 corners (a list shared by all callers).
    HRESULT DrawBoundBox(const SBoundBox& box, DWORD colour, int bQuick);

    // Axis-parallel lines are filled rectangles `width` wide; slanted ones one pixel wide.
    HRESULT DrawLine2d(IDirect3DDevice8* device, float x1, float y1, float x2, float y2, DWORD colour, float width);
    HRESULT DrawLine2dQuick(IDirect3DDevice8* device, float x1, float y1, float x2, float y2, DWORD colour,
                            float width);
    HRESULT BeginDrawLine2DNew(IDirect3DDevice8* device);
    HRESULT EndDrawLine2DNew(IDirect3DDevice8* device);
    HRESULT DrawRectFrame2d(IDirect3DDevice8* device, float x1, float y1, float x2, float y2, DWORD colour,
                            float width);
    HRESULT DrawRectFrame2d(IDirect3DDevice8* device, FRECT rect, DWORD colour, float width);
    // A filled rectangle.
    HRESULT DrawRect2d(IDirect3DDevice8* device, float left, float top, float right, float bottom, DWORD colour);

    // The corners of the last DrawBoundBox.
    static const D3DXVECTOR3* GetBoundBoxCorners();

private:
    HRESULT Line2d(IDirect3DDevice8* device, bool quick, float x1, float y1, float x2, float y2, DWORD colour,
                   float width);

    CGfxLine3d m_Line3d;
    CGfxLine2d m_Line2d;
    int m_bBuilt = 0;
};
