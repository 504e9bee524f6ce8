#pragma once
// The kit's scene library "Scene.idx": a stream index library of scene records, written
// through the scene records' own Save and the index library's Import.

#include <string>
#include <vector>

#include "win32/types.h"

namespace datakit::detail
{
struct SKitScene
{
    DWORD id;
    const char* map;           // map file name
    const char* room;          // room index
    int country;               // -1 to 2
    std::vector<DWORD> links;  // remote scenes, each in the library
};

// The scenes: the base scenes that "CopyScenen" rows name, and the scene that a copy scene
// sends lone players to.
const std::vector<SKitScene>& KitScenes();

// Writes dataDir/Scene.idx with KitScenes(); the records pass through dataDir/scene.tmp,
// removed afterwards.
bool WriteSceneLibrary(const std::string& dataDir, std::string* error);
// The same with the given scenes.
bool WriteSceneLibrary(const std::string& dataDir, const std::vector<SKitScene>& scenes, std::string* error);
}  // namespace datakit::detail
