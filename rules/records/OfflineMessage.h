#pragma once
// Offline-message records: a message left for a player who is not online, the one who left
// it, its short form in a list, a client's request to leave one, and the header of a
// message-centre reply. Packed memory images; wide text is UTF-16.

#include <cstddef>
#include <cstdint>

class CBXArchive;

#pragma pack(push, 1)

// The one who left a message.
struct MSGLEAVERINFO
{
    int32_t nID = -1;
    char16_t szName[20] = {};
};
static_assert(sizeof(MSGLEAVERINFO) == 44);
static_assert(offsetof(MSGLEAVERINFO, szName) == 4);

// One stored offline message.
struct OFFLINE_MESSAGE
{
    static constexpr int NAME_LEN = 20;
    static constexpr int TEXT_LEN = 101;  // 100 characters and the terminator

    int32_t nFormat = 1;
    int32_t nFirstID = -1;
    int32_t nSecondID = -1;
    char16_t szFirstName[NAME_LEN] = {};
    int32_t nThirdID = -1;
    int32_t nFourthID = -1;
    char16_t szSecondName[NAME_LEN] = {};
    char16_t szText[TEXT_LEN] = {};
    uint16_t wStamp = 0;
    uint8_t byStamp[5] = {};
    int32_t nTrailing = -1;
};
static_assert(sizeof(OFFLINE_MESSAGE) == 313);
static_assert(offsetof(OFFLINE_MESSAGE, nFirstID) == 4 && offsetof(OFFLINE_MESSAGE, nSecondID) == 8 &&
              offsetof(OFFLINE_MESSAGE, szFirstName) == 12 && offsetof(OFFLINE_MESSAGE, nThirdID) == 52 &&
              offsetof(OFFLINE_MESSAGE, nFourthID) == 56 && offsetof(OFFLINE_MESSAGE, szSecondName) == 60 &&
              offsetof(OFFLINE_MESSAGE, szText) == 100 && offsetof(OFFLINE_MESSAGE, wStamp) == 302 &&
              offsetof(OFFLINE_MESSAGE, byStamp) == 304 && offsetof(OFFLINE_MESSAGE, nTrailing) == 309);

// The short form of a message in a list.
struct OFFLINE_MESSAGE_SNAPSHOT
{
    int32_t nValue[3] = {0, 0, 0};
    uint16_t wStamp = 0;
    uint8_t byStamp[5] = {};
    int32_t nWord = -1;
    uint8_t byExtra[4] = {};
};
static_assert(sizeof(OFFLINE_MESSAGE_SNAPSHOT) == 27);
static_assert(offsetof(OFFLINE_MESSAGE_SNAPSHOT, wStamp) == 12 && offsetof(OFFLINE_MESSAGE_SNAPSHOT, byStamp) == 14 &&
              offsetof(OFFLINE_MESSAGE_SNAPSHOT, nWord) == 19 && offsetof(OFFLINE_MESSAGE_SNAPSHOT, byExtra) == 23);

// A client's request to leave a message for a player (system message 18134).
struct OFFLINE_MESSAGE_LEAVE_CTOS
{
    int32_t nFormat = 1;
    int32_t nFirstID = -1;
    int32_t nSecondID = -1;
    char16_t szName[OFFLINE_MESSAGE::NAME_LEN] = {};
    char16_t szText[OFFLINE_MESSAGE::TEXT_LEN] = {};
};
static_assert(sizeof(OFFLINE_MESSAGE_LEAVE_CTOS) == 254);
static_assert(offsetof(OFFLINE_MESSAGE_LEAVE_CTOS, szName) == 12 && offsetof(OFFLINE_MESSAGE_LEAVE_CTOS, szText) == 52);

struct NMCHEADER
{
    int32_t nWord[6] = {-1, 0, 3, -1, -1, 0};
};
static_assert(sizeof(NMCHEADER) == 24);

#pragma pack(pop)

// Archive form: the three ids, the first name as a count (20) and its characters, the
// third and fourth ids, the second name (20), the text (101), the stamp's 16-bit value and
// five bytes. The trailing word is not written.
CBXArchive& WriteOfflineMessage(CBXArchive& ar, OFFLINE_MESSAGE message);
// Reads that form. A count larger than its field fills the field and skips the rest; the
// archive throws CBXArchiveException on a short read.
CBXArchive& ReadOfflineMessage(CBXArchive& ar, OFFLINE_MESSAGE& message);
