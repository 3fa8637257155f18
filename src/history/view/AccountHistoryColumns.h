#pragma once

#include <QList>
#include <QStringList>

#include <functional>

class QLabel;
class QWidget;

// The strip of column labels shared by the record rows, the totals row and the title row: side by side
// from the left of `content`, each as tall as it, column i as wide as width i. Nothing holds the strip's
// right end, so it may reach past the row's visible width.
class AccountHistoryColumns {
public:
    using LabelFactory = std::function<QLabel *(QWidget *content)>;

    AccountHistoryColumns(QWidget *content, LabelFactory makeLabel);

    // A new column at the right end, placed at once, named `name` (its object name).
    void append(const QString &name);
    int count() const { return int(m_labels.size()); }
    QLabel *label(int column) const { return m_labels.value(column); }

    // Column i takes width i; a column without a width gets 0 (a type that lists too few titles).
    void setWidths(const QList<qreal> &widths);
    // Column i shows text i; a column without a text is emptied.
    void setTexts(const QStringList &texts);

private:
    QWidget *m_content;
    LabelFactory m_makeLabel;
    QList<QLabel *> m_labels;
    QList<qreal> m_widths;
};
