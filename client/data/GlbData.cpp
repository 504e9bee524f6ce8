#include "client/data/GlbData.h"

#include "base/log/ErrorReport.h"
#include "base/scene/SceneLib.h"
#include "brelix/IndexLib.h"
#include "quillet/TextRes.h"
#include "system/actor/ActorLib.h"
#include "system/core/ExeFolder.h"
#include "system/core/ModuleMng.h"
#include "system/core/PathMng.h"
#include "system/core/RunLog.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysIme.h"
#include "system/env/WaterLib.h"
#include "system/sound/LoudSpeakerMng.h"
#include "ui/core/MouseInput.h"
#include "vantor/Vantor.h"

CGlbData* g_pGlbData = nullptr;

namespace
{
constexpr DWORD kGlbErrorCode = 0xE0010000u;
constexpr DWORD kGlbInfoCode = 0x60010000u;
constexpr const char* kGlbSource = "GlbData";
constexpr int kGlbPathSize = 520;

struct SGlbPath
{
    char text[kGlbPathSize];
    SGlbPath(const char* folder, const char* file) { JoinPathText(text, sizeof(text), folder, file); }
};

void LogFailure(HRESULT hr, const char* message, int line)
{
    MirvaneSaveLog("Err='%s':\"%s\" in %s, %i\n", Vantor_GetErrorString(hr), message, kGlbSource, line);
}

template <class T>
void DeleteLib(T*& lib)
{
    if (!lib) return;
    lib->CleanUp();
    delete lib;
    lib = nullptr;
}
}  // namespace

CGlbData::CGlbData() = default;

CGlbData::~CGlbData()
{
    if (m_bBuilt) Release();
}

HRESULT CGlbData::Build()
{
    if (m_bBuilt) Release();

    const SGlbPath textRes(g_PathMng.GetRegionPath(), "TxtRes.bin");
    const int loaded = Quillet_LoadRes(textRes.text);
    if (loaded < 0)
        OutputError(kGlbErrorCode, kGlbSource, __LINE__, "Quillet_LoadRes failed,Error = %d", loaded);
    else
        OutputInformation(kGlbInfoCode, kGlbSource, __LINE__, "Quillet_LoadRes successed, successed code = %d", loaded);

    m_pMouseInput = new CMouseInput();
    m_pGlbConsole = ComConcreteConsole();

    m_pSysIme = new CSysIme();
    CModuleMng* mng = CModuleMng::GetModuleMng();
    m_pSysIme->Build(mng ? mng->GetMainWnd() : nullptr);

    m_pSceneLib = new CSceneLib();
    const SGlbPath scenePath(g_PathMng.GetProfilePath(), "Scene.idx");
    HRESULT hr = m_pSceneLib->Load(scenePath.text, 1, 1, 1, 1);
    if (FAILED(hr))
    {
        LogFailure(hr, "Failed to Load SceneLib", __LINE__);
    }
    else
    {
        m_pSceneLib->PrepareReadDataFromFile();
        m_pSceneLib->InitKvIndexMap();
    }

    m_pActorAttribLib = new CActorLib();
    const SGlbPath actorPath(g_PathMng.GetProfilePath(), "Actor.idx");
    hr = m_pActorAttribLib->Load(actorPath.text, 0, 1, 1, 0);
    if (FAILED(hr)) LogFailure(hr, "Failed to Load ActorLib", __LINE__);
    m_pActorAttribLib->PrepareReadDataFromFile();

    m_pWaterResLib = new CWaterLib();
    const SGlbPath waterPath(g_PathMng.GetProfilePath(), "water.idx");
    hr = m_pWaterResLib->Load(waterPath.text, 1, 1, 1, 1);
    if (FAILED(hr))
        LogFailure(hr, "Failed to Load WaterLib", __LINE__);
    else
        m_pWaterResLib->PrepareReadDataFromFile();

    m_pMusicLib = new CIndexLib();
    const SGlbPath musicPath(g_PathMng.GetMediaPath(), "Music.idx");
    if (m_pMusicLib->Load(musicPath.text, 0, 1, 0, 1) != 0)
        MirvaneSaveLog("error : CGlbData::Build  CMusicLib->Load <szPath=%s>", musicPath.text);

    m_pLoudSpeakerMng = new CLoudSpeakerMng();

    static const char* const kFontNames[3] = {"18Point_01.fnt", "24Point_01.fnt", "Credits.fnt"};
    static const int kFontFlags[3] = {1, 1, 1};
    if (m_Font.Build(g_PathMng.GetRegionPath(), kFontNames, 3, 0, kFontFlags) == 0)
        LogFailure(E_FAIL, "Failed to Load Fonts", __LINE__);
    m_Font.UnloadFont(2);

    g_SysGobals.pSceneLib = m_pSceneLib;
    g_SysGobals.pMusicLib = m_pMusicLib;
    g_SysGobals.pLoudSpeakerMng = m_pLoudSpeakerMng;

    m_bBuilt = 1;
    return S_OK;
}

void CGlbData::Release()
{
    Quillet_UnloadRes();
    m_Font.Release();

    delete m_pMouseInput;
    m_pMouseInput = nullptr;
    delete m_pGlbConsole;
    m_pGlbConsole = nullptr;
    if (m_pSysIme)
    {
        m_pSysIme->Release();
        delete m_pSysIme;
        m_pSysIme = nullptr;
    }

    DeleteLib(m_pSceneLib);
    DeleteLib(m_pActorAttribLib);
    DeleteLib(m_pWaterResLib);
    DeleteLib(m_pMusicLib);
    delete m_pLoudSpeakerMng;
    m_pLoudSpeakerMng = nullptr;
    m_bBuilt = 0;
}

CMouseInput* GetGlbMouseInput()
{
    return g_pGlbData ? g_pGlbData->m_pMouseInput : nullptr;
}

CGfxFont* GetGlbFont()
{
    return g_pGlbData ? &g_pGlbData->m_Font : nullptr;
}
