#pragma once
// CTradePraiseInfo: a player's praises (titles) as one variable-length memory image, built in
// a caller's buffer and walked with iterators.
//
//   0 u16 version (0) | 2 u16 length | 4 u32 id | 8 u32 system praises | 12 u32 user praise
//   length n in units, terminator included | 16 the n units | 16 + 2n the system praises.
//
// Every walk stays inside the record's length: a praise that would reach past it ends the
// walk. A received record is checked with FromBuffer before it is used.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// One effect of a system praise.
struct SPraiseEffect
{
    uint32_t dwEffectID;
    float fValue;
    uint8_t byMode;
};

// One system praise: a 20-byte head followed by dwEffectNum effects of 9 bytes each.
struct SSysPraise
{
    static constexpr uint32_t kHeadSize = 20;

    // 20 + 9 x effects.
    uint32_t DateSize() const { return kHeadSize + static_cast<uint32_t>(sizeof(SPraiseEffect)) * dwEffectNum; }
    // Effect i, or null when i is negative or not below the effect count.
    SPraiseEffect* GetEffectPtr(int i);
    const SPraiseEffect* GetEffectPtr(int i) const;

    uint32_t dwReserve;
    uint32_t dwPraiseID;
    uint32_t dwInfoTextID;
    int32_t nLeftMinutes;
    uint32_t dwEffectNum;
};

// One user praise id.
struct SUserPraise
{
    uint32_t dwPraiseID;
};

class CTradePraiseInfo
{
public:
    static constexpr uint32_t kHeadSize = 16;
    static constexpr uint32_t kMaxUserPraise = 20;  // units, terminator included

    // A position in a record's system praises.
    template <class Record, class Praise>
    class TIterator
    {
    public:
        TIterator() = default;
        Praise* operator->() const { return Get(); }
        Praise& operator*() const { return *Get(); }
        // Moves past the current praise (20 + 9 x its effects bytes), never past the length.
        TIterator& operator++()
        {
            const uint64_t length = m_pRecord->m_wLength;
            uint64_t next = length;
            if (m_nPos + uint64_t{SSysPraise::kHeadSize} <= length)
                next = m_nPos + uint64_t{SSysPraise::kHeadSize} + uint64_t{sizeof(SPraiseEffect)} * Get()->dwEffectNum;
            m_nPos = static_cast<uint32_t>(next < length ? next : length);
            return *this;
        }
        bool operator==(const TIterator& o) const { return m_pRecord == o.m_pRecord && m_nPos == o.m_nPos; }
        bool operator!=(const TIterator& o) const { return !(*this == o); }
        // Offset from the record's start.
        uint32_t GetPos() const { return m_nPos; }

    private:
        friend class CTradePraiseInfo;
        TIterator(Record* record, uint32_t pos) : m_pRecord(record), m_nPos(pos) {}
        Praise* Get() const { return reinterpret_cast<Praise*>(m_pRecord->Bytes() + m_nPos); }

        Record* m_pRecord = nullptr;
        uint32_t m_nPos = 0;
    };
    using CIterator = TIterator<CTradePraiseInfo, SSysPraise>;
    using CConstIterator = TIterator<const CTradePraiseInfo, const SSysPraise>;

    // Built in place: the buffer must hold at least kHeadSize bytes and nCapacity bytes (a
    // capacity above 0xFFFF counts as 0xFFFF). Version 0, length = capacity, the id, no
    // system praises. The text, when given, is copied terminated with min(its length + 1,
    // 20, the units that fit behind the head) units, that count being its stored length.
    CTradePraiseInfo(uint32_t nCapacity, uint32_t dwID, const char16_t* pszUserPraise);
    CTradePraiseInfo(const CTradePraiseInfo&) = delete;
    CTradePraiseInfo& operator=(const CTradePraiseInfo&) = delete;

    // Builds the record in `buffer`; null when the buffer is null or shorter than the head.
    static CTradePraiseInfo* Create(void* buffer, uint32_t nCapacity, uint32_t dwID, const char16_t* pszUserPraise);
    // The record in `size` received bytes, or null unless its length lies within them, its
    // text and all of its system praises within its length.
    static CTradePraiseInfo* FromBuffer(void* data, uint32_t size);
    static const CTradePraiseInfo* FromBuffer(const void* data, uint32_t size);

    uint16_t GetMsgVersion() const { return m_wMsgVersion; }
    uint16_t GetLength() const { return m_wLength; }
    uint32_t GetGlobleID() const { return m_dwID; }
    uint32_t GetUserPraiseLength() const { return m_dwUserPraiseLen; }
    // The text (at offset 16: an even address when the record's is), or null when empty.
    const char16_t* GetUserPraise() const;
    // Number of system praises as stored.
    uint32_t size() const { return m_dwPraiseNum; }
    void resize(uint32_t n) { m_dwPraiseNum = n; }

    // The first system praise (right after the text).
    CIterator begin() { return CIterator(this, BeginPos()); }
    CConstIterator begin() const { return CConstIterator(this, BeginPos()); }
    // After the last system praise that lies within the length.
    CIterator end() { return CIterator(this, EndPos()); }
    CConstIterator end() const { return CConstIterator(this, EndPos()); }
    // Makes the iterator's offset the record's length and returns it; 0 and no change for an
    // iterator of another record.
    uint16_t SetEnd(const CIterator& it);

private:
    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(this); }
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(this); }
    uint32_t BeginPos() const;
    // Walks the stored count; `complete` tells whether every praise lay within the length.
    uint32_t EndPos(bool* complete = nullptr) const;

    uint16_t m_wMsgVersion;
    uint16_t m_wLength;
    uint32_t m_dwID;
    uint32_t m_dwPraiseNum;
    uint32_t m_dwUserPraiseLen;
};
#pragma pack(pop)

static_assert(sizeof(SPraiseEffect) == 9);
static_assert(sizeof(SSysPraise) == 20 && offsetof(SSysPraise, dwEffectNum) == 16);
static_assert(sizeof(SUserPraise) == 4);
static_assert(sizeof(CTradePraiseInfo) == CTradePraiseInfo::kHeadSize);
