#include "rules/front/KVPlayer.h"

void CKVPlayer::JiangHunLogic() {}
