/*
 * Defines the one application object and hands start-up to AfxWinMain.
 */
#include "calculator/calculator_app.h"

CCalculatorApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
