#pragma once
// The actor resources of the client kit and the libraries loaded from them as the program
// loads them.
//
//   OUT/Data/Skeleton.idx     one skeleton (the three-bone fixture skeleton), item files in
//                             Data/Skeleton/
//   OUT/Data/SkMsd.idx        two mesh files in Data/Msd/: the fixture body (skin "Body") and a
//                             cape (skin "Cape", one square on "Bip01 Spine")
//   OUT/Data/SkinSet.idx      a skin set of each mesh file, files in Data/SkinSet/; the body's
//                             first material takes the texture set
//   OUT/Data/SkAction.idx     the fixture action (the walk) and the sitting down (its last frame
//                             the seated pose), a stream library, and their displacement files
//                             in Data/ActionSupplemental/
//   OUT/Data/SkTextureSet.idx one texture set (mode 0, the fixture texture), a stream library
//   OUT/Data/Texture.idx      the fixture texture, the skin texture manager's index
//   OUT/Data/Icon.idx, ItemShape.idx  the sword's and the cape's icons, the skills' four icons
//                             (cut from their picture of the UI texture index); an item shape
//                             lending the cape (its icon and skin set) and one lending the
//                             sword's icon
//
// Each file is written by its library's own forms (Create, Import, Save, Serialize).

#include <string>

#include "system/actor/ActorSkeleton.h"
#include "system/actor/SkinSet.h"
#include "system/actor/libs/ActionDataLib.h"
#include "system/actor/libs/IconLib.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/actor/libs/SkeletonTextureSetLib.h"
#include "vantor/TextureMng.h"
#include "win32/types.h"

namespace datakit
{
inline constexpr DWORD kKitSkeletonID = 1;
inline constexpr DWORD kKitBodyMsdID = 1;
inline constexpr DWORD kKitCapeMsdID = 2;
inline constexpr DWORD kKitBodySkinSetID = 1;
inline constexpr DWORD kKitCapeSkinSetID = 2;
inline constexpr DWORD kKitActionID = 7;
inline constexpr DWORD kKitSeatedActionID = 8;
inline constexpr DWORD kKitTextureSetID = 1;
inline constexpr DWORD kKitSwordIconID = 1;
inline constexpr DWORD kKitCapeIconID = 2;
inline constexpr DWORD kKitCapeShapeID = 1;
inline constexpr DWORD kKitSwordShapeID = 2;
// The game shop goods' icons (their shapes are those the item tables name).
inline constexpr DWORD kKitJadeSwordIconID = 20;
inline constexpr DWORD kKitRubyIconID = 21;
inline constexpr DWORD kKitFineSwordIconID = 22;
inline constexpr DWORD kKitPotionIconID = 11;
inline constexpr DWORD kKitPotionShapeID = 7;
// The cape's square on "Bip01 Spine" (x, y from its lower left corner; z 0).
inline constexpr float kKitCape[4] = {0.75f, 1.0f, 1.25f, 1.5f};

// Writes the actor resources into `data` (a Linux folder that exists). False with a reason in
// `error` when a file could not be written.
bool WriteClientActorResources(const std::string& data, std::string* error = nullptr);

// The resource libraries of the kit's data folder, loaded with the program's switches; the
// texture manager is the skin texture manager while they live. Construct after the 3D
// library's device; clones and copies go before the libraries.
class ClientActorLibs
{
public:
    ClientActorLibs() = default;
    ~ClientActorLibs();
    ClientActorLibs(const ClientActorLibs&) = delete;
    ClientActorLibs& operator=(const ClientActorLibs&) = delete;

    // `data` is a system path ending with a separator. S_OK, or the first failure with the
    // index file's name in `failed`.
    HRESULT Load(const std::string& data, std::string* failed = nullptr);

    CTextureMng textures;
    CSkeletonTextureSetLib textureSets;
    CActionDataLib actions;
    CItemShapeLib itemShapes;
    CSkeletonMsdLib msds;
    CIconLib icons;
    CSkinSetMng skinSets;
    CSkeletonMng skeletons;
};
}  // namespace datakit
