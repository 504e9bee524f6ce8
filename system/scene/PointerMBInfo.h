#pragma once
// The record of the map blocks that list an object: a block count, the block ids (0xFFFFFFFF
// for none) and the object's place in each block's list. For now the ids only; the block
// lists join with the map blocks.

#include <cstdint>
#include <vector>

template <class T>
class CPointerMBInfo
{
public:
    static constexpr uint32_t kNoBlock = 0xFFFFFFFFu;

    CPointerMBInfo() = default;
    virtual ~CPointerMBInfo() = default;
    CPointerMBInfo(const CPointerMBInfo&) = default;
    CPointerMBInfo& operator=(const CPointerMBInfo&) = default;

    // Resizes to `count` slots, every id none.
    void ResetCount(uint16_t count) { m_arrMBID.assign(count, kNoBlock); }
    // Leaves every block list; the ids become none.
    void Clear() { m_arrMBID.assign(m_arrMBID.size(), kNoBlock); }
    uint16_t GetCount() const { return static_cast<uint16_t>(m_arrMBID.size()); }
    uint32_t GetMBID(uint16_t slot = 0) const { return slot < m_arrMBID.size() ? m_arrMBID[slot] : kNoBlock; }
    void SetMBID(uint16_t slot, uint32_t id)
    {
        if (slot < m_arrMBID.size()) m_arrMBID[slot] = id;
    }

private:
    std::vector<uint32_t> m_arrMBID;
};
