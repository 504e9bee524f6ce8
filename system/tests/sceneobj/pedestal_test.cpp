#include "system/sceneobj/Pedestal.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/person/KVPerson.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "win32/carchive.h"
#include "win32/cfile.h"

namespace
{
TEST(Pedestal, DefaultsSpeedsAndMoveModes)
{
    SPedestal p;
    EXPECT_EQ(p.GetSpeed(0), 2.0f);
    EXPECT_EQ(p.m_byMoveMode, 1);
    EXPECT_EQ(p.IsTurnInstantly(), 1);
    p.m_fSpeed0 = 3.0f;
    p.m_fSpeed1 = 4.0f;
    p.m_fTurnSpeed = 0.0f;
    EXPECT_EQ(p.GetSpeed(0), 3.0f);
    EXPECT_EQ(p.GetSpeed(1), 4.0f);
    EXPECT_EQ(p.GetSpeed(7), 4.0f);
    EXPECT_EQ(p.IsTurnInstantly(), 0);
    for (const auto& [n, bits] : {std::pair{0, 1}, {1, 2}, {3, 8}, {4, 0}, {-1, 0}})
    {
        p.SetMoveModeByEnumMoveMode(n);
        EXPECT_EQ(p.m_byMoveMode, bits) << n;
    }
}

TEST(Pedestal, SpeedsAndModeFromTheRulesObject)
{
    const auto savedMove = gFormulaParaSet.KVF_Attrib_Calc_MoveSpeed;
    const auto savedTurn = gFormulaParaSet.KVF_Attrib_Calc_TurnSpeed;
    gFormulaParaSet.KVF_Attrib_Calc_MoveSpeed = {1.0f, 5.0f, 4};
    gFormulaParaSet.KVF_Attrib_Calc_TurnSpeed = {0.0f, 8.0f, 8};
    struct Case
    {
        int walk, run, mode, turn;
        float speed0, speed1;
        int moveMode;
        float turnSpeed;
    };
    for (const Case& c : {Case{2, 4, 1, 3, 3.0f, 5.0f, 2, 3.0f}, Case{0, 9, 3, -1, 1.0f, 5.0f, 8, -1.0f},
                          Case{-1, 1, 4, 20, 1.0f, 2.0f, 0, 8.0f}})
    {
        CKVPerson person;
        person.SetInt(46, c.walk);
        person.SetInt(11, c.run);
        person.SetInt(45, c.mode);
        person.SetInt(47, c.turn);
        SPedestal p;
        p.InitFromKvObject(&person);
        EXPECT_FLOAT_EQ(p.m_fSpeed0, c.speed0) << c.walk;
        EXPECT_FLOAT_EQ(p.m_fSpeed1, c.speed1) << c.run;
        EXPECT_EQ(p.m_byMoveMode, c.moveMode) << c.mode;
        EXPECT_FLOAT_EQ(p.m_fTurnSpeed, c.turnSpeed) << c.turn;
    }
    SPedestal untouched;
    untouched.InitFromKvObject(nullptr);
    EXPECT_EQ(untouched.GetSpeed(0), 2.0f);
    gFormulaParaSet.KVF_Attrib_Calc_MoveSpeed = savedMove;
    gFormulaParaSet.KVF_Attrib_Calc_TurnSpeed = savedTurn;
}

TEST(Pedestal, RecordOrderAndShortRecords)
{
    kvtest::TempDir dir;
    const std::string path = dir.File("pedestal.bin");
    SPedestal p;
    p.m_fSpeed0 = 3.0f;
    p.m_fSpeed1 = 4.0f;
    p.m_fTurnSpeed = 0.5f;
    p.m_byMoveMode = 4;
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        CArchive ar(&file, CArchive::store);
        p.Serialize(ar);
    }
    const std::string bytes = dir.ReadFile("pedestal.bin");
    const kvtest::Bytes expected = kvtest::Bytes().u32(0).f32(4.0f).f32(3.0f).f32(0.5f).u8(4);
    EXPECT_EQ(kvtest::Hex(bytes.data(), bytes.size()), kvtest::Hex(expected));

    for (size_t cut : {expected.size(), expected.size() - 1})
    {
        dir.WriteFile("in.bin", bytes.substr(0, cut));
        CFile file;
        ASSERT_TRUE(file.Open(dir.File("in.bin").c_str(), CFile::modeRead | CFile::typeBinary));
        SPedestal q;
        try
        {
            CArchive ar(&file, CArchive::load);
            q.Serialize(ar);
        }
        catch (const CArchiveException&)
        {
        }
        const bool whole = cut == expected.size();
        EXPECT_EQ(q.GetSpeed(0), whole ? 3.0f : 2.0f);
        EXPECT_EQ(q.m_byMoveMode, whole ? 4 : 1);
    }
}
}  // namespace
