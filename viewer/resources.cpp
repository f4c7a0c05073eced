/*
 * Registers the viewer's Qt resource file, then its main menu and accelerator table with the
 * layer, both under IDR_MAINFRAME. The menu is a list of top-level entries, each holding its
 * items, and the accelerators map key combinations to command ids.
 */
#include "viewer/resources.h"

#include <QtGlobal>

#include "platform/frame_resources.h"
#include "viewer/resource_ids.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this static function at global
// scope.
static void initialiseResourceFile() { Q_INIT_RESOURCE(viewer); }

// Several commands have two keys: Ctrl+Z and Alt+Backspace both undo, Ctrl+X and Shift+Delete cut,
// Ctrl+C and Ctrl+Insert copy, and Ctrl+V and Shift+Insert paste. Ctrl+N, Ctrl+O and Ctrl+S give
// commands that have no item in this menu.
void LoadViewerResources() {
    initialiseResourceFile();
    // A menu item a line, indented as the menu nests.
    // clang-format off
    AfxRegisterMenu(IDR_MAINFRAME, {
        {"&File", {
            {"Save &As...", ID_FILE_SAVE_AS},
            {nullptr, 0},
            {"&Print...\tCtrl+P", ID_FILE_PRINT},
            {"Print Pre&view", ID_FILE_PRINT_PREVIEW},
            {"P&rint Setup...", ID_FILE_PRINT_SETUP},
            {nullptr, 0},
            {"Recent File", ID_FILE_MRU_FILE1, true},
            {nullptr, 0},
            {"E&xit", ID_APP_EXIT},
        }},
        {"&Edit", {
            {"&Undo\tCtrl+Z", ID_EDIT_UNDO},
            {nullptr, 0},
            {"Cu&t\tCtrl+X", ID_EDIT_CUT},
            {"&Copy\tCtrl+C", ID_EDIT_COPY},
            {"&Paste\tCtrl+V", ID_EDIT_PASTE},
        }},
    });
    // clang-format on
    AfxRegisterAccelerators(IDR_MAINFRAME, {
                                               {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
                                               {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
                                               {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
                                               {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
                                               {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
                                               {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
                                               {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
                                               {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
                                               {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
                                               {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
                                               {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
                                               {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
                                               {FVIRTKEY, VK_F6, ID_NEXT_PANE},
                                               {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
                                           });
}
