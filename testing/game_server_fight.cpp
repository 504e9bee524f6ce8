#include "testing/game_server_fight.h"

#include <cmath>
#include <cstring>

#include "testing/loopback_peer.h"
#include "testing/wire_le.h"

namespace kvtest
{
namespace
{
constexpr uint16_t kPlayerInitPack = 13178;
constexpr uint16_t kSkillListPack = 13360;
constexpr uint16_t kShortcutPositionsPack = 13363;
constexpr uint16_t kFightUnitUpdatePack = 12103;
constexpr uint16_t kUnitAttackUpdate = 3;
constexpr uint16_t kUnitDamageUpdate = 4;
constexpr uint16_t kPropUpdatePack = 12109;
constexpr uint16_t kHPProperty = 15;
constexpr uint16_t kDestroyPack = 12104;
constexpr uint16_t kDeadUnitReason = 3;
constexpr int kSkillPairs = 24;
constexpr int kDefaultSkillPair = 20;
constexpr uint32_t kScene = 1;

// A record's trailing length: its bytes and the two of the length.
void FightTrailingLength(std::vector<uint8_t>& out)
{
    PutU16(out, static_cast<uint16_t>(out.size() + 2));
}
}  // namespace

std::vector<uint8_t> PlayerInitDataPack(int32_t profession)
{
    // Version 1000; four values (the first -1), two 64-bit values, 4 floats, 2 ints, 8 floats,
    // 4 ints, 4 floats, 33 ints (the profession is the 29th), 3 values, 3 floats, 3 ints and a
    // 64-bit value.
    std::vector<uint8_t> data;
    PutU32(data, 1000);
    PutU32(data, 0xFFFFFFFFu);
    for (int i = 0; i < 3; ++i) PutU32(data, 0);
    data.insert(data.end(), 16, 0);
    for (int i = 0; i < 4 + 2 + 8 + 4 + 4; ++i) PutU32(data, 0);
    for (int i = 0; i < 33; ++i) PutU32(data, i == 28 ? static_cast<uint32_t>(profession) : 0u);
    for (int i = 0; i < 3 + 3 + 3; ++i) PutU32(data, 0);
    data.insert(data.end(), 8, 0);
    FightTrailingLength(data);
    return GamePack(kPlayerInitPack, 0, 0, 0, data);
}

std::vector<uint8_t> SkillListPack()
{
    std::vector<uint8_t> data;
    for (int k = 0; k < kSkillPairs; ++k)
    {
        const bool attack = k == kDefaultSkillPair;
        PutU32(data, attack ? kPeerAttackSkillKVID : 0xFFFFFFFFu);
        PutU32(data, attack ? 0u : 0xFFFFFFFFu);
    }
    return GamePack(kSkillListPack, kSkillPairs, 0, 0, data);
}

std::vector<uint8_t> ShortcutPositionsPack()
{
    return GamePack(kShortcutPositionsPack, 0, 0, 0, {});
}

std::vector<uint8_t> UnitAttackUpdatePack(uint32_t crid, float x, float z, uint32_t target, float targetX,
                                          float targetZ)
{
    // Version 0, the target's logic (idle), the heading in 256ths of a turn, the flags (from a
    // command), the attacker's and the target's places, the skill and its unit, the target,
    // the skill's KV id as the item used and the reach in hundredths; then the trailing length.
    constexpr float kTwoPi = 6.28318530718f;
    float heading = std::atan2(targetX - x, targetZ - z);
    if (heading < 0.0f) heading += kTwoPi;
    std::vector<uint8_t> record;
    record.push_back(0);
    record.push_back(0);
    record.push_back(static_cast<uint8_t>(static_cast<int>(heading / kTwoPi * 256.0f) & 0xFF));
    record.push_back(4);
    PutSteps(record, x, 20.0f);
    PutSteps(record, z, 20.0f);
    PutSteps(record, targetX, 20.0f);
    PutSteps(record, targetZ, 20.0f);
    PutU32(record, kPeerAttackSkillID);
    PutU32(record, kPeerAttackUnitID);
    PutU32(record, target);
    PutU32(record, kPeerAttackSkillKVID);
    PutSteps(record, kPeerAttackRange, 100.0f);
    FightTrailingLength(record);
    std::vector<uint8_t> data;
    PutU32(data, crid);
    data.insert(data.end(), record.begin(), record.end());
    return GamePack(kFightUnitUpdatePack, kUnitAttackUpdate, 0xFFFF, 0xFFFF, data);
}

std::vector<uint8_t> UnitDamageUpdatePack(uint32_t crid, uint32_t attacker, float change, int8_t reaction)
{
    // Version 0, the no-reaction flag clear, the damage kind, the number kind, the reaction, no
    // interrupt; the attacker, the HP change and five unused values.
    std::vector<uint8_t> data;
    PutU32(data, crid);
    data.push_back(0);
    data.push_back(0);
    data.push_back(static_cast<uint8_t>(kPeerDamageKind));
    data.push_back(static_cast<uint8_t>(kPeerDamageNumberKind));
    data.push_back(static_cast<uint8_t>(reaction));
    data.push_back(0);
    PutU32(data, attacker);
    PutF32(data, change);
    for (int i = 0; i < 5; ++i) PutF32(data, 0.0f);
    return GamePack(kFightUnitUpdatePack, kUnitDamageUpdate, 0xFFFF, 0xFFFF, data);
}

std::vector<uint8_t> UnitHPUpdatePack(uint32_t crid, float hp)
{
    // The record: its length, one property, four bytes the client does not read, the object
    // and its scene; then the property's id and value.
    std::vector<uint8_t> record;
    PutU16(record, 16 + 2 + 4);
    PutU16(record, 1);
    PutU32(record, 0);
    PutU32(record, crid);
    PutU32(record, kScene);
    PutU16(record, kHPProperty);
    PutF32(record, hp);
    return GamePack(kPropUpdatePack, 1, 0, 0, record);
}

std::vector<uint8_t> DeadUnitPack(uint32_t crid)
{
    std::vector<uint8_t> data;
    PutU32(data, crid);
    return GamePack(kDestroyPack, kDeadUnitReason, 0xFFFF, 0xFFFF, data);
}
}  // namespace kvtest
