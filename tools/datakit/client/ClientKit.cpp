#include "datakit/client/ClientKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "datakit/DataKit.h"
#include "datakit/KitScenes.h"
#include "datakit/client/ClientKitActors.h"
#include "datakit/client/ClientKitFigures.h"
#include "datakit/client/ClientKitFormula.h"
#include "datakit/client/ClientKitHelp.h"
#include "datakit/client/ClientKitItemIcons.h"
#include "datakit/client/ClientKitItemTexts.h"
#include "datakit/client/ClientKitLayouts.h"
#include "datakit/client/ClientKitPortraits.h"
#include "datakit/client/ClientKitSetupTexts.h"
#include "datakit/client/ClientKitShopPictures.h"
#include "datakit/client/ClientKitSky.h"
#include "datakit/client/ClientKitTexts.h"
#include "datakit/client/ClientKitTooltipColors.h"
#include "datakit/client/ClientKitWorld.h"
#include "quillet/ResBuilder.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/ActorLib.h"
#include "system/config/ConfigFileKeys.h"
#include "system/config/SystemConfig.h"
#include "system/scene/GridObjFormLib.h"
#include "system/scene/StallMng.h"
#include "system/scene/map/MapFile.h"
#include "vantor_fixtures/EffectFixture.h"
#include "vantor_fixtures/FixtureFile.h"
#include "vantor_fixtures/MeshFixture.h"
#include "vantor_fixtures/TextureFixture.h"

namespace datakit
{
namespace
{
// The loading screen's tips: every draw, and the first entry, show the loading picture with the
// loading text.
std::string LoadingTipsText()
{
    const std::string pic = std::to_string(kClientLoadingPicture), text = std::to_string(kClientTextLoading),
                      side = std::to_string(kClientLoadingPictureSide);
    return "\r\n[LoadingTips]\r\nAge15PicNumb=1\r\nAge15PicID0=" + pic + "\r\nAge15TextID0=" + text +
           "\r\nAge18PicNumb=1\r\nAge18PicID0=" + pic + "\r\nAge18TextID0=" + text + "\r\nFirstEnterGamePicID=" + pic +
           "\r\nFirstEnterGameTextID=" + text + "\r\nRandPicWidth=" + side + "\r\nRandPicHeight=" + side + "\r\n";
}

bool WriteClientText(const std::filesystem::path& path, const std::string& text, std::string* error)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok && error) *error = "cannot write " + path.string();
    return ok;
}

// "ver.bin": the version block the program reads its version from (signature, structure
// version, then the version's high and low words), little-endian.
std::string VersionFileBytes()
{
    std::string bytes;
    for (const uint32_t word : {0xFEEF04BDu, 0x00010000u, kClientKitVersionMS, kClientKitVersionLS})
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((word >> shift) & 0xFFu));
    return bytes;
}
// Actor.idx through the library's own writer: each description is saved to a file beside it,
// imported and the file removed.
bool WriteClientActors(const std::filesystem::path& data, std::string* error)
{
    namespace fs = std::filesystem;
    const std::string idx = (data / "Actor.idx").string();
    const fs::path source = data / "ActorSource";
    std::error_code ec;
    fs::create_directories(source, ec);
    bool ok = !ec;
    {
        CActorLib lib;
        ok = ok && SUCCEEDED(lib.Create(idx.c_str(), "Actor", 1));
        for (const ClientKitActor& actor : ClientKitActors())
        {
            if (!ok) break;
            SActorAttrib attrib;
            attrib.m_nObjType = actor.objType;
            attrib.m_dwPortraitID = 100 + actor.id;
            attrib.m_dwFlags |= actor.flags;
            if (actor.mesh)
            {
                attrib.m_byNumMeshs = 1;
                attrib.SetMeshID(0, 0, actor.mesh);
                attrib.SetAniType(0, static_cast<ENUM_ANI_TYPE>(0));
                // Soldiers also carry the kit figure: its dress lets their name plates follow them.
                attrib.m_dwActorFigureID = actor.objType == 1150 ? kClientKitFigureID : 0xFFFFFFFFu;
            }
            if (actor.form)
            {
                attrib.m_byNumForms = 1;
                attrib.SetFormID(0, actor.form);
            }
            const std::string file = (source / actor.file).string();
            DWORD id = 0;
            ok = attrib.Save(file.c_str()) && SUCCEEDED(lib.Import(file.c_str(), &id, actor.id)) && id == actor.id;
        }
    }
    fs::remove_all(source, ec);
    if (!ok && error) *error = "cannot write " + idx;
    return ok;
}

// The UI textures: the fixture texture, the loading picture and the select background.
std::vector<vfix::IndexEntry> ClientUIPictures()
{
    const uint32_t n = kClientLoadingPictureSide, b = kClientSelectBackSide;
    return {
        {vfix::kTextureID, vfix::kTextureName, vfix::TexturePng()},
        {kClientLoadingPicture, "Loading.png", vfix::PngOf(n, n, std::vector<uint32_t>(n * n, kClientLoadingColor))},
        {kClientSelectBackPicture, "SelectBack.png",
         vfix::PngOf(b, b, std::vector<uint32_t>(b * b, kClientSelectBackColor))},
        {kClientCreditBackPicture, "CreditBack.png",
         vfix::PngOf(b, b, std::vector<uint32_t>(b * b, kClientCreditBackColor))}};
}

// The credits: UTF-16 little-endian lines, a bracketed style letter before a heading; a line of
// a space keeps an empty place in the roll.
std::string CreditText()
{
    static const char* const kLines[] = {"[cMIRVANE]",
                                         " ",
                                         "[dThe client program]",
                                         "The Mirvane developers",
                                         " ",
                                         "[dThe client data kit]",
                                         "Plain faces and one flat scene",
                                         " ",
                                         "[jThank you for playing]"};
    std::string out;
    for (const char* line : kLines)
    {
        for (const char* c = line; *c; ++c) out += std::string{*c, '\0'};
        out += std::string{'\n', '\0'};
    }
    return out;
}

// The ground of the kit's scene, the terrain texture of every block: a checkerboard of two
// greens, two squares a side, each block covering it once.
vfix::IndexEntry ClientGroundTexture()
{
    constexpr uint32_t side = 64;
    std::vector<uint32_t> pixels(side * side);
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x)
            pixels[y * side + x] = ((x / 32) ^ (y / 32)) & 1 ? kClientGroundColorB : kClientGroundColor;
    return {vfix::kTextureID, "Ground.png", vfix::PngOf(side, side, pixels)};
}

// The figure's mesh: two rectangles over its feet crossed at right angles (across x, then
// across z), both faces of each, on the figure texture.
vfix::Bytes ClientFigureMesh(DWORD texture)
{
    constexpr float w = 0.5f * kClientFigureWidth, h = kClientFigureHeight;
    const float corners[4][2] = {{-w, 0}, {-w, h}, {w, h}, {w, 0}};
    vfix::MeshDesc cross;
    cross.frames.resize(1);
    for (const auto& c : corners) cross.frames[0].push_back({c[0], c[1], 0, 0xFFFFFFFFu, 0.25f, 0.25f});
    for (const auto& c : corners) cross.frames[0].push_back({0, c[1], c[0], 0xFFFFFFFFu, 0.25f, 0.25f});
    for (const int first : {0, 4})
        for (const int corner : {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2})
            cross.indices.push_back(static_cast<uint16_t>(first + corner));
    cross.subsets = {{0, 8, 0}};
    cross.textureIDs = {texture};
    return vfix::MeshFile(cross);
}

// The ground shadow's mesh: a square of side 3 about the feet at a hundredth of the unit's
// height, both faces, on the blob texture.
vfix::Bytes ClientBlobShadowMesh()
{
    const float corners[4][3] = {{-1.5f, 0, -1.5f}, {-1.5f, 0, 1.5f}, {1.5f, 0, 1.5f}, {1.5f, 0, -1.5f}};
    vfix::MeshDesc blob;
    blob.frames.resize(1);
    for (const auto& c : corners)
        blob.frames[0].push_back({c[0], 0.01f, c[2], 0xFFFFFFFFu, c[0] / 3 + 0.5f, c[2] / 3 + 0.5f});
    for (const int corner : {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}) blob.indices.push_back(static_cast<uint16_t>(corner));
    blob.subsets = {{0, 4, 0}};
    blob.textureIDs = {kClientBlobShadowTextureID};
    return vfix::MeshFile(blob);
}

// The blob: black, its alpha whole within half the inscribed circle's radius and falling
// linearly to none at its edge.
vfix::Bytes ClientBlobShadowPng()
{
    constexpr uint32_t side = 32;
    std::vector<uint32_t> pixels(side * side);
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x)
        {
            const float dx = (static_cast<float>(x) + 0.5f) / (side / 2) - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / (side / 2) - 1.0f;
            const float fall = std::clamp(2.0f * (1.0f - std::sqrt(dx * dx + dy * dy)), 0.0f, 1.0f);
            const auto alpha = static_cast<uint32_t>(fall * kClientBlobShadowAlpha + 0.5f);
            pixels[y * side + x] = alpha << 24;
        }
    return vfix::PngOf(side, side, pixels);
}

// An index's entries in the order of their ids, as the index is written.
std::vector<vfix::IndexEntry> KitIdOrder(std::vector<vfix::IndexEntry> entries)
{
    std::sort(entries.begin(), entries.end(),
              [](const vfix::IndexEntry& a, const vfix::IndexEntry& b) { return a.id < b.id; });
    return entries;
}

// The device's meshes: the fixture meshes, the ground shadow's and the professions' figures';
// their textures.
std::vector<vfix::IndexEntry> ClientMeshes()
{
    std::vector<vfix::IndexEntry> meshes = {
        {vfix::kTriangleMeshID, vfix::kTriangleMeshName, vfix::TriangleMesh()},
        {vfix::kThreeFrameMeshID, vfix::kThreeFrameMeshName, vfix::ThreeFrameMesh()},
        {kClientBlobShadowMeshID, "ShadowBlob.msh", ClientBlobShadowMesh()}};
    for (const SClientProfessionFigure& f : ClientKitProfessionFigures())
        meshes.push_back({f.mesh, "Figure" + std::to_string(f.profession) + ".msh", ClientFigureMesh(f.texture)});
    return KitIdOrder(std::move(meshes));
}
std::vector<vfix::IndexEntry> ClientMeshTextures()
{
    std::vector<vfix::IndexEntry> textures = {{vfix::kTextureID, vfix::kTextureName, vfix::TexturePng()},
                                              {kClientBlobShadowTextureID, "ShadowBlob.png", ClientBlobShadowPng()}};
    for (const SClientProfessionFigure& f : ClientKitProfessionFigures())
        textures.push_back({f.texture, "Figure" + std::to_string(f.profession) + ".png",
                            vfix::PngOf(2, 2, std::vector<uint32_t>(4, f.color))});
    return KitIdOrder(std::move(textures));
}

// The world section of the kit's scene (section 1, as the scene library names it): the one scene
// at the section's corner, as large as its map, placed and the centre.
vfix::IndexEntry KitSection()
{
    const float side = static_cast<float>(kMapBlocks * kMapBlockUnits);
    vfix::Bytes b;
    vfix::PutU32(b, 5);  // version
    vfix::PutU32(b, 1);  // one scene
    vfix::PutF32(b, side);
    vfix::PutF32(b, side);
    for (int32_t centre : {0, 0, 0}) vfix::PutI32(b, centre);  // its index, left and bottom
    vfix::PutU32(b, 0);                                        // the scene's record version
    vfix::PutU32(b, kClientSceneID);
    vfix::PutI32(b, 1);  // placed
    for (float f : {0.0f, 0.0f, side, side}) vfix::PutF32(b, f);
    vfix::PutU32(b, 0xFFFFFFFFu);  // no name
    vfix::PutF32(b, 0.0f);
    vfix::PutF32(b, 0.0f);
    vfix::PutU32(b, 0xFFFFFFFFu);  // no parent
    vfix::PutU32(b, 0);            // no child sections
    vfix::PutU32(b, 0xFFFFFFFFu);  // no extra text
    vfix::PutU32(b, 0);            // no labels
    return {1, "Section_1", b};
}

// The libraries in the folders the client program reads them from.
bool WriteClientProgramLibraries(const std::filesystem::path& root, std::string* error)
{
    namespace fs = std::filesystem;
    const fs::path mesh = root / "Mesh";
    const fs::path profile = root / "Profile";
    const fs::path gfx = root / "Gfx";
    const fs::path media = root / "Media";
    const fs::path regionGfx = root / "Region" / "CHINESEPRC" / "Gfx";
    std::error_code ec;
    for (const fs::path& folder : {mesh, profile, gfx, media, regionGfx}) fs::create_directories(folder, ec);
    if (ec)
    {
        if (error) *error = "cannot create " + root.string() + " folders";
        return false;
    }
    if (!WriteClientActorResources(mesh.string(), error) || !WriteClientFigures(mesh, error)) return false;
    std::vector<vfix::IndexEntry> layoutPictures;
    if (!WriteClientKitLayouts(profile, &layoutPictures, error)) return false;
    fs::copy_file(root / "Data" / "Actor.idx", profile / "Actor.idx", fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::copy_file(mesh / "Icon.idx", profile / "Icon.idx", fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::copy_file(mesh / "SkTextureSet.idx", gfx / "SkTextureSet.idx", fs::copy_options::overwrite_existing, ec);
    std::vector<vfix::IndexEntry> effect(1), trail(1);
    effect[0].id = 1;
    effect[0].name = "a.fx";
    effect[0].bytes = vfix::FixtureEffectBytes();
    trail[0].id = 1;
    trail[0].name = "t.trl";
    trail[0].bytes = {7};
    const std::string profileFolder = profile.string();
    const vfix::Bytes empty = vfix::IndexLibFile(std::vector<vfix::IndexEntry>());
    bool ok = !ec && vfix::WriteFixtureFile(profileFolder, "TressEffect.idx", vfix::IndexLibFile(effect)) &&
              vfix::WriteFixtureFile(profileFolder, "Trail.idx", vfix::IndexLibFile(trail)) &&
              vfix::WriteFixtureFile(profileFolder, "Section.idx",
                                     vfix::IndexLibFile(std::vector<vfix::IndexEntry>{KitSection()})) &&
              vfix::WriteFixtureFile(profileFolder, "Bullet.idx", empty) &&
              vfix::WriteFixtureFile(profileFolder, "water.idx", empty) &&
              vfix::WriteFixtureFile(media.string(), "Music.idx", empty) &&
              vfix::WriteFixtureFile(media.string(), "LoudSpeaker.idx", empty) &&
              vfix::WriteFixtureFile(regionGfx.string(), "Shell.idx", vfix::TextureIndex());
    ok = ok && vfix::WriteFixtureFile(mesh.string(), "EffectTress.idx", vfix::MeshIndex()) &&
         vfix::WriteFixtureFile(mesh.string(), vfix::kMeshIndexName, vfix::IndexLibFile(ClientMeshes())) &&
         vfix::WriteFixtureFile(gfx.string(), "Mesh.idx", vfix::IndexLibFile(ClientMeshTextures()));
    for (const char* textures : {"Radar.idx", "SkTexture.idx"})
        ok = ok && vfix::WriteFixtureFile(gfx.string(), textures, vfix::TextureIndex());
    std::vector<vfix::IndexEntry> effects = {{vfix::kTextureID, vfix::kTextureName, vfix::TexturePng()}};
    for (vfix::IndexEntry& sky : ClientKitSkyTextures()) effects.push_back(std::move(sky));
    ok = ok && vfix::WriteFixtureFile(gfx.string(), "Effect.idx", vfix::IndexLibFile(effects)) &&
         vfix::WriteFixtureFile(gfx.string(), "Portrait.idx", vfix::IndexLibFile(ClientKitPortraits()));
    ok = ok && vfix::WriteFixtureFile(gfx.string(), "Terrain.idx", vfix::IndexLibFile({ClientGroundTexture()}));
    std::vector<vfix::IndexEntry> ui = ClientUIPictures();
    ui.push_back(ClientKitItemIconPicture());
    for (std::vector<vfix::IndexEntry> more :
         {ClientKitFixedPictures(), ClientKitShopPictures(), std::move(layoutPictures)})
        ui.insert(ui.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    ok = ok && vfix::WriteFixtureFile(gfx.string(), "UI.idx", vfix::IndexLibFile(ui));
    if (ok)
    {
        CGridObjFormLib forms;
        const SGridObjForm ladder = ClientKitLadderForm();
        ok = SUCCEEDED(forms.New()) && forms.AddForm(&ladder) != 0xFFFFFFFFu &&
             SUCCEEDED(forms.Save((root / "Data" / "GOForm.gfl").c_str()));
    }
    if (!ok && error) *error = "cannot write the program libraries under " + root.string();
    return ok;
}

void PutU16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// The map of the kit's scene: a flat square of kMapBlocks blocks a side, every block on the
// fixture texture, no water, altitude 0, and one stall place.
std::string KitMapBytes()
{
    SDynamicMapInit header;
    header.m_TerrainInit.dwNumBlocksPerSide = kMapBlocks;
    std::string blocks;
    for (uint32_t i = 0; i < 4; ++i) blocks.push_back(static_cast<char>(i == 0 ? 7 : 0));  // version 7
    for (DWORD i = 0; i < kMapBlocks * kMapBlocks; ++i)
    {
        blocks.push_back(static_cast<char>(0xFF));  // no water
        blocks.push_back(0);
        PutU16(blocks, static_cast<uint16_t>(vfix::kTextureID));
        // The ground texture once over the block: u and v from 0, a quarter a unit.
        for (const float f : {0.0f, 0.0f, 0.25f, 0.0f, 0.0f, 0.25f})
        {
            uint32_t bits = 0;
            std::memcpy(&bits, &f, sizeof bits);
            PutU16(blocks, static_cast<uint16_t>(bits));
            PutU16(blocks, static_cast<uint16_t>(bits >> 16));
        }
        PutU16(blocks, 0);                           // lowest altitude
        blocks.append(16, static_cast<char>(0xFF));  // full light by day and night
    }
    std::string altitude;
    PutU16(altitude, 0);
    // The block groups (version 1, 4 x 4 blocks each) without objects: entering the scene ends
    // a loading screen.
    constexpr uint32_t groupsPerSide = kMapBlocks / 4;
    std::string groups;
    for (const uint32_t word : {1u, groupsPerSide})
        for (int i = 0; i < 4; ++i) groups.push_back(static_cast<char>(word >> (8 * i)));
    groups.append(size_t{groupsPerSide} * groupsPerSide * 4 * 6, '\0');
    std::string stalls;
    {
        CStallMng places;
        const int index = places.CreateStall();
        if (SStallEx* place = index >= 0 ? places.GetStall(index) : nullptr)
        {
            place->x = kClientStallX;
            place->z = kClientStallZ;
        }
        CBXMemoryFile file;
        file.Create(256, 256);
        {
            CBXArchive ar(&file, CBXArchive::store);
            places.Serialize(ar);
        }
        stalls.assign(reinterpret_cast<const char*>(file.GetBuffer()), file.GetLength());
    }
    auto headerBytes = [&header]
    {
        CBXMemoryFile file;
        file.Create(4096, 4096);
        {
            CBXArchive ar(&file, CBXArchive::store);
            header.Serialize(ar);
        }
        return std::string(reinterpret_cast<const char*>(file.GetBuffer()), file.GetLength());
    };
    // The part index is written with the header: its size does not depend on the offsets.
    const auto offset = static_cast<uint32_t>(headerBytes().size());
    header.m_aParts[MAP_FILE_PART_MB].Reset(offset, static_cast<uint32_t>(blocks.size()));
    header.m_aParts[MAP_FILE_PART_ALTITUDE].Reset(offset + static_cast<uint32_t>(blocks.size()),
                                                  static_cast<uint32_t>(altitude.size()));
    header.m_aParts[MAP_FILE_PART_MB_GROUP].Reset(offset + static_cast<uint32_t>(blocks.size() + altitude.size()),
                                                  static_cast<uint32_t>(groups.size()));
    header.m_aParts[MAP_FILE_PART_STALL].Reset(
        offset + static_cast<uint32_t>(blocks.size() + altitude.size() + groups.size()),
        static_cast<uint32_t>(stalls.size()));
    return headerBytes() + blocks + altitude + groups + stalls;
}

// The world the game enters: scene 1 in the scene library, its map, the role table that gives
// a player's figure its actor and its skills, the NPC table that gives the monster and the
// grocer their figures and names, the four skill tables behind the skills, the equipment, gem
// and medicine tables of the bag items, the potion and the game shop's goods, the NPCs' goods,
// the prestige levels the character windows show, the game shop's table, the recharge
// activity's two tables, the reward-task and sort-task tables, the item table of the forge's
// goods, the forge's refine stones, merge recipes and soldier-soul levels, the horse's riding and the arena maps.
bool WriteClientWorld(const std::filesystem::path& root, std::string* error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(root / "Map", ec);
    if (ec || !WriteClientText(root / "Map" / kClientMapName, KitMapBytes(), error))
    {
        if (error && ec) *error = "cannot create " + (root / "Map").string();
        return false;
    }
    const std::vector<detail::SKitScene> scenes = {{kClientSceneID, kClientMapName, "Room_001", 0, {}}};
    if (!detail::WriteSceneLibrary((root / "Profile").string(), scenes, error)) return false;
    for (const char* table : {"Role_Attrib",
                              "NPC_NPC_YiBan",
                              "newskilldamage_001",
                              "newskillattack_001",
                              "newskillunit_001",
                              "newskill_001",
                              "Equip_0",
                              "Medic_0",
                              "SellItems",
                              "Prestige_Level",
                              "Gem_0",
                              "PropSaleSysData",
                              "ActivitySummary",
                              "ActivityContent",
                              "Reward_Task_1",
                              "Sort_Task_1",
                              "item_0",
                              "StoneCondition",
                              "EquipUpdate_1",
                              "SoldierSoulLevelupTable",
                              "RideItemExtraAttrib",
                              "AthleticsSceneData"})
        if (!WriteKitTable((root / "KVData").string(), table, error)) return false;
    return true;
}
// The horse's rider sits on the figure the rules kit names.
static_assert(kClientKitFigureID == kKitFigureID);
// The item files of the professions' figure actors.
constexpr const char* kProfessionFigureFiles[6] = {"Figure0.ini", "Figure1.ini", "Figure2.ini",
                                                   "Figure3.ini", "Figure4.ini", "Figure5.ini"};
}  // namespace

const std::vector<ClientKitActor>& ClientKitActors()
{
    static const std::vector<ClientKitActor> actors = {
        {1, "BldHouse.ini", 0},
        {2, "Tree.ini", 1000},
        {3, "Monster.ini", 1100},
        // Players: another player's unit is picked with the mouse (the checker never picks one's own).
        {4, "Soldier.ini", 1150, kClientFigureMeshID, 0, ACTOR_FLAG_SELECTABLE | ACTOR_FLAG_HIGHLIGHT},
        {5, "Hero.ini", 1151},
        {6, "FuncNpc.ini", 1152},
        {7, "Tank.ini", 1200},
        {8, "Bumper.ini", 1300},
        {9, "Effect.ini", 2000},
        {10, "Bird.ini", 2101},
        {kKitMonsterActorID, "Monster1.ini", 1100, kClientFigureMeshID, 0,
         ACTOR_FLAG_SELECTABLE | ACTOR_FLAG_HIGHLIGHT},
        {kKitGrocerActorID, "Grocer.ini", 1152, kClientFigureMeshID, 0, ACTOR_FLAG_SELECTABLE | ACTOR_FLAG_HIGHLIGHT},
    };
    static const std::vector<ClientKitActor> all = []
    {
        std::vector<ClientKitActor> joined = actors;
        for (const SClientProfessionFigure& f : ClientKitProfessionFigures())
            joined.push_back({f.actor, kProfessionFigureFiles[f.profession], 1150, f.mesh, 0,
                              ACTOR_FLAG_SELECTABLE | ACTOR_FLAG_HIGHLIGHT});
        joined.insert(joined.end(), ClientKitWorldActors().begin(), ClientKitWorldActors().end());
        return joined;
    }();
    return all;
}

const std::vector<SClientProfessionFigure>& ClientKitProfessionFigures()
{
    // Told apart by colour: white, gold, green, red, cyan and pink.
    static const std::vector<SClientProfessionFigure> figures = {
        {0, kClientFigureActorID, kClientFigureMeshID, kClientFigureTextureID, 0xFFFFFFFFu},
        {1, 398, 4, 7, 0xFFE8B030u},
        {2, 689, 5, 8, 0xFF40C040u},
        {3, 690, 6, 9, 0xFFE04030u},
        {4, 692, 7, 10, 0xFF40E0E0u},
        {5, 693, 8, 11, 0xFFF080C0u},
    };
    return figures;
}

uint32_t ClientKitFigureColor(int profession)
{
    for (const SClientProfessionFigure& f : ClientKitProfessionFigures())
        if (f.profession == profession) return f.color;
    return 0xFFFFFFFFu;
}

void ClientKitConfig(SSystemConfig& config)
{
    config = SSystemConfig();
    config.m_Graphic.r_MTSkeletonAni = 0;
    // Without fog the small scene's ground shows whole up to its edge, where the sky begins.
    config.m_Graphic.r_Fog = 0;
    // The option page's defaults keep the picture's brightness (1.0; 2.0 doubles every colour).
    config.m_DefaultOpt.r_Gamma = 1.0f;
    // The player's options show what players say over their heads.
    config.m_UI.ui_HideChaHeadInfo_Speak = 0;
    // The personal page shows and sets the three frame rates as one choice: all three off.
    config.m_UI.ui_ShowDisplayFps = 0;
    // Tooltips are read in light colours on their dark box.
    ClientKitTooltipColors(config.m_UI);
}

bool WriteClientKit(const std::string& outDir, std::string* error)
{
    namespace fs = std::filesystem;
    const fs::path root(outDir);
    const fs::path region = root / "Region" / "CHINESEPRC";
    std::error_code ec;
    for (const fs::path& folder : {root / "Data", region, root / "Log", root / "User"})
    {
        fs::create_directories(folder, ec);
        if (ec)
        {
            if (error) *error = "cannot create " + folder.string();
            return false;
        }
    }

    SSystemConfig config;
    ClientKitConfig(config);
    std::vector<SConfigFileKey> systemKeys = ListSystemFileKeys(config);
    // The ambient sounds, which the options' save writes into the system file though no load reads them there.
    const SConfigAudio& audio = config.m_Audio;
    for (const auto& [key, value] : {std::pair{"a_WeiFengLogicGap", audio.a_WeiFengLogicGap},
                                     {"a_WeiFengPercent", audio.a_WeiFengPercent},
                                     {"a_DaoFengLogicGap", audio.a_DaoFengLogicGap},
                                     {"a_DaoFengPercent", audio.a_DaoFengPercent},
                                     {"a_HaoYuLogicGap", audio.a_HaoYuLogicGap},
                                     {"a_HaoYuPercent", audio.a_HaoYuPercent},
                                     {"a_HaoYuCount", audio.a_HaoYuCount}})
        systemKeys.push_back({"Audio", key, std::to_string(value)});
    if (!WriteClientText(root / "Data" / "System.cfg",
                         ConfigFileText(systemKeys) + LoadingTipsText() + ClientKitHelpConfigText(), error) ||
        !WriteClientText(root / "Data" / "GameOption.cfg", ConfigFileText(ListOptionFileKeys(config)), error) ||
        !WriteClientText(root / "Data" / "DefaultOptionConfig.cfg",
                         ConfigFileText(ListDefaultOptFileKeys(config.m_DefaultOpt)), error) ||
        !WriteClientText(root / "Credit.txt", CreditText(), error) ||
        !WriteClientText(root / "ver.bin", VersionFileBytes(), error) || !WriteClientActors(root / "Data", error) ||
        !WriteClientFigures(root / "Data", error))
        return false;
    if (!WriteClientActorResources((root / "Data").string(), error)) return false;
    if (!WriteClientProgramLibraries(root, error) || !WriteClientWorld(root, error) || !WriteClientKitHelp(root, error))
        return false;
    if (!WriteClientText(root / "KVData" / "FormulaParameter.cfg", ClientKitFormulaText(), error)) return false;
    for (const SClientKitTextFile& file : ClientSetupTextFiles())
    {
        fs::create_directories((root / file.path).parent_path(), ec);
        if (!WriteClientText(root / file.path, file.text, error)) return false;
    }

    std::vector<quillet::TextEntry> entries;
    std::string why;
    const std::string res = (region / "TxtRes.bin").string();
    const std::string table = std::string(ClientKitTextTable()) + ClientKitItemTextTable();
    if (!quillet::ParseTextTable(table, quillet::TableEncoding::Gbk, entries, why) ||
        !quillet::WriteRes(res.c_str(), std::move(entries), why))
    {
        if (error) *error = res + ": " + why;
        return false;
    }
    return true;
}

std::string ClientFixtureFolder()
{
    const char* dir = std::getenv(kClientFolderVariable);
    return dir && *dir ? dir : KV_DATAKIT_CLIENT_FIXTURE_DIR;
}
}  // namespace datakit
