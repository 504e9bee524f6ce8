#include "datakit/KitScenes.h"

#include <sys/stat.h>
#include <unistd.h>

#include "base/scene/SceneAttrib.h"
#include "brelix/IndexLib.h"

namespace datakit::detail
{
const std::vector<SKitScene>& KitScenes()
{
    static const std::vector<SKitScene> scenes = {
        {1, "scene_001.map", "Room_001", 0, {2, 19}},
        {2, "scene_002.map", "Room_002", 1, {1, 3}},
        {3, "scene_003.map", "Room_003", 2, {2}},
        {19, "scene_019.map", "Room_019", -1, {1}},
    };
    return scenes;
}

bool WriteSceneLibrary(const std::string& dataDir, std::string* error)
{
    return WriteSceneLibrary(dataDir, KitScenes(), error);
}

bool WriteSceneLibrary(const std::string& dataDir, const std::vector<SKitScene>& scenes, std::string* error)
{
    auto fail = [error](const std::string& what)
    {
        if (error) *error = what;
        return false;
    };
    const std::string idx = dataDir + "/Scene.idx";
    const std::string scratch = dataDir + "/scene.tmp";
    ::unlink(idx.c_str());
    ::mkdir(scratch.c_str(), 0755);
    CIndexLib lib;
    if (FAILED(lib.Create(idx.c_str(), "Scene", 1))) return fail("cannot make " + idx);
    bool ok = true;
    for (const SKitScene& s : scenes)
    {
        SSceneAttrib scene;
        scene.m_strMapFileName = s.map;
        scene.m_strKvIndex = s.room;
        scene.m_nDefaultCountry = s.country;
        scene.m_dwNameTextID = 1000 + s.id;
        scene.m_dwSectionID = 1;
        DWORD pin = 1;
        for (DWORD remote : s.links)
        {
            SceneLink* link = scene.CreateLink(nullptr);
            link->m_dwRemoteSceneID = remote;
            link->m_dwRemotePinID = pin;
            link->m_dwLocalPinID = pin++;
            link->m_nLinkType = 0;
        }
        const std::string file = scratch + "/Scene_" + std::to_string(s.id);
        DWORD id = 0;
        ok = scene.Save(file.c_str()) == 1 && SUCCEEDED(lib.Import(file.c_str(), &id, s.id)) && id == s.id;
        ::unlink(file.c_str());
        if (!ok) break;
    }
    ::rmdir(scratch.c_str());
    return ok || fail("cannot write " + idx);
}
}  // namespace datakit::detail
