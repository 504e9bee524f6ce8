// The loopback game server's fight: its packs load as the records and the player data take
// them, and it answers the skill command on its monster hit by hit until the monster dies.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "objects/battle/BattleUnitRecords.h"
#include "objects/net/SendInfoCmd.h"
#include "objects/net/SendObjInitData.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/schemas/CharacterTables.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"
#include "testing/game_server_answers.h"
#include "testing/game_server_fight.h"

namespace
{
uint16_t U16At(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
uint32_t U32At(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t{U16At(b, at)} | uint32_t{U16At(b, at + 2)} << 16;
}
float F32At(const std::vector<uint8_t>& b, size_t at)
{
    const uint32_t bits = U32At(b, at);
    float v;
    std::memcpy(&v, &bits, sizeof(v));
    return v;
}
std::vector<uint8_t> Body(const std::vector<uint8_t>& pack)
{
    return {pack.begin() + 10, pack.end()};
}

// The game packs of the data packets, in order.
std::vector<std::vector<uint8_t>> PacksOf(const std::vector<kvtest::WirePacket>& packets)
{
    std::vector<std::vector<uint8_t>> packs;
    for (const kvtest::WirePacket& packet : packets)
        for (size_t at = 0; at + 10 <= packet.data.size();)
        {
            const size_t len = U16At(packet.data, at);
            if (len < 10 || at + len > packet.data.size()) break;
            packs.emplace_back(packet.data.begin() + static_cast<std::ptrdiff_t>(at),
                               packet.data.begin() + static_cast<std::ptrdiff_t>(at + len));
            at += len;
        }
    return packs;
}
std::vector<uint16_t> IdsOf(const std::vector<std::vector<uint8_t>>& packs)
{
    std::vector<uint16_t> ids;
    for (const auto& pack : packs) ids.push_back(U16At(pack, 2));
    return ids;
}

// A skill command pack (18107) as the client sends it: command, receiver, five words.
std::vector<uint8_t> SkillCommand(uint32_t receiver, uint32_t kvid, uint32_t target, size_t words = 5)
{
    kvtest::Bytes b;
    b.u32(kvtest::kSkillCommandID).u32(receiver);
    const uint32_t all[5] = {kvid, 0, target, 0xBF800000u, 0xBF800000u};
    for (size_t i = 0; i < words; ++i) b.u32(all[i]);
    return kvtest::GamePack(18107, 0, 0, 0, {b.data(), b.data() + b.size()});
}

std::vector<uint8_t> SceneEntered()
{
    return kvtest::GamePack(18102, 1, 1, 1, {});
}
}  // namespace

// The attack answer is the unit's update command 3 whose data loads whole as the attack record:
// the plain attack from the attacker's place on the target.
TEST(PeerFight, TheAttackLoadsAsAnAttackRecord)
{
    const std::vector<uint8_t> pack = kvtest::UnitAttackUpdatePack(0x10000u, 32.0f, 31.5f, 0x20000u, 27.0f, 32.0f);
    EXPECT_EQ(U16At(pack, 0), pack.size());
    EXPECT_EQ(U16At(pack, 2), 12103);
    EXPECT_EQ(U16At(pack, 4), 3);
    EXPECT_EQ(U32At(pack, 10), 0x10000u);
    const std::vector<uint8_t> data(pack.begin() + 14, pack.end());
    CDoAttackInfo attack;
    ASSERT_EQ(kvtest::LoadRecord(attack, data), static_cast<int>(data.size()));
    EXPECT_EQ(attack.m_dwSkillID, kvtest::kPeerAttackSkillID);
    EXPECT_EQ(attack.m_dwAttackStep, kvtest::kPeerAttackUnitID);
    EXPECT_EQ(attack.m_dwTargetCRID, 0x20000u);
    EXPECT_EQ(static_cast<uint32_t>(attack.m_nAttackObjID), kvtest::kPeerAttackSkillKVID);
    EXPECT_FLOAT_EQ(attack.m_fX, 32.0f);
    EXPECT_FLOAT_EQ(attack.m_fZ, 31.5f);
    EXPECT_FLOAT_EQ(attack.m_fTargetX, 27.0f);
    EXPECT_FLOAT_EQ(attack.m_fTargetZ, 32.0f);
    EXPECT_FLOAT_EQ(attack.m_fAttackTimer, kvtest::kPeerAttackRange);
    EXPECT_EQ(attack.m_nTargetLogic, 0);
}

// The damage answer is the unit's update command 4 whose data loads whole as the damage record:
// the hit unit's CRID, then the attacker, the HP change and the reaction the client shows the
// number and plays the hit by.
TEST(PeerFight, TheDamageLoadsAsADamageRecord)
{
    const struct
    {
        uint32_t crid, attacker;
        float change;
        int8_t reaction;
    } cases[] = {
        {kvtest::kPeerMonsterCRID, kvtest::kPeerPlayerCRID, -40.0f, kvtest::kPeerDamageReaction},
        {kvtest::kPeerMonsterCRID, kvtest::kPeerPlayerCRID, -40.0f, kvtest::kPeerKillingReaction},
        {kvtest::kPeerPlayerCRID, kvtest::kPeerMonsterCRID, -10.0f, kvtest::kPeerDamageReaction},
    };
    for (const auto& c : cases)
    {
        const std::vector<uint8_t> pack = kvtest::UnitDamageUpdatePack(c.crid, c.attacker, c.change, c.reaction);
        EXPECT_EQ(U16At(pack, 0), pack.size());
        EXPECT_EQ(U16At(pack, 2), 12103);
        EXPECT_EQ(U16At(pack, 4), 4);
        EXPECT_EQ(U32At(pack, 10), c.crid);
        const std::vector<uint8_t> data(pack.begin() + 14, pack.end());
        SDamageDataInfo damage;
        const kvtest::SLoadResult loaded = kvtest::Load(data, [&](CBXArchive& ar) { return damage.Serialize(ar); });
        ASSERT_EQ(loaded.result, 1) << "reaction " << int{c.reaction};
        EXPECT_EQ(loaded.consumed, static_cast<int64_t>(data.size()));
        EXPECT_EQ(static_cast<uint32_t>(damage.m_nValue[0]), c.attacker);
        EXPECT_EQ(damage.m_nValue[1], kvtest::kPeerDamageKind);
        float change = 0.0f;
        std::memcpy(&change, &damage.m_nValue[2], sizeof(change));
        EXPECT_EQ(change, c.change);
        EXPECT_EQ(damage.m_nValue[3], kvtest::kPeerDamageNumberKind);
        EXPECT_EQ(damage.m_nValue[4], 0);  // the hit reacts
        EXPECT_EQ(damage.m_nValue[5], c.reaction);
        EXPECT_EQ(damage.IsDie(), c.reaction == kvtest::kPeerKillingReaction ? 1 : 0);
        EXPECT_EQ(damage.m_nValue[6], 0);  // no interrupt
    }
}

// The player's values carry the profession; the skill list and the shortcuts without entries
// make the role row's default skill the default skill and put it on the right button.
TEST(PeerFight, ThePlayerGetsItsProfessionAndTheDefaultSkill)
{
    kvtest::ErrorLogCapture capture;
    CPlayerData data;
    const std::vector<uint8_t> init = Body(kvtest::PlayerInitDataPack(3));
    ASSERT_EQ(data.ReceiveInitPlayerDataMsg(init.data(), static_cast<int>(init.size())), S_OK);
    EXPECT_EQ(data.GetPro(), 3);

    std::map<int, std::string> cells{{66, "3"}, {60, std::to_string(kvtest::kPeerAttackSkillID)}};
    kvtest::ScopedTableLoad<CPlayerTable> roles{g_PlayerTable, kvtest::TableRow(g_PlayerTable.GetMaxCol(), cells)};
    const std::vector<uint8_t> skills = kvtest::SkillListPack();
    ASSERT_EQ(
        data.ReceiveUpdateSkillListMsg(U16At(skills, 4), skills.data() + 10, static_cast<int>(skills.size()) - 10),
        S_OK);
    EXPECT_EQ(data.GetDefaultSkillPDItem()->GetKVID(), static_cast<int32_t>(kvtest::kPeerAttackSkillKVID));
    EXPECT_EQ(data.GetDefaultSkillPDItem()->GetExcelID(), kvtest::kPeerAttackSkillID);
    const std::vector<uint8_t> shortcuts = kvtest::ShortcutPositionsPack();
    ASSERT_EQ(
        data.ReceiveShortCutPosMsg(U16At(shortcuts, 4), shortcuts.data() + 10, static_cast<int>(shortcuts.size()) - 10),
        S_OK);
    const SPDItem* right = data.GetTruePDItem(8, 0, 0);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->GetKVID(), static_cast<int32_t>(kvtest::kPeerAttackSkillKVID));
    EXPECT_EQ(right->GetSkillLevel(), 1);
}

// Entering the world brings the units, the values and the skills. Skill commands that are not
// the default skill's on the living monster from the player's unit get no answer; each good one
// the attack, its 40 damage and 40 HP less, then the monster's attack back, its 10 damage and
// the player's unit 10 HP less; the third the monster's destruction instead of its answer. A
// dead monster is not hit again, and the next entry brings both back whole.
TEST(PeerFight, TheServerFightsTheMonsterToItsDeath)
{
    kvtest::GameServerAnswers answers;
    const std::vector<kvtest::WirePacket> entry = answers.AnswerPack(SceneEntered());
    ASSERT_FALSE(entry.empty());
    EXPECT_EQ(IdsOf(PacksOf({entry[0]})), (std::vector<uint16_t>{12102, 12102, 12102, 13178, 13360, 13363}));

    const struct
    {
        const char* what;
        std::vector<uint8_t> pack;
    } ignored[] = {
        {"another receiver",
         SkillCommand(kvtest::kPeerMonsterCRID, kvtest::kPeerAttackSkillKVID, kvtest::kPeerMonsterCRID)},
        {"another skill",
         SkillCommand(kvtest::kPeerPlayerCRID, kvtest::kPeerAttackSkillKVID + 1, kvtest::kPeerMonsterCRID)},
        {"another target",
         SkillCommand(kvtest::kPeerPlayerCRID, kvtest::kPeerAttackSkillKVID, kvtest::kPeerPlayerCRID)},
        {"no target word",
         SkillCommand(kvtest::kPeerPlayerCRID, kvtest::kPeerAttackSkillKVID, kvtest::kPeerMonsterCRID, 2)},
    };
    for (const auto& c : ignored) EXPECT_TRUE(answers.AnswerPack(c.pack).empty()) << c.what;

    // One record of one property: the unit's HP (15) in scene 1.
    const auto expectHP = [](const std::vector<uint8_t>& hp, uint32_t crid, float value, int hit)
    {
        EXPECT_EQ(U16At(hp, 2), 12109);
        EXPECT_EQ(U16At(hp, 4), 1);
        EXPECT_EQ(U16At(hp, 10), hp.size() - 10);
        EXPECT_EQ(U16At(hp, 12), 1);
        EXPECT_EQ(U32At(hp, 18), crid) << "hit " << hit;
        EXPECT_EQ(U32At(hp, 22), 1u);
        EXPECT_EQ(U16At(hp, 26), 15);
        EXPECT_EQ(F32At(hp, 28), value) << "hit " << hit;
    };
    // The update command `kind` of `crid`; for a damage, its attacker, HP change and reaction.
    const auto expectUpdate = [](const std::vector<uint8_t>& pack, uint16_t kind, uint32_t crid, int hit)
    {
        EXPECT_EQ(U16At(pack, 2), 12103);
        EXPECT_EQ(U16At(pack, 4), kind) << "hit " << hit;
        EXPECT_EQ(U32At(pack, 10), crid) << "hit " << hit;
    };
    const auto expectDamage =
        [](const std::vector<uint8_t>& pack, uint32_t attacker, float change, int8_t reaction, int hit)
    {
        ASSERT_EQ(pack.size(), 14u + 34u);
        EXPECT_EQ(U32At(pack, 20), attacker) << "hit " << hit;
        EXPECT_EQ(F32At(pack, 24), change) << "hit " << hit;
        EXPECT_EQ(static_cast<int8_t>(pack[18]), reaction) << "hit " << hit;
    };

    const std::vector<uint8_t> hit =
        SkillCommand(kvtest::kPeerPlayerCRID, kvtest::kPeerAttackSkillKVID, kvtest::kPeerMonsterCRID);
    const float left[] = {60.0f, 20.0f, 0.0f};
    const float playerLeft[] = {90.0f, 80.0f};
    for (int i = 0; i < 3; ++i)
    {
        const std::vector<std::vector<uint8_t>> packs = PacksOf(answers.AnswerPack(hit));
        const std::vector<uint16_t> want = i < 2 ? std::vector<uint16_t>{12103, 12103, 12109, 12103, 12103, 12109}
                                                 : std::vector<uint16_t>{12103, 12103, 12109, 12104};
        ASSERT_EQ(IdsOf(packs), want) << "hit " << i + 1;
        expectUpdate(packs[0], 3, kvtest::kPeerPlayerCRID, i + 1);
        expectUpdate(packs[1], 4, kvtest::kPeerMonsterCRID, i + 1);
        expectDamage(packs[1], kvtest::kPeerPlayerCRID, -40.0f,
                     i < 2 ? kvtest::kPeerDamageReaction : kvtest::kPeerKillingReaction, i + 1);
        expectHP(packs[2], kvtest::kPeerMonsterCRID, left[i], i + 1);
        if (i < 2)
        {
            expectUpdate(packs[3], 3, kvtest::kPeerMonsterCRID, i + 1);
            EXPECT_EQ(U32At(packs[3], 14 + 20), kvtest::kPeerPlayerCRID);  // the attack's target
            expectUpdate(packs[4], 4, kvtest::kPeerPlayerCRID, i + 1);
            expectDamage(packs[4], kvtest::kPeerMonsterCRID, -10.0f, kvtest::kPeerDamageReaction, i + 1);
            expectHP(packs[5], kvtest::kPeerPlayerCRID, playerLeft[i], i + 1);
        }
        else
        {
            EXPECT_EQ(U16At(packs[3], 4), 3);  // a dead unit
            EXPECT_EQ(U32At(packs[3], 10), kvtest::kPeerMonsterCRID);
        }
    }
    EXPECT_TRUE(answers.AnswerPack(hit).empty());

    answers.AnswerPack(SceneEntered());
    const std::vector<std::vector<uint8_t>> again = PacksOf(answers.AnswerPack(hit));
    ASSERT_EQ(again.size(), 6u);
    expectHP(again[2], kvtest::kPeerMonsterCRID, 60.0f, 1);
    expectHP(again[5], kvtest::kPeerPlayerCRID, 90.0f, 1);
}
