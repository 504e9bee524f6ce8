#include "rules/records/CommandToGSInfoBody.h"

#include <cstring>

int IsGSCommandID(int id)
{
    return (id >= 4001 && id <= 4999) || (id >= 7001 && id <= 7003) ? 1 : 0;
}

void SCommandToGSInfoBody::FillUserBuf(const void* data, int size)
{
    if (!data || size < 1 || size > USER_BUF_SIZE)
    {
        nLength = 8;
        return;
    }
    std::memcpy(byUserBuf, data, static_cast<size_t>(size));
    nLength = size + 8;
}

void SCommandToGSInfoBody::FillWholeBuf(const void* buffer, uint32_t size)
{
    if (!buffer || size <= HEAD_SIZE) return;
    const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
    int32_t word0 = 0, length = 0, commandID = 0;
    std::memcpy(&word0, bytes, 4);
    std::memcpy(&length, bytes + 4, 4);
    std::memcpy(&commandID, bytes + 8, 4);
    nWord0 = word0;
    nLength = length;
    if (!IsGSCommandID(commandID))
    {
        nLength = 8;
        return;
    }
    nCommandID = commandID;
    const int64_t userLength = static_cast<int64_t>(length) - 8;
    if (userLength == static_cast<int64_t>(size) - HEAD_SIZE && userLength <= USER_BUF_SIZE)
        std::memcpy(byUserBuf, bytes + HEAD_SIZE, static_cast<size_t>(userLength));
    else
        nLength = 8;
}
