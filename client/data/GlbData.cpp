#include "client/data/GlbData.h"

#include <cstring>
#include <new>

#include "ai/GameBrainBuilder.h"
#include "base/log/ErrorReport.h"
#include "base/scene/SceneLib.h"
#include "brelix/IndexLib.h"
#include "brelix/MsgPool.h"
#include "brelix/WordFilter.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/notices/UIWindowMng.h"
#include "client/player/CheckerEx.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/playerdata/ClientStallMng.h"
#include "pym/PymInputDevice.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/WordFilter.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/ActorLib.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/SkeletonShape.h"
#include "system/actor/SkinSet.h"
#include "system/actor/libs/ActionDataLib.h"
#include "system/actor/libs/BulletLib.h"
#include "system/actor/libs/IconLib.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/core/ExeFolder.h"
#include "system/core/ModuleMng.h"
#include "system/core/PathMng.h"
#include "system/core/RunLog.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysIme.h"
#include "system/env/WaterLib.h"
#include "system/game/GameEvent.h"
#include "system/game/RollingHelp.h"
#include "system/scene/GridObjFormLib.h"
#include "system/scene/SectionLib.h"
#include "system/scene/TeamForm.h"
#include "system/sound/LoudSpeakerLib.h"
#include "system/sound/LoudSpeakerMng.h"
#include "tress/TrailResLib.h"
#include "tress/TressEffectDll.h"
#include "tress/TressEffectLib.h"
#include "ui/core/MouseInput.h"
#include "vantor/Vantor.h"
#include "win32/command_line.h"
#include "win32/file.h"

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

// The result of a step that stops the build: the call's own failure, else E_FAIL.
HRESULT StopResult(HRESULT hr)
{
    return FAILED(hr) ? hr : E_FAIL;
}

// Figure preload columns A to F, slots 0 to 4.
constexpr DWORD kPreloadFigures[6][5] = {
    {8, 112, 108, 338, 337},   {9, 144, 145, 343, 340}, {154, 166, 167, 344, 341},
    {234, 235, 236, 342, 339}, {237, 238, 239, 0, 0},   {10, 240, 241, 0, 0},
};

int PreloadColumnCount(int32_t customVersion)
{
    if (customVersion >= 0 && customVersion <= 3) return 2;
    if (customVersion >= 4 && customVersion <= 5) return 3;
    if (customVersion == 12) return 5;
    if (customVersion == 13) return 6;
    return 4;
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

std::vector<DWORD> FigurePreloadIds(int32_t customVersion)
{
    const int columns = PreloadColumnCount(customVersion);
    std::vector<DWORD> ids;
    for (int slot = 0; slot < 5; ++slot)
        for (int column = 0; column < columns; ++column) ids.push_back(kPreloadFigures[column][slot]);
    return ids;
}

CGlbData::CGlbData() = default;

// Also a build that stopped part-way is released: its objects would be lost otherwise.
CGlbData::~CGlbData()
{
    Release();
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

    m_pInputDevice = new PymInputDevice();
    CModuleMng* mng = CModuleMng::GetModuleMng();
    PymInputInit input;
    input.hWnd = mng ? mng->GetMainWnd() : nullptr;
    input.hInstance = mng ? mng->GetHinstance() : nullptr;
    input.bExclusive = 1;
    input.pMsgPool = gpMsgPool;
    input.pKeyStates = mng ? mng->GetKBMng()->GetKeyTable() : nullptr;
    input.nReserved = 0;
    m_pInputDevice->Init(&input);
    const char* commandLine = GetCommandLineA();
    m_pInputDevice->SetStopInput(commandLine && std::strstr(commandLine, "-stopinput") ? 1 : 0);

    m_pMouseInput = new CMouseInput();
    m_pGlbConsole = ComConcreteConsole();

    // Constructing the builder installs it as the system library's object builder.
    m_pGameObjBuilder = new CGameObjBuilder();
    m_pChecker = new CCheckerEx();
    m_pChecker->CChecker::Build();

    // The brain builder the battle units ask for their brains.
    m_pGameBrainBuilder = new CGameBrainBuilder();
    // What a building's capture and the other game events show and play.
    m_pRollingHelpMng = new CRollingHelpMng();
    m_pRollingHelpMng->Build(kRollingHelpLines);
    m_pGameEventCenter = new CGameEventCenter();
    m_pClientStallMng = new CClientStallMng();

    m_pSysIme = new CSysIme();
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

    m_pTressEffectLib = new CTressEffectLib();
    const SGlbPath effectPath(g_PathMng.GetProfilePath(), "TressEffect.idx");
    hr = m_pTressEffectLib->Load(effectPath.text, 0, 1, 1, 1);
    if (hr != 0)
    {
        MirvaneSaveLog("error : CGlbData::Build m_pTressEffectLib->Load <szPath=%s>", effectPath.text);
        return StopResult(hr);
    }
    m_pTressEffectLib->PrepareReadDataFromFile();

    m_pWaterResLib = new CWaterLib();
    const SGlbPath waterPath(g_PathMng.GetProfilePath(), "water.idx");
    hr = m_pWaterResLib->Load(waterPath.text, 1, 1, 1, 1);
    if (FAILED(hr))
        LogFailure(hr, "Failed to Load WaterLib", __LINE__);
    else
        m_pWaterResLib->PrepareReadDataFromFile();

    m_pSkeletonShapelib = new CSkeletonShapeLib();
    const SGlbPath shapePath(g_PathMng.GetMeshPath(), "SkShape.idx");
    hr = m_pSkeletonShapelib->Load(shapePath.text, 1, 1, 1, 1);
    if (hr != 0)
    {
        MirvaneSaveLog("error : CGlbData::Build m_pSkeletonShapelib.Load <szPath=%s>", shapePath.text);
        return StopResult(hr);
    }
    m_pSkeletonShapelib->PrepareReadDataFromFile();

    m_pActorFigurelib = new CActorFigureLib();
    const SGlbPath figurePath(g_PathMng.GetMeshPath(), "ActorFigure.idx");
    hr = m_pActorFigurelib->Load(figurePath.text, 0, 1, 1);
    if (hr != 0)
    {
        MirvaneSaveLog("error : CGlbData::Build m_pActorFigurelib.Load <szPath=%s>", figurePath.text);
        return StopResult(hr);
    }
    m_pActorFigurelib->PrepareReadDataFromFile();
    for (const DWORD id : FigurePreloadIds(gFormulaParaSet.g_CustomVersion)) m_pActorFigurelib->GetSafeActorFigure(id);

    if (g_SysGobals.nRunMode != CODE_WORKMODE_SERVER)
    {
        m_pActionDataLib = new CActionDataLib();
        const SGlbPath actionPath(g_PathMng.GetMeshPath(), "SkAction.idx");
        const SGlbPath supplement(g_PathMng.GetMeshPath(), "ActionSupplemental\\");
        hr = m_pActionDataLib->Load(actionPath.text, 0, 1, supplement.text, 1);
        if (hr != 0)
        {
            MirvaneSaveLog("error : CGlbData::Build m_pActionDataLib->Load <szPath=%s>", actionPath.text);
            return StopResult(hr);
        }
        m_pActionDataLib->PrepareReadDataFromFile();
    }

    m_pItemShapeLib = new CItemShapeLib();
    const SGlbPath itemShapePath(g_PathMng.GetMeshPath(), "ItemShape.idx");
    hr = m_pItemShapeLib->Load(itemShapePath.text, 0, 1, 1, 1);
    if (hr != 0)
    {
        MirvaneSaveLog("error : CGlbData::Build m_pItemShapeLib->Load <szPath=%s>", itemShapePath.text);
        return StopResult(hr);
    }
    m_pItemShapeLib->PrepareReadDataFromFile();

    m_pSkeletonMsdLib = new CSkeletonMsdLib();
    const SGlbPath msdPath(g_PathMng.GetMeshPath(), "SkMsd.idx");
    hr = m_pSkeletonMsdLib->Load(msdPath.text, 1, 1, 0, 1);
    if (hr != 0)
    {
        MirvaneSaveLog("error : CGlbData::Build m_pSkeletonMsdLib->Load <szPath=%s>", msdPath.text);
        return StopResult(hr);
    }

    m_pIconLib = new CIconLib();
    const SGlbPath iconPath(g_PathMng.GetProfilePath(), "Icon.idx");
    hr = m_pIconLib->Load(iconPath.text, 0, 1, 1, 1);
    if (hr != 0)
    {
        MirvaneSaveLog("error : CGlbData::Build m_pIconLib->Load <szPath=%s>", iconPath.text);
        return StopResult(hr);
    }
    m_pIconLib->PrepareReadDataFromFile();

    m_pMusicLib = new CIndexLib();
    const SGlbPath musicPath(g_PathMng.GetMediaPath(), "Music.idx");
    if (m_pMusicLib->Load(musicPath.text, 0, 1, 0, 1) != 0)
        MirvaneSaveLog("error : CGlbData::Build  CMusicLib->Load <szPath=%s>", musicPath.text);

    m_pLoudSpeakerLib = new CLoudSpeakerLib();
    const SGlbPath speakerPath(g_PathMng.GetMediaPath(), "LoudSpeaker.idx");
    if (m_pLoudSpeakerLib->Load(speakerPath.text, 0, 1, 0, 1) != 0)
        MirvaneSaveLog("error : CGlbData::Build  CLoudSpeakerLib->Load <szPath=%s>", speakerPath.text);
    else
        m_pLoudSpeakerLib->PrepareReadDataFromFile();

    m_pLoudSpeakerMng = new CLoudSpeakerMng();

    m_pMOFormLib = new CGridObjFormLib();
    const SGlbPath formPath(g_PathMng.GetDataPath(), "GOForm.gfl");
    hr = m_pMOFormLib->Load(formPath.text);
    if (FAILED(hr))
    {
        MirvaneSaveLog("error : CGlbData::Build m_pMOFormLib->Load <szPath=%s>", formPath.text);
        return hr;
    }

    m_pTrailResLib = new CTrailResLib();
    const SGlbPath trailPath(g_PathMng.GetProfilePath(), "Trail.idx");
    hr = m_pTrailResLib->Load(trailPath.text, 1, 1, 1, 1);
    if (FAILED(hr))
    {
        MirvaneSaveLog("error : CGlbData::Build m_pTrailResLib->Load <szPath=%s>", trailPath.text);
        return hr;
    }
    m_pTrailResLib->PrepareReadDataFromFile();

    // The section library is the one every map and radar asks (g_pSectionLib).
    m_pSectonLib = GetSectionLib();
    const SGlbPath sectionPath(g_PathMng.GetProfilePath(), "Section.idx");
    hr = m_pSectonLib->Load(sectionPath.text, 1, 1, 1, 1);
    if (FAILED(hr))
    {
        MirvaneSaveLog("error : CGlbData::Build m_pSectonLib->Load <szPath=%s>", sectionPath.text);
        return hr;
    }
    m_pSectonLib->PrepareReadDataFromFile();

    m_pBulletLib = new CBulletLib();
    const SGlbPath bulletPath(g_PathMng.GetProfilePath(), "Bullet.idx");
    hr = m_pBulletLib->Load(bulletPath.text, 1, 1, 1, 1);
    if (FAILED(hr))
    {
        MirvaneSaveLog("error : CGlbData::Build m_pBulletLib->Load <szPath=%s>", bulletPath.text);
        return hr;
    }
    m_pBulletLib->PrepareReadDataFromFile();

    m_pSkeletonMng = new CSkeletonMng();
    const SGlbPath skeletonPath(g_PathMng.GetMeshPath(), "Skeleton.idx");
    hr = m_pSkeletonMng->Load(skeletonPath.text, 1, 1, 0, 1);
    if (hr != 0)
    {
        MirvaneSaveLog("error : CGlbData::Build m_pSkeletonMng->Load <szPath=%s>", skeletonPath.text);
        return StopResult(hr);
    }

    m_pSkinSetMng = new CSkinSetMng();
    const SGlbPath skinSetPath(g_PathMng.GetMeshPath(), "SkinSet.idx");
    hr = m_pSkinSetMng->Load(skinSetPath.text, 1, 1);
    if (hr != 0)
    {
        MirvaneSaveLog("error : CGlbData::Build m_pSkinSetMng->Load <szPath=%s>", skinSetPath.text);
        return StopResult(hr);
    }

    constexpr DWORD kTeamFormSize = 100;
    m_pTeamFormManager = new CTeamFormManager();
    hr = m_pTeamFormManager->Build(kTeamFormSize);
    if (FAILED(hr))
    {
        MirvaneSaveLog("error : CGlbData::Build m_pTeamFormManager->Build <size=%u>", kTeamFormSize);
        return hr;
    }

    m_pWindowMng = new CUIWindowMng();
    if (FAILED(m_pWindowMng->Create()))
    {
        MirvaneSaveLog("error : CGlbData::Build m_pWindowMng->Create");
        return E_FAIL;
    }

    hr = BX_CreateWordFilter(&m_pWordFilter, 0);
    if (FAILED(hr) || !m_pWordFilter)
    {
        MirvaneSaveLog("error : CGlbData:: Create WordFilter failed!\n");
        return FAILED(hr) ? hr : E_FAIL;
    }
    const SGlbPath hardcore(g_PathMng.GetRegionPath(), "WordFilter\\Hardcore.txt");
    const SGlbPath doubt(g_PathMng.GetRegionPath(), "WordFilter\\Doubt.txt");
    const SGlbPath names(g_PathMng.GetRegionPath(), "WordFilter\\name.txt");
    SNormalWordFilterInit filterInit;
    filterInit.pszHardcoreFile = hardcore.text;
    filterInit.pszDoubtFile = doubt.text;
    filterInit.wReplaceChar = u'*';
    filterInit.pszNameFile = names.text;
    filterInit.bCheckNames = 1;
    filterInit.nMaxNameLength = 20;
    hr = m_pWordFilter->Init(&filterInit);
    if (FAILED(hr) || !m_pWordFilter)
    {
        MirvaneSaveLog("error : CGlbData:: Init WordFilter failed!\n");
        return FAILED(hr) ? hr : E_FAIL;
    }
    InitWordFilter(m_pWordFilter);

    static const char* const kFontNames[3] = {"18Point_01.fnt", "24Point_01.fnt", "Credits.fnt"};
    static const int kFontFlags[3] = {1, 1, 1};
    if (m_Font.Build(g_PathMng.GetRegionPath(), kFontNames, 3, 0, kFontFlags) == 0)
        LogFailure(E_FAIL, "Failed to Load Fonts", __LINE__);
    m_Font.UnloadFont(2);

    if (m_pGlbConsole)
    {
        m_pGlbConsole->RegisterVariable(u"Test_UI", CONVAR_BOOL, &m_nTestUI, sizeof(m_nTestUI), 0, nullptr);
        RegisterConsoleCommands();
    }

    m_pShellDlg = new (std::nothrow) CNUIShellDlg();
    if (!m_pShellDlg) MirvaneSaveLog("error : CGlbData:: new   CNUIShellDlg  failed!\n");

    g_SysGobals.pWordFilter = m_pWordFilter;
    g_SysGobals.pSceneLib = m_pSceneLib;
    g_SysGobals.pMusicLib = m_pMusicLib;
    g_SysGobals.pLoudSpeakerLib = m_pLoudSpeakerLib;
    g_SysGobals.pLoudSpeakerMng = m_pLoudSpeakerMng;
    g_SysGobals.pTressEffectLib = m_pTressEffectLib;

    m_bBuilt = 1;
    return S_OK;
}

void CGlbData::Release()
{
    if (m_pChecker) m_pChecker->ReleaseAllActiveObjEffect();
    Quillet_UnloadRes();
    m_Font.Release();

    delete m_pInputDevice;
    m_pInputDevice = nullptr;
    delete m_pMouseInput;
    m_pMouseInput = nullptr;
    delete m_pGlbConsole;
    m_pGlbConsole = nullptr;
    delete m_pGameObjBuilder;
    m_pGameObjBuilder = nullptr;
    delete m_pChecker;
    m_pChecker = nullptr;
    delete m_pGameBrainBuilder;
    m_pGameBrainBuilder = nullptr;
    delete m_pGameEventCenter;
    m_pGameEventCenter = nullptr;
    delete m_pClientStallMng;
    m_pClientStallMng = nullptr;
    delete m_pRollingHelpMng;
    m_pRollingHelpMng = nullptr;
    if (m_pSysIme)
    {
        m_pSysIme->Release();
        delete m_pSysIme;
        m_pSysIme = nullptr;
    }

    // The system library's copies go first: it must never reach a freed library.
    if (g_SysGobals.pWordFilter == m_pWordFilter) g_SysGobals.pWordFilter = nullptr;
    if (g_SysGobals.pSceneLib == m_pSceneLib) g_SysGobals.pSceneLib = nullptr;
    if (g_SysGobals.pMusicLib == m_pMusicLib) g_SysGobals.pMusicLib = nullptr;
    if (g_SysGobals.pLoudSpeakerLib == m_pLoudSpeakerLib) g_SysGobals.pLoudSpeakerLib = nullptr;
    if (g_SysGobals.pLoudSpeakerMng == m_pLoudSpeakerMng) g_SysGobals.pLoudSpeakerMng = nullptr;
    if (g_SysGobals.pTressEffectLib == m_pTressEffectLib) g_SysGobals.pTressEffectLib = nullptr;

    DeleteLib(m_pSceneLib);
    DeleteLib(m_pActorAttribLib);
    if (const STressEffectInit* started = TressEffect_GetInit(); started && started->pEffectLib == m_pTressEffectLib)
        UnInitTressEffectDll();
    DeleteLib(m_pTressEffectLib);
    DeleteLib(m_pWaterResLib);
    DeleteLib(m_pSkeletonShapelib);
    DeleteLib(m_pActorFigurelib);
    if (m_pActionDataLib) m_pActionDataLib->ReleaseAllAction();
    DeleteLib(m_pActionDataLib);
    DeleteLib(m_pItemShapeLib);
    DeleteLib(m_pSkeletonMsdLib);
    DeleteLib(m_pIconLib);
    DeleteLib(m_pMusicLib);
    DeleteLib(m_pLoudSpeakerLib);

    delete m_pLoudSpeakerMng;
    m_pLoudSpeakerMng = nullptr;
    DeleteLib(m_pMOFormLib);

    DeleteLib(m_pTrailResLib);
    if (m_pSectonLib) m_pSectonLib->CleanUp();
    m_pSectonLib = nullptr;
    DeleteLib(m_pBulletLib);
    DeleteLib(m_pSkeletonMng);
    DeleteLib(m_pSkinSetMng);

    if (m_pTeamFormManager)
    {
        m_pTeamFormManager->Release();
        delete m_pTeamFormManager;
        m_pTeamFormManager = nullptr;
    }
    if (m_pWindowMng)
    {
        m_pWindowMng->Release();
        delete m_pWindowMng;
        m_pWindowMng = nullptr;
    }

    if (m_pWordFilter)
    {
        if (gpWordFilter == m_pWordFilter) InitWordFilter(nullptr);
        BX_DestoryWordFilter(m_pWordFilter);
        m_pWordFilter = nullptr;
    }
    delete m_pShellDlg;
    m_pShellDlg = nullptr;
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
