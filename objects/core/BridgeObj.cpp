#include "objects/core/BridgeObj.h"

CBridgeObj::~CBridgeObj() = default;

void CBridgeObj::Serialize(CBXArchive&) {}
