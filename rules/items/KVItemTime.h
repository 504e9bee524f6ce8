#pragma once
// CKVItemTime: the time window of a timed item, in 32-bit milliseconds and in 64-bit
// seconds. Spans are end - begin in wrapping arithmetic.

#include <cstddef>
#include <cstdint>

class CKVItemTime
{
public:
    CKVItemTime() = default;
    CKVItemTime(const CKVItemTime&) = default;
    CKVItemTime& operator=(const CKVItemTime&) = default;
    ~CKVItemTime() = default;

    void SetBeginTime(int time) { m_nBeginTime = time; }
    void SetEndTime(int time) { m_nEndTime = time; }
    void SetSpaceTime(int time) { m_nSpaceTime = time; }
    int GetBeginTime() const { return m_nBeginTime; }
    int GetEndTime() const { return m_nEndTime; }
    // The multimedia timer now.
    void SetBeginTimeFromClock();
    void SetEndTimeFromClock();
    // span = end - begin (32-bit, wrapping); returns it.
    int GetSpaceTime();

    void SetBeginTime64(int64_t time) { m_n64BeginTime = time; }
    void SetEndTime64(int64_t time) { m_n64EndTime = time; }
    void SetSpaceTime64(int64_t time) { m_n64SpaceTime = time; }
    int64_t GetBeginTime64() const { return m_n64BeginTime; }
    int64_t GetEndTime64() const { return m_n64EndTime; }
    // The calendar time now, in seconds.
    void SetBeginTimeFromClock64();
    void SetEndTimeFromClock64();
    // span = end - begin (64-bit, wrapping); returns it.
    int64_t GetSpaceTime64();

    // 1 when time - span (32-bit, signed, wrapping) is below 1.
    int IsCanUse(int time) const;

private:
    int32_t m_nBeginTime = 0;
    int32_t m_nEndTime = 0;
    int32_t m_nSpaceTime = 0;
    [[maybe_unused]] int32_t m_nReserved = 0;
    int64_t m_n64BeginTime = 0;
    int64_t m_n64EndTime = 0;
    int64_t m_n64SpaceTime = 0;
    [[maybe_unused]] int64_t m_n64Reserved = 0;
};
static_assert(sizeof(CKVItemTime) == 48);
