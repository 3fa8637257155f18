/*
 * Tests the static kit::Settings store against an INI file in a temporary folder. init() runs
 * before every case: it deletes the file and points Settings at that path again, so each case
 * starts from no file at all. The file is also read with a separate QSettings, so the cases check
 * what really reached the disk and not only what the store keeps in memory.
 */
#include "platform/core/Settings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// The user-defaults store: values survive in its file, and absent keys give the caller's fallback.
class TestSettings : public QObject {
    Q_OBJECT
private:
    // One folder for the whole test object; the cases stay apart because init() deletes the file,
    // not the folder.
    QTemporaryDir m_dir;
    QString file() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

private Q_SLOTS:
    void init() {
        // The file is removed before Settings is pointed at it, so the store never starts from a
        // previous case's values.
        QFile::remove(file());
        kit::Settings::setFilePath(file());
    }

    void fallbacksForAbsentKeys() {
        QVERIFY(!kit::Settings::contains(QStringLiteral("isRememberKey")));
        QCOMPARE(kit::Settings::boolValue(QStringLiteral("isRememberKey"), true), true);
        QCOMPARE(kit::Settings::stringValue(QStringLiteral("nameKey"), QStringLiteral("none")),
                 QStringLiteral("none"));
        QCOMPARE(kit::Settings::value(QStringLiteral("x"), 5).toInt(), 5);
    }

    void valuesReachTheFileAndGoAgain() {
        kit::Settings::setValue(QStringLiteral("isRememberKey"), true);
        kit::Settings::setValue(QStringLiteral("nameKey"), QStringLiteral("张三"));
        QCOMPARE(kit::Settings::filePath(), file());
        {
            // Scoped so this independent reader is finished before the store is repointed and read
            // again below.
            QSettings onDisk(file(), QSettings::IniFormat);
            QCOMPARE(onDisk.value(QStringLiteral("nameKey")).toString(), QStringLiteral("张三"));
        }
        kit::Settings::setFilePath(file()); // a fresh reader sees the same values
        QCOMPARE(kit::Settings::boolValue(QStringLiteral("isRememberKey")), true);
        QCOMPARE(kit::Settings::stringValue(QStringLiteral("nameKey")), QStringLiteral("张三"));

        kit::Settings::remove(QStringLiteral("nameKey"));
        QVERIFY(!kit::Settings::contains(QStringLiteral("nameKey")));
        // After remove(), the key must be gone from the file as well, not only from the store's
        // own view.
        QSettings onDisk(file(), QSettings::IniFormat);
        QVERIFY(!onDisk.contains(QStringLiteral("nameKey")));
    }
};

QTEST_MAIN(TestSettings)
#include "tst_Settings.moc"
