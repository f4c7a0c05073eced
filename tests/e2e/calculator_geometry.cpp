// Where the calculator's controls are, for the end-to-end scripts that must click or look at them: each
// control of the main dialog (or, given "factoriser", of the factoriser) that has an id, by the name of
// its id, and each fraction bar, as "name left top width height" in pixels of the dialog's face, worked
// out from the dialog's template with the layer's own dialog units and the dialog font's metrics on this
// display. The first line is the dialog's face itself.
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <utility>

#include "calculator/dialog_templates.h"
#include "calculator/resource_ids.h"
#include "platform/gdi.h"

namespace {

#define NAMED(id) \
    std::pair<const char*, int> { #id, id }
constexpr std::pair<const char*, int> kNames[] = {
    NAMED(IDC_WHOLE1),
    NAMED(IDC_NUM1),
    NAMED(IDC_DEN1),
    NAMED(IDC_WHOLE2),
    NAMED(IDC_NUM2),
    NAMED(IDC_DEN2),
    NAMED(IDC_WHOLE_R),
    NAMED(IDC_NUM_R),
    NAMED(IDC_DEN_R),
    NAMED(IDC_DECIMAL),
    NAMED(IDC_PLUS),
    NAMED(IDC_MINUS),
    NAMED(IDC_MULTIPLY),
    NAMED(IDC_DIVIDE),
    NAMED(IDC_EQUALS),
    NAMED(IDC_RESULT_TO_F1),
    NAMED(IDC_RESULT_TO_F2),
    NAMED(IDC_CLEAR_FRACTION1),
    NAMED(IDC_CLEAR_FRACTION2),
    NAMED(IDC_CLEAR_ALL),
    NAMED(IDC_FACTORISER),
    NAMED(IDC_SHOW_HOW),
    NAMED(IDC_USE_WHOLE_AND_FRACTION),
    NAMED(ID_HELP),
    NAMED(IDOK),
    NAMED(IDCANCEL),
    NAMED(IDC_NUMBER),
    NAMED(IDC_FACTORS),
    NAMED(IDC_FACTORISE),
};
#undef NAMED

const char* NameOf(const DialogItemTemplate& item) {
    if (item.kind == ControlKind::Static && (item.style & SS_TYPEMASK) == SS_BLACKFRAME)
        return "bar";
    for (const auto& [name, id] : kNames)
        if (id == item.id)
            return name;
    return nullptr;
}

void Print(const char* name, const QRect& rect) {
    std::printf("%s %d %d %d %d\n", name, rect.x(), rect.y(), rect.width(), rect.height());
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const bool factoriser = argc > 1 && std::strcmp(argv[1], "factoriser") == 0;
    const DialogTemplate& dialog = factoriser ? FactoriserTemplate() : CalculatorDialogTemplate();
    CFont font;
    font.CreatePointFont(dialog.pointSize * 10, dialog.fontFace);
    const DialogUnits units(font.GetQFont());
    Print("dialog", QRect(0, 0, units.X(dialog.cx), units.Y(dialog.cy)));
    for (const DialogItemTemplate& item : dialog.items)
        if (const char* name = NameOf(item))
            Print(name, units.Rect(item.x, item.y, item.cx, item.cy));
    return 0;
}
