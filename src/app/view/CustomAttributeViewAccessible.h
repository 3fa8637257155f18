#pragma once

#include <QAccessibleWidget>
#include <QHash>

class CustomAttributeView;

// A CustomAttributeView as a screen reader sees it: static text whose children are its links (the spans
// that answer a touch), each with a press action that does what a touch does.
class CustomAttributeViewAccessible : public QAccessibleWidget {
public:
    explicit CustomAttributeViewAccessible(CustomAttributeView *view);
    ~CustomAttributeViewAccessible() override;

    // Makes Qt's accessibility ask this class for every CustomAttributeView; safe to call repeatedly.
    static void installFactory();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    // The link the keyboard is on, so that a screen reader names it rather than the whole text.
    QAccessibleInterface *focusChild() const override;

private:
    CustomAttributeView *view() const;

    // Link interfaces are made on first request and belong to this one.
    mutable QHash<int, QAccessible::Id> m_links;
};
