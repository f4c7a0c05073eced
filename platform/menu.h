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
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;

// A menu as a list of items; shown through Qt when it pops up.
class CMenu {
public:
    struct Item {
        UINT flags;
        UINT_PTR id;
        CString text;
    };

    BOOL CreatePopupMenu() {
        m_items.clear();
        return TRUE;
    }
    BOOL DestroyMenu() {
        m_items.clear();
        return TRUE;
    }

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    UINT GetMenuItemCount() const { return UINT(m_items.size()); }
    UINT GetMenuItemID(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& text, UINT nFlags) const;

    // Pops the menu up at `globalPos` without waiting; a chosen item's id goes to `onChoose`.
    QMenu* Popup(QWidget* parent, const QPoint& globalPos, std::function<void(UINT)> onChoose) const;

private:
    const Item* Find(UINT id, UINT flags) const;
    void Fill(QMenu* menu, const std::function<void(UINT)>& onChoose) const;
    std::vector<Item> m_items;
};
