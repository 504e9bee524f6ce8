// Fuzz target: effect files of the effect library. A file that reads must keep every key's
// times inside the effect and every slot inside its lists; it is then played through an
// effect player from start to end, with trail outlines given, without a device.

#include <cmath>
#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "tress/TressEffectData.h"
#include "tress/TressEffectLib.h"
#include "tress/TressEffectPlayer.h"

namespace
{
template <class Key>
bool SpanInside(const Key& k, float duration)
{
    return k.fStart >= 0.0f && k.fStart <= k.fEnd && k.fEnd <= duration;
}

// Counts the hooks; answers a fixed height.
class CountingPlayer : public CTressEffectPlayer
{
public:
    size_t hooks = 0;
    float GetAltitude(float, float, int, int) override { return ++hooks, 1.0f; }
    void MakeEarthQuake(float, float, float, float) override { ++hooks; }
    int PlayEffectSound(DWORD, int) override { return static_cast<int>(++hooks); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 20) return 0;
    CTressEffectData fx;
    if (FAILED(fx.LoadFromMemory(data, static_cast<DWORD>(size))))
    {
        KV_FUZZ_CHECK(fx.m_fDuration == 0.0f && fx.m_arrTextureID.empty() && fx.m_arrBillboard.empty());
        return 0;
    }
    const float d = fx.m_fDuration;
    KV_FUZZ_CHECK(d >= CTressEffectData::MIN_DURATION && d <= CTressEffectData::MAX_DURATION);
    for (const auto& k : fx.m_arrBillboard)
        KV_FUZZ_CHECK(SpanInside(k, d) && (k.dwTexSlot < fx.m_arrTextureID.size() || k.dwTexSlot == TRESS_NO_SLOT));
    for (const auto& k : fx.m_arrMesh) KV_FUZZ_CHECK(SpanInside(k, d) && k.dwMeshSlot < fx.m_arrMeshID.size());
    for (const auto& k : fx.m_arrTrail) KV_FUZZ_CHECK(SpanInside(k, d) && k.fLife > 0.0f);
    for (const auto& k : fx.m_arrSound) KV_FUZZ_CHECK(k.fTime >= 0.0f && k.fTime <= d);
    const size_t events = fx.m_arrSound.size() + fx.m_arrShake.size() + fx.m_arrGround.size();

    kvfuzz::ClearTempDir();
    const std::string file = kvfuzz::WriteTempFile("a.fx", data, size);
    CTressEffectLib lib;
    KV_FUZZ_CHECK(lib.Create((kvfuzz::TempDir() + "/fx.idx").c_str(), "", 1) == S_OK);
    DWORD id = 0;
    KV_FUZZ_CHECK(lib.Import(file.c_str(), &id, 1) == S_OK);
    SFrameOutLine a{{0, 0, 0}, {0, 1, 0}, 0.0f, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0};
    SFrameOutLine b{{1, 0, 0}, {1, 1, 0}, 0.5f, 0xFFFFFFFFu, 0x00FFFFFFu, 1, 0};
    SFrameOutLine* outlines[] = {&a, &b};
    CountingPlayer player;
    player.SetTrailOutLine(outlines, 2);
    SEffectPlayerResToLoad res;
    KV_FUZZ_CHECK(player.Build(&res, id, 1, nullptr, 0, nullptr, nullptr, 0) == S_OK);
    KV_FUZZ_CHECK(res.m_arrTextureID == fx.m_arrTextureID && res.m_arrMeshID == fx.m_arrMeshID);
    KV_FUZZ_CHECK(player.Play(0.0f) == S_OK);
    const float step = d / 16.0f;
    for (int i = 0; i <= 17; ++i) player.FrameMove(step * static_cast<float>(i), nullptr);
    KV_FUZZ_CHECK(!player.IsPlaying());
    KV_FUZZ_CHECK(player.hooks == events);
    return 0;
}
