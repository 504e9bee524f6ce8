#include "base/netfile/NetFileMng.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <string>

#include "base/netfile/OstraSystem.h"
#include "brelix/BXMemoryFile.h"
#include "kelmor/Kelmor.h"
#include "ostra/CNFile.h"
#include "testing/temp_dir.h"
#include "win32/system.h"

namespace
{
std::string Contents(const CBXMemoryFile& file)
{
    const auto* data = reinterpret_cast<const char*>(file.GetBuffer());
    return data ? std::string(data, static_cast<size_t>(file.GetLength())) : std::string();
}

uint32_t TransferBytes()
{
    SKMTagUsage usage{};
    KM_GetTagUsage(CNetFileMng::ALLOC_TAG, &usage);
    return usage.dwCurSize;
}

// A program in "<tmp>/bin" whose "..\data\gameserver.ini" puts the store in "<tmp>/store".
class NetFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir.WriteFile("bin/test", "");
        dir.WriteFile("data/gameserver.ini", "[Ostra]\r\nRoot=" + dir.File("store") + "\r\n");
        plat::SetModuleFileNameForTest(dir.File("bin/test").c_str());
        ASSERT_EQ(InitOstraSystem(), 0);
    }
    void TearDown() override
    {
        EXPECT_EQ(CloseOstraSystem(), 1);
        plat::SetModuleFileNameForTest(nullptr);
    }

    CNetFileMng& mng = *CNetFileMng::m_pNetFileMng;
    kvtest::TempDir dir;
};
}  // namespace

TEST_F(NetFile, SaveAndLoadFollowTheOpenModes)
{
    const struct
    {
        const char* name;
        bool save;
        int openMode;
        int mode;
        bool exists;  // the store holds "xyz" before the call
        bool empty;   // save an empty memory file
        HRESULT result;
        const char* stored;  // afterwards; null: no file
        const char* memory;  // the memory file after a load
    } cases[] = {
        {"save create over a file", true, 1, 0, true, false, 0, "abc", ""},
        {"save create", true, 1, 0, false, false, 0, "abc", ""},
        {"save append to a file", true, 2, 0, true, false, 0, "xyzabc", ""},
        {"save append creates", true, 2, 0, false, false, 0, "abc", ""},
        {"save read mode refused", true, 0, 0, true, false, E_FAIL, "xyz", ""},
        {"save text read mode refused", true, 3, 0, true, false, E_FAIL, "xyz", ""},
        {"save unknown mode refused", true, 7, 0, false, false, E_FAIL, nullptr, ""},
        {"save other store refused", true, 1, 1, false, false, E_FAIL, nullptr, ""},
        {"save nothing", true, 1, 0, false, true, 1, nullptr, ""},
        {"load", false, 0, 0, true, false, 0, "xyz", "xyz"},
        {"load missing", false, 0, 0, false, false, NFILE_E_NOTFOUND, nullptr, ""},
        {"load text", false, 3, 0, true, false, 0, "xyz", "xyz"},
        {"load unknown mode", false, 9, 0, true, false, 0, "xyz", ""},
        {"load other store refused", false, 0, 2, true, false, E_FAIL, "xyz", ""},
        // Modes 1 and 2 open for writing: nothing is read, and 1 empties the file.
        {"load append mode", false, 2, 0, true, false, 0, "xyz", ""},
        {"load append mode creates", false, 2, 0, false, false, 0, "", ""},
        {"load create mode", false, 1, 0, true, false, 0, "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const char* path = "UserSave\\Hero.sav";
        if (c.exists)
        {
            dir.WriteFile("store/UserSave/Hero.sav", "xyz");
        }
        else
        {
            CNFile::Remove(path);
        }
        CBXMemoryFile file;
        ASSERT_EQ(file.Create(16, 16), S_OK);
        if (c.save)
        {
            if (!c.empty) file.Write("abc", 3);
            EXPECT_EQ(mng.SaveFile(path, file, c.openMode, c.mode), c.result);
        }
        else
        {
            EXPECT_EQ(mng.LoadFile(path, file, c.openMode, c.mode), c.result);
            EXPECT_EQ(Contents(file), c.memory);
            EXPECT_EQ(file.GetPosition(), 0);
        }
        EXPECT_EQ(dir.Exists("store/UserSave/Hero.sav"), c.stored != nullptr);
        if (c.stored)
        {
            EXPECT_EQ(dir.ReadFile("store/UserSave/Hero.sav"), c.stored);
        }
    }
}

TEST_F(NetFile, LoadCutsTheFileAtTheTransferSizeAndAllocatesTheBufferOnFirstUse)
{
    std::string big(CNetFileMng::MAX_TRANSFER_SIZE + 5, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    dir.WriteFile("store/Big.bin", big);

    const uint32_t before = TransferBytes();
    CNetFileMng* global = CNetFileMng::m_pNetFileMng;
    {
        CNetFileMng own;
        EXPECT_EQ(CNetFileMng::m_pNetFileMng, &own);
        EXPECT_EQ(TransferBytes(), before);  // nothing paid before the first load
        for (int round = 0; round < 2; ++round)
        {
            CBXMemoryFile file;
            ASSERT_EQ(file.Create(16, 1 << 20), S_OK);
            EXPECT_EQ(own.LoadFile("Big.bin", file, 0, 0), 0);
            ASSERT_EQ(file.GetLength(), CNetFileMng::MAX_TRANSFER_SIZE);
            EXPECT_EQ(file.GetPosition(), 0);
            EXPECT_EQ(Contents(file), big.substr(0, CNetFileMng::MAX_TRANSFER_SIZE));
            EXPECT_EQ(TransferBytes(), before + CNetFileMng::MAX_TRANSFER_SIZE);
        }
    }
    EXPECT_EQ(TransferBytes(), before);
    EXPECT_EQ(CNetFileMng::m_pNetFileMng, global);
}

TEST_F(NetFile, PresenceProbeAndDelete)
{
    dir.WriteFile("store/UserSave/Hero.sav", "xyz");
    EXPECT_EQ(mng.IsHaveFile("UserSave\\Hero.sav"), 1);
    EXPECT_EQ(mng.IsHaveFile("UserSave\\Nobody.sav"), 0);
    EXPECT_EQ(mng.IsHaveFile(nullptr), 0);

    EXPECT_EQ(mng.IsConnected(), 1);
    EXPECT_TRUE(dir.Exists("store/UserSave"));
    EXPECT_FALSE(dir.Exists("store/UserSave/QuvOnline.quv"));  // the probe is removed

    EXPECT_EQ(mng.DeleteSaveFile(nullptr), E_FAIL);
    EXPECT_EQ(mng.DeleteSaveFile("UserSave\\Hero.sav"), 1);
    EXPECT_FALSE(dir.Exists("store/UserSave/Hero.sav"));
    EXPECT_EQ(mng.DeleteSaveFile("UserSave\\Hero.sav"), NFILE_E_NOTFOUND);

    EXPECT_EQ(CloseOstraSystem(), 1);
    EXPECT_EQ(mng.IsConnected(), 0);
    ASSERT_EQ(InitOstraSystem(), 0);
}

TEST_F(NetFile, ShortWriteFailsTheSaveAndKeepsThePreviousFile)
{
    dir.WriteFile("store/Short.sav", "xy");
    // Files may grow to 2 bytes for the length of the save; a write past that fails.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 2;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    CBXMemoryFile file;
    ASSERT_EQ(file.Create(16, 16), S_OK);
    file.Write("abc", 3);
    const HRESULT result = mng.SaveFile("Short.sav", file, 1, 0);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, E_FAIL);
    EXPECT_EQ(dir.ReadFile("store/Short.sav"), "xy");
    EXPECT_FALSE(dir.Exists("store/Short.sav.~sav"));

    // A temporary file that cannot be made fails the save too.
    dir.WriteFile("store/Held.sav", "old");
    dir.WriteFile("store/Held.sav.~sav/x", "");
    EXPECT_LT(mng.SaveFile("Held.sav", file, 1, 0), 0);
    EXPECT_EQ(dir.ReadFile("store/Held.sav"), "old");
}
