// The client kit: the fixture's folder starts the system library with the kit's
// configuration and language, and the library writes the same bytes as the fixture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "brelix/BXMemoryFile.h"
#include "brelix/VersionFile.h"
#include "d3d8/D3DXMath.h"
#include "datakit/client/ClientKit.h"
#include "datakit/client/ClientKitActors.h"
#include "datakit/client/ClientKitFigures.h"
#include "datakit/client/ClientKitHelp.h"
#include "datakit/client/ClientKitItemIcons.h"
#include "datakit/client/ClientKitItemTexts.h"
#include "datakit/client/ClientKitPortraits.h"
#include "datakit/client/ClientKitSetupTexts.h"
#include "datakit/client/ClientKitSky.h"
#include "datakit/client/ClientKitTexts.h"
#include "datakit/client/ClientKitWorld.h"
#include "quillet/Convert.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaKeyTable.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/ActorLib.h"
#include "system/actor/Attack.h"
#include "system/actor/SkMaterialData.h"
#include "system/actor/SkMaterialSet.h"
#include "system/actor/SkeletonShape.h"
#include "system/camera/GameEye.h"
#include "system/config/ConfigFileKeys.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/env/sky/SkyPlane.h"
#include "system/scene/GridObjFormLib.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapFile.h"
#include "testing/base/error_log_capture.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/Texture.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
std::string ClientFile(const std::string& rel)
{
    return datakit::ClientFixtureFolder() + "/" + rel;
}

TEST(ClientKit, ConfigurationFilesGiveTheKitsConfiguration)
{
    kvtest::ErrorLogCapture capture;
    auto expected = std::make_unique<SSystemConfig>();
    datakit::ClientKitConfig(*expected);
    auto config = std::make_unique<SSystemConfig>();
    config->m_Graphic.r_MTSkeletonAni = 1;
    config->m_UI.ui_VisibleRange = 50.0f;
    config->Init(ClientFile("Data/System.cfg").c_str(), ClientFile("Data/GameOption.cfg").c_str(),
                 ClientFile("Data/DefaultOptionConfig.cfg").c_str(), nullptr, nullptr, nullptr);

    auto same = [](const std::vector<SConfigFileKey>& got, const std::vector<SConfigFileKey>& want)
    {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].value, want[i].value) << want[i].key;
    };
    same(ListSystemFileKeys(*config), ListSystemFileKeys(*expected));
    same(ListOptionFileKeys(*config), ListOptionFileKeys(*expected));
    same(ListDefaultOptFileKeys(config->m_DefaultOpt), ListDefaultOptFileKeys(expected->m_DefaultOpt));
    EXPECT_THAT(capture.Texts(), testing::Each(testing::Not(testing::StartsWith("Error"))));

    // The files are what the options' save writes: saved unchanged, not a byte moves. The personal page's one
    // frame-rate choice finds the three switches alike.
    const kvtest::TempDir copies;
    for (const char* name : {"System.cfg", "GameOption.cfg"})
    {
        SCOPED_TRACE(name);
        const std::string kit = kvtest::ReadWholeFile(ClientFile(std::string("Data/") + name));
        const std::string copy = copies.WriteFile(name, kit);
        ASSERT_EQ(std::string(name) == "System.cfg" ? config->SaveToFile(copy.c_str())
                                                    : config->SaveToOptionCfgFile(copy.c_str()),
                  S_OK);
        EXPECT_EQ(copies.ReadFile(name), kit);
    }
    EXPECT_EQ(config->m_UI.ui_ShowLogicFps, config->m_UI.ui_ShowDisplayFps);
    EXPECT_EQ(config->m_UI.ui_ShowNetFps, config->m_UI.ui_ShowDisplayFps);
}

// The program reads the kit's formula parameters as it holds them without the file, key by key
// and in the values the loader reads in code, but the two switches of the kit's windows: the
// star-soul plate and the game shop's gold exchange are on.
TEST(ClientKit, TheFormulaFileTurnsOnlyTheWindowsSwitchesOn)
{
    const auto held = std::make_unique<SFormulaParameter>();
    const auto read = std::make_unique<SFormulaParameter>();
    ASSERT_EQ(held->XingChenOpen.XingChenOpen, 0);
    ASSERT_EQ(held->Optimize.ChangeGoldSwitch, 0);
    ASSERT_GE(read->Load(ClientFile("KVData/FormulaParameter.cfg").c_str()), 0);
    EXPECT_EQ(read->XingChenOpen.XingChenOpen, 1);
    EXPECT_EQ(read->Optimize.ChangeGoldSwitch, 1);
    read->XingChenOpen.XingChenOpen = 0;
    read->Optimize.ChangeGoldSwitch = 0;
    size_t keys = 0;
    for (const EFormulaKeyGroup group :
         {EFormulaKeyGroup::Coefficients, EFormulaKeyGroup::GlobalRequired, EFormulaKeyGroup::Hireling,
          EFormulaKeyGroup::GlobalRequired2, EFormulaKeyGroup::Switches, EFormulaKeyGroup::GlobalLate,
          EFormulaKeyGroup::Optional})
        for (const SFormulaKey& k : GetFormulaKeys(group))
        {
            size_t size = 4;
            if (k.type == EFormulaKeyType::Double || k.type == EFormulaKeyType::Int64) size = 8;
            if (k.type == EFormulaKeyType::Byte || k.type == EFormulaKeyType::Flag) size = 1;
            if (k.type == EFormulaKeyType::String) size = k.length;
            if (k.type == EFormulaKeyType::IntArray || k.type == EFormulaKeyType::FloatArray) size = 4u * k.numbers;
            EXPECT_EQ(std::memcmp(FormulaField(*held, k), FormulaField(*read, k), size), 0)
                << k.section << " " << k.key;
            ++keys;
        }
    EXPECT_GT(keys, 500u);
    EXPECT_EQ(read->KV_PKLimit_SceneCount.SceneCount, held->KV_PKLimit_SceneCount.SceneCount);
    EXPECT_EQ(read->KV_PKLimit_PlayerLevel.PlayerLevel, held->KV_PKLimit_PlayerLevel.PlayerLevel);
    EXPECT_EQ(read->KV_PKLimit_IsAllScene.IsAllLimit, held->KV_PKLimit_IsAllScene.IsAllLimit);
    EXPECT_EQ(read->BirthScene, held->BirthScene);
    EXPECT_EQ(read->SpecialPickaxe.size(), held->SpecialPickaxe.size());
    EXPECT_EQ(read->PVP_Link.size(), held->PVP_Link.size());
}

TEST(ClientKit, LanguageAndTextsAreFound)
{
    kvtest::ErrorLogCapture capture;
    const CPathMng paths(datakit::ClientFixtureFolder().c_str(), "System");
    EXPECT_EQ(paths.GetLanguage(), LANGUAGE_CHINESEPRC);

    const std::string res = std::string(paths.GetRegionPath()) + "TxtRes.bin";
    ASSERT_EQ(Quillet_LoadRes(res.c_str()),
              static_cast<int>(datakit::ClientKitTextCount() + datakit::ClientKitItemTextCount()));
    EXPECT_EQ(std::u16string(Quillet_GetStringW(datakit::kClientTextOk)), u"OK");
    EXPECT_EQ(std::u16string(Quillet_GetStringW(datakit::kClientTextLoading)), u"Loading...\n");
    EXPECT_EQ(std::u16string(Quillet_GetStringW(datakit::kClientTextListNotice)), u"Reading the characters...");
    Quillet_UnloadRes();
}

// The kit's English texts hold no Chinese: the interface's text resources (the kit's only
// language there), the settings program's English files and the credits.
TEST(ClientKit, TheEnglishTextsHoldNoChinese)
{
    const auto chinese = [](const std::u16string& text)
    {
        return std::find_if(text.begin(), text.end(),
                            [](char16_t c) {
                                return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
                                       (c >= 0xFF00 && c <= 0xFFEF);
                            }) != text.end();
    };
    std::vector<std::pair<std::string, std::u16string>> texts;
    std::istringstream table(datakit::ClientKitTextTable());
    for (std::string line; std::getline(table, line);) texts.emplace_back("TxtRes " + line, quillet::GbkToUtf16(line));
    for (const datakit::SClientKitTextFile& file : datakit::ClientSetupTextFiles())
        if (file.path.find("/ENGLISH/") != std::string::npos)
        {
            std::istringstream lines(file.text);
            for (std::string line; std::getline(lines, line);)
                texts.emplace_back(file.path + " " + line, quillet::GbkToUtf16(line));
        }
    const std::string credits = kvtest::ReadWholeFile(ClientFile("Credit.txt"));
    std::u16string creditText;
    for (size_t i = 0; i + 1 < credits.size(); i += 2)
        creditText.push_back(
            static_cast<char16_t>(static_cast<uint8_t>(credits[i]) | static_cast<uint8_t>(credits[i + 1]) << 8));
    texts.emplace_back("Credit.txt", creditText);
    ASSERT_GT(texts.size(), 400u);
    for (const auto& [where, text] : texts)
    {
        EXPECT_FALSE(text.empty()) << where;
        EXPECT_FALSE(chinese(text)) << where;
    }
}

// The option window's pages and the credits find what they show: the page texts, key names and
// function names in the text resources (the backslash key's name unescaped), and the credits as
// UTF-16 lines in the root.
TEST(ClientKit, WindowTextsAndTheCreditsAreThere)
{
    kvtest::ErrorLogCapture capture;
    const CPathMng paths(datakit::ClientFixtureFolder().c_str(), "System");
    const std::string res = std::string(paths.GetRegionPath()) + "TxtRes.bin";
    ASSERT_GT(Quillet_LoadRes(res.c_str()), 0);
    const struct
    {
        uint32_t id;
        const char16_t* text;
    } texts[] = {{4927, u"Hot keys"},   {2096, u"Sound/video"},
                 {4899, u"Personal"},   {2125, u"Apply"},
                 {5106, u"Ctrl+"},      {5185, u"A"},
                 {5149, u"F1"},         {5219, u"\\"},
                 {5216, u"/"},          {7091, u"Move forward"},
                 {4910, u"Show"},       {2114, u"High"},
                 {2175, u"Experience"}, {2208, u"Skill points"},
                 {2170, u"Gear"},       {26662, u"You have no corps"},
                 {18427, u"Heroine"},   {56522, u"Heroine"}};
    for (const auto& t : texts) EXPECT_EQ(std::u16string(Quillet_GetStringW(t.id)), t.text) << t.id;
    Quillet_UnloadRes();

    std::FILE* f = std::fopen(ClientFile("Credit.txt").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::u16string credits;
    for (int lo = std::fgetc(f), hi = std::fgetc(f); lo != EOF && hi != EOF; lo = std::fgetc(f), hi = std::fgetc(f))
        credits.push_back(static_cast<char16_t>(lo | (hi << 8)));
    std::fclose(f);
    EXPECT_EQ(credits.substr(0, 11), u"[cMIRVANE]\n");
    EXPECT_EQ(std::count(credits.begin(), credits.end(), u'\n'), 9);
    EXPECT_EQ(credits.back(), u'\n');

    // The program's version, as its window title shows it.
    char version[32];
    DWORD size = sizeof version;
    ASSERT_EQ(BX_GetFileVerA(ClientFile("ver.bin").c_str(), version, &size), S_OK);
    EXPECT_STREQ(version, "1.0.0.1");
}

TEST(ClientKit, LibraryWritesTheFixturesBytes)
{
    kvtest::TempDir dir;
    std::string error;
    ASSERT_TRUE(datakit::WriteClientKit(dir.Path(), &error)) << error;
    for (const char* rel : {"Data/System.cfg",
                            "Data/GameOption.cfg",
                            "Data/DefaultOptionConfig.cfg",
                            "Data/Actor.idx",
                            "Region/CHINESEPRC/TxtRes.bin",
                            "Data/Skeleton.idx",
                            "Data/Skeleton/Human.skl",
                            "Data/SkMsd.idx",
                            "Data/Msd/Body.msd",
                            "Data/Msd/Cape.msd",
                            "Data/SkinSet.idx",
                            "Data/SkinSet/Body.sks",
                            "Data/SkinSet/Cape.sks",
                            "Data/SkAction.idx",
                            "Data/ActionSupplemental/Walk.act",
                            "Data/SkTextureSet.idx",
                            "Data/Texture.idx",
                            "Data/Icon.idx",
                            "Data/ItemShape.idx",
                            "Data/ActorFigure.idx",
                            "Data/SkShape.idx",
                            "Data/GOForm.gfl",
                            "Mesh/SkShape.idx",
                            "Mesh/ActorFigure.idx",
                            "Mesh/SkAction.idx",
                            "Mesh/ActionSupplemental/Walk.act",
                            "Mesh/ItemShape.idx",
                            "Mesh/SkMsd.idx",
                            "Mesh/Msd/Body.msd",
                            "Mesh/Skeleton.idx",
                            "Mesh/SkinSet.idx",
                            "Mesh/MeshLib.idx",
                            "Mesh/EffectTress.idx",
                            "Gfx/Mesh.idx",
                            "Gfx/Effect.idx",
                            "Profile/Actor.idx",
                            "Profile/Icon.idx",
                            "Profile/TressEffect.idx",
                            "Profile/Trail.idx",
                            "Profile/Section.idx",
                            "Profile/Bullet.idx",
                            "Profile/Scene.idx",
                            "Profile/water.idx",
                            "Profile/UIResource.dat",
                            "Map/scene_001.map",
                            "Help/back.bmp",
                            "Help/home1.bmp",
                            "Help/ok4.bmp",
                            "Help/Html/index.html",
                            "Media/Music.idx",
                            "Media/LoudSpeaker.idx",
                            "Gfx/UI.idx",
                            "Gfx/SkTexture.idx",
                            "Gfx/SkTextureSet.idx",
                            "Region/CHINESEPRC/Gfx/Shell.idx",
                            "Region/CHINESEPRC/QuvSetupText.ini",
                            "Region/CHINESEPRC/SystemDetector.ini",
                            "Region/ENGLISH/QuvSetupText.ini",
                            "Region/ENGLISH/SystemDetector.ini"})
    {
        const std::string written = dir.ReadFile(rel);
        EXPECT_FALSE(written.empty()) << rel;
        EXPECT_EQ(kvtest::ReadWholeFile(ClientFile(rel)), written) << rel;
    }
    EXPECT_TRUE(dir.Exists("Log"));
    EXPECT_TRUE(dir.Exists("User"));
    EXPECT_FALSE(dir.Exists("Data/ActorSource"));
    EXPECT_FALSE(dir.Exists("Data/ActorResSource"));
    EXPECT_FALSE(dir.Exists("Data/FigureSource"));
    EXPECT_FALSE(dir.Exists("Mesh/ActorResSource"));
    EXPECT_FALSE(dir.Exists("Mesh/FigureSource"));
}

// The actor library loads as the program loads it (through the base Load with 0, 1, 1, 0),
// and every description reads from the stream library on first use.
TEST(ClientKit, ActorLibraryLoadsAsTheProgramDoes)
{
    kvtest::ErrorLogCapture capture;
    CActorLib lib;
    ASSERT_EQ(lib.Load(ClientFile("Data/Actor.idx").c_str(), 0, 1, 1, 0), S_OK);
    ASSERT_EQ(lib.GetNumItems(), datakit::ClientKitActors().size());
    for (const datakit::ClientKitActor& actor : datakit::ClientKitActors())
    {
        const SActorAttrib* attrib = lib.GetSafeActorAttrib(actor.id);
        ASSERT_NE(attrib, CActorLib::GetDefaultAttib()) << actor.file;
        EXPECT_TRUE(attrib->IsLoaded()) << actor.file;
        EXPECT_EQ(attrib->m_nObjType, actor.objType) << actor.file;
        EXPECT_EQ(attrib->m_dwPortraitID, 100 + actor.id) << actor.file;
        EXPECT_EQ(attrib->m_byNumMeshs, actor.mesh ? 1 : 0) << actor.file;
        if (actor.mesh)
        {
            EXPECT_EQ(attrib->GetMeshID(0, 0), actor.mesh) << actor.file;
            // Soldiers carry the kit figure's attack player, whose dress moves their name plates.
            EXPECT_EQ(attrib->m_dwActorFigureID, actor.objType == 1150 ? datakit::kClientKitFigureID : 0xFFFFFFFFu)
                << actor.file;
        }
        EXPECT_EQ(attrib->m_byNumForms, actor.form ? 1 : 0) << actor.file;
        if (actor.form)
        {
            EXPECT_EQ(attrib->GetFormID(0), actor.form) << actor.file;
        }
        EXPECT_EQ(lib.FindActorID(std::string(actor.file, std::strlen(actor.file) - 4).c_str()), actor.id);
    }
    EXPECT_TRUE(lib.IsGridObj(1));
    EXPECT_TRUE(lib.IsStaticObj(2));
    EXPECT_TRUE(lib.IsMonster(3));
    EXPECT_TRUE(lib.IsSoldier(4));
    EXPECT_TRUE(lib.IsHero(5));
    EXPECT_TRUE(lib.IsDynamicObj(6));
    EXPECT_TRUE(lib.IsTank(7));
    EXPECT_TRUE(lib.IsMachine(8));
    EXPECT_EQ(lib.GetObjType(9), 2000);
    EXPECT_TRUE(lib.IsAirObj(10));
    EXPECT_TRUE(lib.IsSoldier(datakit::kClientFigureActorID));
    EXPECT_EQ(lib.GetObjType(datakit::kClientGhostNpcActorID), 1153);
    EXPECT_EQ(lib.GetObjType(datakit::kClientLadderActorID), 203);
    EXPECT_TRUE(capture.Texts().empty());

    // The ladder's form: two entries and, 3 high, two exports.
    CGridObjFormLib forms;
    ASSERT_EQ(forms.Load(ClientFile("Data/GOForm.gfl").c_str()), S_OK);
    SGridObjForm* ladder = forms.GetForm(datakit::kClientLadderFormID);
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(ladder->GetNumCustomPoses(MUTAG_CF_LADDERENTRY), 2);
    EXPECT_EQ(ladder->GetNumCustomPoses(MUTAG_CF_LADDEREXPORT), 2);
}

// The actor resources load from the fixture's data folder with the program's switches, and
// every library hands out what the kit wrote.
TEST(ClientKit, ActorResourcesLoadAsTheProgramDoes)
{
    kvtest::ErrorLogCapture capture;
    kvtest::HeadlessVantor vantor;
    datakit::ClientActorLibs libs;
    std::string failed;
    ASSERT_EQ(libs.Load(datakit::ClientFixtureFolder() + "/Data/", &failed), S_OK) << failed;
    EXPECT_EQ(CSkeletonTextureSetLib::GetSkeletonTextureMng(), &libs.textures);
    EXPECT_STREQ(libs.actions.GetSupplementalFolder(),
                 (datakit::ClientFixtureFolder() + "/Data/ActionSupplemental\\").c_str());

    const SIcon* sword = libs.icons.GetSafeIcon(datakit::kKitSwordIconID);
    ASSERT_NE(sword, nullptr);
    // In pixels, as the windows read it.
    EXPECT_FLOAT_EQ(sword->GetU(), static_cast<float>(datakit::kClientSwordIconLeft));
    EXPECT_FLOAT_EQ(sword->GetV(), 0.0f);
    EXPECT_FLOAT_EQ(sword->GetW(), static_cast<float>(datakit::kClientItemIconSide));
    EXPECT_FLOAT_EQ(sword->GetH(), static_cast<float>(datakit::kClientItemIconSide));
    const SItemShape* shape = libs.itemShapes.GetSafeItemShape(datakit::kKitCapeShapeID);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetIconID(), datakit::kKitCapeIconID);
    EXPECT_EQ(shape->GetSkinSetIDByIndex(0), datakit::kKitCapeSkinSetID);
    // The sword's shape only lends its icon.
    const SItemShape* swordShape = libs.itemShapes.GetSafeItemShape(datakit::kKitSwordShapeID);
    ASSERT_NE(swordShape, nullptr);
    EXPECT_EQ(swordShape->GetIconID(), datakit::kKitSwordIconID);
    EXPECT_EQ(swordShape->GetSkinSetIDByIndex(0), 0xFFFFFFFFu);

    CActionDataItem* walk = libs.actions.QueryAction(datakit::kKitActionID, 0);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetNumFrame(), 4u);
    EXPECT_EQ(libs.actions.ReleaseAction(datakit::kKitActionID), S_OK);
    // The sitting down keeps the root on the ground and lowers the spine and the head: the
    // seated pose's head stands at 1 where the standing one's stands at 2.
    CActionDataItem* seated = libs.actions.QueryAction(datakit::kKitSeatedActionID, 0);
    ASSERT_NE(seated, nullptr);
    ASSERT_EQ(seated->GetNumFrame(), 4u);
    for (const auto& [frame, rise] : {std::pair{0u, 1.0f}, std::pair{3u, 0.5f}})
    {
        const D3DXMATRIX* bones = seated->GetFrameMatrices(frame);
        ASSERT_NE(bones, nullptr);
        EXPECT_FLOAT_EQ(bones[0]._42, 0.0f) << frame;
        EXPECT_FLOAT_EQ(bones[1]._42 + bones[2]._42, 2.0f * rise) << frame;
    }
    EXPECT_EQ(libs.actions.ReleaseAction(datakit::kKitSeatedActionID), S_OK);

    // A clone dressed in both skin sets, the body's texture from the skin texture manager.
    CActorSkeleton* actor = nullptr;
    ASSERT_EQ(libs.skeletons.NewSkeleton(vantor.Device(), datakit::kKitSkeletonID, actor), S_OK);
    ASSERT_EQ(actor->InsertSkinSet(vantor.Device(), datakit::kKitBodySkinSetID), S_OK);
    ASSERT_EQ(actor->InsertSkinSet(vantor.Device(), datakit::kKitCapeSkinSetID), S_OK);
    ASSERT_EQ(actor->InsertAction(datakit::kKitActionID, 0), S_OK);
    EXPECT_EQ(actor->GetSkins().size(), 2u);
    const CSkinSet* body = actor->GetSkinSet(datakit::kKitBodySkinSetID);
    ASSERT_NE(body, nullptr);
    const CSkMaterialData* material = body->GetMaterialSet(0)->GetMaterialData(0);
    ASSERT_NE(material, nullptr);
    ASSERT_NE(material->GetTextureSet(), nullptr);
    const CTexture* texture = material->GetTextureSet()->GetTextureByIndex(0);
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture->GetD3DTexture(), nullptr);
    ASSERT_EQ(libs.skeletons.DeleteSkeleton(actor), S_OK);
}
// The figure library loads as the program loads it (0, 1, 1); its figure's normal attack 0 has
// eight frames over the kit's action, and the sitting motions are there for every weapon state. The skeleton-shape
// library reads its shape.
TEST(ClientKit, FigureAndShapeLibrariesLoad)
{
    kvtest::ErrorLogCapture capture;
    CActorFigureLib figures;
    ASSERT_EQ(figures.Load(ClientFile("Data/ActorFigure.idx").c_str(), 0, 1, 1), S_OK);
    const CActorFigure* figure = figures.GetSafeActorFigure(datakit::kClientKitFigureID);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->GetSkeletonID(), datakit::kClientKitSkeletonID);
    const SAttack* attack = figure->GetConstAttack(0);
    ASSERT_NE(attack, nullptr);
    ASSERT_EQ(attack->GetFrameCount(), datakit::kClientKitAttackFrames);
    EXPECT_EQ(attack->GetDistance(), 8.0f);
    EXPECT_EQ(attack->GetConstAttackFrame(7)->GetActionID(), datakit::kClientKitActionID);
    EXPECT_EQ(attack->GetConstAttackFrame(7)->GetFrameIndex(), 7u);
    // Every weapon state sits down (50 + w), stays seated (60 + w) and stands up (70 + w) over
    // the seated action's frames, the seated pose being its last.
    const struct
    {
        DWORD first;
        std::vector<DWORD> frames;
    } sitting[] = {{datakit::kClientKitSitDownAttack, {0, 1, 2, 3}},
                   {datakit::kClientKitSeatedAttack, {3, 3}},
                   {datakit::kClientKitStandUpAttack, {3, 2, 1, 0}}};
    for (const auto& motion : sitting)
        for (DWORD w = 0; w < datakit::kClientKitWeaponStates; ++w)
        {
            const SAttack* a = figure->GetConstAttack(motion.first + w);
            ASSERT_NE(a, nullptr) << motion.first + w;
            ASSERT_EQ(a->GetFrameCount(), motion.frames.size()) << motion.first + w;
            for (DWORD i = 0; i < motion.frames.size(); ++i)
            {
                EXPECT_EQ(a->GetConstAttackFrame(i)->GetActionID(), datakit::kClientKitSeatedActionID);
                EXPECT_EQ(a->GetConstAttackFrame(i)->GetFrameIndex(), motion.frames[i]) << motion.first + w;
            }
        }
    EXPECT_EQ(figure->GetConstAttack(datakit::kClientKitSitDownAttack - 1), nullptr);
    EXPECT_EQ(figure->GetActionID(1), datakit::kClientKitSeatedActionID);

    CSkeletonShapeLib shapes;
    ASSERT_EQ(shapes.Load(ClientFile("Data/SkShape.idx").c_str(), 0, 1, 1, 0), S_OK);
    const CSkeletonShape* shape = shapes.GetSafeSkeletonShape(datakit::kClientKitShapeID);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetSkeletonID(), datakit::kClientKitSkeletonID);
    EXPECT_EQ(shape->GetDefaultSkinSetID(datakit::kClientKitBodyDressPos), datakit::kClientKitSkinSetID);
    EXPECT_EQ(shape->GetActionID(0), datakit::kClientKitActionID);
    EXPECT_EQ(shape->GetActionID(1), datakit::kClientKitSeatedActionID);
    EXPECT_TRUE(capture.Texts().empty());
}

// The sky plane built as the client scene manager builds it, on the kit's effect textures: it
// finds every texture it asks for, the light texture's curves give the kit's colours for the
// hour (read from the second rows with the glow effect on), the terrain and the units keep
// their full light, and drawn looking a little up over the horizon it shows the horizon's
// colour below, the dome's above and a fade between them: nothing white.
TEST(ClientKit, TheSkyShowsTheKitsColours)
{
    kvtest::ErrorLogCapture capture;
    kvtest::HeadlessVantor vantor;
    CTextureMng effects;
    ASSERT_EQ(effects.Load(ClientFile("Gfx/Effect.idx").c_str(), 0, 1, 1, 1), S_OK);
    CTextureMng* const savedTextures = g_SysGobals.pEffectTexMng;
    const SConfigGraphic savedGraphic = g_CfgMirvane.m_Graphic;
    g_SysGobals.pEffectTexMng = &effects;
    const struct
    {
        int glow;
        float time;
        int day;
        uint32_t dome, horizon;
    } cases[] = {{0, 43200.0f, 1, datakit::kClientSkyDomeColor, datakit::kClientSkyHorizonColor},
                 {0, 0.0f, 0, datakit::kClientSkyNightDomeColor, datakit::kClientSkyNightHorizonColor},
                 {1, 43200.0f, 1, datakit::kClientSkyDomeColor, datakit::kClientSkyHorizonColor}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "glow " << c.glow << " at " << c.time);
        g_CfgMirvane.m_Graphic.r_GlowEffect = c.glow;
        CSkyPlane sky;
        ASSERT_EQ(sky.Build(vantor.Device(), 10, 700.0f, 1100.0f, 1.0f, 1.0f), 0);
        sky.ChangeSkyPara(1, 0);
        for (const DWORD id : {1u, 4u, 35u, 148u, 149u, 150u, 151u, 165u, 166u, 183u, 184u, 187u})
            EXPECT_NE(effects.GetD3DTexture(id), nullptr) << id;
        sky.LogicFrame(c.time);
        EXPECT_EQ(sky.IsDay(), c.day);
        EXPECT_EQ(sky.GetDomeColor(), c.dome);
        EXPECT_EQ(sky.GetFogColor(), c.horizon);
        EXPECT_EQ(sky.GetSkyFogColor(3), c.horizon);
        EXPECT_EQ(sky.GetTerrainLightColor(), 0xFFFFFFFFu);
        EXPECT_EQ(sky.GetTerrainLightAlpha(), 255);
        EXPECT_EQ(sky.GetUnitLightColor(), 0xFFFFFFFFu);
        EXPECT_FLOAT_EQ(sky.GetUnitLightAlpha(), 1.0f);
        if (c.time != 43200.0f || c.glow)
        {
            sky.Release();
            continue;
        }

        // Drawn from 10 above the ground, pitched 15 degrees up, the clouds left out.
        CGameEye eye;
        sky.EnableCloud(0);
        IDirect3DDevice8* d = vantor.Device();
        D3DXMATRIX view, projection;
        const D3DXVECTOR3 from(0.0f, 10.0f, 0.0f), at(0.0f, 10.0f + std::tan(0.2618f), 1.0f), up(0.0f, 1.0f, 0.0f);
        D3DXMatrixLookAtLH(&view, &from, &at, &up);
        D3DXMatrixPerspectiveFovLH(&projection, 1.0472f, 4.0f / 3.0f, 1.0f, 3000.0f);
        d->SetTransform(D3DTS_VIEW, &view);
        d->SetTransform(D3DTS_PROJECTION, &projection);
        ASSERT_EQ(d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0), D3D_OK);
        ASSERT_EQ(sky.Render(-1.0f, 0), 0);
        const std::vector<uint32_t> pixels = kvtest::ReadBackBuffer(d);
        ASSERT_EQ(pixels.size(), 640u * 480u);
        std::vector<uint32_t> column;
        for (uint32_t y = 0; y < 480; ++y) column.push_back(pixels[y * 640 + 320] | 0xFF000000u);
        EXPECT_TRUE(kvtest::ColorNear(column.front(), datakit::kClientSkyDomeColor, 3));
        EXPECT_TRUE(kvtest::ColorNear(column.back(), datakit::kClientSkyHorizonColor, 3));
        int steps = 0;
        for (size_t y = 0; y < column.size(); ++y)
        {
            for (const int shift : {0, 8, 16})
            {
                const int v = kvtest::Channel(column[y], shift),
                          a = kvtest::Channel(datakit::kClientSkyDomeColor, shift),
                          b = kvtest::Channel(datakit::kClientSkyHorizonColor, shift);
                EXPECT_GE(v, std::min(a, b) - 3) << "row " << y;
                EXPECT_LE(v, std::max(a, b) + 3) << "row " << y;
            }
            if (y > 0 && column[y] != column[y - 1]) ++steps;
        }
        EXPECT_GE(steps, 10) << "no fade between the dome and the horizon";
        sky.Release();
    }
    g_CfgMirvane.m_Graphic = savedGraphic;
    g_SysGobals.pEffectTexMng = savedTextures;
    EXPECT_TRUE(capture.Texts().empty());
}

// The portraits are where the windows cut them: the player's portrait (the id the peer gives
// its characters) in the portrait texture index, the target window's picture in the UI texture
// index, each of the size the windows draw, a picture on its background (a frame at its edge,
// the background inside it, something else in its middle).
TEST(ClientKit, ThePortraitsAreWhereTheWindowsCutThem)
{
    kvtest::ErrorLogCapture capture;
    kvtest::HeadlessVantor vantor;
    const struct
    {
        const char* index;
        DWORD id;
        int w, h;
        uint32_t back;
    } cases[] = {{"Gfx/Portrait.idx", datakit::kClientPortraitID, datakit::kClientPortraitWidth,
                  datakit::kClientPortraitHeight, datakit::kClientPortraitBack},
                 {"Gfx/UI.idx", datakit::kClientTargetPicture, datakit::kClientTargetPictureSide,
                  datakit::kClientTargetPictureSide, datakit::kClientTargetPictureBack}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        CTextureMng textures;
        ASSERT_EQ(textures.Load(ClientFile(c.index).c_str(), 0, 1, 1, 1), S_OK);
        CTexture* texture = textures.QueryTexture(c.id, 1, nullptr, D3DFMT_A8R8G8B8, -1, -1, 1, 1, 1, 0);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetWidth(), static_cast<UINT>(c.w));
        EXPECT_EQ(texture->GetHeight(), static_cast<UINT>(c.h));
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(texture->GetD3DTexture()->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        auto at = [&](int x, int y)
        { return static_cast<const uint32_t*>(locked.pBits)[static_cast<size_t>(y) * (locked.Pitch / 4) + x]; };
        const uint32_t edge = at(0, 0), inside = at(2, 2), middle = at(c.w / 2, c.h / 2);
        texture->GetD3DTexture()->UnlockRect(0);
        EXPECT_NE(edge, c.back);
        EXPECT_EQ(inside, c.back);
        EXPECT_NE(middle, c.back);
        textures.ReleaseTexture(c.id, 1);
    }
    EXPECT_TRUE(capture.Texts().empty());
}

// The icons and names the skill unit rows give (the icon, the grey icon of an unlearnt skill,
// the pressed and the type icon; the name text) are in the program's icon library and text
// table; each icon cuts a picture of the UI texture index, opaque over its whole cell, and the
// grey icon shows it in grey.
// The pixels of an icon's cell, row by row; empty when it cannot be read.
std::vector<uint32_t> KitIconPixels(CIconLib& icons, CTextureMng& textures, DWORD id)
{
    std::vector<uint32_t> pixels;
    const SIcon* icon = icons.GetSafeIcon(id);
    if (!icon) return pixels;
    CTexture* texture = textures.QueryTexture(icon->GetTextureID(), 1, nullptr, D3DFMT_A8R8G8B8, -1, -1, 1, 1, 1, 0);
    if (!texture) return pixels;
    EXPECT_EQ(texture->GetWidth(), 256u) << "the windows read an icon's texture as 256 pixels a side";
    D3DLOCKED_RECT locked{};
    if (texture->GetD3DTexture()->LockRect(0, &locked, nullptr, D3DLOCK_READONLY) == D3D_OK)
    {
        const auto u = static_cast<size_t>(icon->GetU()), v = static_cast<size_t>(icon->GetV()),
                   w = static_cast<size_t>(icon->GetW());
        auto h = static_cast<size_t>(icon->GetH());
        const auto* bits = static_cast<const uint32_t*>(locked.pBits);
        if (u + w > texture->GetWidth() || v + h > texture->GetHeight())
        {
            ADD_FAILURE() << "icon " << id << " reaches out of its texture";
            h = 0;
        }
        for (size_t y = v; y < v + h; ++y)
            for (size_t x = u; x < u + w; ++x) pixels.push_back(bits[y * static_cast<size_t>(locked.Pitch / 4) + x]);
        texture->GetD3DTexture()->UnlockRect(0);
    }
    textures.ReleaseTexture(icon->GetTextureID(), 1);
    return pixels;
}

TEST(ClientKit, TheSkillRowsIconsAndNamesAreThere)
{
    kvtest::ErrorLogCapture capture;
    kvtest::HeadlessVantor vantor;
    CIconLib icons;
    ASSERT_EQ(icons.Load(ClientFile("Profile/Icon.idx").c_str(), 0, 1, 1, 1), S_OK);
    icons.PrepareReadDataFromFile();
    CTextureMng textures;
    ASSERT_EQ(textures.Load(ClientFile("Gfx/UI.idx").c_str(), 0, 1, 1, 1), S_OK);
    const std::string texts = std::string("\n") + datakit::ClientKitTextTable();
    const auto cell = [&](DWORD id) { return KitIconPixels(icons, textures, id); };
    const auto grey = [](uint32_t c) { return (c >> 16 & 0xFF) == (c >> 8 & 0xFF) && (c >> 8 & 0xFF) == (c & 0xFF); };

    const std::string table = kvtest::ReadWholeFile(ClientFile("KVData/data/newskillunit_001.txt"));
    ASSERT_FALSE(table.empty());
    size_t rows = 0;
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line))
    {
        std::vector<std::string> cells;
        std::istringstream split(line);
        for (std::string c; std::getline(split, c, '\t');) cells.push_back(c);
        ASSERT_GE(cells.size(), 8u) << line;
        SCOPED_TRACE("unit " + cells[0]);
        ++rows;
        const DWORD iconID = static_cast<DWORD>(std::stoul(cells[1])),
                    greyID = static_cast<DWORD>(std::stoul(cells[2]));
        for (const int column : {3, 7}) EXPECT_EQ(std::stoul(cells[static_cast<size_t>(column)]), iconID) << column;
        EXPECT_NE(texts.find("\n" + cells[4] + "\t"), std::string::npos) << "no name text " << cells[4];
        const std::vector<uint32_t> own = cell(iconID), greyed = cell(greyID);
        ASSERT_EQ(own.size(), 32u * 32u) << "icon " << iconID;
        ASSERT_EQ(greyed.size(), own.size()) << "grey icon " << greyID;
        EXPECT_TRUE(std::all_of(own.begin(), own.end(), [](uint32_t c) { return c >> 24 == 0xFF; }));
        EXPECT_TRUE(std::all_of(greyed.begin(), greyed.end(), [](uint32_t c) { return c >> 24 == 0xFF; }));
        EXPECT_FALSE(std::all_of(own.begin(), own.end(), grey)) << "icon " << iconID << " is grey";
        EXPECT_TRUE(std::all_of(greyed.begin(), greyed.end(), grey)) << "grey icon " << greyID;
        EXPECT_GT(std::count(own.begin(), own.end(), own[0]), 100) << "icon " << iconID << " has no ground";
        EXPECT_LT(std::count(own.begin(), own.end(), own[0]), 32 * 32 - 40) << "icon " << iconID << " has no picture";
    }
    EXPECT_GE(rows, 6u);
    EXPECT_TRUE(capture.Texts().empty());
}

// The bag items' icons are two pictures a person tells apart, neither the fixture texture's red:
// a sword (its blade down the middle) and a cape (its cloth there), each on its own ground. The
// UI texture index and the skin texture index (the actor resources' own) give the same pixels.
TEST(ClientKit, TheItemIconsAreASwordAndACapeApart)
{
    kvtest::ErrorLogCapture capture;
    kvtest::HeadlessVantor vantor;
    datakit::ClientActorLibs libs;
    std::string failed;
    ASSERT_EQ(libs.Load(datakit::ClientFixtureFolder() + "/Data/", &failed), S_OK) << failed;
    CTextureMng ui;
    ASSERT_EQ(ui.Load(ClientFile("Gfx/UI.idx").c_str(), 0, 1, 1, 1), S_OK);
    const auto iconOf = [&](DWORD shapeID)
    {
        const SItemShape* shape = libs.itemShapes.GetSafeItemShape(shapeID);
        return shape ? shape->GetIconID() : 0xFFFFFFFFu;
    };
    const std::vector<uint32_t> sword = KitIconPixels(libs.icons, ui, iconOf(datakit::kKitSwordShapeID));
    const std::vector<uint32_t> cape = KitIconPixels(libs.icons, ui, iconOf(datakit::kKitCapeShapeID));
    constexpr size_t side = datakit::kClientItemIconSide;
    ASSERT_EQ(sword.size(), side * side);
    ASSERT_EQ(cape.size(), side * side);
    EXPECT_EQ(KitIconPixels(libs.icons, libs.textures, iconOf(datakit::kKitSwordShapeID)), sword);
    EXPECT_EQ(KitIconPixels(libs.icons, libs.textures, iconOf(datakit::kKitCapeShapeID)), cape);

    const uint32_t red = vfix::kTexturePixels[0];
    const struct
    {
        const char* name;
        const std::vector<uint32_t>& pixels;
        uint32_t ground, middle;
    } icons[] = {{"sword", sword, datakit::kClientSwordIconBack, datakit::kClientSwordBladeColor},
                 {"cape", cape, datakit::kClientCapeIconBack, datakit::kClientCapeClothColor}};
    for (const auto& icon : icons)
    {
        SCOPED_TRACE(icon.name);
        const auto& p = icon.pixels;
        EXPECT_TRUE(std::all_of(p.begin(), p.end(), [](uint32_t c) { return c >> 24 == 0xFF; }));
        EXPECT_EQ(p[0], icon.ground);
        EXPECT_EQ(p[side / 2 * side + side / 2], icon.middle);
        const auto ground = static_cast<size_t>(std::count(p.begin(), p.end(), icon.ground));
        EXPECT_GT(ground, side * side / 3) << "no ground";
        EXPECT_LT(ground, side * side * 7 / 8) << "no picture";
        EXPECT_EQ(std::count(p.begin(), p.end(), red), 0) << "the fixture texture's red";
    }
    // Apart: most pixels differ, and the middles differ far.
    size_t differ = 0;
    for (size_t i = 0; i < sword.size(); ++i) differ += sword[i] != cape[i];
    EXPECT_GT(differ, sword.size() * 3 / 4);
    const auto apart = [](uint32_t a, uint32_t b)
    {
        int sum = 0;
        for (const int shift : {0, 8, 16}) sum += std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF));
        return sum;
    };
    EXPECT_GT(apart(datakit::kClientSwordBladeColor, datakit::kClientCapeClothColor), 200);
    EXPECT_GT(apart(datakit::kClientSwordIconBack, datakit::kClientCapeIconBack), 30);
    EXPECT_TRUE(capture.Texts().empty());
}

// The help browser's files: a 24-bit bitmap for the background (800 x 600) and for each of the
// six buttons' four faces (the buttons' sizes), and the pages, the index linking every other
// page and every page linking only pages of the kit; System.cfg names the index.
TEST(ClientKit, TheHelpHasItsSkinAndPagesWhoseLinksLeadToPagesOfTheKit)
{
    const auto bmpSize = [](const std::string& bytes)
    {
        const auto u32 = [&](size_t at)
        {
            uint32_t v = 0;
            for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<uint8_t>(bytes[at + size_t(i)])) << (8 * i);
            return v;
        };
        if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0 || (u32(26) >> 16) != 24) return std::pair{0u, 0u};
        const uint32_t w = u32(18), h = u32(22);
        return bytes.size() == 54 + size_t((w * 3 + 3) & ~3u) * h ? std::pair{w, h} : std::pair{0u, 0u};
    };
    EXPECT_EQ(bmpSize(kvtest::ReadWholeFile(ClientFile("Help/back.bmp"))), (std::pair{800u, 600u}));
    const struct
    {
        const char* name;
        uint32_t w, h;
    } buttons[] = {{"home", 34, 34},    {"next", 34, 34},     {"prev", 34, 34},
                   {"refresh", 34, 34}, {"uisimple", 91, 34}, {"ok", 16, 16}};
    for (const auto& b : buttons)
        for (int n = 1; n <= 4; ++n)
        {
            const std::string file = "Help/" + std::string(b.name) + std::to_string(n) + ".bmp";
            EXPECT_EQ(bmpSize(kvtest::ReadWholeFile(ClientFile(file))), (std::pair{b.w, b.h})) << file;
        }

    const std::vector<datakit::SKitHelpPage> pages = datakit::ClientKitHelpPages();
    ASSERT_GE(pages.size(), 2u);
    EXPECT_STREQ(pages[0].file, datakit::kClientHelpIndex);
    std::vector<std::string> names;
    for (const auto& page : pages) names.emplace_back(page.file);
    std::vector<std::string> fromIndex;
    for (const auto& page : pages)
    {
        SCOPED_TRACE(page.file);
        EXPECT_EQ(kvtest::ReadWholeFile(ClientFile(std::string("Help/Html/") + page.file)), page.html);
        size_t links = 0;
        for (size_t at = page.html.find("href=\""); at != std::string::npos; at = page.html.find("href=\"", at + 1))
        {
            const size_t from = at + 6;
            const std::string target = page.html.substr(from, page.html.find('"', from) - from);
            EXPECT_NE(std::find(names.begin(), names.end(), target), names.end()) << target;
            EXPECT_NE(target, page.file);
            if (page.file == names[0]) fromIndex.push_back(target);
            ++links;
        }
        EXPECT_GE(links, 1u);
    }
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_NE(std::find(fromIndex.begin(), fromIndex.end(), names[i]), fromIndex.end()) << names[i];
    const std::string system = kvtest::ReadWholeFile(ClientFile("Data/System.cfg"));
    EXPECT_NE(system.find("\r\n[Help]\r\nIndex=index.html\r\nbInternet=0\r\n"), std::string::npos);
}

}  // namespace

// The scene's map: a ray from a camera above the middle, as the checker casts it through the
// window, meets the ground ahead, and the ground there is walkable for a unit on foot.
TEST(ClientKit, TheScenesGroundIsPickedAndWalkable)
{
    kvtest::ErrorLogCapture capture;
    const std::string bytes = kvtest::ReadWholeFile(ClientFile(std::string("Map/") + datakit::kClientMapName));
    ASSERT_FALSE(bytes.empty());
    CBXMemoryFile file;
    file.CreateOnExternBuffer(const_cast<char*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    SDynamicMapInit header;
    ASSERT_EQ(LoadMapFileHeader(&file, header), S_OK);
    CGameMap map;
    ASSERT_EQ(map.Build(&header, &file, nullptr, nullptr), S_OK);
    const float side = static_cast<float>(datakit::kMapBlocks * datakit::kMapBlockUnits);
    EXPECT_FLOAT_EQ(map.right, side);
    EXPECT_FLOAT_EQ(map.top, side);

    const float savedRange = g_CfgMirvane.m_UI.ui_VisibleRange;
    g_CfgMirvane.m_UI.ui_VisibleRange = 120.0f;
    const D3DXVECTOR3 eye(32.0f, 12.0f, 20.0f), target(38.0f, 0.0f, 30.0f);
    D3DXVECTOR3 ray = target - eye;
    D3DXVec3Normalize(&ray, &ray);
    ray *= 1000.0f;
    D3DXVECTOR3 hit(-1.0f, -1.0f, -1.0f);
    const int picked = map.GetPickedPoint(&eye, &ray, &hit, 0);
    g_CfgMirvane.m_UI.ui_VisibleRange = savedRange;
    ASSERT_EQ(picked, 1);
    EXPECT_NEAR(hit.y, map.GetTerrainAltitude(hit.x, hit.z), 1e-3f);
    EXPECT_NEAR(hit.x, eye.x + (target.x - eye.x) * (eye.y - hit.y) / (eye.y - target.y), 0.05f);
    EXPECT_NEAR(hit.z, eye.z + (target.z - eye.z) * (eye.y - hit.y) / (eye.y - target.y), 0.05f);
    const SMapUnitEx* unit = map.GetSafeMU(hit.x, hit.z);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->IsPassFiatToMe(1), 1);
    EXPECT_TRUE(capture.Texts().empty());
}
