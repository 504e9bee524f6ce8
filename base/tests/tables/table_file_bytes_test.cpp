#include "base/tables/TableFileBytes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "brelix/BXArchive.h"
#include "brelix/BXFile.h"
#include "brelix/BXMemoryFile.h"
#include "testing/temp_dir.h"

namespace
{
// The bytes the file offers, read through an archive as a table reader does.
std::string Offered(CTableFileBytes& bytes)
{
    IVirtualFile& file = bytes.File();
    std::string out(static_cast<size_t>(file.GetLength()), '\0');
    CBXArchive ar(&file, CBXArchive::load);
    if (!out.empty()) ar.Read(out.data(), static_cast<uint32_t>(out.size()));
    uint8_t more = 0;
    EXPECT_THROW(ar >> more, CBXArchiveException);
    return out;
}

TEST(TableFileBytes, OffersTheWholeFileInMemory)
{
    for (const bool scoped : {false, true})
    {
        std::optional<CTableLoadScope> scope;
        if (scoped) scope.emplace();
        kvtest::TempDir dir;
        std::string big(70000, 'x');
        big[0] = '\0';
        big[69999] = '\x80';
        const struct
        {
            const char* name;
            std::string bytes;
        } files[] = {{"empty.bin", ""}, {"small.bin", std::string("\x02\0\0\0", 4)}, {"big.bin", big}};
        for (const auto& f : files)
        {
            dir.WriteFile(f.name, f.bytes);
            CTableFileBytes bytes;
            ASSERT_EQ(bytes.Open(dir.File(f.name).c_str()), S_OK) << f.name;
            EXPECT_NE(dynamic_cast<CBXMemoryFile*>(&bytes.File()), nullptr) << f.name;
            EXPECT_EQ(Offered(bytes), f.bytes) << f.name;
            bytes.Close();
        }
    }
}

TEST(TableFileBytes, OpenFailuresAreTheFileLayers)
{
    for (const bool scoped : {false, true})
    {
        std::optional<CTableLoadScope> scope;
        if (scoped) scope.emplace();
        kvtest::TempDir dir;
        const std::string paths[] = {dir.File("missing.bin"), dir.File("no/such/folder.bin"), "", dir.Path()};
        for (const std::string& path : paths)
        {
            CBXFile disk;
            const HRESULT expected = disk.Open(path.c_str(), CBXFile::modeRead);
            ASSERT_TRUE(FAILED(expected)) << path;
            CTableFileBytes bytes;
            EXPECT_EQ(bytes.Open(path.c_str()), expected) << path;
        }
        CTableFileBytes bytes;
        EXPECT_EQ(bytes.Open(paths[0].c_str()), static_cast<HRESULT>(0x80070002));
    }
}

// Unless read-ahead is turned on, a load that lists its files still reads each one as it
// stands when the load opens it.
TEST(TableFileBytes, ALoadReadsEachFileWhenItOpensIt)
{
    EXPECT_FALSE(CTableLoadScope::Prefetching());
    kvtest::TempDir dir;
    const std::string first = dir.WriteFile("Data/first.bin", "as listed");
    const std::string second = dir.WriteFile("Data/second.bin", std::string(100000, 'l'));
    CTableLoadScope load;
    load.Prefetch({first, second});
    dir.WriteFile("Data/first.bin", "as opened");
    dir.WriteFile("Data/second.bin", "cut");
    CTableFileBytes bytes;
    ASSERT_EQ(bytes.Open(first.c_str()), S_OK);
    EXPECT_EQ(Offered(bytes), "as opened");
    bytes.Close();
    ASSERT_EQ(bytes.Open(second.c_str()), S_OK);
    EXPECT_EQ(Offered(bytes), "cut");
}

TEST(TableFileBytes, FilesOpenTogetherInALoadKeepTheirBytes)
{
    kvtest::TempDir dir;
    dir.WriteFile("Data/first.bin", "first table");
    dir.WriteFile("Data/Second.bin", "second");
    dir.WriteFile("Data/third.bin", std::string(100000, 't'));
    CTableLoadScope outer;
    CTableFileBytes first;
    ASSERT_EQ(first.Open((dir.Path() + "\\Data\\first.bin").c_str()), S_OK);
    {
        CTableFileBytes second;
        ASSERT_EQ(second.Open((dir.Path() + "\\Data\\Second.bin").c_str()), S_OK);
        CTableLoadScope inner;
        CTableFileBytes third;
        ASSERT_EQ(third.Open(dir.File("Data/third.bin").c_str()), S_OK);
        EXPECT_EQ(Offered(second), "second");
        EXPECT_EQ(Offered(third), std::string(100000, 't'));
    }
    EXPECT_EQ(Offered(first), "first table");
    first.Close();
    ASSERT_EQ(first.Open(dir.File("Data/third.bin").c_str()), S_OK);
    EXPECT_EQ(Offered(first), std::string(100000, 't'));
}
}  // namespace
