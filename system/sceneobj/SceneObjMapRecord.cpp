// The scene object's record in map files: the envelope (object type, body length), the base
// part of the body that CSceneObj::Serialize writes and reads in every version, and the
// editor's attribute-settings text.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "brelix/IVirtualFile.h"
#include "system/actor/ActorLib.h"
#include "system/command/CRIDTable.h"
#include "system/command/ObjBuilder.h"
#include "system/core/SysGlobals.h"
#include "system/env/sky/SkyPlane.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sceneobj/SceneObjDiffuse.h"
#include "win32/cstring.h"
#include "win32/file.h"

int gbMapEditorExportSmp = 0;

namespace
{
constexpr DWORD kMapRecordCode = 0xE0010000u;
constexpr uint8_t kBodyVersion = 13;
constexpr float kTurn = 6.28318530718f;

// Fixed-point map values; false when the value does not fit its field.
bool MapCoord(float v, int16_t& out)
{
    const double scaled = static_cast<double>(v) * 20.0 + 0.5;
    if (!(scaled > -32769.0 && scaled < 32768.0)) return false;
    out = static_cast<int16_t>(TruncToInt32(scaled));
    return true;
}

bool MapHeight(float v, uint16_t& out)
{
    const double scaled = static_cast<double>(v) * 200.0 + 0.5;
    if (!(scaled >= 0.0 && scaled < 65536.0)) return false;
    out = static_cast<uint16_t>(TruncToInt32(scaled));
    return true;
}

int8_t MapDirection(float dir)
{
    const int32_t v = TruncToInt32(static_cast<double>(dir) * 256.0 / kTurn);
    return static_cast<int8_t>(static_cast<uint8_t>(v % 256));
}

// The body bytes of the record being read (one thread reads map records at a time).
std::vector<uint8_t>& MapRecordBody()
{
    static std::vector<uint8_t> body;
    return body;
}

// The temporary file of the attribute settings (main thread only).
char g_szAttribSettingsFile[MAX_PATH] = {};

bool NewAttribSettingsFile()
{
    char folder[MAX_PATH] = {};
    const DWORD n = GetTempPathA(MAX_PATH, folder);
    return n > 0 && n < MAX_PATH && GetTempFileNameA(folder, "oas", 0, g_szAttribSettingsFile) != 0;
}

void ReadDiffuseSet(CBXArchive& ar, SSceneObjDiffuseInfo* set, int n)
{
    for (int i = 0; i < n; ++i) set[i].Serialize(ar);
}
}  // namespace

void CSceneObj::Serialize(CBXArchive& ar)
{
    CCommandReceiver::Serialize(ar);
    if (ar.IsStoring())
    {
        int16_t x = 0, z = 0;
        uint16_t y = 0;
        MapCoord(m_vPos.x, x);
        MapCoord(m_vPos.z, z);
        MapHeight(m_vPos.y, y);
        ar << kBodyVersion << static_cast<uint32_t>(GetActorID()) << x << z << y << MapDirection(m_fDir);
        ar.Write(&m_matRoot, sizeof(m_matRoot));
        ar << m_byCurrentMeshIndex << static_cast<uint8_t>(IsPlayAni() ? 1 : 0) << 0.0f << m_fScalingRef;
        const bool lit = GetSafeAttrib()->m_nLightingMode >= 2 && m_pDiffuseInfo[0];
        const uint8_t n = lit && !gbMapEditorExportSmp ? m_byNumDiffuseInfos : 0;
        ar << n;
        for (int set = 0; set < 4 && n; ++set)
            for (int i = 0; i < n; ++i)
            {
                if (m_pDiffuseInfo[set])
                {
                    m_pDiffuseInfo[set][i].Serialize(ar);
                }
                else
                {
                    SSceneObjDiffuseInfo empty;
                    empty.Serialize(ar);
                }
            }
        return;
    }

    uint8_t version = 0;
    ar >> version;
    uint8_t skipped8[3];
    if (version < 12) ar.Read(skipped8, 3);
    uint32_t actorID = 0;
    if (version < 5)
    {
        uint16_t a = 0;
        uint8_t b = 0;
        uint32_t c = 0, next = 0;
        ar >> a >> b >> c >> actorID >> next;
        version = static_cast<uint8_t>(next & 0xFF);
    }
    else
    {
        ar >> actorID;
    }
    if (version < 9)
    {
        uint32_t ignored = 0;
        ar >> ignored;
    }

    Build();
    CActorLib* lib = CActorLib::GetActorLib();
    SetAttrib(lib ? lib->GetSafeActorAttrib(actorID) : CActorLib::GetDefaultAttib());
    if (!m_pAttrib)
    {
        OutputError(kMapRecordCode, __FILE__, __LINE__, "Error: Don't know what is actor(ID=%d)\n",
                    static_cast<int>(actorID));
        SetAttrib(CActorLib::GetDefaultAttib());
    }

    if (version < 13)
    {
        ar >> m_vPos.x >> m_vPos.y >> m_vPos.z;
    }
    else
    {
        int16_t x = 0, z = 0;
        uint16_t y = 0;
        ar >> x >> z >> y;
        m_vPos = D3DXVECTOR3(x * 0.05f, y * 0.005f, z * 0.05f);
    }
    if (version < 12)
    {
        ar >> m_fDir;
    }
    else
    {
        int8_t dir = 0;
        ar >> dir;
        m_fDir = dir * kTurn / 256.0f;
    }
    ar.Read(&m_matRoot, sizeof(m_matRoot));
    ar >> m_byCurrentMeshIndex;
    if (version < 12)
    {
        int32_t play = 0;
        ar >> play;
        SetPlayAni(play ? 1 : 0);
    }
    else
    {
        uint8_t play = 0;
        ar >> play;
        SetPlayAni(play ? 1 : 0);
    }
    float reserved = 0.0f, scalingRef = 1.0f;
    ar >> reserved >> scalingRef;
    m_fScalingRef = scalingRef >= 0.001f && scalingRef <= 1000.0f ? scalingRef : 1.0f;
    ApplyRealScaling(1.0f, 1);
    if (version >= 6 && version <= 12) ar >> m_fUnderAttackTime >> m_dwAttackerID;

    if (version >= 2)
    {
        DeleteDiffuseInfoPointers();
        if (version >= 8)
        {
            uint8_t n = 0;
            ar >> n;
            m_byNumDiffuseInfos = n;
            if (n)
            {
                for (int set = 0; set < 4; ++set) m_pDiffuseInfo[set] = new SSceneObjDiffuseInfo[n];
                m_byNumDiffuseInfos = n;
                ReadDiffuseSet(ar, m_pDiffuseInfo[0], n);
                ReadDiffuseSet(ar, m_pDiffuseInfo[1], n);
                for (int i = 0; i < n; ++i) m_pDiffuseInfo[0][i].Clear(), m_pDiffuseInfo[1][i].Clear();
                if (version >= 11)
                {
                    ReadDiffuseSet(ar, m_pDiffuseInfo[2], n);
                    ReadDiffuseSet(ar, m_pDiffuseInfo[3], n);
                    for (int i = 0; i < n; ++i)
                    {
                        m_pDiffuseInfo[2][i].m_nMeshContainer = m_pDiffuseInfo[0][i].m_nMeshContainer;
                        m_pDiffuseInfo[3][i].m_nMeshContainer = m_pDiffuseInfo[1][i].m_nMeshContainer;
                    }
                }
                else
                {
                    for (int set = 2; set < 4; ++set)
                    {
                        delete[] m_pDiffuseInfo[set];
                        m_pDiffuseInfo[set] = nullptr;
                    }
                }
            }
        }
        else
        {
            const uint8_t meshes = GetNumMeshs();
            if (meshes)
            {
                m_byNumDiffuseInfos = meshes;
                m_pDiffuseInfo[0] = new SSceneObjDiffuseInfo[meshes];
                ReadDiffuseSet(ar, m_pDiffuseInfo[0], meshes);
                if (version >= 3)
                {
                    m_pDiffuseInfo[1] = new SSceneObjDiffuseInfo[meshes];
                    ReadDiffuseSet(ar, m_pDiffuseInfo[1], meshes);
                }
            }
        }
        if (IsServer())
        {
            DeleteDiffuseInfoPointers();
        }
        else if (version >= 11)
        {
            if (GetSafeAttrib()->m_nLightingMode >= 2)
            {
                BindDiffuseInfoToMeshs(static_cast<uint8_t>(m_byNumDiffuseInfos));
                if (const CSkyPlane* sky = CSkyPlane::m_pInstance)
                    UpdateObjDiffusesInfoEx(sky->GetUnitLightAlpha());
                else
                    UpdateObjDiffusesInfo(0);
            }
            else
                DeleteDiffuseInfoPointers();
        }
        else
        {
            UpdateObjDiffusesInfo(0);
        }
    }
    if (version >= 7 && version <= 9)
    {
        int32_t ignored = 0;
        ar >> ignored;
    }
    SetActivedFlag(1);
    ApplyRootMatrx();
}

long CSceneObj::LoadSceneObject(CSceneObj*& obj, IVirtualFile* file, DWORD recordVersion)
{
    obj = nullptr;
    if (recordVersion < 8) return 0;
    if (recordVersion < 13 || !file) return E_FAIL;

    int32_t type = 0;
    uint32_t length = 0;
    if (file->Read(&type, 4) != 4 || file->Read(&length, 4) != 4)
    {
        // A cut envelope is the file's last bytes: step to the end so that a caller
        // going on with the next record does not read the same bytes again.
        OutputError(kMapRecordCode, __FILE__, __LINE__,
                    "CSceneObj::LoadSceneObject()：从地图中读取对象时有错误(dwLength = %u)", length);
        file->Seek(0, BX_SEEK_END);
        return E_FAIL;
    }
    const int64_t body = file->GetPosition();
    const int64_t end = body + length;
    if (end > file->GetLength())
    {
        OutputError(kMapRecordCode, __FILE__, __LINE__,
                    "CSceneObj::LoadSceneObject()：从地图中读取对象时有错误(dwLength = %u)", length);
        file->Seek(0, BX_SEEK_END);
        return E_FAIL;
    }
    const int crType = GetCRTypeByObjType(type);
    if (crType == 0 || (IsServer() && crType == 2))
    {
        file->Seek(end, BX_SEEK_BEGIN);
        return 1;
    }

    // The body is read from its own bytes: a body that claims more than its length ends
    // at its end, and the next record is never touched.
    std::vector<uint8_t>& bytes = MapRecordBody();
    bytes.resize(length);
    if (length && file->Read(bytes.data(), length) != length)
    {
        file->Seek(end, BX_SEEK_BEGIN);
        return E_FAIL;
    }
    file->Seek(end, BX_SEEK_BEGIN);

    CObjBuilder* builder = CObjBuilder::GetObjBuilder();
    if (!builder) return E_FAIL;
    CSceneObj* made = nullptr;
    const HRESULT hr = builder->NewObj(made, type);
    if (FAILED(hr) || !made) return FAILED(hr) ? hr : E_FAIL;

    CBXMemoryFile view;
    view.CreateOnExternBuffer(bytes.data(), length);
    try
    {
        CBXArchive ar(&view, CBXArchive::load);
        made->Serialize(ar);
        if (recordVersion >= 14 && IsServer() && made->IsGridObj())
        {
            SBoundBox& box = made->m_BoundBox;
            ar >> box.vMin.x >> box.vMin.y >> box.vMin.z >> box.vMax.x >> box.vMax.y >> box.vMax.z;
        }
        ar.Close();
    }
    catch (const CBXArchiveException&)
    {
        OutputError(kMapRecordCode, __FILE__, __LINE__,
                    "CSceneObj::LoadSceneObject()：从地图中读取对象时有错误(dwLength = %u)", length);
        if (made->IsBuilt()) made->Release();
        builder->DeleteObj(made);
        return E_FAIL;
    }
    obj = made;
    return 0;
}

long CSceneObj::SkipLoadSceneObject(IVirtualFile* file, DWORD recordVersion)
{
    if (recordVersion < 8 || !file) return E_FAIL;
    uint32_t length = 0;
    try
    {
        CBXArchive ar(file, CBXArchive::load, 16);
        if (recordVersion >= 13)
        {
            int32_t type = 0;
            ar >> type >> length;
        }
        else if (recordVersion == 8)
        {
            uint16_t type = 0, len16 = 0;
            ar >> type >> len16;
            length = len16;
        }
        else
        {
            uint16_t type = 0;
            ar >> type >> length;
        }
        ar.Close();
    }
    catch (const CBXArchiveException&)
    {
        OutputError(
            kMapRecordCode, __FILE__, __LINE__,
            " CSceneObj::SkipLoadSceneObject()： 从地图文件中读取对象数据时失败，这将导致跳过此对象加载的操作失败");
        return E_FAIL;
    }
    return file->Seek(length, BX_SEEK_CURRENT) < 0 ? E_FAIL : 0;
}

long CSceneObj::SaveSceneObject(CSceneObj* obj, IVirtualFile* file, DWORD recordVersion, ENUM_CODE_WORKMODE workMode)
{
    if (!obj || !file) return E_FAIL;
    if (recordVersion < 13) return 0;
    int16_t x = 0, z = 0;
    uint16_t y = 0;
    const D3DXVECTOR3& p = obj->m_vPos;
    if (!MapCoord(p.x, x) || !MapCoord(p.z, z) || !MapHeight(p.y, y))
    {
        OutputError(kMapRecordCode, __FILE__, __LINE__,
                    "CSceneObj::SaveSceneObject(): the position (%g, %g, %g) does not fit a map record (ExcelID = %u)",
                    static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z), obj->m_dwExcelID);
        return E_FAIL;
    }
    int64_t lengthAt = 0, end = 0;
    try
    {
        {
            CBXArchive ar(file, CBXArchive::store, CBXArchive::defaultBufferSize);
            ar << static_cast<int32_t>(obj->m_nObjType);
            ar.Flush();
            lengthAt = file->GetPosition();
            ar << uint32_t{0};
            obj->Serialize(ar);
            if (recordVersion >= 14 && workMode == CODE_WORKMODE_SERVER && obj->IsGridObj())
            {
                const SBoundBox& box = obj->m_BoundBox;
                ar << box.vMin.x << box.vMin.y << box.vMin.z << box.vMax.x << box.vMax.y << box.vMax.z;
            }
            ar.Close();
        }
        end = file->GetPosition();
        const auto length = static_cast<uint32_t>(end - lengthAt - 4);
        file->Seek(lengthAt, BX_SEEK_BEGIN);
        CBXArchive ar(file, CBXArchive::store, 16);
        ar << length;
        ar.Close();
    }
    catch (const CBXArchiveException&)
    {
        return E_FAIL;
    }
    return file->Seek(end, BX_SEEK_BEGIN) == end ? 0 : E_FAIL;
}

long CSceneObj::GetAttribSettings(CString& out)
{
    if (!NewAttribSettingsFile()) return E_FAIL;
    const int saved = SaveAttribs(g_szAttribSettingsFile);
    std::string text;
    if (std::FILE* f = std::fopen(g_szAttribSettingsFile, "rb"))
    {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) text.append(buffer, n);
        std::fclose(f);
    }
    std::remove(g_szAttribSettingsFile);
    if (saved < 0) return saved;
    if (text.empty()) return E_OUTOFMEMORY;
    out = CString(std::string_view(text));
    return S_OK;
}

long CSceneObj::SetAttribSettings(const CString& settings)
{
    std::FILE* probe = g_szAttribSettingsFile[0] ? std::fopen(g_szAttribSettingsFile, "rb") : nullptr;
    if (probe)
        std::fclose(probe);
    else if (!NewAttribSettingsFile())
        return E_FAIL;
    std::FILE* f = std::fopen(g_szAttribSettingsFile, "wb");
    if (!f) return E_FAIL;
    const size_t n = static_cast<size_t>(settings.GetLength());
    const bool written = std::fwrite(settings.GetString(), 1, n, f) == n;
    std::fclose(f);
    const long r = written ? LoadAttribs(g_szAttribSettingsFile) : E_FAIL;
    std::remove(g_szAttribSettingsFile);
    return r;
}
