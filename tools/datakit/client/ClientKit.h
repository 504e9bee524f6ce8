#pragma once
// The client part of the test data kit: a folder that the system library starts from.
//
//   OUT/Data/System.cfg, GameOption.cfg, DefaultOptionConfig.cfg  every key the configuration
//       record reads, holding the values of ClientKitConfig (effect names "-1": no effect)
//   OUT/Data/Actor.idx  the actor library, a stream library holding one description of each
//       object-type family (ClientKitActors)
//   OUT/Data/Skeleton.idx, SkMsd.idx, SkinSet.idx, SkAction.idx, SkTextureSet.idx, Texture.idx,
//       Icon.idx, ItemShape.idx  the actor resources (ClientKitActors.h)
//   OUT/Data/ActorFigure.idx, SkShape.idx  the figure and skeleton-shape libraries
//       (ClientKitFigures.h)
//   OUT/Mesh/  the actor resources, figures and skeleton shapes again, where the client program
//       reads them, with the device's scene and effect mesh indexes (MeshLib.idx,
//       EffectTress.idx); OUT/Gfx/Mesh.idx, Effect.idx  their texture indexes (Effect.idx
//       with the sky's textures, ClientKitSky.h), and the fixture texture index as each
//       other texture manager's (Radar.idx, SkTexture.idx; Region/CHINESEPRC/Gfx/Shell.idx)
//       but the terrain's (Gfx/Terrain.idx: the ground's checkerboard) and the portraits'
//       (Gfx/Portrait.idx: the fixture texture and the player's portrait,
//       ClientKitPortraits.h); Gfx/UI.idx  the fixture texture, the loading picture, the
//       select, creation and credits backgrounds, the message box's and frames' sheets, the
//       target window's picture and the pictures the layouts' controls draw; Gfx/SkTextureSet.idx
//       a copy; the mesh index and Gfx/Mesh.idx also hold the professions' figures' meshes and
//       textures
//   OUT/Profile/UIResource.dat  the layouts of the loading screen, character select, character
//       creation and the in-game interface, each with the controls its dialog reads
//       (ClientKitLayouts.h)
//   OUT/Profile/Actor.idx, Icon.idx  copies; TressEffect.idx (one effect), Trail.idx (one
//       trail); Section.idx, Bullet.idx, water.idx (empty); Scene.idx  scene 1 on
//       OUT/Map/scene_001.map, a flat map of kMapBlocks blocks a side on the ground texture,
//       with its block groups (4 x 4 blocks each) and no objects
//   OUT/KVData/data/Role_Attrib.txt, .bin  the rules kit's role table, whose rows give every
//       figure the soldier actor (4) and every profession the plain attack (kKitAttackSkillID)
//       as its default skill
//   OUT/KVData/data/newskilldamage_001, newskillattack_001, newskillunit_001, newskill_001
//       (.txt, .Bin)  the rules kit's four skill tables, the plain attack among them
//   OUT/KVData/data/NPC_NPC_YiBan.txt, .bin  the rules kit's NPC table, whose monster row
//       (kKitMonsterID) gives the monster actor (kKitMonsterActorID, the figure's mesh) and the
//       name text kKitMonsterNameText, and whose grocer row (kKitGrocerID) the function NPC's
//       actor (kKitGrocerActorID) and kKitGrocerNameText
//   OUT/KVData/data/Equip_0 to Equip_9.txt, Equip_0.bin  the rules kit's equipment table,
//       whose bag items (kKitSwordItemID, kKitCapeItemID) name their item shapes and name texts
//   OUT/KVData/data/Medic_0.txt, .bin  its medicine table, with the grocer's potion
//       (kKitPotionItemID, its shape and name text); SellItems.txt, .bin  the NPCs' goods
//   OUT/Media/Music.idx, LoudSpeaker.idx  empty
//   OUT/Data/GOForm.gfl  the grid-object form library: the ladder building's form
//       (ClientKitWorld.h)
//   OUT/Region/CHINESEPRC/TxtRes.bin  the text resources of the kit's language
//       (ClientKitTexts.h)
//   OUT/Region/CHINESEPRC, ENGLISH/QuvSetupText.ini, SystemDetector.ini  the settings
//       program's texts (ClientKitSetupTexts.h)
//   OUT/Credit.txt  the credits the system menu rolls (UTF-16, one line a credit)
//   OUT/ver.bin  the program's version, kClientKitVersionMS and kClientKitVersionLS (1.0.0.1)
//   OUT/Log/, OUT/User/  empty
//
// System.cfg also holds the section "LoadingTips": the loading picture and text for every tip.
//
// With the root OUT\ the path manager finds every file, and SSystemConfig::Init on the three
// files gives ClientKitConfig. The same call writes the same bytes on every run.

#include <cstdint>
#include <string>
#include <vector>

#include "win32/types.h"

struct SSystemConfig;

namespace datakit
{
// Environment variable that overrides the client fixture's folder.
inline constexpr const char* kClientFolderVariable = "KV_DATAKIT_CLIENT_DIR";

// Ids of the kit's text resources.
// The version "ver.bin" gives the program: 1.0.0.1.
inline constexpr uint32_t kClientKitVersionMS = 0x00010000u;
inline constexpr uint32_t kClientKitVersionLS = 0x00000001u;
inline constexpr DWORD kClientTextOk = 1;
inline constexpr DWORD kClientTextCancel = 2;
inline constexpr DWORD kClientTextLoading = 3;
// Character select's centre notice, shown until the first list reply.
inline constexpr DWORD kClientTextListNotice = 26813;

// The loading screen's picture in the UI texture index: one colour, a square of the side.
inline constexpr DWORD kClientLoadingPicture = 2;
inline constexpr DWORD kClientLoadingPictureSide = 16;
inline constexpr uint32_t kClientLoadingColor = 0xFF603018u;

// Character select's background, picture 99 of the UI texture index: one colour, a square of
// the side, stretched over the window.
inline constexpr DWORD kClientSelectBackPicture = 99;
inline constexpr DWORD kClientSelectBackSide = 8;
inline constexpr uint32_t kClientSelectBackColor = 0xFF3080C0u;

// Character creation's backgrounds, pictures 101 and 100 of the UI texture index (the second
// behind profession 3): one colour stretched over the window.
inline constexpr DWORD kClientCreateBackPicture = 101;
inline constexpr DWORD kClientCreateBackPictureB = 100;
inline constexpr uint32_t kClientCreateBackColor = 0xFF6A4A8Au;

// The large map's frame, picture 27 of the UI texture index (NUI_BIG_MAP's back with its map area black).
inline constexpr DWORD kClientBigMapFramePicture = 27;

// The credits' background, picture 145 of the UI texture index: one colour stretched over the
// screen behind the lines of OUT/Credit.txt.
inline constexpr DWORD kClientCreditBackPicture = 145;
inline constexpr uint32_t kClientCreditBackColor = 0xFF101828u;

// The interface's colours (ClientKitLayouts.h): buttons show a word on a face of these colours,
// a pressed face 40 darker, one under the mouse 40 lighter; the colours a test looks for are
// the faces of the buttons that confirm (OK, quit) and that cancel or close, and the system
// menu's quit button.
inline constexpr uint32_t kClientButtonFace = 0xFF1C3050u;
inline constexpr uint32_t kClientOkFace = 0xFF2E7A3Cu;
inline constexpr uint32_t kClientCancelFace = 0xFF8A3030u;
inline constexpr uint32_t kClientMenuQuitFace = 0xFF9A6A10u;
inline constexpr uint32_t kClientDisabledFace = 0xFF505050u;
// Page tabs the program captions in black: a light face.
inline constexpr uint32_t kClientTabFace = 0xFFB8C8DCu;
// Dialog backgrounds, progress bars and grid cells.
inline constexpr uint32_t kClientDialogColor = 0xFF1E2A38u;
inline constexpr uint32_t kClientBarColor = 0xFFC03020u;
inline constexpr uint32_t kClientCellColor = 0xFF30404Cu;
// The ground of edit boxes.
inline constexpr uint32_t kClientEditFace = 0xFF101820u;
// The bag's background: the bag dialog shows this colour behind its grid.
inline constexpr uint32_t kClientBagColor = 0xFF3A3020u;
// The UI pictures the UI server cuts the message box's and the frames' pictures from.
inline constexpr DWORD kClientMessageBoxSheet = 19;
inline constexpr DWORD kClientFrameSheet = 70;

// The figure of a character of profession 0 on character select: actor 691, one mesh of the
// device's mesh index: two white rectangles kClientFigureWidth wide and kClientFigureHeight
// high standing on its feet, crossed at right angles (one across x, one across z) so that it
// shows from every side, both faces drawn (a planar shadow turns the front one away), on a
// white texture of the mesh texture index.
inline constexpr DWORD kClientFigureActorID = 691;
inline constexpr DWORD kClientFigureMeshID = 3;
inline constexpr DWORD kClientFigureTextureID = 5;
inline constexpr float kClientFigureWidth = 0.6f;
inline constexpr float kClientFigureHeight = 1.0f;

// The figure of each profession that character creation offers and character select shows,
// the actor GetCreateProfessionActorID gives it: a soldier on the figure's two crossed
// rectangles (mesh), on a texture of the profession's colour; profession 0's is the white
// figure above.
struct SClientProfessionFigure
{
    int profession;
    DWORD actor;
    DWORD mesh;
    DWORD texture;
    uint32_t color;
};
const std::vector<SClientProfessionFigure>& ClientKitProfessionFigures();
// The colour of profession `profession`'s figure (white for one without a figure).
uint32_t ClientKitFigureColor(int profession);

// The ground shadow the units cast with shadows low (and high, where no projected shadow is
// made): mesh 237 of the device's mesh index, which the shadows scale to a unit's box. A
// square three times the box's width and depth, a little above the ground, on a texture of
// black whose alpha is kClientBlobShadowAlpha within half the circle's radius and falls to
// none at its edge, so the ground under a unit shows darker in a soft round patch.
inline constexpr DWORD kClientBlobShadowMeshID = 237;
inline constexpr DWORD kClientBlobShadowTextureID = 6;
inline constexpr uint32_t kClientBlobShadowAlpha = 0xB0;

// The ground of the scene: squares of two greens, two units a side.
inline constexpr uint32_t kClientGroundColor = 0xFF4A7A3Au;
inline constexpr uint32_t kClientGroundColorB = 0xFF3A6A2Eu;

// The scene the game enters and its map.
inline constexpr DWORD kClientSceneID = 1;
inline constexpr const char* kClientMapName = "scene_001.map";
inline constexpr DWORD kMapBlocks = 16;
// Map units (world units) a block has a side: the map is kMapBlocks x kMapBlockUnits a side.
inline constexpr DWORD kMapBlockUnits = 4;
// The scene's one stall place (stall 0, the one Rowan keeps): where it stands.
inline constexpr float kClientStallX = 37.0f;
inline constexpr float kClientStallZ = 32.0f;

// One actor of the kit's actor library: its id, item file name, object type, the id of its
// one mesh (0: none) and of its one grid-object form (0: none).
struct ClientKitActor
{
    DWORD id;
    const char* file;
    int objType;
    DWORD mesh = 0;
    DWORD form = 0;
    DWORD flags = 0;  // the actor's flags (selectable, highlighted, ...)
};

// The kit's actors, in library order: a grid object, a static object, a monster, a soldier
// (the players' units in the world, standing as the figure's rectangle, which the mouse picks
// and selects), a hero, a function NPC, a tank, a machine, a ghost object, an air object, the
// monster of the NPC table (a monster with the figure mesh that the mouse picks and selects),
// the professions' figures (ClientKitProfessionFigures), then ClientKitWorldActors (a ghost NPC
// and a ladder building). Each has the portrait 100 + its id.
const std::vector<ClientKitActor>& ClientKitActors();

// The configuration the kit's files hold: the defaults, with single-threaded skeleton
// animation whatever the machine, no fog, the players' speech shown over their heads and
// light tooltip colours (ClientKitTooltipColors.h).
void ClientKitConfig(SSystemConfig& config);

// Writes the client kit under `outDir` (a Linux folder, created when missing). False with a
// reason in `error` when a file could not be written.
bool WriteClientKit(const std::string& outDir, std::string* error = nullptr);

// The folder that the ctest fixture "datakit_client" writes (${KV_DATAKIT_CLIENT_DIR} in
// CMake), or KV_DATAKIT_CLIENT_DIR from the environment when it is set. Tests that read it
// name the fixture: kv_add_test(... DEPS KVDataKitClient FIXTURES datakit_client).
std::string ClientFixtureFolder();
}  // namespace datakit
