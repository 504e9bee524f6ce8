#include "objects/battle/BattleUnit.h"

CBattleUnit::~CBattleUnit() = default;
