#include "brevik/app/MainFrm.h"

namespace brevik {

namespace {
// The empty item of the program's menu; nothing handles it.
constexpr int ID_EMPTY_MENU_ITEM = 32771;
}  // namespace

CMainFrame::CMainFrame(platform::CSingleDocTemplate& docTemplate) : CFrameWnd(docTemplate) {}

std::vector<platform::MenuSpec> CMainFrame::Menus()
{
    return {platform::MenuSpec{IDR_BREVIK_MENU, {platform::MenuItemSpec{QString(), ID_EMPTY_MENU_ITEM, {}}}}};
}

int CMainFrame::OnCreate()
{
    return CreateStandardStatusBar();
}

}  // namespace brevik
