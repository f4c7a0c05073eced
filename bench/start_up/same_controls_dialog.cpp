// The second reference of the start-up benchmark: the calculator's main dialog built of plain Qt widgets,
// the same controls at the same places and sizes, with the same texts and fonts, and nothing else. Its
// controls come from the calculator's own dialog template (data only); the rest is written out here.
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "calculator/dialog_templates.h"
#include "calculator/resource_ids.h"

namespace {

// The controls the calculator shows in bold, and the result fields it paints yellow.
constexpr int kBoldButtons[] = {
    IDC_MEM1_TO_F1,      IDC_MEM1_TO_F2,  IDC_MEM2_TO_F1,  IDC_MEM2_TO_F2, IDC_CLEAR_FRACTION1,
    IDC_CLEAR_FRACTION2, int(ID_HELP),    IDC_CLEAR_ALL,   IDC_SHOW_HOW,   IDC_RESULT_TO_F1,
    IDC_RESULT_TO_F2,    IDC_RES_TO_MEM1, IDC_RES_TO_MEM2, IDC_FACTORISER, IDOK};
constexpr int kResultFields[] = {IDC_WHOLE_R, IDC_NUM_R, IDC_DEN_R, IDC_DECIMAL};

template <std::size_t N>
bool Among(const int (&ids)[N], int id) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

QWidget* CreateControl(const DialogItemTemplate& item, QDialog* dialog) {
    const QString caption = QString::fromUtf8(item.caption);
    switch (item.kind) {
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(dialog);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setReadOnly(item.style & ES_READONLY);
        if (Among(kResultFields, item.id)) {
            QPalette yellow = edit->palette();
            yellow.setColor(QPalette::Base, Qt::yellow);
            edit->setPalette(yellow);
        }
        return edit;
    }
    case ControlKind::Button:
        switch (item.style & BS_TYPEMASK) {
        case BS_GROUPBOX: {
            auto* group = new QGroupBox(caption, dialog);
            group->lower();  // it frames its neighbours, never covers them
            return group;
        }
        case BS_AUTORADIOBUTTON: return new QRadioButton(caption, dialog);
        default: {
            auto* push = new QPushButton(caption, dialog);  // the operators too, which the calculator draws
            // As in the calculator, Enter presses the template's default button, not the focused one.
            push->setAutoDefault(false);
            push->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
            return push;
        }
        }
    case ControlKind::ListBox: return new QListWidget(dialog);
    case ControlKind::Static:
        if ((item.style & SS_TYPEMASK) == SS_BLACKFRAME) {
            auto* bar = new QFrame(dialog);
            bar->setFrameShape(QFrame::Box);
            return bar;
        }
        auto* text = new QLabel(caption, dialog);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return text;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const DialogTemplate& dialogTemplate = CalculatorDialogTemplate();
    QDialog dialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    dialog.setWindowTitle(QString::fromUtf8(dialogTemplate.caption));
    // The template's font as the calculator maps it (its 8 points at 96 dots an inch), and its dialog
    // units: a quarter of the average character width across, an eighth of the line height down.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    dialog.setFont(font);
    const QFontMetrics metrics(font);
    const int alphabet =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int baseX = (alphabet / 26 + 1) / 2;
    const int baseY = metrics.height();
    auto x = [&](int units) { return (units * baseX + 2) / 4; };
    auto y = [&](int units) { return (units * baseY + 4) / 8; };
    dialog.setFixedSize(x(dialogTemplate.cx), y(dialogTemplate.cy));

    QFont bold = font;
    bold.setBold(true);
    bool firstRadio = true;
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        QWidget* control = CreateControl(item, &dialog);
        control->setGeometry(x(item.x), y(item.y), x(item.x + item.cx) - x(item.x), y(item.y + item.cy) - y(item.y));
        if (Among(kBoldButtons, item.id) || Among(kResultFields, item.id))
            control->setFont(bold);
        if (auto* radio = qobject_cast<QRadioButton*>(control); radio && firstRadio) {
            radio->setChecked(true);
            firstRadio = false;
        }
        control->setEnabled(!(item.style & WS_DISABLED));
        control->setVisible(item.style & WS_VISIBLE);
    }
    return dialog.exec();
}
