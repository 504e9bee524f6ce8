#include "testing/game_server_other_player.h"

#include <algorithm>

#include "testing/wire_le.h"

namespace kvtest
{
std::vector<uint8_t> PeerOtherCharacterRecord()
{
    std::vector<uint8_t> record = PeerCharacterRecord(0);
    std::fill(record.begin() + 2, record.begin() + 2 + 2 * 20, 0);  // the name's 20 units
    for (size_t i = 0; kPeerOtherName[i]; ++i)
    {
        record[2 + 2 * i] = static_cast<uint8_t>(kPeerOtherName[i] & 0xFF);
        record[3 + 2 * i] = static_cast<uint8_t>(kPeerOtherName[i] >> 8);
    }
    record[82] = 12;   // level
    record[169] = 24;  // age
    for (int b = 0; b < 4; ++b)
    {
        record[93 + b] = static_cast<uint8_t>(kPeerOtherCharacterID >> (8 * b));
        record[97 + b] = static_cast<uint8_t>(kPeerOtherGlobalID >> (8 * b));
    }
    return record;
}

std::vector<uint8_t> PeerOtherPlayerEnterViewPack()
{
    std::vector<uint8_t> data;
    PutU32(data, kPeerOtherCRID);
    const std::vector<uint8_t> character = PeerOtherCharacterRecord();
    PutU32(data, PeerPlayerExcelID(character));
    const std::vector<uint8_t> record = PeerSoldierRecordAt(character, kPeerOtherX, kPeerOtherZ);
    data.insert(data.end(), record.begin(), record.end());
    return GamePack(12102, 1, 1, 0, data);
}
}  // namespace kvtest
