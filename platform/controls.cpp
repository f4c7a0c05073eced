#include "platform/controls.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include "platform/dc.h"
#include "platform/dialog_template.h"

namespace {
QListWidget* List(HWND hWnd) { return qobject_cast<QListWidget*>(hWnd); }
}  // namespace

// Where a line edit lays its text out, as it works that out when it paints: the panel's contents, less the
// text margins and a margin of two pixels on either side, and less the one pixel the caret takes beside
// the text. A text any wider is scrolled to keep the caret in view.
void CEdit::GetRect(LPRECT lpRect) const {
    const auto* edit = qobject_cast<const QLineEdit*>(m_hWnd);
    if (!edit) {
        *lpRect = CRect();
        return;
    }
    constexpr int kHorizontalMargin = 2;
    QStyleOptionFrame panel;
    panel.initFrom(edit);
    panel.rect = edit->contentsRect();
    panel.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        panel.state |= QStyle::State_ReadOnly;
    panel.features = QStyleOptionFrame::None;
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &panel, edit).marginsRemoved(edit->textMargins());
    *lpRect = CRect(contents.adjusted(kHorizontalMargin, 0, -kHorizontalMargin - 1, 0));
}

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

void CListBox::ResetContent() {
    if (QListWidget* list = List(m_hWnd))
        list->clear();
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
