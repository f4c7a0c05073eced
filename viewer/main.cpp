/*
 * Defines the application object theApp; main hands the command line to AfxWinMain.
 */
#include "platform/win_app.h"
#include "viewer/varnel1_show_app.h"

CVarnel1ShowApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
