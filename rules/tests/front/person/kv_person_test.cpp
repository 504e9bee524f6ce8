// Members of the rules person declared with the class: temporary effect replacements, states, special states, skill
// slots.
#include <gtest/gtest.h>

#include <climits>

#include "rules/front/person/KVPerson.h"

TEST(PersonMembers, EffectTempReplaceAndHPMPTransfer)
{
    struct Case
    {
        float value, stored;
        int have;
    };
    for (const Case& c :
         {Case{1.0f, 0.0f, 0}, Case{1.01f, 1.01f, 1}, Case{0.9f, 0.0f, 0}, Case{-3.0f, 0.0f, 0}, Case{7.5f, 7.5f, 1}})
    {
        CKVPerson person;
        person.SetEffectTempReplace(EFFECT_TEMP_ATT_MAGIC_DEFENCE, c.value);
        EXPECT_EQ(person.GetEffectTempReplace(EFFECT_TEMP_ATT_MAGIC_DEFENCE), c.stored) << c.value;
        EXPECT_EQ(person.IsHaveEffectTempReplace(EFFECT_TEMP_ATT_MAGIC_DEFENCE), c.have) << c.value;
        EXPECT_EQ(person.GetEffectTempReplace(EFFECT_TEMP_ATT_PHY_ATTACK), 0.0f);
    }
    CKVPerson person;
    for (int bad : {-1, 4})
    {
        person.SetEffectTempReplace(static_cast<ENUM_EFFECT_TEMP_ATT_TYPE>(bad), 9.0f);
        EXPECT_EQ(person.GetEffectTempReplace(static_cast<ENUM_EFFECT_TEMP_ATT_TYPE>(bad)), 0.0f);
    }

    struct Transfer
    {
        int value, stored;
    };
    for (const Transfer& t : {Transfer{300, 44}, Transfer{255, 255}, Transfer{256, 0}, Transfer{-1, 255}})
    {
        person.SetHPMPTransfer(t.value);
        EXPECT_EQ(person.GetHPMPTransfer(), t.stored) << t.value;
    }
}

TEST(PersonMembers, StatesKindsPanelsAndZones)
{
    CKVPerson person;
    person.SetInt(CKVPerson::ATTR_STATE, 0);
    EXPECT_EQ(person.IsState(PERSON_STATE_IDLE), 1);
    person.SetHaveKill(1);
    EXPECT_EQ(person.IsDead(), 1);
    EXPECT_EQ(person.IsState(PERSON_STATE_IDLE), 0);
    person.SetInt(CKVPerson::ATTR_STATE, PERSON_STATE_DEPOT);
    EXPECT_EQ(person.IsState(PERSON_STATE_DEPOT), 1);
    EXPECT_EQ(person.IsState(PERSON_STATE_NPC_TRADE), 0);

    struct Kind
    {
        int type, summon, hireling, noHit;
    };
    for (const Kind& k : {Kind{2, 0, 0, 0}, Kind{3, 1, 0, 0}, Kind{4, 1, 0, 0}, Kind{5, 1, 0, 0}, Kind{6, 0, 0, 0},
                          Kind{7, 1, 0, 1}, Kind{8, 0, 1, 0}})
    {
        person.SetPersonType(k.type);
        EXPECT_EQ(person.IsPersonSummon(), k.summon) << k.type;
        EXPECT_EQ(person.IsHireling(), k.hireling) << k.type;
        EXPECT_EQ(person.IsPersonSummonNoHit(), k.noHit) << k.type;
    }
    EXPECT_EQ(CKVPerson().GetPersonType(), 2);

    for (int panel : {-1, 0, 51, 52, INT_MAX}) EXPECT_EQ(person.GetItemPanelStatus(panel), 0) << panel;

    struct Zone
    {
        DWORD flags;
        int safe, discard;
    };
    for (const Zone& z : {Zone{0, 0, 0}, Zone{0x100, 1, 0}, Zone{0x10, 0, 1}, Zone{0x110, 1, 1}, Zone{0xFF, 0, 1}})
    {
        person.GetSceneZone().dwZoneFlags = z.flags;
        EXPECT_EQ(person.IsInSafeZone(), z.safe) << z.flags;
        EXPECT_EQ(person.IsInDiscardForbiddenZone(), z.discard) << z.flags;
        EXPECT_EQ(person.IsInPKNoPunishZone(), 0);
    }
}

TEST(PersonMembers, SpecialStatesNeverLoweredAndOnlyFive)
{
    CKVPerson person;
    for (int s = 0; s < 5; ++s)
    {
        EXPECT_EQ(person.GetSpecialStateTime(s), -1) << s;
        EXPECT_EQ(person.GetSpecialStatePersonCRID(s), 0xFFFFFFFFu) << s;
        EXPECT_EQ(person.IsSpecialState(s), 0) << s;
    }
    person.SetSpecialStateTime(2, 30);
    person.SetSpecialStateTime(2, 10);
    EXPECT_EQ(person.GetSpecialStateTime(2), 30);
    EXPECT_EQ(person.IsSpecialState(2), 1);
    person.SetSpecialStateTime(4, 0);
    EXPECT_EQ(person.GetSpecialStateTime(4), 0);
    EXPECT_EQ(person.IsSpecialState(4), 0);
    person.SetSpecialStateTime(4, 1);
    EXPECT_EQ(person.IsSpecialState(4), 1);
    person.SetSpecialStatePersonCRID(1, 77);
    EXPECT_EQ(person.GetSpecialStatePersonCRID(1), 77u);

    // States outside 0-4 have no entry: setters are refused, getters give -1.
    for (int s : {-1, 5, 1000, INT_MIN})
    {
        person.SetSpecialStateTime(s, 50);
        person.SetSpecialStatePersonCRID(s, 9);
        EXPECT_EQ(person.GetSpecialStateTime(s), -1) << s;
        EXPECT_EQ(person.GetSpecialStatePersonCRID(s), 0xFFFFFFFFu) << s;
        EXPECT_EQ(person.IsSpecialState(s), 0) << s;
    }
    for (int s = 0; s < 5; ++s) EXPECT_NE(person.GetSpecialStatePersonCRID(s), 9u) << s;
}

TEST(PersonMembers, FindSkillIndexOverSlots0To23)
{
    CKVPerson person;
    SSkillData& skills = person.GetSkillData();
    skills.SetSkillID(5, 700);
    skills.SetSkillID(23, 800);
    skills.SetSkillID(24, 900);
    skills.SetSkillID(7, 700);
    struct Case
    {
        int id, slot;
    };
    for (const Case& c : {Case{700, 5}, Case{800, 23}, Case{900, -1}, Case{-1, 0}, Case{123, -1}})
        EXPECT_EQ(person.FindSkillIndex(c.id), c.slot) << c.id;
    EXPECT_EQ(CKVPerson().FindSkillIndex(700), -1);
}
