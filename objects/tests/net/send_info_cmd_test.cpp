#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "objects/net/SendInfoCmd.h"
#include "objects/net/WireEncoding.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/game_server_answers.h"

namespace
{
using kvtest::Bytes;
using kvtest::LoadRecord;
using kvtest::Saved;
using kvtest::SaveRecord;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(WireEncoding, CoordinatesHundredthsAndTurnsConvertAsWritten)
{
    struct SCase
    {
        float value;
        int16_t coord;
        float coordBack;
        int16_t hundredths;
    };
    const SCase cases[] = {
        {12.34f, 247, 247 * 0.05f, 1234},
        {-12.34f, -246, -246 * 0.05f, -1233},
        {0.0f, 0, 0.0f, 0},
        {1700.0f, static_cast<int16_t>(34000 - 65536), (34000 - 65536) * 0.05f, static_cast<int16_t>(170000 & 0xFFFF)},
        // No int form: the field is 0, and nothing undefined happens on the way.
        {kNaN, 0, 0.0f, 0},
        {kInf, 0, 0.0f, 0},
        {-kInf, 0, 0.0f, 0},
        {3e30f, 0, 0.0f, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(objwire::EncodeCoord(c.value), c.coord);
        EXPECT_FLOAT_EQ(objwire::DecodeCoord(c.coord), c.coordBack);
        EXPECT_EQ(objwire::EncodeHundredths(c.value), c.hundredths);
    }
    EXPECT_NEAR(objwire::DecodeCoord(247), 12.35f, 1e-5f);
    EXPECT_NEAR(objwire::DecodeCoord(-246), -12.3f, 1e-5f);

    struct STurn
    {
        float angle;
        uint8_t byte;
        float back;
    };
    const STurn turns[] = {
        {1.0f, 40, 40 * 0.024543693f},
        {4.0f, 162, -94 * 0.024543693f},
        {-1.0f, static_cast<uint8_t>(-40), -40 * 0.024543693f},
        {7.0f, 29, 29 * 0.024543693f},  // 285 % 256
        {kNaN, 0, 0.0f},
        {kInf, 0, 0.0f},
    };
    for (const STurn& t : turns)
    {
        SCOPED_TRACE(t.angle);
        EXPECT_EQ(static_cast<uint8_t>(objwire::EncodeTurn(t.angle)), t.byte);
        EXPECT_FLOAT_EQ(objwire::DecodeTurn(static_cast<int8_t>(t.byte)), t.back);
    }
    EXPECT_NEAR(objwire::DecodeTurn(40), 0.98175f, 1e-5f);
    EXPECT_NEAR(objwire::DecodeTurn(static_cast<int8_t>(162)), -2.3071f, 1e-4f);
}

// Each record's saved bytes, and the record read back from them.
TEST(SendInfoCmd, RecordsSaveTheirTablesByteForByte)
{
    CIdleInfo idle;
    idle.m_fX = 12.34f;
    idle.m_fZ = -12.34f;
    EXPECT_EQ(SaveRecord(idle), Saved(Bytes().u8(0).u16(247).u16(static_cast<uint16_t>(-246))).vec());
    ASSERT_EQ(SaveRecord(idle).size(), 7u);

    CSetDirInfo dir;
    dir.m_fX = 1.5f;
    dir.m_fZ = -2.0f;
    dir.m_fDir = 3.0f;
    EXPECT_EQ(SaveRecord(dir), Saved(Bytes().u32(1000).f32(1.5f).f32(-2.0f).f32(3.0f)).vec());
    ASSERT_EQ(SaveRecord(dir).size(), 18u);

    CMoveInfo move;
    move.m_fX = 1.0f;
    move.m_fZ = 2.0f;
    move.m_fDestX = -3.0f;
    move.m_fDestZ = 4.0f;
    move.m_bRunning = 1;
    move.m_nLogic = 5;
    move.m_dwTargetCRID = 0xFFFFFFFFu;
    move.m_nAttackObjID = 77;
    move.m_fAttackTimer = -1.0f;
    const Bytes moveBody = Bytes()
                               .u32(0)
                               .u16(20)
                               .u16(40)
                               .u16(static_cast<uint16_t>(-59))
                               .u16(80)
                               .u8(0x85)
                               .u32(0xFFFFFFFF)
                               .i32(77)
                               .u16(static_cast<uint16_t>(-99));
    EXPECT_EQ(SaveRecord(move), Saved(moveBody).vec());
    ASSERT_EQ(SaveRecord(move).size(), 25u);

    CDoAttackInfo attack;
    attack.m_nTargetLogic = -2;
    attack.m_fDir = 1.0f;
    attack.m_byAttackFlags = 0x05;
    attack.m_fX = 1.0f;
    attack.m_fZ = 2.0f;
    attack.m_fTargetX = 3.0f;
    attack.m_fTargetZ = 4.0f;
    attack.m_dwSkillID = 900;
    attack.m_dwAttackStep = 2;
    attack.m_dwTargetCRID = 31;
    attack.m_nAttackObjID = 12;
    attack.m_fAttackTimer = 0.5f;
    const Bytes attackBody =
        Bytes().u8(0).u8(0xFE).u8(40).u8(5).u16(20).u16(40).u16(60).u16(80).u32(900).u32(2).u32(31).i32(12).u16(50);
    EXPECT_EQ(SaveRecord(attack), Saved(attackBody).vec());
    ASSERT_EQ(SaveRecord(attack).size(), 32u);

    CDeathInfo death;
    EXPECT_EQ(SaveRecord(death), Saved(Bytes().u32(1000).f32(0).f32(0).u32(1000).f32(FLT_MAX)).vec());
    ASSERT_EQ(SaveRecord(death).size(), 22u);
    EXPECT_EQ(death.m_fDeathValue, 3.4028235e38f);

    CMuRectifyInfo mu;
    mu.m_wUnitX = 5;
    mu.m_wUnitZ = 7;
    EXPECT_EQ(SaveRecord(mu), Saved(Bytes().u8(0x50).u8(0xC0).u8(0x01)).vec());

    CSoulInfo soul;
    soul.m_dwSoulTargetID = 9;
    soul.m_fLockTime = 2.5f;
    soul.m_dwSoulTargetCRID = 44;
    EXPECT_EQ(SaveRecord(soul), Saved(Bytes().u32(1001).u32(9).f32(2.5f).u32(44)).vec());
    ASSERT_EQ(SaveRecord(soul).size(), 18u);

    // Back again.
    CMoveInfo move2;
    ASSERT_EQ(LoadRecord(move2, SaveRecord(move)), 25);
    EXPECT_EQ(move2.m_bRunning, 1);
    EXPECT_EQ(move2.m_nLogic, 5);
    EXPECT_FLOAT_EQ(move2.m_fDestX, -59 * 0.05f);
    EXPECT_EQ(move2.m_nAttackObjID, 77);
    EXPECT_FLOAT_EQ(move2.m_fAttackTimer, -0.99f);

    CDoAttackInfo attack2;
    ASSERT_EQ(LoadRecord(attack2, SaveRecord(attack)), 32);
    EXPECT_EQ(attack2.m_nTargetLogic, -2);
    EXPECT_EQ(attack2.m_byAttackFlags, 5);
    EXPECT_FLOAT_EQ(attack2.m_fDir, 40 * objwire::kTurnStep);
    EXPECT_EQ(attack2.m_dwSkillID, 900u);
    EXPECT_FLOAT_EQ(attack2.m_fTargetZ, 4.0f);

    CMuRectifyInfo mu2;
    ASSERT_EQ(LoadRecord(mu2, SaveRecord(mu)), 5);
    EXPECT_EQ(mu2.m_wUnitX, 5);
    EXPECT_EQ(mu2.m_wUnitZ, 7);

    CDeathInfo death2;
    death2.m_fDeathValue = 1.0f;
    ASSERT_EQ(LoadRecord(death2, SaveRecord(death)), 22);
    EXPECT_EQ(death2.m_fDeathValue, FLT_MAX);
}

TEST(SendInfoCmd, TheSoldierRecordsKeepTheirDefaultsAndLayouts)
{
    CChangeEquipmentInfo equip;
    EXPECT_EQ(SaveRecord(equip), Saved(Bytes().u32(1000).i32(0).u32(0xFFFFFFFF).i32(0)).vec());
    CChangeRideEquipInfo rideEquip;
    EXPECT_EQ(SaveRecord(rideEquip), Saved(Bytes().u32(1000).i32(0).u32(0xFFFFFFFF)).vec());
    CRideInfo ride;
    EXPECT_EQ(SaveRecord(ride), Saved(Bytes().u32(1000).u32(0xFFFFFFFF).i32(0)).vec());
    CFootballInfo ball;
    EXPECT_EQ(SaveRecord(ball), Saved(Bytes().u32(1000).u32(0xFFFFFFFF)).vec());
    CUseKvItemInfo use;
    EXPECT_EQ(SaveRecord(use), Saved(Bytes().u32(0).u32(0)).vec());
    CDoActionInfo action;
    EXPECT_EQ(SaveRecord(action), Saved(Bytes().u32(1000).u32(0xFFFFFFFF).u32(0xFFFFFFFF).i32(1).fill(0, 24)).vec());
    CBeatBackInfo beat;
    beat.m_nBeHitKind = 0x1FE;
    beat.m_fDir = 4.0f;
    beat.m_fValue = 8.0f;
    EXPECT_EQ(SaveRecord(beat), Saved(Bytes().u32(0).u8(0xFE).u8(162).f32(8.0f)).vec());
    CBeatBackInfo beat2;
    ASSERT_GT(LoadRecord(beat2, SaveRecord(beat)), 0);
    EXPECT_EQ(beat2.m_nBeHitKind, 0xFE);

    CPosRectifyInfo rectify;
    rectify.m_fX = 3.0f;
    EXPECT_EQ(SaveRecord(rectify), Saved(Bytes().u32(1000).f32(3.0f).f32(0)).vec());
}

// The loopback game server's answer to a walk: the unit's update command 7 whose data loads
// whole as the move record, running from the unit's place to the target.
TEST(SendInfoCmd, TheTestServersWalkAnswerLoadsAsAMoveRecord)
{
    const std::vector<uint8_t> pack = kvtest::UnitMoveUpdatePack(0x10000u, 32.0f, 31.5f, 40.25f, -2.5f);
    ASSERT_GT(pack.size(), 14u);
    EXPECT_EQ(pack[0] | pack[1] << 8, static_cast<int>(pack.size()));
    EXPECT_EQ(pack[2] | pack[3] << 8, 12103);
    EXPECT_EQ(pack[4] | pack[5] << 8, 7);
    EXPECT_EQ(kvtest::Hex(pack.data() + 10, 4), kvtest::Hex(Bytes().u32(0x10000u)));
    const std::vector<uint8_t> data(pack.begin() + 14, pack.end());
    CMoveInfo move;
    ASSERT_EQ(LoadRecord(move, data), static_cast<int>(data.size()));
    EXPECT_FLOAT_EQ(move.m_fX, 32.0f);
    EXPECT_FLOAT_EQ(move.m_fZ, 31.5f);
    EXPECT_FLOAT_EQ(move.m_fDestX, 40.25f);
    EXPECT_FLOAT_EQ(move.m_fDestZ, -2.5f);
    EXPECT_EQ(move.m_bRunning, 1);
    EXPECT_EQ(move.m_nLogic, 1);
}

TEST(SendInfoCmd, AVersion1000SoulRecordHasNoReceiverID)
{
    CSoulInfo soul;
    ASSERT_EQ(LoadRecord(soul, Saved(Bytes().u32(1000).u32(9).f32(1.5f)).vec()), 14);
    EXPECT_EQ(soul.m_dwSoulTargetID, 9u);
    EXPECT_FLOAT_EQ(soul.m_fLockTime, 1.5f);
    EXPECT_EQ(soul.m_dwSoulTargetCRID, 0xFFFFFFFFu);
}

TEST(SendInfoCmd, ACutRecordIsRefusedAndReported)
{
    kvtest::ErrorLogCapture capture;
    CDoAttackInfo attack;
    std::vector<uint8_t> bytes = SaveRecord(attack);
    for (size_t n = 1; n < bytes.size(); ++n)
    {
        CDoAttackInfo cut;
        EXPECT_EQ(LoadRecord(cut, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n))), -1) << n;
    }
    const auto lines = capture.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines[0], ::testing::HasSubstr("SendInfoBase"));
}

TEST(SendInfoCmd, APlaceOrHeadingThatIsNotFiniteIsRefused)
{
    const float bad[] = {kNaN, kInf, -kInf};
    for (float value : bad)
    {
        SCOPED_TRACE(value);
        CSetPosInfo pos;
        pos.m_fX = 1.0f;
        EXPECT_EQ(LoadRecord(pos, Saved(Bytes().u32(1000).f32(value).f32(2.0f)).vec()), -1);
        EXPECT_EQ(pos.m_fX, 1.0f);

        CSetDirInfo dir;
        EXPECT_EQ(LoadRecord(dir, Saved(Bytes().u32(1000).f32(1.0f).f32(2.0f).f32(value)).vec()), -1);
        EXPECT_EQ(dir.m_fDir, 0.0f);

        CDeathInfo death;
        EXPECT_EQ(LoadRecord(death, Saved(Bytes().u32(1000).f32(1.0f).f32(value).u32(1000).f32(1.0f)).vec()), -1);

        CDoActionInfo action;
        EXPECT_EQ(
            LoadRecord(
                action,
                Saved(Bytes().u32(1000).u32(1).u32(2).i32(1).f32(0).f32(0).f32(0).f32(0).f32(value).f32(0)).vec()),
            -1);
    }
}
}  // namespace
