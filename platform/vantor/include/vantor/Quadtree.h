#pragma once
// The quadtree of the 3D library: a node covers a ground rectangle, has four children by
// corner, corner and centre points with altitudes and a bounding sphere. The select walks go
// down from a node, skip every subtree whose sphere misses the shape and call OnSelect on
// each leaf whose sphere meets it. Derived classes decide what nodes and leaves hold.

#include <cstdint>

#include "d3d8/D3DXMath.h"
#include "vantor/Bounds.h"
#include "vantor/Plane.h"
#include "win32/types.h"

class CFrustum;

// Corners and children: lower means the smaller z.
enum ENUM_BX_CORNER : int32_t
{
    BXC_LOWERLEFT = 0,
    BXC_LOWERRIGHT = 1,
    BXC_UPPERRIGHT = 2,
    BXC_UPPERLEFT = 3,
    BXC_NUM = 4,
};

class CQuadtree
{
public:
    CQuadtree() = default;
    virtual ~CQuadtree() = default;
    CQuadtree(const CQuadtree&) = delete;
    CQuadtree& operator=(const CQuadtree&) = delete;

    // Children and parent forgotten (not freed), points and sphere zeroed; the rectangle
    // stays.
    virtual void CleanUp();
    // A corner's altitude changed below; nothing here.
    virtual void UpdateAltitudeReversely(int) {}
    // The select walks' call on a leaf they reach.
    virtual void OnSelect(void*, int) {}
    virtual int IsLeaf() const { return 0; }

    // The rectangle, its corners A (left, bottom), B (right, bottom), C (right, top),
    // D (left, top) and its centre, in x and z (altitudes stay).
    void SetRect(const VANTORRECT2& rect);
    const VANTORRECT2& GetRect() const { return m_Rect; }
    // The rectangle of the child at a corner: halves split at the centre.
    void CalcChildRect(int corner, VANTORRECT2* out) const;

    CQuadtree* GetChild(int corner) const { return corner >= 0 && corner < BXC_NUM ? m_pChild[corner] : nullptr; }
    // Puts the child in the slot and tells it its parent and corner.
    void SetChild(int corner, CQuadtree* child);
    CQuadtree* GetParent() const { return m_pParent; }
    int GetCornerInParent() const { return m_nCorner; }
    void SetParent(CQuadtree* parent, int corner)
    {
        m_pParent = parent;
        m_nCorner = corner;
    }

    // Every leaf below, no test.
    void SelectAll(void* context);
    void SelectSubTreeByPoint(float x, float z, void* context);
    void SelectSubTreeByRect(const VANTORRECT2& rect, void* context);
    void SelectSubTreeByCircle(const SBoundCircle& circle, void* context);
    // Convex polygons on the ground: the points in order around them; the edge lines and the
    // bounding rectangle may be null (then they are worked out from the points).
    void SelectSubTreeByTriangle(const VANTORPOINT2* points, const VANTORLINE2* lines, const VANTORRECT2* rect,
                                 void* context);
    void SelectSubTreeByQuadrangle(const VANTORPOINT2* points, const VANTORLINE2* lines, const VANTORRECT2* rect,
                                   void* context);
    void SelectSubTreeByConvexPolygon(const VANTORLINE2* lines, const VANTORPOINT2* points, DWORD count,
                                      const VANTORRECT2* rect, void* context);
    void SelectSubTreeByLine(const VANTORLINE& line, void* context);
    void SelectSubTreeByBox(const SBoundBox& box, void* context);
    void SelectSubTreeBySphere(const SBoundSphere& sphere, void* context);
    void SelectSubTreeByFrustum(const CFrustum& frustum, void* context);

    VANTORRECT2 m_Rect;
    CQuadtree* m_pChild[BXC_NUM] = {};
    D3DXVECTOR3 m_vCorner[BXC_NUM];  // A, B, C, D
    D3DXVECTOR3 m_vCenter{0.0f, 0.0f, 0.0f};
    SBoundSphere m_Sphere;
    CQuadtree* m_pParent = nullptr;
    int32_t m_nCorner = 0;

private:
    template <class Test>
    void Walk(const Test& test, void* context);
};

// The nodes and leaves of a tree that changes while it is used.
class CQTDynamicNode : public CQuadtree
{
};

class CQTLeaf : public CQuadtree
{
public:
    int IsLeaf() const override { return 1; }
};

class CQTDynamicLeaf : public CQTLeaf
{
};
