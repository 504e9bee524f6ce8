// Fuzz target: the update records. The input is walked as property headers (a 16-bit id and
// its value) that a client object applies while each fits; then as update-command data whose
// length is the first byte's worth.

#include <cstring>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "system/command/NetUpdateRecords.h"
#include "system/core/SysGlobals.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
class CRecordsActor : public CSceneObj
{
public:
    CRecordsActor() { m_nObjType = 1100; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x10000) return 0;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    CRecordsActor actor;
    actor.Build();
    size_t at = 0;
    uint8_t prop[2 + 64];
    while (at + 2 <= size)
    {
        uint16_t id = 0;
        std::memcpy(&id, data + at, 2);
        const DWORD length = 2 + GetPropValueSize(id);
        KV_FUZZ_CHECK(length <= sizeof(prop));
        if (at + length > size) break;
        std::memcpy(prop, data + at, length);
        actor.ReceivePropValue(reinterpret_cast<const SNetUpdatePropHeader*>(prop));

        SNetUpdatePropInfo info;
        info.m_wPropID = id;
        info.SetPropA(data + at + 2, static_cast<int>(length - 2));
        uint8_t out[2 + 64];
        KV_FUZZ_CHECK(info.FillMsgBuffer(out) == length);
        KV_FUZZ_CHECK(std::memcmp(out, prop, length) == 0);
        at += length;
    }
    if (size > 0)
    {
        const DWORD n = data[0];
        SObjUpdateCmdInfo cmd;
        cmd.SetPropA(data + 1, n <= size - 1 ? n : 0);
        KV_FUZZ_CHECK(cmd.m_dwSize <= 64 && cmd.m_nStatus == 1);
        SNetUpdateCmdInfo net;
        net.Set(data + 1, n <= size - 1 ? n : 0);
        uint8_t out[64];
        net.Get(out);
        KV_FUZZ_CHECK(net.m_dwSize <= 64);
    }
    return 0;
}
