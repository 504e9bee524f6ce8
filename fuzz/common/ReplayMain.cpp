// Replay driver of the normal build: runs LLVMFuzzerTestOneInput once over every file given
// on the command line, and over every file of every folder given (sorted by name), so that
// ctest replays a target's corpus under the sanitizers without libFuzzer.
//
//   kv_fuzz_<target> FOLDER_OR_FILE...
//
// Each input lives in a heap block of exactly its size, as under libFuzzer, so a read one
// byte past the end is caught. Fails when no input was found.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace
{
namespace fs = std::filesystem;

bool ReadWhole(const fs::path& path, std::vector<char>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void Run(const fs::path& path)
{
    std::vector<char> bytes;
    if (!ReadWhole(path, bytes))
    {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(1);
    }
    const size_t size = bytes.size();
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size ? size : 1]);
    if (size) std::memcpy(copy.get(), bytes.data(), size);
    LLVMFuzzerTestOneInput(copy.get(), size);
}
}  // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i)
    {
        const fs::path arg(argv[i]);
        std::error_code ec;
        if (fs::is_directory(arg, ec))
        {
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(arg, ec))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        }
        else if (fs::is_regular_file(arg, ec))
        {
            inputs.push_back(arg);
        }
        else
        {
            std::fprintf(stderr, "no such file or folder: %s\n", argv[i]);
            return 1;
        }
    }
    if (inputs.empty())
    {
        std::fprintf(stderr, "usage: %s FOLDER_OR_FILE... (no input found)\n", argv[0]);
        return 1;
    }
    for (const fs::path& path : inputs)
    {
        std::printf("replay %s\n", path.filename().c_str());
        std::fflush(stdout);
        Run(path);
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    return 0;
}
