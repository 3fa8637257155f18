// The README's code examples are lines of real files: a block fenced as ```cpp <path> must stand in that file
// line for line and in the same order (lines may be left out between them), so an example cannot drift from
// the code it shows.
#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Example {
    QString path;
    QStringList lines;
};

QStringList readLines(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

QList<Example> examples(const QStringList &readme) {
    QList<Example> found;
    bool inside = false;
    for (const QString &line : readme) {
        if (!inside && line.startsWith(u"```cpp "_s)) {
            found.append({line.mid(7).trimmed(), {}});
            inside = true;
        } else if (inside && line == u"```"_s) {
            inside = false;
        } else if (inside && !line.trimmed().isEmpty()) {
            found.last().lines.append(line);
        }
    }
    return found;
}

// The first line of `shown` that does not follow the previous one in `source`, or an empty string.
QString firstStrayLine(const QStringList &shown, const QStringList &source) {
    qsizetype at = 0;
    for (const QString &line : shown) {
        at = source.indexOf(line, at);
        if (at < 0)
            return line;
        ++at;
    }
    return {};
}

} // namespace

class tst_ReadmeExamples : public QObject {
    Q_OBJECT
private slots:
    void examplesAreLinesOfTheirFiles_data();
    void examplesAreLinesOfTheirFiles();
    void aChangedLineIsFound();
};

void tst_ReadmeExamples::examplesAreLinesOfTheirFiles_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("lines");
    const QDir root(QStringLiteral(TAVRIX_TESTS_DIR "/.."));
    const QList<Example> found = examples(readLines(root.filePath(u"README.md"_s)));
    QVERIFY2(!found.isEmpty(), "the README shows no example fenced as ```cpp <path>");
    for (const Example &example : found)
        QTest::newRow(qPrintable(example.path)) << root.filePath(example.path) << example.lines;
}

void tst_ReadmeExamples::examplesAreLinesOfTheirFiles() {
    QFETCH(QString, path);
    QFETCH(QStringList, lines);
    const QStringList source = readLines(path);
    QVERIFY2(!source.isEmpty(), qPrintable(u"no such file: "_s + path));
    const QString stray = firstStrayLine(lines, source);
    QVERIFY2(stray.isEmpty(), qPrintable(u"not in the file, or out of its order: "_s + stray));
}

void tst_ReadmeExamples::aChangedLineIsFound() {
    const QStringList source{u"a();"_s, u"b();"_s, u"c();"_s};
    QVERIFY(firstStrayLine({u"a();"_s, u"c();"_s}, source).isEmpty());
    QCOMPARE(firstStrayLine({u"c();"_s, u"a();"_s}, source), u"a();"_s);
    QCOMPARE(firstStrayLine({u"a();"_s, u"b(1);"_s}, source), u"b(1);"_s);
}

QTEST_GUILESS_MAIN(tst_ReadmeExamples)
#include "tst_ReadmeExamples.moc"
