#include "objects/core/MotionExpositor.h"

#include <string>

namespace
{
const char* const kMotionWeapons[10] = {"NONE",        "SHORT",        "SHORT_WITH_SHIELD", "LONG",
                                        "SUPER_SHORT", "LIGHT_DOUBLE", "HEAVY_DOUBLE",      "BOW",
                                        "CROSSBOW",    "SLING"};

// A player motion family: its base number, the stem before the weapon word and what follows it.
struct SMotionStem
{
    int nBase;
    const char* szStem;
    const char* szTail;
};

const SMotionStem kPlayerStems[] = {
    {0, "UMB_N_WALKING_", ""},     {10, "UMB_N_RUNNING_", ""},   {20, "UMB_N_BREATH_", ""},
    {30, "UMB_N_ACTION_", "_01"},  {40, "UMB_N_ACTION_", "_02"}, {50, "UMB_S_SIT_DOWN_", ""},
    {60, "UMB_S_BREATH_", ""},     {70, "UMB_S_STAND_UP_", ""},  {80, "UMB_F_WALKING_", ""},
    {90, "UMB_F_RUNNING_", ""},    {100, "UMB_F_BREATH_", ""},   {110, "UMB_F_ACTION_", "_01"},
    {120, "UMB_F_ACTION_", "_02"}, {130, "UMB_F_BLOCK_", ""},    {140, "UMB_F_BE_ATTACK_", ""},
    {160, "UMB_F_COLLAPSE_", ""},  {170, "UMB_F_STAND_UP_", ""}, {180, "UMB_F_DIE_", ""},
};

const char* const kPlayerActions[] = {
    "UMB_A_LAUGH",   "UMB_A_CHEER",      "UMB_A_BECK",     "UMB_A_GENUFLECT",  "UMB_A_SALUTE",
    "UMB_A_PUDENCY", "UMB_A_VICTORY",    "UMB_A_DOUBT",    "UMB_A_ANGER",      "UMB_A_BYE",
    "UMB_A_ASSAULT", "UMB_A_CHOGH",      "UMB_A_SCRATCH",  "UMB_A_WIPE_SWEAT", "UMB_A_CUDDLE",
    "UMB_A_KISS",    "UMB_A_WHISK_DUST", "UMB_A_MOVEMENT", "UMB_A_RETCH",
};
constexpr int kFirstPlayerAction = 190;

// Walking, running, breath and five actions under a prefix ("UMFNPC_", "UMGNPC_").
void RegisterFiveActionMotions(CValueExpositor& table, const std::string& prefix)
{
    table.RegisterValueName(0, (prefix + "WALKING").c_str());
    table.RegisterValueName(1, (prefix + "RUNNING").c_str());
    table.RegisterValueName(2, (prefix + "BREATH").c_str());
    for (int i = 1; i <= 5; ++i) table.RegisterValueName(2 + i, (prefix + "ACTION_0" + std::to_string(i)).c_str());
}
}  // namespace

CMotionExpositor::CMotionExpositor()
{
    for (const SMotionStem& stem : kPlayerStems)
        for (int w = 0; w < 10; ++w)
            m_Player.RegisterValueName(stem.nBase + w,
                                       (std::string(stem.szStem) + kMotionWeapons[w] + stem.szTail).c_str());
    int motion = kFirstPlayerAction;
    for (const char* name : kPlayerActions) m_Player.RegisterValueName(motion++, name);

    const struct
    {
        int nMotion;
        const char* szName;
    } npc[] = {{0, "UMNPC_WALKING"},   {1, "UMNPC_RUNNING"},   {2, "UMNPC_BREATH"},    {3, "UMNPC_ACTION_01"},
               {4, "UMNPC_ACTION_02"}, {5, "UMNPC_ACTION_03"}, {6, "UMNPC_ACTION_04"}, {7, "UMNPC_ACTION_05"},
               {8, "UMNPC_BE_ATTACK"}, {9, "UMNPC_BE_BANG"},   {10, "UMNPC_COLLAPSE"}, {13, "UMNPC_STAND_UP"},
               {14, "UMNPC_CRERTE"},   {15, "UMNPC_F_BREATH"}};
    for (const auto& n : npc) m_NPC.RegisterValueName(n.nMotion, n.szName);
    RegisterFiveActionMotions(m_FuncNPC, "UMFNPC_");
    RegisterFiveActionMotions(m_GhostNPC, "UMGNPC_");
}

CMotionExpositor::~CMotionExpositor() = default;

// After the tables it is built from.
CMotionExpositor gMotionExpositor;
