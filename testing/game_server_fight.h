#pragma once
// The game packs with which the loopback game server gives the player a fighting character
// and shows a fight: the player's initial values, the skill list and the shortcuts, the
// attack of a unit, an HP change and the destruction of a dead unit.

#include <cstdint>
#include <vector>

namespace kvtest
{
// The default attack skill the skill list gives: its KV id on the server, and its skill row and
// skill unit of the client data kit (the kit's plain attack).
constexpr uint32_t kPeerAttackSkillKVID = 0x30001u;
constexpr uint32_t kPeerAttackSkillID = 1000001;
constexpr uint32_t kPeerAttackUnitID = 6;
// The reach of the plain attack the attack record carries.
constexpr float kPeerAttackRange = 2.0f;
// The HP one hit takes: the monster (100 HP) dies on the third.
constexpr float kPeerHitDamage = 40.0f;
// The HP the monster's hit back takes from the player's unit, which keeps 1 HP at least.
constexpr float kPeerMonsterHitDamage = 10.0f;

// The damage record's fields as the peer fills them: a plain hit (kind 1) whose number shows in
// style 1, with a hit reaction of kind 1 (none played) or -1 when it killed.
constexpr int8_t kPeerDamageKind = 1;
constexpr int8_t kPeerDamageNumberKind = 1;
constexpr int8_t kPeerDamageReaction = 1;
constexpr int8_t kPeerKillingReaction = -1;

// The values of the player data that the player's initial values carry (the others are 0).
struct SPeerPlayerValues
{
    int32_t profession = 0;
    int32_t strength = 0, constitution = 0, wisdom = 0, dexterity = 0, freePoints = 0;
    int32_t hitRate = 0, dodgeRate = 0;
    float stamina = 0.0f;
    float physicalAttack = 0.0f, physicalDefence = 0.0f, magicAttack = 0.0f, magicDefence = 0.0f;
    float attack = 0.0f, defence = 0.0f, power = 0.0f;
};

// The values of a character's list record: its profession and attributes, and what they give.
SPeerPlayerValues PeerPlayerValuesOf(const std::vector<uint8_t>& character);
// The player's initial values (13178): the record of the player data, then its trailing
// length; the first with the profession alone.
std::vector<uint8_t> PlayerInitDataPack(int32_t profession);
std::vector<uint8_t> PlayerInitDataPack(const SPeerPlayerValues& values);
// The skill panel (13360, p1 24): 24 pairs (KV id, level index), each -1 but pair 20, the
// default skill, which is kPeerAttackSkillKVID at level index 0 (level 1).
std::vector<uint8_t> SkillListPack();
// The shortcut positions (13363) with no entry: the client puts the default skill on the
// right button.
std::vector<uint8_t> ShortcutPositionsPack();
// The attack update (12103, kind 3) of unit `crid` standing at (x, z) with the plain attack on
// `target` at (targetX, targetZ).
std::vector<uint8_t> UnitAttackUpdatePack(uint32_t crid, float x, float z, uint32_t target, float targetX,
                                          float targetZ);
// The damage update (12103, kind 4) of unit `crid`: the HP change `change` (negative for
// damage) from `attacker`, with the hit reaction `reaction`.
std::vector<uint8_t> UnitDamageUpdatePack(uint32_t crid, uint32_t attacker, float change, int8_t reaction);
// A property update (12109) of one record: the HP (property 15) of `crid` in scene 1.
std::vector<uint8_t> UnitHPUpdatePack(uint32_t crid, float hp);
// The destruction of a dead unit (12104, reason 3).
std::vector<uint8_t> DeadUnitPack(uint32_t crid);
}  // namespace kvtest
