/*
 * Builds the QApplication from argc and argv, then returns exit code 0.
 */
#include "AppDelegate.h"

#include <QApplication>

int AppDelegate::main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return 0;
}
