#include "rules/services/FactionDataBase.h"

CDataBaseContainer gFactionDataBaseInterFace;
