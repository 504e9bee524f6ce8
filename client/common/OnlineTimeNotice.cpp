#include "client/common/OnlineTimeNotice.h"

#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"

namespace
{
void OnlineTimeBall(const char16_t* text)
{
    ShowMsgBall(text, 9, 0xFFFFFFFF, nullptr, -1);
}
}  // namespace

int32_t ShowOnlineTimeNotice(uint32_t kind)
{
    switch (kind)
    {
        case 3:
            OnlineTimeBall(CaptionText(kCaptionOnline1Hour, u"您累计在线时间已满1小时!"));
            return 0;
        case 4:
            OnlineTimeBall(CaptionText(kCaptionOnline2Hours, u"您累计在线时间已满2小时!"));
            return 0;
        case 5:
            OnlineTimeBall(
                CaptionText(kCaptionOnlineTired, u"您累计在线时间已2小时30分钟，30分钟后将进入疲劳游戏时间."));
            OnlineTimeBall(CaptionText(kCaptionOnlineLogout,
                                       u"系统将自动对您的角色进行下线保护处理，5小时后，您可以再次登陆游戏."));
            return 0;
        default:
            return -1;
    }
}
