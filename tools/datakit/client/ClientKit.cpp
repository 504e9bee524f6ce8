#include "datakit/client/ClientKit.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "datakit/client/ClientKitActors.h"
#include "datakit/client/ClientKitFigures.h"
#include "quillet/ResBuilder.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/ActorLib.h"
#include "system/config/ConfigFileKeys.h"
#include "system/config/SystemConfig.h"
#include "system/scene/GridObjFormLib.h"
#include "vantor_fixtures/EffectFixture.h"
#include "vantor_fixtures/FixtureFile.h"
#include "vantor_fixtures/MeshFixture.h"
#include "vantor_fixtures/TextureFixture.h"

namespace datakit
{
namespace
{
// The kit's texts (a GBK table of the text-resource builder, as literals are GBK).
constexpr const char* kClientTextTable =
    "1\t确定\n"
    "2\t取消\n"
    "3\tLoading...\\n\n"
    "26813\tReading the characters...\n";

bool WriteClientText(const std::filesystem::path& path, const std::string& text, std::string* error)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok && error) *error = "cannot write " + path.string();
    return ok;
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
            const std::string file = (source / actor.file).string();
            DWORD id = 0;
            ok = attrib.Save(file.c_str()) && SUCCEEDED(lib.Import(file.c_str(), &id, actor.id)) && id == actor.id;
        }
    }
    fs::remove_all(source, ec);
    if (!ok && error) *error = "cannot write " + idx;
    return ok;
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
              vfix::WriteFixtureFile(profileFolder, "Section.idx", empty) &&
              vfix::WriteFixtureFile(profileFolder, "Bullet.idx", empty) &&
              vfix::WriteFixtureFile(profileFolder, "Scene.idx", empty) &&
              vfix::WriteFixtureFile(profileFolder, "water.idx", empty) &&
              vfix::WriteFixtureFile(media.string(), "Music.idx", empty) &&
              vfix::WriteFixtureFile(media.string(), "LoudSpeaker.idx", empty) &&
              vfix::WriteFixtureFile(regionGfx.string(), "Shell.idx", vfix::TextureIndex());
    for (const char* meshes : {"MeshLib.idx", "EffectTress.idx"})
        ok = ok && vfix::WriteFixtureFile(mesh.string(), meshes, vfix::MeshIndex());
    for (const char* textures :
         {"Mesh.idx", "Effect.idx", "Portrait.idx", "Radar.idx", "UI.idx", "Terrain.idx", "SkTexture.idx"})
        ok = ok && vfix::WriteFixtureFile(gfx.string(), textures, vfix::TextureIndex());
    if (ok)
    {
        CGridObjFormLib forms;
        ok = SUCCEEDED(forms.New()) && SUCCEEDED(forms.Save((root / "Data" / "GOForm.gfl").c_str()));
    }
    if (!ok && error) *error = "cannot write the program libraries under " + root.string();
    return ok;
}
}  // namespace

const std::vector<ClientKitActor>& ClientKitActors()
{
    static const std::vector<ClientKitActor> actors = {
        {1, "BldHouse.ini", 0},  {2, "Tree.ini", 1000},    {3, "Monster.ini", 1100}, {4, "Soldier.ini", 1150},
        {5, "Hero.ini", 1151},   {6, "FuncNpc.ini", 1152}, {7, "Tank.ini", 1200},    {8, "Bumper.ini", 1300},
        {9, "Effect.ini", 2000}, {10, "Bird.ini", 2101},
    };
    return actors;
}

void ClientKitConfig(SSystemConfig& config)
{
    config = SSystemConfig();
    config.m_Graphic.r_MTSkeletonAni = 0;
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
    if (!WriteClientText(root / "Data" / "System.cfg", ConfigFileText(ListSystemFileKeys(config)), error) ||
        !WriteClientText(root / "Data" / "GameOption.cfg", ConfigFileText(ListOptionFileKeys(config)), error) ||
        !WriteClientText(root / "Data" / "DefaultOptionConfig.cfg",
                         ConfigFileText(ListDefaultOptFileKeys(config.m_DefaultOpt)), error) ||
        !WriteClientActors(root / "Data", error) || !WriteClientFigures(root / "Data", error))
        return false;
    if (!WriteClientActorResources((root / "Data").string(), error)) return false;
    if (!WriteClientProgramLibraries(root, error)) return false;

    std::vector<quillet::TextEntry> entries;
    std::string why;
    const std::string res = (region / "TxtRes.bin").string();
    if (!quillet::ParseTextTable(kClientTextTable, quillet::TableEncoding::Gbk, entries, why) ||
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
