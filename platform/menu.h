#pragma once

#include <QPoint>
#include <functional>
#include <vector>

#include "platform/cstring.h"

class QMenu;
class QWidget;

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;

// A menu as a list of items; shown through Qt when it pops up.
class CMenu {
public:
    struct Item {
        UINT flags;
        UINT_PTR id;  // for a pop-up: the CMenu* of its items
        CString text;
    };

    BOOL CreateMenu() { m_items.clear(); return TRUE; }
    BOOL CreatePopupMenu() { m_items.clear(); return TRUE; }
    BOOL DestroyMenu() { m_items.clear(); return TRUE; }

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    UINT GetMenuItemCount() const { return UINT(m_items.size()); }
    UINT GetMenuItemID(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& text, UINT nFlags) const;
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    CMenu* GetSubMenu(int nPos) const;
    const std::vector<Item>& Items() const { return m_items; }

    // Pops the menu up at `globalPos` without waiting; a chosen item's id goes to `onChoose`.
    QMenu* Popup(QWidget* parent, const QPoint& globalPos, std::function<void(UINT)> onChoose) const;

private:
    Item* Find(UINT id, UINT flags);
    const Item* Find(UINT id, UINT flags) const;
    void Fill(QMenu* menu, const std::function<void(UINT)>& onChoose) const;
    std::vector<Item> m_items;
};
