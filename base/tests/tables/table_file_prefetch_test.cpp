#include "base/tables/TableFilePrefetch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace
{
// What Take answers for `path`: the bytes, or "<left>" when the file is left to the caller.
std::string Taken(CTableFilePrefetch& prefetch, const std::string& path)
{
    std::unique_ptr<uint8_t[]> bytes;
    uint32_t size = 0;
    uint32_t capacity = 0;
    if (!prefetch.Take(path.c_str(), bytes, size, capacity)) return "<left>";
    EXPECT_GT(capacity, size);
    std::string out(reinterpret_cast<const char*>(bytes.get()), size);
    prefetch.GiveBack(std::move(bytes), capacity);  // reused for the files after it
    return out;
}

TEST(TableFilePrefetch, GivesListedFilesInOrderAndLeavesTheRest)
{
    kvtest::TempDir dir;
    const std::string big(3u * 1024 * 1024, 'b');  // beyond what is read ahead
    dir.WriteFile("Data/a.bin", "first");
    dir.WriteFile("Data/empty.bin", "");
    dir.WriteFile("Data/big.bin", big);
    dir.WriteFile("Data/c.bin", "third");
    dir.WriteFile("Data/d.bin", "fourth");
    dir.WriteFile("Data/Case.bin", "case");
    dir.WriteFile("Data/sub/x.bin", "x");
    const std::string root = dir.Path() + "\\Data\\";
    CTableFilePrefetch prefetch({root + "a.bin", root + "missing.bin", root + "empty.bin", root + "sub",
                                 root + "case.bin", root + "big.bin", root + "skipped.bin", root + "c.bin",
                                 root + "d.bin"});
    const struct
    {
        const char* name;
        std::string expected;
        const char* why;
    } cases[] = {
        {"a.bin", "first", "the first listed file"},
        {"a.bin", "<left>", "already taken"},
        {"unlisted.bin", "<left>", "not listed: the list stays where it was"},
        {"missing.bin", "<left>", "missing"},
        {"empty.bin", "", "empty"},
        {"sub", "<left>", "a folder"},
        {"case.bin", "<left>", "only the name as written"},
        {"big.bin", big, "beyond what is read ahead"},
        {"c.bin", "third", "skipped.bin passed over"},
        {"skipped.bin", "<left>", "passed over"},
    };
    for (const auto& c : cases) EXPECT_EQ(Taken(prefetch, root + c.name), c.expected) << c.name << ": " << c.why;
}

// Destroyed with files still listed (none taken, some, all but one): the thread is joined.
TEST(TableFilePrefetch, EndsWhileFilesAreStillListed)
{
    kvtest::TempDir dir;
    std::vector<std::string> paths;
    for (int i = 0; i < 40; ++i)
        paths.push_back(dir.WriteFile("f" + std::to_string(i) + ".bin", std::string(200000, static_cast<char>(i))));
    for (int taken : {0, 1, 39})
    {
        CTableFilePrefetch prefetch(paths);
        if (taken > 0)
        {
            EXPECT_EQ(Taken(prefetch, paths[taken - 1]), std::string(200000, static_cast<char>(taken - 1)));
        }
    }
}
}  // namespace
