#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

namespace bench {

// One side of a comparison: what moves the view to a frame's place, and the widget painted right after.
struct Side {
    std::function<void(int frame)> step;
    QWidget *painted = nullptr;
};

// Where a frame scrolls to: `stepPx` a frame, back and forth over `range` points.
qreal bounce(int frame, qreal stepPx, qreal range);

// Frames of scrolling, each list of the app against a bare Qt view drawing the same content, in alternating
// blocks in one run. Afterwards the program runs once more under callgrind (when valgrind is installed),
// where each block's instructions are counted on their own, and prints per side the mean and 95th-percentile
// frame time and the instructions per frame. A list whose two runs showed other rows gets no figure, and the
// program then fails.
// Options: --frames N, --no-instructions, --list NAME (only the lists whose name holds NAME; may be given
// more than once).
class FrameBench {
public:
    FrameBench(int argc, char **argv);

    int frames() const { return m_frames; }
    // What the two sides are called in the figures (the app's list and its bare yardstick unless set).
    void setSideNames(const QByteArray &first, const QByteArray &second);
    // Whether the options leave that list in this run.
    bool measures(const QString &list) const;
    // Times (or, under callgrind, counts) `frames` frames of each side. `rows` are what the list shows, a
    // line a row: when given, the run under callgrind must have shown the same, or the list gets no figure.
    void compare(const QString &list, const Side &app, const Side &bare, const QStringList &rows = {});
    // The list could not be measured (`why`: its rows never came); it gets no figure.
    void skip(const QString &list, const QString &why);
    // Prints the figures (after counting the instructions); the exit code: 1 when a list got no figure or
    // none was measured.
    int finish();

private:
    struct Result {
        QString list;
        std::vector<double> app;
        std::vector<double> bare;
        double appInstructions = -1;
        double bareInstructions = -1;
        QString rows;    // what the list showed, in short
        QString refused; // why the list has no figure; empty when it has one
    };

    void runBlock(const QString &list, const char *side, const Side &what, int first, int count,
                  std::vector<double> &times) const;
    // Runs this program under callgrind and fills in each side's instructions per frame.
    QString countInstructions();
    void print(const QString &note) const;

    QStringList m_arguments;
    int m_frames = 300;
    bool m_instructions = true;
    bool m_counting = false; // this run is the one under callgrind
    QByteArray m_firstName = "app";
    QByteArray m_secondName = "bare";
    QStringList m_only; // --list: names (or parts of names) of the lists measured; empty: all
    QList<Result> m_results;
};

} // namespace bench
