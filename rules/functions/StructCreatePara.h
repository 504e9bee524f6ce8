#pragma once
// StructCreatePara: the creation parameters handed to CKVObject::Create (the base class
// ignores them): a creation kind and a table (Excel) ID.

struct StructCreatePara
{
    int nKind = 0;
    int nExcelID = -1;
};
