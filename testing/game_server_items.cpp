#include "testing/game_server_items.h"

#include "testing/loopback_peer.h"
#include "testing/wire_le.h"

namespace kvtest
{
namespace
{
constexpr uint16_t kWholeItemPack = 13324;
constexpr uint8_t kRecordVersion = 18;

void PutZeros(std::vector<uint8_t>& out, size_t n)
{
    out.insert(out.end(), n, 0);
}
}  // namespace

std::vector<uint8_t> BagItemRecord(const PeerBagItem& item, uint8_t panel)
{
    return PeerItemRecord(item.kvid, item.excelID, panel, item.x, item.y, 1);
}

std::vector<uint8_t> PeerItemRecord(uint32_t kvid, uint32_t excelID, uint8_t panel, uint8_t x, uint8_t y,
                                    uint32_t count, uint32_t moneyPrice, uint32_t pointPrice)
{
    std::vector<uint8_t> r;
    r.push_back(kRecordVersion);
    PutU32(r, kvid);
    PutU32(r, excelID);
    r.push_back(panel);
    r.push_back(x);
    r.push_back(y);
    PutU32(r, count);
    PutU32(r, 100);         // wear
    PutF32(r, 100.0f);      // repair intensity
    PutU32(r, moneyPrice);  // reserved
    r.push_back(0);         // no children
    PutU32(r, 0);           // effect flags: no extended blocks
    PutZeros(r, 8);         // effect seeds
    PutU32(r, 0);           // special flags: no special values
    r.push_back(0);         // active flag
    PutU32(r, pointPrice);  // state
    PutZeros(r, 18 * 4);    // hireling block
    PutZeros(r, 3);         // extra bytes
    PutZeros(r, 8 * 4);     // stones
    PutZeros(r, 32 * 4);    // attributes
    PutU32(r, 1);           // the two values after the attributes: 1, 0
    PutU32(r, 0);
    PutU32(r, 0xFFFFFFFFu);  // no treasure marks
    PutU32(r, 0xFFFFFFFFu);
    PutZeros(r, 2 * 4 + 16 * 2 * 4 + 2 * 4);
    PutU32(r, 0xFFFFFFFFu);  // no soul: level -1, no experience
    PutU32(r, 0xFFFFFFFFu);
    PutU32(r, 0xFFFFFFFFu);
    PutZeros(r, 32 * 2 * 4);   // soul effects
    PutZeros(r, 57 + 8 + 32);  // set appends and the two star blocks
    PutU16(r, static_cast<uint16_t>(r.size() + 2));
    return r;
}

std::vector<std::vector<uint8_t>> BagItemPacks()
{
    std::vector<std::vector<uint8_t>> packs;
    for (const PeerBagItem& item : kPeerBagItems)
        packs.push_back(GamePack(kWholeItemPack, kPeerBagPanel, 1, packs.empty() ? 1 : 0, BagItemRecord(item)));
    return packs;
}
}  // namespace kvtest
