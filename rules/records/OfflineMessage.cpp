#include "rules/records/OfflineMessage.h"

#include <cstring>

#include "brelix/BXArchive.h"

// Text fields are reached by byte offset: a packed member's address is no char16_t*.
namespace
{
void WriteText(CBXArchive& ar, const uint8_t* field, int32_t length)
{
    ar << length;
    ar.Write(field, static_cast<uint32_t>(length) * sizeof(char16_t));
}

void OfflineMessageReadText(CBXArchive& ar, uint8_t* field, int32_t length)
{
    int32_t count = 0;
    ar >> count;
    for (int32_t i = 0; i < count; ++i)
    {
        char16_t c = 0;
        ar >> c;
        if (i < length) std::memcpy(field + i * sizeof(char16_t), &c, sizeof(c));
    }
}
}  // namespace

CBXArchive& WriteOfflineMessage(CBXArchive& ar, OFFLINE_MESSAGE message)
{
    const uint8_t* base = reinterpret_cast<const uint8_t*>(&message);
    ar << message.nFormat << message.nFirstID << message.nSecondID;
    WriteText(ar, base + offsetof(OFFLINE_MESSAGE, szFirstName), OFFLINE_MESSAGE::NAME_LEN);
    ar << message.nThirdID << message.nFourthID;
    WriteText(ar, base + offsetof(OFFLINE_MESSAGE, szSecondName), OFFLINE_MESSAGE::NAME_LEN);
    WriteText(ar, base + offsetof(OFFLINE_MESSAGE, szText), OFFLINE_MESSAGE::TEXT_LEN);
    ar << message.wStamp;
    ar.Write(message.byStamp, sizeof(message.byStamp));
    return ar;
}

CBXArchive& ReadOfflineMessage(CBXArchive& ar, OFFLINE_MESSAGE& message)
{
    uint8_t* base = reinterpret_cast<uint8_t*>(&message);
    int32_t v = 0;
    ar >> v;
    message.nFormat = v;
    ar >> v;
    message.nFirstID = v;
    ar >> v;
    message.nSecondID = v;
    OfflineMessageReadText(ar, base + offsetof(OFFLINE_MESSAGE, szFirstName), OFFLINE_MESSAGE::NAME_LEN);
    ar >> v;
    message.nThirdID = v;
    ar >> v;
    message.nFourthID = v;
    OfflineMessageReadText(ar, base + offsetof(OFFLINE_MESSAGE, szSecondName), OFFLINE_MESSAGE::NAME_LEN);
    OfflineMessageReadText(ar, base + offsetof(OFFLINE_MESSAGE, szText), OFFLINE_MESSAGE::TEXT_LEN);
    uint16_t stamp = 0;
    ar >> stamp;
    message.wStamp = stamp;
    ar.Read(message.byStamp, sizeof(message.byStamp));
    return ar;
}
