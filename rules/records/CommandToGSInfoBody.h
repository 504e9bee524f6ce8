#pragma once
// SCommandToGSInfoBody: the body of a command from one game server to another: a leading
// word, the length (8 plus the user bytes), the command ID and up to 450 user bytes.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SCommandToGSInfoBody
{
    static constexpr int USER_BUF_SIZE = 450;
    static constexpr int HEAD_SIZE = 12;

    int32_t nWord0 = -1;
    int32_t nLength = 8;
    int32_t nCommandID = -1;
    uint8_t byUserBuf[USER_BUF_SIZE] = {};

    // Bytes to send from the record's start.
    int GetSendLen() const { return nLength + 4; }
    int GetUserBufLen() const { return nLength - 8; }

    // 1 to 450 bytes are copied (length = size + 8); anything else leaves length 8.
    void FillUserBuf(const void* data, int size);
    // Takes a whole received body (word 0, length, command ID, user bytes). A command ID
    // outside the valid ranges, or a length that disagrees with the size or exceeds the
    // user buffer, leaves length 8. Nothing for a null buffer or 12 bytes or fewer.
    void FillWholeBuf(const void* buffer, uint32_t size);
};
#pragma pack(pop)

static_assert(sizeof(SCommandToGSInfoBody) == 462);
static_assert(offsetof(SCommandToGSInfoBody, nLength) == 4 && offsetof(SCommandToGSInfoBody, nCommandID) == 8 &&
              offsetof(SCommandToGSInfoBody, byUserBuf) == 12);

#pragma pack(push, 1)
// A message to other game servers as the host forwards it (message 1031): a 6-byte routing
// head (kind 1-5, source, target server or 0xFFFF) and the body, whose first word is the
// target character (a global ID for kind 4, else -1).
struct SCommandToGSInfo
{
    uint16_t wKind = 0;
    uint16_t wSource = 0xFFFF;
    uint16_t wTargetServer = 0xFFFF;
    SCommandToGSInfoBody Body;
};
#pragma pack(pop)

static_assert(sizeof(SCommandToGSInfo) == 468);
static_assert(offsetof(SCommandToGSInfo, wSource) == 2 && offsetof(SCommandToGSInfo, wTargetServer) == 4 &&
              offsetof(SCommandToGSInfo, Body) == 6);

// 1 for 4001 to 4999 and 7001 to 7003.
int IsGSCommandID(int id);
