#include "datakit/client/ClientKitFigures.h"

#include <cstdio>
#include <initializer_list>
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

// An attack over the frames of one action, each of distance 1.
SAttack KitAttack(DWORD actionID, std::initializer_list<DWORD> frames)
{
    SAttack attack;
    DWORD at = 0;
    for (const DWORD index : frames)
    {
        SAttackFrame frame;
        frame.SetDistance(1.0f);
        frame.SetActionID(actionID);
        frame.SetFrameIndex(index);
        attack.InsertAttackFrame(at++, &frame);
    }
    return attack;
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
        SAttack attack = KitAttack(kClientKitActionID, {0, 1, 2, 3, 4, 5, 6, 7});
        static_assert(kClientKitAttackFrames == 8);
        SAttack sitDown = KitAttack(kClientKitSeatedActionID, {0, 1, 2, 3});
        SAttack seated = KitAttack(kClientKitSeatedActionID, {3, 3});
        SAttack standUp = KitAttack(kClientKitSeatedActionID, {3, 2, 1, 0});
        CActorFigure figure;
        figure.SetSkeletonID(kClientKitSkeletonID);
        figure.InsertActionID(kClientKitActionID);
        figure.InsertActionID(kClientKitSeatedActionID);
        figure.InsertSkinSetID(kClientKitSkinSetID);
        figure.SetDefaultSkinSetID(kClientKitBodyDressPos, kClientKitSkinSetID);
        figure.SetNormalAttackByIndex(0, &attack);
        for (DWORD w = 0; w < kClientKitWeaponStates; ++w)
        {
            figure.SetNormalAttackByIndex(kClientKitSitDownAttack + w, &sitDown);
            figure.SetNormalAttackByIndex(kClientKitSeatedAttack + w, &seated);
            figure.SetNormalAttackByIndex(kClientKitStandUpAttack + w, &standUp);
        }
        CActorFigureLib lib;
        ok = ok && SUCCEEDED(lib.Create(figureIdx.c_str(), "ActorFigure", 1)) &&
             ImportKitItem(lib, source, "Knight.fig", kClientKitFigureID, figure);
    }
    {
        CSkeletonShape shape;
        shape.SetSkeletonID(kClientKitSkeletonID);
        shape.AddAction(kClientKitActionID);
        shape.AddAction(kClientKitSeatedActionID);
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
