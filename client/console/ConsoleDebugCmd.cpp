#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include "client/app/GameApp.h"
#include "client/common/ClientAccessors.h"
#include "client/console/ConsoleArgs.h"
#include "client/console/ConsoleCommands.h"
#include "client/console/ConsoleDiagnostics.h"
#include "client/console/ConsoleTestCmd.h"
#include "client/console/HotKeys.h"
#include "client/data/GlbData.h"
#include "ddraw/DDraw.h"
#include "objects/battle/Soldier.h"
#include "quillet/Convert.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/ActorLib.h"
#include "system/core/ConsoleParms.h"
#include "system/core/IConsole.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/scene/ClientScene.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/GfxTextDevice3D.h"
#include "vantor/TextureMng.h"
#include "vantor/Vantor.h"
#include "win32/file.h"
#include "win32/handle.h"
#include "win32/memory.h"

namespace
{
constexpr int kDebugWordSize = 256;
constexpr WORD kQueryServerVersionMsg = 2107;

struct SMemoryCheckPoint
{
    int32_t nIndex = 0;
};
std::unique_ptr<SMemoryCheckPoint> g_pMemoryCheckPoint;
int g_nMemoryCheckPoints = 0;

std::string DebugWordA(CConsoleParms* parms, int index)
{
    char word[kDebugWordSize] = {};
    parms->StringTokA(index, word, kDebugWordSize, u' ');
    return word;
}

std::string DebugUpperAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

void ListConsoleMaps()
{
    ComPrintf(u"Map List:");
    int count = 0;
    const std::string pattern = std::string(g_PathMng.GetMapPath()) + "*.map";
    WIN32_FIND_DATAA found{};
    HANDLE find = FindFirstFileA(pattern.c_str(), &found);
    if (find != INVALID_HANDLE_VALUE)
    {
        do
        {
            const std::string name = found.cFileName;
            if (name == "." || name == ".." || name.size() < 3) continue;
            if (DebugUpperAscii(name.substr(name.size() - 3)) != "MAP") continue;
            const std::string title = name.substr(0, name.rfind('.'));
            char16_t wide[MAX_PATH];
            Quillet_MbcsToWcs(title.c_str(), wide, MAX_PATH);
            ComPrintf(u"%s", wide);
            ++count;
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    ComPrintf(u"Number of Maps = %d", count);
}

bool ActorInCategory(const std::string& word, int32_t type)
{
    if (word.empty()) return true;
    if (word == "BUILDING") return IsBuildingType(type);
    if (word == "GRIDOBJ") return IsGridObjType(type);
    if (word == "STATICOBJ") return IsStaticObjType(type);
    if (word == "DYNAMICOBJ") return IsDynamicObjType(type);
    if (word == "COLUMNOBJ") return IsColumnObjType(type);
    if (word == "VEHICLE") return IsVehicleType(type);
    if (word == "TREE") return type == 1000;
    if (word == "HERO") return type == 1151;
    if (word == "SOLDIER") return type == 1150;
    return false;
}

bool IsActorCategory(const std::string& word)
{
    static const char* const kCategories[] = {"",          "BUILDING", "GRIDOBJ", "STATICOBJ", "DYNAMICOBJ",
                                              "COLUMNOBJ", "VEHICLE",  "TREE",    "HERO",      "SOLDIER"};
    return std::any_of(std::begin(kCategories), std::end(kCategories), [&](const char* c) { return word == c; });
}

void ListConsoleActors(CActorLib* lib, CConsoleParms* parms)
{
    if (!lib) return;
    const std::string raw = DebugWordA(parms, 1);
    const std::string word = DebugUpperAscii(raw);
    if (!IsActorCategory(word))
    {
        ComPrintf(u"Unknown Type:%S", raw.c_str());
        return;
    }
    const DWORD count = lib->GetNumItems();
    for (DWORD i = 0; i < count; ++i)
    {
        const SActorAttrib* actor = lib->GetSafeActorAttribByIndex(i);
        if (!actor || !ActorInCategory(word, actor->m_nObjType)) continue;
        const char* name = lib->GetItemNameByIndex(i);
        ComPrintf(u"%S", name ? name : "");
    }
}

void ReportVideoMemory()
{
    IDirectDraw* dd = nullptr;
    HRESULT hr = DirectDrawCreate(nullptr, &dd, nullptr);
    if (hr < 0 || !dd)
    {
        ComPrintf(u"Failed to call DirectDrawCreate(), hr=%d(%S)!", hr, Vantor_GetErrorString(hr));
        return;
    }
    void* out = nullptr;
    hr = dd->QueryInterface(IID_IDirectDraw7, &out);
    dd->Release();
    if (hr < 0 || !out)
    {
        ComPrintf(u"Failed to QueryInterface IID_IDirectDraw7 , hr=%d(%S)!", hr, Vantor_GetErrorString(hr));
        return;
    }
    auto* dd7 = static_cast<IDirectDraw7*>(out);
    DDCAPS caps{};
    caps.dwSize = sizeof caps;
    hr = dd7->GetCaps(&caps, nullptr);
    dd7->Release();
    if (hr < 0)
    {
        ComPrintf(u"Failed to call pDD7->GetAvailableVidMem(), hr=%d(%S)!", hr, Vantor_GetErrorString(hr));
        return;
    }
    ComPrintf(u"Video Memory Used:%u, Free:%u, Total:%u  ( in Bytes)", caps.dwVidMemTotal - caps.dwVidMemFree,
              caps.dwVidMemFree, caps.dwVidMemTotal);
}

// A figure in K bytes as its 32-bit field shows it.
unsigned ConsoleKiloBytes(SIZE_T bytes)
{
    const SIZE_T k = bytes >> 10;
    return k > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<unsigned>(k);
}

void ReportConsoleMemory()
{
    MEMORYSTATUS status{};
    GlobalMemoryStatus(&status);
    ComPrintf(u"Memory Avail: physical=%u, virtual=%u  K Bytes", ConsoleKiloBytes(status.dwAvailPhys),
              ConsoleKiloBytes(status.dwAvailVirtual));
}

void ReportConsoleVersion(CConsoleParms* parms)
{
    const char16_t* version = gpGameApp ? gpGameApp->GetVersionText() : u"";
    if (parms->NumTokens(u' ') < 2)
    {
        ComPrintf(u"Client version is %s", version);
        return;
    }
    const char first = DebugUpperAscii(DebugWordA(parms, 1).substr(0, 1)).c_str()[0];
    if (first == '?' || first == 'H')
    {
        ComPrintf(u"d_version [command]");
        ComPrintf(u"command list:");
        ComPrintf(u"     Client : print version of the client");
        ComPrintf(u"     Server : print version of the server");
        ComPrintf(u"     Help   : print this help");
        ComPrintf(u"     ?      : print this help");
    }
    else if (first == 'S')
    {
        SYS_Message(kQueryServerVersionMsg, 0, 0, 0, nullptr, 0);
        ComPrintf(u"Query gameserver version ......");
    }
    else
        ComPrintf(u"Client version is %s", version);
}

// The checks of "d_SetEquipmentShapeID"; the soldier's shape change itself joins with the
// soldier's equipment.
void SetEquipmentShape(CConsoleParms* parms, bool hasArg)
{
    if (!GetActiveScene()) return;
    if (!hasArg)
    {
        ComPrintf(u"格式:");
        ComPrintf(
            u"N0  :  "
            u"装备点（0=头部，1=颈部，2=躯干部，3=腕部，4=左手手持，5=右手手持，6=左手手指，7=右手手指，8=脚部）");
        ComPrintf(u"N1  :  装备的SHAPEID(ItemShapeLib中的ID)");
        return;
    }
    if (!GetLocalPlayer())
    {
        ComPrintf(u"找不到主角！");
        return;
    }
    if (parms->NumTokens(u' ') != 3)
    {
        ComPrintf(u"参数个数不对！");
        return;
    }
    int32_t point = -1;
    int32_t shape = -1;
    if (!ConsoleIntArg(parms, 1, &point) || !ConsoleIntArg(parms, 2, &shape) || point < 0 || shape < 0) return;
    if (auto* soldier = dynamic_cast<CSoldier*>(GetLocalPlayer()))
        soldier->ChangeEquipmentShapeID(point, static_cast<DWORD>(shape));
}

void ReportObjInfo(CConsoleParms* parms)
{
    const std::string word = DebugWordA(parms, 1);
    if (word.empty() || word == "?")
    {
        ComPrintf(u"        得到鼠标选中的、锁定的角色信息(只是客户端数据)");
        ComPrintf(u"        ?                               帮助");
        ComPrintf(u"        0                               得到鼠标当前选中的角角信息");
        ComPrintf(u"        1                               得到鼠标当前锁定的角色信息");
        return;
    }
    int32_t which = -1;
    if (!ConsoleIntArg(parms, 1, &which) || (which != 0 && which != 1)) return;
    CChecker* checker = CChecker::GetChecker();
    if (!checker) return;
    const DWORD crid = which == 0 ? checker->GetBeSelectUnitCRID() : checker->GetBeLostUnitCRID();
    if (crid == 0xFFFFFFFFu)
    {
        ComPrintf(u"        你当前没有选中任何对象");
        return;
    }
    ComPrintf(u"        选中的角色的CRID是 %d", static_cast<int>(crid));
    CSceneObj* unit = which == 0 ? checker->GetLivingBeSelectedUnit() : checker->GetLivingBeLostedUnit();
    if (!unit) return;
    ComPrintf(u"        选中的角色的Excel表ID为 %d", static_cast<int>(unit->GetExcelID()));
    const D3DXVECTOR3* pos = unit->GetPosSolid();
    ComPrintf(u"        选中的角色的位置为 %d, %d", static_cast<int>(pos->x), static_cast<int>(pos->z));
}
}  // namespace

void ResetMemoryCheckPoint()
{
    g_pMemoryCheckPoint = std::make_unique<SMemoryCheckPoint>();
    g_pMemoryCheckPoint->nIndex = g_nMemoryCheckPoints++;
}

int GetMemoryCheckPointCount()
{
    return g_nMemoryCheckPoints;
}

int WriteMemoryUseInfo(int)
{
    CreateDirectoryA("c:\\", nullptr);
    HANDLE file = CreateFileA(MEMORY_USE_FILE, GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    CloseHandle(file);
    return 1;
}

int32_t CGlbData::HandleDebugCmd(uint32_t id, CConsoleParms* parms)
{
    if (!parms) return 0;
    const bool hasArg = parms->NumTokens(u' ') >= 2;
    switch (id)
    {
        case CCMD_D_LISTMAP:
            ListConsoleMaps();
            break;
        case CCMD_D_LISTACTOR:
            ListConsoleActors(m_pActorAttribLib, parms);
            break;
        case CCMD_D_OUTFROMBODY:
            if (auto* scene = dynamic_cast<CClientScene*>(GetActiveScene()))
            {
                if (hasArg)
                {
                    int32_t on = 0;
                    scene->SetOutOfFrustumMode(ConsoleIntArg(parms, 1, &on) && on != 0 ? 1 : 0);
                }
                ComPrintf(u"d_OutFromBody is %d", scene->IsOutOfFrustumMode());
            }
            break;
        case CCMD_D_VIDEOMEMORY:
            ReportVideoMemory();
            break;
        case CCMD_D_MEMORY:
            ReportConsoleMemory();
            break;
        case CCMD_D_TEXTMEMORY:
        {
            const uint32_t bytes = g_SysGobals.pTextDevice ? g_SysGobals.pTextDevice->GetTextureCacheSize() : 0u;
            ComPrintf(u"文字输出占用的内存：%.2f M", static_cast<double>(bytes) * (1.0 / 1048576.0));
            break;
        }
        case CCMD_D_TERRAINTEXCACHE:
            if (g_SysGobals.pTerrainTexMng)
                ComPrintf(u"Current Terrain Cached Textures is %u",
                          static_cast<unsigned>(g_SysGobals.pTerrainTexMng->GetCacheSize()));
            break;
        case CCMD_D_MEMORYTRACE:
            if (DebugUpperAscii(DebugWordA(parms, 1)) == "ADD")
            {
                ResetMemoryCheckPoint();
                ComPrintf(u"设置内存检查点成功");
            }
            else
                ComPrintf(
                    u"设置内存检查点：d_MemoryTrace [Add]/[Del] [索引号]  "
                    u"(使用Del时，需要指定要删除的检查点的[索引号]，-1表示删除所有)");
            break;
        case CCMD_D_MEMORYUSEINFO:
            if (hasArg)
            {
                int32_t mode = 0;
                ConsoleIntArg(parms, 1, &mode);
                if (WriteMemoryUseInfo(mode))
                    ComPrintf(u"内存信息输出到了c:\\MemoryUse.txt文件中");
                else
                    ComPrintf(u"内存信息输出失败");
            }
            else
                ComPrintf(
                    u"输出当前的内存使用信息，保存在文件 c:\\MemoryUse.txt 中。 d_MemoryUseInfo [1 - "
                    u"输出启动以来的内存使用]/[0 - 输出上次检查点以来的内存使用]");
            break;
        case CCMD_D_SETEQUIPMENTSHAPEID:
            SetEquipmentShape(parms, hasArg);
            break;
        case CCMD_D_SCREENSHOT:
            if (gpGameApp) gpGameApp->RequestScreenShot();
            break;
        case CCMD_D_VERSION:
            ReportConsoleVersion(parms);
            break;
        case CCMD_D_GETOBJINFO:
            ReportObjInfo(parms);
            break;
        case CCMD_MEMORY:
            ExecuteConsoleLine(u"d_memory");
            ExecuteConsoleLine(u"d_videomemory");
            break;
        case CCMD_D_NUMSCENEOBJS:
            ComPrintf(u"Total SceneObjs = %d", CSceneObj::GetAllNumSceneObjs());
            break;
        default:
            return RunTestConsoleCmd(id, parms);
    }
    return 0;
}
