#pragma once
// One point of a path: a grid cell and its straight distance from the previous point.

#include <cstddef>
#include <cstdint>
#include <new>

#include "brelix/Chain.h"

class CBXArchive;

struct SPathNode : public CHAINITEM
{
    int m_nX = 0;
    int m_nY = 0;
    float m_fDistance = 0.0f;  // from the previous node of its path; 0 for the first

    SPathNode() = default;
    SPathNode(int x, int y, float distance) : m_nX(x), m_nY(y), m_fDistance(distance) {}
    // Copies the cell and the distance; the copy is in no chain.
    SPathNode(const SPathNode& other) : CHAINITEM(), m_nX(other.m_nX), m_nY(other.m_nY), m_fDistance(other.m_fDistance)
    {
    }
    SPathNode& operator=(const SPathNode& other)
    {
        m_nX = other.m_nX;
        m_nY = other.m_nY;
        m_fDistance = other.m_fDistance;
        return *this;
    }
    ~SPathNode() override = default;

    // Paths make and free their nodes all the time: the memory of a freed node (or way point)
    // is kept by its thread for the next one, so that paths of steady sizes allocate nothing.
    static void* operator new(size_t size);
    static void* operator new(size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* p, size_t size) noexcept;

    SPathNode* GetNextNode() const { return static_cast<SPathNode*>(GetNext()); }
    SPathNode* GetPrevNode() const { return static_cast<SPathNode*>(GetPrev()); }

    // The heading to the next node, measured from +y towards +x, into `angle`; 0 without a next
    // node. A next node in the same cell leaves `angle` as it was and still gives 1.
    int CalcDirction(float& angle) const;
    // u32 version (1; ignored on loading), i32 x, i32 y.
    virtual void Serialize(CBXArchive& ar);
};
