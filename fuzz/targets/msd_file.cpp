// Fuzz target: mesh (MSD) files, framed as the skin-set loader frames them. Skins that load
// keep their indices and bone indices inside their vertices and palette; each is put on the
// three-bone fixture skeleton (refused when it names other bones), posed, and stored to a record
// that loads back to the same mesh.

#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "vantor/Skeleton.h"
#include "vantor_fixtures/MsdFixture.h"
#include "vantor_fixtures/SkeletonFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::unique_ptr<Vantor::CSkAniSkin>> skins;
    if (FAILED(vfix::ReadMsd(data, size, skins)))
    {
        KV_FUZZ_CHECK(skins.empty());
        return 0;
    }
    std::vector<Vantor::SSkeletonBone> bones(3);
    for (int i = 0; i < 3; ++i)
    {
        bones[i].name = vfix::kSkeletonBones[i];
        bones[i].parent = i - 1;
        D3DXMatrixTranslation(&bones[i].local, 0.0f, i ? 1.0f : 0.0f, 0.0f);
    }
    Vantor::CSkeleton skeleton;
    KV_FUZZ_CHECK(skeleton.Create(bones, nullptr) == S_OK);
    for (size_t i = 0; i < skins.size(); ++i)
    {
        Vantor::CSkAniSkin& skin = *skins[i];
        const Vantor::CSkinMesh& mesh = *skin.GetMesh();
        for (uint16_t index : mesh.m_indices) KV_FUZZ_CHECK(index < mesh.m_vertices.size());
        for (const Vantor::SSkinVertex& v : mesh.m_vertices)
            for (uint8_t b : v.bones) KV_FUZZ_CHECK(b < mesh.m_boneNames.size());
        for (const Vantor::SSkinSubset& s : mesh.m_subsets)
            KV_FUZZ_CHECK(s.startIndex + 3ull * s.primitiveCount <= mesh.m_indices.size());

        const std::string key = "skin" + std::to_string(i);
        if (skeleton.AddSkin(key.c_str(), &skin) == 0)
        {
            std::vector<Vantor::SSkinDrawVertex> posed(skin.GetNumVertices());
            KV_FUZZ_CHECK(skin.Transform(posed.data()) == S_OK);
        }

        CBXMemoryFile stored;
        stored.Create(4096, 4096);
        {
            CBXArchive ar(&stored, CBXArchive::store);
            KV_FUZZ_CHECK(skin.Serialize(ar, Vantor::MSD_FILE_VERSION) == S_OK);
            ar.Close();
        }
        CBXMemoryFile view;
        view.CreateOnExternBuffer(stored.GetBuffer(), static_cast<uint32_t>(stored.GetLength()));
        CBXArchive ar(&view, CBXArchive::load);
        Vantor::CSkAniSkin back;
        KV_FUZZ_CHECK(back.Serialize(ar, Vantor::MSD_FILE_VERSION) == S_OK);
        KV_FUZZ_CHECK(back.GetMesh()->m_boneNames == mesh.m_boneNames);
        KV_FUZZ_CHECK(back.GetMesh()->m_indices == mesh.m_indices);
        KV_FUZZ_CHECK(back.GetNumVertices() == skin.GetNumVertices());
        KV_FUZZ_CHECK(back.GetMesh()->GetNumSubsets() == mesh.GetNumSubsets());
    }
    KV_FUZZ_CHECK(skeleton.GetCurBoundBox() != nullptr);
    return 0;
}
