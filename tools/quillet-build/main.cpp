// quillet_build [--gbk] TABLE OUTPUT
// Builds a text-resource file from a text table of "ID<TAB>text" lines (UTF-8, or GBK with
// --gbk); the table format is described in quillet/ResBuilder.h.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "quillet/ResBuilder.h"
#include "win32/host_path.h"

int main(int argc, char** argv)
{
    auto encoding = quillet::TableEncoding::Utf8;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--gbk")
            encoding = quillet::TableEncoding::Gbk;
        else
            files.emplace_back(arg);
    }
    if (files.size() != 2)
    {
        std::fprintf(stderr, "usage: quillet_build [--gbk] TABLE OUTPUT\n");
        return 2;
    }

    std::ifstream in(plat::HostPath(files[0]), std::ios::binary);
    if (!in)
    {
        std::fprintf(stderr, "quillet_build: cannot read %s\n", files[0].c_str());
        return 1;
    }
    const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::vector<quillet::TextEntry> entries;
    std::string error;
    if (!quillet::ParseTextTable(table, encoding, entries, error))
    {
        std::fprintf(stderr, "quillet_build: %s: %s\n", files[0].c_str(), error.c_str());
        return 1;
    }
    const size_t count = entries.size();
    if (!quillet::WriteRes(files[1].c_str(), std::move(entries), error))
    {
        std::fprintf(stderr, "quillet_build: %s\n", error.c_str());
        return 1;
    }
    std::printf("quillet_build: %zu texts written to %s\n", count, files[1].c_str());
    return 0;
}
