#include <cstdio>

#include "d3d8-demo/DemoScene.h"

int main(int argc, char** argv)
{
    d3d8demo::DemoOptions options;
    std::string error;
    if (!d3d8demo::ParseOptions(argc, argv, &options, &error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    return d3d8demo::RunDemo(options);
}
