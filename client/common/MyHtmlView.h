#pragma once
// CMyHtmlView: the help browser's page view.

#include "mfc/HtmlView.h"

class CMyHtmlView : public CHtmlView
{
};
