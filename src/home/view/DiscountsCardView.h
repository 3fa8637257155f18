#pragma once

#include "app/model/DiscountsBodyModel.h"
#include "app/model/Theme.h"
#include "home/view/DiscountsDetailsView.h"
#include "platform/ui/CachedLabel.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class DiscountsArrowBtn;
class DiscountsBodyCellDelegate;
class QPushButton;

namespace kit {
class RemoteImageView;
}

// What a promotion card shows inside its row: "【name】description", its picture and "查看详情", which opens
// the card in place on the promotion's HTML details with "申请" below them. The open state and heights live
// in the promotion object; the card's widgets stay with the promotion (by its id) whichever row shows it, so
// that a reload keeps the details page and the keyboard focus where the member is.
class DiscountsCardView : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal verMargin = 10;            // gap above each card
    static constexpr qreal horMargin = Theme::margin; // gap left and right of each card
    static constexpr qreal bottomHeight = 50;         // below the details of an open card

    explicit DiscountsCardView(DiscountsDetailsViewFactory detailsFactory, QWidget *parent = nullptr);

    std::shared_ptr<DiscountsBodyModel> item() const { return m_item; }
    // Shows the promotion. Another promotion than the one shown first lets the details view go; an open card
    // loads its details unless it shows that very document already.
    void setItem(const std::shared_ptr<DiscountsBodyModel> &item);
    // True when the card shows the promotion with that id (an empty id is no promotion's).
    bool shows(const QString &promoCmsId) const;
    void setDelegate(DiscountsBodyCellDelegate *delegate);
    // The plain colour the card is shown on: the title is drawn onto it once instead of on every paint.
    void setBackdrop(const QColor &color);

    // Works out the closed card's height once per promotion and the row height for its open state, so that
    // the list knows a row's height before it makes the row's card.
    static void prepareHeights(DiscountsBodyModel &item);
    static qreal maxWidth();

    // Lets the details view go (with its web page); the next opening makes a new one.
    void dropDetails();
    DiscountsDetailsView *detailsView() const { return m_webView; }
    DiscountsArrowBtn *arrowBtn() const { return m_arrowBtn; }
    QPushButton *applyBtn() const { return m_applyBtn; }
    QLabel *titleLbl() const { return m_titleLbl; }
    kit::RemoteImageView *imgView() const { return m_imgView; }

private:
    static qreal titleHeight(const QString &title);
    static QString titleOf(const DiscountsBodyModel &item);

    void arrowBtnClicked();
    void applyBtnClicked();
    void updateHeight();
    void updateDetailVisibility();
    void makeDetailsView();
    void detailsDidFinish();
    void takeMeasuredHeight(const QVariant &height);
    void describeControls();

    DiscountsDetailsViewFactory m_detailsFactory;
    std::shared_ptr<DiscountsBodyModel> m_item;
    DiscountsBodyCellDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    kit::CachedLabel *m_titleLbl;
    kit::RemoteImageView *m_imgView;
    DiscountsArrowBtn *m_arrowBtn;
    QPointer<DiscountsDetailsView> m_webView; // made when the card is first opened
    QWidget *m_line = nullptr;
    QPushButton *m_applyBtn = nullptr;
    QString m_loadedDocument;
};
