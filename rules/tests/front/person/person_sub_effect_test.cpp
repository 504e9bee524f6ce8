// The person's sub-effect list, statuses counting down, item effects and burning effects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/KVRefreshMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
// An effect type that the manager applies without touching the person.
constexpr int kInertType = 999;

SKVPersonSubEffect TimedRecord(int effectID, int mode, float time)
{
    SKVPersonSubEffect r;
    r.sEffect.nEffectID = effectID;
    r.sEffect.nEffectType = kInertType;
    r.nMode = mode;
    r.fRemainTime = time;
    return r;
}

int PackWord(const std::vector<uint8_t>& bytes, size_t at)
{
    return bytes[at] | bytes[at + 1] << 8;
}

std::set<int> EffectIDs(CKVPerson* person)
{
    std::set<int> ids;
    for (const SKVPersonSubEffect& r : person->GetPersonSubEffectList())
        if (r.nMode != -1) ids.insert(r.sEffect.nEffectID);
    return ids;
}

// The library's refresh manager is set aside for one made by the test.
class ScopedRefreshMng
{
public:
    ScopedRefreshMng() : m_saved(CKVRefreshMng::m_pRefreshMng) { m_mng = new CKVRefreshMng; }
    ~ScopedRefreshMng()
    {
        delete m_mng;
        CKVRefreshMng::m_pRefreshMng = m_saved;
    }
    ScopedRefreshMng(const ScopedRefreshMng&) = delete;
    ScopedRefreshMng& operator=(const ScopedRefreshMng&) = delete;
    CKVRefreshMng* operator->() const { return m_mng; }

private:
    CKVRefreshMng* m_saved;
    CKVRefreshMng* m_mng;
};
class PersonSubEffectTest : public testing::Test
{
protected:
    PersonSubEffectTest() { CORE_Init(); }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    plat::TestClock m_clock;
    kvtest::RecordingHost m_host;
    kvtest::TestWorld m_world;
};

TEST_F(PersonSubEffectTest, StatusesEndWhenTheirTimeRunsOut)
{
    CKVPlayer* player = m_world.Player(3, 30);
    SSubeffectStatus& status = player->GetSubEffectStatusInfo();

    // Only statuses above 127: nothing counts down.
    status.SetFlag(200, 1, 0, 1, 0.5f, 0, 0);
    status.LogicFlag(1.0f, player);
    EXPECT_FLOAT_EQ(status.GetFlagTime(200), 0.5f);

    status.SetFlag(20, 1, 0, 1, 0.5f, 0, 0);
    status.SetFlag(21, 1, 0, 1, 3.0f, 0, 0);
    status.SetFlag(22, 1, 0, 1, 0.0f, 0, 0);  // no time: stays until switched off
    status.LogicFlag(1.0f, player);
    EXPECT_EQ(status.IsHaveFlag(20), 0);
    EXPECT_EQ(status.IsHaveFlag(200), 0);
    EXPECT_EQ(status.IsHaveFlag(22), 1);
    EXPECT_FLOAT_EQ(status.GetFlagTime(21), 2.0f);

    std::vector<int> ended;
    for (const auto& pack : m_host.clientPacks)
    {
        ASSERT_EQ(pack.bytes[2] | pack.bytes[3] << 8, 13391);
        EXPECT_EQ(pack.netID, 3);
        ended.push_back(pack.bytes[4] | pack.bytes[5] << 8);
    }
    EXPECT_EQ(ended, (std::vector<int>{20, 200}));
    ASSERT_EQ(m_host.Sent(1011).size(), 1u);
    EXPECT_EQ(m_host.Sent(1011)[0].words, (std::vector<int>{117, player->GetActorCRID()}));

    // A person's statuses end without packs; the frame counts them down.
    CKVPerson* person = m_world.Person();
    person->GetSubEffectStatusInfo().SetFlag(5, 1, 0, 1, 1.0f, 0, 0);
    person->SetHaveKill(1);
    person->LogicFrame(1);
    EXPECT_EQ(person->GetSubEffectStatusInfo().IsHaveFlag(5), 0);
    EXPECT_EQ(m_host.clientPacks.size(), 2u);
}

TEST_F(PersonSubEffectTest, BurningEffectsAreCappedAtEleven)
{
    kvtest::ErrorLogCapture capture;
    gFormulaParaSet.FireballSkillTime = 1000;
    CKVPerson* person = m_world.Person();
    EXPECT_EQ(person->IsCanFireballHit(), 0);
    EXPECT_EQ(person->SetFireballEffect(-1), 0);
    for (int id = 1; id <= 11; ++id) ASSERT_EQ(person->SetFireballEffect(id), 1);
    ASSERT_EQ(person->GetFireballEffectList().size(), 11u);
    EXPECT_EQ(person->SetFireballEffect(12), 0);
    EXPECT_EQ(person->SetFireballEffect(1), 0);  // refused too while 11 are held
    EXPECT_THAT(
        capture.Texts(),
        testing::Each(testing::HasSubstr("SetFireballEffect,角色身上的燃烧技能个数超过最大限<10>，这是不正常的！")));
    EXPECT_EQ(capture.Texts().size(), 2u);

    CKVPerson* other = m_world.Person();
    ASSERT_EQ(other->SetFireballEffect(7), 1);
    ASSERT_EQ(other->SetFireballEffect(7), 1);
    ASSERT_EQ(other->GetFireballEffectList().size(), 1u);
    EXPECT_EQ(other->GetFireballEffectList().front().byCount, 2);

    m_clock.SetTickCount(5000);
    other->SetFireballLastHitTime(4500);
    EXPECT_EQ(other->IsCanFireballHit(), 0);
    m_clock.Advance(500);
    EXPECT_EQ(other->IsCanFireballHit(), 1);
}

TEST_F(PersonSubEffectTest, EqualRecordsAreReplacedInPlace)
{
    CKVPerson* person = m_world.Person();
    SKVPersonSubEffect r = TimedRecord(50, 1, 5.0f);
    r.nCasterID = 7;
    r.sEffect.nParam = 2;
    r.cSlot = 3;
    r.nID[0] = 11;
    r.nID[1] = 12;
    ASSERT_EQ(person->AddPersonSubEffect(nullptr), 0);
    ASSERT_EQ(person->AddPersonSubEffect(&r), 1);
    EXPECT_EQ(person->IsSubEffectChanged(), 1);
    r.fRemainTime = 9.0f;
    ASSERT_EQ(person->AddPersonSubEffect(&r), 1);  // equal: replaced
    ASSERT_EQ(person->GetPersonSubEffectList().size(), 1u);
    EXPECT_FLOAT_EQ(person->GetPersonSubEffectList().front().fRemainTime, 9.0f);
    for (auto change : {+[](SKVPersonSubEffect& x) { x.sEffect.nParam = 3; },
                        +[](SKVPersonSubEffect& x) { x.cSlot = 4; }, +[](SKVPersonSubEffect& x) { x.nCasterID = 8; }})
    {
        SKVPersonSubEffect other = r;
        change(other);
        ASSERT_EQ(person->AddPersonSubEffect(&other), 1);
    }
    EXPECT_EQ(person->GetPersonSubEffectList().size(), 4u);

    const struct
    {
        int caster, effect, level, slot, skill, damage, matchA, disc1, disc2, matchB;
        int found;  // the caster of the record found, -1 for none
    } cases[] = {
        {7, 50, 2, 3, 11, 12, 0, 0, 0, 0, 7},    {-1, 50, 3, -1, -1, -1, 0, 0, 0, 0, 7},
        {8, 50, -1, -1, -1, -1, 0, 0, 0, 0, 8},  {7, 51, -1, -1, -1, -1, 0, 0, 0, 0, -1},
        {7, 50, 2, 3, 11, 13, 0, 0, 0, 0, -1},   {7, 50, 2, 3, 10, 12, 0, 0, 0, 0, -1},
        {7, 50, 2, 3, 11, 12, 1, -1, 99, 0, 7},  {7, 50, 2, 3, 11, 12, 0, 99, -1, 1, 7},
        {7, 50, 2, 3, 11, 12, 1, 99, 99, 0, -1}, {7, 50, 2, 3, 11, 12, 0, 99, 99, 1, -1},
    };
    for (const auto& c : cases)
    {
        const SKVPersonSubEffect* found = person->GetPersonSubEffect(c.caster, c.effect, c.level, c.slot, c.skill,
                                                                     c.damage, c.matchA, c.disc1, c.disc2, c.matchB);
        EXPECT_EQ(found ? found->nCasterID : -1, c.found) << c.caster << "/" << c.level << "/" << c.disc1;
    }

    // Marked records still answer the look-ups until the purge.
    ASSERT_TRUE(person->DelPersonSubEffect(&person->GetPersonSubEffectList().front()));
    EXPECT_FALSE(person->DelPersonSubEffect(nullptr));
    int level = -1;
    EXPECT_EQ(person->IsHaveEffectLgc(50, level), 1);
    EXPECT_EQ(level, 2);
    SKVPersonSubEffect copy;
    EXPECT_EQ(person->IsHavePersonSubEffectType(kInertType, &copy), 1);
    EXPECT_EQ(copy.nMode, -1);
    EXPECT_EQ(person->IsHavePersonSubEffectType(40, &copy), 0);
    person->ClearInvalidEffect();
    EXPECT_EQ(person->GetPersonSubEffectList().size(), 3u);
    EXPECT_EQ(person->IsHaveEffectLgc(50, level), 1);
    EXPECT_EQ(level, 3);
}

TEST_F(PersonSubEffectTest, TheListRefusesPastAThousandRecords)
{
    kvtest::ErrorLogCapture capture;
    CKVPlayer* player = m_world.Player(3, 30);
    CKVPerson* npc = m_world.Person(nullptr, 4321);
    for (CKVPerson* person : {static_cast<CKVPerson*>(player), npc})
    {
        for (int id = 1; id <= 1001; ++id)
        {
            const SKVPersonSubEffect r = TimedRecord(id, 1, -1.0f);
            ASSERT_EQ(person->AddPersonSubEffect(&r), 1) << id;
        }
        const SKVPersonSubEffect extra = TimedRecord(5000, 1, -1.0f);
        EXPECT_EQ(person->AddPersonSubEffect(&extra), 0);
        EXPECT_EQ(person->GetPersonSubEffectList().size(), 1001u);
    }
    EXPECT_THAT(
        capture.Texts(),
        testing::ElementsAre(testing::HasSubstr("m_PersonSubEffectList连表超常<1001>,拒绝添加属性 GID(30)"),
                             testing::HasSubstr("m_PersonSubEffectList连表超常<1001>,拒绝添加属性, NPC_ID(4321)")));
}

TEST_F(PersonSubEffectTest, RecordsTickByTimeModeAndLeaveInTwoPhases)
{
    CKVPerson* person = m_world.Person();
    const SKVPersonSubEffect records[] = {TimedRecord(1, 1, 2.5f), TimedRecord(2, 1, -5.0f), TimedRecord(3, 2, 1.5f)};
    for (const SKVPersonSubEffect& r : records) ASSERT_EQ(person->AddPersonSubEffect(&r), 1);
    auto held = [&](int id) { return person->GetPersonSubEffect(-1, id, -1, -1, -1, -1, 0, 0, 0, 0); };

    ASSERT_EQ(person->DoPersonSubEffect(1.0f, -1.0f, -1.0f, 0), 1);
    EXPECT_FLOAT_EQ(held(1)->fRemainTime, 1.5f);
    EXPECT_FLOAT_EQ(held(2)->fRemainTime, -5.0f);
    EXPECT_FLOAT_EQ(held(3)->fRemainTime, 0.5f);
    EXPECT_FLOAT_EQ(held(3)->fTimeStep, 1.0f);
    person->CheckPersonSubEffect();
    EXPECT_EQ(EffectIDs(person), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(person->IsSubEffectChanged(), 0);

    // The pool pays out what is left; emptied, the check marks it and purges it.
    ASSERT_EQ(person->DoPersonSubEffect(1.0f, -1.0f, -1.0f, 0), 1);
    EXPECT_FLOAT_EQ(held(3)->fTimeStep, 0.5f);
    EXPECT_FLOAT_EQ(held(3)->fRemainTime, 0.0f);
    EXPECT_EQ(person->GetPersonSubEffectList().size(), 3u);
    person->CheckPersonSubEffect();
    EXPECT_EQ(person->GetPersonSubEffectList().size(), 2u);

    // Without the manager nothing ticks.
    CKVSubEffectNewMng* mng = CKVSubEffectNewMng::m_pSubEffectNewMng;
    CKVSubEffectNewMng::m_pSubEffectNewMng = nullptr;
    EXPECT_EQ(person->DoPersonSubEffect(1.0f, -1.0f, -1.0f, 0), 0);
    CKVSubEffectNewMng::m_pSubEffectNewMng = mng;
    EXPECT_FLOAT_EQ(held(1)->fRemainTime, 0.5f);

    for (int i = 0; i < 50; ++i)
    {
        person->DoPersonSubEffect(1.0f, -1.0f, -1.0f, 0);
        person->CheckPersonSubEffect();
    }
    EXPECT_EQ(EffectIDs(person), (std::set<int>{2}));
    EXPECT_FLOAT_EQ(held(2)->fRemainTime, -5.0f);

    // The frame runs the same steps: a killed person's record still runs out.
    CKVPerson* other = m_world.Person();
    const SKVPersonSubEffect once = TimedRecord(4, 1, 1.0f);
    ASSERT_EQ(other->AddPersonSubEffect(&once), 1);
    other->SetHaveKill(1);
    other->LogicFrame(1);
    EXPECT_TRUE(other->GetPersonSubEffectList().empty());
}

TEST_F(PersonSubEffectTest, RecordsOutsideTheWeaponStateRunOut)
{
    CKVPlayer* player = m_world.Player(3, 30);
    player->SetInt(174, 1);
    SSubeffectStatus& status = player->GetSubEffectStatusInfo();
    status.SetFlag(30, 1, 0, 1, 10.0f, 0, 0);
    const struct
    {
        int mask;
        float left;
    } cases[] = {{2, 0.0f}, {1, 4.0f}, {3, 4.0f}, {-1, 4.0f}, {0, 4.0f}};
    int id = 1;
    for (const auto& c : cases)
    {
        SKVPersonSubEffect r = TimedRecord(id++, 1, 5.0f);
        r.nConditionMask = c.mask;
        r.nStatusFlag = c.mask == 2 ? 30 : -1;
        ASSERT_EQ(player->AddPersonSubEffect(&r), 1);
    }
    player->DoPersonSubEffect(1.0f, -1.0f, -1.0f, 0);
    id = 1;
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(player->GetPersonSubEffect(-1, id++, -1, -1, -1, -1, 0, 0, 0, 0)->fRemainTime, c.left)
            << c.mask;
    EXPECT_FLOAT_EQ(status.GetFlagTime(30), 0.1f);
}

TEST_F(PersonSubEffectTest, DispelsClearTheAskedStatusesFrom5To127)
{
    gFormulaParaSet.KVF_Attrib_Stimulation.StimulationSkill_1 = 40;
    const std::map<int, int> signs = {{3, 1}, {20, 1}, {21, 0}, {22, -1}, {40, 1}, {70, -1}, {130, 1}};
    const struct
    {
        int type;
        std::set<int> cleared;
        bool states;
    } cases[] = {
        {7, {20, 21, 22, 70}, true},
        {8, {20}, false},
        {9, {21}, false},
        {10, {22, 70}, true},
    };
    int netID = 10;
    for (const auto& c : cases)
    {
        m_host.clientPacks.clear();
        CKVPlayer* player = m_world.Player(++netID, 30);
        SSubeffectStatus& status = player->GetSubEffectStatusInfo();
        for (const auto& [flag, sign] : signs)
        {
            status.SetFlag(flag, 1, 0, 1, 50.0f, static_cast<int8_t>(sign), 0);
            SKVPersonSubEffect r = TimedRecord(flag, 1, 100.0f);
            r.nStatusFlag = flag;
            ASSERT_EQ(player->AddPersonSubEffect(&r), 1);
        }
        player->SetSpecialStateTime(2, 5);
        player->SetEffectSwitchStatus(c.type, 1, 1);
        player->CheckPersonSubEffect();

        for (const auto& [flag, sign] : signs)
        {
            const bool cleared = c.cleared.count(flag) != 0;
            EXPECT_FLOAT_EQ(status.GetFlagTime(flag), cleared ? (flag < 64 ? 1.1f : 0.1f) : 50.0f)
                << c.type << "/" << flag;
            EXPECT_EQ(EffectIDs(player).count(flag), cleared ? 0u : 1u) << c.type << "/" << flag;
        }
        EXPECT_EQ(player->GetEffectSwitchStatus(c.type), 0);
        EXPECT_EQ(player->GetSpecialStateTime(2), c.states ? 0 : 5) << c.type;
        ASSERT_EQ(m_host.clientPacks.size(), c.states ? 1u : 0u) << c.type;
        if (c.states)
        {
            const auto& bytes = m_host.clientPacks[0].bytes;
            EXPECT_EQ(PackWord(bytes, 2), 13391);
            EXPECT_EQ(PackWord(bytes, 4), 0);  // the client's number of state 2
            EXPECT_EQ(PackWord(bytes, 8), 0xFFFF);
        }
    }
}

TEST_F(PersonSubEffectTest, DeathKeepsLastingSourcesAndPersistentRecords)
{
    CKVPerson* person = m_world.Person();
    for (int source = 0; source <= 11; ++source)
    {
        SKVPersonSubEffect r = TimedRecord(100 + source, 1, -1.0f);
        r.nSource = source;
        ASSERT_EQ(person->AddPersonSubEffect(&r), 1);
    }
    const struct
    {
        int source, mode;
        float time;
    } timed[] = {{1, 1, 20.0f}, {3, 2, 15.0f}, {1, 1, 14.0f}, {3, 0, 20.0f}};
    int id = 200;
    for (const auto& t : timed)
    {
        SKVPersonSubEffect r = TimedRecord(id++, t.mode, t.time);
        r.nSource = t.source;
        ASSERT_EQ(person->AddPersonSubEffect(&r), 1);
    }
    person->ClearSubEffectByDead();
    std::set<int> ids;
    for (const SKVPersonSubEffect& r : person->GetPersonSubEffectList()) ids.insert(r.sEffect.nEffectID);
    EXPECT_EQ(ids, (std::set<int>{104, 105, 106, 107, 108, 109, 111, 200, 201}));
}

TEST_F(PersonSubEffectTest, RemovalByKeysAndByHorseRules)
{
    struct SKeys
    {
        int caster, skill, damage, status;
    };
    const SKeys held[] = {{7, 11, 12, 20}, {7, 11, 13, 21}, {8, 11, 12, -1}, {7, 14, 12, 20}};
    auto fill = [&](CKVPerson* person)
    {
        int id = 1;
        for (const SKeys& k : held)
        {
            SKVPersonSubEffect r = TimedRecord(id++, 1, 10.0f);
            r.nCasterID = k.caster;
            r.nID[0] = k.skill;
            r.nID[1] = k.damage;
            r.nStatusFlag = k.status;
            ASSERT_EQ(person->AddPersonSubEffect(&r), 1);
        }
    };
    const struct
    {
        const char* name;
        int (*remove)(CKVPerson*);
        int result;
        std::set<int> left;
    } cases[] = {
        {"skill", [](CKVPerson* p) { return p->DelPersonSubEffectBySkillID(7, 11); }, 1, {3, 4}},
        {"damage", [](CKVPerson* p) { return p->DelPersonSubEffectBySkillDamageID(7, 11, 12); }, 1, {2, 3, 4}},
        {"status", [](CKVPerson* p) { return p->DelPersonSubEffectByStatusID(20); }, 1, {2, 3}},
        {"any caster", [](CKVPerson* p) { return p->DelPersonSubEffectBySkillID(-1, 11); }, 0, {1, 2, 3, 4}},
        {"any damage", [](CKVPerson* p) { return p->DelPersonSubEffectBySkillDamageID(7, 11, -1); }, 0, {1, 2, 3, 4}},
        {"status 256", [](CKVPerson* p) { return p->DelPersonSubEffectByStatusID(256); }, 0, {1, 2, 3, 4}},
    };
    for (const auto& c : cases)
    {
        CKVPerson* person = m_world.Person();
        fill(person);
        EXPECT_EQ(c.remove(person), c.result) << c.name;
        EXPECT_EQ(EffectIDs(person), c.left) << c.name;
    }

    CKVPerson* rider = m_world.Person();
    SSubeffectStatus& status = rider->GetSubEffectStatusInfo();
    status.SetFlag(4, 1, 0, 1, 30.0f, 0, 1);
    status.SetFlag(30, 1, 0, 1, 30.0f, 0, 1);
    status.SetFlag(31, 1, 0, 1, 30.0f, 0, 2);
    status.SetFlag(100, 1, 0, 1, 30.0f, 0, 1);
    EXPECT_EQ(rider->DelStatusAndEffectOnChangeHorse(0), 1);
    EXPECT_FLOAT_EQ(status.GetFlagTime(4), 30.0f);
    EXPECT_FLOAT_EQ(status.GetFlagTime(30), 1.1f);
    EXPECT_FLOAT_EQ(status.GetFlagTime(31), 30.0f);
    EXPECT_FLOAT_EQ(status.GetFlagTime(100), 0.1f);
    EXPECT_EQ(rider->DelStatusAndEffectOnChangeHorse(1), 1);
    EXPECT_FLOAT_EQ(status.GetFlagTime(31), 1.1f);
}

TEST_F(PersonSubEffectTest, BurningEffectsLeaveWhenTheirTaskRuns)
{
    kvtest::ErrorLogCapture capture;
    ScopedRefreshMng refresh;
    CKVPerson* person = m_world.Person();
    ASSERT_EQ(person->SetFireballEffect(7), 1);
    ASSERT_EQ(person->SetFireballEffect(7), 1);
    ASSERT_EQ(person->SetFireballEffect(8), 1);
    EXPECT_EQ(person->ClearFireballEffect(7), 1);
    EXPECT_EQ(person->GetFireballEffectList().size(), 2u);
    refresh->RunLogicTask(0);
    ASSERT_EQ(person->GetFireballEffectList().size(), 1u);
    EXPECT_EQ(person->GetFireballEffectList().front().dwEffectID, 8u);
    EXPECT_TRUE(capture.Texts().empty());

    EXPECT_EQ(person->ClearFireballEffect(7), 1);
    refresh->RunLogicTask(0);
    EXPECT_THAT(
        capture.Texts(),
        testing::ElementsAre(testing::HasSubstr("ClearFireballEffect,角色的燃烧技能删除没有找到，加和删不对称了！")));

    // A person gone before the task runs is passed over.
    EXPECT_EQ(person->ClearFireballEffect(8), 1);
    const int id = person->ID();
    gpKVObjList->Remove(id);
    delete person;
    refresh->RunLogicTask(0);
    EXPECT_EQ(refresh->GetLogicTaskCount(), 0u);
    EXPECT_EQ(capture.Texts().size(), 1u);
}

TEST_F(PersonSubEffectTest, ItemEffectsFollowTheirSlots)
{
    std::map<int, std::string> cells = {{1, "20001"}, {5, "10"}, {10, "0"}, {12, "-1"}};
    kvtest::ScopedTableLoad<CItemAttribTable> equip(g_EquipTable, kvtest::TableRow(93, cells));
    const int slots[] = {0, 3, 16};
    const struct
    {
        int index;
        std::set<int> given;
    } cases[] = {{-1, {0, 3, 16}}, {3, {3}}, {16, {16}}, {5, {}}};
    for (const auto& c : cases)
    {
        CKVPlayer* player = m_world.Player(3, 30);
        player->SetInt(3, 20);
        CKVItem* holder = m_world.Item(30001);
        holder->SetInt(108, 3);
        holder->SetInt(39, 4);
        holder->SetInt(40, 5);
        // Worn at equipment column 2, where the player's effect check expects an equipment.
        CKVItem* item = m_world.ItemAt(player, 20001, 3, 2, 0);
        for (int slot : slots)
        {
            SKVSubEffect effect;
            effect.nEffectID = 60 + slot;
            effect.nEffectType = kInertType;
            ASSERT_EQ(item->SetItemEffect(slot, &effect), 1);
            item->SetSubEffectFlags(slot, 1);
        }
        ASSERT_EQ(player->AddPersonItemEffect(item, holder, 9, c.index), 1) << c.index;
        EXPECT_EQ(item->GetInt(99), 1);
        std::set<int> given;
        for (const SKVPersonSubEffect& r : player->GetPersonSubEffectList())
        {
            given.insert(r.cSlot);
            EXPECT_EQ(r.sEffect.nEffectID, 60 + r.cSlot);
            EXPECT_EQ(r.nSource, 9);
            EXPECT_EQ(r.nCasterID, item->ID());
            EXPECT_EQ(r.nMode, 1);
            EXPECT_FLOAT_EQ(r.fRemainTime, -1.0f);
            EXPECT_EQ(std::vector<int>(r.byItemPlace, r.byItemPlace + 4), (std::vector<int>{3, 4, 5, 2}));
        }
        EXPECT_EQ(given, c.given) << c.index;

        // Applied once: a second call adds nothing; taking the item off removes them all.
        ASSERT_EQ(player->AddPersonItemEffect(item, holder, 9, -1), 1);
        EXPECT_EQ(player->GetPersonSubEffectList().size(), c.given.size());
        player->DelPersonItemEffect(item);
        EXPECT_EQ(item->GetInt(99), 0);
        EXPECT_TRUE(EffectIDs(player).empty());
    }

    CKVPlayer* low = m_world.Player(4, 40);
    low->SetInt(3, 9);
    CKVItem* item = m_world.Item(20001);
    EXPECT_EQ(low->AddPersonItemEffect(item, nullptr, 9, -1), 0);
    EXPECT_EQ(item->GetInt(99), 0);
    EXPECT_EQ(m_world.Person()->AddPersonItemEffect(item, nullptr, 9, -1), 0);
}

TEST_F(PersonSubEffectTest, StampsOfOneGroupInAnItemAreScaledByTheirNumber)
{
    CKVOperatorMng operators;
    const auto stamp = [](int id, const char* group) {
        return kvtest::TableRow(93, {{1, std::to_string(id)}, {4, group}, {10, "0"}});
    };
    kvtest::ScopedTableLoad<CItemAttribTable> gems(
        g_GemTable, stamp(495001, "7") + stamp(495002, "7") + stamp(495003, "8") + stamp(495004, "-1"));
    const struct
    {
        const char* name;
        int self;
        std::vector<int> others;
        int mode;
        float factor;
    } cases[] = {
        {"alone", 495001, {495003}, 2, 1.0f},
        {"one other of the group", 495001, {495002, 495003}, 1, 0.9f},
        {"two others of the group", 495001, {495002, 495002, 495003}, 1, 0.8f},
        {"no group", 495004, {495004}, 2, 1.0f},
    };
    for (const auto& c : cases)
    {
        CKVPlayer* player = m_world.Player(3, 30);
        CKVItem* holder = m_world.Item(20001, player);
        CKVItem* item = m_world.Item(c.self, holder);
        for (int id : c.others) m_world.Item(id, holder);
        SKVSubEffect effect;
        effect.nEffectID = 70;
        effect.nEffectType = kInertType;
        ASSERT_EQ(item->SetItemEffect(0, &effect), 1);
        item->SetSubEffectFlags(0, 1);
        ASSERT_EQ(player->AddPersonItemEffect(item, holder, 9, -1), 1) << c.name;
        ASSERT_EQ(player->GetPersonSubEffectList().size(), 1u) << c.name;
        const SKVPersonSubEffect& r = player->GetPersonSubEffectList().front();
        EXPECT_EQ(r.byScaleMode, c.mode) << c.name;
        EXPECT_FLOAT_EQ(r.fScaleFactor, c.factor) << c.name;
        int count = -1;
        EXPECT_EQ(item->CheckIsSameStamp(count), c.mode == 1 ? 1 : 0) << c.name;
        EXPECT_EQ(count, static_cast<int>(c.factor == 0.9f ? 1 : c.factor == 0.8f ? 2 : 0)) << c.name;
    }
}

TEST_F(PersonSubEffectTest, RequirementModifiersGoToThePlayersClient)
{
    CKVPlayer* player = m_world.Player(3, 30);
    SEquipNeedAttChange& change = player->GetEquipNeedAttChange();
    for (int i = 0; i < 6; ++i) change.nValue[i] = i + 1;
    change.fFactor = 1.5f;
    player->SetEffectNeedReduce(10, 9);  // the level reduction is the first modifier
    EXPECT_EQ(change.nValue[0], 9);
    player->SendEquipNeedAttChange();
    m_world.Person()->SendEquipNeedAttChange();
    ASSERT_EQ(m_host.clientPacks.size(), 1u);
    const auto& bytes = m_host.clientPacks[0].bytes;
    ASSERT_EQ(bytes.size(), 38u);
    EXPECT_EQ(PackWord(bytes, 2), 13547);
    EXPECT_EQ(PackWord(bytes, 4), 0xFFFF);
    EXPECT_EQ(PackWord(bytes, 6), 0xFFFF);
    EXPECT_EQ(PackWord(bytes, 8), 0xFFFF);
    const std::vector<uint8_t> data(bytes.begin() + 10, bytes.end());
    EXPECT_EQ(data, (std::vector<uint8_t>{9, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0,    0,    4,    0,
                                          0, 0, 5, 0, 0, 0, 6, 0, 0, 0, 0x00, 0x00, 0xC0, 0x3F}));
}

TEST_F(PersonSubEffectTest, AppliedEffectsAreTakenBackOnReplacementAndDeath)
{
    CKVSubEffectNewMng* mng = CKVSubEffectNewMng::m_pSubEffectNewMng;
    CKVPerson* person = m_world.Person();
    const float base = mng->GetEffectProp(person, 40, 0, 0);
    SKVPersonSubEffect r = TimedRecord(70, 1, -1.0f);
    r.sEffect.nEffectType = 40;
    r.sEffect.nValueKind = 2;  // additive
    r.sEffect.fValue = 10.0f;
    ASSERT_EQ(person->AddPersonSubEffect(&r), 1);
    person->DoPersonSubEffect(1.0f, -1.0f, -1.0f, 0);
    EXPECT_FLOAT_EQ(mng->GetEffectProp(person, 40, 0, 0), base + 10.0f);

    // The equal record replaces the applied one, which is taken back first.
    r.sEffect.fValue = 15.0f;
    ASSERT_EQ(person->AddPersonSubEffect(&r), 1);
    EXPECT_EQ(person->GetPersonSubEffectList().size(), 1u);
    EXPECT_FLOAT_EQ(mng->GetEffectProp(person, 40, 0, 0), base);
    person->DoPersonSubEffect(1.0f, -1.0f, -1.0f, 0);
    person->DoPersonSubEffect(1.0f, -1.0f, -1.0f, 0);  // applied once only
    EXPECT_FLOAT_EQ(mng->GetEffectProp(person, 40, 0, 0), base + 15.0f);

    person->ClearSubEffectByDead();
    EXPECT_TRUE(person->GetPersonSubEffectList().empty());
    EXPECT_FLOAT_EQ(mng->GetEffectProp(person, 40, 0, 0), base);

    // A dispel effect turns its switch on; the check then clears the beneficial statuses.
    SSubeffectStatus& status = person->GetSubEffectStatusInfo();
    status.SetFlag(20, 1, 0, 1, 50.0f, 1, 0);
    status.SetFlag(21, 1, 0, 1, 50.0f, -1, 0);
    SKVPersonSubEffect dispel = TimedRecord(71, 1, 1.0f);
    dispel.sEffect.nEffectType = 160;
    ASSERT_EQ(person->AddPersonSubEffect(&dispel), 1);
    person->LogicFrame(1);
    EXPECT_FLOAT_EQ(status.GetFlagTime(20), 1.1f - 1.0f);
    EXPECT_FLOAT_EQ(status.GetFlagTime(21), 49.0f);
    EXPECT_EQ(person->GetEffectSwitchStatus(8), 0);
}
}  // namespace
