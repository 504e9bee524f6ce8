// Fuzz target: the map records of the world objects (ghost, surface and air objects,
// remains, flocks). The first byte picks the class, the rest is the record.
//
// A record either loads or ends with the archive's error; a loaded object stores again, and a
// flock never holds more birds than its limit.

#include <memory>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "objects/world/AirObj.h"
#include "objects/world/Birds.h"
#include "objects/world/Cadaver.h"
#include "objects/world/SceneryEffects.h"
#include "objects/world/StaticObj.h"
#include "objects/world/SurfaceObj.h"
#include "system/core/SysGlobals.h"

namespace
{
template <class T>
std::unique_ptr<CSceneObj> MakeWorldObj()
{
    return std::make_unique<T>();
}

// Never reorder: the seeds name their class by its index.
std::unique_ptr<CSceneObj> (*const kWorldObjKinds[])() = {
    &MakeWorldObj<CSurfaceObj>,     &MakeWorldObj<CAirObj>,      &MakeWorldObj<CCadaver>,
    &MakeWorldObj<CBurningCadaver>, &MakeWorldObj<CTreeCadaver>, &MakeWorldObj<CVehicleCadaver>,
    &MakeWorldObj<CBirds>,          &MakeWorldObj<CTree>,        &MakeWorldObj<CSpindrift>,
};
constexpr size_t kWorldObjKindCount = sizeof(kWorldObjKinds) / sizeof(kWorldObjKinds[0]);
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0x10000 || data[0] >= kWorldObjKindCount) return 0;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    std::unique_ptr<CSceneObj> obj = kWorldObjKinds[data[0]]();
    CBXMemoryFile file;
    file.CreateOnExternBuffer(data + 1, static_cast<uint32_t>(size - 1));
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        obj->Serialize(ar);
    }
    catch (const CBXArchiveException&)
    {
        return 0;
    }
    if (auto* flock = dynamic_cast<CBirds*>(obj.get()))
    {
        KV_FUZZ_CHECK(flock->GetBirdCount() >= 0 && flock->GetBirdCount() <= CBirds::kMaxBirdCount);
    }
    CBXMemoryFile stored;
    stored.Create(4096, 4096);
    CBXArchive out(&stored, CBXArchive::store);
    obj->Serialize(out);
    out.Close();
    KV_FUZZ_CHECK(stored.GetLength() > 0);
    return 0;
}
