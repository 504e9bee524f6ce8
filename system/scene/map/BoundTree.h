#pragma once
// The bound tree of a game map: a dynamic quadtree over the map that holds its scene
// objects, one object per leaf, so that object searches visit only the parts of the map
// their shape meets. Nodes and leaves come from the two pools of the map pools and go back
// to them; a leaf lives as long as it holds an object, and empty nodes are pruned upwards.

#include <cstdint>

#include "brelix/ObjectPool.h"
#include "kelmor/TaggedAllocator.h"
#include "vantor/Quadtree.h"
#include "win32/types.h"

class CGameMap;
class CSceneObj;
class CBoundTreeLeaf;
class IDirect3DDevice8;
class IDirect3DVertexBuffer8;

// The width of the smallest cell, its inverse, and the split threshold (a little above it).
constexpr float MIN_BOUNDTREE_SIZE = 0.0625f;
constexpr float MIN_BOUNDTREE_SIZE_R = 16.0f;
constexpr float MIN_BOUNDTREE_SIZE_EX = 0.0635f;

class CBoundTreeNode : public CQTDynamicNode
{
public:
    explicit CBoundTreeNode(CBoundTreeNode* parent = nullptr);

    // Virtual radius 1.0, no units; children forgotten (not returned).
    void CleanUp() override;

    int IsHaveUnit() const { return m_dwNumUnits > 0 ? 1 : 0; }
    DWORD GetNumUnits() const { return m_dwNumUnits; }
    float GetVirtualR() const { return m_fVirtualR; }
    // 1 when the node holds as many units as it has smallest cells.
    int IsFullUnits() const;
    // Half the diagonal plus the largest corner-to-centre altitude step.
    void CalcVirtualRadius();

    // The root over the whole map: rectangle, altitudes and sphere.
    void Init(CGameMap* map);
    // Puts the object in a leaf of its own below this node (moving it a little into a free
    // cell when its cell is taken); the leaf, or null when there is no room or no pool
    // object. An object with a position that is not a number is not attached.
    CBoundTreeLeaf* AttachUnit(CSceneObj* obj, CGameMap* map);
    // The object moved: it is inserted again from the root unless it left the map.
    void MoveUnit(CSceneObj* obj);
    // Returns the child at the corner (with everything below it) to the pools and recounts;
    // a node left empty is pruned from its parent in turn.
    void RecycleSubTree(int corner);
    // Returns every child (and everything below) to the pools; the objects held forget
    // their leaves.
    void RecycleAll();
    // The object now sits in `leaf` below: one unit more and the sphere grown for it.
    void OnUnitCounted(const CBoundTreeLeaf* leaf, CSceneObj* obj);
    // Debug drawing: every leaf below; the results ORed.
    HRESULT Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* vb);

protected:
    HRESULT NewChild(int corner, int leaf, CGameMap* map);
    CBoundTreeLeaf* FindBrotherToAttachUnit(int corner, CSceneObj* obj, CGameMap* map);

private:
    CBoundTreeLeaf* AttachUnitAt(CSceneObj* obj, CGameMap* map, int& budget);
    CBoundTreeLeaf* AttachToEmptyCorner(int corner, CSceneObj* obj, CGameMap* map);
    CBoundTreeLeaf* FindBrother(int corner, CSceneObj* obj, CGameMap* map, int& budget);

    uint32_t m_dwNumUnits = 0;
    float m_fVirtualR = 0.0f;
};

class CBoundTreeLeaf : public CQTDynamicLeaf
{
public:
    explicit CBoundTreeLeaf(CBoundTreeNode* parent = nullptr);

    // No unit, virtual radius 1.0.
    void CleanUp() override;
    void OnSelect(void* para, int flag) override;

    CSceneObj* GetUnit() const { return m_pUnit; }
    float GetVirtualR() const { return m_fVirtualR; }
    void CalcVirtualRadius();
    // Holds the object: the sphere around the leaf or around the object, whichever is
    // larger.
    void SetUnit(CSceneObj* obj);
    // The object moved: kept when still inside the leaf, else handed up.
    void MoveUnit(CSceneObj* obj);
    // The object leaves: its leaf pointer is cleared and, when it was the one held, the leaf
    // goes back to its pool and empty nodes above it are pruned.
    void DetachUnit(CSceneObj* obj);
    // Debug drawing: the leaf's square 0.2 inside its corners, red, through the caller's
    // buffer of four points.
    HRESULT Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* vb);

private:
    CSceneObj* m_pUnit = nullptr;
    float m_fVirtualR = 0.0f;
};

KM_TAG_ALLOCATOR(BoundTreeAlloc, "__ALLOC__BOUND_TREE__H__");

using CBoundTreeNodePool = CObjectPool<CBoundTreeNode, BoundTreeAlloc<void>>;
using CBoundTreeLeafPool = CObjectPool<CBoundTreeLeaf, BoundTreeAlloc<void>>;

// The pools every tree takes its nodes and leaves from (the scene manager's).
void InitGlb_BoundTreePool(CBoundTreeNodePool* nodePool, CBoundTreeLeafPool* leafPool);
CBoundTreeNodePool* GetGlb_BoundTreeNodePool();
CBoundTreeLeafPool* GetGlb_BoundTreeLeafPool();
