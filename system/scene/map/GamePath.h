#pragma once
// Paths and ways: chains of grid cells to walk through. A path holds path nodes, a way holds
// way points (a path node with a second cell the mover may aim at instead). A path owns its
// nodes; copies of nodes are always new nodes.

#include <cstdint>

#include "brelix/Chain.h"
#include "system/scene/map/PathNode.h"

class CBXArchive;
class CGameMap;

struct SWayPoint : public SPathNode
{
    int m_nX2 = 0;
    int m_nY2 = 0;

    SWayPoint() = default;
    SWayPoint(int x, int y, int x2, int y2) : SPathNode(x, y, 0.0f), m_nX2(x2), m_nY2(y2) {}
    SWayPoint(const SWayPoint& other) = default;
    SWayPoint& operator=(const SWayPoint& other) = default;
    ~SWayPoint() override = default;

    // The node record, then u32 version (1), i32 x2, i32 y2.
    void Serialize(CBXArchive& ar) override;
};

class CGamePath : public CHAINHEADER
{
public:
    CGamePath() = default;
    // A copy with nodes of its own.
    CGamePath(const CGamePath& other);
    ~CGamePath() override = default;
    CGamePath& operator=(const CGamePath& src);

    SPathNode* GetFirstNode() const { return static_cast<SPathNode*>(GetFirst()); }
    SPathNode* GetLastNode() const { return static_cast<SPathNode*>(GetLast()); }
    SPathNode* GetCurrentNode() const { return static_cast<SPathNode*>(GetCurrent()); }
    SPathNode* GetNode(int index) { return static_cast<SPathNode*>(MoveTo(index)); }

    // Empties dst and gives it copies of every node and the length; this path's node count.
    int Clone(CGamePath& dst) const;
    // Appends copies of src's nodes from index `start` on (none when src has no node there).
    CGamePath& Append(const CGamePath& src, int start);
    CGamePath& operator+=(const CGamePath& src) { return Append(src, 0); }
    // Removes up to n nodes from the front (the end); the number removed.
    int CutHeader(int n);
    int CutTail(int n);
    // -1 for an empty src (nothing changes). Else removes the node at `index` and those after
    // it (returning index; 0 and nothing removed when there is no node there), then appends
    // copies of src's nodes.
    int ChangeTo(const CGamePath& src, int index);
    // Each node's distance from the previous one (0 for the first).
    void CalcNodeDistance();
    // Removes nodes the map lets a mover of `pass` walk past in a straight line; the number
    // removed.
    int Optimize(CGameMap* map, uint8_t pass, int maxSpan, int minSpan);

    float GetLength() const { return m_fLength; }
    void SetLength(float length) { m_fLength = length; }

    // u32 version (1), u32 count, the current index when the count is not 0, then the nodes.
    // Loading refuses a count the bytes left cannot hold (CBXArchiveException).
    virtual void Serialize(CBXArchive& ar);

protected:
    // A node of this path's kind copied from `node`, in no chain; null when none can be had.
    virtual SPathNode* CopyNode(const SPathNode& node) const;
    // An empty node for loading, and the bytes its record takes.
    virtual SPathNode* NewStoredNode() const;
    virtual uint32_t GetNodeRecordSize() const { return 12; }

private:
    void RemoveFrom(int index);

    float m_fLength = 0.0f;
};

class CGameWay : public CGamePath
{
public:
    CGameWay() = default;
    CGameWay(const CGameWay& other);
    ~CGameWay() override = default;
    CGameWay& operator=(const CGameWay& src);

    SWayPoint* GetFirstPoint() const { return static_cast<SWayPoint*>(GetFirst()); }
    SWayPoint* GetPoint(int index) { return static_cast<SWayPoint*>(MoveTo(index)); }

    int Clone(CGameWay& dst) const { return CGamePath::Clone(dst); }
    CGameWay& Append(const CGameWay& src, int start)
    {
        CGamePath::Append(src, start);
        return *this;
    }
    CGameWay& operator+=(const CGameWay& src) { return Append(src, 0); }

protected:
    SPathNode* CopyNode(const SPathNode& node) const override;
    SPathNode* NewStoredNode() const override;
    uint32_t GetNodeRecordSize() const override { return 24; }
};
