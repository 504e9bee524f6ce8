#include "objects/world/Birds.h"

#include <algorithm>
#include <cmath>

#include "brelix/BXArchive.h"
#include "brelix/WinIniFile.h"
#include "system/actor/ActorProfile.h"
#include "system/command/CRIDTable.h"
#include "system/command/ObjBuilder.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"
#include "win32/crt.h"

namespace
{
float BirdUniform()
{
    return static_cast<float>(msvc_rand()) * 0.00003051851f;
}

// Frames counted by every rising flock together.
float s_fBirdDetectFrames = 0.0f;
}  // namespace

// ---------------------------------------------------------------- one bird

CBird::CBird()
{
    m_nObjType = 2101;
}

// A bird freed while still held leaves its flock first.
CBird::~CBird()
{
    if (m_dwBirdMngCRID == 0xFFFFFFFFu) return;
    if (auto* mng = dynamic_cast<CBirdMng*>(g_CRTable.GetSafeCmdReceiver(m_dwBirdMngCRID))) mng->RemoveBird(this);
}

HRESULT CBird::Build()
{
    const HRESULT hr = CAirObj::Build();
    if (FAILED(hr)) return hr;
    if (m_nObjType == 2101) return Init(nullptr);
    return hr;
}

HRESULT CBird::Init(SSceneObjInit* init)
{
    const HRESULT hr = CAirObj::Init(init);
    if (FAILED(hr)) return hr;
    if (auto* bird = dynamic_cast<SBirdInit*>(init))
    {
        m_fRadius = bird->m_fRadius;
        m_fAngularSpeed = bird->m_fAngularSpeed;
        m_fVerticalSpeed = bird->m_fVerticalSpeed;
        m_fMinHeight = bird->m_fMinHeight;
        m_fMaxHeight = bird->m_fMaxHeight;
        m_fClimbAngle = bird->m_fClimbAngle;
        m_fAirSpeed = bird->m_fAirSpeed;
        m_vFlyDir = bird->m_vFlyDir;
        m_nStopped = bird->m_nStopped;
        m_vCentre = bird->m_vCentre;
        m_nMode = bird->m_nMode;
    }
    else
    {
        m_fRadius = 20.0f;
        m_fAngularSpeed = 0.01f;
        m_fVerticalSpeed = 3.0f;
        m_fMinHeight = 3.0f;
        m_fMaxHeight = 40.0f;
        m_fClimbAngle = 1.0471976f;
        m_fAirSpeed = 0.01f;
        m_nStopped = 0;
        m_vCentre = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
        m_nMode = kModeCircle;
    }
    if (m_fAirSpeed < 0.01f) m_fRadius = 0.11f;
    const float u = BirdUniform();
    m_vFlyDir = D3DXVECTOR3(u * m_fAirSpeed, std::tan(m_fClimbAngle) * m_fAirSpeed, (1.0f - u) * m_fAirSpeed);
    return hr;
}

HRESULT CBird::LogicFrame()
{
    CAirObj::LogicFrame();
    if (m_nStopped || IsDead()) return 0;
    if (m_nMode == kModeCircle)
    {
        const float c = std::cos(m_fAngularSpeed), s = std::sin(m_fAngularSpeed);
        const float dx = m_vPos.x - m_vCentre.x, dz = m_vPos.z - m_vCentre.z;
        D3DXVECTOR3 pos(m_vCentre.x + dx * c - dz * s, m_vPos.y, m_vCentre.z + dx * s + dz * c);
        const float height = m_vPos.y + m_fVerticalSpeed;
        if (height > m_fMaxHeight + kHeightLift)
            m_fVerticalSpeed = -std::fabs(m_fVerticalSpeed);
        else if (height < m_fMinHeight + kHeightLift)
            m_fVerticalSpeed = std::fabs(m_fVerticalSpeed);
        else
            pos.y = height;
        SetPos(&pos, 0);
        SetDir(m_fDir + m_fAngularSpeed, 1);
    }
    else if (m_nMode == kModeRise)
    {
        const D3DXVECTOR3 pos = m_vPos + m_vFlyDir * m_fAirSpeed;
        SetPos(&pos, 1);
        if (m_vPos.y > m_fMaxHeight + kHeightLift) Die(static_cast<ENUM_UNITDEATHMODE>(0), 3);
    }
    return 0;
}

HRESULT CBird::Die(ENUM_UNITDEATHMODE mode, uint8_t deadLogicFrames)
{
    if (m_dwBirdMngCRID != 0xFFFFFFFFu)
    {
        if (auto* mng = dynamic_cast<CBirdMng*>(g_CRTable.GetSafeCmdReceiver(m_dwBirdMngCRID))) mng->RemoveBird(this);
        OutFromBirdMng();
    }
    return CAirObj::Die(mode, deadLogicFrames);
}

// ---------------------------------------------------------------- flock manager

CBirdMng::CBirdMng() = default;

CBirdMng::~CBirdMng()
{
    Release();
}

HRESULT CBirdMng::Build(CScene* scene, ENUM_BIRDS_TYPE type)
{
    m_pScene = scene;
    m_eType = type;
    if (!m_arrBirds.IsBuilt()) m_arrBirds.Build(16, 1, 16, 0, 0);
    if (scene && GetCRID() == 0xFFFFFFFFu) g_CRTable.AddCmdReceiver_TypeGS_GenID(this, scene->GetSceneIndex());
    return S_OK;
}

void CBirdMng::Release()
{
    for (DWORD i = 0; i < m_arrBirds.GetNumber(); ++i)
        if (auto* bird = static_cast<CBird*>(m_arrBirds.GetPointer(i))) bird->OutFromBirdMng();
    m_arrBirds.Release();
    if (GetCRID() != 0xFFFFFFFFu) g_CRTable.RemoveCmdReceiver(GetCRID());
}

void CBirdMng::AddBird(CBird* bird)
{
    if (!bird) return;
    if (!m_arrBirds.IsBuilt()) m_arrBirds.Build(16, 1, 16, 0, 0);
    if (m_arrBirds.InsertPointerGrow(bird, 1) == CPointerArray::NONE) return;
    bird->AddToBirdMng(GetCRID());
}

void CBirdMng::RemoveBird(CBird* bird)
{
    if (!bird) return;
    bird->OutFromBirdMng();
    m_arrBirds.RemovePointer(static_cast<void*>(bird));
}

HRESULT CBirdMng::BirthBirds(SBirdInit* tmpl)
{
    CObjBuilder* builder = CObjBuilder::m_pObjBuilder;
    HRESULT hr = S_OK;
    for (int32_t i = 0; i < m_nBirdCount; ++i)
    {
        if (tmpl) m_pTemplate = tmpl;
        SBirdInit* t = m_pTemplate;
        if (!t || !builder || !m_pScene) break;
        CSceneObj* obj = nullptr;
        builder->CreateObj(obj, 2101, m_pScene->GetSceneIndex());
        auto* bird = dynamic_cast<CBird*>(obj);
        if (!bird) return E_FAIL;
        t->m_fRadius = 6.0f + BirdUniform() * (t->m_fRadius - 6.0f);
        t->m_fAirSpeed = 0.1f + BirdUniform() * (t->m_fAirSpeed - 0.1f);
        const float a = t->m_fAngularSpeed * 0.33333334f + 0.01f;
        t->m_fAngularSpeed = a + BirdUniform() * (t->m_fAngularSpeed + 0.01f - a);
        t->m_fVerticalSpeed = static_cast<float>(msvc_rand()) * 2.7466658e-6f - 0.04f;
        if (std::fabs(t->m_fVerticalSpeed) < 0.001f)
            t->m_fVerticalSpeed = static_cast<float>(msvc_rand()) * 9.1555535e-7f + 0.02f;
        t->m_nMode = m_eType == BIRDS_TYPE_RISE ? CBird::kModeRise : CBird::kModeCircle;
        D3DXVECTOR3 away;
        D3DXVec3Normalize(&away, &m_vPos);
        t->m_vPos = t->m_vCentre + away * t->m_fRadius;
        t->m_vPos.y = t->m_fMinHeight + CBird::kHeightLift + BirdUniform() * (t->m_fMaxHeight - t->m_fMinHeight);
        hr = bird->Init(t);
        AddBird(bird);
        m_pScene->AttachObj(bird->GetCRID(), static_cast<ECurrentState>(2));
    }
    return hr;
}

int CBirdMng::DetectBody(float radius) const
{
    CGameMap* map = m_pScene ? m_pScene->GetMap() : nullptr;
    if (!map) return 0;
    SBoundCircle circle;
    circle.Set(m_vPos.x, m_vPos.z, radius);
    SSearchUnitPara para;
    para.InitByCircle(&circle, nullptr);
    para.m_dwObjTypeMask = kDetectKindMask;
    para.m_dwMaxNumber = 1;
    return map->SearchUnits(&para) > 0 ? 1 : 0;
}

void CBirdMng::FrameMove()
{
    if (m_eType != BIRDS_TYPE_RISE) return;
    const float radius = m_fMinAffectRange + BirdUniform() * (m_fMaxAffectRange - m_fMinAffectRange);
    if (!DetectBody(radius) || m_arrBirds.GetNumber() > kMaxRisingBirds) return;
    s_fBirdDetectFrames += 1.0f;
    if (s_fBirdDetectFrames < m_fDetectTime) return;
    BirthBirds(nullptr);
    s_fBirdDetectFrames = 0.0f;
}

// ---------------------------------------------------------------- the flock

CBirds::CBirds()
{
    m_nObjType = 2010;
}

CBirds::~CBirds() = default;

void CBirds::SetBirdCount(int32_t count)
{
    m_nBirdCount = std::clamp(count, 0, kMaxBirdCount);
    m_BirdMng.SetBirdCount(m_nBirdCount);
}

HRESULT CBirds::Build()
{
    const HRESULT hr = CSurfaceObj::Build();
    if (FAILED(hr)) return hr;
    if (m_nObjType == 2010) Init(nullptr);
    return m_BirdMng.Build(m_pScene, BIRDS_TYPE_CIRCLE);
}

HRESULT CBirds::Init(SSceneObjInit* init)
{
    const HRESULT hr = CSurfaceObj::Init(init);
    if (FAILED(hr)) return hr;
    m_Template.m_byNumMeshs = 1;
    m_Template.m_dwMeshID[0] = 0;
    m_Template.m_byMeshIndex = 0;
    m_Template.m_fRadius = 17.0f;
    m_Template.m_fAngularSpeed = 0.003f;
    m_Template.m_fVerticalSpeed = 3.0f;
    m_Template.m_fMinHeight = 0.0f;
    m_Template.m_fMaxHeight = 40.0f;
    m_Template.m_fClimbAngle = 1.0471976f;
    m_Template.m_fAirSpeed = 1.0f;
    m_Template.m_nStopped = 0;
    m_Template.m_vCentre = m_vPos;
    m_Template.m_nMode = CBird::kModeCircle;
    m_bBorn = 0;
    const auto* birds = dynamic_cast<SBirdsInit*>(init);
    SetBirdCount(birds ? birds->m_nBirdCount : 2);
    m_BirdMng.SetPos(m_vPos);
    return hr;
}

void CBirds::OnAttachToScene()
{
    CSurfaceObj::OnAttachToScene();
    m_BirdMng.SetScene(m_pScene);
}

HRESULT CBirds::LogicFrame()
{
    CGhostObj::LogicFrame();
    if (m_pScene && !m_bBorn)
    {
        m_BirdMng.SetScene(m_pScene);
        m_BirdMng.BirthBirds(&m_Template);
        m_bBorn = 1;
    }
    m_BirdMng.FrameMove();
    return 0;
}

void CBirds::Serialize(CBXArchive& ar)
{
    CSurfaceObj::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_nBirdCount << m_BirdMng.GetMinAffectRange() << m_BirdMng.GetMaxAffectRange()
           << m_BirdMng.GetDetectTime() << static_cast<int32_t>(m_BirdMng.GetBirdsType()) << m_Template.m_dwMeshID[0]
           << m_Template.m_fRadius << m_Template.m_fMinHeight << m_Template.m_fMaxHeight << m_Template.m_fAirSpeed
           << m_Template.m_fAngularSpeed;
    }
    else
    {
        uint32_t version = 0, meshID = 0;
        int32_t count = 0, type = 0;
        float minRange = 0.0f, maxRange = 0.0f, detect = 0.0f;
        float radius = 0.0f, minHeight = 0.0f, maxHeight = 0.0f, airSpeed = 0.0f, angular = 0.0f;
        ar >> version >> count >> minRange >> maxRange >> detect >> type >> meshID >> radius >> minHeight >>
            maxHeight >> airSpeed >> angular;
        SetBirdCount(count);
        m_BirdMng.SetAffectRange(minRange, maxRange);
        m_BirdMng.SetDetectTime(detect);
        m_BirdMng.SetBirdsType(type == BIRDS_TYPE_RISE ? BIRDS_TYPE_RISE : BIRDS_TYPE_CIRCLE);
        m_Template.m_dwMeshID[0] = meshID;
        m_Template.m_byNumMeshs = 1;
        m_Template.m_fRadius = radius;
        m_Template.m_fMinHeight = minHeight;
        m_Template.m_fMaxHeight = maxHeight;
        m_Template.m_fAirSpeed = airSpeed;
        m_Template.m_fAngularSpeed = angular;
    }
    m_BirdMng.SetPos(m_vPos);
    m_Template.m_vCentre = m_vPos;
}

int CBirds::SaveAttribs(const char* file)
{
    const int base = CSurfaceObj::SaveAttribs(file);
    SaveAttribInt("BirdCount", file, m_nBirdCount, "鸟的只数");
    SaveAttribFloat("MinAffectRange", file, m_BirdMng.GetMinAffectRange(), "能惊起鸟群的最小半径半径");
    SaveAttribFloat("MaxAffectRange", file, m_BirdMng.GetMaxAffectRange(), "能惊起鸟群的最大半径半径");
    SaveAttribFloat("DetectTime", file, m_BirdMng.GetDetectTime(), "惊起鸟群监测所需要的桢数");
    SaveAttribInt("BirdsType", file, static_cast<int>(m_BirdMng.GetBirdsType()),
                  "鸟群的类型(0 - 盘旋的鸟, 1 - 惊起的鸟)");
    SaveAttribDWord("MeshId", file, m_Template.m_dwMeshID[0], "鸟的mesh index");
    SaveAttribFloat("MaxRoundRadius", file, m_Template.m_fRadius, "最大的旋转半径");
    SaveAttribFloat("MinHeight", file, m_Template.m_fMinHeight, "盘旋鸟群的最小高度");
    SaveAttribFloat("MaxHeight", file, m_Template.m_fMaxHeight, "盘旋鸟群的最大高度");
    SaveAttribFloat("UpwardMaxdistance", file, m_Template.m_fAirSpeed, "鸟群上升的速度");
    SaveAttribFloat("MaxRoundSpeed", file, m_Template.m_fAngularSpeed, "最大旋转速度");
    return base;
}

int CBirds::LoadAttribs(const char* file)
{
    const int base = CSurfaceObj::LoadAttribs(file);
    constexpr const char* kSection = "Attrib";
    SetBirdCount(LoadProfileInt(kSection, "BirdCount", file, 2));
    const float minRange = LoadProfileFloat(kSection, "MinAffectRange", file, 1.0f);
    m_BirdMng.SetAffectRange(minRange, LoadProfileFloat(kSection, "MaxAffectRange", file, 16.0f));
    m_BirdMng.SetDetectTime(LoadProfileFloat(kSection, "DetectTime", file, 20.0f));
    m_BirdMng.SetBirdsType(LoadProfileInt(kSection, "BirdsType", file, 0) == BIRDS_TYPE_RISE ? BIRDS_TYPE_RISE
                                                                                             : BIRDS_TYPE_CIRCLE);
    m_Template.m_dwMeshID[0] = LoadProfileDWord(kSection, "MeshId", file, 0);
    m_Template.m_byNumMeshs = 1;
    m_Template.m_fRadius = LoadProfileFloat(kSection, "MaxRoundRadius", file, 17.0f);
    m_Template.m_fMinHeight = LoadProfileFloat(kSection, "MinHeight", file, 0.0f);
    m_Template.m_fMaxHeight = LoadProfileFloat(kSection, "MaxHeight", file, 40.0f);
    m_Template.m_fAirSpeed = LoadProfileFloat(kSection, "UpwardMaxdistance", file, 1.0f);
    m_Template.m_fAngularSpeed = LoadProfileFloat(kSection, "MaxRoundSpeed", file, 0.003f);
    return base;
}
