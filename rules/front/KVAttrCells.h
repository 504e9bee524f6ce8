#pragma once
// The attribute cells of an object: 32-bit values on the heap, or in a block the object holds
// itself (items, made and freed by the thousand, keep theirs inline).

#include <cstddef>
#include <cstdint>
#include <memory>

class CKVAttrCells
{
public:
    CKVAttrCells() = default;
    CKVAttrCells(size_t count, uint32_t value) { assign(count, value); }
    // Cells in `store` (room for `capacity`) whenever they fit; the store must outlive them.
    // The first `count` are the store's as they stand (its holder zeroes them), more than fit
    // go to the heap as 0.
    CKVAttrCells(uint32_t* store, size_t capacity, size_t count);
    CKVAttrCells(const CKVAttrCells&) = delete;
    // Takes the other's count and values.
    CKVAttrCells& operator=(const CKVAttrCells& other);

    size_t size() const { return m_nSize; }
    uint32_t& operator[](size_t n) { return m_pCells[n]; }
    const uint32_t& operator[](size_t n) const { return m_pCells[n]; }
    uint32_t* begin() { return m_pCells; }
    uint32_t* end() { return m_pCells + m_nSize; }
    const uint32_t* begin() const { return m_pCells; }
    const uint32_t* end() const { return m_pCells + m_nSize; }

    // `count` cells of `value`.
    void assign(size_t count, uint32_t value);
    // No cells; the heap block goes.
    void release();

private:
    // Room for `count` cells, their values undefined.
    void Resize(size_t count);

    uint32_t* m_pCells = nullptr;
    size_t m_nSize = 0;
    std::unique_ptr<uint32_t[]> m_pHeap;
    uint32_t* m_pStore = nullptr;
    size_t m_nCapacity = 0;
};
