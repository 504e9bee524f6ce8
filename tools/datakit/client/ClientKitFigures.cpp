#include "datakit/client/ClientKitFigures.h"

#include <cstdio>
#include <system_error>

#include "system/actor/ActorFigure.h"
#include "system/actor/Attack.h"
#include "system/actor/SkeletonShape.h"

namespace datakit
{
namespace
{
// Saves the item to a file of its own beside the library, imports it and removes the file.
template <class Lib, class Item>
bool ImportKitItem(Lib& lib, const std::filesystem::path& source, const char* name, DWORD id, Item& item)
{
    const std::string folder = source.string() + "/";
    std::snprintf(item.m_szFileName, sizeof(item.m_szFileName), "%s", name);
    item.OnUpdateToFile(folder.c_str());
    DWORD got = 0;
    return SUCCEEDED(lib.Import((folder + name).c_str(), &got, id)) && got == id;
}
}  // namespace

bool WriteClientFigures(const std::filesystem::path& data, std::string* error)
{
    namespace fs = std::filesystem;
    const fs::path source = data / "FigureSource";
    std::error_code ec;
    fs::create_directories(source, ec);
    bool ok = !ec;
    const std::string figureIdx = (data / "ActorFigure.idx").string();
    const std::string shapeIdx = (data / "SkShape.idx").string();
    {
        SAttack attack;
        for (DWORD i = 0; i < kClientKitAttackFrames; ++i)
        {
            SAttackFrame frame;
            frame.SetDistance(1.0f);
            frame.SetActionID(kClientKitActionID);
            frame.SetFrameIndex(i);
            attack.InsertAttackFrame(i, &frame);
        }
        CActorFigure figure;
        figure.SetSkeletonID(kClientKitSkeletonID);
        figure.InsertActionID(kClientKitActionID);
        figure.InsertSkinSetID(kClientKitSkinSetID);
        figure.SetDefaultSkinSetID(kClientKitBodyDressPos, kClientKitSkinSetID);
        figure.SetNormalAttackByIndex(0, &attack);
        CActorFigureLib lib;
        ok = ok && SUCCEEDED(lib.Create(figureIdx.c_str(), "ActorFigure", 1)) &&
             ImportKitItem(lib, source, "Knight.fig", kClientKitFigureID, figure);
    }
    {
        CSkeletonShape shape;
        shape.SetSkeletonID(kClientKitSkeletonID);
        shape.AddAction(kClientKitActionID);
        shape.AddSkinSet(kClientKitSkinSetID);
        shape.SetDefaultSkinSetID(kClientKitBodyDressPos, kClientKitSkinSetID);
        CSkeletonShapeLib lib;
        ok = ok && SUCCEEDED(lib.Create(shapeIdx.c_str(), "SkShape", 1)) &&
             ImportKitItem(lib, source, "Knight.sks", kClientKitShapeID, shape);
    }
    fs::remove_all(source, ec);
    if (!ok && error) *error = "cannot write " + figureIdx + " or " + shapeIdx;
    return ok;
}
}  // namespace datakit
