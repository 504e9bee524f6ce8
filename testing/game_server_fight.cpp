#include "testing/game_server_fight.h"

#include <cmath>
#include <cstring>

#include "testing/game_server_characters.h"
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
    SPeerPlayerValues values;
    values.profession = profession;
    return PlayerInitDataPack(values);
}

SPeerPlayerValues PeerPlayerValuesOf(const std::vector<uint8_t>& character)
{
    // The record's attributes: strength, constitution, wisdom, dexterity (16 bits each).
    constexpr size_t kAttributes = 159;
    const auto attribute = [&](size_t k) -> int32_t
    {
        const size_t at = kAttributes + 2 * k;
        return at + 1 < character.size() ? character[at] | character[at + 1] << 8 : 0;
    };
    SPeerPlayerValues v;
    v.profession = PeerRecordProfession(character);
    v.strength = attribute(0);
    v.constitution = attribute(1);
    v.wisdom = attribute(2);
    v.dexterity = attribute(3);
    // What those attributes give a character of the kit's level 10 with nothing worn.
    v.hitRate = 90;
    v.dodgeRate = 12;
    v.stamina = 100.0f;
    v.physicalAttack = 2.0f * static_cast<float>(v.strength);
    v.physicalDefence = 1.5f * static_cast<float>(v.constitution);
    v.magicAttack = 2.0f * static_cast<float>(v.wisdom);
    v.magicDefence = static_cast<float>(v.wisdom);
    v.attack = v.physicalAttack;
    v.defence = v.physicalDefence;
    v.power = static_cast<float>(v.strength + v.constitution + v.wisdom + v.dexterity) / 4.0f;
    return v;
}

std::vector<uint8_t> PlayerInitDataPack(const SPeerPlayerValues& v)
{
    // Version 1000; four values (the first -1), two 64-bit values, 4 floats (stamina, its
    // maximum, its bonus, hunger), 2 ints (luck), 8 floats (physical and magic attack and
    // defence with their bonuses), 4 ints (hit and dodge rates), 4 floats, 33 ints (the
    // resistances from the 9th, the attributes from the 15th in pairs: strength, wisdom,
    // dexterity, constitution; the profession the 29th, the free points the 31st), 3 values,
    // 3 floats (attack, defence, power), 3 ints and a 64-bit value.
    std::vector<uint8_t> data;
    PutU32(data, 1000);
    PutU32(data, 0xFFFFFFFFu);
    for (int i = 0; i < 3; ++i) PutU32(data, 0);
    data.insert(data.end(), 16, 0);
    for (const float f : {v.stamina, v.stamina, 0.0f, 0.0f}) PutF32(data, f);
    for (int i = 0; i < 2; ++i) PutU32(data, 0);
    for (const float f : {v.physicalAttack, 0.0f, v.physicalDefence, 0.0f, v.magicAttack, 0.0f, v.magicDefence, 0.0f})
        PutF32(data, f);
    for (const int32_t n : {v.hitRate, 0, v.dodgeRate, 0}) PutU32(data, static_cast<uint32_t>(n));
    for (int i = 0; i < 4; ++i) PutU32(data, 0);
    for (int i = 0; i < 33; ++i)
    {
        int32_t n = 0;
        if (i == 14) n = v.strength;
        if (i == 16) n = v.wisdom;
        if (i == 18) n = v.dexterity;
        if (i == 20) n = v.constitution;
        if (i == 28) n = v.profession;
        if (i == 30) n = v.freePoints;
        PutU32(data, static_cast<uint32_t>(n));
    }
    for (int i = 0; i < 3; ++i) PutU32(data, 0);
    for (const float f : {v.attack, v.defence, v.power}) PutF32(data, f);
    for (int i = 0; i < 3; ++i) PutU32(data, 0);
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
