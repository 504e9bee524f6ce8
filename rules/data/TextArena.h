#pragma once
// CTextArena: a list of texts kept in a few large blocks rather than one allocation each.
// A text is stored with its length and a terminator; its address stays valid until Clear.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CTextArena
{
public:
    CTextArena() = default;
    CTextArena(const CTextArena&) = delete;
    CTextArena& operator=(const CTextArena&) = delete;

    // Appends `length` bytes (which may hold zero bytes) as the next text; its index.
    // Memory that cannot be had throws std::bad_alloc.
    int Add(const char* text, size_t length);
    // Appends a text of `length` bytes to be filled in by the caller at the address
    // returned (the terminator is already written).
    char* Append(size_t length);
    // Room for `count` more texts in the index.
    void Reserve(size_t count);
    int Size() const { return static_cast<int>(m_texts.size()); }
    // The text at `index` (terminated), or null outside the list.
    const char* Get(int index) const
    {
        return (index >= 0 && index < Size()) ? m_texts[static_cast<size_t>(index)].text : nullptr;
    }
    // The stored length of the text at `index`; 0 outside the list.
    uint32_t Length(int index) const
    {
        return (index >= 0 && index < Size()) ? m_texts[static_cast<size_t>(index)].length : 0;
    }
    // Forgets every text and frees the blocks.
    void Clear();

private:
    struct SText
    {
        const char* text;
        uint32_t length;
    };

    std::vector<SText> m_texts;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_pCur = nullptr;  // free room of the last block
    size_t m_nRoom = 0;
    size_t m_nNextBlock = 0;  // size of the next block
};
