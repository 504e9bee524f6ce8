#include "system/command/ObjTypeExpositor.h"

CObjTypeExpositor gObjTypeExpositor;

namespace
{
struct SObjTypeName
{
    int id;
    const char* name;
};

constexpr SObjTypeName kObjTypeNames[] = {
    {1100, "MONSTER"},
    {1101, "SUMMON"},
    {1102, "HIRELING"},
    {0, "BLDHOUSE"},
    {2, "BLDEDGEHOUSE"},
    {3, "BLDWALL"},
    {202, "BLDTOWER"},
    {201, "BLDBUMPER"},
    {203, "BLDLADDER"},
    {204, "BLDBRIDGESITEGRID"},
    {205, "BLDLADDERBRIDGE"},
    {1000, "TREE"},
    {1158, "ITEMBOX"},
    {1001, "INDICATEFLAG"},
    {2000, "EFFECT"},
    {2011, "TERRAIN_EFFECT"},
    {2001, "DUST"},
    {2200, "PARTICLE"},
    {2002, "SPINDRIFT"},
    {2003, "CADAVER"},
    {2004, "CADAVER_BURNING"},
    {2005, "CADAVER_VEHICLE"},
    {2009, "FIRE"},
    {2101, "BIRD"},
    {2010, "BIRDS"},
    {1150, "SOLDIER"},
    {1200, "TANK"},
    {1301, "LADDERCAR"},
    {1300, "BUMPER"},
    {1302, "TOWERCAR"},
    {1400, "HORSE"},
    {1151, "HERO"},
    {1152, "FUNC_NPC"},
    {1153, "GHOST_NPC"},
    {1154, "REFUGEE"},
    {1155, "BURNINGMAN"},
    {1156, "HUMAN_NPC"},
    {1157, "ANIMAL_NPC"},
    {2102, "BULLET"},
    {2201, "PARTICLECHUTE"},
    {2007, "CHUTE"},
    {2013, "SHATTER"},
    {2014, "RELIVE_EFFECT"},
    {2015, "LOUDSPEAKER"},
    {2012, "ITEM"},
    {3000, "ORNAMENTAL_BIRD"},
    {3001, "ORNAMENTAL_FISH"},
};
static_assert(sizeof(kObjTypeNames) / sizeof(kObjTypeNames[0]) == 47);
}  // namespace

CObjTypeExpositor::CObjTypeExpositor()
{
    for (const SObjTypeName& entry : kObjTypeNames) RegisterValueName(entry.id, entry.name);
}
