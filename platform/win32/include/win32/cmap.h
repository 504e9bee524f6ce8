#pragma once
// CMap: the class library's hash map.
//
// Keys hash into a table of buckets (17 unless InitHashTable says otherwise); entries are
// allocated in blocks of the block size given at construction and reused after removal; the
// blocks are freed when the map becomes empty. Iteration (GetStartPosition, GetNextAssoc)
// walks the buckets in order, each bucket newest first. A position stays valid until its
// entry is removed. Not thread-safe.
//
// Keys hash with HashKey: integers, enumerations and pointers by value, texts by their bytes.
// Another key type brings its own HashKey overload, found beside the type.

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "win32/cstring.h"
#include "win32/types.h"

namespace plat
{
// Keys hashed by their value: integers, enumerations and pointers other than texts.
template <class KEY>
inline constexpr bool kHashedByValue = std::is_integral_v<KEY> || std::is_enum_v<KEY> ||
                                       (std::is_pointer_v<KEY> &&
                                        !std::is_same_v<std::remove_cv_t<std::remove_pointer_t<KEY>>, char>);
template <class KEY>
concept HashedByValue = kHashedByValue<KEY>;
}  // namespace plat

template <plat::HashedByValue KEY>
inline UINT HashKey(KEY key)
{
    uint64_t v;
    if constexpr (std::is_pointer_v<KEY>)
        v = reinterpret_cast<uintptr_t>(key) >> 4;
    else
        v = static_cast<uint64_t>(key);
    return static_cast<UINT>(v ^ (v >> 32));
}

inline UINT HashKey(const char* key)
{
    UINT hash = 0;
    if (key)
        for (; *key; ++key) hash = (hash << 5) + hash + static_cast<unsigned char>(*key);
    return hash;
}

inline UINT HashKey(const CString& key)
{
    return HashKey(key.GetString());
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap
{
public:
    static constexpr UINT kDefaultHashSize = 17;

    explicit CMap(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
    ~CMap() { RemoveAll(); }
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0 ? TRUE : FALSE; }
    UINT GetHashTableSize() const { return m_nHashSize; }

    // Sets the bucket count (0 counts as 1). The entries held are spread over the new buckets.
    // `bAllocNow` 0 waits with the table until the first entry.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE)
    {
        if (hashSize == 0) hashSize = 1;
        std::vector<Assoc*> old = std::move(m_buckets);
        m_buckets.clear();
        m_nHashSize = hashSize;
        if (bAllocNow || m_nCount > 0) m_buckets.assign(m_nHashSize, nullptr);
        for (Assoc* chain : old)
            while (chain)
            {
                Assoc* next = chain->pNext;
                Link(chain);
                chain = next;
            }
    }

    // TRUE with the value copied out when the key is held; `value` is untouched otherwise.
    BOOL Lookup(ARG_KEY key, VALUE& value) const
    {
        const Assoc* a = Find(key);
        if (!a) return FALSE;
        value = a->value;
        return TRUE;
    }
    // The entry's value, or null.
    VALUE* PLookup(ARG_KEY key)
    {
        Assoc* a = Find(key);
        return a ? &a->value : nullptr;
    }

    // The key's value, made (value-initialised) when the key is new.
    VALUE& operator[](ARG_KEY key)
    {
        if (Assoc* a = Find(key)) return a->value;
        return NewAssoc(key)->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }

    BOOL RemoveKey(ARG_KEY key)
    {
        if (m_buckets.empty()) return FALSE;
        Assoc** link = &m_buckets[HashKey(key) % m_nHashSize];
        for (Assoc* a = *link; a; link = &a->pNext, a = a->pNext)
            if (a->key == key)
            {
                *link = a->pNext;
                FreeAssoc(a);
                return TRUE;
            }
        return FALSE;
    }

    void RemoveAll()
    {
        for (Assoc*& chain : m_buckets)
        {
            while (chain)
            {
                Assoc* next = chain->pNext;
                std::destroy_at(chain);
                chain = next;
            }
        }
        m_buckets.clear();
        m_blocks.clear();
        m_pFree = nullptr;
        m_nCount = 0;
    }

    // The first entry's position; null when the map is empty.
    POSITION GetStartPosition() const { return ToPos(FirstFrom(0)); }
    // Copies out the entry at `pos` and moves `pos` to the next entry (null after the last).
    void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const
    {
        const Assoc* a = FromPos(pos);
        if (!a)
        {
            pos = nullptr;
            return;
        }
        key = a->key;
        value = a->value;
        pos = ToPos(a->pNext ? a->pNext : FirstFrom(a->nHash % m_nHashSize + 1));
    }

private:
    struct Assoc
    {
        Assoc(ARG_KEY k, UINT h) : key(k), value(), nHash(h) {}
        Assoc* pNext = nullptr;
        KEY key;
        VALUE value;
        UINT nHash;
    };
    // Room for one entry; a free slot links to the next free one.
    union Slot
    {
        Slot() : pFree(nullptr) {}
        ~Slot() {}
        Slot* pFree;
        Assoc assoc;
    };

    static POSITION ToPos(const Assoc* a) { return reinterpret_cast<POSITION>(const_cast<Assoc*>(a)); }
    static Assoc* FromPos(POSITION p) { return reinterpret_cast<Assoc*>(p); }

    Assoc* Find(ARG_KEY key) const
    {
        if (m_buckets.empty()) return nullptr;
        for (Assoc* a = m_buckets[HashKey(key) % m_nHashSize]; a; a = a->pNext)
            if (a->key == key) return a;
        return nullptr;
    }

    Assoc* FirstFrom(UINT bucket) const
    {
        for (UINT b = bucket; b < m_buckets.size(); ++b)
            if (m_buckets[b]) return m_buckets[b];
        return nullptr;
    }

    void Link(Assoc* a)
    {
        Assoc*& head = m_buckets[a->nHash % m_nHashSize];
        a->pNext = head;
        head = a;
    }

    Assoc* NewAssoc(ARG_KEY key)
    {
        if (m_buckets.empty()) m_buckets.assign(m_nHashSize, nullptr);
        if (!m_pFree)
        {
            m_blocks.push_back(std::make_unique<Slot[]>(static_cast<size_t>(m_nBlockSize)));
            Slot* block = m_blocks.back().get();
            for (INT_PTR i = m_nBlockSize; i-- > 0;)
            {
                block[static_cast<size_t>(i)].pFree = m_pFree;
                m_pFree = &block[static_cast<size_t>(i)];
            }
        }
        Slot* slot = m_pFree;
        m_pFree = slot->pFree;
        Assoc* a = ::new (&slot->assoc) Assoc(key, HashKey(key));
        Link(a);
        ++m_nCount;
        return a;
    }

    void FreeAssoc(Assoc* a)
    {
        std::destroy_at(a);
        Slot* slot = reinterpret_cast<Slot*>(a);
        slot->pFree = m_pFree;
        m_pFree = slot;
        if (--m_nCount == 0) RemoveAll();
    }

    INT_PTR m_nBlockSize;
    UINT m_nHashSize = kDefaultHashSize;
    std::vector<Assoc*> m_buckets;
    std::vector<std::unique_ptr<Slot[]>> m_blocks;
    Slot* m_pFree = nullptr;
    INT_PTR m_nCount = 0;
};
