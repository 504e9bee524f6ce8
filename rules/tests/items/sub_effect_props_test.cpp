// Effect properties of persons: reading and writing by effect type, the sums of additive and
// multiplicative effects, and the property-change messages.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/player/KVFunc_PersonValue.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"
#include "testing/rules/type_tables.h"

namespace
{
constexpr int kCrid = 4321;

class SubEffectPropsTest : public testing::Test
{
protected:
    SubEffectPropsTest()
    {
        CORE_Init();
        m_person.SetActorCRID(kCrid);
        m_player.SetActorCRID(kCrid + 1);
    }

    // The codes of the 1011 messages sent so far, for the person's CRID.
    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const auto& m : m_host.messages)
        {
            if (m.id != 1011) continue;
            EXPECT_EQ(m.scope, MSG_SCOPE_HOST);
            EXPECT_EQ(m.target, -1);
            EXPECT_TRUE(m.text.empty());
            EXPECT_EQ(m.words.size(), 2u);
            if (m.words.size() == 2) codes.push_back(m.words[0]);
        }
        return codes;
    }

    void Set(CKVObject* who, int type, float value, int mul, int base, float delta, int recalc = 0)
    {
        m_mng.SetEffectProp(who, type, value, mul, base, delta, recalc);
        m_last = value;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::RecordingHost m_host;
    CKVSubEffectNewMng m_mng;
    CKVPerson m_person;
    CKVPlayer m_player;
    float m_last = 0.0f;
};

TEST_F(SubEffectPropsTest, SendPropChangeMsgPostsCodeAndIdOnlyWithAHost)
{
    CKVSubEffectNewMng::SendPropChangeMsg(63, 77);
    ASSERT_EQ(m_host.messages.size(), 1u);
    EXPECT_EQ(m_host.messages[0].words, (std::vector<int>{63, 77}));
    EXPECT_EQ(Codes(), std::vector<int>{63});

    ICmdCentral* saved = gpKVCmdCentral;
    gpKVCmdCentral = nullptr;
    CKVSubEffectNewMng::SendPropChangeMsg(63, 77);
    float v = 5.0f;
    m_mng.SetEffectProp(&m_person, 44, v, 0, 1, 0.0f, 0);
    gpKVCmdCentral = saved;
    EXPECT_EQ(m_host.messages.size(), 1u);
    EXPECT_FLOAT_EQ(m_person.GetFloat(12), 5.0f);
}

TEST_F(SubEffectPropsTest, NonPersonsNullAndUnknownTypesAreIgnored)
{
    CKVItem item;
    item.SetFloat(64, 3.0f);
    for (CKVObject* who : {static_cast<CKVObject*>(nullptr), static_cast<CKVObject*>(&item)})
    {
        EXPECT_EQ(m_mng.GetEffectProp(who, 44, 0, 0), 0.0f);
        float v = 9.0f;
        m_mng.SetEffectProp(who, 44, v, 0, 0, 0.0f, 1);
        m_mng.SetAddValue(who, 44, 5.0f);
        m_mng.SetEffectProp(&m_person, who, 1, v, 0, 0, 0.0f);
    }
    m_person.SetFloat(64, 7.0f);
    for (int type : {83, 90, 91, 93, 94, 6, 999, -1})
    {
        EXPECT_EQ(m_mng.GetEffectProp(&m_person, type, 0, 0), 0.0f) << type;
        float v = 1.0f;
        m_mng.SetEffectProp(&m_person, type, v, 1, 0, 0.5f, 1);
    }
    EXPECT_TRUE(m_host.messages.empty());
    EXPECT_FLOAT_EQ(m_person.GetFloat(64), 7.0f);
}

TEST_F(SubEffectPropsTest, SummedFamilyCombinesAdditiveAndMultiplicativeEffects)
{
    m_person.SetFloat(12, 100.0f);
    m_mng.SetAddValue(&m_person, 44, 10.0f);
    Set(&m_person, 44, 10.0f, 0, 0, 0.0f);  // add mode: delta not used
    EXPECT_FLOAT_EQ(m_person.GetFloat(64), 10.0f);

    Set(&m_person, 44, 0.0f, 1, 0, 0.2f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(64), 32.0f);
    EXPECT_FLOAT_EQ(m_last, 32.0f);
    EXPECT_FLOAT_EQ(m_person.GetEffectMulSum()[8], 0.2f);
    EXPECT_FLOAT_EQ(m_person.GetEffectMulPart()[8], 22.0f);
    EXPECT_FLOAT_EQ(m_mng.GetEffectProp(&m_person, 44, 1, 0), 32.0f);
    EXPECT_FLOAT_EQ(m_mng.GetEffectProp(&m_person, 44, 0, 1), 100.0f);

    Set(&m_person, 44, 0.0f, 1, 0, -0.2f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(64), 10.0f);
    EXPECT_EQ(m_person.GetEffectMulSum()[8], 0.0f);

    // A factor below 1 never takes the property under its additive part.
    Set(&m_person, 44, 0.0f, 1, 0, -0.5f);
    EXPECT_EQ(m_person.GetEffectMulSum()[8], 0.0f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(64), 10.0f);

    // Base mode writes the base attribute with its own code; the delta is ignored.
    Set(&m_person, 44, 150.0f, 1, 1, 0.7f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(12), 150.0f);
    EXPECT_EQ(m_person.GetEffectMulSum()[8], 0.0f);
    EXPECT_EQ(Codes(), (std::vector<int>{63, 63, 63, 63, 62}));
    for (const auto& m : m_host.messages) EXPECT_EQ(m.words[1], kCrid);
}

TEST_F(SubEffectPropsTest, SummedValuesAtTheThresholdBecomeZero)
{
    // Table of {type, add sum, expected add attribute, float attribute, code}.
    struct Case
    {
        int type;
        float sum;
        float expected;
        int attr;
        int code;
    };
    const Case cases[] = {
        {45, 0.001f, 0.0f, 65, 65},  // threshold 0.001
        {45, 0.5f, 0.5f, 65, 65},
        {57, 0.002f, 0.002f, 76, 85},
        {63, 2.0f, 2.0f, 84, -1},  // no message
    };
    for (const Case& c : cases)
    {
        m_host.messages.clear();
        CKVPerson person;
        person.SetActorCRID(kCrid);
        m_mng.SetAddValue(&person, c.type, c.sum);
        Set(&person, c.type, 0.0f, 0, 0, 0.0f);
        EXPECT_FLOAT_EQ(person.GetFloat(c.attr), c.expected) << c.type;
        EXPECT_EQ(Codes(), c.code < 0 ? std::vector<int>{} : std::vector<int>{c.code}) << c.type;
    }
}

TEST_F(SubEffectPropsTest, IntAttributesAndPrimaryAttributesOfAPlayer)
{
    // Strength: int attributes, threshold 0, recalculated with the flag.
    m_player.SetInt(157, 20);
    m_mng.SetAddValue(&m_player, 40, 3.0f);
    Set(&m_player, 40, 0.0f, 1, 0, 0.25f, 0);
    EXPECT_EQ(m_player.GetInt(60), 8);  // (20 + 3) x 0.25 + 3 = 8.75, truncated
    EXPECT_FLOAT_EQ(m_last, 8.75f);
    EXPECT_FLOAT_EQ(m_mng.GetEffectProp(&m_player, 40, 0, 1), 20.0f);
    EXPECT_EQ(Codes(), std::vector<int>{120});

    // With the recalc flag the derived attributes follow (and send their own codes).
    m_host.messages.clear();
    Set(&m_player, 40, 33.9f, 0, 1, 0.0f, 1);
    EXPECT_EQ(m_player.GetInt(157), 33);
    const std::vector<int> codes = Codes();
    ASSERT_GT(codes.size(), 1u);
    EXPECT_EQ(codes.front(), 119);
}

TEST_F(SubEffectPropsTest, SetAddValueOnlyForSummedTypes)
{
    m_mng.SetAddValue(&m_person, 44, 5.0f, 1);
    EXPECT_FLOAT_EQ(m_person.GetEffectAddSum()[8], 5.0f);
    m_mng.SetAddValue(&m_person, 44, -4.9995f);
    EXPECT_EQ(m_person.GetEffectAddSum()[8], 0.0f);
    m_mng.SetAddValue(&m_person, 54, 2.0f);
    EXPECT_FLOAT_EQ(m_person.GetEffectAddSum()[18], 2.0f);
    m_mng.SetAddValue(&m_person, 69, 1.0f);
    EXPECT_FLOAT_EQ(m_person.GetEffectAddSum()[29], 1.0f);
    for (int type : {0, 1, 67, 70, 79, 110, 307})
    {
        m_mng.SetAddValue(&m_person, type, 50.0f);
    }
    float total = 0.0f;
    for (int i = 0; i < CKVPerson::EFFECT_MODIFIER_COUNT; ++i) total += m_person.GetEffectAddSum()[i];
    EXPECT_FLOAT_EQ(total, 3.0f);
}

TEST_F(SubEffectPropsTest, MaximaRescaleTheirPoolAndMoveSpeedFollows)
{
    m_person.SetFloat(5, 100.0f);
    m_person.SetFloat(4, 40.0f);
    m_mng.SetAddValue(&m_person, 50, 100.0f);
    Set(&m_person, 50, 0.0f, 0, 0, 0.0f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(70), 100.0f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(4), 80.0f);
    EXPECT_EQ(Codes(), (std::vector<int>{14, 15}));

    // An old total of 0 leaves the current MP alone.
    m_host.messages.clear();
    m_person.SetFloat(6, 30.0f);
    Set(&m_person, 51, 200.0f, 0, 1, 0.0f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(7), 200.0f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(6), 30.0f);
    EXPECT_EQ(Codes(), std::vector<int>{16});

    // Move speed: I80 := round(I79 x I46 / I11).
    m_host.messages.clear();
    m_person.SetInt(11, 3);
    m_person.SetInt(46, 10);
    m_mng.SetAddValue(&m_person, 60, 2.0f);
    Set(&m_person, 60, 0.0f, 0, 0, 0.0f);
    EXPECT_EQ(m_person.GetInt(79), 2);
    EXPECT_EQ(m_person.GetInt(80), 7);  // 6.67 rounded
    EXPECT_EQ(Codes(), (std::vector<int>{24, 26}));

    // I11 = 0 leaves I80 alone.
    m_host.messages.clear();
    Set(&m_person, 60, 0.0f, 0, 1, 0.0f);
    EXPECT_EQ(m_person.GetInt(80), 7);
    EXPECT_EQ(Codes(), std::vector<int>{23});
}

TEST_F(SubEffectPropsTest, NegativeBaseValueOfType57TakesTheMultiplierSum)
{
    m_person.GetEffectMulSum()[21] = 0.25f;
    Set(&m_person, 57, -3.0f, 0, 1, 0.0f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(20), 0.25f);
}

TEST_F(SubEffectPropsTest, PlainAttributesByBaseFlagAndTemporaryValues)
{
    Set(&m_person, 75, 12.5f, 1, 1, 0.0f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(51), 12.5f);
    Set(&m_person, 110, 7.9f, 0, 0, 0.0f);
    EXPECT_EQ(m_person.GetInt(96), 7);
    Set(&m_person, 522, 3.0f, 0, 0, 0.0f);
    EXPECT_EQ(m_person.GetInt(154), 3);
    Set(&m_person, 113, 4.0f, 0, 1, 0.0f);
    Set(&m_person, 113, 6.0f, 0, 0, 0.0f);
    Set(&m_person, 112, 1.0f, 0, 1, 0.0f);
    EXPECT_FLOAT_EQ(m_mng.GetEffectProp(&m_person, 113, 0, 1), 4.0f);
    EXPECT_FLOAT_EQ(m_mng.GetEffectProp(&m_person, 113, 0, 0), 6.0f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(113), 1.0f);
    EXPECT_EQ(Codes(), (std::vector<int>{33, 80, 81}));

    Set(&m_person, 80, 55.0f, 0, 0, 0.0f);
    EXPECT_FLOAT_EQ(m_mng.GetEffectProp(&m_person, 80, 0, 0), 55.0f);
    EXPECT_FLOAT_EQ(m_person.GetEffectTempReplace(EFFECT_TEMP_ATT_PHY_DEFENCE), 55.0f);
}

TEST_F(SubEffectPropsTest, KnockChancesReadZeroForAPlayerInTheSpecialScenes)
{
    m_player.SetInt(96, 40);
    m_player.SetInt(95, 30);
    m_person.SetInt(96, 40);
    for (int scene : {253, 254, 256, 258, 259})
    {
        m_player.SetInt(1, scene);
        m_person.SetInt(1, scene);
        const bool zero = scene >= 254 && scene <= 258;
        EXPECT_FLOAT_EQ(m_mng.GetEffectProp(&m_player, 110, 0, 0), zero ? 0.0f : 40.0f) << scene;
        EXPECT_FLOAT_EQ(m_mng.GetEffectProp(&m_player, 111, 0, 0), zero ? 0.0f : 30.0f) << scene;
        EXPECT_FLOAT_EQ(m_mng.GetEffectProp(&m_person, 110, 0, 0), 40.0f) << scene;
    }
}

TEST_F(SubEffectPropsTest, PoolsAreHeldToTheirMaximumAndSkippedWhileKilled)
{
    m_person.SetFloat(7, 200.0f);
    m_person.SetFloat(71, 100.0f);
    m_person.SetFloat(49, 50.0f);
    m_person.SetFloat(5, 300.0f);
    m_person.SetFloat(70, 100.0f);
    struct Case
    {
        int type;
        float start;
        float value;
        int attr;
        float expected;
    };
    const Case cases[] = {
        {1, 100.0f, 500.0f, 6, 300.0f}, {1, 100.0f, -20.0f, 6, 0.0f},  {1, 100.0f, 120.0f, 6, 120.0f},
        {4, 100.0f, 10.0f, 6, 130.0f},  {4, 290.0f, 10.0f, 6, 300.0f}, {4, 10.0f, -50.0f, 6, 0.0f},
        {2, 10.0f, 70.0f, 48, 50.0f},   {5, 10.0f, 20.0f, 48, 20.0f},  {0, 10.0f, 70.0f, 4, 70.0f},
        {0, 10.0f, 900.0f, 4, 400.0f},  {3, 100.0f, 25.0f, 4, 200.0f}, {3, 100.0f, -50.0f, 4, 0.0f},
    };
    for (const Case& c : cases)
    {
        m_host.messages.clear();
        m_person.SetFloat(c.attr, c.start);
        EXPECT_FLOAT_EQ(m_mng.GetEffectProp(&m_person, c.type, 0, 0), c.type <= 2 ? c.start : 0.0f);
        Set(&m_person, c.type, c.value, 0, 0, 0.0f);
        EXPECT_FLOAT_EQ(m_person.GetFloat(c.attr), c.expected) << c.type << " " << c.value;
        // Hit points go through the value rules (notice 15).
        EXPECT_EQ(Codes(), std::vector<int>{c.attr == 4 ? 15 : c.attr == 6 ? 18 : 30});
    }
    m_host.messages.clear();
    m_person.SetFloat(4, 50.0f);
    m_person.SetFloat(6, 50.0f);
    m_person.SetFloat(48, 20.0f);
    m_person.SetHaveKill(1);
    for (int type : {0, 1, 2, 3, 4, 5})
    {
        Set(&m_person, type, 10.0f, 0, 0, 0.0f);
    }
    EXPECT_EQ(SetHPLgc(&m_person, 5.0f, nullptr, 0), 0);
    EXPECT_FLOAT_EQ(m_person.GetFloat(4), 50.0f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(6), 50.0f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(48), 20.0f);
    EXPECT_TRUE(m_host.messages.empty());
}

TEST_F(SubEffectPropsTest, CasterFormReportsTheMpLost)
{
    CKVPerson caster;
    caster.SetID(11);
    m_person.SetID(22);
    m_person.SetFloat(7, 300.0f);
    m_person.SetFloat(6, 100.0f);
    float v = 70.0f;
    m_mng.SetEffectProp(&caster, &m_person, 1, v, 0, 0, 0.0f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(6), 70.0f);
    EXPECT_FLOAT_EQ(v, 30.0f);
    ASSERT_EQ(m_host.messages.size(), 2u);
    const auto& report = m_host.messages[1];
    EXPECT_EQ(report.id, 1045);
    EXPECT_EQ(report.scope, MSG_SCOPE_HOST);
    EXPECT_EQ(report.target, -1);
    EXPECT_EQ(report.words, (std::vector<int>{22, 2, std::bit_cast<int>(-30.0f), 11, 0, 1, 4, 0, 2}));

    // A gain, the same object, another type or a killed target report nothing.
    m_host.messages.clear();
    v = 90.0f;
    m_mng.SetEffectProp(&caster, &m_person, 1, v, 0, 0, 0.0f);
    EXPECT_FLOAT_EQ(v, 0.0f);
    v = 50.0f;
    m_mng.SetEffectProp(&m_person, &m_person, 1, v, 0, 0, 0.0f);
    EXPECT_FLOAT_EQ(v, 50.0f);
    v = 10.0f;
    m_mng.SetEffectProp(&caster, &m_person, 2, v, 0, 0, 0.0f);
    EXPECT_FLOAT_EQ(v, 10.0f);
    m_person.SetHaveKill(1);
    v = 0.0f;
    m_mng.SetEffectProp(&caster, &m_person, 1, v, 0, 0, 0.0f);
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(6), 50.0f);
    int reports = 0;
    for (const auto& m : m_host.messages) reports += m.id == 1045 && m.words[2] != std::bit_cast<int>(-0.0f);
    EXPECT_EQ(reports, 0);
}
TEST_F(SubEffectPropsTest, PersonValuesOfThePairedPlainAndMultiplyOnlyTypes)
{
    // Summed without base: P := C x M, kept in the person, codes 94 to 96.
    m_mng.SetAddValue(&m_person, 55, 4.0f);
    Set(&m_person, 55, 0.0f, 1, 0, 0.5f);
    EXPECT_FLOAT_EQ(m_person.GetEffectPlainValue(55), 6.0f);
    EXPECT_FLOAT_EQ(m_mng.GetEffectProp(&m_person, 55, 1, 0), 6.0f);
    EXPECT_EQ(Codes(), std::vector<int>{95});

    // Paired: add mode sets the add slot (type 70 truncated), multiply mode sums the delta.
    Set(&m_person, 70, 12.7f, 0, 0, 0.3f);
    Set(&m_person, 70, 0.0f, 1, 0, 0.25f);
    Set(&m_person, 70, 0.0f, 1, 0, 0.25f);
    EXPECT_FLOAT_EQ(m_mng.GetEffectProp(&m_person, 70, 0, 0), 12.0f);
    EXPECT_FLOAT_EQ(m_mng.GetEffectProp(&m_person, 70, 1, 0), 0.5f);
    // 73 and 301-304 share one add slot but keep their own multiply slots.
    Set(&m_person, 302, 7.5f, 0, 0, 0.0f);
    Set(&m_person, 303, 0.0f, 1, 0, 0.4f);
    EXPECT_FLOAT_EQ(m_mng.GetEffectProp(&m_person, 73, 0, 0), 7.5f);
    EXPECT_FLOAT_EQ(m_mng.GetEffectProp(&m_person, 303, 1, 0), 0.4f);
    EXPECT_EQ(m_mng.GetEffectProp(&m_person, 302, 1, 0), 0.0f);

    // Multiply-only: an additive write changes nothing, a factor of 1.5 adds 0.5.
    Set(&m_person, 307, 3.0f, 0, 0, 0.0f);
    EXPECT_EQ(m_mng.GetEffectProp(&m_person, 307, 0, 0), 0.0f);
    Set(&m_person, 307, 0.0f, 1, 0, 0.5f);
    EXPECT_FLOAT_EQ(m_mng.GetEffectProp(&m_person, 307, 0, 0), 0.5f);

    // Plain: the value as written.
    Set(&m_person, 410, 0.35f, 1, 0, 0.9f);
    EXPECT_FLOAT_EQ(m_person.GetEffectPlainValue(410), 0.35f);
    EXPECT_EQ(Codes(), std::vector<int>{95});
}

TEST_F(SubEffectPropsTest, RequirementsRoundAndSkillLevelsAreCleared)
{
    const struct
    {
        int type;
        float value;
        int expected;
    } cases[] = {{10, 2.5f, 3}, {11, -2.5f, -3}, {14, 2.49f, 2}, {12, 0.00005f, 0}};
    for (const auto& c : cases)
    {
        Set(&m_person, c.type, c.value, 0, 0, 0.0f);
        EXPECT_EQ(m_person.GetEffectNeedReduce(c.type), c.expected) << c.type;
        EXPECT_FLOAT_EQ(m_mng.GetEffectProp(&m_person, c.type, 0, 0), static_cast<float>(c.expected));
    }
    for (CKVPerson* who : {static_cast<CKVPerson*>(&m_person), static_cast<CKVPerson*>(&m_player)})
    {
        who->SetInt(139, 5);
        who->SetInt(153, 6);
        EXPECT_FLOAT_EQ(m_mng.GetEffectProp(who, 515, 0, 0), 6.0f);
        Set(who, 501, 9.0f, 0, 0, 0.0f);
        Set(who, 515, 9.0f, 0, 0, 0.0f);
        EXPECT_EQ(who->GetInt(139), 0);
        EXPECT_EQ(who->GetInt(153), 0);
    }
    EXPECT_TRUE(m_host.messages.empty());
}
TEST_F(SubEffectPropsTest, EarlierFormWritesTheValueAsGiven)
{
    m_person.SetFloat(12, 100.0f);
    m_mng.SetAddValue(&m_person, 44, 10.0f);
    float v = 17.0f;
    m_mng.SetEffectPropEx(&m_person, 44, v, 1, 0, 0.2f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(64), 17.0f);
    EXPECT_FLOAT_EQ(m_person.GetEffectMulSum()[8], 0.2f);
    v = 0.75f;
    m_mng.SetEffectPropEx(&m_person, 307, v, 1, 0, 0.5f);
    m_mng.SetEffectPropEx(&m_person, 71, v, 1, 0, 0.5f);
    EXPECT_FLOAT_EQ(m_person.GetEffectPlainValue(307), 0.75f);
    EXPECT_FLOAT_EQ(m_person.GetEffectPairMul(71), 0.75f);
    m_person.SetInt(140, 4);
    m_mng.SetEffectPropEx(&m_person, 502, v, 0, 0, 0.0f);
    EXPECT_EQ(m_person.GetInt(140), 0);
    m_mng.SetEffectPropEx(nullptr, 44, v, 1, 0, 0.2f);
    EXPECT_EQ(Codes(), std::vector<int>{63});
}

TEST_F(SubEffectPropsTest, EarlierRescaleOfAMultiplicativeRecord)
{
    // The add attribute holds the base part plus M, the converted amounts of the type.
    struct Case
    {
        int type, baseAttr;
        float base, add, sum, a, b;
        int flag;
        float newA, newSum, newAdd;
        std::vector<int> codes;
    };
    const float r1 = 1050.0f / 110.0f;  // (120 - 5 - 10) x 10 / (120 - 10)
    const float r2 = 1100.0f / 105.0f;  // flag: (120 - 10) x 10 / (120 - 10 - 5)
    const float r3 = 5.0f / 3.0f;       // (10 - 1 - 4) x 2 / (10 - 4)
    const Case cases[] = {
        {44, 12, 100.0f, 20.0f, 10.0f, 10.0f, 5.0f, 0, r1, r1, 10.0f + r1, {63}},
        {44, 12, 100.0f, 20.0f, 10.0f, 10.0f, 5.0f, 1, r2, r2, 10.0f + r2, {63}},
        {44, 12, 0.0f, 10.0f, 10.0f, 4.0f, 0.0f, 0, 0.0f, 6.0f, 6.0f, {63}},  // nothing left over: ratio 1
        {63, 25, 0.0f, 10.0f, 4.0f, 2.0f, 1.0f, 0, r3, 2.0f + r3, 8.0f + r3, {47}},
        {64, 8, 0.0f, 10.0f, 4.0f, 2.0f, 1.0f, 0, r3, 2.0f + r3, 8.0f + r3, {}},
        {54, -1, 0.0f, 10.0f, 4.0f, 2.0f, 1.0f, 0, r3, 2.0f + r3, 10.0f, {94}},   // the value is kept
        {40, 157, 20.0f, 5.0f, 3.0f, 3.0f, 1.0f, 0, 3.0f, 0.0f, 5.0f, {}},        // primaries stop at M = 0
        {50, 5, 100.0f, 20.0f, 10.0f, 10.0f, 5.0f, 0, r1, r1, 10.0f + r1, {14}},  // current HP not rescaled
    };
    for (const Case& c : cases)
    {
        m_host.messages.clear();
        CKVPerson person;
        person.SetActorCRID(kCrid);
        float add = c.add;
        m_mng.SetEffectPropEx(&person, c.type, add, 0, 0, 0.0f);
        if (c.baseAttr >= 0)
        {
            float base = c.base;
            m_mng.SetEffectProp(&person, c.type, base, 0, 1, 0.0f, 0);
        }
        // Positions in the person's sums: 40 first, 44-59 after 40-43, 60-62 and 78, then 63-66.
        const int index = c.type == 40 ? 0 : c.type <= 59 ? c.type - 36 : c.type - 39;
        person.GetEffectMulSum()[index] = c.sum;
        person.SetFloat(4, 50.0f);
        m_host.messages.clear();
        SKVPersonSubEffect a;
        SKVPersonSubEffect b;
        a.nCasterID = 1;
        a.sEffect.fValue = c.a;
        b.nCasterID = 2;
        b.sEffect.fValue = c.b;
        b.sEffect.nEffectType = c.type;
        m_mng.ReSetMultiValue(&person, &a, &b, c.flag);
        EXPECT_FLOAT_EQ(a.sEffect.fValue, c.newA) << c.type;
        EXPECT_FLOAT_EQ(person.GetEffectMulSum()[index], c.newSum) << c.type;
        EXPECT_FLOAT_EQ(m_mng.GetEffectProp(&person, c.type, 0, 0), c.newAdd) << c.type;
        EXPECT_EQ(Codes(), c.codes) << c.type;
        EXPECT_FLOAT_EQ(person.GetFloat(4), 50.0f);
    }

    // Records of one caster, other types and missing arguments change nothing.
    m_host.messages.clear();
    m_person.SetFloat(64, 20.0f);
    m_person.GetEffectMulSum()[8] = 10.0f;
    SKVPersonSubEffect a;
    SKVPersonSubEffect b;
    a.nCasterID = b.nCasterID = 7;
    a.sEffect.fValue = 10.0f;
    b.sEffect.nEffectType = 44;
    m_mng.ReSetMultiValue(&m_person, &a, &b, 0);
    b.nCasterID = 8;
    for (int type : {67, 70, 39})
    {
        b.sEffect.nEffectType = type;
        m_mng.ReSetMultiValue(&m_person, &a, &b, 0);
    }
    b.sEffect.nEffectType = 44;
    m_mng.ReSetMultiValue(&m_person, nullptr, &b, 0);
    m_mng.ReSetMultiValue(&m_person, &a, nullptr, 0);
    m_mng.ReSetMultiValue(nullptr, &a, &b, 0);
    EXPECT_FLOAT_EQ(a.sEffect.fValue, 10.0f);
    EXPECT_FLOAT_EQ(m_person.GetFloat(64), 20.0f);
    EXPECT_FLOAT_EQ(m_person.GetEffectMulSum()[8], 10.0f);
    EXPECT_TRUE(m_host.messages.empty());
}
}  // namespace
