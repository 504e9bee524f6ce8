// The battle unit's network properties: the ids it registers, the values the server fills
// and what a client applies, from hand-made value bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/battle/BattleUnit.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "system/command/NetUpdateRecords.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"

namespace
{
using objtest::World;

// A battle unit that records the skill-state and petrification calls of the properties.
class SyncUnit : public CBattleUnit
{
public:
    explicit SyncUnit(int16_t type = 1100) { m_nObjType = type; }
    using CBattleUnit::m_eBattleUnitLogic;
    void MarkPlayer() { SetPlayerObj(1); }
    void MakeAttribBlock() { OnNewObjAttrib(); }
    HRESULT EnableSkillState(DWORD state, int inner, int outer) override
    {
        enabled.push_back({static_cast<int>(state), inner, outer});
        return CBattleUnit::EnableSkillState(state, inner, outer);
    }
    void SetInOssification(int on) override
    {
        ossified.push_back(on);
        CBattleUnit::SetInOssification(on);
    }
    void SetPlayerState(int state) override { playerStates.push_back(state); }
    void ClientUpdateScriptEffect(const EffectPropInfo* entries) override
    {
        scriptEffects.assign(entries, entries + kScriptEffects);
    }
    int UpdataMixEffect(int on, DWORD id) override
    {
        mix = {on, static_cast<int>(id)};
        return 1;
    }
    int UpdataChiBangEffect(int id, int place) override
    {
        wing = {id, place};
        return 1;
    }
    struct SState
    {
        int state, inner, outer;
        bool operator==(const SState&) const = default;
    };
    std::vector<SState> enabled;
    std::vector<int> ossified;
    std::vector<int> playerStates;
    std::vector<EffectPropInfo> scriptEffects;
    std::pair<int, int> mix{-9, -9};
    std::pair<int, int> wing{-9, -9};
};

SNetUpdatePropInfo Filled(CBattleUnit& unit, int id, int expectResult = 1)
{
    SNetUpdatePropInfo info;
    info.m_wPropID = static_cast<uint16_t>(id);
    EXPECT_EQ(unit.FillPropValue(&info), expectResult) << id;
    return info;
}

std::vector<uint8_t> ValueOf(const SNetUpdatePropInfo& info)
{
    const DWORD n = GetPropValueSize(info.m_wPropID);
    return std::vector<uint8_t>(info.m_Value, info.m_Value + n);
}

// The id, then exactly the value bytes, in a buffer no longer than the size table allows:
// a read past the value is caught by the sanitizers.
int Receive(CBattleUnit& unit, uint16_t id, const kvtest::Bytes& value)
{
    kvtest::Bytes b;
    b.u16(id).raw(value.data(), value.size());
    std::vector<uint8_t> exact(b.data(), b.data() + b.size());
    exact.resize(2 + GetPropValueSize(id));
    return unit.ReceivePropValue(reinterpret_cast<const SNetUpdatePropHeader*>(exact.data()));
}

TEST(BattleUnitSync, TheUnitRegistersItsPropertiesOnTopOfTheMovingObjects)
{
    World world(4, CODE_WORKMODE_SERVER);
    SyncUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    ASSERT_EQ(unit.Build(), S_OK);
    std::vector<int> want = {23, 24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  37, 38,
                             39, 160, 115, 117, 135, 136, 159, 137, 164, 165, 167, 168, 166};
    for (int id = 41; id <= 47; ++id) want.push_back(id);
    for (int id = 62; id <= 89; ++id) want.push_back(id);
    for (int id = 94; id <= 101; ++id) want.push_back(id);
    for (int id = 170; id <= 176; ++id) want.push_back(id);
    for (int id : want) EXPECT_NE(unit.GetPropInfo(id), nullptr) << id;
    // 118 is the soldier's to register; 90 to 93 and 169 belong to nobody here.
    for (int id : {90, 91, 92, 93, 118, 169, 48, 102}) EXPECT_EQ(unit.GetPropInfo(id), nullptr) << id;
}

TEST(BattleUnitSync, TheServerFillsTheTableFromTheRulesObject)
{
    World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    SyncUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    // Without a rules object: zeros, -1 for the actor id, and 117, 118 and 167 untouched.
    EXPECT_EQ(ValueOf(Filled(unit, 42)), kvtest::Bytes().u32(0).vec());
    EXPECT_EQ(ValueOf(Filled(unit, 166)), kvtest::Bytes().i32(-1).vec());
    for (int id : {117, 118, 167})
    {
        SNetUpdatePropInfo info;
        info.m_wPropID = static_cast<uint16_t>(id);
        std::memset(info.m_Value, 0xAB, sizeof(info.m_Value));
        EXPECT_EQ(unit.FillPropValue(&info), 1);
        EXPECT_EQ(info.m_Value[0], 0xAB) << id;
    }

    CKVPlayer* player = rules.Player(7, 1007);
    unit.SetKVObject(player);
    player->SetPrestige(41.6);
    player->SetInt(24, 9);
    player->SetInt(82, -3);
    const float floats[] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, -8.0f};
    const int floatAttribs[] = {12, 64, 13, 65, 14, 66, 15, 67};
    for (int i = 0; i < 8; ++i) player->SetFloat(floatAttribs[i], floats[i]);
    player->SetFloat(16, 33.9f);
    player->SetFloat(68, -2.7f);
    player->SetFloat(113, 12.8f);
    player->SetFloat(114, 4.2f);
    player->SetFloat(115, 6.9f);
    player->SetFloat(118, 7.1f);
    player->SetFloat(20, 19.99f);
    player->SetFloat(76, 21.5f);
    player->SetFloat(18, 3.0f);
    player->SetInt(44, 0x1FE);  // its low byte, signed: -2
    player->SetInt(105, 3);
    player->SetInt(104, 0x100);  // low byte 0: no VIP
    player->SetInt(31, 4321);
    player->SetFloat(212, 10.0f);
    player->GetSubEffectAbilityData().fMul1[0] = 2.9f;
    player->GetSubEffectAbilityData().fMul1[2] = -1.5f;

    struct SCase
    {
        int id;
        kvtest::Bytes value;
    };
    const SCase cases[] = {
        {41, kvtest::Bytes().i32(42)},    {42, kvtest::Bytes().i32(9)},
        {43, kvtest::Bytes().i32(-3)},    {62, kvtest::Bytes().f32(1.0f)},
        {69, kvtest::Bytes().f32(-8.0f)}, {70, kvtest::Bytes().i32(33)},
        {71, kvtest::Bytes().i32(-2)},    {74, kvtest::Bytes().f32(3.0f)},
        {78, kvtest::Bytes().i32(12)},    {79, kvtest::Bytes().i32(12)},
        {80, kvtest::Bytes().i32(4)},     {81, kvtest::Bytes().i32(4)},
        {82, kvtest::Bytes().i32(6)},     {83, kvtest::Bytes().i32(7)},
        {84, kvtest::Bytes().i32(19)},    {85, kvtest::Bytes().i32(21)},
        {94, kvtest::Bytes().i32(2)},     {96, kvtest::Bytes().i32(-1)},
        {97, kvtest::Bytes().i32(0)},     {115, kvtest::Bytes().u8(0xFE)},
        {135, kvtest::Bytes().u8(3)},     {136, kvtest::Bytes().u8(0)},
        {166, kvtest::Bytes().i32(4321)}, {167, kvtest::Bytes().raw(std::vector<uint8_t>(40, 0).data(), 40)},
    };
    for (const SCase& c : cases) EXPECT_EQ(ValueOf(Filled(unit, c.id)), c.value.vec()) << c.id;
    EXPECT_EQ(unit.GetRadarIconType(), 3);
    EXPECT_EQ(unit.IsRadarVip(), 0);
    // Attack speed and weapon range go out twice with the same value.
    EXPECT_EQ(ValueOf(Filled(unit, 44)), ValueOf(Filled(unit, 45)));
    EXPECT_EQ(ValueOf(Filled(unit, 46)), ValueOf(Filled(unit, 47)));
    float speed = 0.0f;
    std::memcpy(&speed, Filled(unit, 44).m_Value, 4);
    EXPECT_FLOAT_EQ(speed, unit.CalcAttackSpeed());

    // 170 to 172 only for player objects: the record keeps what it held before.
    SNetUpdatePropInfo kept;
    kept.m_wPropID = 170;
    kept.m_Value[0] = 0x5A;
    EXPECT_EQ(unit.FillPropValue(&kept), 1);
    EXPECT_EQ(kept.m_Value[0], 0x5A);
    unit.MarkPlayer();
    EXPECT_EQ(ValueOf(Filled(unit, 170)), kvtest::Bytes().f32(10.0f).vec());

    // Dead: 84 and 85 answer -1 and write nothing.
    unit.m_eBattleUnitLogic = BUL_DEATH;
    SNetUpdatePropInfo dead;
    dead.m_wPropID = 84;
    EXPECT_EQ(unit.FillPropValue(&dead), -1);
    EXPECT_EQ(ValueOf(dead), kvtest::Bytes().u32(0).vec());
}

TEST(BattleUnitSync, TheServerSendsSkillStatesAndPlayerStatesAndPetrifiesItself)
{
    World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    SyncUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    CKVPlayer* player = rules.Player(7, 1007);
    unit.SetKVObject(player);
    SSubeffectStatus& status = player->GetSubEffectStatusInfo();
    status.SetFlag(4, 1, 0, 1, 1.0f, 0, 0);
    status.SetFlag(70, 1, 1, 1, 1.0f, 0, 0);
    status.SetFlag(200, 1, 1, 1, 1.0f, 0, 0);  // beyond what the 32-byte value carries
    const SNetUpdatePropInfo info = Filled(unit, 117);
    EXPECT_EQ(GetPropValueSize(117), 32u);
    EXPECT_EQ(ValueOf(info), kvtest::Bytes().u64(1u << 4).u64(1u << 6).u64(0).u64(1u << 6).vec());
    // Nothing lies past the 32 bytes the size table carries.
    EXPECT_EQ(std::vector<uint8_t>(info.m_Value + 32, info.m_Value + 64), std::vector<uint8_t>(32, 0));
    EXPECT_EQ(unit.ossified, (std::vector<int>{1}));
    EXPECT_EQ(unit.IsInOssification(), 1);

    // 118: a player object sends attribute 58 and sets its clamped state; others their
    // fight state.
    struct SCase
    {
        int attrib;
        uint8_t sent;
        int state;
    };
    unit.MarkPlayer();
    for (const SCase& c : {SCase{2, 2, 2}, SCase{9, 9, 3}, SCase{-4, 0xFC, 0}})
    {
        player->SetInt(58, c.attrib);
        unit.playerStates.clear();
        EXPECT_EQ(ValueOf(Filled(unit, 118)), std::vector<uint8_t>{c.sent}) << c.attrib;
        EXPECT_EQ(unit.playerStates, (std::vector<int>{c.state})) << c.attrib;
    }
    SyncUnit npc;
    world.Place(&npc, 7.5f, 5.5f);
    npc.SetKVObject(rules.Person());
    npc.SetFightState(1);
    EXPECT_EQ(ValueOf(Filled(npc, 118)), std::vector<uint8_t>{1});
    EXPECT_TRUE(npc.playerStates.empty());
}

TEST(BattleUnitSync, TheClientStoresPlayerValuesAsRawCopies)
{
    World world(4, CODE_WORKMODE_CLIENT);
    SyncUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    CPlayerData data;
    EXPECT_EQ(Receive(unit, 41, kvtest::Bytes().i32(-77)), 1);
    EXPECT_EQ(Receive(unit, 42, kvtest::Bytes().i32(5)), 1);
    EXPECT_EQ(Receive(unit, 62, kvtest::Bytes().f32(12.5f)), 1);
    EXPECT_EQ(Receive(unit, 69, kvtest::Bytes().f32(-1.25f)), 1);
    EXPECT_EQ(Receive(unit, 71, kvtest::Bytes().i32(88)), 1);
    EXPECT_EQ(Receive(unit, 77, kvtest::Bytes().f32(0.5f)), 1);
    EXPECT_EQ(Receive(unit, 83, kvtest::Bytes().i32(31)), 1);
    EXPECT_EQ(Receive(unit, 96, kvtest::Bytes().i32(14)), 1);
    EXPECT_EQ(Receive(unit, 172, kvtest::Bytes().f32(99.0f)), 1);
    EXPECT_EQ(Receive(unit, 99, kvtest::Bytes().i32(123)), 1);
    EXPECT_EQ(data.GetPrestigeValue(), -77);
    EXPECT_EQ(data.GetLuck(), 5);
    EXPECT_FLOAT_EQ(data.GetPatk(), 12.5f);
    EXPECT_FLOAT_EQ(data.GetMdef0(), -1.25f);
    EXPECT_EQ(data.GetRateHit0(), 88);
    EXPECT_FLOAT_EQ(data.GetGbhCus0(), 0.5f);
    EXPECT_EQ(data.GetRatePsn0(), 31);
    EXPECT_EQ(data.GetIntensPsn0(), 14);
    EXPECT_FLOAT_EQ(data.GetPower(), 99.0f);

    // 84 and 85 of a dead unit: -1 and nothing changes.
    EXPECT_EQ(Receive(unit, 84, kvtest::Bytes().i32(6)), 1);
    unit.m_eBattleUnitLogic = BUL_DEATH;
    EXPECT_EQ(Receive(unit, 84, kvtest::Bytes().i32(50)), -1);
    EXPECT_EQ(Receive(unit, 85, kvtest::Bytes().i32(51)), -1);
    EXPECT_EQ(data.GetAntiStn(), 6);
    EXPECT_EQ(data.GetAntiStn0(), 0);
}

TEST(BattleUnitSync, TheClientAppliesUnitValuesNamesAndEffects)
{
    World world(4, CODE_WORKMODE_CLIENT);
    SyncUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    // Without player data the player values go nowhere.
    EXPECT_EQ(Receive(unit, 62, kvtest::Bytes().f32(1.0f)), 1);

    Receive(unit, 44, kvtest::Bytes().f32(1.75f));
    Receive(unit, 47, kvtest::Bytes().f32(3.5f));
    Receive(unit, 115, kvtest::Bytes().u8(0xFF));
    Receive(unit, 135, kvtest::Bytes().u8(0x85));
    Receive(unit, 136, kvtest::Bytes().u8(2));
    Receive(unit, 137, kvtest::Bytes().u32(77));
    Receive(unit, 164, kvtest::Bytes().u32(0x1234));
    EXPECT_FLOAT_EQ(unit.GetAttackSpeed(), 1.75f);
    EXPECT_FLOAT_EQ(unit.GetWeaponAttackRange(), 3.5f);
    EXPECT_EQ(unit.GetGameSide(), -1);
    EXPECT_EQ(unit.GetRadarIconType(), -123);
    EXPECT_EQ(unit.IsRadarVip(), 1);
    EXPECT_EQ(unit.GetFactionID(), 77u);
    EXPECT_EQ(unit.GetHirerCRID(), 0x1234u);

    // 118: a player's state is clamped to 3; another unit takes the byte as its fight state.
    Receive(unit, 118, kvtest::Bytes().u8(200));
    EXPECT_EQ(unit.IsFightState(), 200);
    EXPECT_TRUE(unit.playerStates.empty());
    unit.MarkPlayer();
    Receive(unit, 118, kvtest::Bytes().u8(200));
    Receive(unit, 118, kvtest::Bytes().u8(2));
    EXPECT_EQ(unit.playerStates, (std::vector<int>{3, 2}));

    // A name filling all 20 units (a longer hired name cut by the server) shows 19.
    kvtest::Bytes name;
    for (int i = 0; i < 20; ++i) name.u16(static_cast<uint16_t>(u'a' + i));
    Receive(unit, 167, name);
    EXPECT_EQ(std::u16string(unit.GetNameText()), u"abcdefghijklmnopqrs");

    // Script effects and the two-word effect records.
    kvtest::Bytes effects;
    for (int i = 0; i < 8; ++i) effects.u16(static_cast<uint16_t>(i)).u16(1).u32(100u + static_cast<uint32_t>(i));
    Receive(unit, 159, effects);
    ASSERT_EQ(unit.scriptEffects.size(), 8u);
    EXPECT_EQ(unit.scriptEffects[7].m_wSingPlace, 7);
    EXPECT_EQ(unit.scriptEffects[7].m_dwEffectID, 107u);
    Receive(unit, 168, kvtest::Bytes().u32(55).u32(1));
    EXPECT_EQ(unit.mix, std::make_pair(1, 55));
    Receive(unit, 175, kvtest::Bytes().i32(9).i32(16));
    EXPECT_EQ(unit.wing, std::make_pair(9, 16));
}

TEST(BattleUnitSync, SkillStatesChangeOnlyWhereTheirBitsDiffer)
{
    World world(4, CODE_WORKMODE_CLIENT);
    SyncUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    if (!unit.GetObjAttrib()) unit.MakeAttribBlock();
    SSceneObjAttrib* attrib = unit.GetObjAttrib();
    ASSERT_NE(attrib, nullptr);
    attrib->m_qwInnerState[0] = 1u << 3;
    attrib->m_qwInnerState[1] = 1u << 2;  // state 66, inner only

    // The current masks: nothing is called.
    Receive(unit, 117, kvtest::Bytes().u64(1u << 3).u64(1u << 2).u64(0).u64(0));
    EXPECT_TRUE(unit.enabled.empty());

    // State 4 on (outer too), 3 off, 66 gains its outer bit.
    Receive(unit, 117, kvtest::Bytes().u64(1u << 4).u64(1u << 2).u64(1u << 4).u64(1u << 2));
    const std::vector<SyncUnit::SState> want = {{3, 0, 0}, {4, 1, 1}, {66, 1, 1}};
    EXPECT_EQ(unit.enabled, want);
    EXPECT_EQ(unit.ossified, (std::vector<int>{1}));
    EXPECT_EQ(attrib->m_qwInnerState[0], uint64_t{1} << 4);
    EXPECT_EQ(attrib->m_qwExteriorState[1], uint64_t{1} << 2);
    // The value carries states 0 to 127 only: the masks of 128 and above are not touched.
    attrib->m_qwInnerState[2] = 5;
    unit.enabled.clear();
    Receive(unit, 117, kvtest::Bytes().u64(0).u64(0).u64(0).u64(0));
    EXPECT_EQ(unit.enabled, (std::vector<SyncUnit::SState>{{4, 0, 0}, {66, 0, 0}}));
    EXPECT_EQ(attrib->m_qwInnerState[2], 5u);
}

TEST(BattleUnitSync, AnIdOfNoBattleUnitGoesToTheMovingObject)
{
    World world(4, CODE_WORKMODE_CLIENT);
    SyncUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    EXPECT_EQ(Receive(unit, 39, kvtest::Bytes().u8(1)), 1);
    EXPECT_TRUE(unit.IsTalking());
    // Unknown and unregistered ids read nothing beyond their width and change nothing.
    for (uint16_t id : {uint16_t{169}, uint16_t{173}, uint16_t{90}, uint16_t{0xFFFF}})
        EXPECT_EQ(Receive(unit, id, kvtest::Bytes()), 1) << id;
}
}  // namespace
