#pragma once
// The names of the object type ids, both ways. Unknown names answer -1, unknown ids null;
// names compare without regard to ASCII case.

#include "brelix/ValueExpositor.h"

class CObjTypeExpositor : public CValueExpositor
{
public:
    // Registers the 47 object types.
    CObjTypeExpositor();

    int GetObjTypeByName(const char* name) const { return GetValueByName(name); }
    const char* GetNameByObjType(int id) const { return GetNameByValue(id); }
};

extern CObjTypeExpositor gObjTypeExpositor;
