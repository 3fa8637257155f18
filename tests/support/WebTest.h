#pragma once

#include <QCoreApplication>

// Web-view tests need shared GL contexts before the application object exists, which QTEST_MAIN cannot
// arrange: include this header in the test's source, and it runs before main().
namespace WebTest {
static void shareContexts() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
Q_CONSTRUCTOR_FUNCTION(shareContexts)
} // namespace WebTest
