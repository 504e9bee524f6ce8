// Fuzz target: scene-object records of a map file, read one after another as the map loaders
// do. The first byte picks the run mode (bit 0: server) and the record version (bit 1: 14,
// else 13); the rest is the file.
//
// Every call leaves the file further on (or at its end), an object comes only with result 0,
// and every object read is released and given back.

#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/BXMemoryFile.h"
#include "system/command/ObjBuilder.h"
#include "system/core/SysGlobals.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
class FuzzSceneObj : public CSceneObj
{
public:
    explicit FuzzSceneObj(int type) { m_nObjType = static_cast<int16_t>(type); }
};

class FuzzObjBuilder : public CObjBuilder
{
public:
    void DeleteObj(CSceneObj* obj) override { delete obj; }
    HRESULT NewObj(CSceneObj*& obj, int type) override
    {
        obj = new FuzzSceneObj(type);
        return S_OK;
    }
    HRESULT NewHero(CSceneObj*& obj, SHeroAttrib*, int) override
    {
        obj = nullptr;
        return E_FAIL;
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 0x100000) return 0;
    static FuzzObjBuilder builder;
    g_SysGobals.nRunMode = (data[0] & 1) ? CODE_WORKMODE_SERVER : CODE_WORKMODE_CLIENT;
    const DWORD version = (data[0] & 2) ? 14 : 13;
    CBXMemoryFile file;
    file.CreateOnExternBuffer(data + 1, static_cast<uint32_t>(size - 1));
    while (file.GetPosition() < file.GetLength())
    {
        const int64_t before = file.GetPosition();
        CSceneObj* obj = nullptr;
        const long r = CSceneObj::LoadSceneObject(obj, &file, version);
        KV_FUZZ_CHECK(file.GetPosition() > before || file.GetPosition() == file.GetLength());
        KV_FUZZ_CHECK(obj == nullptr || r == 0);
        if (obj)
        {
            obj->Release();
            builder.DeleteObj(obj);
        }
        if (r < 0 && file.GetPosition() == before) break;
    }
    return 0;
}
