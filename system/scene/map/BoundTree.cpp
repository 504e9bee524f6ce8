#include "system/scene/map/BoundTree.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "d3d8/D3D8.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/SearchUnitPara.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
CBoundTreeNodePool* g_pBoundTreeNodePool = nullptr;
CBoundTreeLeafPool* g_pBoundTreeLeafPool = nullptr;

// Calls made while one object looks for room: a bound on the climbs and descents of a
// crowded tree.
constexpr int kBoundTreeAttachBudget = 4096;

void SetSphereOf(CQuadtree* q, const D3DXVECTOR3& center, float radius)
{
    q->m_Sphere.vCenter = center;
    q->m_Sphere.fRadius = radius;
    q->m_Sphere.dwCount = 0;
}

float CalcVirtualRadiusOf(const CQuadtree* q)
{
    float step = 0.0f;
    for (const D3DXVECTOR3& corner : q->m_vCorner) step = std::max(step, std::fabs(corner.y - q->m_vCenter.y));
    return q->m_Rect.GetWidth() * 0.70710677f + step;
}

// The centre of a child rectangle moved by `delta` in x and z.
void BoundTreeNudge(CSceneObj* obj, const VANTORRECT2& rect, float delta)
{
    obj->SetPos((rect.left + rect.right) * 0.5f + delta, (rect.top + rect.bottom) * 0.5f + delta, 1);
}

int BoundTreeCornerOf(const CQuadtree* node, float x, float z)
{
    if (x <= node->m_vCenter.x) return z <= node->m_vCenter.z ? BXC_LOWERLEFT : BXC_UPPERLEFT;
    return z <= node->m_vCenter.z ? BXC_LOWERRIGHT : BXC_UPPERRIGHT;
}

// Counts the object in every node from the leaf up to `top` (to the root when null).
void CountAttached(CBoundTreeLeaf* leaf, CSceneObj* obj, const CQuadtree* top);

// Back to the pools: the child and everything below it.
void RecycleQuad(CQuadtree* q)
{
    if (q->IsLeaf())
    {
        auto* leaf = static_cast<CBoundTreeLeaf*>(q);
        if (leaf->GetUnit() && leaf->GetUnit()->GetBTLeaf() == leaf) leaf->GetUnit()->SetBTLeaf(nullptr);
        leaf->CleanUp();
        if (g_pBoundTreeLeafPool)
            g_pBoundTreeLeafPool->ReturnObject(leaf);
        else
            delete leaf;
        return;
    }
    auto* node = static_cast<CBoundTreeNode*>(q);
    node->RecycleAll();
    node->CleanUp();
    if (g_pBoundTreeNodePool)
        g_pBoundTreeNodePool->ReturnObject(node);
    else
        delete node;
}
}  // namespace

void InitGlb_BoundTreePool(CBoundTreeNodePool* nodePool, CBoundTreeLeafPool* leafPool)
{
    g_pBoundTreeNodePool = nodePool;
    g_pBoundTreeLeafPool = leafPool;
}

CBoundTreeNodePool* GetGlb_BoundTreeNodePool()
{
    return g_pBoundTreeNodePool;
}

CBoundTreeLeafPool* GetGlb_BoundTreeLeafPool()
{
    return g_pBoundTreeLeafPool;
}

// --- node

CBoundTreeNode::CBoundTreeNode(CBoundTreeNode* parent)
{
    SetParent(parent, 0);
}

void CBoundTreeNode::CleanUp()
{
    m_fVirtualR = 1.0f;
    m_dwNumUnits = 0;
    CQTDynamicNode::CleanUp();
}

int CBoundTreeNode::IsFullUnits() const
{
    const float cells = m_Rect.GetWidth() * MIN_BOUNDTREE_SIZE_R;
    const auto n = cells >= 1.0f && cells < 65536.0f ? static_cast<uint64_t>(cells) : 0u;
    return m_dwNumUnits >= n * n ? 1 : 0;
}

void CBoundTreeNode::CalcVirtualRadius()
{
    m_fVirtualR = CalcVirtualRadiusOf(this);
}

void CBoundTreeNode::Init(CGameMap* map)
{
    RecycleAll();
    CleanUp();
    SetRect(*map);
    const VANTORRECT2& r = m_Rect;
    m_vCenter.y = map->GetFastAltitude(m_vCenter.x, m_vCenter.z, 6);
    m_vCorner[0].y = map->GetFastAltitude(r.left + 0.01f, r.bottom + 0.01f, 6);
    m_vCorner[1].y = map->GetFastAltitude(r.right - 0.01f, r.bottom + 0.01f, 6);
    m_vCorner[2].y = map->GetFastAltitude(r.right - 0.01f, r.top - 0.01f, 6);
    m_vCorner[3].y = map->GetFastAltitude(r.left + 0.01f, r.top - 0.01f, 6);
    const float radius = (r.GetWidth() + r.GetHeight()) * 1.4142135f * 0.25f;
    SetSphereOf(this, m_vCenter, radius);
    CalcVirtualRadius();
}

HRESULT CBoundTreeNode::NewChild(int corner, int leaf, CGameMap* map)
{
    if (corner < 0 || corner >= BXC_NUM) return E_FAIL;
    CQuadtree* child = m_pChild[corner];
    if (child && (child->IsLeaf() ? 1 : 0) != (leaf ? 1 : 0))
    {
        m_pChild[corner] = nullptr;
        RecycleQuad(child);
        child = nullptr;
    }
    if (!child)
    {
        // Without the pools (a map made alone) nodes and leaves are plainly allocated.
        if (leaf)
            child =
                g_pBoundTreeLeafPool ? g_pBoundTreeLeafPool->QueryObject(nullptr) : new (std::nothrow) CBoundTreeLeaf;
        else
            child =
                g_pBoundTreeNodePool ? g_pBoundTreeNodePool->QueryObject(nullptr) : new (std::nothrow) CBoundTreeNode;
        if (!child) return E_OUTOFMEMORY;
        child->CleanUp();
        SetChild(corner, child);
    }
    const float cx = m_vCenter.x, cz = m_vCenter.z;
    const VANTORRECT2& r = m_Rect;
    // Heights are read 0.01 inside the map, as the root's corners are: on the map's edge the
    // altitude query answers its outside value.
    auto h = [map](float x, float z)
    {
        x = std::max(std::min(x, map->right - 0.01f), map->left + 0.01f);
        z = std::max(std::min(z, map->top - 0.01f), map->bottom + 0.01f);
        return map->GetFastAltitude(x, z, 6);
    };
    VANTORRECT2 rect;
    CalcChildRect(corner, &rect);
    child->SetRect(rect);
    D3DXVECTOR3* c = child->m_vCorner;
    switch (corner)
    {
        case BXC_LOWERLEFT:
            c[0] = m_vCorner[0];
            c[1] = D3DXVECTOR3(cx, h(cx, r.bottom), r.bottom);
            c[2] = m_vCenter;
            c[3] = D3DXVECTOR3(r.left, h(r.left, cz), cz);
            break;
        case BXC_LOWERRIGHT:
            c[0] = D3DXVECTOR3(cx, h(cx, r.bottom), r.bottom);
            c[1] = m_vCorner[1];
            c[2] = D3DXVECTOR3(r.right, h(r.right, cz), cz);
            c[3] = m_vCenter;
            break;
        case BXC_UPPERRIGHT:
            c[0] = m_vCenter;
            c[1] = D3DXVECTOR3(r.right, h(r.right, cz), cz);
            c[2] = m_vCorner[2];
            c[3] = D3DXVECTOR3(cx, h(cx, r.top), r.top);
            break;
        default:
            c[0] = D3DXVECTOR3(r.left, h(r.left, cz), cz);
            c[1] = m_vCenter;
            c[2] = D3DXVECTOR3(cx, h(cx, r.top), r.top);
            c[3] = m_vCorner[3];
            break;
    }
    child->m_vCenter.y = (h(child->m_vCenter.x, child->m_vCenter.z) + c[0].y + c[1].y + c[2].y + c[3].y) * 0.2f;
    SetSphereOf(child, child->m_vCenter, 0.0f);
    if (child->IsLeaf())
        static_cast<CBoundTreeLeaf*>(child)->CalcVirtualRadius();
    else
        static_cast<CBoundTreeNode*>(child)->CalcVirtualRadius();
    return S_OK;
}

CBoundTreeLeaf* CBoundTreeNode::AttachUnit(CSceneObj* obj, CGameMap* map)
{
    if (!obj || !map) return nullptr;
    const D3DXVECTOR3* pos = obj->GetPos();
    if (!std::isfinite(pos->x) || !std::isfinite(pos->z)) return nullptr;
    int budget = kBoundTreeAttachBudget;
    CBoundTreeLeaf* leaf = AttachUnitAt(obj, map, budget);
    if (leaf) CountAttached(leaf, obj, nullptr);
    return leaf;
}

CBoundTreeLeaf* CBoundTreeNode::AttachToEmptyCorner(int corner, CSceneObj* obj, CGameMap* map)
{
    if (FAILED(NewChild(corner, 1, map))) return nullptr;
    auto* leaf = static_cast<CBoundTreeLeaf*>(m_pChild[corner]);
    leaf->SetUnit(obj);
    obj->SetBTLeaf(leaf);
    return leaf;
}

CBoundTreeLeaf* CBoundTreeNode::AttachUnitAt(CSceneObj* obj, CGameMap* map, int& budget)
{
    if (--budget < 0) return nullptr;
    const int q = BoundTreeCornerOf(this, obj->GetPos()->x, obj->GetPos()->z);
    CQuadtree* child = m_pChild[q];
    if (!child) return AttachToEmptyCorner(q, obj, map);
    if (!child->IsLeaf()) return static_cast<CBoundTreeNode*>(child)->AttachUnitAt(obj, map, budget);

    auto* occupied = static_cast<CBoundTreeLeaf*>(child);
    if (occupied->m_Rect.GetWidth() > MIN_BOUNDTREE_SIZE_EX)
    {
        CSceneObj* held = occupied->GetUnit();
        if (FAILED(NewChild(q, 0, map))) return nullptr;
        auto* node = static_cast<CBoundTreeNode*>(m_pChild[q]);
        if (held)
        {
            CBoundTreeLeaf* heldLeaf = node->AttachUnitAt(held, map, budget);
            held->SetBTLeaf(heldLeaf);
            // This node and those above already count the held object.
            if (heldLeaf) CountAttached(heldLeaf, held, node);
        }
        return node->AttachUnitAt(obj, map, budget);
    }
    if (m_dwNumUnits < 4)
    {
        for (int k = 0; k < BXC_NUM; ++k)
        {
            if (k == q || m_pChild[k]) continue;
            VANTORRECT2 rect;
            CalcChildRect(k, &rect);
            BoundTreeNudge(obj, rect, 0.0001f);
            return AttachToEmptyCorner(k, obj, map);
        }
    }
    auto* parent = static_cast<CBoundTreeNode*>(m_pParent);
    return parent ? parent->FindBrother(m_nCorner, obj, map, budget) : nullptr;
}

CBoundTreeLeaf* CBoundTreeNode::FindBrotherToAttachUnit(int corner, CSceneObj* obj, CGameMap* map)
{
    int budget = kBoundTreeAttachBudget;
    CBoundTreeLeaf* leaf = FindBrother(corner, obj, map, budget);
    if (leaf) CountAttached(leaf, obj, nullptr);
    return leaf;
}

CBoundTreeLeaf* CBoundTreeNode::FindBrother(int corner, CSceneObj* obj, CGameMap* map, int& budget)
{
    for (CBoundTreeNode* node = this; node; node = static_cast<CBoundTreeNode*>(node->m_pParent))
    {
        for (int i = 0; i < BXC_NUM; ++i)
        {
            if (i == corner) continue;
            CQuadtree* child = node->m_pChild[i];
            VANTORRECT2 rect;
            if (!child)
                node->CalcChildRect(i, &rect);
            else if (child->IsLeaf() || !static_cast<CBoundTreeNode*>(child)->IsFullUnits())
                rect = child->m_Rect;
            else
                continue;
            BoundTreeNudge(obj, rect, -0.0001f);
            return node->AttachUnitAt(obj, map, budget);
        }
        corner = node->m_nCorner;
    }
    return nullptr;
}

namespace
{
void CountAttached(CBoundTreeLeaf* leaf, CSceneObj* obj, const CQuadtree* top)
{
    for (CQuadtree* q = leaf->GetParent(); q; q = q->GetParent())
    {
        auto* node = static_cast<CBoundTreeNode*>(q);
        node->OnUnitCounted(leaf, obj);
        if (q == top) break;
    }
}
}  // namespace

void CBoundTreeNode::OnUnitCounted(const CBoundTreeLeaf* leaf, CSceneObj* obj)
{
    ++m_dwNumUnits;
    if (m_dwNumUnits == 1)
    {
        m_Sphere = leaf->m_Sphere;
        return;
    }
    SetSphereOf(this, m_vCenter, std::max(m_fVirtualR, obj->GetHeight()));
}

void CBoundTreeNode::MoveUnit(CSceneObj* obj)
{
    if (!obj) return;
    const float x = obj->GetPos()->x, z = obj->GetPos()->z;
    CQuadtree* node = this;
    while (node && !node->m_Rect.IsInside(x, z)) node = node->GetParent();
    if (!node)
    {
        obj->DetachFromBoundTree();
        return;
    }
    if (obj->GetBTLeaf()) obj->DetachFromBoundTree();
    obj->AttachToBoundTree();
}

void CBoundTreeNode::RecycleSubTree(int corner)
{
    CBoundTreeNode* node = this;
    while (node && corner >= 0 && corner < BXC_NUM)
    {
        CQuadtree* child = node->m_pChild[corner];
        if (!child) return;
        node->m_pChild[corner] = nullptr;
        RecycleQuad(child);
        SetSphereOf(node, node->m_vCenter, 0.0f);
        node->m_dwNumUnits = 0;
        for (CQuadtree* other : node->m_pChild)
        {
            if (!other) continue;
            node->m_dwNumUnits += other->IsLeaf() ? 1u : static_cast<CBoundTreeNode*>(other)->m_dwNumUnits;
            node->m_Sphere.AddSphere(other->m_Sphere);
        }
        if (node->m_dwNumUnits != 0)
        {
            // The nodes above lose the unit too.
            for (auto* up = static_cast<CBoundTreeNode*>(node->m_pParent); up;
                 up = static_cast<CBoundTreeNode*>(up->m_pParent))
            {
                up->m_dwNumUnits = 0;
                for (CQuadtree* other : up->m_pChild)
                    if (other)
                        up->m_dwNumUnits += other->IsLeaf() ? 1u : static_cast<CBoundTreeNode*>(other)->m_dwNumUnits;
            }
            return;
        }
        corner = node->m_nCorner;
        node = static_cast<CBoundTreeNode*>(node->m_pParent);
    }
}

void CBoundTreeNode::RecycleAll()
{
    for (CQuadtree*& child : m_pChild)
    {
        if (!child) continue;
        CQuadtree* q = child;
        child = nullptr;
        RecycleQuad(q);
    }
    m_dwNumUnits = 0;
}

// --- leaf

CBoundTreeLeaf::CBoundTreeLeaf(CBoundTreeNode* parent)
{
    SetParent(parent, 0);
}

void CBoundTreeLeaf::CleanUp()
{
    m_pUnit = nullptr;
    m_fVirtualR = 1.0f;
    CQTDynamicLeaf::CleanUp();
}

void CBoundTreeLeaf::CalcVirtualRadius()
{
    m_fVirtualR = CalcVirtualRadiusOf(this);
}

void CBoundTreeLeaf::SetUnit(CSceneObj* obj)
{
    m_pUnit = obj;
    if (!obj) return;
    const float r = obj->GetHeight() * 0.5f;
    if (r <= m_fVirtualR)
    {
        SetSphereOf(this, m_vCenter, r + m_fVirtualR);
        return;
    }
    const D3DXVECTOR3* pos = obj->GetPos();
    SetSphereOf(this, D3DXVECTOR3(pos->x, pos->y + r, pos->z), r);
}

void CBoundTreeLeaf::MoveUnit(CSceneObj* obj)
{
    if (!obj) return;
    if (m_Rect.IsInside(obj->GetPos()->x, obj->GetPos()->z))
    {
        SetUnit(obj);
        return;
    }
    if (m_pParent)
        static_cast<CBoundTreeNode*>(m_pParent)->MoveUnit(obj);
    else
        obj->DetachFromBoundTree();
}

void CBoundTreeLeaf::DetachUnit(CSceneObj* obj)
{
    if (!obj) return;
    if (m_pUnit != obj && (!m_pUnit || m_pUnit->GetCRID() != obj->GetCRID()))
    {
        obj->SetBTLeaf(nullptr);
        return;
    }
    m_pUnit->SetBTLeaf(nullptr);
    if (obj != m_pUnit) obj->SetBTLeaf(nullptr);
    if (m_pParent) static_cast<CBoundTreeNode*>(m_pParent)->RecycleSubTree(m_nCorner);
}

void CBoundTreeLeaf::OnSelect(void* para, int)
{
    auto* search = static_cast<SSearchUnitPara*>(para);
    if (!m_pUnit || !search || !SSearchUnitPara::m_pMap) return;
    if (search->IsMaxNumberEnabled() && SSearchUnitPara::GetResultCount() >= search->m_dwMaxNumber) return;
    SSearchUnitPara::m_pMap->SearchUnit_OnSelectUnit(m_pUnit, search);
}

HRESULT CBoundTreeNode::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* vb)
{
    HRESULT result = 0;
    for (CQuadtree* child : m_pChild)
    {
        if (!child) continue;
        result |= child->IsLeaf() ? static_cast<CBoundTreeLeaf*>(child)->Render(device, vb)
                                  : static_cast<CBoundTreeNode*>(child)->Render(device, vb);
    }
    return result;
}

HRESULT CBoundTreeLeaf::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* vb)
{
    if (!device || !vb) return E_FAIL;
    const D3DXVECTOR3 points[4] = {
        m_vCorner[0] + D3DXVECTOR3(0.2f, 0.0f, 0.2f),
        m_vCorner[3] + D3DXVECTOR3(0.2f, 0.0f, -0.2f),
        m_vCorner[2] + D3DXVECTOR3(-0.2f, 0.0f, -0.2f),
        m_vCorner[1] + D3DXVECTOR3(-0.2f, 0.0f, 0.2f),
    };
    BYTE* data = nullptr;
    if (FAILED(vb->Lock(0, sizeof(points), &data, 0)) || !data) return E_FAIL;
    std::memcpy(data, points, sizeof(points));
    vb->Unlock();
    device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFFFF0000u);
    device->SetVertexShader(D3DFVF_XYZ);
    device->SetStreamSource(0, vb, sizeof(D3DXVECTOR3));
    return device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
}

// --- the scene object's side

void CSceneObj::DetachFromBoundTree()
{
    if (auto* leaf = static_cast<CBoundTreeLeaf*>(GetBTLeaf())) leaf->DetachUnit(this);
}

int CSceneObj::AttachToBoundTree()
{
    CGameMap* map = GetGameMap();
    if (!map || !map->GetBoundTree()) return E_FAIL;
    CBoundTreeLeaf* leaf = map->GetBoundTree()->AttachUnit(this, map);
    if (!leaf) return E_FAIL;
    if (GetBTLeaf() == leaf) return S_OK;
    // An object that cannot keep its leaf could never leave the tree.
    leaf->DetachUnit(this);
    return 1;
}
