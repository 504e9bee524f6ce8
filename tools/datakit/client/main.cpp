// datakit_client --out DIR
//
// Writes the client part of the test data kit into DIR: the configuration files in
// DIR/Data, the text resources in DIR/Region/CHINESEPRC, and the empty Log and User
// folders. Use DIR\ as the root path.
// Exit code 0 when written, 1 when a file failed, 2 for bad arguments.

#include <cstdio>
#include <string>
#include <string_view>

#include "datakit/client/ClientKit.h"

int main(int argc, char** argv)
{
    std::string out;
    bool bad = false;
    for (int i = 1; i < argc && !bad; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else
            bad = true;
    }
    if (bad || out.empty())
    {
        std::fprintf(stderr, "usage: datakit_client --out DIR\n");
        return 2;
    }
    std::string error;
    if (!datakit::WriteClientKit(out, &error))
    {
        std::fprintf(stderr, "datakit_client: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
