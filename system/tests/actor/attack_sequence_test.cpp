#include "system/actor/AttackSequence.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <filesystem>
#include <string>

#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
std::string SequenceText(const kvtest::Bytes& b)
{
    return std::string(b.vec().begin(), b.vec().end());
}

// An empty attack-data record with `states` weapon states.
void PutEmptyAttackData(kvtest::Bytes& b, uint32_t value1, uint32_t states = 10)
{
    b.u32(1001).u32(value1).u32(0).u32(states);
    for (uint32_t i = 0; i < states; ++i) b.u32(1001).u32(0).u32(1001).u32(0);
}

// A bullet record of version 1001: value 1, shape, 12 effects, one skill element, then
// distance, values 12 and 13, size and flight.
void PutBullet1001(kvtest::Bytes& b)
{
    b.u32(1001).u32(4).i32(1).u32(12);
    for (int i = 0; i < 12; ++i) b.u32(1003).u32(100 + i).i32(0).i32(0).f32(0.5f).f32(0);
    b.u32(2).u32(33).u32(44).f32(6.0f).u32(12).u32(13).f32(0.7f).f32(0.9f);
}

SActionSegmentInfo Info(float length, float start, float end, DWORD segment = 0xFFFFFFFFu)
{
    SActionSegmentInfo info;
    info.m_fLength = length;
    info.m_fStartRef = start;
    info.m_fEndRef = end;
    info.m_dwActionSegmentID = segment;
    return info;
}
}  // namespace

TEST(AttackSequence, WeightsGiveDistanceAndTimeReferences)
{
    SAttackSequence_ActionInfo infos;
    const SActionSegmentInfo a = Info(1, 0, 1), b = Info(3, 0, 1);
    infos.InsertActionSegmentInfo(0, &a);
    infos.InsertActionSegmentInfo(99, &b);  // far beyond the count: appended
    ASSERT_EQ(infos.OptimizeActionSegmentInfo(), S_OK);
    EXPECT_EQ(infos.GetDistance(), 4.0f);
    EXPECT_EQ(infos.GetActionSegmentInfo(0)->m_fTimeRef, 0.25f);
    EXPECT_EQ(infos.GetActionSegmentInfo(1)->m_fTimeRef, 1.0f);
    EXPECT_EQ(infos.GetActionSegmentInfoStartTime(1), 1.0f);
    EXPECT_EQ(infos.GetActionSegmentInfoStartTime(2), FLT_MAX);
    EXPECT_EQ(infos.GetActionSegmentInfoIndexByTimeRef(1.5f), 2u);
    EXPECT_EQ(infos.GetActionSegmentInfoByTimeRef(1.5f), nullptr);
    EXPECT_EQ(infos.GetActionSegmentInfoIndexByTimeRef(0.3f), 1u);

    SAttackSequence_ActionInfo flat;
    const SActionSegmentInfo zero = Info(2, 0.5f, 0.5f);
    flat.InsertActionSegmentInfo(0, &zero);
    flat.GetActionSegmentInfo(0)->SetTimeRef(0.7f);
    EXPECT_EQ(flat.OptimizeActionSegmentInfo(), E_FAIL);
    EXPECT_EQ(flat.GetActionSegmentInfo(0)->m_fTimeRef, 0.7f);

    SAttackSequence_AttackInfo sets;
    SAttackSet set;
    sets.InsertAttackSetByTimeRef(0.5f, &set);
    sets.InsertAttackSetByTimeRef(0.2f, nullptr);
    EXPECT_EQ(sets.GetAttackSet(0)->m_fTimeRef, 0.2f);
    sets.RemoveAttackSetByTimeRef(0.9f);
    EXPECT_EQ(sets.GetAttackSetCount(), 2u);
    sets.RemoveAttackSetByTimeRef(0.3f);
    ASSERT_EQ(sets.GetAttackSetCount(), 1u);
    EXPECT_EQ(sets.GetAttackSet(0)->m_fTimeRef, 0.2f);
}

TEST(AttackSequence, BulletsShapesAndAssignment)
{
    SAttackBullet sector;
    sector.m_nShape = 1;
    sector.SetRadius(2.0f);
    EXPECT_EQ(sector.GetRadius(), 0.0f);
    sector.SetRadian(0.5f);
    EXPECT_EQ(sector.GetRadian(), 0.5f);
    EXPECT_EQ(sector.GetSkillElement(1), 0xFFFFFFFFu);
    sector.SetSkillElement(1, 5);
    sector.SetSkillElement(0, 6);
    EXPECT_EQ(sector.GetSkillElement(0), 6u);
    EXPECT_EQ(sector.GetEffect(12), nullptr);
    sector.m_dwRunValue3 = 9;
    SAttackBullet copy(sector);
    EXPECT_EQ(copy.m_dwRunValue3, 9u);
    SAttackBullet assigned;
    assigned = sector;
    EXPECT_EQ(assigned.m_dwRunValue3, 0u);
    EXPECT_EQ(assigned.m_fRunValue2, FLT_MAX);
    EXPECT_EQ(assigned.GetRadian(), 0.5f);
}

TEST(AttackSequence, FileRoundTripAndFlight)
{
    kvtest::TempDir dir;
    CAttackSequence seq;
    seq.SetAssociateAttackSpeed(0);
    SAttackData* data = seq.GetAttackData(2);
    data->dwAttackDataValue2 = 1;
    const SActionSegmentInfo a = Info(2, 0, 1, 7);
    data->GetActionInfo(3)->InsertActionSegmentInfo(0, &a);
    SAttackSet set;
    set.dwAttackSetValue = 1;
    SAttackBullet bullet;
    bullet.m_nFlightMode = 2;
    bullet.m_fFlight = 0.5f;
    bullet.dwBulletValue3 = 3;
    set.InsertAttack(0, &bullet);
    data->GetAttackInfo(3)->InsertAttackSetByTimeRef(0.6f, &set);
    EXPECT_FLOAT_EQ(seq.GetFlight(2, 3, 1.2f), 1.7f);
    EXPECT_EQ(seq.GetFlight(2, 4, 1.2f), 0.0f);
    EXPECT_EQ(seq.GetFlight(6, 3, 1.2f), 0.0f);
    EXPECT_EQ(seq.GetAttackData(6), nullptr);
    EXPECT_EQ(data->GetActionInfo(10), nullptr);

    const std::string path = dir.File("a.seq");
    EXPECT_EQ(seq.OptimizeActionSegmentInfo(), E_FAIL);  // most infos are empty
    ASSERT_EQ(seq.Serialize(path.c_str(), 1), S_OK);
    CAttackSequence back;
    ASSERT_EQ(back.Serialize(path.c_str(), 0), S_OK);
    EXPECT_EQ(back.IsAssociateAttackSpeed(), 0);
    EXPECT_EQ(back.GetDistance(2, 3), 2.0f);
    EXPECT_EQ(back.GetAttackData(2)->GetMoveMode(), 1);
    EXPECT_EQ(back.GetAttackData(2)->GetActionInfo(3)->GetActionSegmentInfo(0)->m_fTimeRef, 1.0f);
    EXPECT_FLOAT_EQ(back.GetFlight(2, 3, 1.2f), 1.7f);
    EXPECT_EQ(back.GetAttackData(2)->GetAttackInfo(3)->GetAttackSet(0)->GetAttack(0)->dwBulletValue3, 3u);
    ASSERT_EQ(back.Serialize(dir.File("b.seq").c_str(), 1), S_OK);
    EXPECT_TRUE(dir.ReadFile("b.seq") == dir.ReadFile("a.seq"));
}

TEST(AttackSequence, OlderVersionsAndExtraRecords)
{
    kvtest::TempDir dir;
    // Version 1001, eight attack-data records (the last two skipped), no speed switch.
    kvtest::Bytes b;
    b.u32(1001).i32(0).u32(0).u32(8);
    for (uint32_t i = 0; i < 8; ++i) PutEmptyAttackData(b, 50 + i);
    CAttackSequence seq;
    seq.SetAssociateAttackSpeed(0);
    ASSERT_EQ(seq.Serialize(dir.WriteFile("old.seq", SequenceText(b)).c_str(), 0), S_OK);
    EXPECT_EQ(seq.IsPlayerAttackSequence(), 0);
    EXPECT_EQ(seq.IsAssociateAttackSpeed(), 1);
    EXPECT_EQ(seq.GetAttackData(5)->dwAttackDataValue1, 55u);

    // A bullet of version 1001 inside a set of version 1001, in a data record of 11 states.
    kvtest::Bytes c;
    c.u32(1002).i32(1).u32(0).u32(1).u32(1001).u32(1).u32(2).u32(11);
    c.u32(1001).u32(0).u32(1001).u32(1).u32(1001).f32(0.4f).u32(1);
    PutBullet1001(c);
    for (uint32_t i = 1; i < 11; ++i) c.u32(1001).u32(0).u32(1001).u32(0);
    c.i32(0);
    CAttackSequence bullets;
    ASSERT_EQ(bullets.Serialize(dir.WriteFile("bullet.seq", SequenceText(c)).c_str(), 0), S_OK);
    const SAttackSet* set = bullets.GetAttackData(0)->GetAttackInfo(0)->GetAttackSet(0);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->dwAttackSetValue, 0u);
    const SAttackBullet* bullet = set->GetAttack(0);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->dwBulletValue1, 4u);
    EXPECT_EQ(bullet->GetRadian(), 0.7f);
    EXPECT_EQ(bullet->GetSkillElement(0), 33u);
    EXPECT_EQ(bullet->GetDistance(), 6.0f);
    EXPECT_EQ(bullet->m_fFlight, 0.9f);
    EXPECT_EQ(bullet->GetEffect(11)->m_dwEffectID, 111u);
    EXPECT_EQ(bullet->GetEffect(11)->m_fDelayTime, -1.0f);
    EXPECT_EQ(bullet->dwBulletValue3, 0u);
    EXPECT_EQ(bullet->m_nFlightMode, 0);
    EXPECT_EQ(bullet->dwBulletValue7, 0xFFFFFFFFu);
    EXPECT_EQ(bullet->dwBulletValue10, 1u);
    EXPECT_EQ(bullet->dwBulletValue12, 12u);
    EXPECT_EQ(bullets.IsAssociateAttackSpeed(), 0);

    // Short and missing files leave the cleaned state.
    CAttackSequence cut;
    cut.SetPlayerAttackSequence(0);
    EXPECT_EQ(cut.Serialize(dir.WriteFile("cut.seq", SequenceText(c).substr(0, 60)).c_str(), 0), E_FAIL);
    EXPECT_EQ(cut.IsPlayerAttackSequence(), 1);
    EXPECT_EQ(cut.GetAttackData(0)->dwAttackDataValue1, 0xFFFFFFFFu);
    EXPECT_EQ(cut.Serialize(dir.File("missing.seq").c_str(), 0), E_FAIL);
    EXPECT_EQ(cut.Serialize(nullptr, 0), E_FAIL);
}

TEST(AttackSequenceLib, ItemsReadOnFirstUse)
{
    kvtest::TempDir dir;
    std::filesystem::create_directories(dir.File("Data"));
    const std::string idx = dir.File("Data/AttackSequence.idx");
    CAttackSequence seq;
    seq.GetAttackData(1)->dwAttackDataValue1 = 8;
    ASSERT_EQ(seq.Serialize(dir.File("s.seq").c_str(), 1), S_OK);
    {
        CAttackSequenceLib writer;
        DWORD id = 0;
        ASSERT_EQ(writer.Create(idx.c_str(), "Sequence", 0), S_OK);
        ASSERT_EQ(writer.Import(dir.File("s.seq").c_str(), &id, 4), S_OK);
    }
    CAttackSequenceLib lib;
    EXPECT_EQ(CAttackSequenceLib::GetAttackSequenceLib(), &lib);
    ASSERT_EQ(lib.Load(idx.c_str(), 0, 1, 0, 0), S_OK);
    CAttackSequence* item = lib.GetSafeAttackSequence(4);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetAttackData(1)->dwAttackDataValue1, 8u);
    EXPECT_EQ(lib.GetAttackSequence(5), nullptr);
}

TEST(AttackSequence, EveryPrefixOfAFileIsRefused)
{
    kvtest::TempDir dir;
    CAttackSequence seq;
    const SActionSegmentInfo a = Info(1, 0, 1, 3);
    seq.GetAttackData(0)->GetActionInfo(0)->InsertActionSegmentInfo(0, &a);
    SAttackSet set;
    set.InsertAttack(0, nullptr);
    seq.GetAttackData(0)->GetAttackInfo(0)->InsertAttackSet(0, &set);
    ASSERT_EQ(seq.Serialize(dir.File("full.seq").c_str(), 1), S_OK);
    const std::string bytes = dir.ReadFile("full.seq");
    // Every cut point of the first attack data and around the end.
    for (size_t n = 0; n < bytes.size(); n += (n < 600 || n + 64 > bytes.size()) ? 1 : 97)
    {
        CAttackSequence back;
        EXPECT_EQ(back.Serialize(dir.WriteFile("p.seq", bytes.substr(0, n)).c_str(), 0), E_FAIL) << n;
        EXPECT_EQ(back.GetAttackData(0)->GetActionInfo(0)->GetActionSegmentInfoCount(), 0u) << n;
    }
}
