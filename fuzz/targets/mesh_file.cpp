// Fuzz target: mesh files of the 3D library's mesh manager. A mesh that reads must answer
// a box for each frame and none beyond, give every frame's vertices (own and cloned), and
// play as an animation built on the same bytes.

#include <cstring>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "vantor/MeshAni.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFFFFFFu) return 0;
    CMeshAniData mesh;
    mesh.OnInitFromFileInMemory(data, static_cast<DWORD>(size));
    CMeshAni ani;
    const HRESULT built = ani.BuildFromFileInMemory(data, static_cast<DWORD>(size), 7);
    KV_FUZZ_CHECK((built == S_OK) == (mesh.IsLoaded() != 0));
    if (!mesh.IsLoaded()) return 0;

    uint32_t frames;
    std::memcpy(&frames, data + 8, 4);
    KV_FUZZ_CHECK(mesh.GetNumFrames() == frames && frames >= 1);
    KV_FUZZ_CHECK(mesh.GetNumFaces(0) >= 1 && mesh.GetNumVertices() >= 1);
    KV_FUZZ_CHECK(mesh.GetBoundBox(frames) == nullptr);
    const DWORD handle = mesh.CloneContainer();
    CMeshContainer* clone = mesh.GetClonedContainer(handle);
    KV_FUZZ_CHECK(clone && clone->GetNumFrames() == frames);
    for (DWORD k = 0; k < frames; ++k)
    {
        KV_FUZZ_CHECK(mesh.GetBoundBox(k) != nullptr);
        STressVerticesEntry entry;
        CMeshFrame& frame = clone->GetFrames()[k];
        KV_FUZZ_CHECK(frame.BeginAccessVertices(&entry) == S_OK);
        KV_FUZZ_CHECK(entry.dwNumVertices == mesh.GetNumVertices());
        if (entry.pDiffuse)
            for (DWORD i = 0; i < entry.dwNumVertices; ++i)
                *reinterpret_cast<DWORD*>(reinterpret_cast<uint8_t*>(entry.pDiffuse) + size_t(i) * entry.dwStride) =
                    0xFF00FF00u;
        frame.EndAccessVertices(1);
    }
    KV_FUZZ_CHECK(mesh.SetCurrentContainer(handle) == S_OK);
    // No device here: drawing refuses.
    KV_FUZZ_CHECK(mesh.Render(0, nullptr) == E_FAIL);

    ani.Play(0.0f, ANIPLAY_LOOP_BACKWARD, 1, 0.0f);
    for (float t = 0.0f; t < 2.0f; t += 0.37f)
    {
        ani.FrameMove(t);
        KV_FUZZ_CHECK(ani.GetFrameIndex() < frames);
    }
    return 0;
}
