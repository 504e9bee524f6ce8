#include "datakit/client/ClientKitActors.h"

#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "datakit/DataKit.h"
#include "datakit/client/ClientKitItemIcons.h"
#include "datakit/client/ClientKitShopPictures.h"
#include "datakit/client/ClientKitSkillIcons.h"
#include "system/actor/ActorSkin.h"
#include "system/actor/SkMaterialData.h"
#include "system/actor/SkMaterialSet.h"
#include "vantor/SkAniSkin.h"
#include "vantor/SkinMesh.h"
#include "vantor_fixtures/ActionFixture.h"
#include "vantor_fixtures/FixtureFile.h"
#include "vantor_fixtures/MsdFixture.h"
#include "vantor_fixtures/SkeletonFixture.h"
#include "vantor_fixtures/TextureFixture.h"

namespace datakit
{
namespace
{
namespace fs = std::filesystem;

// The item table's bag items name these shapes, and the equipment pages' items theirs.
static_assert(kKitCapeShapeID == kKitCapeItemShape && kKitSwordShapeID == kKitSwordItemShape &&
              kKitPotionShapeID == kKitPotionItemShape);
static_assert(std::size(kClientEquipIcons) == std::size(kKitEquipItems));
static_assert(kClientEquipIcons[0].shape == kKitEquipItems[0].shape &&
              kClientEquipIcons[3].shape == kKitEquipItems[3].shape);

// The cape's mesh file: one skin "Cape", a blue square on "Bip01 Spine", untextured.
vfix::Bytes KitCapeMsd()
{
    auto mesh = std::make_shared<Vantor::CSkinMesh>();
    mesh->m_boneNames = {"Bip01 Spine"};
    const float x0 = kKitCape[0], y0 = kKitCape[1], x1 = kKitCape[2], y1 = kKitCape[3];
    const float corners[4][4] = {{x0, y0, 0, 1}, {x0, y1, 0, 0}, {x1, y1, 1, 0}, {x1, y0, 1, 1}};
    for (const auto& c : corners)
    {
        Vantor::SSkinVertex v;
        v.pos = D3DXVECTOR3(c[0], c[1], 0.0f);
        v.normal = D3DXVECTOR3(0.0f, 0.0f, -1.0f);
        v.u = c[2];
        v.v = c[3];
        v.weights[0] = 1.0f;
        mesh->m_vertices.push_back(v);
    }
    mesh->m_indices = {0, 1, 2, 0, 2, 3};
    mesh->m_subsets.resize(1);
    mesh->m_subsets[0].primitiveCount = 2;
    mesh->m_subsets[0].material.m_d3dMaterial.Diffuse = {0.0f, 0.0f, 1.0f, 1.0f};
    Vantor::CSkAniSkin skin;
    skin.SetMesh(mesh);

    CBXMemoryFile file;
    file.Create(4096, 4096);
    {
        CBXArchive ar(&file, CBXArchive::store);
        DWORD version = Vantor::MSD_FILE_VERSION;
        Vantor::SerializeMSDFileHead(ar, &version);
        ar << static_cast<uint32_t>(1) << static_cast<uint32_t>(4);
        ar.Write("Cape", 4);
        skin.Serialize(ar, version);
        ar.Close();
    }
    return vfix::Bytes(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

// Imports the files of `source` into a new library at `idx` under the ids given.
template <class Lib>
bool KitImport(const std::string& idx, const char* subFolder, int bStream,
               const std::vector<std::pair<std::string, DWORD>>& files)
{
    Lib lib;
    if (FAILED(lib.Create(idx.c_str(), subFolder, bStream))) return false;
    for (const auto& [path, wanted] : files)
    {
        DWORD id = 0;
        if (FAILED(lib.Import(path.c_str(), &id, wanted)) || id != wanted) return false;
    }
    return true;
}

// A skin-set file over the mesh file of the library: the mesh's default materials, the first
// taking the texture set when one is given.
bool KitSkinSet(const std::string& msd, DWORD msdID, DWORD textureSetID, const std::string& out)
{
    CSkinSet set;
    if (FAILED(set.CreateFromMsd(msd.c_str()))) return false;
    set.SetMsdFileID(msdID);
    if (textureSetID != CSkinSet::kNone)
    {
        CSkMaterialSet* materials = set.GetMaterialSet(0);
        CSkMaterialData* material = materials ? materials->GetMaterialData(0) : nullptr;
        if (!material) return false;
        material->SetTextureID(vfix::kTextureID);
        material->SetTextureSetID(textureSetID);
    }
    return SUCCEEDED(set.Serialize(out.c_str(), 1));
}

template <class Item>
std::string KitRecord(const fs::path& source, const char* name, Item& item)
{
    std::strncpy(item.m_szFileName, name, sizeof(item.m_szFileName) - 1);
    item.OnUpdateToFile((source.string() + "/").c_str());
    return (source / name).string();
}

bool KitWriteAll(const fs::path& data, const fs::path& source)
{
    const std::string src = source.string();
    const auto in = [&](const char* name) { return (source / name).string(); };
    const auto idx = [&](const char* name) { return (data / name).string(); };

    // Textures (the fixture texture and the bag items' icons) and the texture set.
    if (!vfix::WriteFixtureFile(data.string(), "Texture.idx",
                                vfix::IndexLibFile({{vfix::kTextureID, vfix::kTextureName, vfix::TexturePng()},
                                                    ClientKitItemIconPicture(),
                                                    ClientKitShopIconPicture()})))
        return false;
    CSkeletonTextureSet textureSet;
    textureSet.SetSelectMode(0);
    textureSet.SetTextureIDByIndex(0, vfix::kTextureID);
    if (!textureSet.Save(in("Quad.tst").c_str()) ||
        !KitImport<CSkeletonTextureSetLib>(idx("SkTextureSet.idx"), "TextureSet", 1,
                                           {{in("Quad.tst"), kKitTextureSetID}}))
        return false;

    // Skeleton, mesh files, skin sets.
    if (vfix::WriteSkeleton(src, "Human.skl").empty() ||
        !KitImport<CSkeletonMng>(idx("Skeleton.idx"), "Skeleton", 0, {{in("Human.skl"), kKitSkeletonID}}))
        return false;
    if (vfix::WriteMsd(src, "Body.msd").empty() || !vfix::WriteFixtureFile(src, "Cape.msd", KitCapeMsd()) ||
        !KitImport<CSkeletonMsdLib>(idx("SkMsd.idx"), "Msd", 0,
                                    {{in("Body.msd"), kKitBodyMsdID}, {in("Cape.msd"), kKitCapeMsdID}}))
        return false;
    if (!KitSkinSet(in("Body.msd"), kKitBodyMsdID, kKitTextureSetID, in("Body.sks")) ||
        !KitSkinSet(in("Cape.msd"), kKitCapeMsdID, CSkinSet::kNone, in("Cape.sks")) ||
        !KitImport<CSkinSetMng>(idx("SkinSet.idx"), "SkinSet", 0,
                                {{in("Body.sks"), kKitBodySkinSetID}, {in("Cape.sks"), kKitCapeSkinSetID}}))
        return false;

    // The actions and their displacement files.
    static_assert(kKitActionID == vfix::kActionID && kKitSeatedActionID == vfix::kSeatedActionID);
    if (vfix::WriteAction(src, "Walk.act").empty() || vfix::WriteSeatedAction(src, "Seated.act").empty() ||
        !KitImport<CActionDataLib>(idx("SkAction.idx"), "Action", 1,
                                   {{in("Walk.act"), kKitActionID}, {in("Seated.act"), kKitSeatedActionID}}))
        return false;
    std::error_code ec;
    fs::create_directories(data / "ActionSupplemental", ec);
    if (ec) return false;
    {
        CActionDataLib actions;
        const std::string supplemental = (data / "ActionSupplemental").string() + "/";
        if (FAILED(actions.Load(idx("SkAction.idx").c_str(), 0, 1, supplemental.c_str(), 1)) ||
            FAILED(actions.CreateSupplemental()) || !fs::exists(data / "ActionSupplemental" / "Walk.act"))
            return false;
        actions.ReleaseAllAction();
    }

    // Icons and the item shape. An icon's rectangle is in pixels of its 256 x 256 texture: every
    // window and the mouse cursor read it so.
    constexpr int side = kClientItemIconSide;
    SIcon sword, cape, potion;
    sword.Set(kClientSwordIconLeft, 0, side, side, 1.0f, 1.0f);
    sword.SetTextureID(kClientItemIconPicture);
    cape.Set(kClientCapeIconLeft, 0, side, side, 1.0f, 1.0f);
    cape.SetTextureID(kClientItemIconPicture);
    potion.Set(kClientPotionIconLeft, 0, side, side, 1.0f, 1.0f);
    potion.SetTextureID(kClientItemIconPicture);
    const std::string swordFile = KitRecord(source, "Sword.icn", sword);
    const std::string capeFile = KitRecord(source, "Cape.icn", cape);
    const std::string potionFile = KitRecord(source, "Potion.icn", potion);
    std::vector<std::pair<std::string, DWORD>> icons = {
        {swordFile, kKitSwordIconID}, {capeFile, kKitCapeIconID}, {potionFile, kKitPotionIconID}};
    // The equipment pages' items, each with an icon and a shape of its own.
    std::vector<std::pair<std::string, DWORD>> equipShapes;
    for (const SKitEquipIcon& cell : kClientEquipIcons)
    {
        SIcon icon;
        icon.Set(cell.left, 0, side, side, 1.0f, 1.0f);
        icon.SetTextureID(kClientItemIconPicture);
        const std::string number = std::to_string(cell.shape);
        icons.emplace_back(KitRecord(source, ("Equip" + number + ".icn").c_str(), icon), cell.icon);
        SItemShape itemShape;
        itemShape.SetIconID(cell.icon);
        equipShapes.emplace_back(KitRecord(source, ("Equip" + number + ".shp").c_str(), itemShape), cell.shape);
    }
    // The game shop's goods.
    const struct
    {
        const char* icon;
        const char* shape;
        int left;
        DWORD iconID, shapeID;
    } goods[] = {
        {"JadeSword.icn", "JadeSword.shp", kClientJadeSwordIconLeft, kKitJadeSwordIconID, kKitJadeSwordItemShape},
        {"Ruby.icn", "Ruby.shp", kClientRubyIconLeft, kKitRubyIconID, kKitRubyItemShape},
        {"FineSword.icn", "FineSword.shp", kClientFineSwordIconLeft, kKitFineSwordIconID, kKitFineSwordItemShape}};
    std::vector<std::pair<std::string, DWORD>> goodsShapes;
    for (const auto& g : goods)
    {
        SIcon icon;
        icon.Set(g.left, 0, side, side, 1.0f, 1.0f);
        icon.SetTextureID(kClientShopIconPicture);
        icons.emplace_back(KitRecord(source, g.icon, icon), g.iconID);
        SItemShape shape;
        shape.SetIconID(g.iconID);
        goodsShapes.emplace_back(KitRecord(source, g.shape, shape), g.shapeID);
    }
    // The skills' icons, each a cell of their own picture.
    for (const SKitSkillIcon& cell : ClientKitSkillIcons())
    {
        SIcon icon;
        icon.Set(cell.u, 0, kClientSkillIconSide, kClientSkillIconSide, 1.0f, 1.0f);
        icon.SetTextureID(kClientSkillIconPicture);
        const std::string name = "Skill" + std::to_string(cell.id) + ".icn";
        icons.emplace_back(KitRecord(source, name.c_str(), icon), cell.id);
    }
    // The teammate panel's portraits: one head for every profession and variant.
    for (const DWORD id : kClientTeammatePortraitIcons)
    {
        SIcon icon;
        icon.Set(0, kClientTeammatePortraitTop, kClientTeammatePortraitSide, kClientTeammatePortraitSide, 1.0f, 1.0f);
        icon.SetTextureID(kClientItemIconPicture);
        const std::string name = "Teammate" + std::to_string(id) + ".icn";
        icons.emplace_back(KitRecord(source, name.c_str(), icon), id);
    }
    if (!KitImport<CIconLib>(idx("Icon.idx"), "Icon", 1, icons)) return false;
    SItemShape shape;
    shape.SetIconID(kKitCapeIconID);
    shape.SetSkinSetIDByIndex(0, kKitCapeSkinSetID);
    const std::string shapeFile = KitRecord(source, "Cape.shp", shape);
    SItemShape swordShape;
    swordShape.SetIconID(kKitSwordIconID);
    const std::string swordShapeFile = KitRecord(source, "Sword.shp", swordShape);
    SItemShape potionShape;
    potionShape.SetIconID(kKitPotionIconID);
    const std::string potionShapeFile = KitRecord(source, "Potion.shp", potionShape);
    std::vector<std::pair<std::string, DWORD>> shapes = {
        {shapeFile, kKitCapeShapeID}, {swordShapeFile, kKitSwordShapeID}, {potionShapeFile, kKitPotionShapeID}};
    shapes.insert(shapes.end(), equipShapes.begin(), equipShapes.end());
    shapes.insert(shapes.end(), goodsShapes.begin(), goodsShapes.end());
    return KitImport<CItemShapeLib>(idx("ItemShape.idx"), "ItemShape", 1, shapes);
}
}  // namespace

bool WriteClientActorResources(const std::string& data, std::string* error)
{
    const fs::path root(data);
    const fs::path source = root / "ActorResSource";
    std::error_code ec;
    fs::create_directories(source, ec);
    const bool ok = !ec && KitWriteAll(root, source);
    fs::remove_all(source, ec);
    if (!ok && error) *error = "cannot write the actor resources in " + data;
    return ok;
}

ClientActorLibs::~ClientActorLibs()
{
    actions.ReleaseAllAction();
    if (CSkeletonTextureSetLib::GetSkeletonTextureMng() == &textures)
        CSkeletonTextureSetLib::SetSkeletonTextureMng(nullptr);
}

HRESULT ClientActorLibs::Load(const std::string& data, std::string* failed)
{
    const auto fail = [&](const char* name, HRESULT hr)
    {
        if (failed) *failed = name;
        return FAILED(hr) ? hr : E_FAIL;
    };
    const auto path = [&](const char* name) { return data + name; };
    HRESULT hr = textures.Load(path("Texture.idx").c_str(), 0, 1, 1, 1);
    if (hr != S_OK) return fail("Texture.idx", hr);
    CSkeletonTextureSetLib::SetSkeletonTextureMng(&textures);
    if ((hr = textureSets.Load(path("SkTextureSet.idx").c_str(), 0, 1, 1, 1)) != S_OK)
        return fail("SkTextureSet.idx", hr);
    if ((hr = actions.Load(path("SkAction.idx").c_str(), 0, 1, path("ActionSupplemental\\").c_str(), 1)) != S_OK)
        return fail("SkAction.idx", hr);
    actions.PrepareReadDataFromFile();
    if ((hr = itemShapes.Load(path("ItemShape.idx").c_str(), 0, 1, 1, 1)) != S_OK) return fail("ItemShape.idx", hr);
    itemShapes.PrepareReadDataFromFile();
    if ((hr = msds.Load(path("SkMsd.idx").c_str(), 1, 1, 0, 1)) != S_OK) return fail("SkMsd.idx", hr);
    if ((hr = icons.Load(path("Icon.idx").c_str(), 0, 1, 1, 1)) != S_OK) return fail("Icon.idx", hr);
    icons.PrepareReadDataFromFile();
    if ((hr = skeletons.Load(path("Skeleton.idx").c_str(), 1, 1, 0, 1)) != S_OK) return fail("Skeleton.idx", hr);
    if ((hr = skinSets.Load(path("SkinSet.idx").c_str(), 1, 1)) != S_OK) return fail("SkinSet.idx", hr);
    return S_OK;
}
}  // namespace datakit
