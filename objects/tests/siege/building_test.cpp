#include <gtest/gtest.h>

#include <vector>

#include "../core/game_obj_test_env.h"
#include "base/records/CommandInfo.h"
#include "objects/battle/BattleUnit.h"
#include "objects/siege/Building.h"
#include "objects/siege/IndicateFlag.h"
#include "system/command/ObjManager.h"
#include "system/game/GameEvent.h"
#include "system/scene/GridObjFormLib.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
class BuildingFormLib
{
public:
    BuildingFormLib()
    {
        lib.New();
        for (uint32_t id : {1u, 2u, 3u})
        {
            SGridObjForm form;
            form.m_dwID = id;
            form.AddTag(0, 0, static_cast<uint16_t>(id), 0, 7, -1, 0.0f, 0.0f, 1, 1, -1);
            lib.AddForm(&form);
        }
    }
    CGridObjFormLib lib;
};

class TestBuilding : public CBuilding
{
public:
    TestBuilding()
    {
        SGridObjInit init;
        init.m_byNumFormIDs = 3;
        init.m_dwFormIDs[0] = 1;
        init.m_dwFormIDs[1] = 2;
        init.m_dwFormIDs[2] = 3;
        SpecifyForms(&init);
    }
    void GridSerialize(CBXArchive& ar) { CGridObj::Serialize(ar); }
};

class TestMartial : public CBldMartial
{
public:
    TestMartial() { m_nObjType = 100; }
    void SetBanner(CIndicateFlag* banner) { m_pBanner = banner; }
    void BuildingSerialize(CBXArchive& ar) { CBuilding::Serialize(ar); }
};

class GarrisonUnit : public CBattleUnit
{
public:
    GarrisonUnit() { m_nObjType = 1100; }
};

std::vector<uint8_t> StateRecord(int32_t index, int32_t mode)
{
    CBuildingStateInfo info;
    info.nID = index;
    info.nState = mode;
    std::vector<uint8_t> bytes(64);
    const int n = info.SaveToBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
    bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return bytes;
}

TEST(Building, ScriptStatesChooseFormsAndBoundTheNetworkIndex)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    BuildingFormLib forms;
    TestBuilding building;
    EXPECT_EQ(building.GetObjType(), 0);
    const std::vector<uint8_t> two = StateRecord(2, 1);
    ASSERT_FALSE(two.empty());
    EXPECT_EQ(building.DealScriptCmd(1, two.data(), static_cast<DWORD>(two.size())), 1);
    EXPECT_EQ(building.GetCurrentFormIndex(), 0);  // other kinds are ignored
    EXPECT_EQ(building.DealScriptCmd(0, two.data(), static_cast<DWORD>(two.size())), 1);
    EXPECT_EQ(building.GetCurrentFormIndex(), 2);
    // An index the building does not have falls back to form 0 and plays nothing.
    for (int32_t bad : {200, -7, 0x7FFFFFFF})
    {
        const std::vector<uint8_t> rec = StateRecord(bad, 1);
        EXPECT_EQ(building.DealScriptCmd(0, rec.data(), static_cast<DWORD>(rec.size())), 1);
        EXPECT_EQ(building.GetCurrentFormIndex(), 0) << bad;
        building.SetCurrentFormIndex(1, 0);
    }
    // A short record changes nothing.
    EXPECT_EQ(building.DealScriptCmd(0, two.data(), 3), 1);
    EXPECT_EQ(building.GetCurrentFormIndex(), 1);
}

TEST(Building, ScriptIdDefaultsTo65535InAttributeFiles)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    kvtest::TempDir dir;
    const std::string without = dir.WriteFile("a.ini", "[Attrib]\r\nPlaceName=12\r\n");
    const std::string with = dir.WriteFile("b.ini", "[Attrib]\r\nScriptID=77\r\n");
    TestBuilding a, b;
    EXPECT_EQ(a.GetScriptID(), 0xFFFFFFFFu);
    EXPECT_EQ(a.LoadAttribs(without.c_str()), 0);
    EXPECT_EQ(a.GetScriptID(), 65535u);
    EXPECT_EQ(a.GetPlacenameTextID(), 12u);
    b.LoadAttribs(with.c_str());
    EXPECT_EQ(b.GetScriptID(), 77u);
    EXPECT_EQ(b.GetPlacenameTextID(), 0xFFFFFFFFu);
}

class BuildingRecord : public ::testing::TestWithParam<uint8_t>
{
};

TEST_P(BuildingRecord, ReadsEachVersion)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    const uint8_t version = GetParam();
    TestBuilding source;
    std::vector<uint8_t> bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            source.GridSerialize(ar);
            return 0;
        });
    kvtest::Bytes tail;
    tail.u8(version);
    if (version < 4) tail.u8(1).u8(2).u8(3);
    if (version >= 3) tail.u32(4242);
    bytes.insert(bytes.end(), tail.vec().begin(), tail.vec().end());
    TestBuilding loaded;
    const auto r = kvtest::Load(bytes,
                                [&](CBXArchive& ar)
                                {
                                    loaded.Serialize(ar);
                                    return 0;
                                });
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.consumed, static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(loaded.GetScriptID(), version >= 3 ? 4242u : 0xFFFFFFFFu);
    if (version == 4)
    {
        loaded.SetScriptID(4242);
        const std::vector<uint8_t> again = kvtest::Store(
            [&](CBXArchive& ar)
            {
                loaded.Serialize(ar);
                return 0;
            });
        EXPECT_EQ(kvtest::Hex(again), kvtest::Hex(bytes));
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, BuildingRecord, ::testing::Values(1, 2, 3, 4));

TEST(BldMartial, GarrisonHoldsAtMost32BattleUnits)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    TestMartial fort;
    EXPECT_EQ(fort.AttachGarrisoningUnit(1), E_FAIL);  // no manager before Build
    ASSERT_EQ(fort.Build(), S_OK);
    g_CRTable.AddCmdReceiver_TypeClient_GenID(&fort);
    std::vector<std::unique_ptr<GarrisonUnit>> units;
    for (int i = 0; i < 33; ++i)
    {
        units.push_back(std::make_unique<GarrisonUnit>());
        g_CRTable.AddCmdReceiver_TypeClient_GenID(units.back().get());
    }
    for (int i = 0; i < 32; ++i) ASSERT_EQ(fort.AttachGarrisoningUnit(units[i]->GetCRID()), S_OK) << i;
    EXPECT_EQ(units[0]->GetGarrisoningBuildingCRID(), fort.GetCRID());
    EXPECT_EQ(fort.AttachGarrisoningUnit(units[32]->GetCRID()), E_FAIL);
    EXPECT_FALSE(units[32]->IsGarrisoning());
    EXPECT_EQ(fort.GetNumGarrisonUnits(), 32u);

    objtest::TestColumnObj column;
    g_CRTable.AddCmdReceiver_TypeClient_GenID(&column);
    ASSERT_EQ(fort.DetachGarrisoningUnit(units[5]->GetCRID()), S_OK);
    EXPECT_EQ(fort.AttachGarrisoningUnit(column.GetCRID()), E_FAIL);
    EXPECT_EQ(fort.DetachGarrisoningUnit(units[5]->GetCRID()), E_FAIL);
    EXPECT_EQ(fort.DetachGarrisoningUnit(0xFFFFFFFFu), E_FAIL);
    EXPECT_EQ(fort.GetNumGarrisonUnits(), 31u);
    for (auto& u : units) g_CRTable.RemoveCmdReceiver(u->GetCRID());
    g_CRTable.RemoveCmdReceiver(column.GetCRID());
    g_CRTable.RemoveCmdReceiver(fort.GetCRID());
    fort.Release();
}

TEST(BldMartial, OccupationNeedsABannerAndAnnouncesToAllSides)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CGameEventCenter centre;
    TestMartial fort;
    EXPECT_EQ(fort.BeOccupied(1), E_FAIL);
    EXPECT_EQ(fort.GetBannerCRID(), 0xFFFFFFFFu);
    EXPECT_EQ(fort.GetBannerPos(), fort.GetCenterPos());
    CIndicateFlag banner;
    fort.SetBanner(&banner);
    fort.SetPos(6.0f, 0.0f, 9.0f, 1);
    EXPECT_EQ(fort.BeOccupied(255), S_OK);
    ASSERT_NE(centre.GetLastEvent(), nullptr);
    EXPECT_FALSE(centre.GetLastEvent()->IsHaveRollingHelp());
    EXPECT_EQ(fort.BeOccupied(1), S_OK);
    const CGameEvent* event = centre.GetLastEvent();
    EXPECT_TRUE(event->IsHaveRollingHelp());
    EXPECT_TRUE(event->IsHaveRadarEvent());
    EXPECT_FLOAT_EQ(event->GetPos().z, 9.0f);
    EXPECT_EQ(std::u16string(event->GetRollingHelp().szText), u"XXX Captured... temp string");
    EXPECT_FLOAT_EQ(event->GetRollingHelp().fScale, 1.5f);
    EXPECT_EQ(event->GetRollingHelp().dwColor, 0xFFFFFF00u);
    fort.SetBanner(nullptr);
}

struct MartialRecordCase
{
    uint32_t version;
    bool hasHP;
    std::vector<uint32_t> places;  // version 2: the 32 places
    size_t garrison;
};

class BldMartialRecord : public ::testing::TestWithParam<MartialRecordCase>
{
};

TEST_P(BldMartialRecord, ReadsEachVersion)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    const MartialRecordCase& c = GetParam();
    TestMartial source;
    std::vector<uint8_t> bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            source.BuildingSerialize(ar);
            return 0;
        });
    kvtest::Bytes tail;
    tail.u32(c.version);
    if (c.hasHP) tail.f32(7.5f);
    if (c.version == 2)
    {
        tail.u32(3);
        for (uint32_t crid : c.places) tail.u32(crid);
    }
    if (c.version >= 3)
    {
        CObjManager mng;
        mng.Build(8, 0, 8, 8, 0);
        mng.AttachObj(11);
        mng.AttachObj(12);
        const std::vector<uint8_t> rec = kvtest::Store(
            [&](CBXArchive& ar)
            {
                mng.Serialize(ar);
                return 0;
            });
        tail.raw(rec.data(), rec.size());
    }
    bytes.insert(bytes.end(), tail.vec().begin(), tail.vec().end());
    TestMartial loaded;
    ASSERT_EQ(loaded.Build(), S_OK);
    const auto r = kvtest::Load(bytes,
                                [&](CBXArchive& ar)
                                {
                                    loaded.Serialize(ar);
                                    return 0;
                                });
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.consumed, static_cast<int64_t>(bytes.size()));
    EXPECT_FLOAT_EQ(loaded.GetStoredBannerHP(), c.hasHP ? 7.5f : 3.4028235e38f);
    EXPECT_EQ(loaded.GetNumGarrisonUnits(), c.garrison);
    if (c.version == 2)
    {
        EXPECT_EQ(loaded.GetGarrisonUnitCRID(0), 21u);
        EXPECT_EQ(loaded.GetGarrisonUnitCRID(1), 0u);
        EXPECT_EQ(loaded.GetGarrisonUnitCRID(2), 23u);
    }
    loaded.Release();
}

std::vector<uint32_t> VersionTwoPlaces()
{
    std::vector<uint32_t> places(32, 0xFFFFFFFFu);
    places[0] = 21;
    places[1] = 0;
    places[31] = 23;
    return places;
}

INSTANTIATE_TEST_SUITE_P(Versions, BldMartialRecord,
                         ::testing::Values(MartialRecordCase{1, false, {}, 0},
                                           MartialRecordCase{2, false, VersionTwoPlaces(), 3},
                                           MartialRecordCase{3, false, {}, 2}, MartialRecordCase{4, true, {}, 2}));

// A garrison whose array cannot be built refuses the whole record: loaded without it, the
// building would save a record that a built building cannot read back.
TEST(BldMartial, AnUnreadableGarrisonRefusesTheRecord)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    kvtest::ErrorLogCapture capture;
    TestMartial source;
    std::vector<uint8_t> bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            source.BuildingSerialize(ar);
            return 0;
        });
    kvtest::Bytes tail;
    tail.u32(4).f32(7.5f).u32(1).u32(CObjManager::kMaxStoredSlots + 1).u32(8).u32(8).i32(0).i32(0).u32(1).u32(11);
    bytes.insert(bytes.end(), tail.vec().begin(), tail.vec().end());
    TestMartial loaded;
    ASSERT_EQ(loaded.Build(), S_OK);
    const auto r = kvtest::Load(bytes,
                                [&](CBXArchive& ar)
                                {
                                    loaded.Serialize(ar);
                                    return 0;
                                });
    EXPECT_EQ(r.result, -2);
    EXPECT_EQ(capture.Texts().size(), 1u);
    loaded.Release();
}

TEST(IndicateFlag, StatesFinishByThemselvesAndHPStaysInRange)
{
    objtest::World world;
    CIndicateFlag banner;
    EXPECT_EQ(banner.GetObjType(), 1001);
    ASSERT_EQ(banner.Init(nullptr), S_OK);
    EXPECT_TRUE(banner.IsFallen());
    EXPECT_EQ(banner.GetSide(), 255);
    // Without animations raising ends at once and falling ends fallen.
    banner.SetBannerState(CIndicateFlag::BANNER_RAISING);
    EXPECT_TRUE(banner.IsRaised());
    banner.SetBannerState(CIndicateFlag::BANNER_FALLING);
    EXPECT_TRUE(banner.IsFallen());

    SIndicateFlagInit init;
    init.m_dwBelongBuildingCRID = 77;
    banner.Init(&init);
    EXPECT_EQ(banner.GetBelongBuildingCRID(), 77u);

    banner.OnNewObjAttrib();
    banner.SetMaxHP(10.0f);
    banner.SetHP(0.0f);
    banner.ModifyHP(-5.0f);
    EXPECT_FLOAT_EQ(banner.GetHP(), 0.01f);
    EXPECT_EQ(banner.IsCanBeAttacked(), 0);
    banner.RestoreHP(20.0f);
    EXPECT_FLOAT_EQ(banner.GetHP(), 10.0f);
    banner.RestoreHP(-3.0f);
    EXPECT_FLOAT_EQ(banner.GetHP(), 0.01f);
    // The scene object's own test never holds for a banner: it is never a target.
    banner.RestoreHP(5.0f);
    EXPECT_EQ(banner.IsCanBeAttacked(), 0);
}
}  // namespace
