#pragma once

#include <QObject>

// Start-up of the app; fleshed out by the shell.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    static int main(int argc, char *argv[]);
};
