#include "ui/app.h"

COrvaneApp theApp;

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
