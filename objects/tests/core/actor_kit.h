#pragma once
// The client kit's actor resources and figure library in a folder of the test, loaded as the
// program loads them: the kit figure (a skeleton wearing the body skin set, attack 0 of eight
// frames over the walk action) for attack players. Construct after the 3D library's device.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "datakit/client/ClientKitActors.h"
#include "datakit/client/ClientKitFigures.h"
#include "system/actor/ActorFigure.h"
#include "testing/temp_dir.h"

namespace objtest
{
class ActorKit
{
public:
    ActorKit()
    {
        std::filesystem::create_directories(dir.File("Data"));
        std::string error;
        EXPECT_TRUE(datakit::WriteClientActorResources(dir.File("Data"), &error)) << error;
        EXPECT_TRUE(datakit::WriteClientFigures(dir.File("Data"), &error)) << error;
        EXPECT_EQ(libs.Load(dir.File("Data") + "/", &error), S_OK) << error;
        EXPECT_EQ(figures.Load(dir.File("Data/ActorFigure.idx").c_str(), 0, 1, 1), S_OK);
    }
    const CActorFigure* Figure() { return figures.GetSafeActorFigure(datakit::kClientKitFigureID); }

    kvtest::TempDir dir;
    datakit::ClientActorLibs libs;
    CActorFigureLib figures;
};
}  // namespace objtest
