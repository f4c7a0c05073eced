#include "platform/controls.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/dc.h"
#include "platform/dialog_template.h"

void CEdit::SetSel(int nStart, int nEnd, BOOL) {
    if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd)) {
        const int length = int(edit->text().size());
        const int end = nEnd < 0 ? length : std::min(nEnd, length);
        const int start = nStart < 0 ? end : std::min(nStart, length);
        edit->setSelection(start, end - start);
    }
}

void CEdit::ReplaceSel(LPCTSTR text) {
    if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd))
        edit->insert(QString::fromUtf8(text ? text : ""));
}

HICON CStatic::SetIcon(HICON hIcon) {
    if (auto* label = qobject_cast<QLabel*>(m_hWnd))
        label->setPixmap(hIcon ? hIcon->pixmap(32, 32) : QPixmap());
    return nullptr;
}

namespace {
QListWidget* List(HWND hWnd) { return qobject_cast<QListWidget*>(hWnd); }
}  // namespace

// Windows orders a sorted list by the user's collation; here the character codes decide, case aside.
// Either way blanks come before digits, so right-aligned numbers of one width sort as numbers.
int CListBox::AddString(LPCTSTR text) {
    QListWidget* list = List(m_hWnd);
    if (!list)
        return LB_ERR;
    const QString entry = QString::fromUtf8(text ? text : "");
    int row = list->count();
    if (GetControlStyle(m_hWnd) & LBS_SORT) {
        row = 0;
        while (row < list->count() && list->item(row)->text().compare(entry, Qt::CaseInsensitive) <= 0)
            ++row;
    }
    list->insertItem(row, entry);
    return row;
}

int CListBox::InsertString(int index, LPCTSTR text) {
    QListWidget* list = List(m_hWnd);
    if (!list)
        return LB_ERR;
    const int row = index < 0 ? list->count() : std::min(index, list->count());
    list->insertItem(row, QString::fromUtf8(text ? text : ""));
    return row;
}

int CListBox::DeleteString(UINT index) {
    QListWidget* list = List(m_hWnd);
    if (!list || int(index) >= list->count())
        return LB_ERR;
    delete list->takeItem(int(index));
    return list->count();
}

void CListBox::ResetContent() {
    if (QListWidget* list = List(m_hWnd))
        list->clear();
}

int CListBox::GetCount() const {
    QListWidget* list = List(m_hWnd);
    return list ? list->count() : LB_ERR;
}

int CListBox::GetCurSel() const {
    QListWidget* list = List(m_hWnd);
    return list && list->currentRow() >= 0 ? list->currentRow() : LB_ERR;
}

int CListBox::SetCurSel(int index) {
    QListWidget* list = List(m_hWnd);
    if (!list)
        return LB_ERR;
    list->setCurrentRow(index);
    return index >= 0 && index < list->count() ? index : LB_ERR;
}

int CListBox::GetText(int index, CString& text) const {
    QListWidget* list = List(m_hWnd);
    if (!list || index < 0 || index >= list->count())
        return LB_ERR;
    text = CString::FromQString(list->item(index)->text());
    return text.GetLength();
}

void DrawOwnerDrawnItem(QPushButton* button, QPainter& painter) {
    auto* owner = dynamic_cast<CButton*>(CWnd::FromHandlePermanent(button));
    if (!owner)
        return;
    CDC dc(&painter);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = UINT(CWnd::GetControlId(button));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (button->isDown() ? ODS_SELECTED : 0) | (button->hasFocus() ? ODS_FOCUS : 0) |
                     (button->isEnabled() ? 0 : ODS_DISABLED);
    item.hwndItem = button;
    item.hDC = &dc;
    item.rcItem = CRect(button->rect());
    owner->DrawItem(&item);
}
