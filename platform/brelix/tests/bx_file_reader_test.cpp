#include "brelix/BXFileReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/temp_dir.h"

namespace
{
// The bytes ReadAll gives for `path`, or "<left>" when it leaves the file to CBXFile.
std::string FileReaderBytes(CBXFileReader& reader, const std::string& path)
{
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    if (!reader.ReadAll(path.c_str(), data, size)) return "<left>";
    return std::string(reinterpret_cast<const char*>(data), size);
}

std::string FileReaderPattern(size_t size, char seed)
{
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>(seed + static_cast<char>(i * 7));
    return s;
}

TEST(BXFileReader, ReadsWholeFilesAcrossFoldersAndSizes)
{
    kvtest::TempDir dir;
    // Sizes around the first buffer (64 KB) and past it; zero bytes inside.
    const struct
    {
        const char* name;
        std::string bytes;
    } files[] = {
        {"A\\empty.bin", ""},
        {"B\\one.bin", std::string("\0", 1)},
        {"A\\under.bin", FileReaderPattern(65535, 'u')},
        {"B\\exact.bin", FileReaderPattern(65536, 'e')},
        {"A\\over.bin", FileReaderPattern(65537, 'o')},
        {"B\\big.bin", FileReaderPattern(200000, 'b')},
        {"A\\grown.bin", FileReaderPattern(200001, 'g')},
        {"A\\small.bin", "small"},
    };
    for (const auto& f : files)
    {
        std::string rel = f.name;
        rel[1] = '/';
        dir.WriteFile(rel, f.bytes);
    }
    CBXFileReader reader;
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& f : files)
            EXPECT_EQ(FileReaderBytes(reader, dir.Path() + "\\" + f.name), f.bytes) << f.name << " pass " << pass;

    // A file rewritten and a folder replaced between reads are read as they are now.
    dir.WriteFile("A/small.bin", "changed");
    EXPECT_EQ(FileReaderBytes(reader, dir.File("A/small.bin")), "changed");
    std::filesystem::remove_all(dir.File("A"));
    dir.WriteFile("A/small.bin", "new folder");
    EXPECT_EQ(FileReaderBytes(reader, dir.File("A/small.bin")), "<left>");
    EXPECT_EQ(FileReaderBytes(reader, dir.File("A/small.bin")), "new folder");

    reader.Release();
    EXPECT_EQ(FileReaderBytes(reader, dir.File("B/one.bin")), std::string("\0", 1));
}

TEST(BXFileReader, LeavesWhatItCannotReadToTheFileLayer)
{
    kvtest::TempDir dir;
    dir.WriteFile("Data/Table.BIN", "t");
    dir.WriteFile("Data/sub/x.bin", "x");
    const std::string paths[] = {
        "",
        "relative.bin",
        dir.Path() + "/Data/",
        dir.Path() + "/Data/missing.bin",
        dir.Path() + "/Nowhere/x.bin",
        dir.Path() + "/Data/Table.BIN/x",
        dir.Path() + "/Data/sub",
        dir.Path() + "/Data/table.bin",  // found only without regard to case
        dir.Path() + "/data/sub/x.bin",
    };
    CBXFileReader reader;
    for (const std::string& path : paths) EXPECT_EQ(FileReaderBytes(reader, path), "<left>") << path;
    EXPECT_EQ(FileReaderBytes(reader, dir.Path() + "\\Data\\Table.BIN"), "t");
    EXPECT_EQ(FileReaderBytes(reader, dir.File("Data/sub/x.bin")), "x");
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    EXPECT_FALSE(reader.ReadAll(nullptr, data, size));
}
}  // namespace
