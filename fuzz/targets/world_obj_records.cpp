// Fuzz target: the map records of the world objects (ghost, surface and air objects,
// remains, flocks, fires, waterfalls and their drops) and the free fires' record. The first
// byte picks the class (the last number the free fires), the rest is the record.
//
// A record either loads or ends with the archive's error; a loaded object stores again, a
// flock never holds more birds than its limit and the free fires never more descriptions than
// their record held.

#include <memory>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "objects/siege/FreeFireMng.h"
#include "objects/world/AirChute.h"
#include "objects/world/AirObj.h"
#include "objects/world/Birds.h"
#include "objects/world/Cadaver.h"
#include "objects/world/Chute.h"
#include "objects/world/Fire.h"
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
    &MakeWorldObj<CFire>,           &MakeWorldObj<CChute>,       &MakeWorldObj<CAirChuteParticle>,
    &MakeWorldObj<CAirChuteBrume>,
};
constexpr size_t kWorldObjKindCount = sizeof(kWorldObjKinds) / sizeof(kWorldObjKinds[0]);
constexpr uint8_t kFreeFiresKind = kWorldObjKindCount;

// The free fires' record: descriptions of at least 4 bytes each.
int FuzzFreeFires(const uint8_t* data, size_t size)
{
    CFreeFireMng mng;
    CBXMemoryFile file;
    file.CreateOnExternBuffer(data, static_cast<uint32_t>(size));
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        mng.Serialize(ar);
    }
    catch (const CBXArchiveException&)
    {
        KV_FUZZ_CHECK(mng.GetFireInfoNumber() == 0);
        return 0;
    }
    KV_FUZZ_CHECK(mng.GetFireInfoNumber() <= (size - 8) / 4);
    KV_FUZZ_CHECK(mng.GetFireMngNumber() == mng.GetFireInfoNumber());
    CBXMemoryFile stored;
    stored.Create(4096, 4096);
    CBXArchive out(&stored, CBXArchive::store);
    mng.Serialize(out);
    out.Close();
    KV_FUZZ_CHECK(stored.GetLength() == 8 + mng.GetFireInfoNumber() * SFireInit::kRecordBytes);
    return 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0x10000 || data[0] > kFreeFiresKind) return 0;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    if (data[0] == kFreeFiresKind) return FuzzFreeFires(data + 1, size - 1);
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
