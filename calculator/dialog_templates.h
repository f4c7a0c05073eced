/*
 * Declares three functions, each returning a reference to a dialog template.
 */
#pragma once

#include "platform/dialog_template.h"

const DialogTemplate& AboutBoxTemplate();
const DialogTemplate& CalculatorDialogTemplate();
const DialogTemplate& FactoriserTemplate();
