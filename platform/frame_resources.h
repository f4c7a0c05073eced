#pragma once
// Menus and accelerator tables kept as data, registered by the program under their resource ids.
#include <vector>

#include "platform/types.h"

class QKeySequence;

struct MenuItemResource {
    const char* caption;  // nullptr: a separator; text after a tab is the shortcut shown
    UINT id;
    bool grayed = false;
};

struct MenuPopupResource {
    const char* caption;
    std::vector<MenuItemResource> items;
};

using MenuResource = std::vector<MenuPopupResource>;

// Accelerator flags and the virtual keys the tables use (letters and digits are their own characters).
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;
constexpr WORD VK_BACK = 0x08;
constexpr WORD VK_INSERT = 0x2D;
constexpr WORD VK_DELETE = 0x2E;
constexpr WORD VK_F6 = 0x75;

struct AcceleratorResource {
    BYTE fVirt;
    WORD key;
    UINT cmd;
};

using AcceleratorTable = std::vector<AcceleratorResource>;

void AfxRegisterMenu(UINT id, MenuResource menu);
void AfxRegisterAccelerators(UINT id, AcceleratorTable table);
const MenuResource* AfxFindMenu(UINT id);
const AcceleratorTable* AfxFindAccelerators(UINT id);

QKeySequence KeySequenceOf(const AcceleratorResource& accelerator);
