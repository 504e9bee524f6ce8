// datakit --out DIR [--scale]
//
// Writes the test data kit into DIR/data: every data table as ".txt" and ".bin" (skill
// tables ".Bin"), "para.cfg", "FormulaParameter.cfg", "LoadNewExecl.cfg" and "Scene.idx".
// Use DIR\ as the root path and DIR\data\ as the resource path.
//   --out DIR  the folder to write (created when missing)
//   --scale    the load benchmark's row counts: item_0 and Equip_0 5,000 rows, NPC and
//              sub-effect tables 2,000, each skill table 1,000, every other table 200 or more
// Exit code 0 when written, 1 when a file failed, 2 for bad arguments.

#include <cstdio>
#include <string>
#include <string_view>

#include "datakit/DataKit.h"

int main(int argc, char** argv)
{
    datakit::SKitOptions options;
    std::string out;
    bool bad = false;
    for (int i = 1; i < argc && !bad; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--scale")
            options.scale = datakit::EKitScale::Benchmark;
        else if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else
            bad = true;
    }
    if (bad || out.empty())
    {
        std::fprintf(stderr, "usage: datakit --out DIR [--scale]\n");
        return 2;
    }
    std::string error;
    if (!datakit::WriteDataKit(out, options, &error))
    {
        std::fprintf(stderr, "datakit: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
