#pragma once
// The log entry record, its save modes and file types.
//
// STableCurrencyLog is the fixed-size entry every log queues. A binary log writes its first
// dwRecordLen bytes (up to and including the text's terminator) to its file, so the layout is
// a file format: packed, little-endian, 1292 bytes.

#include <cstddef>
#include <cstdint>

enum ENUM_LOGSAVEMODE : int32_t
{
    LOGSAVEMODE_APPEND = 1,  // the path as given, contents kept
    LOGSAVEMODE_DAILY = 2,   // one file a day: the file name gets the prefix "%Y_%m_%d_"
    LOGSAVEMODE_CREATE = 3,  // the path as given, emptied at opening
};

enum ENUM_LOGFILETYPE : int32_t
{
    LOGFILETYPE_LOCAL = 0,   // a disk file
    LOGFILETYPE_PACKED = 1,  // a file of the packed-file store
};

inline constexpr uint32_t LOG_TEXT_SIZE = 512;
inline constexpr uint32_t LOG_FILE_SIZE = 520;
// Bytes of the record before its text, plus the text's terminator.
inline constexpr uint32_t LOG_RECORD_HEAD = 241;

#pragma pack(push, 1)
struct STableCurrencyLog
{
    uint32_t dwRecordLen;    // set when a binary log writes the record: text length + 241
    uint8_t byCaller0[4];    // caller's area
    uint32_t dwUserID;       // second extra value of WriteLog (operation records: user ID)
    uint32_t dwGlobalID;     // first extra value of WriteLog (operation records: global ID)
    char szGuid1[19];        // operation records: characters 0-17 of the item's GUID text, NUL
    uint8_t byCallerA[13];   // caller's area
    uint32_t dwUserID2;      // operation records: user ID of the second player
    uint32_t dwGlobalID2;    // operation records: global ID of the second player
    char szGuid2[19];        // operation records: characters 18-35 of the item's GUID text, NUL
    uint8_t byCallerB[13];   // caller's area
    uint16_t wCode;          // low 16 bits of the message code
    int32_t nTime32;         // seconds at which WriteLog built the entry
    uint16_t wExtra;         // operation records: the 16-bit extra value
    uint8_t byCallerC[144];  // caller's area
    char szText[LOG_TEXT_SIZE];
    uint32_t dwLevel;
    int64_t llTime;  // time of the entry, seconds since 1970
    uint32_t dwReserved;
    char szFile[LOG_FILE_SIZE];  // source file, empty when none
    int32_t nLine;               // source line, 0 when none
};
#pragma pack(pop)

static_assert(sizeof(STableCurrencyLog) == 1292);
static_assert(offsetof(STableCurrencyLog, dwUserID) == 8);
static_assert(offsetof(STableCurrencyLog, dwGlobalID) == 12);
static_assert(offsetof(STableCurrencyLog, wCode) == 88);
static_assert(offsetof(STableCurrencyLog, nTime32) == 90);
static_assert(offsetof(STableCurrencyLog, szGuid1) == 16);
static_assert(offsetof(STableCurrencyLog, dwUserID2) == 48);
static_assert(offsetof(STableCurrencyLog, dwGlobalID2) == 52);
static_assert(offsetof(STableCurrencyLog, szGuid2) == 56);
static_assert(offsetof(STableCurrencyLog, wExtra) == 94);
static_assert(offsetof(STableCurrencyLog, szText) == 240);
static_assert(offsetof(STableCurrencyLog, dwLevel) == 752);
static_assert(offsetof(STableCurrencyLog, llTime) == 756);
static_assert(offsetof(STableCurrencyLog, dwReserved) == 764);
static_assert(offsetof(STableCurrencyLog, szFile) == 768);
static_assert(offsetof(STableCurrencyLog, nLine) == 1288);
static_assert(offsetof(STableCurrencyLog, szText) + 1 == LOG_RECORD_HEAD);
