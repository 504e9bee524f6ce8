// The item box: its box state through property 22 on both sides, its map record and its init
// record.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "objects/battle/ItemBox.h"
#include "objects/net/SendObjInitData.h"
#include "rules/front/person/KVPerson.h"
#include "system/command/NetUpdateRecords.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"

namespace
{
using objtest::World;

std::vector<uint8_t> BoxRecordBytes(DWORD sceneID, float x, float z, int state, DWORD nameID = 0xFFFFFFFFu)
{
    CItemBoxInitData record;
    record.m_dwSceneID = sceneID;
    record.m_fX = x;
    record.m_fZ = z;
    record.m_fDir = 1.5f;
    record.m_nBoxState = state;
    record.m_dwNameTextID = nameID;
    std::vector<uint8_t> bytes(256);
    const int n = record.SaveToBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
    EXPECT_GT(n, 0);
    bytes.resize(static_cast<size_t>(n > 0 ? n : 0));
    return bytes;
}

int ApplyBoxRecord(CItemBox& box, const std::vector<uint8_t>& bytes)
{
    return box.SetInitData(7, bytes.data(), static_cast<DWORD>(bytes.size()));
}

int ReceiveBoxState(CItemBox& box, int32_t value)
{
    uint8_t prop[6];
    const uint16_t id = 22;
    std::memcpy(prop, &id, 2);
    std::memcpy(prop + 2, &value, 4);
    return box.ReceivePropValue(reinterpret_cast<const SNetUpdatePropHeader*>(prop));
}

TEST(ItemBox, PropertyTwentyTwoCarriesTheBoxStateBothWays)
{
    {
        World world(4, CODE_WORKMODE_CLIENT);
        CItemBox box;
        world.Place(&box, 5.5f, 5.5f);
        EXPECT_EQ(ReceiveBoxState(box, 2), 1);  // neither 0 nor 1: ignored
        EXPECT_EQ(box.GetItemBoxState(), 0);
        EXPECT_EQ(box.CalcMeshIndex(BUS_IDLE), 0);
        EXPECT_EQ(ReceiveBoxState(box, 1), 1);
        EXPECT_EQ(box.GetItemBoxState(), 1);
        EXPECT_EQ(box.IsEmptyBox(), 1);
        EXPECT_EQ(box.GetBattleUnitLogic(), BUL_DEATH);  // an opened box goes the way of the dead
        EXPECT_EQ(box.CalcMeshIndex(BUS_IDLE), 1);
        EXPECT_EQ(ReceiveBoxState(box, 0), 1);
        EXPECT_EQ(box.GetItemBoxState(), 0);
        box.Release();
    }
    World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    CItemBox box;
    world.Place(&box, 5.5f, 5.5f);
    box.InitChangePropArray();
    ASSERT_NE(box.GetPropInfo(22), nullptr);
    box.SetItemBoxState(2);
    EXPECT_EQ(box.GetPropInfo(22)->m_nStatus, NET_UPDATE_PROP_CHANGED);
    EXPECT_EQ(box.GetBattleUnitLogic(), BUL_IDLE);  // the server keeps its box standing
    EXPECT_EQ(box.CalcMeshIndex(BUS_IDLE), 1);
    const auto fill = [&box]
    {
        SNetUpdatePropInfo info;
        info.m_wPropID = 22;
        EXPECT_EQ(box.FillPropValue(&info), 1);
        int32_t v = -1;
        std::memcpy(&v, info.m_Value, 4);
        return v;
    };
    EXPECT_EQ(fill(), 0);  // no rules object: nothing filled
    box.SetKVObject(rules.Person());
    EXPECT_EQ(fill(), 2);
    box.SetKVObject(nullptr);
    box.Release();
}

TEST(ItemBox, TheMapRecordEndsWithVersion1001)
{
    World world(4, CODE_WORKMODE_CLIENT);
    CItemBox box;
    world.Place(&box, 5.5f, 5.5f);
    box.SetTravelAreaID(3);
    CBXMemoryFile file;
    file.Create(256, 256);
    {
        CBXArchive out(&file, CBXArchive::store);
        box.Serialize(out);
    }
    const uint8_t* bytes = file.GetBuffer();
    const size_t n = static_cast<size_t>(file.GetLength());
    ASSERT_GE(n, 12u);
    uint32_t tail[3] = {};
    std::memcpy(tail, bytes + n - 12, 12);
    EXPECT_EQ(tail[0], 0u);  // the NPC's version and travel area
    EXPECT_EQ(tail[1], 3u);
    EXPECT_EQ(tail[2], 1001u);

    CItemBox back;
    CBXMemoryFile in;
    in.CreateOnExternBuffer(bytes, static_cast<uint32_t>(n));
    CBXArchive ar(&in, CBXArchive::load);
    back.Serialize(ar);
    EXPECT_EQ(back.GetTravelAreaID(), 3);
    EXPECT_EQ(in.GetPosition(), static_cast<int64_t>(n));
    box.Release();
}

TEST(ItemBox, SetInitDataPlacesTheBoxOrSaysWhyNot)
{
    World world(4, CODE_WORKMODE_CLIENT);  // 16 x 16 units, scene 1
    kvtest::ErrorLogCapture capture;
    {
        // The box's own scene: a place outside is clamped 0.5 inside, by a plain move.
        CItemBox box;
        world.Place(&box, 5.5f, 5.5f);
        EXPECT_EQ(ApplyBoxRecord(box, BoxRecordBytes(1, 30.0f, 2.0f, 1)), 0);
        EXPECT_EQ(box.GetExcelID(), 7u);
        EXPECT_FLOAT_EQ(box.GetPos()->x, 15.5f);
        EXPECT_FLOAT_EQ(box.GetPos()->z, 2.0f);
        EXPECT_EQ(box.GetItemBoxState(), 1);
        EXPECT_EQ(box.GetBattleUnitLogic(), BUL_DEATH);
        box.Release();
    }
    {
        // Another scene that no scene manager knows: logged, not fatal.
        CItemBox box;
        EXPECT_EQ(ApplyBoxRecord(box, BoxRecordBytes(42, 3.0f, 3.0f, 2)), 0);
        EXPECT_EQ(box.GetItemBoxState(), 2);
        EXPECT_FALSE(box.IsDead());
        // The scene it names is its own (none), and it stands in none: it dies.
        EXPECT_EQ(ApplyBoxRecord(box, BoxRecordBytes(0xFFFFFFFFu, 3.0f, 3.0f, 0)), E_FAIL);
        EXPECT_TRUE(box.IsDead());
        box.Release();
    }
    std::vector<std::string> lines;
    for (const std::string& line : capture.Lines())
        if (line.find("CItemBox") != std::string::npos) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("CItemBox::SetInitData pScene = NULL, scene id=42"), std::string::npos);
    EXPECT_NE(lines[0].find("243"), std::string::npos);
    EXPECT_NE(lines[1].find("CItemBox::SetInitData GetScene() = NULL, scene id=4294967295"), std::string::npos);
    EXPECT_NE(lines[1].find("260"), std::string::npos);
    EXPECT_NE(lines[1].find("ItemBox"), std::string::npos);
}

TEST(ItemBox, ARecordThatDoesNotLoadChangesNothing)
{
    World world(4, CODE_WORKMODE_CLIENT);
    CItemBox box;
    world.Place(&box, 5.5f, 5.5f);
    std::vector<uint8_t> bytes = BoxRecordBytes(1, 3.0f, 3.0f, 1);
    for (size_t cut : {size_t{0}, size_t{3}, bytes.size() - 1})
    {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_EQ(box.SetInitData(7, part.empty() ? nullptr : part.data(), static_cast<DWORD>(part.size())), E_FAIL)
            << cut;
    }
    EXPECT_EQ(box.GetItemBoxState(), 0);
    EXPECT_FLOAT_EQ(box.GetPos()->x, 5.5f);
    EXPECT_NE(box.GetExcelID(), 7u);
    box.Release();
}

TEST(ItemBox, GetInitDataSendsTheBoxAndRefusesASmallBuffer)
{
    World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    CItemBox box;
    world.Place(&box, 5.5f, 6.5f);
    box.SetItemBoxState(2);
    std::vector<uint8_t> buffer(256);
    DWORD length = static_cast<DWORD>(buffer.size());
    EXPECT_EQ(box.GetInitData(nullptr, &length), E_FAIL);
    EXPECT_EQ(box.GetInitData(buffer.data(), nullptr), E_FAIL);
    ASSERT_EQ(box.GetInitData(buffer.data(), &length), 0);
    CItemBoxInitData record;
    EXPECT_EQ(record.LoadFromBuffer(buffer.data(), length), static_cast<int>(length));
    EXPECT_EQ(record.m_dwSceneID, 1u);
    EXPECT_FLOAT_EQ(record.m_fX, 5.5f);
    EXPECT_FLOAT_EQ(record.m_fZ, 6.5f);
    EXPECT_EQ(record.m_nBoxState, 2);
    EXPECT_EQ(record.m_dwNameTextID, 0xFFFFFFFFu);  // no rules object

    CKVPerson* person = rules.Person();
    person->SetInt(28, 4711);
    box.SetKVObject(person);
    length = static_cast<DWORD>(buffer.size());
    ASSERT_EQ(box.GetInitData(buffer.data(), &length), 0);
    EXPECT_EQ(record.LoadFromBuffer(buffer.data(), length), static_cast<int>(length));
    EXPECT_EQ(record.m_dwNameTextID, 4711u);

    DWORD small = length - 1;
    EXPECT_EQ(box.GetInitData(buffer.data(), &small), E_FAIL);
    EXPECT_EQ(small, length - 1);  // left as it was
    box.SetKVObject(nullptr);
    box.Release();
}
}  // namespace
