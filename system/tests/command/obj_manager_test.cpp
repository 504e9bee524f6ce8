#include "system/command/ObjManager.h"

#include <gtest/gtest.h>

#include "brelix/BXArchive.h"
#include "brelix/BXArchiveException.h"
#include "brelix/BXMemoryFile.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"

namespace
{
std::vector<uint8_t> StoreObjManager(CObjManager& mng)
{
    CBXMemoryFile file;
    file.Create(0, 256);
    {
        CBXArchive ar(&file, CBXArchive::store);
        mng.Serialize(ar);
        ar.Close();
    }
    const uint8_t* data = file.GetBuffer();
    return std::vector<uint8_t>(data, data + file.GetLength());
}

void LoadObjManager(CObjManager& mng, const kvtest::Bytes& bytes)
{
    CBXMemoryFile file;
    file.CreateOnExternBuffer(bytes.data(), static_cast<DWORD>(bytes.size()));
    CBXArchive ar(&file, CBXArchive::load);
    mng.Serialize(ar);
}

TEST(ObjManager, CRIDZeroIsKeptAndAFreeSlotHasNone)
{
    CObjManager mng;
    ASSERT_EQ(mng.Build(4, 0, 4, 4, 0), S_OK);
    EXPECT_EQ(mng.AttachObj(0xFFFFFFFFu), 0xFFFFFFFFu);
    EXPECT_EQ(mng.AttachObj(0), 0u);
    EXPECT_EQ(mng.AttachObj(0x2004000u), 1u);
    EXPECT_EQ(mng.GetObjCRID(0), 0u);
    EXPECT_EQ(mng.GetObjCRID(1), 0x2004000u);
    EXPECT_EQ(mng.GetObjCRID(2), 0xFFFFFFFFu);
    EXPECT_EQ(mng.GetObjCRID(1000), 0xFFFFFFFFu);
    EXPECT_EQ(mng.DetachObj(0xFFFFFFFFu), 0);
    EXPECT_EQ(mng.DetachObj(0x2004000u), 1);
    EXPECT_EQ(mng.GetObjCRID(1), 0xFFFFFFFFu);
}

TEST(ObjManager, TheRecordCarriesTheBuildArgumentsAndTheCRIDs)
{
    CObjManager mng;
    ASSERT_EQ(mng.Build(8, 0, 16, 32, 5), S_OK);
    mng.AttachObj(0);
    mng.AttachObj(9);
    mng.AttachObj(11);
    mng.DetachObjByIndex(1);
    const kvtest::Bytes expected = kvtest::Bytes().u32(1).u32(8).u32(16).u32(32).i32(0).i32(5).u32(2).u32(0).u32(11);
    const std::vector<uint8_t> stored = StoreObjManager(mng);
    EXPECT_EQ(kvtest::Hex(stored), kvtest::Hex(expected));

    CObjManager loaded;
    LoadObjManager(loaded, expected);
    EXPECT_EQ(loaded.GetInitLength(), 8u);
    EXPECT_EQ(loaded.GetGrowStep(), 16u);
    EXPECT_EQ(loaded.GetShrinkFloor(), 32u);
    EXPECT_EQ(loaded.GetReserved(), 5);
    EXPECT_EQ(loaded.GetNumber(), 2u);
    EXPECT_EQ(loaded.GetObjCRID(0), 0u);
    EXPECT_EQ(loaded.GetObjCRID(1), 11u);
}

TEST(ObjManager, HostileRecordsAreRefused)
{
    kvtest::ErrorLogCapture capture;
    // Too many slots: logged and refused whole (its CRIDs are not read), as a short record is.
    CObjManager huge;
    EXPECT_THROW(
        LoadObjManager(huge, kvtest::Bytes().u32(1).u32(0xFFFFFFFFu).u32(1).u32(1).i32(0).i32(0).u32(1).u32(7)),
        CBXArchiveException);
    EXPECT_FALSE(huge.IsBuilt());
    EXPECT_EQ(capture.Texts().size(), 1u);

    // A count past the end stops at the end of the bytes.
    CObjManager lying;
    EXPECT_THROW(LoadObjManager(lying, kvtest::Bytes().u32(1).u32(4).u32(4).u32(4).i32(0).i32(0).u32(1000000).u32(3)),
                 CBXArchiveException);
    EXPECT_EQ(lying.GetNumber(), 1u);
    EXPECT_EQ(lying.GetObjCRID(0), 3u);
}
}  // namespace
