/*
 * Keeps menus and accelerator tables in two process-wide maps keyed by resource id, filled by the
 * register functions and read back by the find functions, which return null for an unknown id.
 * Registering again under an id replaces what it held. KeySequenceOf turns one accelerator entry
 * into a Qt key sequence.
 */
#include "platform/frame_resources.h"

#include <QKeySequence>
#include <map>

namespace {

std::map<UINT, MenuResource>& menus() {
    static std::map<UINT, MenuResource> all;
    return all;
}

std::map<UINT, AcceleratorTable>& acceleratorTables() {
    static std::map<UINT, AcceleratorTable> all;
    return all;
}

// Function keys map by offset, so VK_F6 (0x75) gives Qt::Key_F1 + 5, which is F6; the range ends
// at F24.
int qtKeyOf(WORD key) {
    switch (key) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    default: break;
    }
    if (key >= 0x70 && key <= 0x87)
        return Qt::Key_F1 + (key - 0x70);
    return key;  // letters and digits: the virtual key is the character
}

}  // namespace

void AfxRegisterMenu(UINT id, MenuResource menu) { menus()[id] = std::move(menu); }

void AfxRegisterAccelerators(UINT id, AcceleratorTable table) { acceleratorTables()[id] = std::move(table); }

const MenuResource* AfxFindMenu(UINT id) {
    auto found = menus().find(id);
    return found == menus().end() ? nullptr : &found->second;
}

const AcceleratorTable* AfxFindAccelerators(UINT id) {
    auto found = acceleratorTables().find(id);
    return found == acceleratorTables().end() ? nullptr : &found->second;
}

// Only the control, shift and alt flags are read; for example, FCONTROL | FVIRTKEY with key 'S'
// gives Ctrl+S.
QKeySequence KeySequenceOf(const AcceleratorResource& accelerator) {
    int modifiers = 0;
    if (accelerator.fVirt & FCONTROL)
        modifiers |= Qt::CTRL;
    if (accelerator.fVirt & FSHIFT)
        modifiers |= Qt::SHIFT;
    if (accelerator.fVirt & FALT)
        modifiers |= Qt::ALT;
    return QKeySequence(modifiers | qtKeyOf(accelerator.key));
}
