/*
 * Passes argc and argv to AppDelegate::main and returns its exit code.
 */
#include "shell/AppDelegate.h"

int main(int argc, char *argv[]) {
    return AppDelegate::main(argc, argv);
}
