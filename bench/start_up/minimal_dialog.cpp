// The reference of the start-up benchmark: a minimal Qt dialog with nine line edits and six buttons,
// started and shown as plainly as Qt allows.
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle("Minimal dialog");
    auto* grid = new QGridLayout(&dialog);
    for (int i = 0; i < 9; ++i)
        grid->addWidget(new QLineEdit, i / 3, i % 3);
    for (int i = 0; i < 6; ++i)
        grid->addWidget(new QPushButton(QString("Button %1").arg(i + 1)), 3 + i / 3, i % 3);
    return dialog.exec();
}
