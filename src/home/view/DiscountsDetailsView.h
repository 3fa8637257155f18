#pragma once

#include <QVariant>
#include <QWidget>

#include <functional>

// What a promotion card needs of the view that shows its HTML details: load a document, say when it has
// loaded, and report the document's height. The app uses a web view; tests may use a lighter stand-in.
class DiscountsDetailsView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void loadDocument(const QString &html) = 0;
    // `done` receives the page's answer to "document.body.scrollHeight" as it came (any type; invalid when
    // the script failed).
    virtual void measureHeight(std::function<void(const QVariant &)> done) = 0;

Q_SIGNALS:
    // After each document has finished loading.
    void didFinish();
};

using DiscountsDetailsViewFactory = std::function<DiscountsDetailsView *(QWidget *parent)>;
