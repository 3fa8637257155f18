#pragma once

#include <QLabel>
#include <QStringList>

// A column of a history row: a record's text, plain, centred, light gray, wrapped onto at most two lines
// (the second cut with an ellipsis when the text needs more).
class AccountHistoryBaseLabel : public QLabel {
    Q_OBJECT
public:
    static constexpr int maximumLines = 2;

    explicit AccountHistoryBaseLabel(QWidget *parent = nullptr);
    // A new column label in `content` (the columns' label factory).
    static QLabel *makeIn(QWidget *content) { return new AccountHistoryBaseLabel(content); }

    // The lines drawn at the label's present width.
    QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList wrappedLines() const;

    // The lines of the last text and width drawn; wrapping again only when either changes keeps scrolling
    // cheap.
    mutable QStringList m_lines;
    mutable QString m_linesText;
    mutable int m_linesWidth = -1;
};
