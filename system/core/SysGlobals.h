#pragma once
// The block of system globals that the host fills and hands to MirvaneSys_Init, and the
// library's copy of it. Every pointer stays owned by the host.

#include <cstdint>

class CGfxTextDevice3D;
class CMirvaneDrawTools;
class CTextureMng;
class CMeshAniMng;
class CSceneLib;
class CIndexLib;
class CLoudSpeakerLib;
class CLoudSpeakerMng;
class CTressEffectLib;
class IWordFilter;

// Run modes of the library (the command-receiver table's work modes).
enum ENUM_CODE_WORKMODE : int32_t
{
    CODE_WORKMODE_EDITOR = 0,
    CODE_WORKMODE_SERVER = 1,
    CODE_WORKMODE_CLIENT = 2,
};

// An in-process block: the run mode is 32 bits, the pointers are pointer-wide.
struct SMirvaneSysGobals
{
    int32_t nRunMode;
    CGfxTextDevice3D* pTextDevice;
    CMirvaneDrawTools* pDrawTools;
    CTextureMng* pRadarTexMng;
    CTextureMng* pEffectTexMng;
    CTextureMng* pPortraitTexMng;
    CTextureMng* pUITexMng;
    CTextureMng* pShellTexMng;
    CTextureMng* pTerrainTexMng;
    CMeshAniMng* pSceneMeshMng;
    CMeshAniMng* pEffectMeshMng;
    CSceneLib* pSceneLib;
    CIndexLib* pMusicLib;
    CLoudSpeakerLib* pLoudSpeakerLib;
    CLoudSpeakerMng* pLoudSpeakerMng;
    CTressEffectLib* pTressEffectLib;
    IWordFilter* pWordFilter;

    // Every slot 0, run mode 1 (server).
    SMirvaneSysGobals();
    SMirvaneSysGobals(const SMirvaneSysGobals&) = default;
    SMirvaneSysGobals& operator=(const SMirvaneSysGobals&) = default;
};

extern SMirvaneSysGobals g_SysGobals;
// The demo switch: non-zero in demo mode.
extern int g_bDemo;

// Copies the block into g_SysGobals and sets the pack pool limits of its run mode (server
// or client; other modes leave them).
void MirvaneSys_Init(const SMirvaneSysGobals* globals);
